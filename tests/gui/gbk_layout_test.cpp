// The widget boundary's GBK view of a Unicode text.
#include <QtTest>

#include "gui/qt_gbk.h"

using namespace qalcor;

class GbkLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    void bytesAndOffsets_data();
    void bytesAndOffsets();
    void byteRangesWidenToWholeCharacters_data();
    void byteRangesWidenToWholeCharacters();
    void roundTripsThroughGbk();
};

void GbkLayoutTest::bytesAndOffsets_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // There is one offset more than the text has UTF-16 units, since the position at the end is
    // included.
    QTest::addColumn<QList<int>>("offsets");  // for every UTF-16 position
    QTest::newRow("ascii") << "1+2" << QByteArray("1+2") << QList<int>{0, 1, 2, 3};
    // π is two GBK bytes, so every position after it sits one byte further on.
    QTest::newRow("pi") << "1π2"
                        << QByteArray(
                               "1\xA6\xD0"
                               "2")
                        << QList<int>{0, 1, 3, 4};
    // A newline becomes CR LF, two bytes, so the "2" after it starts at byte 3.
    QTest::newRow("line break is CR LF")
        << "1\n2" << QByteArray("1\r\n2") << QList<int>{0, 1, 3, 4};
    QTest::newRow("paragraph separator")
        << QString("1") + QChar::ParagraphSeparator << QByteArray("1\r\n") << QList<int>{0, 1, 3};
    // The emoji is a surrogate pair: both its UTF-16 units map to byte 1, before the single "?" it
    // becomes.
    QTest::newRow("emoji is a question mark")
        << QString::fromUcs4(U"a\U0001F600b") << QByteArray("a?b") << QList<int>{0, 1, 1, 2, 3};
    QTest::newRow("empty") << "" << QByteArray() << QList<int>{0};
}

void GbkLayoutTest::bytesAndOffsets() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, offsets);
    const GbkLayout layout(text);
    QCOMPARE(QByteArray::fromStdString(layout.bytes()), bytes);
    for (int p = 0; p < offsets.size(); ++p)
        QCOMPARE(layout.byteOffset(p), offsets[p]);
    // Positions out of range clamp to the first byte and to the byte length.
    QCOMPARE(layout.byteOffset(-5), 0);
    QCOMPARE(layout.byteOffset(999), int(bytes.size()));
}

void GbkLayoutTest::byteRangesWidenToWholeCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // A byte range's start widens back to the character position at or before it, and its end
    // forward to the position at or after it; a range that touches only part of π covers the whole
    // π.
    QTest::newRow("whole pi") << "1π2" << 1 << 3 << 1 << 2;
    QTest::newRow("lead byte of pi") << "1π2" << 1 << 2 << 1 << 2;
    QTest::newRow("trail byte of pi") << "1π2" << 2 << 3 << 1 << 2;
    // Byte 2 falls between CR and LF, so the range widens to the whole line break, position 1 to
    // 2.
    QTest::newRow("between CR and LF") << "1\n2" << 2 << 3 << 1 << 2;
    // The emoji's single byte covers both of its UTF-16 units, positions 0 to 2.
    QTest::newRow("an emoji is one byte") << QString::fromUcs4(U"\U0001F600") << 0 << 1 << 0 << 2;
    // Bytes beyond the end clamp to the text's length of 2.
    QTest::newRow("beyond the end") << "12" << 9 << 9 << 2 << 2;
}

void GbkLayoutTest::byteRangesWidenToWholeCharacters() {
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, first);
    QFETCH(int, last);
    const GbkLayout layout(text);
    QCOMPARE(layout.positionAtOrBefore(start), first);
    QCOMPARE(layout.positionAtOrAfter(end), last);
}

void GbkLayoutTest::roundTripsThroughGbk() {
    const QString text = QStringLiteral("var_半径*π\n＋1");
    QCOMPARE(fromGbk(toGbk(text)), text);
    // fromGbk turns CR LF back into a single "\n", the opposite of toGbk.
    QCOMPARE(fromGbk("a\r\nb"), QStringLiteral("a\nb"));
}

QTEST_MAIN(GbkLayoutTest)
#include "gbk_layout_test.moc"
