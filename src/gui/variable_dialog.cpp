/*
 * Builds the fixed-size dialog for a variable's name and value: two labelled boxes and a confirm
 * button whose click is forwarded as confirmClicked, with the name box focused first. Callers read
 * and fill the boxes only as GBK text, so the conversion through toGbk and fromGbk happens here.
 * The dialog is placed on screen when built and again on each non-spontaneous show.
 */
#include "variable_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "enter_presses.h"
#include "fonts.h"
#include "gui/qt_gbk.h"
#include "window_icon.h"
#include "window_placement.h"

namespace qalcor {

namespace {
// Labels get no object or accessible name, unlike the boxes and the button.
QLabel* label(const QString& text, const QRect& place, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setFont(interfaceFont());
    return l;
}

// Box is the concrete box type, NameBox or ValueBox here. It is built with the parent alone and
// then given both names, its geometry and the interface font.
template <typename Box>
Box* box(const QString& objectName, const QString& accessibleName, const QRect& place,
         QWidget* parent) {
    auto* b = new Box(parent);
    b->setObjectName(objectName);
    b->setAccessibleName(accessibleName);
    b->setGeometry(place);
    b->setFont(interfaceFont());
    return b;
}
}  // namespace

VariableDialog::VariableDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("添加/修改变量"));
    setWindowIcon(calculatorIcon());
    setFixedSize(363, 155);
    placeOnScreen(*this);

    label(QStringLiteral("变量名称"), {16, 20, 72, 16}, this);
    nameBox_ = box<NameBox>(QStringLiteral("编辑框1"), QStringLiteral("变量名称"),
                            {88, 16, 248, 24}, this);
    label(QStringLiteral("初始/当前值"), {16, 52, 72, 16}, this);
    valueBox_ = box<ValueBox>(QStringLiteral("编辑框2"), QStringLiteral("初始/当前值"),
                              {88, 48, 248, 24}, this);

    confirm_ = new QPushButton(QStringLiteral("修改/加入"), this);
    confirm_->setObjectName(QStringLiteral("按钮29"));
    confirm_->setAccessibleName(QStringLiteral("修改/加入"));
    confirm_->setGeometry(256, 86, 80, 24);
    confirm_->setFont(interfaceFont());
    // Enter in a box does not confirm: only a click, or Enter on the button itself, which
    // first takes the focus from the value box and so normalises it.
    confirm_->setAutoDefault(false);
    letEnterPress(*confirm_);
    connect(confirm_, &QPushButton::clicked, this, &VariableDialog::confirmClicked);

    // Tab runs from the name box to the value box and then to the button, top to bottom as they
    // are laid out.
    setTabOrder(nameBox_, valueBox_);
    setTabOrder(valueBox_, confirm_);
    nameBox_->setFocus();
}

void VariableDialog::showEvent(QShowEvent* event) {
    // The frame's size may be known only now.
    if (!event->spontaneous()) placeOnScreen(*this);
    QDialog::showEvent(event);
}

Text VariableDialog::nameText() const {
    // The conversion runs on each call, so it reflects the box as it is at that moment; characters
    // GBK lacks come out as kUnencodable.
    return toGbk(nameBox_->text());
}

void VariableDialog::setNameText(TextView text) {
    // A CR LF in the incoming text becomes '\n' before it reaches the box.
    nameBox_->setText(fromGbk(text));
}

Text VariableDialog::valueText() const {
    return toGbk(valueBox_->text());
}

void VariableDialog::setValueText(TextView text) {
    valueBox_->setText(fromGbk(text));
}

}  // namespace qalcor
