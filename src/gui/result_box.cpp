/*
 * Implements the read-only result line edit and the adapter that feeds it. The field starts as
 * "0". Ctrl+C and its one-entry menu both copy the whole text, and it reapplies the box colours
 * whenever the palette changes. ResultBoxAdapter writes the handlers' GBK results into it through
 * fromGbk.
 */
#include "result_box.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include "box_colours.h"
#include "gui/qt_gbk.h"

namespace qalcor {

ResultField::ResultField(QWidget* parent) : QLineEdit(QStringLiteral("0"), parent) {
    setReadOnly(true);
    setFrame(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    applyBoxColours(*this, false);
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("结果菜单"));
    QAction* copy = menu_->addAction(QStringLiteral("复制"));
    copy->setObjectName(QStringLiteral("复制结果"));
    connect(copy, &QAction::triggered, this, &ResultField::copyAll);
}

void ResultField::copyAll() const {
    QGuiApplication::clipboard()->setText(text());
}

bool ResultField::event(QEvent* event) {
    // Ctrl+C is the box's own, also where a shortcut elsewhere might claim it.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void ResultField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // The window's palette changed (a dark theme switched on, say): the box follows.
    if (event->type() == QEvent::PaletteChange) applyBoxColours(*this, false);
}

void ResultField::contextMenuEvent(QContextMenuEvent* event) {
    // The same menu, built in the constructor, is reused for every opening.
    menu_->popup(event->globalPos());
    event->accept();
}

void ResultField::keyPressEvent(QKeyEvent* event) {
    // A partial selection makes no difference: copyAll takes text(), the whole result.
    if (event->matches(QKeySequence::Copy)) {
        copyAll();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ResultField::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only a left double-click is taken over; other buttons keep QLineEdit's behaviour.
    if (event->button() != Qt::LeftButton) return QLineEdit::mouseDoubleClickEvent(event);
    selectAll();
    event->accept();
}

ResultField* createResultBox(QWidget* parent) {
    return new ResultField(parent);
}

void ResultBoxAdapter::setText(TextView text) {
    box_.setText(fromGbk(text));
}

}  // namespace qalcor
