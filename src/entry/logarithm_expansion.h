#pragma once
// Two-argument logarithms: "log(x,y)" becomes "(log(y)/log(x))", nested ones included.
#include <optional>

#include "entry/working_text.h"
#include "text/text_operations.h"

namespace qalcor {

struct LogarithmExpansion {
    WorkingText text;
    std::optional<std::size_t> malformedAt;  // offset of the first malformed "log"
    bool full = false;                       // the text outgrew the limit
};

// Every "log" must be followed by "(", a matching ")" and two non-empty members split at
// the commas outside inner brackets; members after the second are dropped.
LogarithmExpansion expandLogarithms(TextView text, std::size_t limit);

}  // namespace qalcor
