/*
 * Checks what removeSubject and removeAllSubjects leave behind: table rows, slot labels, the
 * chosen subject, text fields, enabled controls, form variables and messages. The data functions
 * describe windows in a compact text form, which setUp loads into a fresh Bench. Each test then
 * presets the flags and variables it needs, makes one call through the bench's context and
 * compares the outcome, mostly as text again. Where boundaries matter, the grid's geometry is
 * captured before the call and must be equal after it.
 */
#include "subjectremoval.h"

#include "formvariablestext.h"
#include "subjectbench.h"
#include "subjectoracle.h"

#include <QTest>

using namespace slotwise;
using namespace slotwise::testing;

namespace {

// The expected texts come from the msg constants, so the rows check which message appears, not its
// wording. fromUtf16 gets no length here, so each constant has to end in a null character.
const QString WriteOne = QString::fromUtf16(msg::WriteASubject);
const QString Uncomplete = QString::fromUtf16(msg::UncompleteName);
const QString NotFound = QString::fromUtf16(msg::SubjectNotFound);

// Bars separate the rows. CS101 stands in the middle, so its removal shows what happens to the
// rows on both sides.
const QString Three = QStringLiteral("MA201 1 06/03/2003 09:00-11:00 | CS101 7 05/03/2003 09:00-11:00"
                                     " | PH301 2 07/03/2003 09:00-11:00");
// The empty place between the bars is the row CS101 held: PH301 stays third instead of moving up.
const QString ThreeWithoutCS = QStringLiteral("MA201 1 06/03/2003 09:00-11:00 | | PH301 2 07/03/2003 09:00-11:00");
const QString SixRows = QStringLiteral("AA101 1 06/03/2003 09:00-11:00 | BB101 2 07/03/2003 09:00-11:00"
                                       " | CC101 3 08/03/2003 09:00-11:00 | DD101 4 09/03/2003 09:00-11:00"
                                       " | EE101 5 10/03/2003 09:00-11:00 | FF101 6 11/03/2003 09:00-11:00");
// CS101 is in three slots, so a removal that stopped at the first match would fail. MA201 in w9
// has to survive when CS101 goes.
const QString Placed = QStringLiteral("s8=CS101 m9=CS101 t11=CS101 w9=MA201");

struct Window {
    QString table;
    QString placed;
    QString chosen;
};

// One "Remove": the window before, m and Text6, then the messages in order
// and the window, Text6 and the remove controls after.
void removal(const char *name, const Window &before, int expectedLength, const QString &typed,
             const QStringList &messages, const Window &after, const QString &typedAfter, bool removeEnabled)
{
    // The values must follow the order of the addColumn calls in remove_data. Qt Test checks each
    // value's type only, so two swapped QStrings would go unnoticed and land in the wrong column.
    QTest::newRow(name) << before.table << before.placed << before.chosen << expectedLength << typed << messages
                        << after.table << after.placed << after.chosen << typedAfter << removeEnabled;
}

// Loads the table, slots and choice only. Text fields, enabled states and form variables are left
// to the caller.
void setUp(Bench &b, const Window &w)
{
    fillTable(b.table, w.table);
    placeSlots(b.grid, w.placed);
    b.grid.setChosenSubject(w.chosen);
}

void moveSomeBoundaries(WeekGrid &grid)
{
    int moved = 0;
    for (int d = 0; d < WeekGrid::DividerCount && moved < 6; ++d) {
        if (kDividers[d].isEndMarker())
            continue;
        // Even counts move by 50 and odd ones by -100, so the six moves run 50, -100, 50, -100,
        // 50, -100 and both directions are covered.
        QVERIFY(grid.moveBoundary(d, moved % 2 == 0 ? 50 : -100));
        ++moved;
    }
    // Makes sure the loop did not run out of dividers that can move. With fewer moves the geometry
    // checks would prove less than they seem to.
    QCOMPARE(moved, 6);
}

// A copy of every position in the grid, taken so that two moments can be compared. Blocks, tags
// and dividers are held apart because a change could shift one without the others.
struct Geometry {
    std::array<TwipRect, WeekGrid::SlotCount> blocks;
    std::array<TwipRect, WeekGrid::SlotCount> tags;
    std::array<int, WeekGrid::DividerCount> dividers;
    friend bool operator==(const Geometry &a, const Geometry &b)
    {
        return a.blocks == b.blocks && a.tags == b.tags && a.dividers == b.dividers;
    }
};

Geometry geometryOf(const WeekGrid &grid)
{
    Geometry g;
    for (int s : WeekGrid::allSlots()) {
        g.blocks[s] = grid.blockRect(s);
        g.tags[s] = grid.tagRect(s);
    }
    for (int d = 0; d < WeekGrid::DividerCount; ++d)
        g.dividers[d] = grid.dividerLeft(d);
    return g;
}

} // namespace

// Qt Test runs each private slot as a test and takes the rows for a test from the slot of the same
// name ending in _data, so the two must be renamed together.
class TestSubjectRemoval : public QObject {
    Q_OBJECT
private slots:
    void remove_data();
    void remove();
    void latchesAfterRemove_data();
    void latchesAfterRemove();
    void messageBoxShowsChangesAlreadyMade_data();
    void messageBoxShowsChangesAlreadyMade();
    void removeKeepsBoundariesAndOtherVariables();
    void removeAll_data();
    void removeAll();
};

void TestSubjectRemoval::remove_data()
{
    // Each column's name and type must match a QFETCH in remove(), which looks the value up by
    // this string at run time.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("placed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("expectedLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("tableAfter");
    QTest::addColumn<QString>("placedAfter");
    QTest::addColumn<QString>("chosenAfter");
    QTest::addColumn<QString>("typedAfter");
    QTest::addColumn<bool>("removeEnabled");

    const Window start{Three, Placed, "CS101"};
    const Window removed{ThreeWithoutCS, "w9=MA201", ""};

    // Found.
    removal("several slots, its row and the choice", start, 5, "CS101", {}, removed, "CS101", true);
    removal("typed in lower case", start, 5, "cs101", {}, removed, "CS101", true);
    removal("its row only", {Three, "", "MA201"}, 5, "CS101", {}, {ThreeWithoutCS, "", "MA201"}, "CS101", true);
    // Removing the first row leaves its place empty at the front. CS101 stays chosen and in its
    // slots, because only labels equal to the typed name are cleared.
    removal(
        "row 1 of several keeps the remove controls", start, 5, "MA201", {},
        {"| CS101 7 05/03/2003 09:00-11:00 | PH301 2 07/03/2003 09:00-11:00", "s8=CS101 m9=CS101 t11=CS101", "CS101"},
        "MA201", true);
    // EE999 is in no row and no slot, but matching the chosen subject alone counts as found, so no
    // message is expected.
    removal("the choice only", {Three, Placed, "EE999"}, 5, "EE999", {}, {Three, Placed, ""}, "EE999", true);
    // The typed name is put in upper case, but the labels are compared as they stand. Typing CS101
    // clears m11, while cs101 in m9 and CS1010 in m10 and in the choice stay.
    removal("exact texts only", {Three, "m9=cs101 m10=CS1010 m11=CS101", "CS1010"}, 5, "CS101", {},
            {ThreeWithoutCS, "m9=cs101 m10=CS1010", "CS1010"}, "CS101", true);
    // Cutting the text of CC101 out of the string leaves two bars with nothing between them, an
    // empty third row with DD101 still fourth.
    removal("one of a full table", {SixRows, "", "FF101"}, 5, "CC101", {},
            {QString(SixRows).replace("CC101 3 08/03/2003 09:00-11:00 ", ""), "", "FF101"}, "CC101", true);

    // The table becomes empty: Text6 is emptied, the remove controls disabled.
    removal("the last subject", {"CS101 7 05/03/2003 09:00-11:00", "m9=CS101 w16=CS101", "CS101"}, 5, "cs101", {},
            {"", "", ""}, "", false);
    // The remove controls depend on the table being empty after the press, not on whether this
    // press emptied it.
    removal("a slot while the table is empty", {"", "m9=CS101", ""}, 5, "CS101", {}, {"", "", ""}, "", false);

    // Not found.
    removal("complete name nothing holds", start, 5, "EE999", {NotFound}, start, "EE999", true);
    removal("full table, name in no row", {SixRows, "", "FF101"}, 5, "CS101", {NotFound}, {SixRows, "", "FF101"},
            "CS101", true);
    removal("not found on an empty table", {"", "", ""}, 5, "EE999", {NotFound}, {"", "", ""}, "", false);

    // Incomplete names are reported, and the press goes on.
    removal("incomplete name nothing holds", start, 5, "EE99", {Uncomplete}, start, "EE99", true);
    // MATHS has no digits, so it is reported as incomplete, yet its row and slot are still
    // removed. Having been found, it brings no second message, and the emptied table clears Text6.
    removal("incomplete name that is held", {"MATHS 1 06/03/2003 09:00-11:00", "m9=MATHS", ""}, 5, "maths",
            {Uncomplete}, {"", "", ""}, "", false);
    // Complete is judged from the name itself: letters, then three digits; m plays no part.
    removal("regression, m 6 called CS101 incomplete", start, 6, "CS101", {}, removed, "CS101", true);
    removal("regression, m still 0 called CS101 incomplete", start, 0, "CS101", {}, removed, "CS101", true);
    removal("regression, m 4 called CS10 complete", start, 4, "CS10", {Uncomplete}, start, "CS10", true);
    removal("regression, m 5 called MATHS complete", start, 5, "MATHS", {Uncomplete}, start, "MATHS", true);
    removal("complete name nothing holds, m 0", start, 0, "EE999", {NotFound}, start, "EE999", true);

    // An empty name matches only empty labels, which changes nothing. It is
    // told once, as empty, not also as incomplete.
    removal("regression, empty name also told incomplete: m 0", start, 0, "", {WriteOne}, start, "", true);
    removal("regression, empty name also told incomplete: m 5", start, 5, "", {WriteOne}, start, "", true);
    // No label here is empty, so the empty name matches nothing at all. The result must still be
    // the single WriteOne message, without NotFound after it.
    removal("empty name, m 0, every label holding text", {SixRows, "*=CS101", "CS101"}, 0, "", {WriteOne},
            {SixRows, "*=CS101", "CS101"}, "", true);
    removal("empty name on an empty table", {"", "", ""}, 5, "", {WriteOne}, {"", "", ""}, "", false);
}

void TestSubjectRemoval::remove()
{
    QFETCH(QString, table);
    QFETCH(QString, placed);
    QFETCH(QString, chosen);
    QFETCH(int, expectedLength);
    QFETCH(QString, typed);
    QFETCH(QStringList, messages);
    QFETCH(QString, tableAfter);
    QFETCH(QString, placedAfter);
    QFETCH(QString, chosenAfter);
    QFETCH(QString, typedAfter);
    QFETCH(bool, removeEnabled);

    Bench b;
    setUp(b, {table, placed, chosen});
    Bench expected;
    // The expected window is built by the same helpers as the real one, so both sides of the
    // comparisons below are written out in the same way.
    setUp(expected, {tableAfter, placedAfter, chosenAfter});
    // Both flags start opposite to what the call may have to set: entry must be switched on in
    // every row, and remove must go off when the table ends up empty.
    b.form.entryEnabled = false;
    b.form.removeEnabled = true;
    b.vars.m = qint16(expectedLength);
    // Starting from 1 means that a row expecting open latches passes only if the call resets them.
    b.vars.c = b.vars.d = 1;
    b.form.setFieldText(FieldId::Text6, typed);

    removeSubject(b.ctx);

    QCOMPARE(b.messages.shown, messages);
    QCOMPARE(tableText(b.table), tableText(expected.table));
    QCOMPARE(slotsText(b.grid), slotsText(expected.grid));
    QCOMPARE(b.grid.chosenSubject(), chosenAfter);
    QCOMPARE(b.form.fieldText(FieldId::Text6), typedAfter);
    QCOMPARE(b.form.entryEnabled, true);
    QCOMPARE(b.form.removeEnabled, removeEnabled);
    QCOMPARE(b.vars.r, qint16(0));
    // Text6's latches describe the name it is left with.
    QCOMPARE(latchesText(text6Latches(b.vars)), latchesText(nameLatchesFor(typedAfter, qint16(expectedLength))));
}

void TestSubjectRemoval::latchesAfterRemove_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("varsBefore");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("varsAfter");

    // Text6 keeps the name: it stays latched, so no letter gets in after its
    // digits.
    QTest::newRow("regression, Uncomplete Subject Name opened AB10's latch")
        << Three << "m=5 c=1 d=1" << "ab10" << "m=5 c=1 d=1";
    QTest::newRow("regression, Subject Not Found opened EE999's latch")
        << Three << "m=5 c=1 d=1" << "EE999" << "m=5 c=1 d=1";
    QTest::newRow("regression, a removal opened the kept name's latch")
        << Three << "m=5 c=1 d=1" << "CS101" << "m=5 c=1 d=1";
    // The old m of 7 is replaced, not kept: A10 has one letter, and with three digits to follow
    // that makes 4. By the same count AB10 and CS101 give 5.
    QTest::newRow("a kept name is described afresh: A10 latched at 4")
        << Three << "m=7 c=1 d=1" << "A10" << "m=4 c=1 d=1";
    // Letters only, an empty name, or a field emptied with the table: open, m kept.
    QTest::newRow("letters only kept: open") << Three << "m=5" << "MATHS" << "m=5";
    QTest::newRow("empty name: open") << Three << "m=5" << "" << "m=5";
    // CS101 was typed, but the table is now empty and so is Text6. The latches must follow the
    // emptied field, not the name that was removed.
    QTest::newRow("the last subject: the emptied field is open")
        << "CS101 7 05/03/2003 09:00-11:00" << "m=5 c=1 d=1" << "CS101" << "m=5";
    // The add panel's latches are Text1's.
    QTest::newRow("Text1's latches untouched")
        << Three << "n=1 X=6 p=1 m=5 c=1 d=1" << "EE99" << "n=1 X=6 p=1 m=5 c=1 d=1";
}

void TestSubjectRemoval::latchesAfterRemove()
{
    QFETCH(QString, table);
    QFETCH(QString, varsBefore);
    QFETCH(QString, typed);
    QFETCH(QString, varsAfter);

    Bench b;
    fillTable(b.table, table);
    b.form.removeEnabled = true;
    b.vars = formVariables(varsBefore);
    b.form.setFieldText(FieldId::Text6, typed);
    removeSubject(b.ctx);
    // Comparing the full description of the variables also catches a change to one that the row
    // does not name, since those are expected to be 0.
    QCOMPARE(describe(b.vars), describe(formVariables(varsAfter)));
}

void TestSubjectRemoval::messageBoxShowsChangesAlreadyMade_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("expectedLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("seen");

    // The window as it stands before the press has any effect. Finding it in a snapshot proves
    // that the message came before the removal and before the entry controls were enabled.
    const QString before = "table[" + Three + "] slots[s8=CS101 m9=CS101 t11=CS101 w9=MA201] entry-off remove-on";
    const QString entry = "entry[" + kEmptyEntry + "] ";
    QTest::newRow("nothing removed before the report")
        << Three << 0 << "" << QStringList{entry + "text6[] chosen[CS101] " + before};
    // Text6 already reads CS10 while the box is open, so the change to upper case comes before the
    // check for completeness.
    QTest::newRow("upper case before Uncomplete Subject Name")
        << Three << 5 << "cs10" << QStringList{entry + "text6[CS10] chosen[CS101] " + before};
    QTest::newRow("regression, an empty name reported twice before any removal")
        << Three << 5 << "" << QStringList{entry + "text6[] chosen[CS101] " + before};
    // Here the box opens last: entry is already on, remove is off and Text6 has been emptied. The
    // chosen CS101 and the slots stay, since EE999 matches none of them.
    QTest::newRow("Subject Not Found after every change")
        << "" << 5 << "ee999"
        << QStringList{entry
                       + "text6[] chosen[CS101] table[] slots[s8=CS101 m9=CS101 t11=CS101 w9=MA201] entry-on "
                         "remove-off"};
}

void TestSubjectRemoval::messageBoxShowsChangesAlreadyMade()
{
    QFETCH(QString, table);
    QFETCH(int, expectedLength);
    QFETCH(QString, typed);
    QFETCH(QStringList, seen);

    Bench b;
    setUp(b, {table, Placed, "CS101"});
    b.form.entryEnabled = false;
    b.form.removeEnabled = true;
    b.vars.m = qint16(expectedLength);
    b.form.setFieldText(FieldId::Text6, typed);
    removeSubject(b.ctx);
    // Each entry in seen was recorded inside showMessage, so it holds the window as the user would
    // see it behind the open box, not the final state.
    QCOMPARE(b.messages.seen, seen);
}

void TestSubjectRemoval::removeKeepsBoundariesAndOtherVariables()
{
    Bench b;
    setUp(b, {Three, Placed, "CS101"});
    moveSomeBoundaries(b.grid);
    // Captured after the moves, so the later comparison fails if a removal puts the boundaries
    // back to their starting positions.
    const Geometry moved = geometryOf(b.grid);
    b.vars = {1, 5, 1, 5, 1, 1, 0};
    // Stands for a half-typed new subject. Removing another subject must leave it alone, unlike
    // removeAllSubjects, which empties these fields.
    setEntry(b.form, QStringLiteral("PH3 1 2 3 4 5 6 7 8"));
    b.form.setFieldText(FieldId::Text6, QStringLiteral("CS101"));

    removeSubject(b.ctx);

    QCOMPARE(slotsText(b.grid), QStringLiteral("w9=MA201"));
    QVERIFY(geometryOf(b.grid) == moved);
    QCOMPARE(entryText(b.form), QStringLiteral("PH3 1 2 3 4 5 6 7 8"));
    QCOMPARE(b.vars.n, qint16(1));
    QCOMPARE(b.vars.X, qint16(5));
    QCOMPARE(b.vars.p, qint16(1));
    QCOMPARE(b.vars.m, qint16(5));
}

void TestSubjectRemoval::removeAll_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("placed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("moveBoundaries");

    QTest::newRow("full window, boundaries moved") << SixRows << "*=CS101" << "CS101" << true;
    QTest::newRow("some subjects, boundaries as at start") << Three << Placed << "MA201" << false;
    QTest::newRow("empty window") << "" << "" << "" << false;
}

void TestSubjectRemoval::removeAll()
{
    QFETCH(QString, table);
    QFETCH(QString, placed);
    QFETCH(QString, chosen);
    QFETCH(bool, moveBoundaries);

    Bench b;
    setUp(b, {table, placed, chosen});
    if (moveBoundaries)
        moveSomeBoundaries(b.grid);
    const Geometry geometry = geometryOf(b.grid);
    // X and m get different values, 5 and 6, so the checks at the end would notice if the two were
    // mixed up.
    b.vars = {1, 5, 1, 6, 1, 1, 0};
    // Walks the enumerators by number, so Text1 to Text10 must be consecutive. Text6 is among them
    // and has to be emptied as well.
    for (int f = int(FieldId::Text1); f <= int(FieldId::Text10); ++f)
        b.form.setFieldText(FieldId(f), QStringLiteral("1"));
    b.form.entryEnabled = false;
    b.form.removeEnabled = true;

    removeAllSubjects(b.ctx);

    QCOMPARE(b.messages.shown, QStringList());
    QCOMPARE(tableText(b.table), QString());
    QCOMPARE(slotsText(b.grid), QString());
    QCOMPARE(b.grid.chosenSubject(), QString());
    QVERIFY(geometryOf(b.grid) == geometry);
    for (int f = int(FieldId::Text1); f <= int(FieldId::Text10); ++f)
        QCOMPARE(b.form.fieldText(FieldId(f)), QString());
    QCOMPARE(b.form.entryEnabled, true);
    QCOMPARE(b.form.removeEnabled, false);
    QCOMPARE(b.vars.n, qint16(0));
    QCOMPARE(b.vars.p, qint16(0));
    QCOMPARE(b.vars.c, qint16(0));
    QCOMPARE(b.vars.d, qint16(0));
    // X and m keep their values while n, p, c and d return to 0, so this is not a full reset of
    // the variables.
    QCOMPARE(b.vars.X, qint16(5));
    QCOMPARE(b.vars.m, qint16(6));
}

// This main creates no application object, so nothing tested here may depend on widgets or a
// running event loop. The .moc include after it is needed because the Q_OBJECT class is declared
// in a .cpp file.
QTEST_APPLESS_MAIN(TestSubjectRemoval)
#include "test_subjectremoval.moc"
