// The text operations against slow models that walk the text one character at a time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "text/text_operations.h"

namespace {

using qalcor::Text;

// The model's own rule, written out: 0x81 to 0xFE lead a double-byte character.
std::size_t modelWidth(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x81 && byte <= 0xFE ? 2 : 1;
}

// Byte offsets where a character scan from `from` stops.
std::vector<std::size_t> stops(const Text& t, std::size_t from) {
    std::vector<std::size_t> out;
    // Each step moves by the width of the byte it lands on, so a stop never falls inside a
    // double-byte character; a lead byte as the last byte still yields a stop. For "\x81AB" from 0
    // the stops are 0 and 2.
    for (std::size_t i = from; i < t.size(); i += modelWidth(t[i])) {
        out.push_back(i);
    }
    return out;
}

int findModel(const Text& t, const Text& s, int start) {
    // start counts from 1, and anything at or below 1, including negatives, begins at byte 0:
    // start 3 begins at byte 2.
    const std::size_t from = start - 1 < 0 ? 0 : static_cast<std::size_t>(start - 1);
    // An empty sought text is found at 1 whenever the scan begins inside the text, whatever start
    // was.
    if (s.empty()) return from < t.size() ? 1 : -1;
    for (std::size_t i : stops(t, from)) {
        // The length check keeps compare from matching a sought text that runs past the end; a hit
        // is returned 1-based.
        if (t.size() - i >= s.size() && t.compare(i, s.size(), s) == 0)
            return static_cast<int>(i + 1);
    }
    return -1;
}

Text replaceModel(const Text& t, const Text& s, const Text& r) {
    if (t.empty() || s.empty()) return t;
    Text out;
    std::size_t i = 0;
    while (i < t.size()) {
        // A tail shorter than the sought text is copied unchanged.
        if (t.size() - i < s.size()) return out + t.substr(i);
        if (t.compare(i, s.size(), s) == 0) {
            out += r;
            i += s.size();
            continue;
        }
        const std::size_t w = modelWidth(t[i]);
        // A lead byte that is the last byte is dropped: "A\x81" with sought "B" gives "A".
        if (i + w > t.size()) return out;
        out += t.substr(i, w);
        i += w;
    }
    return out;
}

std::vector<Text> splitModel(const Text& t, const Text& sep) {
    std::vector<Text> out;
    // An empty text has no pieces, and an empty separator leaves the whole text as one piece.
    if (t.empty()) return out;
    if (sep.empty()) return {t};
    std::size_t piece = 0, i = 0;
    // The scan ends once the tail is shorter than the separator; that tail stays in the last
    // piece.
    while (i < t.size() && t.size() - i >= sep.size()) {
        if (t.compare(i, sep.size(), sep) == 0) {
            out.push_back(t.substr(piece, i - piece));
            i += sep.size();
            piece = i;
            continue;
        }
        const std::size_t w = modelWidth(t[i]);
        if (i + w > t.size()) break;
        i += w;
    }
    // Only a non-empty last piece is kept: "a," split on "," gives {"a"}, but ",a" gives {"",
    // "a"}.
    if (piece < t.size()) out.push_back(t.substr(piece));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    // Layout: start byte, sought length, replacement length, then text bytes.
    const int start = static_cast<signed char>(data[0]);
    // Both lengths are 0 to 3; inputs too short for them are skipped.
    const std::size_t soughtLength = data[1] % 4;
    const std::size_t replacementLength = data[2] % 4;
    Text rest(reinterpret_cast<const char*>(data + 3), size - 3);
    if (rest.size() < soughtLength + replacementLength) return 0;
    const Text sought = rest.substr(0, soughtLength);
    const Text replacement = rest.substr(soughtLength, replacementLength);
    const Text text = rest.substr(soughtLength + replacementLength);

    if (qalcor::findText(text, sought, start, false) != findModel(text, sought, start))
        __builtin_trap();
    if (qalcor::replaceSubtext(text, sought, replacement, true) !=
        replaceModel(text, sought, replacement))
        __builtin_trap();
    if (qalcor::splitText(text, sought) != splitModel(text, sought)) __builtin_trap();
    // 3*soughtLength-2 runs from -2 to 7, so negative lengths are tried too.
    const Text mid = qalcor::textMid(text, start, static_cast<int>(soughtLength) * 3 - 2);
    if (mid.size() > text.size()) __builtin_trap();
    const Text replaced =
        qalcor::replaceTextAt(text, start, static_cast<int>(soughtLength) - 1, replacement);
    if (replaced.size() > text.size() + replacement.size()) __builtin_trap();
    return 0;
}
