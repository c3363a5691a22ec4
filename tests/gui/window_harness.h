#pragma once
// A real main window with a recording message sink, and the lookups the GUI tests share.
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <vector>

#include "entry_box.h"
#include "gui/qt_gbk.h"
#include "handlers/keypad.h"
#include "main_window.h"
#include "result_box.h"
#include "variable_list.h"

namespace qalcor {

// Types text key by key; characters beyond ASCII go in as key events carrying the text.
inline void typeText(QWidget* widget, const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80) {
            QTest::keyClick(widget, static_cast<char>(c));
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&c, 1),
                                Qt::NoModifier);
        }
    }
}

// A user's double-click: press and release, then the second press (which arrives as a
// double-click) and its release.
inline void userDoubleClick(QWidget* widget, QPoint where = QPoint()) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, where);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, where);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, where);
}

// Presses a shortcut's first key combination where the focus is, as a keyboard does.
inline void pressAtFocus(const QKeySequence& shortcut) {
    const QKeyCombination combination = shortcut[0];
    QTest::keyClick(QApplication::focusWidget(), combination.key(),
                    combination.keyboardModifiers());
}

// Types into whatever has the focus, as a keyboard does: '\b' is Backspace, '\x7f' Delete,
// '\r' Enter; other characters as typeText types them.
inline void typeAtFocus(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        if (c == '\b') {
            QTest::keyClick(target, Qt::Key_Backspace);
        } else if (c == QChar(0x7f)) {
            QTest::keyClick(target, Qt::Key_Delete);
        } else if (c == '\r') {
            QTest::keyClick(target, Qt::Key_Return);
        } else {
            typeText(target, QString(c));
        }
    }
}

struct RecordedMessage {
    QString text;
    int flags = 0;
    QString caption;
};

class RecordingMessages : public MessageSink {
  public:
    void showMessage(TextView text, int flags, TextView caption) override {
        shown.push_back({fromGbk(text), flags, fromGbk(caption)});
    }
    std::vector<RecordedMessage> shown;
};

class WindowHarness {
  public:
    WindowHarness() {
        window.show();
        window.activateWindow();
        exposed = QTest::qWaitForWindowActive(&window);
    }

    EntryBox* entry() const { return window.findChild<EntryBox*>(QStringLiteral("编辑框1")); }
    ResultField* result() const {
        return window.findChild<ResultField*>(QStringLiteral("编辑框2"));
    }
    VariableList* list() const {
        return window.findChild<VariableList*>(QStringLiteral("超级列表框1"));
    }
    QPushButton* button(const char* control) const {
        return window.findChild<QPushButton*>(QString::fromUtf8(control));
    }
    // The keypad button with this caption.
    QPushButton* key(const QString& caption) const {
        for (const KeyDescription& k : keypadKeys()) {
            if (QString::fromUtf8(k.caption.data(), static_cast<qsizetype>(k.caption.size())) ==
                caption) {
                return button(k.control.data());
            }
        }
        return nullptr;
    }
    void click(QWidget* widget) const { QTest::mouseClick(widget, Qt::LeftButton); }
    void press(const QString& caption) const { click(key(caption)); }
    void pressAll(const QStringList& captions) const {
        for (const QString& c : captions)
            press(c);
    }
    QString entryText() const { return entry()->toPlainText(); }
    QString selectedText() const { return entry()->textCursor().selectedText(); }
    // The text under the entry's highlight of a malformed "log(", empty without one.
    QString markedText() const {
        const QList<QTextEdit::ExtraSelection> marks = entry()->extraSelections();
        return marks.isEmpty() ? QString() : marks.first().cursor.selectedText();
    }

    RecordingMessages messages;
    CalculatorSession session;
    MainWindow window{session, messages};
    bool exposed = false;
};

}  // namespace qalcor
