#pragma once
// Byte-string operations on GBK texts. Positions count bytes from 1; a
// double-byte character counts 2. Searches step over double-byte characters,
// so a match never begins on a trail byte that happens to equal ASCII.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qalcor {

using Text = std::string;
using TextView = std::string_view;
using TextArray = std::vector<Text>;

// Bytes 0x81 to 0xFE lead a double-byte character. 0x80 is a character of its own, the euro
// sign of code page 936: taken as a lead byte it swallowed the next character, so that the
// names "€a" and "€A" passed for two.
constexpr bool isLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// Space, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool isBlank(char c) {
    return c == ' ' || (c >= 9 && c <= 13);
}
// Whether every byte is ASCII: such a text is the same in GBK, UTF-8 and Latin-1.
inline bool isAscii(TextView text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

int textLength(TextView text);
Text textMid(TextView text, int start, int length);
int findText(TextView text, TextView sought, int start, bool ignoreCase);
Text replaceTextAt(TextView text, int start, int length, TextView replacement);
Text replaceSubtext(TextView text, TextView sought, TextView replacement, bool caseSensitive);
TextArray splitText(TextView text, TextView separator);
Text repeatText(int count, TextView text);
Text joinText(std::initializer_list<TextView> texts);
int compareText(TextView a, TextView b);

}  // namespace qalcor
