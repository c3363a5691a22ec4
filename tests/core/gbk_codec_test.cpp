#include "text/gbk_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace qalcor {
namespace {

TEST(GbkCodec, RoundTripsAndRejects) {
    EXPECT_EQ(utf8ToGbk("π").value(), "\xA6\xD0");
    EXPECT_EQ(utf8ToGbk("１").value(), "\xA3\xB1");
    EXPECT_EQ(gbkToUtf8("\xA6\xD0"
                        "1"),
              "π1");
    EXPECT_EQ(utf8ToGbk("").value(), "");
    EXPECT_FALSE(utf8ToGbk("\xF0\x9F\x98\x80"));  // an emoji
    EXPECT_FALSE(utf8ToGbk("\xFF"));              // not UTF-8
    EXPECT_EQ(gbkToUtf8("a\xFF"
                        "b"),
              "a\xEF\xBF\xBD"
              "b");
}

// Characters GBK lacks are refused, never replaced by a look-alike: "2²" must not become
// "22", nor a superscript join a variable's name.
TEST(GbkCodec, RefusesWhatGbkLacksInsteadOfALookAlike) {
    for (const char* text : {"2²", "¹+¹", "var_a²", "ª", "\xC2\xAD", "\xEE\x80\x80"}) {
        EXPECT_FALSE(utf8ToGbk(text)) << text;
    }
    EXPECT_EQ(utf8ToGbkAsTyped("2²").value(), "2?");
}

TEST(GbkCodec, InvalidBytesBecomeOneReplacementEach) {
    const struct {
        std::string gbk, utf8;
    } cases[] = {
        {"\xFF", "\xEF\xBF\xBD"},
        {"\x81", "\xEF\xBF\xBD"},                  // a lead byte at the end
        {"\x81=", "\xEF\xBF\xBD="},                // a lead byte before no trail byte
        {"\xA1\x40", "\xEF\xBF\xBD@"},             // the user-defined area
        {"\xAA\xA1", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // user-defined, both bytes lead bytes
        {"\x80", "\xE2\x82\xAC"},                  // the euro sign
        {"\xB0\xA1\xFF\xB0\xA1", "啊\xEF\xBF\xBD啊"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gbkToUtf8(c.gbk), c.utf8);
    }
}

// The whole table both ways: every single byte and byte pair decoded, and every character
// of the Basic Multilingual Plane encoded, summed up in one checksum. It is the same on
// both platforms, so their code page and iconv tables agree wherever we use them.
std::string utf8Of(char32_t cp) {
    std::string u;
    if (cp < 0x800) {
        u += static_cast<char>(0xC0 | (cp >> 6));
    } else {
        u += static_cast<char>(0xE0 | (cp >> 12));
        u += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    u += static_cast<char>(0x80 | (cp & 0x3F));
    return u;
}

TEST(GbkCodec, TheWholeTableIsTheSameOnEveryPlatform) {
    std::uint64_t sum = 14695981039346656037u;  // FNV-1a
    const auto add = [&sum](const std::string& bytes) {
        for (const char c : bytes)
            sum = (sum ^ static_cast<unsigned char>(c)) * 1099511628211u;
        sum = (sum ^ 0x100) * 1099511628211u;  // a separator no byte equals
    };
    GbkCodec codec;
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        add(codec.toUtf8(std::string(1, static_cast<char>(lead))));
        if (lead == 0x80 || lead == 0xFF) continue;
        for (int trail = 0; trail <= 0xFF; ++trail) {
            add(codec.toUtf8(std::string{static_cast<char>(lead), static_cast<char>(trail)}));
        }
    }
    for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp < 0xE000) continue;
        add(codec.toGbk(utf8Of(cp)).value_or("-"));
    }
    EXPECT_EQ(sum, 3441003059540873037u);
}

}  // namespace
}  // namespace qalcor
