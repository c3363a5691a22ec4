#include "text/gbk_codec.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>

#include <cerrno>
#endif

#include <vector>

namespace qalcor {

#ifdef _WIN32

namespace {
std::optional<std::wstring> toWide(std::string_view in, UINT codePage, DWORD flags) {
    if (in.empty()) return std::wstring();
    const int n =
        MultiByteToWideChar(codePage, flags, in.data(), static_cast<int>(in.size()), nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, flags, in.data(), static_cast<int>(in.size()), out.data(), n);
    return out;
}
std::optional<std::string> fromWide(const std::wstring& in, UINT codePage, bool strict) {
    if (in.empty()) return std::string();
    BOOL usedDefault = FALSE;
    BOOL* used = strict ? &usedDefault : nullptr;
    const int n = WideCharToMultiByte(codePage, 0, in.data(), static_cast<int>(in.size()), nullptr,
                                      0, nullptr, used);
    if (n <= 0 || usedDefault) return std::nullopt;
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, in.data(), static_cast<int>(in.size()), out.data(), n, nullptr,
                        nullptr);
    return out;
}
}  // namespace

std::optional<std::string> utf8ToGbk(std::string_view utf8) {
    const auto wide = toWide(utf8, CP_UTF8, MB_ERR_INVALID_CHARS);
    if (!wide) return std::nullopt;
    return fromWide(*wide, 936, true);
}

std::string gbkToUtf8(std::string_view gbk) {
    const auto wide = toWide(gbk, 936, 0);
    return wide ? fromWide(*wide, CP_UTF8, false).value_or(std::string()) : std::string();
}

#else

namespace {

// Runs iconv over the whole input; on an invalid or unencodable sequence either gives up
// or, when `replacement` is set, writes it and skips one input byte.
std::optional<std::string> convert(const char* to, const char* from, std::string_view in,
                                   const char* replacement) {
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports failure as (iconv_t)-1.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    std::vector<char> buffer(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    bool failed = false;
    while (srcLeft > 0) {
        char* dst = buffer.data();
        std::size_t dstLeft = buffer.size();
        const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer.data(), buffer.size() - dstLeft);
        if (rc != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) continue;
        if (replacement == nullptr) {
            failed = true;
            break;
        }
        out += replacement;
        ++src;
        --srcLeft;
    }
    iconv_close(cd);
    if (failed) return std::nullopt;
    return out;
}

}  // namespace

std::optional<std::string> utf8ToGbk(std::string_view utf8) {
    return convert("CP936", "UTF-8", utf8, nullptr);
}

std::string gbkToUtf8(std::string_view gbk) {
    return convert("UTF-8", "CP936", gbk, "\xEF\xBF\xBD").value_or(std::string());
}

#endif

namespace {

// Length of the well-formed UTF-8 sequence at the start of `in` and its code point; length
// 0 when it is not well formed (overlong forms, surrogates and values past U+10FFFF too).
std::size_t utf8Sequence(std::string_view in, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(in[0]);
    std::size_t n = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        n = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (in.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(in[i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

std::optional<std::string> utf8ToGbkAsTyped(std::string_view utf8) {
    if (auto whole = utf8ToGbk(utf8)) return whole;
    // Something failed: go character by character to tell bad UTF-8 from unencodable text.
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        char32_t cp = 0;
        const std::size_t n = utf8Sequence(utf8, cp);
        if (n == 0) return std::nullopt;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp == 0x2212) {
            out += '-';
        } else {
            out += utf8ToGbk(utf8.substr(0, n)).value_or("?");
        }
        utf8.remove_prefix(n);
    }
    return out;
}

}  // namespace qalcor
