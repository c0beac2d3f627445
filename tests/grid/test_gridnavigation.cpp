// The keyboard's moves through the slots, without a display: the table of
// moves across rows of 60 and 90 minutes, and what holds for every slot.

#include "gridgeometry.h"
#include "gridnavigation.h"
#include "slotdescription.h"

#include <QTest>

#include <cstring>

using namespace slotwise;

// Lets a GridMove, and so a QList of them, travel through the QVariant behind a test data column.
// The macro specialises a Qt template, so it must stand outside every namespace and before the
// first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(slotwise::GridMove)

namespace {

// Searches the table from the front and gives the index of the first slot with that name. A
// misspelt name stops the whole run through qFatal, which does not return, so no bad index ever
// reaches kSlots.
int slotNamed(const char *block)
{
    for (int s = 0; s < int(kSlots.size()); ++s) {
        if (std::strcmp(kSlots[s].block, block) == 0)
            return s;
    }
    qFatal("no slot %s", block);
}

} // namespace

// Qt Test takes each private slot as a case, except that a name ending in _data fills the table
// for the slot named before the suffix, which then runs once per row. There are no members, so no
// case depends on what an earlier one left behind.
class TestGridNavigation : public QObject {
    Q_OBJECT
private slots:
    void moves_data();
    void moves();
    void upAndDownReachTheSlotHoldingTheStart();
    void runsKeepTheirStart_data();
    void runsKeepTheirStart();
    void upThenDownComesBackEverywhere();
    void dividerAtTheRightEdge_data();
    void dividerAtTheRightEdge();
};

void TestGridNavigation::moves_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<GridMove>("move");
    QTest::addColumn<QByteArray>("to");

    QTest::newRow("m11 Up") << QByteArray("m11") << GridMove::Up << QByteArray("u11");
    // The rows do not line up: 10:00 lies inside u9, which runs from 9:30 to 11:00, so the move
    // lands on a slot with another number.
    QTest::newRow("m10 Up") << QByteArray("m10") << GridMove::Up << QByteArray("u9");
    QTest::newRow("u12 Up, 12:30 in 12:00-13:00") << QByteArray("u12") << GridMove::Up << QByteArray("s12");
    QTest::newRow("u12 Down") << QByteArray("u12") << GridMove::Down << QByteArray("m12");
    QTest::newRow("m13 Down, 13:00 in 12:30-14:00") << QByteArray("m13") << GridMove::Down << QByteArray("t12");
    QTest::newRow("t15 Down") << QByteArray("t15") << GridMove::Down << QByteArray("w15");
    QTest::newRow("s8 Up stays") << QByteArray("s8") << GridMove::Up << QByteArray("s8");
    QTest::newRow("w16 Down stays") << QByteArray("w16") << GridMove::Down << QByteArray("w16");
    QTest::newRow("u15 Right stays") << QByteArray("u15") << GridMove::Right << QByteArray("u15");
    QTest::newRow("m8 Left stays") << QByteArray("m8") << GridMove::Left << QByteArray("m8");
    QTest::newRow("s16 Right does not wrap to u8") << QByteArray("s16") << GridMove::Right << QByteArray("s16");
    QTest::newRow("u8 Left does not wrap to s16") << QByteArray("u8") << GridMove::Left << QByteArray("u8");
    QTest::newRow("t11 Home") << QByteArray("t11") << GridMove::Home << QByteArray("t8");
    QTest::newRow("w9 End") << QByteArray("w9") << GridMove::End << QByteArray("w16");
}

void TestGridNavigation::moves()
{
    QFETCH(QByteArray, from);
    QFETCH(GridMove, move);
    QFETCH(QByteArray, to);

    QCOMPARE(QByteArray(kSlots[size_t(slotAfterMove(slotNamed(from.constData()), move))].block), to);
}

// From every slot, Up and Down reach the other row's slot whose hours,
// start included and end excluded, hold this slot's start; Left and Right
// stay in the row.
void TestGridNavigation::upAndDownReachTheSlotHoldingTheStart()
{
    for (int s = 0; s < int(kSlots.size()); ++s) {
        const SlotSpec &from = kSlots[size_t(s)];
        for (const GridMove move : {GridMove::Up, GridMove::Down}) {
            const int reached = slotAfterMove(s, move);
            // Rows count downwards from 0, so Up subtracts one. A result of -1 or one past W means
            // there is no such row, and the move must then leave the slot as it was.
            const int row = int(from.row) + (move == GridMove::Up ? -1 : 1);
            if (row < 0 || row > int(DayRow::W)) {
                QCOMPARE(reached, s);
                continue;
            }
            const SlotSpec &to = kSlots[size_t(reached)];
            QCOMPARE(int(to.row), row);
            // The end is excluded so that a shared boundary belongs to one slot only: from m11,
            // 11:00 is the end of u9 and the start of u11, and Up must choose u11.
            QVERIFY2(to.startMinute <= from.startMinute && from.startMinute < to.startMinute + slotMinutes(to.row),
                     from.block);
        }
        for (const GridMove move : {GridMove::Left, GridMove::Right, GridMove::Home, GridMove::End})
            QCOMPARE(kSlots[size_t(slotAfterMove(s, move))].row, from.row);
    }
}

void TestGridNavigation::runsKeepTheirStart_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QList<GridMove>>("moves");
    QTest::addColumn<QByteArray>("to");

    using M = GridMove;
    // Regression: T 15:30, Up to M 15:00, Down went on to T 14:00.
    QTest::newRow("t15 Up Down comes back") << QByteArray("t15") << QList<M>{M::Up, M::Down} << QByteArray("t15");
    QTest::newRow("u9 Down Up comes back") << QByteArray("u9") << QList<M>{M::Down, M::Up} << QByteArray("u9");
    QTest::newRow("t12 Up Up Down Down") << QByteArray("t12") << QList<M>{M::Up, M::Up, M::Down, M::Down}
                                         << QByteArray("t12");
    // The start is carried through m15, which itself begins at 15:00, so the next steps are t15
    // and w15. Going by each slot's own start would give t14 and then w14.
    QTest::newRow("u15 down the whole grid keeps 15:30")
        << QByteArray("u15") << QList<M>{M::Down, M::Down, M::Down} << QByteArray("w15");
    QTest::newRow("s9 down to t8 through m9, 9:00 in 8:00-9:30")
        << QByteArray("s9") << QList<M>{M::Down, M::Down, M::Down} << QByteArray("t8");
    QTest::newRow("past the edge and back")
        << QByteArray("m13") << QList<M>{M::Down, M::Down, M::Down, M::Up, M::Up} << QByteArray("m13");
    // Any other move starts a new run from the slot it reaches.
    QTest::newRow("Right ends the run") << QByteArray("t15") << QList<M>{M::Up, M::Left, M::Down} << QByteArray("t14");
    // Up reaches m15 and Home m8, whose 8:00 now decides, so Down gives t8. Had 15:30 been kept,
    // Down would have returned to t15.
    QTest::newRow("Home ends the run") << QByteArray("t15") << QList<M>{M::Up, M::Home, M::Down} << QByteArray("t8");
}

void TestGridNavigation::runsKeepTheirStart()
{
    QFETCH(QByteArray, from);
    QFETCH(QList<GridMove>, moves);
    QFETCH(QByteArray, to);

    // A cursor made from a slot alone begins a new run at that slot. The loop must hand each
    // returned cursor to the next move, since the slot index by itself does not tell where the run
    // started.
    GridCursor cursor{slotNamed(from.constData())};
    for (const GridMove m : moves)
        cursor = cursorAfterMove(cursor, m);
    QCOMPARE(QByteArray(kSlots[size_t(cursor.slot)].block), to);
}

// From every slot, Up then Down and Down then Up come back to it, wherever a
// row above or below exists; a run never leaves its column of time.
void TestGridNavigation::upThenDownComesBackEverywhere()
{
    for (int s = 0; s < int(kSlots.size()); ++s) {
        const int row = int(kSlots[size_t(s)].row);
        if (row > 0) {
            const GridCursor up = cursorAfterMove({s}, GridMove::Up);
            QCOMPARE(kSlots[size_t(cursorAfterMove(up, GridMove::Down).slot)].block, kSlots[size_t(s)].block);
        }
        // The last row is left out because Down stays there, so the Up after it would really leave
        // the slot: w16 would end on t15, which holds 16:00.
        if (row < int(DayRow::W)) {
            const GridCursor down = cursorAfterMove({s}, GridMove::Down);
            QCOMPARE(kSlots[size_t(cursorAfterMove(down, GridMove::Up).slot)].block, kSlots[size_t(s)].block);
        }
    }
}

void TestGridNavigation::dividerAtTheRightEdge_data()
{
    // An empty name in this column means that no divider is expected at the slot's right edge.
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QByteArray>("divider");

    QTest::newRow("s8") << QByteArray("s8") << QByteArray("Label52");
    QTest::newRow("s13, beside Label47") << QByteArray("s13") << QByteArray("Label47");
    QTest::newRow("u8, a wide one") << QByteArray("u8") << QByteArray("Label46");
    QTest::newRow("m9") << QByteArray("m9") << QByteArray("Label56");
    QTest::newRow("s16, nothing") << QByteArray("s16") << QByteArray();
    QTest::newRow("u15, an EndMarker") << QByteArray("u15") << QByteArray();
    QTest::newRow("t15, an EndMarker") << QByteArray("t15") << QByteArray();
}

void TestGridNavigation::dividerAtTheRightEdge()
{
    QFETCH(QByteArray, slot);
    QFETCH(QByteArray, divider);

    // The result indexes kDividers, not kSlots, although kNoSlot marks "none" here too. It must be
    // tested before it is used as an index.
    const int d = dividerRightOf(slotNamed(slot.constData()));
    QCOMPARE(d == kNoSlot ? QByteArray() : QByteArray(kDividers[size_t(d)].name), divider);
}

// The moc include has to come after the class, because Q_OBJECT is used in a .cpp file and the
// generated code needs the full definition.
QTEST_MAIN(TestGridNavigation)
#include "test_gridnavigation.moc"
