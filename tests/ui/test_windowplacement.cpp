#include "windowplacement.h"

#include <QTest>

using namespace slotwise;

class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void placeWithin_data();
    void placeWithin();
    void fitWithin_data();
    void fitWithin();
    void fractionalScaleStaysWithin();
};

void TestWindowPlacement::placeWithin_data()
{
    // QFETCH looks a column up by name and type, so these must match the variables in
    // placeWithin(), and each row streams its values in this order.
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("placed");

    // The window as it opens at 96 DPI: 727 x 503 pixels at (15, 40).
    const QRect own(15, 40, 727, 503);

    // Screens it fits: it opens where it always does.
    QTest::newRow("1280x1024 screen") << own << QRect(0, 0, 1280, 1024) << QPoint(15, 40);
    QTest::newRow("panel above, window below it") << own << QRect(0, 30, 1280, 994) << QPoint(15, 40);
    QTest::newRow("panel below, window above it") << own << QRect(0, 0, 800, 560) << QPoint(15, 40);
    // The edges meet exactly: 15 + 727 = 742 and 40 + 503 = 543. An area one pixel smaller either
    // way would have to move the window.
    QTest::newRow("just fits at its place") << own << QRect(0, 0, 742, 543) << QPoint(15, 40);

    // Screens it is larger than: the top-left corner at the area's.
    QTest::newRow("640x480 screen") << own << QRect(0, 0, 640, 480) << QPoint(0, 0);
    // The axes are handled apart. The width 727 exceeds 640, so x goes to 0; the height 503 fits
    // in 512 but not from 40, so y becomes 512 - 503 = 9.
    QTest::newRow("scale factor 2 on 1280x1024") << own << QRect(0, 0, 640, 512) << QPoint(0, 9);
    QTest::newRow("640x480 with a panel on top") << own << QRect(0, 24, 640, 456) << QPoint(0, 24);
    QTest::newRow("640x480 with a panel on the left") << own << QRect(48, 0, 592, 480) << QPoint(48, 0);
    QTest::newRow("exactly the screen's size") << own << QRect(0, 0, 727, 503) << QPoint(0, 0);
    QTest::newRow("wider only") << own << QRect(0, 0, 640, 1024) << QPoint(0, 40);
    QTest::newRow("taller only") << own << QRect(0, 0, 1024, 480) << QPoint(15, 0);

    // Screens it fits, but not at its place: moved only as far as needed.
    QTest::newRow("sticks out on the right") << own << QRect(0, 0, 735, 1024) << QPoint(8, 40);
    // The far edge decides: 520 - 503 = 17 here, as 735 - 727 = 8 for x in the row above.
    QTest::newRow("sticks out at the bottom") << own << QRect(0, 0, 800, 520) << QPoint(15, 17);
    QTest::newRow("panel on the left covers its place") << own << QRect(60, 0, 1220, 1024) << QPoint(60, 40);
    QTest::newRow("tall panel on top covers its place") << own << QRect(0, 64, 1280, 960) << QPoint(15, 64);
    QTest::newRow("screen to the right of the primary") << own << QRect(1280, 0, 1024, 768) << QPoint(1280, 40);
}

void TestWindowPlacement::placeWithin()
{
    QFETCH(QRect, window);
    QFETCH(QRect, available);
    QFETCH(QPoint, placed);

    // Unqualified, the name would find this class's own placeWithin() instead of the function
    // under test.
    QCOMPARE(slotwise::placeWithin(window, available), placed);
}

void TestWindowPlacement::fitWithin_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("frameTopLeft");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("scrolls");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("step");

    // At 96 DPI the content is 727 x 503 at (15, 40); a window manager's
    // frame adds a 20-pixel title bar and 1-pixel borders.
    const QSize own(727, 503);
    const QRect bare(15, 40, 727, 503);
    const QRect framed(14, 19, 729, 524);

    // It fits: it opens as it always did, without scroll bars.
    QTest::newRow("fits, no frame") << bare << own << QRect(0, 0, 1280, 1024) << QPoint(15, 40) << own << false << 1.0
                                    << 1;
    QTest::newRow("fits with its frame") << framed << own << QRect(0, 0, 1280, 1024) << QPoint(14, 19) << own << false
                                         << 1.0 << 1;
    QTest::newRow("fits once moved up") << framed << own << QRect(0, 0, 800, 530) << QPoint(14, 6) << own << false
                                        << 1.0 << 1;
    QTest::newRow("exactly the area's size with its frame")
        << framed << own << QRect(0, 0, 729, 524) << QPoint(0, 0) << own << false << 1.0 << 1;

    // It does not: as large as the area allows, at its top-left, scrolling.
    QTest::newRow("regression, 640x480: fields beyond the right edge")
        << bare << own << QRect(0, 0, 640, 480) << QPoint(0, 0) << QSize(640, 480) << true << 1.0 << 1;
    QTest::newRow("640x480 with its frame")
        << framed << own << QRect(0, 0, 640, 480) << QPoint(0, 0) << QSize(638, 459) << true << 1.0 << 1;
    QTest::newRow("regression, 1024x768 at scale 1.5: the year field off the screen")
        << framed << own << QRect(0, 0, 683, 512) << QPoint(0, 0) << QSize(681, 491) << true << 1.0 << 1;
    // At 144 DPI the content is 1090 x 755: only its height needs scrolling,
    // and the window widens by the vertical scroll bar.
    QTest::newRow("regression, 1366x768: the title bar not counted")
        << QRect(22, 39, 1092, 776) << QSize(1090, 755) << QRect(0, 0, 1366, 768) << QPoint(0, 0) << QSize(1106, 747)
        << true << 1.0 << 1;
    QTest::newRow("1366x768 without a frame fits")
        << QRect(23, 60, 1090, 755) << QSize(1090, 755) << QRect(0, 0, 1366, 768) << QPoint(23, 13) << QSize(1090, 755)
        << false << 1.0 << 1;
    QTest::newRow("640x480 with a panel on the left")
        << framed << own << QRect(48, 0, 592, 480) << QPoint(48, 0) << QSize(590, 459) << true << 1.0 << 1;
    QTest::newRow("640x480 with a panel on top")
        << framed << own << QRect(0, 24, 640, 456) << QPoint(0, 24) << QSize(638, 435) << true << 1.0 << 1;
    QTest::newRow("wider only: a horizontal bar below the content")
        << bare << own << QRect(0, 0, 640, 1024) << QPoint(0, 0) << QSize(640, 519) << true << 1.0 << 1;
    QTest::newRow("taller only: a vertical bar beside the content")
        << bare << own << QRect(0, 0, 1280, 480) << QPoint(0, 0) << QSize(743, 480) << true << 1.0 << 1;
    QTest::newRow("the vertical bar leaves too little width: both bars")
        << bare << own << QRect(0, 0, 735, 500) << QPoint(0, 0) << QSize(735, 500) << true << 1.0 << 1;
    // At scale 1.5 (1024x768 and QT_SCALE_FACTOR=1.5) a length of the
    // window's pixels is 1.5 screen pixels, rounded, and a window manager
    // that honours Qt's 2-pixel increment makes it even; the frame adds 2
    // pixels across and 21 down. Of the 747 pixels below the title bar, 497
    // window pixels take 746, while 498 would take 747, made 748; in 1-pixel
    // steps 498 fit. The width leaves 1022 of 1024, for 681 (1021.5, 1022).
    QTest::newRow("scale 1.5, 2-pixel steps") << QRect(0, 0, 1094, 777) << own << QRect(0, 0, 1024, 768) << QPoint(0, 0)
                                              << QSize(681, 497) << true << 1.5 << 2;
    QTest::newRow("scale 1.5, 1-pixel steps") << QRect(0, 0, 1093, 776) << own << QRect(0, 0, 1024, 768) << QPoint(0, 0)
                                              << QSize(681, 498) << true << 1.5 << 1;
    QTest::newRow("screen to the right of the primary") << QRect(1295, 19, 729, 524) << own << QRect(1280, 0, 640, 480)
                                                        << QPoint(1280, 0) << QSize(638, 459) << true << 1.0 << 1;
}

void TestWindowPlacement::fitWithin()
{
    QFETCH(QRect, frame);
    QFETCH(QSize, content);
    QFETCH(QRect, available);
    QFETCH(QPoint, frameTopLeft);
    QFETCH(QSize, client);
    QFETCH(bool, scrolls);
    QFETCH(qreal, scale);
    QFETCH(int, step);

    const WindowFit fit = slotwise::fitWithin(frame, content, available, 16, scale, step);
    QCOMPARE(fit.frameTopLeft, frameTopLeft);
    QCOMPARE(fit.client, client);
    QCOMPARE(fit.scrolls, scrolls);
}

// Whatever the room and the scale, the fitted length fills the room as far
// as rounding allows and never goes beyond it.
void TestWindowPlacement::fractionalScaleStaysWithin()
{
    for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        const int step = std::max(1, qRound(scale));
        for (int room = 1; room <= 2000; ++room) {
            const int length = longestWithin(room, scale, step);
            QVERIFY2(onScreen(length, scale, step) <= room,
                     qPrintable(QStringLiteral("scale %1, room %2: %3").arg(scale).arg(room).arg(length)));
            QVERIFY2(onScreen(length + 1, scale, step) > room,
                     qPrintable(QStringLiteral("scale %1, room %2: %3 + 1 fits").arg(scale).arg(room).arg(length)));
        }
    }
}

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "test_windowplacement.moc"
