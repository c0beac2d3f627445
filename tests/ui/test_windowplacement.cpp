#include "windowplacement.h"

#include <QTest>

using namespace slotwise;

class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void placeWithin_data();
    void placeWithin();
};

void TestWindowPlacement::placeWithin_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("placed");

    // The window as it opens at 96 DPI: 727 x 503 pixels at (15, 40).
    const QRect own(15, 40, 727, 503);

    // Screens it fits: it opens where it always does.
    QTest::newRow("1280x1024 screen") << own << QRect(0, 0, 1280, 1024) << QPoint(15, 40);
    QTest::newRow("panel above, window below it") << own << QRect(0, 30, 1280, 994) << QPoint(15, 40);
    QTest::newRow("panel below, window above it") << own << QRect(0, 0, 800, 560) << QPoint(15, 40);
    QTest::newRow("just fits at its place") << own << QRect(0, 0, 742, 543) << QPoint(15, 40);

    // Screens it is larger than: the top-left corner at the area's.
    QTest::newRow("640x480 screen") << own << QRect(0, 0, 640, 480) << QPoint(0, 0);
    QTest::newRow("scale factor 2 on 1280x1024") << own << QRect(0, 0, 640, 512) << QPoint(0, 9);
    QTest::newRow("640x480 with a panel on top") << own << QRect(0, 24, 640, 456) << QPoint(0, 24);
    QTest::newRow("640x480 with a panel on the left") << own << QRect(48, 0, 592, 480) << QPoint(48, 0);
    QTest::newRow("exactly the screen's size") << own << QRect(0, 0, 727, 503) << QPoint(0, 0);
    QTest::newRow("wider only") << own << QRect(0, 0, 640, 1024) << QPoint(0, 40);
    QTest::newRow("taller only") << own << QRect(0, 0, 1024, 480) << QPoint(15, 0);

    // Screens it fits, but not at its place: moved only as far as needed.
    QTest::newRow("sticks out on the right") << own << QRect(0, 0, 735, 1024) << QPoint(8, 40);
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

    QCOMPARE(slotwise::placeWithin(window, available), placed);
}

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "test_windowplacement.moc"
