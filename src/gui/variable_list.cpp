#include "variable_list.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

#include "enter_presses.h"
#include "gui/qt_gbk.h"

namespace qalcor {

VariableList::VariableList(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("名称"), QStringLiteral("值")});
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setColumnWidth(0, 50);
    setColumnWidth(1, 50);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    // Without the focus the picked row shows in grey, as on Windows: 修改 and 删除 act on
    // it, so it must not look unpicked.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, QColor(kUnfocusedPickColour));
    pal.setBrush(QPalette::Inactive, QPalette::HighlightedText, pal.brush(QPalette::Text));
    setPalette(pal);
}

QTreeWidgetItem* VariableList::row(int index) const {
    return index >= 0 && index < topLevelItemCount() ? topLevelItem(index) : nullptr;
}

int VariableList::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

int VariableList::rowCount() const {
    return topLevelItemCount();
}

void VariableList::appendRow() {
    auto* item = new QTreeWidgetItem();
    addTopLevelItem(item);
}

void VariableList::setCellText(int index, int column, TextView text) {
    QTreeWidgetItem* item = row(index);
    if (item == nullptr) return;
    // The 50-pixel columns cut most names and values short ("-0.00…" for -0.000123456789);
    // the tip shows the whole text.
    const QString shown = fromGbk(text);
    item->setText(column, shown);
    item->setToolTip(column, shown);
}

void VariableList::deleteRow(int index) {
    delete takeTopLevelItem(index);
    // No row is chosen until the user picks one again.
    selectionModel()->clear();
}

QPoint VariableList::currentRowCentre() const {
    const QTreeWidgetItem* item = currentItem();
    const QRect place = item ? visualItemRect(item) : viewport()->rect();
    return viewport()->mapToGlobal(place.center());
}

void VariableList::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (isPlainEnter(*event)) {
        pickCurrentRow();
        emit enterPressed();
        return event->accept();
    }
    const bool menuKey = event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier;
    if (menuKey || (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        openMenuFromKeyboard();
        return event->accept();
    }
    QTreeWidget::keyPressEvent(event);
}

void VariableList::pickCurrentRow() {
    // Tabbed into, the list shows its first row with the focus frame but selects none; a key
    // pressed on that row picks it, as a click would.
    if (selectedItems().isEmpty() && currentItem() != nullptr) currentItem()->setSelected(true);
}

void VariableList::openMenuFromKeyboard() {
    pickCurrentRow();
    emit menuKeyPressed(currentRowCentre());
}

void VariableList::contextMenuEvent(QContextMenuEvent* event) {
    // The mouse's menu comes from mousePressEvent; this is the menu key where the platform
    // turns it into a context menu request (X11 does, after the key press above opened
    // the menu, which then takes the request itself).
    if (event->reason() == QContextMenuEvent::Keyboard) openMenuFromKeyboard();
    event->accept();
}

namespace {
// The same click moved left into the last column when it fell right of the columns, so
// that a click anywhere in a row is a click on that row.
QMouseEvent intoColumns(const QMouseEvent& event, int columnsWidth) {
    QPointF at = event.position();
    if (at.x() >= columnsWidth) at.setX(columnsWidth - 1);
    return QMouseEvent(event.type(), at, event.scenePosition(), event.globalPosition(),
                       event.button(), event.buttons(), event.modifiers());
}
}  // namespace

void VariableList::mousePressEvent(QMouseEvent* event) {
    QMouseEvent moved = intoColumns(*event, header()->length());
    QTreeWidget::mousePressEvent(&moved);
    // Below the rows a click leaves none selected.
    if (itemAt(moved.position().toPoint()) == nullptr) clearSelection();
    if (event->button() == Qt::RightButton) emit rightClicked(event->globalPosition().toPoint());
}

void VariableList::mouseReleaseEvent(QMouseEvent* event) {
    QMouseEvent moved = intoColumns(*event, header()->length());
    QTreeWidget::mouseReleaseEvent(&moved);
}

void VariableList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    QMouseEvent moved = intoColumns(*event, header()->length());
    QTreeWidget::mouseDoubleClickEvent(&moved);
}

}  // namespace qalcor
