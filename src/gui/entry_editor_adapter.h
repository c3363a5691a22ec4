#pragma once
// The handlers' view of the entry box: GBK texts and byte offsets over a Unicode widget.
//
// A byte range that begins or ends inside a double-byte character (or between the CR and
// the LF of a line break) is shown widened to whole characters. The exact byte start is
// remembered while the widget's selection stays as it was set, so the caret keys still
// step one byte at a time: a double-byte character stays selected for two presses.
//
// A malformed "log(" is marked with a red wavy underline (an extra selection), widened the
// same way, while the real selection and the caret stay untouched; the box's accessible
// description says where it is.
#include <functional>
#include <optional>

#include "entry_box.h"
#include "gui/qt_gbk.h"
#include "handlers/views/entry_editor.h"

namespace qalcor {

// The colour of the malformed-logarithm mark.
inline constexpr unsigned kMalformedMarkColour = 0xD00000;

// The entry's accessible description while a malformed "log(" starts at `byteOffset`.
QString malformedLogarithmDescription(int byteOffset);

class EntryEditorAdapter : public EntryEditor {
  public:
    // `onTextChanged` runs once after every change of the text, whatever made it.
    EntryEditorAdapter(EntryBox& box, std::function<void()> onTextChanged);

    Text text() const override;
    void setText(TextView text) override;
    int selectionStart() const override;
    void setSelection(int start, int length) override;
    void replaceSelection(TextView text) override;
    void markMalformedLogarithm(std::optional<EntrySelection> span) override;
    bool changeWasUndo() const override { return undone_; }

    // How often the widget's text was converted to GBK: once per change of the text at
    // most, however often the handlers ask for bytes and offsets.
    int conversions() const { return conversions_; }

  private:
    struct RememberedSelection {
        int byteStart;
        int shownStart;
        int shownEnd;
    };
    struct ShownRange {
        int byteStart;  // `start` clipped to the text
        int start;      // character positions covering the bytes
        int end;
    };
    ShownRange shownRange(int start, int length) const;
    // The GBK form and offsets of the widget's text, made once per change of the text.
    const GbkLayout& layout() const;
    void textChangedInWidget();
    void changeText(const std::function<void()>& change);

    EntryBox& box_;
    std::function<void()> onTextChanged_;
    std::optional<RememberedSelection> remembered_;
    bool changing_ = false;
    int undoSteps_ = 0;  // the document's undo steps after the latest change
    bool undone_ = false;
    bool selecting_ = false;
    mutable std::optional<GbkLayout> layout_;
    mutable GbkCodec codec_;  // the entry's converter, kept for the window's life
    mutable int conversions_ = 0;
};

}  // namespace qalcor
