#include "main_window.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "enter_presses.h"
#include "entry/entry_rewriting.h"
#include "fonts.h"
#include "handlers/entry_events.h"
#include "heap_reuse.h"
#include "window_icon.h"
#include "window_placement.h"

namespace qalcor {

namespace {

template <typename Widget>
Widget* place(Widget* widget, const char* objectName, const QString& accessibleName,
              const QRect& geometry) {
    widget->setObjectName(QString::fromUtf8(objectName));
    widget->setAccessibleName(accessibleName);
    widget->setGeometry(geometry);
    return widget;
}

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A key press that edits text: a printable character without Ctrl, Alt or Meta, or
// Backspace or Delete (which on X11 carries the unprintable DEL).
bool typesIntoEntry(const QKeyEvent& event) {
    const auto shortcutKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if ((event.modifiers() & shortcutKeys) != Qt::NoModifier) return false;
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) return true;
    const QString text = event.text();
    return !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                          [](QChar c) { return c.isPrint() || c.isSurrogate(); });
}

// The editing shortcuts; Copy takes the entry's selection, drawn also without the focus.
bool editsEntry(const QKeyEvent& event) {
    for (const auto edit : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Paste,
                            QKeySequence::Cut, QKeySequence::Copy, QKeySequence::SelectAll}) {
        if (event.matches(edit)) return true;
    }
    return false;
}

}  // namespace

MainWindow::MainWindow(CalculatorSession& session, MessageSink& messages)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session),
      entryBox_(place(new EntryBox(this), "编辑框1", QStringLiteral("表达式"), {24, 16, 432, 40})),
      resultBox_(
          place(createResultBox(this), "编辑框2", QStringLiteral("结果"), {24, 56, 432, 24})),
      list_(place(new VariableList(this), "超级列表框1", QStringLiteral("变量表"),
                  {472, 96, 136, 144})),
      entry_(*entryBox_, [this] { onEntryTextChanged(); }),
      result_(*resultBox_),
      keypad_(session, entry_, result_, messages),
      table_(session, *list_, entry_),
      editor_(session, *list_, *this, messages) {
    setWindowTitle(QStringLiteral("Qalcor"));
    setWindowIcon(calculatorIcon());
    setFixedSize(632, 326);
    placeOnScreen(*this);
    createKeypad();
    createVariableArea();
    setReadingTabOrder();
    connect(entryBox_, &EntryBox::gotFocus, this, [this] { onEntryGotFocus(session_); });

    // The window-created handler.
    onMainWindowCreated(session_);
    entryBox_->setFont(editBoxFont());
    resultBox_->setFont(editBoxFont());
}

MainWindow::~MainWindow() {
    delete dialog_.data();
}

void MainWindow::showEvent(QShowEvent* event) {
    // The frame's size may be known only now.
    if (!event->spontaneous()) placeOnScreen(*this);
    QWidget::showEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        passesToEntry(watched, *static_cast<QKeyEvent*>(event))) {
        // It takes the focus first, which ends the fresh state as a click into it does.
        entryBox_->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(entryBox_, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool MainWindow::passesToEntry(const QObject* watched, const QKeyEvent& key) const {
    const auto among = [watched](const std::vector<QPushButton*>& buttons) {
        return std::find(buttons.begin(), buttons.end(), watched) != buttons.end();
    };
    const bool keypadKey = among(keys_);
    if (!keypadKey && !among(variableButtons_) && watched != list_) return false;
    // Space types a blank instead of pressing a keypad key once more; on the list it picks
    // the row, on 添加, 修改 and 删除 it presses them. Copy on the list copies the row.
    if (key.key() == Qt::Key_Space && !keypadKey) return false;
    if (watched == list_ && key.matches(QKeySequence::Copy)) return false;
    return typesIntoEntry(key) || editsEntry(key);
}

void MainWindow::setReadingTabOrder() {
    // Reading order: the entry, the result, the keypad row by row, the list, its buttons.
    std::vector<QWidget*> order = {entryBox_, resultBox_};
    order.insert(order.end(), keys_.begin(), keys_.end());
    order.push_back(list_);
    order.insert(order.end(), variableButtons_.begin(), variableButtons_.end());
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void MainWindow::createKeypad() {
    for (const KeyDescription& key : keypadKeys()) {
        auto* button = place(new QPushButton(utf8(key.caption), this), key.control.data(),
                             utf8(key.caption), {key.left, key.top, kKeyWidth, kKeyHeight});
        button->setFont(interfaceFont());
        connect(button, &QPushButton::clicked, this, [this, &key] { keypad_.press(key); });
        button->installEventFilter(this);
        letEnterPress(*button);
        keys_.push_back(button);
    }
}

void MainWindow::createVariableArea() {
    auto* label = place(new QLabel(QStringLiteral("--变量表--\n1.点添加按钮，添加变量\n"
                                                  "2.双击变量名，插入变量"),
                                   this),
                        "标签1", QStringLiteral("变量表说明"), {464, 20, 152, 60});
    label->setFont(interfaceFont());
    list_->setFont(interfaceFont());
    list_->installEventFilter(this);

    const struct {
        const char* control;
        QString caption;
        int left;
        std::function<void()> clicked;
    } buttons[] = {
        {"按钮30", QStringLiteral("添加"), 472, [this] { editor_.onAddClicked(); }},
        {"按钮31", QStringLiteral("修改"), 520, [this] { editor_.onModifyClicked(); }},
        {"按钮37", QStringLiteral("删除"), 568,
         [this] {
             table_.onDeleteClicked();
             onVariablesChanged();
         }},
    };
    for (const auto& b : buttons) {
        auto* button =
            place(new QPushButton(b.caption, this), b.control, b.caption, {b.left, 248, 40, 24});
        button->setFont(interfaceFont());
        connect(button, &QPushButton::clicked, this, b.clicked);
        button->installEventFilter(this);
        letEnterPress(*button);
        variableButtons_.push_back(button);
    }

    contextMenu_ = new QMenu(QStringLiteral("右键菜单"), this);
    contextMenu_->setObjectName(QStringLiteral("右键菜单"));
    connect(contextMenu_->addAction(QStringLiteral("更新")), &QAction::triggered, this, [this] {
        table_.onUpdateChosen();
        onVariablesChanged();
    });
    connect(contextMenu_->addAction(QStringLiteral("插入")), &QAction::triggered, this,
            [this] { table_.onInsertChosen(); });
    connect(list_, &VariableList::rightClicked, this, &MainWindow::onListRightClicked);
    connect(list_, &VariableList::doubleClicked, this, [this] { table_.onDoubleClick(); });
    // From the keyboard: Enter inserts as a double-click does, the menu key opens the menu.
    connect(list_, &VariableList::enterPressed, this, [this] { table_.onDoubleClick(); });
    connect(list_, &VariableList::menuKeyPressed, this, &MainWindow::onListRightClicked);
}

int MainWindow::entryBoxLength() const {
    return entryBox_->document()->characterCount();
}

void MainWindow::onEntryTextChanged() {
    qalcor::onEntryTextChanged(session_, entry_, result_);
    // Once a long text has arrived and is evaluated, laid out and shown, before the next
    // keystroke; not for a text beyond the working-text bound, which is refused without
    // taking memory, nor again for keystrokes on a text whose memory is already there
    // (touching it anew each time made the heap give it back and fault it in again).
    constexpr int kLongEntry = 64 * 1024;
    const int length = entryBoxLength();
    if (length <= kLongEntry) heapTouchedFor_ = 0;
    if (length > kLongEntry && length > heapTouchedFor_ &&
        static_cast<std::size_t>(length) <= qalcor::kMaxWorkingText) {
        heapTouchedFor_ = length + length / 8;
        QTimer::singleShot(
            0, this, [length] { touchHeapForNextKeystroke(static_cast<std::size_t>(length)); });
    }
    emit entryEvaluated();
}

void MainWindow::onVariablesChanged() {
    if (qalcor::onVariablesChanged(session_, entry_, result_)) emit entryEvaluated();
}

void MainWindow::onListRightClicked(const QPoint& globalPosition) {
    if (table_.onRightClick()) contextMenu_->popup(globalPosition + QPoint(3, 3));
}

void MainWindow::openVariableDialog() {
    // No owner: a disabled owner would disable its dialog with it.
    auto* dialog = new VariableDialog();
    dialog_ = dialog;
    editor_.onDialogCreated(*dialog);
    connect(dialog, &VariableDialog::confirmClicked, this, [this, dialog] {
        editor_.onConfirm(*dialog);
        onVariablesChanged();
    });
    // Disabling the window takes its focus away; the key that opened the dialog gets it back,
    // so the keyboard goes on where it was.
    const QPointer<QWidget> focused = focusWidget();
    connect(dialog, &QDialog::finished, this, [this, dialog, focused] {
        clickGuard_.arm(*dialog);  // a double-click that closed the dialog ends on it
        setEnabled(true);
        activateWindow();
        if (focused) focused->setFocus(Qt::OtherFocusReason);
        dialog->deleteLater();
    });
    setEnabled(false);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

}  // namespace qalcor
