// The variable list and the variable dialog driven through clicks and typed keys.
#include <QClipboard>
#include <QMenu>
#include <QToolTip>
#include <QtTest>

#include "window_harness.h"

using namespace qalcor;

namespace {

// Opens the dialog with 添加 or 修改 and waits until it can take typed keys.
VariableDialog* open(WindowHarness& h, const char* control) {
    h.click(h.button(control));
    VariableDialog* dialog = h.window.variableDialog();
    if (dialog != nullptr) (void)QTest::qWaitForWindowActive(dialog);
    return dialog;
}

// Opens 添加, names the variable v and leaves the caret in the value box; nullptr when the
// dialog did not open.
VariableDialog* openAtValue(WindowHarness& h) {
    VariableDialog* dialog = open(h, "按钮30");
    if (dialog == nullptr) return nullptr;
    typeText(dialog->nameBox(), "v");
    QTest::mouseClick(dialog->valueBox(), Qt::LeftButton);
    return dialog;
}

void typeInto(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    typeText(box, text);
}

// Adds a variable through the dialog as a user would.
void add(WindowHarness& h, const QString& name, const QString& value) {
    VariableDialog* dialog = open(h, "按钮30");
    QVERIFY(dialog);
    typeInto(dialog->nameBox(), name);
    typeInto(dialog->valueBox(), value);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
}

QPoint rowCenter(WindowHarness& h, int row) {
    return h.list()->visualItemRect(h.list()->topLevelItem(row)).center();
}

void clickRow(WindowHarness& h, int row, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(h.list()->viewport(), button, {}, rowCenter(h, row));
}

QPoint emptyArea(WindowHarness& h) {
    return {20, h.list()->viewport()->height() - 5};
}

QStringList rows(WindowHarness& h) {
    QStringList out;
    for (int i = 0; i < h.list()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = h.list()->topLevelItem(i);
        // The slot a row shows is the store's: the row-th live variable.
        out << item->text(0) + "=" + item->text(1) + "@" +
                   QString::number(h.session.variableStore.liveSlot(i));
    }
    return out;
}

// A user's double-click: the first click selects, the second arrives as a double-click.
void doubleClick(WindowHarness& h, QPoint where) {
    QTest::mouseClick(h.list()->viewport(), Qt::LeftButton, {}, where);
    QTest::mouseDClick(h.list()->viewport(), Qt::LeftButton, {}, where);
}

void chooseMenuItem(WindowHarness& h, const QString& text) {
    QMenu* menu = h.window.contextMenu();
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
    }
}

// Adds a and b, then comes to the list from the keyboard: a click below the rows leaves
// none chosen, 修改 (which then opens nothing) takes the focus, and Shift+Tab twice goes
// back past 添加 to the list.
void addTwoAndTabIntoList(WindowHarness& h) {
    add(h, "a", "1");
    add(h, "b", "2");
    QTRY_VERIFY(h.window.isEnabled());
    h.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&h.window));
    QTest::mouseClick(h.list()->viewport(), Qt::LeftButton, {}, emptyArea(h));
    h.click(h.button("按钮31"));
    QCOMPARE(QApplication::focusWidget(), h.button("按钮31"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
}

}  // namespace

class VariableTableTest : public QObject {
    Q_OBJECT

  private slots:
    void dialogIsModalAndLaidOut();
    void addDeleteAndAddAgain();
    void confirmWarnings_data();
    void confirmWarnings();
    void nameBoxDiscardsTypedDigitsOnly();
    void valueBoxNumericMode_data();
    void valueBoxNumericMode();
    void valueBoxKeepsPastedFullWidthNumbers();
    void valueBoxKeepsANumberBeingTyped();
    void focusReturnsAfterTheDialog_data();
    void focusReturnsAfterTheDialog();
    void editingKeysWorkInTheValueBox();
    void clickRightOfTheColumnsSelectsTheRow();
    void cutCellsShowTheirWholeTextAsATip();
    void secondClickOnConfirmPressesNoKey();
    void unencodableNamesKeepOneForm();
    void pastedZeroCharactersAreLeftOut();
    void modifyKeepsTheSlot();
    void modifyAndDeleteNeedASelection();
    void closingWithoutConfirmStoresNothing();
    void contextMenuUpdate();
    void contextMenuNeedsARow();
    void resultFollowsTheVariables();
    void insertReference_data();
    void insertReference();
    void doubleClickOnDeleteRemovesOneRow_data();
    void doubleClickOnDeleteRemovesOneRow();
    void keysOnARow_data();
    void keysOnARow();
    void keysPickTheFocusedRow();
    void typingOnTheListGoesToTheEntry();
    void pickedRowShowsWithoutTheFocus();
};

void VariableTableTest::dialogIsModalAndLaidOut() {
    WindowHarness h;
    VariableDialog* dialog = open(h, "按钮30");
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("添加/修改变量"));
    QCOMPARE(dialog->size(), QSize(363, 155));
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QVERIFY(!h.window.isEnabled());
    QCOMPARE(QApplication::activeModalWidget(), dialog);
    QCOMPARE(dialog->nameBox()->geometry(), QRect(88, 16, 248, 24));
    QCOMPARE(dialog->valueBox()->geometry(), QRect(88, 48, 248, 24));
    QCOMPARE(dialog->confirmButton()->geometry(), QRect(256, 86, 80, 24));
    QCOMPARE(dialog->confirmButton()->text(), QStringLiteral("修改/加入"));
    QCOMPARE(dialog->nameBox()->accessibleName(), QStringLiteral("变量名称"));
    QCOMPARE(dialog->valueBox()->accessibleName(), QStringLiteral("初始/当前值"));
    QCOMPARE(dialog->nameBox()->text(), QString());
    QCOMPARE(dialog->valueBox()->text(), QString());
    QCOMPARE(QApplication::focusWidget(), dialog->nameBox());
    QStringList labels;
    for (const QLabel* l : dialog->findChildren<QLabel*>())
        labels << l->text();
    QCOMPARE(labels, (QStringList{"变量名称", "初始/当前值"}));
}

void VariableTableTest::addDeleteAndAddAgain() {
    WindowHarness h;
    add(h, "a", "1.50");
    QTRY_VERIFY(h.window.variableDialog() == nullptr);
    QVERIFY(h.window.isEnabled());
    add(h, "b", "2");
    QCOMPARE(rows(h), (QStringList{"a=1.5@1", "b=2@2"}));

    clickRow(h, 0);
    h.click(h.button("按钮37"));
    QCOMPARE(rows(h), (QStringList{"b=2@2"}));
    QCOMPARE(h.session.variableStore.recordAt(1)->name, Text(deletedMarker));
    QCOMPARE(h.session.variableStore.recordAt(1)->value, 1.5);

    add(h, "a", "3");
    QCOMPARE(rows(h), (QStringList{"b=2@2", "a=3@3"}));
    QCOMPARE(h.session.variableStore.count(), 3);
    QVERIFY(h.messages.shown.empty());

    // The variables take part in the evaluation by their stored values.
    h.click(h.entry());
    typeText(h.entry(), "var_a*var_b");
    QCOMPARE(h.result()->text(), QStringLiteral("6"));
}

void VariableTableTest::confirmWarnings_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("warning");
    QTest::newRow("empty") << ""
                           << "名称不能为空";
    QTest::newRow("deleted marker") << "#已删除#"
                                    << "名称输入错误";
    QTest::newRow("same name in other case") << "X"
                                             << "名称不能重复";
    QTest::newRow("Chinese duplicate") << "半径"
                                       << "名称不能重复";
    QTest::newRow("contains the marker") << "x#已删除#"
                                         << "";
    QTest::newRow("blanks only") << "   "
                                 << "";
}

void VariableTableTest::confirmWarnings() {
    QFETCH(QString, name);
    QFETCH(QString, warning);
    WindowHarness h;
    add(h, "x", "1");
    add(h, "半径", "2");
    const QStringList before = rows(h);
    add(h, name, "5");
    if (warning.isEmpty()) {
        QVERIFY(h.messages.shown.empty());
        QCOMPARE(h.list()->topLevelItem(2)->text(0), name);
        QTRY_VERIFY(h.window.isEnabled());
        return;
    }
    QCOMPARE(h.messages.shown.size(), size_t{1});
    QCOMPARE(h.messages.shown[0].text, warning);
    QCOMPARE(h.messages.shown[0].flags, 48);
    QCOMPARE(h.messages.shown[0].caption, QStringLiteral("警告"));
    VariableDialog* dialog = h.window.variableDialog();
    QVERIFY2(dialog && dialog->isVisible(), "the dialog stays open");
    QCOMPARE(dialog->nameBox()->text(), name);
    QCOMPARE(rows(h), before);
    QCOMPARE(h.session.variableStore.count(), 2);
    QVERIFY(!h.window.isEnabled());
}

void VariableTableTest::nameBoxDiscardsTypedDigitsOnly() {
    WindowHarness h;
    VariableDialog* dialog = open(h, "按钮30");
    QVERIFY(dialog);
    typeText(dialog->nameBox(), "a1b 2半");
    QCOMPARE(dialog->nameBox()->text(), QStringLiteral("ab 半"));
    QGuiApplication::clipboard()->setText(QStringLiteral("x9"));
    QTest::keyClick(dialog->nameBox(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(dialog->nameBox()->text(), QStringLiteral("ab 半x9"));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QCOMPARE(rows(h), (QStringList{"ab 半x9=0@1"}));
}

// On X11 the Delete key carries the text DEL (127); it edits, it is not a typed character.
void VariableTableTest::editingKeysWorkInTheValueBox() {
    WindowHarness h;
    VariableDialog* dialog = open(h, "按钮30");
    QVERIFY(dialog);
    ValueBox* box = dialog->valueBox();
    typeText(box, "123");
    box->setCursorPosition(0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    QApplication::sendEvent(box, &del);
    QCOMPARE(box->text(), QStringLiteral("23"));
    box->setCursorPosition(2);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral("2"));
}

void VariableTableTest::clickRightOfTheColumnsSelectsTheRow() {
    WindowHarness h;
    add(h, "a", "1");
    add(h, "b", "2");
    const int y = rowCenter(h, 1).y();
    const int x = h.list()->viewport()->width() - 4;  // beyond both 50-pixel columns
    QVERIFY(x > 100);
    QTest::mouseClick(h.list()->viewport(), Qt::LeftButton, {}, QPoint(x, y));
    QCOMPARE(h.list()->selectedRow(), 1);
    QTest::mouseClick(h.list()->viewport(), Qt::LeftButton, {}, emptyArea(h));
    QCOMPARE(h.list()->selectedRow(), -1);
}

// A character GBK cannot encode is stored as "?", so the name reads back the same: the
// reference inserted from the list evaluates, and a second such name is a duplicate.
// The columns are 50 pixels wide: a long name and a small value are cut short, and the tip
// shows them whole, also after the value changed.
void VariableTableTest::cutCellsShowTheirWholeTextAsATip() {
    WindowHarness h;
    add(h, QStringLiteral("圆的半径长度"), "-0.000123456789");
    const auto tipAt = [&h](int column) {
        const QRect cell = h.list()->visualRect(h.list()->model()->index(0, column));
        const QPoint where = cell.center();
        QHelpEvent event(QEvent::ToolTip, where, h.list()->viewport()->mapToGlobal(where));
        QApplication::sendEvent(h.list()->viewport(), &event);
        return QToolTip::text();
    };
    const QTreeWidgetItem* item = h.list()->topLevelItem(0);
    for (int column : {0, 1}) {
        QVERIFY(h.list()->fontMetrics().horizontalAdvance(item->text(column)) >
                h.list()->columnWidth(column));
    }
    QCOMPARE(tipAt(0), QStringLiteral("圆的半径长度"));
    QCOMPARE(tipAt(1), QStringLiteral("-0.000123456789"));

    h.click(h.entry());
    typeText(h.entry(), "1/7");
    clickRow(h, 0, Qt::RightButton);
    chooseMenuItem(h, "更新");
    QCOMPARE(tipAt(1), QStringLiteral("0.1428571428571"));
}

// The dialog and the main window open at 50, 50: 修改/加入 covers the key "(". The second click
// of a double-click on it, after the first closed the dialog, is no press of that key; a
// click after a double-click interval is.
void VariableTableTest::secondClickOnConfirmPressesNoKey() {
    WindowHarness h;
    add(h, "a", "2");
    h.click(h.entry());
    typeText(h.entry(), "var_a*10");
    clickRow(h, 0);
    VariableDialog* dialog = open(h, "按钮31");
    QVERIFY(dialog);
    typeInto(dialog->valueBox(), "5");
    QPushButton* confirm = dialog->confirmButton();
    QPushButton* beneath = h.button("按钮21");
    const QPoint at = beneath->mapFromGlobal(confirm->mapToGlobal(confirm->rect().center()));
    QVERIFY(beneath->rect().contains(at));
    QCOMPARE(beneath->text(), QStringLiteral("("));

    QTest::mouseClick(confirm, Qt::LeftButton);
    QTest::mouseClick(beneath, Qt::LeftButton, {}, at);
    QCOMPARE(h.entry()->toPlainText(), QStringLiteral("var_a*10"));
    QCOMPARE(h.result()->text(), QStringLiteral("50"));

    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(beneath, Qt::LeftButton, {}, at);
    QCOMPARE(h.entry()->toPlainText(), QStringLiteral("var_a*10("));
}

// A zero character shows as nothing; were it kept, "a", zero, "b" would show as "ab" and its
// reference would read the variable a.
void VariableTableTest::pastedZeroCharactersAreLeftOut() {
    WindowHarness h;
    add(h, "a", "5");
    VariableDialog* dialog = open(h, "按钮30");
    QVERIFY(dialog);
    for (QLineEdit* box : {static_cast<QLineEdit*>(dialog->nameBox()),
                           static_cast<QLineEdit*>(dialog->valueBox())}) {
        QTest::mouseClick(box, Qt::LeftButton);
        QGuiApplication::clipboard()->setText(box == dialog->nameBox()
                                                  ? QString("a") + QChar(0) + "b"
                                                  : QString("1") + QChar(0) + "2");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(dialog->nameBox()->text(), QStringLiteral("ab"));
    QCOMPARE(dialog->valueBox()->text(), QStringLiteral("12"));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QCOMPARE(rows(h), (QStringList{"a=5@1", "ab=12@2"}));
    QTRY_VERIFY(h.window.isEnabled());
    doubleClick(h, rowCenter(h, 1));
    QCOMPARE(h.entryText(), QStringLiteral("var_ab"));
    QCOMPARE(h.result()->text(), QStringLiteral("12"));
}

void VariableTableTest::unencodableNamesKeepOneForm() {
    WindowHarness h;
    const QString name = QStringLiteral("r") + QString::fromUcs4(U"\U0001F600");
    add(h, name, "2");
    QCOMPARE(rows(h), (QStringList{"r?=2@1"}));
    doubleClick(h, rowCenter(h, 0));
    QCOMPARE(h.entryText(), QStringLiteral("var_r?"));
    QCOMPARE(h.result()->text(), QStringLiteral("2"));
    add(h, QStringLiteral("r") + QString::fromUcs4(U"\U0001F601"), "3");
    QCOMPARE(h.messages.shown.size(), std::size_t{1});
    QCOMPARE(h.messages.shown[0].text, QStringLiteral("名称不能重复"));
}

void VariableTableTest::valueBoxNumericMode_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");   // after typing
    QTest::addColumn<QString>("column");  // after the confirm click
    QTest::addColumn<double>("value");
    QTest::newRow("trailing zero") << "1.50"
                                   << "1.50"
                                   << "1.5" << 1.5;
    QTest::newRow("zero") << "0"
                          << "0"
                          << "0" << 0.0;
    QTest::newRow("lone minus") << "-"
                                << "-"
                                << "0" << 0.0;
    QTest::newRow("two points") << "1.2.3"
                                << "1.2.3"
                                << "1.2" << 1.2;
    QTest::newRow("letters, e and plus") << "-1e+5x"
                                         << "-15"
                                         << "-15" << -15.0;
    QTest::newRow("empty") << ""
                           << ""
                           << "0" << 0.0;
}

void VariableTableTest::valueBoxNumericMode() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, column);
    QFETCH(double, value);
    WindowHarness h;
    VariableDialog* dialog = openAtValue(h);
    QVERIFY(dialog);
    typeText(dialog->valueBox(), typed);
    QCOMPARE(dialog->valueBox()->text(), shown);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QCOMPARE(rows(h), QStringList{"v=" + column + "@1"});
    QCOMPARE(h.session.variableStore.recordAt(1)->value, value);
}

// Typing filters the value box, pasting does not: pasted full-width digits are read as the
// number they show, not emptied by the normalisation into a stored 0.
void VariableTableTest::valueBoxKeepsPastedFullWidthNumbers() {
    WindowHarness h;
    VariableDialog* dialog = openAtValue(h);
    QVERIFY(dialog);
    QGuiApplication::clipboard()->setText(QStringLiteral("－１２．５０"));
    QTest::keyClick(dialog->valueBox(), Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QCOMPARE(rows(h), QStringList{"v=-12.5@1"});
    QCOMPARE(h.session.variableStore.recordAt(1)->value, -12.5);
}

// Another window, or the box's own menu, takes the focus only for a moment: the number being
// typed keeps its point and its sign, and is normalised when the focus moves on.
void VariableTableTest::valueBoxKeepsANumberBeingTyped() {
    WindowHarness h;
    VariableDialog* dialog = openAtValue(h);
    QVERIFY(dialog);
    typeText(dialog->valueBox(), "-3.");
    {
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
    }
    QCOMPARE(dialog->valueBox()->text(), QStringLiteral("-3."));
    QCOMPARE(QApplication::focusWidget(), dialog->valueBox());

    QGuiApplication::clipboard()->setText(QStringLiteral("1"));
    const QPoint at = dialog->valueBox()->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, dialog->valueBox()->mapToGlobal(at));
    QApplication::sendEvent(dialog->valueBox(), &request);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(dialog->valueBox()->text(), QStringLiteral("-3."));
    for (QAction* action : menu->actions()) {
        if (action->text().endsWith(QLatin1String("\tCtrl+V")))  // 粘贴, in any language
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    typeText(dialog->valueBox(), "4");
    QCOMPARE(dialog->valueBox()->text(), QStringLiteral("-3.14"));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QCOMPARE(h.session.variableStore.recordAt(1)->value, -3.14);
}

void VariableTableTest::focusReturnsAfterTheDialog_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// Keyboard only: 添加 pressed by the key, the dialog filled in and confirmed by it, then
// closed by Escape; each time the keys go on at 添加. Enter in a box does not confirm.
void VariableTableTest::focusReturnsAfterTheDialog() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const auto press = [&](QWidget* button) {
        // Enter presses on its press, which may already have moved the focus to the dialog;
        // Space on its release.
        QTest::keyPress(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (key == Qt::Key_Space) QTest::keyRelease(button, Qt::Key(key), Qt::NoModifier);
    };
    WindowHarness h;
    QPushButton* addKey = h.button("按钮30");
    addKey->setFocus();
    press(addKey);
    VariableDialog* dialog = h.window.variableDialog();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    typeText(dialog->nameBox(), "k");
    QTest::keyClick(dialog->nameBox(), Qt::Key_Tab);
    typeText(dialog->valueBox(), "2");
    QTest::keyClick(dialog->valueBox(), Qt::Key_Return);
    QVERIFY(h.window.variableDialog());
    QCOMPARE(rows(h), QStringList{});
    QTest::keyClick(dialog->valueBox(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog->confirmButton());
    press(dialog->confirmButton());
    QCOMPARE(rows(h), QStringList{"k=2@1"});
    QTRY_COMPARE(QApplication::focusWidget(), addKey);

    press(addKey);
    dialog = h.window.variableDialog();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(dialog->nameBox(), Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), addKey);
    press(addKey);  // and it still works
    QVERIFY(h.window.variableDialog());
}

void VariableTableTest::modifyKeepsTheSlot() {
    WindowHarness h;
    add(h, "abc", "1");
    add(h, "q", "2");
    clickRow(h, 0);
    VariableDialog* dialog = open(h, "按钮31");
    QVERIFY(dialog);
    QCOMPARE(dialog->nameBox()->text(), QStringLiteral("abc"));
    QCOMPARE(dialog->valueBox()->text(), QStringLiteral("1"));
    QCOMPARE(h.session.dialogMode, kDialogModifies);

    typeInto(dialog->nameBox(), "ABC");
    typeInto(dialog->valueBox(), "7");
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QCOMPARE(rows(h), (QStringList{"ABC=7@1", "q=2@2"}));
    QCOMPARE(h.session.variableStore.recordAt(1)->name, Text("ABC"));
    QCOMPARE(h.session.variableStore.recordAt(1)->value, 7.0);
    QCOMPARE(h.session.dialogMode, kDialogAdds);

    // Renaming to another row's name is refused.
    clickRow(h, 0);
    dialog = open(h, "按钮31");
    QVERIFY(dialog);
    typeInto(dialog->nameBox(), "Q");
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QCOMPARE(h.messages.shown.size(), size_t{1});
    QCOMPARE(h.messages.shown[0].text, QStringLiteral("名称不能重复"));
    QCOMPARE(rows(h), (QStringList{"ABC=7@1", "q=2@2"}));
}

void VariableTableTest::modifyAndDeleteNeedASelection() {
    WindowHarness h;
    add(h, "a", "1");
    QTest::mouseClick(h.list()->viewport(), Qt::LeftButton, {}, emptyArea(h));
    QVERIFY(h.list()->selectedItems().isEmpty());
    QVERIFY(open(h, "按钮31") == nullptr);
    h.click(h.button("按钮37"));
    QCOMPARE(rows(h), QStringList{"a=1@1"});
    QVERIFY(h.messages.shown.empty());
}

void VariableTableTest::closingWithoutConfirmStoresNothing() {
    WindowHarness h;
    VariableDialog* dialog = open(h, "按钮30");
    QVERIFY(dialog);
    typeText(dialog->nameBox(), "n");
    dialog->close();
    QTRY_VERIFY(h.window.variableDialog() == nullptr);
    QVERIFY(h.window.isEnabled());
    QCOMPARE(h.list()->topLevelItemCount(), 0);
    QCOMPARE(h.session.variableStore.count(), 0);

    // The next opening starts with empty boxes.
    dialog = open(h, "按钮30");
    QVERIFY(dialog);
    QCOMPARE(dialog->nameBox()->text(), QString());
}

void VariableTableTest::contextMenuUpdate() {
    WindowHarness h;
    add(h, "r", "7");
    h.click(h.entry());
    typeText(h.entry(), "1.5/0");  // ends in "Error"; the answer stays 1.5
    QCOMPARE(h.result()->text(), QStringLiteral("Error"));

    clickRow(h, 0, Qt::RightButton);
    QMenu* menu = h.window.contextMenu();
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), h.list()->viewport()->mapToGlobal(rowCenter(h, 0)) + QPoint(3, 3));
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions()[0]->text(), QStringLiteral("更新"));
    QCOMPARE(menu->actions()[1]->text(), QStringLiteral("插入"));
    chooseMenuItem(h, "更新");
    QCOMPARE(rows(h), QStringList{"r=1.5@1"});
    QCOMPARE(h.session.variableStore.recordAt(1)->value, 1.5);
    QCOMPARE(h.result()->text(), QStringLiteral("Error"));
}

// Modified, updated or deleted, a variable the entry refers to changes its result at once; an
// empty entry keeps the "0" of the start.
void VariableTableTest::resultFollowsTheVariables() {
    WindowHarness h;
    add(h, "a", "1");
    QCOMPARE(h.result()->text(), QStringLiteral("0"));
    h.click(h.entry());
    typeText(h.entry(), "var_a*10");
    QCOMPARE(h.result()->text(), QStringLiteral("10"));

    clickRow(h, 0);
    VariableDialog* dialog = open(h, "按钮31");
    QVERIFY(dialog);
    typeInto(dialog->valueBox(), "5");
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QCOMPARE(h.result()->text(), QStringLiteral("50"));

    clickRow(h, 0, Qt::RightButton);
    chooseMenuItem(h, "更新");  // a takes the answer, 50
    QCOMPARE(rows(h), QStringList{"a=50@1"});
    QCOMPARE(h.result()->text(), QStringLiteral("500"));

    add(h, "b", "2");
    QCOMPARE(h.result()->text(), QStringLiteral("500"));
    clickRow(h, 0);
    h.click(h.button("按钮37"));
    QCOMPARE(h.result()->text(), QStringLiteral("Error"));
    QCOMPARE(h.session.ans, 500.0);
}

void VariableTableTest::contextMenuNeedsARow() {
    WindowHarness h;
    add(h, "r", "7");
    QTest::mouseClick(h.list()->viewport(), Qt::RightButton, {}, emptyArea(h));
    QVERIFY(!h.window.contextMenu()->isVisible());
    doubleClick(h, emptyArea(h));
    QCOMPARE(h.entryText(), QString());
}

void VariableTableTest::insertReference_data() {
    QTest::addColumn<QStringList>("keys");  // pressed before the insertion
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<QString>("entryAfter");
    QTest::addColumn<QString>("resultAfter");
    for (const bool byMenu : {false, true}) {
        const char* way = byMenu ? "插入" : "double-click";
        QTest::addRow("%s after a clear", way)
            << QStringList{"1", "C"} << false << byMenu << "var_r"
            << "1.5";
        QTest::addRow("%s at the caret", way)
            << QStringList{"2", "×"} << false << byMenu << "2*var_r"
            << "3";
        QTest::addRow("%s over the selection", way)
            << QStringList{"1", "＋", "2"} << true << byMenu << "var_r"
            << "1.5";
    }
}

void VariableTableTest::insertReference() {
    QFETCH(QStringList, keys);
    QFETCH(bool, selectAll);
    QFETCH(bool, byMenu);
    QFETCH(QString, entryAfter);
    QFETCH(QString, resultAfter);
    WindowHarness h;
    add(h, "r", "1.5");
    h.pressAll(keys);
    if (selectAll) h.entry()->selectAll();
    if (byMenu) {
        clickRow(h, 0, Qt::RightButton);
        chooseMenuItem(h, "插入");
    } else {
        doubleClick(h, rowCenter(h, 0));
    }
    QCOMPARE(h.entryText(), entryAfter);
    QCOMPARE(h.result()->text(), resultAfter);
    QCOMPARE(h.session.freshEntry, 0);
}

void VariableTableTest::doubleClickOnDeleteRemovesOneRow_data() {
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QStringList>("rowsAfter");
    QTest::newRow("first row") << 0 << QStringList{"b=2@2", "c=3@3"};
    QTest::newRow("middle row") << 1 << QStringList{"a=1@1", "c=3@3"};
    QTest::newRow("last row") << 2 << QStringList{"a=1@1", "b=2@2"};
}

// After 删除 no row is selected and none is current, so the second click of a double-click
// (and 修改, 更新, 插入 and Enter after it) finds no row until the user picks one again.
void VariableTableTest::doubleClickOnDeleteRemovesOneRow() {
    QFETCH(int, chosen);
    QFETCH(QStringList, rowsAfter);
    WindowHarness h;
    add(h, "a", "1");
    add(h, "b", "2");
    add(h, "c", "3");
    clickRow(h, chosen);
    userDoubleClick(h.button("按钮37"));
    QCOMPARE(rows(h), rowsAfter);
    QCOMPARE(h.list()->selectedRow(), -1);
    QVERIFY(h.list()->currentItem() == nullptr);

    h.click(h.button("按钮37"));
    QCOMPARE(rows(h), rowsAfter);
    QVERIFY(open(h, "按钮31") == nullptr);
    h.list()->setFocus();
    QTest::keyClick(h.list(), Qt::Key_Menu);
    QVERIFY(!h.window.contextMenu()->isVisible());
    QTest::keyClick(h.list(), Qt::Key_Return);
    QCOMPARE(h.entryText(), QString());
    QCOMPARE(rows(h), rowsAfter);
    QVERIFY(h.messages.shown.empty());

    // Picking a row again makes the commands work on it.
    clickRow(h, 0);
    h.click(h.button("按钮37"));
    QCOMPARE(rows(h), rowsAfter.mid(1));
}

void VariableTableTest::keysOnARow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opensMenu");
    QTest::addColumn<QString>("entryAfter");
    QTest::newRow("Enter inserts the reference")
        << int(Qt::Key_Return) << int(Qt::NoModifier) << false << "var_b";
    QTest::newRow("keypad Enter inserts too")
        << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << "var_b";
    QTest::newRow("menu key opens the menu")
        << int(Qt::Key_Menu) << int(Qt::NoModifier) << true << "";
    QTest::newRow("Shift+F10 opens the menu")
        << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true << "";
    QTest::newRow("F10 alone does nothing")
        << int(Qt::Key_F10) << int(Qt::NoModifier) << false << "";
}

// The row is chosen from the keyboard too: Tab into the list, Down twice.
void VariableTableTest::keysOnARow() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opensMenu);
    QFETCH(QString, entryAfter);
    WindowHarness h;
    addTwoAndTabIntoList(h);
    QCOMPARE(QApplication::focusWidget(), h.list());
    QTest::keyClick(h.list(), Qt::Key_Down);
    QTest::keyClick(h.list(), Qt::Key_Down);
    QCOMPARE(h.list()->selectedRow(), 1);

    QTest::keyClick(h.list(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QMenu* menu = h.window.contextMenu();
    QCOMPARE(menu->isVisible(), opensMenu);
    QCOMPARE(h.entryText(), entryAfter);
    if (!opensMenu) return;
    // At the row, as a right click on its middle would place it.
    QCOMPARE(menu->pos(), h.list()->viewport()->mapToGlobal(rowCenter(h, 1)) + QPoint(3, 3));
    chooseMenuItem(h, "插入");
    QCOMPARE(h.entryText(), QStringLiteral("var_b"));
    QCOMPARE(h.result()->text(), QStringLiteral("2"));
}

// Tabbed into, the list shows its first row with the focus frame and selects none; Enter
// and the menu key pick that row, as a click would, instead of doing nothing.
void VariableTableTest::keysPickTheFocusedRow() {
    WindowHarness h;
    addTwoAndTabIntoList(h);
    QCOMPARE(QApplication::focusWidget(), h.list());
    QVERIFY(h.list()->currentItem() != nullptr);
    QCOMPARE(h.list()->selectedRow(), -1);

    QTest::keyClick(h.list(), Qt::Key_Return);
    QCOMPARE(h.list()->selectedRow(), h.list()->indexOfTopLevelItem(h.list()->currentItem()));
    QCOMPARE(h.entryText(), "var_" + h.list()->currentItem()->text(0));
}

// Keys that edit text go on to the entry from the list, as from a keypad key: after Enter
// has inserted a reference, "*5" continues the entry. Space still picks the row.
void VariableTableTest::typingOnTheListGoesToTheEntry() {
    WindowHarness h;
    addTwoAndTabIntoList(h);
    QCOMPARE(QApplication::focusWidget(), h.list());
    QTest::keyClick(h.list(), Qt::Key_Space);
    QCOMPARE(h.list()->selectedRow(), 0);
    QCOMPARE(h.entryText(), QString());
    QTest::keyClick(h.list(), Qt::Key_Down);
    QTest::keyClick(h.list(), Qt::Key_Return);
    QCOMPARE(h.entryText(), QStringLiteral("var_b"));
    QCOMPARE(QApplication::focusWidget(), h.list());
    typeAtFocus("*5");
    QCOMPARE(h.entryText(), QStringLiteral("var_b*5"));
    QCOMPARE(h.result()->text(), QStringLiteral("10"));
    QVERIFY(h.entry()->hasFocus());
}

// 修改 and 删除 act on the picked row, so it stays marked when the focus moves on.
void VariableTableTest::pickedRowShowsWithoutTheFocus() {
    WindowHarness h;
    add(h, "a", "1");
    add(h, "b", "2");
    QTRY_VERIFY(h.window.isEnabled());
    clickRow(h, 0);
    h.click(h.entry());
    typeText(h.entry(), "1");
    QVERIFY(!h.list()->hasFocus());
    const QImage shot = h.list()->viewport()->grab().toImage();
    const auto background = [&](int row) {
        // Right of the name, left of the value: no text there.
        const QRect place = h.list()->visualItemRect(h.list()->topLevelItem(row));
        return shot.pixelColor(h.list()->columnWidth(0) - 6, place.center().y());
    };
    QCOMPARE(background(0), QColor(kUnfocusedPickColour));
    QCOMPARE(background(1), QColor(Qt::white));
    h.click(h.button("按钮37"));
    QCOMPARE(rows(h), QStringList{"b=2@2"});
}

QTEST_MAIN(VariableTableTest)
#include "variable_table_test.moc"
