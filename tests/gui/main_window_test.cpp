// The main window driven through clicks and typed keys: layout, keypad, caret keys,
// focus, live evaluation and the entry's GBK view.
#include <QClipboard>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <functional>

#include "window_harness.h"

using namespace qalcor;

// QtTest runs each private slot as a test, and each *_data slot supplies the rows for the slot
// that shares its name.
class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void startsWithItsLayout();
    void everyKeyHasItsPlaceCaptionAndFont();
    void keypadSequences_data();
    void keypadSequences();
    void caretKeys_data();
    void caretKeys();
    void keysKeepTheSelectionWithoutFocus();
    void focusEndsTheFreshState_data();
    void focusEndsTheFreshState();
    void everyChangeEvaluatesOnce_data();
    void everyChangeEvaluatesOnce();
    void malformedLogarithmIsMarked_data();
    void malformedLogarithmIsMarked();
    void freshLogarithmFormIsMarkedAndKept();
    void unencodableCharacterGivesError();
    void oneConversionPerKeystroke();
    void inputMethodCommitsAreFolded_data();
    void inputMethodCommitsAreFolded();
    void hostilePastes_data();
    void hostilePastes();
    void helpKeyShowsTheSyntax();
    void answerStaysPutWhileTheEntryRefersToIt();
};

void MainWindowTest::startsWithItsLayout() {
    WindowHarness h;
    QVERIFY(h.exposed);
    QCOMPARE(h.window.windowTitle(), QStringLiteral("Qalcor"));
    QCOMPARE(h.window.size(), QSize(632, 326));
    // Equal minimum and maximum sizes keep the window at one fixed size.
    QCOMPARE(h.window.minimumSize(), h.window.maximumSize());
    QCOMPARE(h.entryText(), QString());
    QCOMPARE(h.result()->text(), QStringLiteral("0"));
    QCOMPARE(h.session.freshEntry, 0);
    QCOMPARE(h.session.ans, 0.0);

    const struct {
        QWidget* widget;
        QRect place;
        // Where the expected name is nullptr, only the presence of some accessible name is
        // checked.
        const char* accessibleName;
    } controls[] = {
        {h.entry(), {24, 16, 432, 40}, "表达式"},
        {h.result(), {24, 56, 432, 24}, "结果"},
        {h.list(), {472, 96, 136, 144}, "变量表"},
        {h.window.findChild<QWidget*>(QStringLiteral("标签1")), {464, 20, 152, 60}, nullptr},
        {h.button("按钮30"), {472, 248, 40, 24}, "添加"},
        {h.button("按钮31"), {520, 248, 40, 24}, "修改"},
        {h.button("按钮37"), {568, 248, 40, 24}, "删除"},
    };
    for (const auto& c : controls) {
        QVERIFY(c.widget != nullptr);
        QCOMPARE(c.widget->geometry(), c.place);
        QVERIFY(!c.widget->accessibleName().isEmpty());
        if (c.accessibleName)
            QCOMPARE(c.widget->accessibleName(), QString::fromUtf8(c.accessibleName));
    }

    // The entry and result boxes share the same grey base colour.
    QCOMPARE(h.entry()->palette().color(QPalette::Base), QColor(216, 216, 216));
    QCOMPARE(h.result()->palette().color(QPalette::Base), QColor(216, 216, 216));
    QCOMPARE(h.entry()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(h.entry()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // With both scroll bars off, long text wraps at the widget's width rather than scrolling
    // sideways.
    QCOMPARE(h.entry()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(h.result()->isReadOnly());
    QVERIFY(!h.result()->hasFrame());
    QVERIFY(h.result()->alignment() & Qt::AlignRight);
    QCOMPARE(h.entry()->font().families().value(0), QStringLiteral("Fixedsys"));
    QCOMPARE(h.entry()->font().pointSize(), 9);
    QCOMPARE(h.result()->font().families().value(0), QStringLiteral("Fixedsys"));

    auto* label = h.window.findChild<QLabel*>(QStringLiteral("标签1"));
    QCOMPARE(label->text(),
             QStringLiteral("--变量表--\n1.点添加按钮，添加变量\n2.双击变量名，插入变量"));
    QCOMPARE(h.list()->headerItem()->text(0), QStringLiteral("名称"));
    QCOMPARE(h.list()->headerItem()->text(1), QStringLiteral("值"));
    QCOMPARE(h.list()->columnWidth(0), 50);
    QCOMPARE(h.list()->columnWidth(1), 50);
    QCOMPARE(h.list()->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(h.list()->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(h.list()->topLevelItemCount(), 0);
}

void MainWindowTest::everyKeyHasItsPlaceCaptionAndFont() {
    WindowHarness h;
    int found = 0;
    // Each keypad key is found by its control name, and its button must show the UTF-8 caption,
    // use it as its accessible name, and sit 48 by 24 at the key's place.
    for (const KeyDescription& k : keypadKeys()) {
        QPushButton* b = h.button(k.control.data());
        QVERIFY2(b != nullptr, k.control.data());
        const QString caption = QString::fromUtf8(k.caption.data(), k.caption.size());
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->accessibleName(), caption);
        QCOMPARE(b->geometry(), QRect(k.left, k.top, 48, 24));
        QCOMPARE(b->font().families().value(0), QStringLiteral("微软雅黑"));
        QCOMPARE(b->font().pixelSize(), 12);
        // A stand-in with Chinese glyphs is found where the asked-for face is missing.
        QVERIFY(QFontMetrics(b->font()).inFont(QChar(0x6E05)));  // 清
        ++found;
    }
    // Every key of keypadKeys must have been found, 35 in all.
    QCOMPARE(found, 35);
}

void MainWindowTest::keypadSequences_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("results");
    // A C puts the entry into its fresh state, so the operator after it carries on from the answer
    // as "ANS+"; with ANS at 3, "ANS+40" gives 43. A bare "1+" shows "Error".
    QTest::newRow("continue from the answer after C")
        << QStringList{"1", "＋", "2", "C", "＋", "4", "0"}
        << QStringList{"1", "1+", "1+2", "", "ANS+", "ANS+4", "ANS+40"}
        << QStringList{"1", "Error", "3", "0", "Error", "7", "43"};
    // 清空 behaves like C here, and a function key on a fresh entry wraps the answer: sin(2).
    QTest::newRow("function of the answer")
        << QStringList{"2", "清空", "sin"} << QStringList{"2", "", "sin(ANS)"}
        << QStringList{"2", "0", "0.9092974268257"};
    // A digit after C starts a new entry without ANS, while the ANS key inserts the token itself,
    // worth the last answer, 5.
    QTest::newRow("new entry after clear")
        << QStringList{"9", "C", "5", "C", "ANS"} << QStringList{"9", "", "5", "", "ANS"}
        << QStringList{"9", "0", "5", "0", "5"};
    // On a fresh entry log writes the unfinished form "log(ANS,", which evaluates to "Error".
    QTest::newRow("two-argument fresh form")
        << QStringList{"8", "C", "log"} << QStringList{"8", "", "log(ANS,"}
        << QStringList{"8", "0", "Error"};
    // At start-up the entry is not fresh, so an operator gets no ANS in front of it.
    QTest::newRow("operator right after start-up")
        << QStringList{"＋"} << QStringList{"+"} << QStringList{"Error"};
    // An entry ending in an operator shows "Error", while a trailing point keeps the value of
    // "π*2".
    QTest::newRow("pi, times, point")
        << QStringList{"π", "×", "2", ".", "5"} << QStringList{"π", "π*", "π*2", "π*2.", "π*2.5"}
        << QStringList{"3.14159265359", "Error", "6.28318530718", "6.28318530718",
                       "7.853981633974"};
    // The root key's fresh form takes ANS as its first argument: with ANS at 27, "sq(ANS,3)" gives
    // 3.
    QTest::newRow("root key") << QStringList{"2", "7", "C", "sq", "3", ")"}
                              << QStringList{"2", "27", "", "sq(ANS,", "sq(ANS,3", "sq(ANS,3)"}
                              << QStringList{"2", "27", "0", "Error", "Error", "3"};
}

void MainWindowTest::keypadSequences() {
    QFETCH(QStringList, keys);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, results);
    WindowHarness h;
    for (int i = 0; i < keys.size(); ++i) {
        h.press(keys[i]);
        QCOMPARE(h.entryText(), entries[i]);
        QCOMPARE(h.result()->text(), results[i]);
    }
}

void MainWindowTest::caretKeys_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("caretAtStart");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("selected");
    // Each ← selects the byte before the caret or the selection, and each → the byte after; a
    // typed key replaces what is selected.
    QTest::addColumn<QString>("entryAfter");
    QTest::newRow("left selects the byte before") << "123" << false << QStringList{"←"} << "3"
                                                  << "123";
    QTest::newRow("left twice") << "123" << false << QStringList{"←", "←"} << "2"
                                << "123";
    QTest::newRow("overwrite") << "123" << false << QStringList{"←", "←", "9"} << ""
                               << "193";
    QTest::newRow("left at the start") << "123" << true << QStringList{"←"} << ""
                                       << "123";
    QTest::newRow("right passes one byte") << "123" << true << QStringList{"→"} << "2"
                                           << "123";
    QTest::newRow("right moves the selection") << "123" << true << QStringList{"→", "→"} << "3"
                                               << "123";
    // → stops at the last byte and does not move on past it.
    QTest::newRow("right stops at the last byte")
        << "123" << true << QStringList{"→", "→", "→"} << "3"
        << "123";
    QTest::newRow("right at the end") << "123" << false << QStringList{"→"} << ""
                                      << "123";
    // π spans two bytes, so after "2" each of its bytes is selected in turn, and a selection of
    // either byte is widened to the whole π.
    QTest::newRow("pi takes two presses") << "1π2" << false << QStringList{"←", "←", "←"} << "π"
                                          << "1π2";
    QTest::newRow("then the byte before it")
        << "1π2" << false << QStringList{"←", "←", "←", "←"} << "1"
        << "1π2";
    // The second ← already selects π whole, so the 7 replaces both of its bytes.
    QTest::newRow("overwrite pi") << "1π2" << false << QStringList{"←", "←", "7"} << ""
                                  << "172";
    // CR LF is two bytes here too. A selected line break reads back as QChar::ParagraphSeparator,
    // which is how the text cursor reports a break.
    QTest::newRow("line break is two bytes") << "1\n2" << false << QStringList{"←", "←", "←"}
                                             << QString(QChar::ParagraphSeparator) << "1\n2";
}

void MainWindowTest::caretKeys() {
    QFETCH(QString, typed);
    QFETCH(bool, caretAtStart);
    QFETCH(QStringList, keys);
    QFETCH(QString, selected);
    QFETCH(QString, entryAfter);
    WindowHarness h;
    h.click(h.entry());
    // Lines are typed one at a time with Return between them, so the break goes in as the editor's
    // own line break.
    const QStringList lines = typed.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(h.entry(), Qt::Key_Return);
        typeText(h.entry(), lines[i]);
    }
    if (caretAtStart) QTest::keyClick(h.entry(), Qt::Key_Home);
    h.pressAll(keys);
    QCOMPARE(h.selectedText(), selected);
    QCOMPARE(h.entryText(), entryAfter);
}

void MainWindowTest::keysKeepTheSelectionWithoutFocus() {
    WindowHarness h;
    h.press("1");
    h.press("2");
    h.press("←");
    // The keypad buttons never take focus from the entry, and the selection made by ← must stay
    // visible and be replaced by the next key.
    QVERIFY(!h.entry()->hasFocus());
    QCOMPARE(h.selectedText(), QStringLiteral("2"));
    const QPalette pal = h.entry()->palette();
    // The inactive highlight colour matches the active one, so a selection still shows while the
    // entry lacks focus.
    QCOMPARE(pal.color(QPalette::Inactive, QPalette::Highlight),
             pal.color(QPalette::Active, QPalette::Highlight));
    h.press("5");
    QCOMPARE(h.entryText(), QStringLiteral("15"));
    QCOMPARE(h.result()->text(), QStringLiteral("15"));
}

void MainWindowTest::focusEndsTheFreshState_data() {
    QTest::addColumn<QString>("between");  // what happens between C and ＋
    QTest::addColumn<QString>("entryAfter");
    // Between C and ＋ the entry is fresh. A click into the entry or a → ends that state, so ＋ gets
    // no ANS; ← and 帮助 keep it.
    QTest::newRow("nothing") << ""
                             << "ANS+";
    QTest::newRow("click into the entry") << "click"
                                          << "+";
    QTest::newRow("right arrow on the empty entry") << "→"
                                                    << "+";
    QTest::newRow("left arrow does nothing") << "←"
                                             << "ANS+";
    QTest::newRow("help keeps the state") << "帮助"
                                          << "ANS+";
}

void MainWindowTest::focusEndsTheFreshState() {
    QFETCH(QString, between);
    QFETCH(QString, entryAfter);
    WindowHarness h;
    h.pressAll({"3", "C"});
    QCOMPARE(h.session.freshEntry, 1);
    if (between == "click") {
        h.click(h.entry());
        QVERIFY(h.entry()->hasFocus());
    } else if (!between.isEmpty()) {
        h.press(between);
    }
    h.press("＋");
    QCOMPARE(h.entryText(), entryAfter);
    // Whichever way it went, the ＋ itself always ends the fresh state.
    QCOMPARE(h.session.freshEntry, 0);
}

void MainWindowTest::everyChangeEvaluatesOnce_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("evaluations");
    QTest::addColumn<QString>("entryAfter");
    QTest::addColumn<QString>("resultAfter");
    QTest::newRow("typing a digit") << "type 4" << 1 << "124"
                                    << "124";
    // A line break between tokens counts as a blank, so "12\n" still gives 12.
    QTest::newRow("Enter") << "enter" << 1 << "12\n"
                           << "12";  // a line break between tokens is a blank
    QTest::newRow("paste") << "paste" << 1 << "12+3"
                           << "15";
    // An entry emptied by a cut shows "Error", whereas an entry emptied by C shows "0".
    QTest::newRow("cut") << "cut" << 1 << ""
                         << "Error";
    // Typing merges into one undo step.
    QTest::newRow("undo") << "undo" << 1 << ""
                          << "Error";
    QTest::newRow("backspace") << "backspace" << 1 << "1"
                               << "1";
    // C evaluates once; the 7 on the fresh entry first empties it and then inserts, one evaluation
    // for each step.
    QTest::newRow("key after clear empties, then inserts") << "C 7" << 3 << "7"
                                                           << "7";
    QTest::newRow("clear on an empty entry still evaluates") << "C C" << 2 << ""
                                                             << "0";
    // Caret keys only move the selection and never change the text, so nothing is evaluated.
    QTest::newRow("caret keys never evaluate") << "← →" << 0 << "12"
                                               << "12";
}

void MainWindowTest::everyChangeEvaluatesOnce() {
    QFETCH(QString, action);
    QFETCH(int, evaluations);
    QFETCH(QString, entryAfter);
    QFETCH(QString, resultAfter);
    WindowHarness h;
    h.click(h.entry());
    typeText(h.entry(), "12");
    // The spy starts after "12" is typed, so only the evaluations of the action itself are
    // counted.
    QSignalSpy spy(&h.window, &MainWindow::entryEvaluated);
    if (action == "type 4") {
        typeText(h.entry(), "4");
    } else if (action == "enter") {
        QTest::keyClick(h.entry(), Qt::Key_Return);
    } else if (action == "paste") {
        QGuiApplication::clipboard()->setText(QStringLiteral("+3"));
        QTest::keyClick(h.entry(), Qt::Key_V, Qt::ControlModifier);
    } else if (action == "cut") {
        h.entry()->selectAll();
        QTest::keyClick(h.entry(), Qt::Key_X, Qt::ControlModifier);
    } else if (action == "undo") {
        QTest::keyClick(h.entry(), Qt::Key_Z, Qt::ControlModifier);
    } else if (action == "backspace") {
        QTest::keyClick(h.entry(), Qt::Key_Backspace);
    } else {
        h.pressAll(action.split(' '));
    }
    QCOMPARE(spy.count(), evaluations);
    QCOMPARE(h.entryText(), entryAfter);
    QCOMPARE(h.result()->text(), resultAfter);
}

void MainWindowTest::malformedLogarithmIsMarked_data() {
    QTest::addColumn<QString>("pasted");  // put in at once, before the keys
    QTest::addColumn<QString>("keyed");   // then typed key by key
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("marked");
    // The offset counts GBK bytes from 0 to where the marked "log(" begins in the entry.
    QTest::addColumn<int>("offset");  // the marked byte offset
    // In "1+log(2", "log(" begins at byte 2.
    QTest::newRow("one argument") << ""
                                  << "1+log(2"
                                  << "Error"
                                  << "log(" << 2;
    QTest::newRow("no closing bracket") << ""
                                        << "log(2,8"
                                        << "Error"
                                        << "log(" << 0;
    // π takes two bytes, so the mark starts one byte later than after a digit.
    QTest::newRow("after pi") << ""
                              << "π+log(2"
                              << "Error"
                              << "log(" << 3;
    // Pasted, so that ANS stays 0: "ANS" becomes "(0)", the full-width forms one byte each,
    // and the mark still falls on the entry's own "log(".
    QTest::newRow("after ANS") << "ANS+π+log("
                               << "2"
                               << "Error"
                               << "log(" << 7;
    // The mark falls on the full-width text as it was typed, not on its folded ASCII form.
    QTest::newRow("after a fold") << "１＋ｌｏｇ（"
                                  << "2"
                                  << "Error"
                                  << "ｌｏｇ（" << 4;
    // Marked while it was typed; the mark goes once the text is fixed or fails otherwise.
    QTest::newRow("typed in full") << ""
                                   << "log(2,8)"
                                   << "3"
                                   << "" << -1;
    QTest::newRow("fixed after a sum") << ""
                                       << "2+log(2,8)"
                                       << "5"
                                       << "" << -1;
    QTest::newRow("closed, but another error") << ""
                                               << "log(2,8+)"
                                               << "Error"
                                               << "" << -1;
}

void MainWindowTest::malformedLogarithmIsMarked() {
    QFETCH(QString, pasted);
    QFETCH(QString, keyed);
    QFETCH(QString, result);
    QFETCH(QString, marked);
    QFETCH(int, offset);
    WindowHarness h;
    h.click(h.entry());
    if (!pasted.isEmpty()) {
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(h.entry(), Qt::Key_V, Qt::ControlModifier);
    }
    // Key by key: each keystroke lands after the last, whatever the evaluation marked.
    typeText(h.entry(), keyed.chopped(1));
    const double ansBefore = h.session.ans;
    typeText(h.entry(), keyed.right(1));
    const QString text = pasted + keyed;
    QCOMPARE(h.entryText(), text);
    QCOMPARE(h.result()->text(), result);
    QCOMPARE(h.markedText(), marked);
    QCOMPARE(h.selectedText(), QString());
    // The caret must end after the text, not at or inside the mark.
    QCOMPARE(h.entry()->textCursor().position(), text.size());
    // Told in Chinese, counting bytes from 1 as a reader does.
    QCOMPARE(h.entry()->accessibleDescription(),
             offset < 0 ? QString() : QStringLiteral("对数格式错误：第 %1 字节").arg(offset + 1));
    if (!marked.isEmpty()) {
        // A red wavy underline, nothing like a selection, and the answer is left as it was.
        const QTextCharFormat format = h.entry()->extraSelections().first().format;
        QCOMPARE(format.underlineStyle(), QTextCharFormat::WaveUnderline);
        QCOMPARE(format.underlineColor(), QColor(0xD0, 0, 0));
        QVERIFY(format.background() != h.entry()->palette().brush(QPalette::Highlight));
        QVERIFY(!format.hasProperty(QTextFormat::BackgroundBrush));
        QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush));
        // A marked error leaves the previous answer unchanged.
        QCOMPARE(h.session.ans, ansBefore);
    }
}

void MainWindowTest::freshLogarithmFormIsMarkedAndKept() {
    WindowHarness h;
    // The fresh log form is marked as soon as it is written.
    h.pressAll({"2", "C", "log"});
    QCOMPARE(h.entryText(), QStringLiteral("log(ANS,"));
    QCOMPARE(h.markedText(), QStringLiteral("log("));
    QCOMPARE(h.selectedText(), QString());
    // The mark stays while the second argument is typed, since the form is still unclosed.
    h.press("2");
    QCOMPARE(h.entryText(), QStringLiteral("log(ANS,2"));
    QCOMPARE(h.markedText(), QStringLiteral("log("));
    h.press(")");
    QCOMPARE(h.entryText(), QStringLiteral("log(ANS,2)"));
    // With ANS at 2, "log(ANS,2)" gives 1 and the mark goes.
    QCOMPARE(h.result()->text(), QStringLiteral("1"));
    QCOMPARE(h.markedText(), QString());
}

void MainWindowTest::unencodableCharacterGivesError() {
    WindowHarness h;
    h.click(h.entry());
    typeText(h.entry(), "1+2");
    QCOMPARE(h.result()->text(), QStringLiteral("3"));
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    QGuiApplication::clipboard()->setText(emoji);
    QTest::keyClick(h.entry(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(h.entryText(), QStringLiteral("1+2") + emoji);
    QCOMPARE(h.result()->text(), QStringLiteral("Error"));
    // The unencodable character turns the result into "Error" and leaves ans at 3.
    QCOMPARE(h.session.ans, 3.0);
    // It is one byte, "?", to the handlers: one caret step selects it whole, and the keys
    // still edit the text.
    h.press("←");
    QCOMPARE(h.selectedText(), emoji);
    h.press("4");
    QCOMPARE(h.entryText(), QStringLiteral("1+24"));
    QCOMPARE(h.result()->text(), QStringLiteral("25"));
}

// A keystroke converts the widget's text to GBK once, however often the handlers ask for
// the bytes and the offsets: typing, a key of the keypad, and the caret keys.
void MainWindowTest::oneConversionPerKeystroke() {
    WindowHarness h;
    h.click(h.entry());
    typeText(h.entry(), QStringLiteral("1+π+log("));
    const auto conversionsOf = [&](const std::function<void()>& keystroke) {
        // The editor counts its GBK conversions, and the difference taken around one keystroke
        // gives the conversions that keystroke caused.
        const int before = h.window.entryEditor().conversions();
        keystroke();
        return h.window.entryEditor().conversions() - before;
    };
    // Typing a character and pressing a digit key each change the text once, and so convert once.
    QCOMPARE(conversionsOf([&] { typeText(h.entry(), QStringLiteral("2")); }), 1);
    QCOMPARE(conversionsOf([&] { h.press("3"); }), 1);
    QCOMPARE(conversionsOf([&] { h.press("←"); }), 0);  // the text stays: its form is kept
    QCOMPARE(conversionsOf([&] { h.press("←"); }), 0);
    QCOMPARE(conversionsOf([&] { h.press("→"); }), 0);
    // "1+π+log(23" is still unclosed, so it shows "Error".
    QCOMPARE(h.result()->text(), QStringLiteral("Error"));
}

void MainWindowTest::inputMethodCommitsAreFolded_data() {
    QTest::addColumn<QStringList>("commits");  // what the input method commits, in turn
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("marked");
    // Full-width brackets are folded to ASCII, so "（1+2）*3" gives 9.
    QTest::newRow("full-width brackets") << QStringList{"（", "1+2", "）", "*3"} << "9"
                                         << "";
    QTest::newRow("full-width digits and sign") << QStringList{"１", "＋", "２"} << "3"
                                                << "";
    QTest::newRow("times and divide") << QStringList{"6", "÷", "2", "×", "5"} << "15"
                                      << "";
    // The ideographic full stop folds to a decimal point: 3.5*2 gives 7.
    QTest::newRow("ideographic full stop") << QStringList{"3", "。", "5*2"} << "7"
                                           << "";
    QTest::newRow("full-width log") << QStringList{"ｌｏｇ", "（", "2", "，", "8", "）"} << "3"
                                    << "";
    // The minus sign folds to "-", so the text reads "-5+1" and gives -4.
    QTest::newRow("web minus sign") << QStringList{"\u22125", "+1"} << "-4"
                                    << "";
    // Ideographic spaces fold to blanks between the tokens.
    QTest::newRow("ideographic spaces") << QStringList{"1", "\u3000+\u3000", "2"} << "3"
                                        << "";
    // The full-width log is marked as typed, on the text the input method committed.
    QTest::newRow("malformed, marked as typed")
        << QStringList{"１＋", "ｌｏｇ", "（", "8"} << "Error" << QStringLiteral("ｌｏｇ（");
}

// Commit texts arrive as an input method sends them, not as key presses; the entry box
// keeps what was committed, and the result is that of the folded ASCII text.
void MainWindowTest::inputMethodCommitsAreFolded() {
    QFETCH(QStringList, commits);
    QFETCH(QString, result);
    QFETCH(QString, marked);
    WindowHarness h;
    h.click(h.entry());
    QString typed;
    for (const QString& commit : commits) {
        QInputMethodEvent event;
        // Only a commit string is set, with no preedit, so the text goes straight into the entry.
        event.setCommitString(commit);
        QApplication::sendEvent(h.entry(), &event);
        typed += commit;
    }
    QCOMPARE(h.entryText(), typed);
    QCOMPARE(h.result()->text(), result);
    QCOMPARE(h.markedText(), marked);
}

void MainWindowTest::hostilePastes_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("result");
    // The result of a 5,001-term sum shows the whole input was evaluated.
    QTest::newRow("long sum") << QString("1+").repeated(5000) + "1"
                              << "5001";
    // A zero character shows as nothing: it is left out, not taken for the end of the text.
    QTest::newRow("zero character") << QString("1+2") + QChar(0) + "9"
                                    << "30";
    // An unpaired surrogate cannot be encoded and gives "Error".
    QTest::newRow("lone surrogate") << QString("1") + QChar(0xD800) << "Error";
    QTest::newRow("many line breaks") << QString("1\n").repeated(2000) << "Error";
    QTest::newRow("many logarithms") << QString("log(").repeated(500) << "Error";
    QTest::newRow("many variables' names") << QString("var_").repeated(1000) << "Error";
}

void MainWindowTest::hostilePastes() {
    QFETCH(QString, pasted);
    QFETCH(QString, result);
    WindowHarness h;
    h.click(h.entry());
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(h.entry(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(h.result()->text(), result);
    // The keys go on working on whatever is there.
    h.pressAll({"←", "→", "C", "1"});
    QCOMPARE(h.entryText(), QStringLiteral("1"));
    QCOMPARE(h.result()->text(), QStringLiteral("1"));
}

void MainWindowTest::helpKeyShowsTheSyntax() {
    WindowHarness h;
    h.pressAll({"7", "←"});
    h.press("帮助");
    // Help shows exactly one message box and changes nothing in the entry.
    QCOMPARE(h.messages.shown.size(), size_t{1});
    const RecordedMessage& m = h.messages.shown[0];
    QCOMPARE(m.caption, QStringLiteral("计算功能函数输入帮助"));
    // The flags are compared as a plain number, 64.
    QCOMPARE(m.flags, 64);
    QCOMPARE(m.text.split('\n').size(), 6);
    QVERIFY(m.text.startsWith(QStringLiteral("求x的y次方幂：pow(x,y)\n")));
    QCOMPARE(h.entryText(), QStringLiteral("7"));
    // The selection made by ← before help is still there afterwards.
    QCOMPARE(h.selectedText(), QStringLiteral("7"));
}

// Typed, edited and undone, an entry that refers to ANS shows the same result for the same
// text; its last result is the answer the next entry and 更新 take.
void MainWindowTest::answerStaysPutWhileTheEntryRefersToIt() {
    WindowHarness h;
    // "1+2" sets the answer to 3, and every later evaluation of "ANS…" in this entry reads that 3.
    QTest::mouseClick(h.entry(), Qt::LeftButton);
    typeText(h.entry(), "1+2");
    QCOMPARE(h.result()->text(), QStringLiteral("3"));
    QTest::keyClick(h.entry(), Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A selects everything, so "ANS*2" replaces the text and gives 3*2 = 6.
    typeText(h.entry(), "ANS*2");
    QCOMPARE(h.result()->text(), QStringLiteral("6"));
    typeText(h.entry(), "0");
    QCOMPARE(h.result()->text(), QStringLiteral("60"));
    QTest::keyClick(h.entry(), Qt::Key_Backspace);
    // Back to "ANS*2" the result is 6 again, not 60*2: the entry's own results do not change the
    // ANS it refers to.
    QCOMPARE(h.result()->text(), QStringLiteral("6"));
    typeText(h.entry(), "0");
    QCOMPARE(h.result()->text(), QStringLiteral("60"));
    QTest::keyClick(h.entry(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(h.entry(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(h.entryText(), QStringLiteral("ANS*20"));
    // Undo and redo bring back the same text and the same result of 60.
    QCOMPARE(h.result()->text(), QStringLiteral("60"));
    // inside the token: "AN*20" has no value, and takes nothing up
    QTest::keyClick(h.entry(), Qt::Key_Home);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(h.entry(), Qt::Key_Right);
    // Removing the second "S" from inside the token gives "AN*20", which shows "Error" and does
    // not change the answer.
    QTest::keyClick(h.entry(), Qt::Key_Backspace);
    QCOMPARE(h.result()->text(), QStringLiteral("Error"));
    typeText(h.entry(), "S");
    QCOMPARE(h.entryText(), QStringLiteral("ANS*20"));
    QCOMPARE(h.result()->text(), QStringLiteral("60"));
    // Once the entry is complete again, its last result becomes the answer.
    QCOMPARE(h.session.ans, 60.0);

    h.press("C");
    h.press("＋");
    h.press("1");
    // After C, ＋ carries on from that answer: 60+1 gives 61.
    QCOMPARE(h.entryText(), QStringLiteral("ANS+1"));
    QCOMPARE(h.result()->text(), QStringLiteral("61"));
    h.press("1");
    // The next 1 makes "ANS+11", which gives 71.
    QCOMPARE(h.result()->text(), QStringLiteral("71"));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
