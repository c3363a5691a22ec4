#pragma once
// Recording stand-ins for the widgets, so the handlers can be driven without a window.
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "handlers/views/entry_editor.h"
#include "handlers/views/message_sink.h"
#include "handlers/views/variable_views.h"

namespace qalcor {

// Byte-exact entry box: selection offsets are plain byte offsets into the text.
class FakeEntry : public EntryEditor {
  public:
    Text text() const override { return text_; }
    // Replacing the whole text collapses the selection to an empty caret at offset 0.
    void setText(TextView text) override {
        text_.assign(text);
        start_ = length_ = 0;
        changed();
    }
    int selectionStart() const override { return start_; }
    void setSelection(int start, int length) override {
        const int n = static_cast<int>(text_.size());
        // Both ends are kept inside the text: with "abc", setSelection(5, 2) gives start 3 and
        // length 0.
        start_ = std::clamp(start, 0, n);
        length_ = std::clamp(length, 0, n - start_);
    }
    void replaceSelection(TextView text) override {
        // The caret lands just after the inserted bytes: "ab" with start 1 and length 0 becomes
        // "axyb" with start 3 after inserting "xy".
        text_.replace(static_cast<std::size_t>(start_), static_cast<std::size_t>(length_), text);
        start_ += static_cast<int>(text.size());
        length_ = 0;
        changed();
    }
    void markMalformedLogarithm(std::optional<EntrySelection> span) override { mark = span; }
    bool changeWasUndo() const override { return undone_; }
    int selectionLength() const { return length_; }
    // Typing in the box: the text changes without going through the handlers.
    void type(TextView text) { replaceSelection(text); }
    // Ctrl+Z, which brings back the text before the latest edit.
    void undo(TextView before) {
        // The flag is set only while setText runs, so only the onChanged call that setText makes
        // sees an undo.
        undone_ = true;
        setText(before);
        undone_ = false;
    }

    std::function<void()> onChanged;
    int changes = 0;
    std::optional<EntrySelection> mark;  // the highlighted malformed "log(", if any

  private:
    // Counts every change, undos included, whether or not a callback is set.
    void changed() {
        ++changes;
        if (onChanged) onChanged();
    }
    Text text_;
    int start_ = 0;
    int length_ = 0;
    bool undone_ = false;
};

class FakeResult : public ResultBox {
  public:
    void setText(TextView text) override { shown.assign(text); }
    // Starts at "0", the value the box shows before any result.
    Text shown = "0";
};

struct ShownMessage {
    Text text;
    int flags = 0;
    Text caption;
};

class RecordingMessages : public MessageSink {
  public:
    void showMessage(TextView text, int flags, TextView caption) override {
        shown.push_back({Text(text), flags, Text(caption)});
    }
    std::vector<ShownMessage> shown;
};

struct FakeRow {
    Text name;
    Text value;
};

class FakeList : public VariableListView {
  public:
    int selectedRow() const override { return selected; }
    int rowCount() const override { return static_cast<int>(rows.size()); }
    void appendRow() override { rows.emplace_back(); }
    void setCellText(int row, int column, TextView text) override {
        // A row outside 0 to rowCount()-1, -1 included, is ignored.
        if (!exists(row)) return;
        (column == 0 ? rows[index(row)].name : rows[index(row)].value).assign(text);
    }
    void deleteRow(int row) override {
        if (!exists(row)) return;
        rows.erase(rows.begin() + row);
        // Any deletion clears the selection, whichever row was selected.
        selected = -1;
    }

    std::vector<FakeRow> rows;
    int selected = -1;

  private:
    bool exists(int row) const { return row >= 0 && row < rowCount(); }
    static std::size_t index(int row) { return static_cast<std::size_t>(row); }
};

class FakeDialog : public VariableDialogView {
  public:
    Text nameText() const override { return name; }
    void setNameText(TextView text) override { name.assign(text); }
    Text valueText() const override { return value; }
    void setValueText(TextView text) override { value.assign(text); }
    void closeDialog() override { open = false; }

    Text name;
    Text value;
    // Stays true until closeDialog is called.
    bool open = true;
};

}  // namespace qalcor
