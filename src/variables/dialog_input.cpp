#include "variables/dialog_input.h"

#include "text/number_text.h"

namespace qalcor {

namespace {
bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
}  // namespace

bool nameBoxAcceptsTyped(char32_t character) {
    return !isDigit(character);
}

bool valueBoxAcceptsTyped(char32_t character) {
    // DEL (127) is the text of the Delete key on X11: an editing key, not a character.
    return character < 32 || character == 127 || isDigit(character) || character == U'-' ||
           character == U'.';
}

Text normalisedValueText(TextView text) {
    if (specialTextValue(text)) return Text(text);
    // Folded as the confirmation reads it: a pasted "１２" must not become empty, and so 0.
    Text normal = numberToText(textToNumber(text));
    if (compareText(normal, "0") == 0) normal.clear();
    return normal;
}

}  // namespace qalcor

namespace qalcor {

std::optional<double> storedValueOf(TextView text) {
    if (const auto special = specialTextValue(text)) return special;
    const Text folded = foldFullWidth(text);
    std::size_t at = folded.find_first_not_of(" \t\n\v\f\r");
    if (at == Text::npos) return std::nullopt;
    if (folded[at] == '+' || folded[at] == '-') ++at;
    if (at < folded.size() && folded[at] == '.') ++at;
    if (at >= folded.size() || !isDigit(folded[at])) {
        return std::nullopt;
    }
    return parseDecimalPrefix(folded);
}

}  // namespace qalcor
