#include "text/gbk_codec.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>

#include <cerrno>
#endif

namespace qalcor {

#ifdef _WIN32

namespace {

constexpr UINT kGbk = 936;

// The code page maps GBK's user-defined areas to the private-use area; the other
// platform's iconv knows neither, so both treat them as characters GBK does not have.
bool privateUse(wchar_t c) {
    return c >= 0xE000 && c <= 0xF8FF;
}
bool hasPrivateUse(const std::wstring& text) {
    for (const wchar_t c : text)
        if (privateUse(c)) return true;
    return false;
}

std::optional<std::wstring> toWide(std::string_view in, UINT codePage) {
    if (in.empty()) return std::wstring();
    const int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, in.data(),
                                      static_cast<int>(in.size()), nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()),
                        out.data(), n);
    return out;
}

// Without WC_NO_BEST_FIT_CHARS the code page maps what it cannot encode to look-alikes
// ('²' to '2', 'ª' to 'a'), so a text would evaluate as something the user never typed.
std::optional<std::string> fromWide(const std::wstring& in, UINT codePage) {
    if (in.empty()) return std::string();
    if (codePage == kGbk && hasPrivateUse(in)) return std::nullopt;
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* used = codePage == CP_UTF8 ? nullptr : &usedDefault;
    const int n = WideCharToMultiByte(codePage, flags, in.data(), static_cast<int>(in.size()),
                                      nullptr, 0, nullptr, used);
    if (n <= 0 || usedDefault) return std::nullopt;
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(codePage, flags, in.data(), static_cast<int>(in.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

// Decodes GBK as the other platform's iconv does: a byte that starts no valid character
// becomes U+FFFD and decoding goes on at the next byte (the code page API would give '?'
// or a private-use character instead).
std::wstring gbkToWide(std::string_view in) {
    if (auto whole = toWide(in, kGbk); whole && !hasPrivateUse(*whole)) return *whole;
    std::wstring out;
    out.reserve(in.size());
    while (!in.empty()) {
        const auto lead = static_cast<unsigned char>(in[0]);
        std::optional<std::wstring> one;
        std::size_t used = 1;
        if (lead < 0x80) {
            one = std::wstring(1, static_cast<wchar_t>(lead));
        } else if (in.size() >= 2 && (one = toWide(in.substr(0, 2), kGbk)) && one->size() == 1 &&
                   !privateUse((*one)[0])) {
            used = 2;
        } else {
            one = toWide(in.substr(0, 1), kGbk);
        }
        const bool valid = one && one->size() == 1 && !privateUse((*one)[0]);
        out += valid ? *one : std::wstring(1, L'\xFFFD');
        in.remove_prefix(used);
    }
    return out;
}

}  // namespace

// The code page API keeps no state between calls.
struct GbkCodec::Descriptors {};

GbkCodec::GbkCodec() = default;
GbkCodec::~GbkCodec() = default;

std::optional<std::string> GbkCodec::toGbk(std::string_view utf8) {
    const auto wide = toWide(utf8, CP_UTF8);
    if (!wide) return std::nullopt;
    return fromWide(*wide, kGbk);
}

std::string GbkCodec::toUtf8(std::string_view gbk) {
    return fromWide(gbkToWide(gbk), CP_UTF8).value_or(std::string());
}

#else

namespace {

// iconv_open reports failure as (iconv_t)-1.
// NOLINTNEXTLINE(performance-no-int-to-ptr)
const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);

// Runs iconv over the whole input; on an invalid or unencodable sequence either gives up
// or, when `replacement` is set, writes it and skips one input byte.
std::optional<std::string> convert(iconv_t cd, std::string_view in, const char* replacement) {
    if (cd == kNoDescriptor) return std::nullopt;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    std::string out;
    out.reserve(in.size() * 3 / 2);
    char buffer[4096];
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    while (srcLeft > 0) {
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, sizeof buffer - dstLeft);
        if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        if (replacement == nullptr) return std::nullopt;
        out += replacement;
        ++src;
        --srcLeft;
    }
    return out;
}

}  // namespace

struct GbkCodec::Descriptors {
    iconv_t toGbk = iconv_open("CP936", "UTF-8");
    iconv_t toUtf8 = iconv_open("UTF-8", "CP936");
    Descriptors() = default;
    Descriptors(const Descriptors&) = delete;
    Descriptors& operator=(const Descriptors&) = delete;
    ~Descriptors() {
        if (toGbk != kNoDescriptor) iconv_close(toGbk);
        if (toUtf8 != kNoDescriptor) iconv_close(toUtf8);
    }
};

GbkCodec::GbkCodec() : descriptors_(std::make_unique<Descriptors>()) {}
GbkCodec::~GbkCodec() = default;

std::optional<std::string> GbkCodec::toGbk(std::string_view utf8) {
    return convert(descriptors_->toGbk, utf8, nullptr);
}

std::string GbkCodec::toUtf8(std::string_view gbk) {
    return convert(descriptors_->toUtf8, gbk, "\xEF\xBF\xBD").value_or(std::string());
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

std::optional<std::string> GbkCodec::toGbkAsTyped(std::string_view utf8) {
    if (auto whole = toGbk(utf8)) return whole;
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
            out += toGbk(utf8.substr(0, n)).value_or("?");
        }
        utf8.remove_prefix(n);
    }
    return out;
}

std::optional<std::string> utf8ToGbk(std::string_view utf8) {
    return GbkCodec().toGbk(utf8);
}

std::optional<std::string> utf8ToGbkAsTyped(std::string_view utf8) {
    return GbkCodec().toGbkAsTyped(utf8);
}

std::string gbkToUtf8(std::string_view gbk) {
    return GbkCodec().toUtf8(gbk);
}

}  // namespace qalcor
