/*
 * Checks that a PrintSheet takes over the state of a WeekGrid and an ExamTable through copyFrom.
 * The tests move Dividers, place subjects or write exam rows, copy, and then compare the sheet's
 * labels and lines with the grid's own rectangles, with the constant tables or with a second
 * sheet. A change made after a copy is followed by another copyFrom before the sheet is read
 * again. The stacking tests need no copy: they read the paint order of a newly made sheet, where a
 * later position is drawn above an earlier one. The last test holds the sheet's text boxes against
 * those of the window's GridScene.
 */
#include "examtable.h"
#include "gridnames.h"
#include "gridpress.h"
#include "gridscene.h"
#include "printsheet.h"
#include "sheetfixtures.h"
#include "weekgrid.h"

#include <QTest>

using namespace slotwise;
using slotwise::testing::dividerNamed;
using slotwise::testing::slotNamed;
using slotwise::testing::subject;

namespace {

// The grid has to accept each step: a count beyond what the Divider can travel fails the test and
// is not cut down to the limit.
void moveTimes(WeekGrid &grid, const char *divider, int step, int times)
{
    for (int i = 0; i < times; ++i)
        QVERIFY(grid.moveBoundary(dividerNamed(divider), step));
}

// Turning a label into one string lets a single QCOMPARE cover name, rectangle, text and both
// colours, and a failure print them all. A new field of SheetLabel is compared only once it is
// added here.
QString describe(const SheetLabel &l)
{
    return QStringLiteral("%1 [%2,%3,%4,%5] \"%6\" bg %7 fg %8")
        .arg(l.name)
        .arg(l.rect.left)
        .arg(l.rect.top)
        .arg(l.rect.width)
        .arg(l.rect.height)
        .arg(l.text)
        .arg(int(l.background))
        .arg(int(l.foreground));
}

QString describe(const SheetLine &l)
{
    return QStringLiteral("%1 (%2,%3)-(%4,%5)").arg(l.name).arg(l.line.x1).arg(l.line.y1).arg(l.line.x2).arg(l.line.y2);
}

// Elements are paired by index, so both sheets must hold them in the same order. The sizes come
// first because a failed QCOMPARE leaves the function, which keeps the loops within both lists.
void compareSheets(const PrintSheet &actual, const PrintSheet &expected)
{
    QCOMPARE(actual.labels().size(), expected.labels().size());
    for (size_t i = 0; i < actual.labels().size(); ++i)
        QCOMPARE(describe(actual.labels()[i]), describe(expected.labels()[i]));
    QCOMPARE(actual.lines().size(), expected.lines().size());
    for (size_t i = 0; i < actual.lines().size(); ++i)
        QCOMPARE(describe(actual.lines()[i]), describe(expected.lines()[i]));
}

// Gives the element's place in the paint order, 0 being drawn first and so lowest, or -1 if the
// name is not there. An item holds only a kind and an index, and the kind says which of the two
// lists the index belongs to.
int paintPosition(const PrintSheet &sheet, QStringView name)
{
    const auto &order = sheet.paintOrder();
    for (int i = 0; i < int(order.size()); ++i) {
        const QString &n = order[i].kind == SheetItem::Kind::Label ? sheet.labels()[order[i].index].name
                                                                   : sheet.lines()[order[i].index].name;
        if (n == name)
            return i;
    }
    return -1;
}

} // namespace

class TestSheetCopy : public QObject {
    Q_OBJECT
private slots:
    void movedDividerShowsMoved_data();
    void movedDividerShowsMoved();
    void verticalLayoutIsTheSheetsOwn();
    void occupiedThenClearedPrintsFree();
    void shadingFollowsTextNotWindowColour();
    void dayCaptionW();
    void examTextsExactly_data();
    void examTextsExactly();
    void laterCopyOverwritesEverything();
    void stacking_data();
    void stacking();
    void paintOrderHoldsEveryElementOnce();
    void textBoxesAreTheWindows_data();
    void textBoxesAreTheWindows();
};

void TestSheetCopy::movedDividerShowsMoved_data()
{
    QTest::addColumn<QString>("divider");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("times");

    QTest::newRow("row S, Label47 right once") << "Label47" << 50 << 1;
    // Seventeen steps of 50 take the Divider 850 twips from its start.
    QTest::newRow("row S, Label52 left to the limit") << "Label52" << -50 << 17;
    QTest::newRow("row U, Label46 left three times") << "Label46" << -50 << 3;
    QTest::newRow("row T, Label21 right twice") << "Label21" << 50 << 2;
    QTest::newRow("row W, Label63 right to the limit") << "Label63" << 50 << 17;
}

void TestSheetCopy::movedDividerShowsMoved()
{
    QFETCH(QString, divider);
    QFETCH(int, step);
    QFETCH(int, times);

    WeekGrid grid;
    const ExamTable table;
    moveTimes(grid, divider.toLatin1().constData(), step, times);
    PrintSheet sheet;
    sheet.copyFrom(grid, table);

    const int d = dividerNamed(divider.toLatin1().constData());
    // Expected from the constant start position and not from the grid: Label52 after 17 steps left
    // stands at its start less 850.
    QCOMPARE(sheet.divider(d).rect.left, kDividers[d].rect.left + step * times);
    QCOMPARE(sheet.divider(d).rect.width, kDividers[d].rect.width);
    for (int s : {kDividers[d].leftSlot, kDividers[d].rightSlot}) {
        QCOMPARE(sheet.slotBlock(s).rect.left, grid.blockRect(s).left);
        QCOMPARE(sheet.slotBlock(s).rect.width, grid.blockRect(s).width);
        QCOMPARE(sheet.slotTag(s).rect.left, grid.tagRect(s).left);
        QCOMPARE(sheet.slotTag(s).rect.width, grid.tagRect(s).width);
    }
    // The left slot's block reaches 15 twips past the Divider's left edge, and this overlap must
    // stay the same however far the Divider moves.
    QCOMPARE(sheet.slotBlock(kDividers[d].leftSlot).rect.right(), kDividers[d].rect.left + step * times + 15);

    // Everything else, lines and captions included, is where an unmoved grid puts it.
    PrintSheet unmoved;
    // The baseline is a copy of an untouched grid, with the same exam table so that only the
    // Divider can make a difference.
    unmoved.copyFrom(WeekGrid(), table);
    for (size_t i = 0; i < sheet.labels().size(); ++i) {
        const SheetLabel &l = sheet.labels()[i];
        // One Divider may change five labels: itself and the block and tag of the slot on either
        // side. The rest must match the baseline in full, text and colours included.
        const bool moved = l.name == divider || l.name == QLatin1String(kSlots[kDividers[d].leftSlot].block)
            || l.name == QLatin1String(kSlots[kDividers[d].leftSlot].tag)
            || l.name == QLatin1String(kSlots[kDividers[d].rightSlot].block)
            || l.name == QLatin1String(kSlots[kDividers[d].rightSlot].tag);
        if (!moved)
            QCOMPARE(describe(l), describe(unmoved.labels()[i]));
    }
    for (size_t i = 0; i < sheet.lines().size(); ++i)
        QCOMPARE(describe(sheet.lines()[i]), describe(unmoved.lines()[i]));
}

void TestSheetCopy::verticalLayoutIsTheSheetsOwn()
{
    // With two Dividers moved sideways, the heights and vertical offsets below must still hold.
    WeekGrid grid;
    moveTimes(grid, "Label55", 50, 3);
    moveTimes(grid, "Label33", -50, 2);
    PrintSheet sheet;
    sheet.copyFrom(grid, ExamTable());

    // The grid sits 720 twips lower than on the window; tags stand 165 below
    // the row top in row S and 195 in the others.
    for (int s : WeekGrid::allSlots()) {
        QCOMPARE(sheet.slotBlock(s).rect.top, grid.blockRect(s).top + 720);
        QCOMPARE(sheet.slotBlock(s).rect.height, 615);
        // Measured from the block's own top, so a tag of height 255 ends 420 below it in row S and
        // 450 below it in the other rows, inside the block's 615.
        QCOMPARE(sheet.slotTag(s).rect.top - sheet.slotBlock(s).rect.top, kSlots[s].row == DayRow::S ? 165 : 195);
        QCOMPARE(sheet.slotTag(s).rect.height, 255);
    }
    // The index range takes in the EndMarkers, so they must shift and have the same height as the
    // Dividers.
    for (int d = 0; d < WeekGrid::DividerCount; ++d) {
        QCOMPARE(sheet.divider(d).rect.top, grid.dividerRect(d).top + 720);
        QCOMPARE(sheet.divider(d).rect.height, 615);
    }
    // The day captions move down by 725, five twips more than the slots and Dividers.
    for (int c = 0; c < int(kDayCaptions.size()); ++c)
        QCOMPARE(sheet.dayCaption(c).rect.top, kDayCaptions[c].rect.top + 725);
}

void TestSheetCopy::occupiedThenClearedPrintsFree()
{
    WeekGrid grid;
    const ExamTable table;
    // slotNamed takes a tag's name as well as a block's; both give the index of the slot.
    const int mm9 = slotNamed("mm9");
    const int mm10 = slotNamed("mm10");
    grid.placeSubject(mm9, QStringLiteral("CS101"));
    PrintSheet sheet;
    sheet.copyFrom(grid, table);

    QCOMPARE(sheet.slotTag(mm9).text, QStringLiteral("CS101"));
    // An occupied slot shows in the background role of both its tag and its block, ScrollBar
    // against MenuBar for a free one. The neighbour mm10 must stay free.
    QCOMPARE(sheet.slotTag(mm9).background, ColourRole::ScrollBar);
    QCOMPARE(sheet.slotBlock(mm9).background, ColourRole::ScrollBar);
    QCOMPARE(sheet.slotTag(mm9).foreground, ColourRole::WindowFrame);
    QCOMPARE(sheet.slotTag(mm10).background, ColourRole::MenuBar);
    QCOMPARE(sheet.slotBlock(mm10).background, ColourRole::MenuBar);

    grid.clearSlot(mm9);
    // The same sheet is copied into again, so a text or shade left from the first copy would show.
    sheet.copyFrom(grid, table);
    QCOMPARE(sheet.slotTag(mm9).text, QString());
    QCOMPARE(sheet.slotTag(mm9).background, ColourRole::MenuBar);
    QCOMPARE(sheet.slotBlock(mm9).background, ColourRole::MenuBar);
}

void TestSheetCopy::shadingFollowsTextNotWindowColour()
{
    // A text of one space is still a subject: the slot shades.
    WeekGrid grid;
    // Odd slots get a single space and even ones an empty string, so slot 1 must shade and slot 0
    // must not. Testing a trimmed text for emptiness would break this.
    for (int s : WeekGrid::allSlots())
        grid.placeSubject(s, s % 2 ? QStringLiteral(" ") : QString());
    PrintSheet sheet;
    sheet.copyFrom(grid, ExamTable());
    for (int s : WeekGrid::allSlots()) {
        const ColourRole expected = s % 2 ? ColourRole::ScrollBar : ColourRole::MenuBar;
        QCOMPARE(sheet.slotTag(s).background, expected);
        QCOMPARE(sheet.slotBlock(s).background, expected);
    }
}

void TestSheetCopy::dayCaptionW()
{
    PrintSheet sheet;
    // The pointer is read again after copyFrom, so the copy has to change the labels in place and
    // not rebuild their list.
    const SheetLabel *w = sheet.label(u"Label5");
    QVERIFY(w);
    QCOMPARE(w->text, QStringLiteral("W"));
    QCOMPARE(w->rect.left, 285);
    QCOMPARE(w->rect.width, 195);

    sheet.copyFrom(WeekGrid(), ExamTable());
    // The copy moves this caption from the sheet's initial 285 to 290 and leaves its width alone.
    QCOMPARE(w->rect.left, 290);
    QCOMPARE(w->rect.width, 195);
    QCOMPARE(w->rect.top, 3825);
    QCOMPARE(sheet.label(u"Label1")->rect.width, 135);
}

void TestSheetCopy::examTextsExactly_data()
{
    QTest::addColumn<QList<int>>("filled");
    QTest::addColumn<QList<int>>("clearedAfterwards");

    // The second column lists rows cleared between two copies into one sheet; when it is empty,
    // the second copy repeats the first.
    QTest::newRow("empty table") << QList<int>{} << QList<int>{};
    QTest::newRow("rows 1 and 3, row 2 empty") << QList<int>{1, 3} << QList<int>{};
    QTest::newRow("all six") << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{};
    QTest::newRow("row 2 removed after a copy") << QList<int>{1, 2, 3} << QList<int>{2};
    QTest::newRow("all removed after a copy") << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{1, 2, 3, 4, 5, 6};
}

void TestSheetCopy::examTextsExactly()
{
    QFETCH(QList<int>, filled);
    QFETCH(QList<int>, clearedAfterwards);

    // Exam rows count from 1, so row r takes subjects[r - 1]. Some values are odd on purpose of
    // the comparison alone: 31 June, or an end at 0900 after a start at 1000. The sheet has to
    // show what the table gives, whatever it is.
    const std::array<Subject, 6> subjects{
        subject("CS101", "1", "05", "0900", "1130"),   subject("MATH202", "50", "05", "1300", "1500"),
        subject("PHYS110", "7", "31", "0800", "0930"), subject("ENG001", "12", "01", "1000", "0900"),
        subject("AB123", "3", "15", "2300", "2359"),   subject("ZZ999", "49", "09", "0000", "0001"),
    };
    ExamTable table;
    for (int row : filled)
        table.writeExamRow(row, subjects[row - 1]);
    PrintSheet sheet;
    sheet.copyFrom(WeekGrid(), table);
    for (int row : clearedAfterwards)
        table.clearExamRow(row);
    // Without this second copy the sheet would still be compared with the rows it took before the
    // clearing.
    sheet.copyFrom(WeekGrid(), table);

    for (int row = 1; row <= ExamTable::RowCount; ++row) {
        // The expected texts come from the table itself, so their format is not fixed here; only
        // the two headers below are compared with literals.
        const ExamCells cells = table.examCells(row);
        QCOMPARE(sheet.examCell(row, ExamColumn::Date).text, cells.date);
        QCOMPARE(sheet.examCell(row, ExamColumn::Subject).text, cells.subject);
        QCOMPARE(sheet.examCell(row, ExamColumn::Section).text, cells.section);
        QCOMPARE(sheet.examCell(row, ExamColumn::Time).text, cells.time);
    }
    QCOMPARE(sheet.examHeader(ExamColumn::Date).text, QStringLiteral("Date of exam"));
    QCOMPARE(sheet.examHeader(ExamColumn::Time).text, QStringLiteral("Exam Time"));
}

void TestSheetCopy::laterCopyOverwritesEverything()
{
    // The first state leaves marks that the second does not set itself: Label18 moved, s13 and
    // uu15 occupied and exam row 1 filled. Any of them surviving in the reused sheet makes it
    // differ from the fresh one.
    WeekGrid first;
    moveTimes(first, "Label47", 50, 4);
    moveTimes(first, "Label18", -50, 6);
    first.placeSubject(slotNamed("s13"), QStringLiteral("CS101"));
    first.placeSubject(slotNamed("uu15"), QStringLiteral("MATH202"));
    ExamTable firstTable;
    firstTable.writeExamRow(1, subject("CS101", "2", "05", "0900", "1130"));

    WeekGrid second;
    moveTimes(second, "Label47", -50, 2);
    second.placeSubject(slotNamed("w16"), QStringLiteral("PHYS110"));
    ExamTable secondTable;
    secondTable.writeExamRow(4, subject("PHYS110", "9", "10", "1400", "1600"));

    PrintSheet reused;
    reused.copyFrom(first, firstTable);
    reused.copyFrom(second, secondTable);
    PrintSheet fresh;
    fresh.copyFrom(second, secondTable);
    compareSheets(reused, fresh);
}

void TestSheetCopy::stacking_data()
{
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");

    // The sheet's order differs from the window's: Line42 lies at the very bottom here but above
    // the EndMarkers there. Nor does it go by kind alone: row S's Label52 is above the row lines
    // and row U's Label46 below them, and the tick Line9 is above the hour captions while Line14
    // is below one.
    QTest::newRow("footer over the title") << "Label25" << "Label24";
    QTest::newRow("title over the right border") << "Label24" << "Line13";
    QTest::newRow("right border over the last hourly block") << "Line13" << "s16";
    QTest::newRow("row S divider over the row lines") << "Label52" << "Line38";
    QTest::newRow("row lines over Line2") << "Line39" << "Line2";
    QTest::newRow("Line2 over row U dividers") << "Line2" << "Label46";
    QTest::newRow("row line over an end marker") << "Line37" << "Label19";
    QTest::newRow("end marker over the tags") << "Label20" << "tt15";
    QTest::newRow("tag over its block") << "ss8" << "s8";
    QTest::newRow("Line8 over the captions") << "Line8" << "Label1";
    QTest::newRow("tick 9:00 over the hour captions") << "Line9" << "Label6";
    QTest::newRow("hour caption over tick 13:00") << "Label11" << "Line14";
    QTest::newRow("tick 16:00 over the blocks") << "Line16" << "w16";
    QTest::newRow("blocks over the exam cells") << "t8" << "sub6t";
    QTest::newRow("exam cells over the exam lines") << "sub1" << "Line3";
    QTest::newRow("Line42 at the bottom") << "Line6" << "Line42";
}

void TestSheetCopy::stacking()
{
    QFETCH(QString, upper);
    QFETCH(QString, lower);

    const PrintSheet sheet;
    const int u = paintPosition(sheet, upper);
    const int l = paintPosition(sheet, lower);
    // An unknown lower name would give -1, which any known upper one exceeds, so both must be
    // found before they are compared.
    QVERIFY2(u >= 0 && l >= 0, "unknown element");
    QVERIFY2(u > l, qPrintable(QStringLiteral("%1 drawn at %2, %3 at %4").arg(upper).arg(u).arg(lower).arg(l)));
}

void TestSheetCopy::paintOrderHoldsEveryElementOnce()
{
    const PrintSheet sheet;
    std::vector<int> labelSeen(sheet.labels().size(), 0);
    std::vector<int> lineSeen(sheet.lines().size(), 0);
    // Counts each item in the list its kind names; at() throws on an index outside that list
    // instead of writing past it.
    for (const SheetItem &item : sheet.paintOrder())
        ++(item.kind == SheetItem::Kind::Label ? labelSeen : lineSeen).at(item.index);
    // The name is joined to the count on both sides so that a failure tells which element is
    // missing or painted twice.
    for (size_t i = 0; i < labelSeen.size(); ++i)
        QCOMPARE(sheet.labels()[i].name + u' ' + QString::number(labelSeen[i]),
                 sheet.labels()[i].name + QStringLiteral(" 1"));
    for (size_t i = 0; i < lineSeen.size(); ++i)
        QCOMPARE(sheet.lines()[i].name + u' ' + QString::number(lineSeen[i]),
                 sheet.lines()[i].name + QStringLiteral(" 1"));
    // The two ends of the order are fixed as well: Line42 is painted first and Label25 last.
    QCOMPARE(paintPosition(sheet, u"Line42"), 0);
    QCOMPARE(paintPosition(sheet, u"Label25"), int(sheet.paintOrder().size()) - 1);
}

// Divider steps before the copy: "Label52+17" is 17 steps right, "all+-" one
// step left for every even Divider and right for every odd one.
void TestSheetCopy::textBoxesAreTheWindows_data()
{
    QTest::addColumn<QString>("steps");

    QTest::newRow("at start") << "";
    QTest::newRow("every Divider a step off, both ways") << "all+-";
    QTest::newRow("Label52 over the next slot") << "Label52+17";
    QTest::newRow("Label55 left to the limit") << "Label55-17";
    // The limits differ between rows: 21 steps for this Divider of ninety-minute slots, 17 for
    // Label52, Label55 and Label63.
    QTest::newRow("Label46 right to the limit") << "Label46+21";
    QTest::newRow("Label63 right to the limit") << "Label63+17";
    QTest::newRow("Label19's neighbour squeezed") << "Label18+21";
}

// The sheet's text box of a SlotTag is the window's, less the line's width
// the sheet keeps off each end and the border lines it paints over them:
// never wider, and at most a line and that margin narrower at either end.
// Regression: the sheet worked out again which Dividers lie over a tag, and
// could centre a name where the window does not.
void TestSheetCopy::textBoxesAreTheWindows()
{
    QFETCH(QString, steps);

    WeekGrid grid;
    if (steps == QLatin1String("all+-")) {
        for (int d = 0; d < WeekGrid::DividerCount; ++d) {
            // EndMarkers are passed over because they do not move, and a refused step would fail
            // the test.
            if (!kDividers[d].isEndMarker())
                QVERIFY(grid.moveBoundary(d, d % 2 == 0 ? -kDividerStep : kDividerStep));
        }
    } else if (!steps.isEmpty()) {
        // The sign that is absent gives -1, so the greater index is the one present. In
        // "Label55-17" it is 7: the seven characters before it are the name, and "-17" converts to
        // 17 steps left.
        const qsizetype sign = std::max(steps.indexOf(u'+'), steps.indexOf(u'-'));
        const int count = steps.mid(sign).toInt();
        moveTimes(grid, qPrintable(steps.left(sign)), count < 0 ? -kDividerStep : kDividerStep, std::abs(count));
    }
    for (int s : WeekGrid::allSlots())
        grid.placeSubject(s, QStringLiteral("CS101"));
    PrintSheet sheet;
    sheet.copyFrom(grid, ExamTable());
    // Made after the steps and the placing, so that the window's text boxes come from the same
    // grid state the sheet copied.
    const GridScene scene(grid);

    // At each end the sheet may lose one line's width to its margin and one to a border line
    // painted over the tag.
    const int most = 2 * kSheetLineWidth;
    for (int s : WeekGrid::allSlots()) {
        const TwipRect window = scene.at({GridElementKind::SlotTag, s}).textRect;
        const TwipRect paper = sheet.textBox(sheet.slotTag(s));
        const QByteArray where = QByteArray(kSlots[s].tag) + ": window " + QByteArray::number(window.left) + " to "
            + QByteArray::number(window.right()) + ", sheet " + QByteArray::number(paper.left) + " to "
            + QByteArray::number(paper.right());
        // A box with no width has no ends to compare. The window's own box must then be narrow
        // enough for the losses at both ends to use it up, which is at most four line widths.
        if (paper.width == 0) {
            QVERIFY2(window.width <= 2 * most, where.constData());
            continue;
        }
        // Each end is bounded both ways: the sheet's box may not reach outside the window's, nor
        // start or stop more than two line widths inside it.
        QVERIFY2(paper.left >= window.left && paper.left - window.left <= most, where.constData());
        QVERIFY2(paper.right() <= window.right() && window.right() - paper.right() <= most, where.constData());
    }
}

// This main creates no application object, so a test added here must not need an event loop,
// widgets or fonts.
QTEST_APPLESS_MAIN(TestSheetCopy)
#include "test_sheetcopy.moc"
