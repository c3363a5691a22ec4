/*
 * Turns a click on one of the 35 keys in kKeys into an edit of the entry, steered by the session's
 * freshEntry flag. press dispatches on the key's kind. A clear key empties the entry, shows 0 and
 * sets the flag; the next insert or operator key starts from an emptied entry and resets it. The
 * caret keys move a one-byte selection through the entry.
 */
#include "handlers/keypad.h"

#include <cmath>

#include "text/gbk_texts.h"

namespace qalcor {

namespace {

using K = KeyKind;

// Five rows of seven keys, 64 pixels apart across and 40 down, so the 48 by 24 keys leave 16-pixel
// gaps. After a clear, an operator's freshForm goes on from the last answer: log gives "log(ANS,"
// and waits for a second argument.
constexpr KeyDescription kKeys[] = {
    {"按钮1", "1", 24, 96, K::Insert, "1", ""},
    {"按钮2", "2", 88, 96, K::Insert, "2", ""},
    {"按钮3", "3", 152, 96, K::Insert, "3", ""},
    {"按钮13", "＋", 216, 96, K::Operator, "+", "ANS+"},
    {"按钮21", "(", 280, 96, K::Insert, "(", ""},
    {"按钮27", "sin", 344, 96, K::Operator, "sin(", "sin(ANS)"},
    {"按钮32", "atan", 408, 96, K::Operator, "atan(", "atan(ANS)"},

    {"按钮4", "4", 24, 136, K::Insert, "4", ""},
    {"按钮5", "5", 88, 136, K::Insert, "5", ""},
    {"按钮6", "6", 152, 136, K::Insert, "6", ""},
    {"按钮14", "－", 216, 136, K::Operator, "-", "ANS-"},
    {"按钮22", ")", 280, 136, K::Insert, ")", ""},
    {"按钮28", "cos", 344, 136, K::Operator, "cos(", "cos(ANS)"},
    {"按钮35", "←", 408, 136, K::CaretLeft, "", ""},

    {"按钮7", "7", 24, 176, K::Insert, "7", ""},
    {"按钮8", "8", 88, 176, K::Insert, "8", ""},
    {"按钮9", "9", 152, 176, K::Insert, "9", ""},
    {"按钮15", "×", 216, 176, K::Operator, "*", "ANS*"},
    {"按钮24", "π", 280, 176, K::Insert, texts::kPiText, ""},
    {"按钮29", "tan", 344, 176, K::Operator, "tan(", "tan(ANS)"},
    {"按钮36", "→", 408, 176, K::CaretRight, "", ""},

    {"按钮10", "0", 24, 216, K::Insert, "0", ""},
    {"按钮11", "C", 88, 216, K::Clear, "", ""},
    {"按钮26", ".", 152, 216, K::Insert, ".", ""},
    {"按钮16", "÷", 216, 216, K::Operator, "/", "ANS/"},
    {"按钮25", "e", 280, 216, K::Insert, "e", ""},
    {"按钮33", "log", 344, 216, K::Operator, "log(", "log(ANS,"},
    {"按钮12", "mod", 408, 216, K::Operator, "mod(", "mod(ANS,"},

    {"按钮20", "清空", 24, 256, K::Clear, "", ""},
    {"按钮34", "ANS", 88, 256, K::Insert, "ANS", ""},
    {"按钮45", ",", 152, 256, K::Insert, ",", ""},
    {"按钮19", "abs", 216, 256, K::Operator, "abs(", "abs(ANS)"},
    {"按钮18", "sq", 280, 256, K::Operator, "sq(", "sq(ANS,"},
    {"按钮17", "pow", 344, 256, K::Operator, "pow(", "pow(ANS,"},
    {"按钮23", "帮助", 408, 256, K::Help, "", ""},
};

}  // namespace

std::span<const KeyDescription> keypadKeys() {
    return kKeys;
}

void Keypad::press(const KeyDescription& key) {
    switch (key.kind) {
        case KeyKind::Insert:
            insert(key.text);
            break;
        case KeyKind::Operator:
            applyOperator(key.text, key.freshForm);
            break;
        case KeyKind::Clear:
            clear();
            break;
        case KeyKind::CaretLeft:
            caretLeft();
            break;
        case KeyKind::CaretRight:
            caretRight();
            break;
        case KeyKind::Help:
            showHelp();
            break;
    }
}

void Keypad::insert(std::string_view text) {
    // The flag is reset here, so only the first key after a clear empties the entry.
    if (session_.freshEntry == 1) {
        entry_.setText("");
        session_.freshEntry = 0;
    }
    entry_.replaceSelection(text);
}

void Keypad::applyOperator(std::string_view text, std::string_view freshForm) {
    // After a clear, × puts "ANS*" into the emptied entry in place of its plain "*".
    if (session_.freshEntry == 1) {
        entry_.setText("");
        entry_.replaceSelection(freshForm);
        session_.freshEntry = 0;
        return;
    }
    entry_.replaceSelection(text);
}

void Keypad::clear() {
    entry_.setText("");
    result_.setText("0");
    session_.freshEntry = 1;
}

void Keypad::caretLeft() {
    const int s = entry_.selectionStart();
    // At the start nothing moves. Otherwise the byte before the caret is selected: with the caret
    // after "12+3" (start 4), byte 3, the "3", is selected.
    if (s == 0) return;
    entry_.setSelection(s - 1, 1);
    session_.freshEntry = 0;
}

void Keypad::caretRight() {
    const int n = textLength(entry_.text());
    const int s = entry_.selectionStart();
    // Compared in double precision as the key always did; for whole numbers it is s == n - 1.
    if (std::abs(static_cast<double>(s) - (static_cast<double>(n) - 1.0)) <= 1e-7) return;
    entry_.setSelection(s + 1, 1);
    session_.freshEntry = 0;
}

void Keypad::showHelp() {
    messages_.showMessage(texts::kHelpText, kIconInformation, texts::kHelpCaption);
}

}  // namespace qalcor
