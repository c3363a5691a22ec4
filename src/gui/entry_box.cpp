#include "entry_box.h"

#include <QFontMetricsF>
#include <QMimeData>
#include <QPalette>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "box_colours.h"

namespace qalcor {

namespace {
// Qt's own margin around the text, used where the box is tall enough for it.
constexpr int kWidestMargin = 4;
}  // namespace

EntryBox::EntryBox(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Breaking only at word boundaries made a long line without any cost quadratic time
    // (a 1 MB paste took most of a minute); an expression reads as well broken anywhere.
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAnywhere);
    // An expression is written left to right; fixing it spares a scan of the whole text
    // for right-to-left characters on every layout.
    option.setTextDirection(Qt::LeftToRight);
    document()->setDefaultTextOption(option);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // Tab moves on to the keys instead of putting a tab into the expression.
    setTabChangesFocus(true);
    // Drawn the same without the focus, so the caret keys' selection shows while a key has it.
    applyBoxColours(*this, true);
    connect(document(), &QTextDocument::contentsChange, this, [this] { keepLayouts(); });
}

void EntryBox::keepLayouts() {
    // Without this every paint (and every caret blink) shaped the whole line once more.
    // Runs before the document lays out the changed text.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
}

void EntryBox::fitTwoLines() {
    // Qt's margin of 4 pixels left room for one line of the stand-in face only.
    const int lineHeight = static_cast<int>(std::ceil(QFontMetricsF(font()).lineSpacing()));
    const int spare = viewport()->height() - 2 * lineHeight;
    const int margin = std::clamp(spare / 2, 0, kWidestMargin);
    if (document()->documentMargin() == margin) return;
    // A margin is no change of the text: the document's change signals, which would run
    // the text-changed handler, stay quiet (the layout hears of it directly).
    const QSignalBlocker quiet(document());
    // It is a change of the root frame's format all the same, which the document puts on
    // its undo stack: two undo steps that changed nothing stood before the first character
    // typed. Where there is no history yet (at start-up), none is made.
    const bool noHistory = !document()->isUndoAvailable() && !document()->isRedoAvailable();
    if (noHistory) document()->setUndoRedoEnabled(false);
    document()->setDocumentMargin(margin);
    if (noHistory) document()->setUndoRedoEnabled(true);
    viewport()->update();
}

void EntryBox::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) fitTwoLines();
    // The window's palette changed (a dark theme switched on, say): the box follows.
    if (event->type() == QEvent::PaletteChange) applyBoxColours(*this, true);
}

void EntryBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    fitTwoLines();
}

void EntryBox::insertFromMimeData(const QMimeData* source) {
    // A zero character is drawn as nothing, yet it ended the text that is evaluated:
    // "1+2", a zero and "9" showed 1+29 with the result 3. Pasted or dropped text leaves
    // its zeros out, so that what is shown is what is evaluated.
    if (source->hasText() && source->text().contains(QChar(0))) {
        QMimeData plain;
        plain.setText(source->text().remove(QChar(0)));
        QPlainTextEdit::insertFromMimeData(&plain);
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void EntryBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    emit gotFocus();
}

}  // namespace qalcor
