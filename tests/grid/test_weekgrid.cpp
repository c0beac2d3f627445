/*
 * Drives a WeekGrid both directly and through pressSlot and pressDivider, then checks slot texts,
 * rectangles, messages and signals. Behaviours with many cases are table-driven: a _data function
 * fills named columns, and the test of the same name reads them with QFETCH, once per row. Each
 * test builds its own grid, so nothing carries over between tests or rows. Rectangles are compared
 * with literal numbers after a step, and with kSlots and kDividers where the grid must match its
 * starting layout. gridFault gives a final verdict on the whole grid.
 */
#include "doubles.h"
#include "gridnames.h"
#include "gridoracle.h"
#include "gridpress.h"
#include "weekgrid.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using namespace slotwise;
using slotwise::testing::dividerNamed;
using slotwise::testing::RecordingMessages;
using slotwise::testing::slotNamed;

namespace {

// Invariants that must hold after any sequence of operations.
void checkInvariants(const WeekGrid &grid)
{
    // An empty string means that no invariant is broken; other text becomes the failure message.
    // QVERIFY2 returns from this helper only, so the calling test is marked as failed but runs on.
    const QString fault = slotwise::testing::gridFault(grid);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

} // namespace

// Qt Test finds its tests through the private slots, so a new test must be declared here. A slot
// whose name ends in _data is not run as a test but supplies the rows for its namesake.
class TestWeekGrid : public QObject {
    Q_OBJECT
private slots:
    void newGridIsEmpty();
    void slotAtMapsBlockAndTagToOneSlot();
    void tagOffsetAndNeighbourOverlap();
    void placeThenClearRestores();
    void slotPress_data();
    void slotPress();
    void chosenSubjectStaysAfterPlacement();
    void dividerPress_data();
    void dividerPress();
    void endMarkersNeverMove();
    void narrowingStopsAtTheLimit_data();
    void narrowingStopsAtTheLimit();
    void randomBoundaryWalkKeepsInvariants();
    void visibleTagRect_data();
    void visibleTagRect();
};

void TestWeekGrid::newGridIsEmpty()
{
    WeekGrid grid;
    // Pins the size of the fixed layout, so that a slot or Divider added or dropped by accident
    // fails here.
    QCOMPARE(WeekGrid::allSlots().size(), size_t(39));
    int dividers = 0, endMarkers = 0;
    // End markers share the kDividers table with the real Dividers, so the two are counted apart:
    // 34 + 2 = 36 entries.
    for (const DividerSpec &d : kDividers)
        (d.isEndMarker() ? endMarkers : dividers)++;
    QCOMPARE(dividers, 34);
    QCOMPARE(endMarkers, 2);
    for (int s : WeekGrid::allSlots()) {
        QCOMPARE(grid.slotText(s), QString());
        QVERIFY(!grid.isOccupied(s));
    }
    QCOMPARE(grid.chosenSubject(), QString());
    checkInvariants(grid);
}

void TestWeekGrid::slotAtMapsBlockAndTagToOneSlot()
{
    for (int s : WeekGrid::allSlots()) {
        // Each index is compared with its own table entry, so two slots sharing a name would fail
        // here too: the lookup can return only one of them.
        QCOMPARE(WeekGrid::slotAt(QLatin1String(kSlots[s].block)), std::optional<int>(s));
        QCOMPARE(WeekGrid::slotAt(QLatin1String(kSlots[s].tag)), std::optional<int>(s));
    }
    // Names of no slot give an empty optional, even when they name something else in the grid, as
    // Label52 names a Divider.
    QVERIFY(!WeekGrid::slotAt(QStringLiteral("Label52")));
    QVERIFY(!WeekGrid::slotAt(QStringLiteral("s17")));
    QVERIFY(!WeekGrid::slotAt(QStringLiteral("")));
}

void TestWeekGrid::tagOffsetAndNeighbourOverlap()
{
    WeekGrid grid;
    for (int s : WeekGrid::allSlots()) {
        const int offset = grid.tagRect(s).top - grid.blockRect(s).top;
        QCOMPARE(offset, kSlots[s].row == DayRow::S ? 170 : 190);
        // A gap exists only between neighbours in one row. The first condition keeps s + 1 inside
        // the table, the second skips the jump from the end of one row to the start of the next.
        if (s + 1 < WeekGrid::SlotCount && kSlots[s + 1].row == kSlots[s].row) {
            const int gap = grid.blockRect(s + 1).left - grid.blockRect(s).right();
            // A negative gap is an overlap. A slot 855 wide at 600 ends at 1455, 15 past its
            // neighbour at 1440; one 1215 wide at 600 ends at 1815, 105 short of its neighbour at
            // 1920.
            const bool hourly = kSlots[s].row == DayRow::S || kSlots[s].row == DayRow::M || kSlots[s].row == DayRow::W;
            QCOMPARE(gap, hourly ? -15 : 105);
        }
    }
}

void TestWeekGrid::placeThenClearRestores()
{
    WeekGrid grid;
    QSignalSpy changed(&grid, &WeekGrid::slotChanged);
    const int s = slotNamed("m9");
    grid.placeSubject(s, QStringLiteral("CS101"));
    QCOMPARE(grid.slotText(s), QStringLiteral("CS101"));
    QVERIFY(grid.isOccupied(s));
    grid.clearSlot(s);
    QCOMPARE(grid.slotText(s), QString());
    QVERIFY(!grid.isOccupied(s));
    // The spy was attached before the first change, so this is one signal for placing and one for
    // clearing.
    QCOMPARE(changed.count(), 2);
    grid.clearSlot(s); // clearing a free slot changes nothing
    QCOMPARE(changed.count(), 2);
}

void TestWeekGrid::slotPress_data()
{
    // Empty text has a meaning in each column: no subject chosen, a free slot, or no message
    // allowed.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");

    const int L = int(MouseButton::Left), R = int(MouseButton::Right), M = int(MouseButton::Middle);
    QTest::newRow("left, none chosen, free") << "" << "" << L << "" << "NO Subject to Add";
    // The missing choice is reported before the occupied slot, so both rows with nothing chosen
    // expect the same message.
    QTest::newRow("left, none chosen, occupied") << "" << "MA201" << L << "MA201" << "NO Subject to Add";
    QTest::newRow("left, chosen, free") << "CS101" << "" << L << "CS101" << "";
    QTest::newRow("left, chosen, occupied by other") << "CS101" << "MA201" << L << "MA201"
                                                     << "Disagreement in the Class Time";
    // A slot is refused because it is occupied, not because the subjects differ; placing the same
    // subject again is a clash too.
    QTest::newRow("left, chosen, occupied by same") << "CS101" << "CS101" << L << "CS101"
                                                    << "Disagreement in the Class Time";
    QTest::newRow("right, chosen, occupied") << "CS101" << "MA201" << R << "" << "";
    // Removal looks only at the slot, so it works with or without a chosen subject.
    QTest::newRow("right, none chosen, occupied") << "" << "MA201" << R << "" << "";
    QTest::newRow("right, free") << "CS101" << "" << R << "" << "No Subject to Remove";
    QTest::newRow("middle, free") << "CS101" << "" << M << "" << "";
    QTest::newRow("middle, occupied") << "CS101" << "MA201" << M << "MA201" << "";
}

void TestWeekGrid::slotPress()
{
    QFETCH(QString, chosen);
    QFETCH(QString, before);
    QFETCH(int, button);
    QFETCH(QString, after);
    QFETCH(QString, message);

    // Every slot, pressed alone, changes only itself.
    for (int s : WeekGrid::allSlots()) {
        // A fresh grid and recorder per slot keep one press from influencing the next.
        WeekGrid grid;
        RecordingMessages messages;
        grid.setChosenSubject(chosen);
        // Placing an empty text must leave the slot free, which lets the rows for free slots share
        // this path.
        grid.placeSubject(s, before);
        pressSlot(grid, s, MouseButton(button), messages);
        QCOMPARE(grid.slotText(s), after);
        // The whole list is compared, so a repeated message fails as well as a wrong or unexpected
        // one.
        QCOMPARE(messages.shown, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(grid.chosenSubject(), chosen);
        for (int other : WeekGrid::allSlots()) {
            if (other != s)
                QCOMPARE(grid.slotText(other), QString());
        }
        checkInvariants(grid);
    }
}

void TestWeekGrid::chosenSubjectStaysAfterPlacement()
{
    WeekGrid grid;
    RecordingMessages messages;
    grid.setChosenSubject(QStringLiteral("CS101"));
    // The first placement must not use up the choice, or the second press would place nothing and
    // show a message.
    pressSlot(grid, slotNamed("s8"), MouseButton::Left, messages);
    pressSlot(grid, slotNamed("w16"), MouseButton::Left, messages);
    // Dropping the choice afterwards shows that the slots hold their own text and do not follow
    // the choice.
    grid.setChosenSubject(QString());
    QCOMPARE(grid.slotText(slotNamed("s8")), QStringLiteral("CS101"));
    QCOMPARE(grid.slotText(slotNamed("w16")), QStringLiteral("CS101"));
    QVERIFY(messages.shown.isEmpty());
}

void TestWeekGrid::dividerPress_data()
{
    QTest::addColumn<QString>("divider");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("dividerLeft");
    QTest::addColumn<int>("leftWidth");
    QTest::addColumn<int>("rightLeft");
    QTest::addColumn<int>("rightWidth");

    const int L = int(MouseButton::Left), R = int(MouseButton::Right), M = int(MouseButton::Middle);
    // One press shifts the boundary by 50 twips: the left slot grows by what the right one loses,
    // and the far edge of the right slot stays. Here 1440 becomes 1490, 855 becomes 905 and 805,
    // and 1490 + 805 is still 2295, as 1440 + 855 was.
    QTest::newRow("Label52 right") << "Label52" << R << 1490 << 905 << 1490 << 805;
    QTest::newRow("Label52 left") << "Label52" << L << 1390 << 805 << 1390 << 905;
    QTest::newRow("Label52 middle does nothing") << "Label52" << M << 1440 << 855 << 1440 << 855;
    // The two slots differ in width and do not touch, yet all move by the same 50: the Divider
    // from 1800 to 1750, the right slot's edge from 1920 to 1870.
    QTest::newRow("Label46 left") << "Label46" << L << 1750 << 1165 << 1870 << 1145;
    QTest::newRow("Label47 middle acts left") << "Label47" << M << 5590 << 805 << 5590 << 905;
    QTest::newRow("Label63 right") << "Label63" << R << 7370 << 905 << 7370 << 805;
}

void TestWeekGrid::dividerPress()
{
    QFETCH(QString, divider);
    QFETCH(int, button);
    QFETCH(int, dividerLeft);
    QFETCH(int, leftWidth);
    QFETCH(int, rightLeft);
    QFETCH(int, rightWidth);

    WeekGrid grid;
    // The optional is dereferenced at once, so a row must name an existing Divider.
    const int d = *WeekGrid::dividerAt(divider);
    const DividerSpec &layout = kDividers[d];
    grid.placeSubject(layout.leftSlot, QStringLiteral("CS101"));
    pressDivider(grid, d, MouseButton(button));
    QCOMPARE(grid.dividerLeft(d), dividerLeft);
    QCOMPARE(grid.blockRect(layout.leftSlot).width, leftWidth);
    QCOMPARE(grid.blockRect(layout.rightSlot).left, rightLeft);
    QCOMPARE(grid.blockRect(layout.rightSlot).width, rightWidth);
    // A resized occupied slot keeps its subject.
    QCOMPARE(grid.slotText(layout.leftSlot), QStringLiteral("CS101"));
    // Nothing else moved.
    for (int other = 0; other < WeekGrid::DividerCount; ++other) {
        if (other != d)
            QCOMPARE(grid.dividerLeft(other), kDividers[other].rect.left);
    }
    checkInvariants(grid);

    // The opposite press brings everything back.
    if (button != int(MouseButton::Middle) || divider == QLatin1String("Label47")) {
        // Label47 took its middle press as a left one, so a right press undoes it. The other
        // middle row moved nothing and has nothing to undo.
        pressDivider(grid, d, button == int(MouseButton::Right) ? MouseButton::Left : MouseButton::Right);
        QCOMPARE(grid.dividerLeft(d), layout.rect.left);
        // Comparing with the starting layout shows that no rounding or drift remains. One slot is
        // checked by its block and the other by its tag, so both kinds of rectangle are covered.
        QCOMPARE(grid.blockRect(layout.leftSlot), kSlots[layout.leftSlot].blockRect);
        QCOMPARE(grid.tagRect(layout.rightSlot), kSlots[layout.rightSlot].tagRect);
    }
}

void TestWeekGrid::endMarkersNeverMove()
{
    WeekGrid grid;
    // One spy watches both markers under all three buttons, six presses in total, none of which
    // may signal a move.
    QSignalSpy moved(&grid, &WeekGrid::dividerMoved);
    for (const char *name : {"Label19", "Label20"}) {
        const int d = dividerNamed(name);
        for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
            pressDivider(grid, d, b);
        QCOMPARE(grid.dividerLeft(d), 8040);
    }
    QCOMPARE(moved.count(), 0);
}

void TestWeekGrid::narrowingStopsAtTheLimit_data()
{
    QTest::addColumn<QString>("divider");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("allowedSteps");
    QTest::addColumn<int>("lastWidth");

    const int L = int(MouseButton::Left), R = int(MouseButton::Right);
    // Each press takes 50 twips from one slot, and a press that would make its width negative is
    // refused. 855 - 17 x 50 = 5 and one more would give -45; 1095 - 21 x 50 = 45 and one more
    // would give -5.
    QTest::newRow("60-minute slot from the right") << "Label52" << L << 17 << 5;
    QTest::newRow("60-minute slot from the left") << "Label63" << R << 17 << 5;
    QTest::newRow("1095 slot (u9) from the left") << "Label46" << R << 21 << 45;
    QTest::newRow("1215 slot (u8) from the right") << "Label46" << L << 24 << 15;
}

void TestWeekGrid::narrowingStopsAtTheLimit()
{
    QFETCH(QString, divider);
    QFETCH(int, button);
    QFETCH(int, allowedSteps);
    QFETCH(int, lastWidth);

    WeekGrid grid;
    const int d = *WeekGrid::dividerAt(divider);
    const DividerSpec &layout = kDividers[d];
    // A right press pushes the boundary into the right slot, a left press into the left one.
    const int narrowing = button == int(MouseButton::Right) ? layout.rightSlot : layout.leftSlot;
    for (int i = 0; i < allowedSteps; ++i)
        pressDivider(grid, d, MouseButton(button));
    QCOMPARE(grid.blockRect(narrowing).width, lastWidth);

    // The next step is refused whole: Divider and both slots stay.
    const int leftBefore = grid.dividerLeft(d);
    // These copies, like the spy below, are taken after the allowed steps, so they concern the
    // refused press alone.
    const TwipRect l = grid.blockRect(layout.leftSlot), r = grid.blockRect(layout.rightSlot);
    QSignalSpy moved(&grid, &WeekGrid::dividerMoved);
    pressDivider(grid, d, MouseButton(button));
    QCOMPARE(moved.count(), 0);
    QCOMPARE(grid.dividerLeft(d), leftBefore);
    QCOMPARE(grid.blockRect(layout.leftSlot), l);
    QCOMPARE(grid.blockRect(layout.rightSlot), r);
    checkInvariants(grid);
}

void TestWeekGrid::randomBoundaryWalkKeepsInvariants()
{
    WeekGrid grid;
    // The fixed seed makes the walk the same on each run, so a failure can be repeated.
    QRandomGenerator rng(20261222);
    for (int i = 0; i < 20000; ++i) {
        // bounded excludes its argument: the index stays inside the table and the button below is
        // 0, 1 or 2. Presses refused at a limit are part of the walk and must leave the grid
        // consistent too.
        const int d = int(rng.bounded(WeekGrid::DividerCount));
        pressDivider(grid, d, MouseButton(rng.bounded(3)));
    }
    checkInvariants(grid);
}

void TestWeekGrid::visibleTagRect_data()
{
    // Only left and width are listed, because Dividers cut a tag sideways; top and height must
    // remain those of tagRect.
    QTest::addColumn<QString>("steps"); // "Label55 +50x17": a Divider, its step, how often
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");

    // At start: the Dividers of either end cut the tag.
    QTest::newRow("regression, m9 fitted under Label55 and Label56") << "" << "mm9" << 1470 << 810;
    // An end without a Divider runs to the tag's own edge. s8 starts at 600 but stops at 600 + 840
    // = 1440, where its Divider begins.
    QTest::newRow("s8: no Divider on its left") << "" << "ss8" << 600 << 840;
    QTest::newRow("s16: no Divider on its right") << "" << "ss16" << 7350 << 825;
    // u8 ends at 600 + 1200 = 1800 and u9 begins at 1935, so the wide Divider between them hides
    // 135 twips.
    QTest::newRow("u8: the wide Divider on its right") << "" << "uu8" << 600 << 1200;
    QTest::newRow("u9: wide Dividers on both ends") << "" << "uu9" << 1935 << 1065;
    QTest::newRow("t15: the EndMarker on its right") << "" << "tt15" << 6975 << 1065;
    // After Divider steps.
    QTest::newRow("m9 after Label55 right") << "Label55 +50x1" << "mm9" << 1520 << 760;
    // The same step seen from the other side: the Divider now begins at 1490, where m8 ends, and
    // m9 resumes 30 later at 1520. The right end of m9 stays at 1520 + 760 = 2280.
    QTest::newRow("m8 after Label55 right") << "Label55 +50x1" << "mm8" << 600 << 890;
    QTest::newRow("m9 after Label56 left twice") << "Label56 -50x2" << "mm9" << 1470 << 710;
    // The Divider covers more than the 5 twips that are left, and the result is an empty width,
    // not a negative one.
    QTest::newRow("w9 narrowed to 5 twips: covered whole") << "Label70 +50x17" << "ww9" << 2295 << 0;
    // Looking only at a slot's own Dividers would not do: m9's left Divider has travelled 850
    // twips and now covers m10 up to 2320.
    QTest::newRow("m10 under its own Divider and m9's, which reaches over it")
        << "Label55 +50x17" << "mm10" << 2320 << 800;
    // The left end stays put and the width grows by the three steps: 1065 + 150 = 1215.
    QTest::newRow("u9 widened into u11's Divider") << "Label15 +50x3" << "uu9" << 1935 << 1215;
}

void TestWeekGrid::visibleTagRect()
{
    QFETCH(QString, steps);
    QFETCH(QString, slot);
    QFETCH(int, left);
    QFETCH(int, width);

    WeekGrid grid;
    if (!steps.isEmpty()) {
        // For "Label56 -50x2" the parts are the Divider's name and "-50x2"; the text before the x
        // is the signed step, the text after it the count.
        const QStringList parts = steps.split(u' ');
        const int d = *WeekGrid::dividerAt(parts[0]);
        const int step = parts[1].section(u'x', 0, 0).toInt();
        // Each step must be accepted, so a row cannot pass with a Divider that stopped early at a
        // limit.
        for (int i = parts[1].section(u'x', 1).toInt(); i > 0; --i)
            QVERIFY(grid.moveBoundary(d, step));
    }
    const int s = *WeekGrid::slotAt(slot);
    const TwipRect visible = grid.visibleTagRect(s);
    QCOMPARE(visible.left, left);
    QCOMPARE(visible.width, width);
    QCOMPARE(visible.top, grid.tagRect(s).top);
    QCOMPARE(visible.height, grid.tagRect(s).height);
}

// A QCoreApplication is enough, as no widget is created. The moc include has to follow because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestWeekGrid)
#include "test_weekgrid.moc"
