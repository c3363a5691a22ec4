// Where the windows go: the placement rule as a table, and the real main window and dialog
// on whatever screen the test runs with. CTest runs it on the offscreen platform's own
// screen and again at scale factor 2 on a 1280 x 800 screen (QALCOR_EXPECT_MOVED=1), where
// the window no longer fits at 50, 50.
#include <QScreen>
#include <QtTest>

#include "window_harness.h"
#include "window_placement.h"

using namespace qalcor;

// Checks the placement rule on its own and then on the real windows of whatever screen the test
// runs on.
class PlacementTest : public QObject {
    Q_OBJECT

  private slots:
    void placeWithin_data();
    void placeWithin();
    void windowsLieOnTheScreen();
};

void PlacementTest::placeWithin_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("placed");
    const QSize window(636, 356);  // the main window with a title bar
    // The preferred point is absolute, 50, 50. The rule only clamps the frame into the available
    // area, and places it at the area's left or top edge when the frame is too big.
    QTest::newRow("fits at 50, 50") << QRect(0, 0, 1920, 1040) << window << QPoint(50, 50);
    QTest::newRow("just fits at 50, 50") << QRect(0, 0, 686, 406) << window << QPoint(50, 50);
    // At scale 2, 1280 x 800 is 640 x 400 logical. At 50, 50 the right edge would be 686, so x =
    // 640 - 636 = 4 and y = 400 - 356 = 44.
    QTest::newRow("scale 2 on 1280 x 800: moved left")
        << QRect(0, 0, 640, 400) << window << QPoint(4, 44);
    QTest::newRow("scale 2 under a top panel") << QRect(0, 14, 640, 386) << window << QPoint(4, 44);
    QTest::newRow("exactly the window's size") << QRect(0, 0, 636, 356) << window << QPoint(0, 0);
    // 600 is narrower than 636, so x takes the area's left edge, 0; the height fits, so y stays at
    // 50.
    QTest::newRow("too narrow: at the left edge")
        << QRect(0, 0, 600, 800) << window << QPoint(0, 50);
    QTest::newRow("too small both ways") << QRect(0, 0, 400, 300) << window << QPoint(0, 0);
    QTest::newRow("too small, panel on the left")
        << QRect(48, 24, 400, 300) << window << QPoint(48, 24);
    // The clamp works with negative coordinates too: x = 50 is past the right limit 0 - 636, so it
    // becomes -636.
    QTest::newRow("second screen left of the first")
        << QRect(-1280, 0, 1280, 1024) << window << QPoint(-636, 50);
    QTest::newRow("available area right of 50")
        << QRect(100, 100, 1000, 800) << window << QPoint(100, 100);
    // 400 - 363 = 37 and 200 - 185 = 15.
    QTest::newRow("the dialog on a small screen")
        << QRect(0, 0, 400, 200) << QSize(363, 185) << QPoint(37, 15);
}

void PlacementTest::placeWithin() {
    QFETCH(QRect, available);
    QFETCH(QSize, frame);
    QFETCH(QPoint, placed);
    const QPoint at = qalcor::placeWithin(available, frame, kPreferredWindowPosition);
    QCOMPARE(at, placed);
    // A frame larger than the area cannot lie inside it, so containment is checked only when the
    // frame fits.
    if (frame.width() <= available.width() && frame.height() <= available.height())
        QVERIFY(available.contains(QRect(at, frame)));
}

void PlacementTest::windowsLieOnTheScreen() {
    WindowHarness h;
    QVERIFY(h.exposed);
    QScreen* screen = h.window.screen();
    const QRect available = screen->availableGeometry();
    const QRect frame = h.window.frameGeometry();
    QCOMPARE(h.window.size(), QSize(632, 326));
    // The window's actual position must match the rule applied to its live frame size.
    QCOMPARE(frame.topLeft(), qalcor::placeWithin(available, frame.size(), {50, 50}));
    QVERIFY2(available.contains(frame), qPrintable(QString("frame %1,%2 %3x%4 on %5x%6")
                                                       .arg(frame.x())
                                                       .arg(frame.y())
                                                       .arg(frame.width())
                                                       .arg(frame.height())
                                                       .arg(available.width())
                                                       .arg(available.height())));
    if (qEnvironmentVariableIntValue("QALCOR_EXPECT_MOVED") == 1) {
        // CTest sets QALCOR_EXPECT_MOVED=1 only for the scale-2 run, where the window cannot stay
        // at 50, 50.
        QCOMPARE(screen->devicePixelRatio(), 2.0);
        QVERIFY(frame.topLeft() != QPoint(50, 50));
    } else {
        QCOMPARE(frame.topLeft(), QPoint(50, 50));
    }

    // This button opens the variable dialog, which must also lie within its screen's available
    // area.
    h.click(h.button("按钮30"));
    VariableDialog* dialog = h.window.variableDialog();
    QVERIFY(dialog != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));
}

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
