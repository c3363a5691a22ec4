#pragma once
// Conversion between UTF-8 and the GBK code page (936) that the calculator's texts use.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qalcor {

// A converter kept for as long as its owner converts: it opens the system's conversion once
// (iconv's descriptors on Linux) instead of at every call.
class GbkCodec {
  public:
    GbkCodec();
    ~GbkCodec();
    GbkCodec(const GbkCodec&) = delete;
    GbkCodec& operator=(const GbkCodec&) = delete;

    // nullopt when the input is not valid UTF-8 or holds a character GBK cannot encode.
    std::optional<std::string> toGbk(std::string_view utf8);
    // What the calculator reads from typed or pasted text: a character that GBK cannot
    // encode stands as "?" (so the engine rejects it and a name holding it keeps one stable
    // form), and the minus sign U+2212 of web pages and documents, which GBK lacks, is read
    // as "-". nullopt only when the input is not valid UTF-8.
    std::optional<std::string> toGbkAsTyped(std::string_view utf8);
    // Bytes that are not valid GBK become U+FFFD.
    std::string toUtf8(std::string_view gbk);

  private:
    struct Descriptors;
    std::unique_ptr<Descriptors> descriptors_;
};

// One-off conversions, each with a converter of its own.
std::optional<std::string> utf8ToGbk(std::string_view utf8);
std::optional<std::string> utf8ToGbkAsTyped(std::string_view utf8);
std::string gbkToUtf8(std::string_view gbk);

}  // namespace qalcor
