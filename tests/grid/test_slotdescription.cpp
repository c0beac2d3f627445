// What a screen reader is told about a slot or a Divider.

#include "gridnames.h"
#include "slotdescription.h"

#include <QTest>

using namespace slotwise;
using slotwise::testing::dividerNamed;
using slotwise::testing::slotNamed;

// Each _data function fills a table whose rows Qt Test feeds, one at a time, to the test of the
// same name. The expected sentences are written out as literals, so a change of wording or of a
// slot's times has to be made here too; only slotsOfARowFollowEachOther works its expectation out
// from kSlots.
class TestSlotDescription : public QObject {
    Q_OBJECT
private slots:
    void ofASlot_data();
    void ofASlot();
    void slotsOfARowFollowEachOther();
    void ofADivider_data();
    void ofADivider();
    void whereADividerStands_data();
    void whereADividerStands();
};

void TestSlotDescription::ofASlot_data()
{
    // QFETCH finds a column by its name and type at run time, so these must match the variables
    // fetched in ofASlot.
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");

    QTest::newRow("m9 held") << slotNamed("m9") << "CS101" << "row M, 9:00 to 10:00, CS101";
    QTest::newRow("u8 free") << slotNamed("u8") << "" << "row U, 8:00 to 9:30, free";
    QTest::newRow("u9 starts at half past") << slotNamed("u9") << "" << "row U, 9:30 to 11:00, free";
    QTest::newRow("t15, the last ninety minutes") << slotNamed("t15") << "PH110" << "row T, 15:30 to 17:00, PH110";
    QTest::newRow("s8, the first hour") << slotNamed("s8") << "" << "row S, 8:00 to 9:00, free";
    QTest::newRow("w16, the last hour") << slotNamed("w16") << "HI300" << "row W, 16:00 to 17:00, HI300";
    QTest::newRow("afternoon in 24 hours") << slotNamed("w16") << "MUSIC110" << "row W, 16:00 to 17:00, MUSIC110";
    // The subject's text goes in as it is, so a subject called "free" reads the same as an empty
    // slot.
    QTest::newRow("a name that reads like a word") << slotNamed("s8") << "free" << "row S, 8:00 to 9:00, free";
}

void TestSlotDescription::ofASlot()
{
    QFETCH(int, slot);
    QFETCH(QString, text);
    QFETCH(QString, description);

    QCOMPARE(slotDescription(slot, text), description);
}

// Each slot of a row ends where the next begins, and the last at 17:00.
void TestSlotDescription::slotsOfARowFollowEachOther()
{
    // This relies on kSlots holding the slots of a row next to each other and in order of time.
    for (int s = 0; s < WeekGrid::SlotCount; ++s) {
        const SlotSpec &slot = kSlots[s];
        const int end = slot.startMinute + slotMinutes(slot.row);
        // The bound is tested first, so kSlots[s + 1] is not read past the last slot.
        const bool lastOfRow = s + 1 == WeekGrid::SlotCount || kSlots[s + 1].row != slot.row;
        // In minutes since midnight 17:00 is 1020; w16 starts at 960 and lasts 60, t15 starts at
        // 930 and lasts 90.
        QCOMPARE(end, lastOfRow ? 17 * 60 : kSlots[s + 1].startMinute);
        // The hour is not padded but the minute takes two digits: 570 gives " to 9:30, " and 540
        // gives " to 9:00, ".
        QVERIFY(slotDescription(s, QString())
                    .contains(QStringLiteral(" to %1:%2, ").arg(end / 60).arg(end % 60, 2, 10, QLatin1Char('0'))));
    }
}

void TestSlotDescription::ofADivider_data()
{
    QTest::addColumn<int>("divider");
    QTest::addColumn<QString>("description");

    QTest::newRow("first Divider of row S")
        << dividerNamed("Label52") << "moves the boundary between row S, 8:00 to 9:00 and row S, 9:00 to 10:00";
    QTest::newRow("last Divider of row W")
        << dividerNamed("Label63") << "moves the boundary between row W, 15:00 to 16:00 and row W, 16:00 to 17:00";
    QTest::newRow("a ninety-minute Divider")
        << dividerNamed("Label46") << "moves the boundary between row U, 8:00 to 9:30 and row U, 9:30 to 11:00";
    // EndMarkers share the index range of the Dividers, so the same function has to describe both.
    QTest::newRow("an EndMarker moves nothing") << dividerNamed("Label19") << "end of row U";
}

void TestSlotDescription::ofADivider()
{
    QFETCH(int, divider);
    QFETCH(QString, description);

    QCOMPARE(dividerDescription(divider), description);
}

// Where a Divider stands, offset twips from its start in steps of 50.
void TestSlotDescription::whereADividerStands_data()
{
    QTest::addColumn<int>("divider");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("ending");

    QTest::newRow("at its start") << 0 << 0 << ", at its start";
    QTest::newRow("one step left") << 0 << -50 << ", moved 1 step left";
    QTest::newRow("one step right") << 8 << 50 << ", moved 1 step right";
    // The offset is divided by the step of 50 and its sign gives the direction: -850 is 17 steps
    // left. One step takes the singular.
    QTest::newRow("seventeen steps left") << 0 << -850 << ", moved 17 steps left";
    QTest::newRow("three steps right") << 35 << 150 << ", moved 3 steps right";
    QTest::newRow("an EndMarker tells no place") << 13 << 0 << "";
}

void TestSlotDescription::whereADividerStands()
{
    QFETCH(int, divider);
    QFETCH(int, offset);
    QFETCH(QString, ending);

    // Only the ending is checked here, because the front is taken from the one-argument form,
    // which ofADivider compares with literals.
    QCOMPARE(dividerDescription(divider, offset, 50), dividerDescription(divider) + ending);
}

QTEST_MAIN(TestSlotDescription)
#include "test_slotdescription.moc"
