#include "entry_editor_adapter.h"

#include <QColor>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "gui/qt_gbk.h"

namespace qalcor {

QString malformedLogarithmDescription(int byteOffset) {
    // Counted from 1, as a reader counts: "第 1 字节" is the first byte.
    return QStringLiteral("对数格式错误：第 %1 字节").arg(byteOffset + 1);
}

EntryEditorAdapter::EntryEditorAdapter(EntryBox& box, std::function<void()> onTextChanged)
    : box_(box), onTextChanged_(std::move(onTextChanged)) {
    QObject::connect(&box_, &QPlainTextEdit::textChanged, &box_, [this] { textChangedInWidget(); });
    // Any move of the caret by the user ends the remembered byte selection.
    QObject::connect(&box_, &QPlainTextEdit::cursorPositionChanged, &box_, [this] {
        if (!selecting_) remembered_.reset();
    });
    QObject::connect(&box_, &QPlainTextEdit::selectionChanged, &box_, [this] {
        if (!selecting_) remembered_.reset();
    });
}

void EntryEditorAdapter::textChangedInWidget() {
    layout_.reset();
    // Our own changes run the handler once themselves, after the widget has settled.
    if (changing_) return;
    remembered_.reset();
    // Undo takes a step off the document's undo stack, where an edit adds one or joins the
    // latest; the count has moved by the time the text tells of the change.
    const int steps = box_.document()->availableUndoSteps();
    undone_ = steps < undoSteps_;
    undoSteps_ = steps;
    onTextChanged_();
}

void EntryEditorAdapter::changeText(const std::function<void()>& change) {
    changing_ = true;
    change();
    changing_ = false;
    remembered_.reset();
    undoSteps_ = box_.document()->availableUndoSteps();
    undone_ = false;
    onTextChanged_();
}

const GbkLayout& EntryEditorAdapter::layout() const {
    if (!layout_) {
        layout_.emplace(box_.toPlainText(), &codec_);
        ++conversions_;
    }
    return *layout_;
}

Text EntryEditorAdapter::text() const {
    return layout().bytes();
}

void EntryEditorAdapter::setText(TextView text) {
    const QString plain = fromGbk(text);
    // One edit that undo takes back, where setPlainText() left nothing to undo: Ctrl+Z after
    // a clear key brings back what it cleared. The history before it is dropped, as
    // setPlainText() dropped it, so that a long session's undo stack stays as small as it
    // was. The caret ends at the start, as after setPlainText().
    changeText([&] {
        QTextDocument& document = *box_.document();
        // Emptying an empty entry (a key after a clear) keeps the clear's undo step.
        if (plain.isEmpty() && document.isEmpty()) return;
        document.clearUndoRedoStacks();
        QTextCursor cursor(&document);
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        cursor.insertText(plain);
        cursor.endEditBlock();
        cursor.setPosition(0);
        box_.setTextCursor(cursor);
    });
}

int EntryEditorAdapter::selectionStart() const {
    const QTextCursor cursor = box_.textCursor();
    if (remembered_ && cursor.selectionStart() == remembered_->shownStart &&
        cursor.selectionEnd() == remembered_->shownEnd) {
        return remembered_->byteStart;
    }
    return layout().byteOffset(cursor.selectionStart());
}

EntryEditorAdapter::ShownRange EntryEditorAdapter::shownRange(int start, int length) const {
    const GbkLayout& layout = this->layout();
    const int size = static_cast<int>(layout.bytes().size());
    const int first = std::clamp(start, 0, size);
    const int last = std::clamp(first + std::max(length, 0), first, size);
    const int shownStart = layout.positionAtOrBefore(first);
    return {first, shownStart, std::max(shownStart, layout.positionAtOrAfter(last))};
}

void EntryEditorAdapter::setSelection(int start, int length) {
    const ShownRange shown = shownRange(start, length);
    QTextCursor cursor = box_.textCursor();
    cursor.setPosition(shown.start);
    cursor.setPosition(shown.end, QTextCursor::KeepAnchor);
    selecting_ = true;
    box_.setTextCursor(cursor);
    selecting_ = false;
    remembered_ = RememberedSelection{shown.byteStart, shown.start, shown.end};
}

void EntryEditorAdapter::replaceSelection(TextView text) {
    const QString inserted = fromGbk(text);
    changeText([&] {
        QTextCursor cursor = box_.textCursor();
        cursor.insertText(inserted);
        box_.setTextCursor(cursor);
    });
}

void EntryEditorAdapter::markMalformedLogarithm(std::optional<EntrySelection> span) {
    QList<QTextEdit::ExtraSelection> marks;
    QString description;
    if (span) {
        const ShownRange shown = shownRange(span->start, span->length);
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(box_.document());
        mark.cursor.setPosition(shown.start);
        mark.cursor.setPosition(shown.end, QTextCursor::KeepAnchor);
        // A red wavy underline, as a spelling mark: a look of its own, since a mark in the
        // selection's colours read as a selection that typing would replace.
        mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        mark.format.setUnderlineColor(QColor(kMalformedMarkColour));
        marks.append(mark);
        // The mark is only seen; this tells a screen reader about it too.
        description = malformedLogarithmDescription(shown.byteStart);
    }
    box_.setExtraSelections(marks);
    if (box_.accessibleDescription() != description) box_.setAccessibleDescription(description);
}

}  // namespace qalcor
