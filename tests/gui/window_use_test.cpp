// The window as a user works it: what the entry shows of a wrapped text, copying the
// result, typing after a key click, the keyboard's way through the window, and the boxes
// under a dark palette.
#include <QClipboard>
#include <QMenu>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>
#include <QtTest>

#include "box_colours.h"
#include "window_harness.h"

using namespace qalcor;

namespace {

// The rectangles, in the entry's viewport, of the lines it lays out, in order.
QList<QRect> lineRects(EntryBox* entry) {
    QList<QRect> rects;
    for (QTextBlock block = entry->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            QTextCursor at(block);
            at.setPosition(block.position() + layout->lineAt(i).textStart());
            rects << entry->cursorRect(at);
        }
    }
    return rects;
}

bool wholeInside(const QRect& inner, const QRect& outer) {
    return inner.top() >= outer.top() && inner.bottom() <= outer.bottom();
}

QPalette darkPalette(const QColor& window) {
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, QColor(235, 235, 235));
    p.setColor(QPalette::Base, window.darker(130));
    p.setColor(QPalette::Text, QColor(235, 235, 235));
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// The colour of the pixel at `at` in the window's own coordinates.
QColor pixel(const QImage& shot, QPoint at) {
    return shot.pixelColor(at * shot.devicePixelRatio());
}

// The strongest contrast to `base` among the pixels of `area`: where the text is drawn.
double strongestContrast(const QImage& shot, const QRect& area, const QColor& base) {
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, contrastRatio(pixel(shot, {x, y}), base));
    }
    return best;
}

}  // namespace

class WindowUseTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void entryShowsTwoWholeLines_data();
    void entryShowsTwoWholeLines();
    void resultIsCopiedWhole_data();
    void resultIsCopiedWhole();
    void typingAfterAKeyClick_data();
    void typingAfterAKeyClick();
    void editingShortcutsAfterAKeyClick_data();
    void editingShortcutsAfterAKeyClick();
    void undoTakesBackWhatWasTyped();
    void clearKeysCanBeUndone_data();
    void clearKeysCanBeUndone();
    void tabFollowsReadingOrder();
    void boxesStayVisibleUnderAnyPalette_data();
    void boxesStayVisibleUnderAnyPalette();
    void caretRestsWhenIdle();

  private:
    QPalette original_;
};

void WindowUseTest::init() {
    original_ = QApplication::palette();
}

void WindowUseTest::cleanup() {
    QApplication::setPalette(original_);
}

void WindowUseTest::entryShowsTwoWholeLines_data() {
    QTest::addColumn<QString>("twoLines");  // typed: exactly two lines
    QTest::addColumn<QString>("more");      // then typed: a third line
    QTest::newRow("a wrapped sum") << QString("1+").repeated(50) << QString("2+").repeated(25);
    QTest::newRow("wrapped Chinese names")
        << QString("var_半径*").repeated(10) << QString("var_半径*").repeated(6);
    QTest::newRow("a line break") << "1+2\r3"
                                  << "\r4";
}

// Both lines of a two-line entry lie wholly inside the box's viewport; a third line
// scrolls, so that the caret's line is the one wholly shown.
void WindowUseTest::entryShowsTwoWholeLines() {
    QFETCH(QString, twoLines);
    QFETCH(QString, more);
    WindowHarness h;
    h.click(h.entry());
    typeAtFocus(twoLines);
    const QRect viewport = h.entry()->viewport()->rect();
    QList<QRect> lines = lineRects(h.entry());
    QCOMPARE(lines.size(), 2);
    for (const QRect& line : lines)
        QVERIFY2(wholeInside(line, viewport), qPrintable(QString("line %1-%2 in %3")
                                                             .arg(line.top())
                                                             .arg(line.bottom())
                                                             .arg(viewport.height())));

    typeAtFocus(more);
    lines = lineRects(h.entry());
    QCOMPARE(lines.size(), 3);
    QVERIFY(wholeInside(h.entry()->cursorRect(), viewport));
    QVERIFY(wholeInside(lines[2], viewport));
    QVERIFY(!wholeInside(lines[0], viewport));
}

void WindowUseTest::resultIsCopiedWhole_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("way");
    const struct {
        const char* name;
        const char* entry;
        const char* shown;
    } results[] = {
        {"negative fraction", "-1/3", "-0.3333333333333"},
        {"exponent with plus", "pow(10,20)*1.5", "1.5e+020"},
        {"exponent with minus", "-1/pow(2,30)", "-9.313225746155e-010"},
    };
    for (const auto& r : results) {
        for (const char* way : {"double-click", "Ctrl+C", "Ctrl+C on two digits", "menu"})
            QTest::addRow("%s, %s", r.name, way) << r.entry << r.shown << way;
    }
}

void WindowUseTest::resultIsCopiedWhole() {
    QFETCH(QString, entry);
    QFETCH(QString, shown);
    QFETCH(QString, way);
    WindowHarness h;
    h.click(h.entry());
    typeText(h.entry(), entry);
    ResultField* result = h.result();
    QCOMPARE(result->text(), shown);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // A point on the digits after the last '-', '+' or '.', where a word ends.
    const int charWidth = result->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const QPoint onDigits(result->width() - 2 - charWidth, result->height() / 2);

    if (way == "double-click") {
        userDoubleClick(result, onDigits);
        QCOMPARE(result->selectedText(), shown);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        return;
    }
    if (way == "menu") {
        // A right click through the window system, which raises the context menu.
        QWindow* window = h.window.windowHandle();
        const QPoint at = result->mapTo(&h.window, onDigits);
        QTest::mouseClick(window, Qt::RightButton, {}, at);
        QMenu* menu = result->contextMenu();
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions().size(), 1);
        QAction* copy = menu->actions().first();
        QCOMPARE(copy->text(), QStringLiteral("复制"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
        QTRY_VERIFY(!menu->isVisible());
    } else {
        h.click(result);
        if (way == "Ctrl+C on two digits") {
            QTest::keyClick(result, Qt::Key_End);
            QTest::keyClick(result, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(result, Qt::Key_Left, Qt::ShiftModifier);
            QCOMPARE(result->selectedText(), shown.right(2));
        }
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), shown);
    QCOMPARE(result->text(), shown);
}

void WindowUseTest::typingAfterAKeyClick_data() {
    QTest::addColumn<QStringList>("keys");  // clicked first
    QTest::addColumn<QString>("typed");     // then typed ('\b' Backspace, '\x7f' Delete)
    QTest::addColumn<QString>("entryAfter");
    QTest::addColumn<QString>("resultAfter");
    // Whether typing after a click at the end of the entry (instead of on the key) gives
    // the same: it does wherever the key left the caret at the end.
    QTest::addColumn<bool>("caretAtEnd");
    QTest::newRow("digits after a digit key") << QStringList{"1", "2"} << "34"
                                              << "1234"
                                              << "1234" << true;
    QTest::newRow("Space types a blank, the key is not pressed again") << QStringList{"7"} << " "
                                                                       << "7 "
                                                                       << "7" << true;
    QTest::newRow("after C typing starts afresh") << QStringList{"3", "C"} << "+5"
                                                  << "+5" << QString() << true;
    QTest::newRow("after C a digit") << QStringList{"3", "C"} << "8"
                                     << "8"
                                     << "8" << true;
    QTest::newRow("Backspace") << QStringList{"1", "2", "3"} << "\b"
                               << "12"
                               << "12" << true;
    QTest::newRow("Delete of the selected byte") << QStringList{"1", "2", "←"} << "\x7f"
                                                 << "1"
                                                 << "1" << false;
    QTest::newRow("typing over the selected byte") << QStringList{"1", "2", "←"} << "5"
                                                   << "15"
                                                   << "15" << false;
    QTest::newRow("Chinese forms") << QStringList{"2"} << "×（３）"
                                   << "2×（３）"
                                   << "6" << true;
    QTest::newRow("after a function key") << QStringList{"sin"} << "x)"
                                          << "sin(x)"
                                          << "0.4596976941319" << true;
}

// Typed keys go to the entry box while a clicked key has the focus, as if the box had it.
void WindowUseTest::typingAfterAKeyClick() {
    QFETCH(QStringList, keys);
    QFETCH(QString, typed);
    QFETCH(QString, entryAfter);
    QFETCH(QString, resultAfter);
    QFETCH(bool, caretAtEnd);
    WindowHarness h;
    h.pressAll(keys);
    QCOMPARE(QApplication::focusWidget(), h.key(keys.last()));
    typeAtFocus(typed);
    QCOMPARE(h.entryText(), entryAfter);
    if (!resultAfter.isNull()) QCOMPARE(h.result()->text(), resultAfter);
    QVERIFY(h.entry()->hasFocus());
    QCOMPARE(h.session.freshEntry, 0);
    if (!caretAtEnd) return;

    WindowHarness clicked;
    clicked.pressAll(keys);
    const QRect inside = clicked.entry()->viewport()->rect();
    QTest::mouseClick(clicked.entry()->viewport(), Qt::LeftButton, {},
                      inside.bottomRight() - QPoint(2, 2));
    typeAtFocus(typed);
    QCOMPARE(clicked.entryText(), h.entryText());
    QCOMPARE(clicked.result()->text(), h.result()->text());
    QCOMPARE(clicked.session.freshEntry, h.session.freshEntry);
}

void WindowUseTest::editingShortcutsAfterAKeyClick_data() {
    QTest::addColumn<QStringList>("keys");       // clicked first
    QTest::addColumn<QString>("clipboard");      // what the clipboard holds before
    QTest::addColumn<QStringList>("shortcuts");  // then pressed where the focus is
    QTest::addColumn<QString>("typed");          // then typed
    QTest::addColumn<QString>("entryAfter");
    QTest::addColumn<QString>("clipboardAfter");
    QTest::newRow("Ctrl+V pastes") << QStringList{"1"} << "+4" << QStringList{"Ctrl+V"} << ""
                                   << "1+4"
                                   << "+4";
    QTest::newRow("Ctrl+Z undoes, Ctrl+Y redoes")
        << QStringList{"1"} << "+4" << QStringList{"Ctrl+V", "Ctrl+Z", "Ctrl+Y", "Ctrl+Z"} << ""
        << "1"
        << "+4";
    QTest::newRow("Ctrl+A, then a digit replaces all")
        << QStringList{"1", "2", "3"} << "" << QStringList{"Ctrl+A"} << "9"
        << "9"
        << "";
    QTest::newRow("Ctrl+X cuts the selected byte")
        << QStringList{"1", "2", "←"} << "" << QStringList{"Ctrl+X"} << ""
        << "1"
        << "2";
    QTest::newRow("Ctrl+C copies it")
        << QStringList{"1", "2", "←"} << "" << QStringList{"Ctrl+C"} << ""
        << "12"
        << "2";
}

// The editing shortcuts act on the entry while a clicked key has the focus, as typed keys do.
void WindowUseTest::editingShortcutsAfterAKeyClick() {
    QFETCH(QStringList, keys);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, shortcuts);
    QFETCH(QString, typed);
    QFETCH(QString, entryAfter);
    QFETCH(QString, clipboardAfter);
    WindowHarness h;
    QGuiApplication::clipboard()->setText(clipboard);
    h.pressAll(keys);
    QCOMPARE(QApplication::focusWidget(), h.key(keys.last()));
    for (const QString& shortcut : shortcuts)
        pressAtFocus(QKeySequence(shortcut));
    typeAtFocus(typed);
    QCOMPARE(h.entryText(), entryAfter);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    QVERIFY(h.entry()->hasFocus());
}

// Undo has nothing to take back in a new window, and after what was typed is taken back,
// nothing more: Ctrl+Y brings it back at the first press.
void WindowUseTest::undoTakesBackWhatWasTyped() {
    WindowHarness h;
    QVERIFY(!h.entry()->document()->isUndoAvailable());
    h.click(h.entry());
    typeAtFocus(QStringLiteral("12+3"));
    pressAtFocus(QKeySequence::Undo);
    QCOMPARE(h.entryText(), QString());
    QVERIFY(!h.entry()->document()->isUndoAvailable());
    pressAtFocus(QKeySequence::Redo);
    QCOMPARE(h.entryText(), QStringLiteral("12+3"));
    QCOMPARE(h.result()->text(), QStringLiteral("15"));
}

void WindowUseTest::clearKeysCanBeUndone_data() {
    QTest::addColumn<QString>("clearKey");
    QTest::newRow("C") << "C";
    QTest::newRow("清空") << "清空";
}

// A clear key empties the entry as one edit: Ctrl+Z brings back the text and its result,
// Ctrl+Y clears it again. Undo reaches back no further: the history before the clear is
// dropped, so that it cannot pile up over a long session.
void WindowUseTest::clearKeysCanBeUndone() {
    QFETCH(QString, clearKey);
    WindowHarness h;
    h.click(h.entry());
    typeAtFocus(QStringLiteral("sin(1)+2"));
    h.pressAll({clearKey});
    QCOMPARE(h.entryText(), QString());
    QCOMPARE(h.result()->text(), QStringLiteral("0"));
    QCOMPARE(h.session.freshEntry, 1);
    pressAtFocus(QKeySequence::Undo);
    QCOMPARE(h.entryText(), QStringLiteral("sin(1)+2"));
    QCOMPARE(h.result()->text(), QStringLiteral("2.841470984808"));
    QCOMPARE(h.session.freshEntry, 0);
    pressAtFocus(QKeySequence::Redo);
    QCOMPARE(h.entryText(), QString());
    pressAtFocus(QKeySequence::Undo);
    pressAtFocus(QKeySequence::Undo);
    QCOMPARE(h.entryText(), QStringLiteral("sin(1)+2"));
    QVERIFY(!h.entry()->document()->isUndoAvailable());

    // A key after the clear, which empties the entry again, leaves the clear undoable.
    h.pressAll({clearKey, "7"});
    QCOMPARE(h.entryText(), QStringLiteral("7"));
    pressAtFocus(QKeySequence::Undo);
    pressAtFocus(QKeySequence::Undo);
    QCOMPARE(h.entryText(), QStringLiteral("sin(1)+2"));

    // An entry that refers to ANS comes back with the result it showed, not with one built
    // on that result, however often the clear is undone and redone.
    h.pressAll({clearKey, "3", clearKey, "ANS", "＋", "4", "0"});
    QCOMPARE(h.result()->text(), QStringLiteral("43"));
    h.pressAll({clearKey});
    for (int round = 0; round < 2; ++round) {
        pressAtFocus(QKeySequence::Undo);
        QCOMPARE(h.entryText(), QStringLiteral("ANS+40"));
        QCOMPARE(h.result()->text(), QStringLiteral("43"));
        pressAtFocus(QKeySequence::Redo);
        QCOMPARE(h.entryText(), QString());
    }
    // The keys after a clear still go on from the last answer, a function key's whole
    // "sin(ANS)" each time too: sin(sin 44) = 0.017701000612808 (mpmath).
    h.pressAll({clearKey, "＋", "1"});
    QCOMPARE(h.result()->text(), QStringLiteral("44"));
    h.pressAll({clearKey, "sin", clearKey, "sin"});
    QCOMPARE(h.result()->text(), QStringLiteral("0.01770100061281"));
}

// From the entry, Tab visits the result, the keypad row by row, the list and its three
// buttons, then comes back to the entry.
void WindowUseTest::tabFollowsReadingOrder() {
    WindowHarness h;
    QStringList expected = {"编辑框2"};
    for (const KeyDescription& k : keypadKeys())
        expected << QString::fromUtf8(k.control.data(), qsizetype(k.control.size()));
    expected << "超级列表框1"
             << "按钮30"
             << "按钮31"
             << "按钮37"
             << "编辑框1";
    h.click(h.entry());
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    // Enter on a key presses it, since Space now types into the entry.
    h.click(h.entry());
    QTest::keyClick(h.entry(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), h.key("1"));
    QTest::keyClick(h.key("1"), Qt::Key_Return);
    QCOMPARE(h.entryText(), QStringLiteral("1"));
}

void WindowUseTest::boxesStayVisibleUnderAnyPalette_data() {
    QTest::addColumn<QString>("palette");
    QTest::addColumn<bool>("beforeStart");  // set before the window is made, or after
    QTest::newRow("light") << "light" << true;
    QTest::newRow("dark from the start") << "dark" << true;
    QTest::newRow("dark after start") << "dark" << false;
    QTest::newRow("black from the start") << "black" << true;
    QTest::newRow("back to light") << "light" << false;
}

// The entry's frame stands out from the window and from the box, the result box from the
// window, and the text of both from their background: in pixels as drawn.
void WindowUseTest::boxesStayVisibleUnderAnyPalette() {
    QFETCH(QString, palette);
    QFETCH(bool, beforeStart);
    const QPalette chosen = palette == "dark"    ? darkPalette(QColor(53, 53, 53))
                            : palette == "black" ? darkPalette(Qt::black)
                                                 : original_;
    if (beforeStart) QApplication::setPalette(chosen);
    WindowHarness h;
    if (!beforeStart) {
        QApplication::setPalette(darkPalette(QColor(40, 44, 52)));
        QApplication::setPalette(chosen);
        QApplication::processEvents();  // the window hears of it through the event loop
    }
    h.click(h.entry());
    typeText(h.entry(), "888");
    const QImage shot = h.window.grab().toImage();

    const QRect entry = h.entry()->geometry();
    const QRect result = h.result()->geometry();
    const QColor window = pixel(shot, entry.topLeft() - QPoint(6, 6));
    const QColor frame = pixel(shot, {entry.left(), entry.center().y()});
    const QColor entryBase = pixel(shot, {entry.right() - 6, entry.top() + 6});
    const QColor resultBase = pixel(shot, {result.left() + 6, result.center().y()});
    QVERIFY2(contrastRatio(frame, window) >= 3.0, qPrintable(frame.name() + window.name()));
    QVERIFY2(contrastRatio(frame, entryBase) >= 3.0, qPrintable(frame.name() + entryBase.name()));
    QVERIFY2(contrastRatio(resultBase, window) >= 1.2,
             qPrintable(resultBase.name() + window.name()));
    const QRect entryText(entry.left() + 2, entry.top() + 2, 40, 18);
    const QRect resultText(result.right() - 40, result.top() + 2, 36, result.height() - 4);
    QVERIFY(strongestContrast(shot, entryText, entryBase) >= 4.5);
    QVERIFY(strongestContrast(shot, resultText, resultBase) >= 4.5);
    if (palette == "light") {
        // The calculator's own look on a light window.
        QCOMPARE(h.entry()->palette().color(QPalette::Base), QColor(216, 216, 216));
        QCOMPARE(h.result()->palette().color(QPalette::Text), QColor(Qt::black));
    }
    // The selection stays drawn the same without the focus.
    const QPalette pal = h.entry()->palette();
    QCOMPARE(pal.color(QPalette::Inactive, QPalette::Highlight),
             pal.color(QPalette::Active, QPalette::Highlight));
}

namespace {
// Counts the paints of a widget.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};
}  // namespace

// Left alone, the window stops painting the blinking caret (no timer wakes it any more);
// the next key brings the user's blink period back, and typing keeps it.
void WindowUseTest::caretRestsWhenIdle() {
    const int period = QApplication::cursorFlashTime();
    QVERIFY(period > 0);
    WindowHarness h;
    h.click(h.entry());
    PaintCounter counter;
    h.entry()->viewport()->installEventFilter(&counter);
    QTest::qWait(period * 2);
    QVERIFY2(counter.paints >= 2, "the caret blinks at first");

    h.window.caretRest().setDelay(std::chrono::milliseconds(300));
    QTRY_VERIFY(h.window.caretRest().resting());
    QCOMPARE(QApplication::cursorFlashTime(), 0);
    QTest::qWait(50);
    counter.paints = 0;
    QTest::qWait(period * 2);
    QCOMPARE(counter.paints, 0);

    typeText(h.entry(), "7");
    QVERIFY(!h.window.caretRest().resting());
    QCOMPARE(QApplication::cursorFlashTime(), period);
    QCOMPARE(h.result()->text(), QStringLiteral("7"));
    counter.paints = 0;
    QTest::qWait(period);
    QVERIFY2(counter.paints >= 1, "the caret blinks again");
}

QTEST_MAIN(WindowUseTest)
#include "window_use_test.moc"
