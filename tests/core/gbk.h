#pragma once
// Test helper: GBK bytes of a UTF-8 literal as the calculator reads it, so tests can be
// written in readable Chinese.
#include <string>
#include <string_view>

#include "text/gbk_codec.h"

inline std::string gbk(std::string_view utf8) {
    return qalcor::utf8ToGbkAsTyped(utf8).value();
}
