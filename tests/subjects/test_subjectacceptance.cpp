/*
 * Checks acceptSubject, one press of Ok, on a Bench: plain-value fields, a real exam table and
 * recorded messages. Most tests are table-driven: a _data method describes the state before a
 * press and the outcome, and its partner sets up a fresh Bench, presses once and compares. They
 * cover the message, fields, choice and table, then the variables that go with the name field,
 * then what was visible while a message box was open. The last test keeps one Bench through 5000
 * random presses and checks rules that must hold after each of them.
 */
#include "subjectacceptance.h"

#include "formvariablestext.h"
#include "subjectbench.h"
#include "subjectoracle.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

using namespace slotwise;
using namespace slotwise::testing;

namespace {

// The message texts come from the program's own constants, so the tests follow a change of wording
// and check only which message appears.
const QString Missing = QString::fromUtf16(msg::MissingInformation);
const QString WrongDate = QString::fromUtf16(msg::WrongDate);
const QString WrongSection = QString::fromUtf16(msg::WrongSection);
const QString OldDate = QString::fromUtf16(msg::OldDate);
const QString OnTable = QString::fromUtf16(msg::AlreadyOnTable);
const QString CheckTime = QString::fromUtf16(msg::CheckExamTime);
const QString Clash = QString::fromUtf16(msg::ExamClash);
const QString Uncomplete = QString::fromUtf16(msg::UncompleteName);
const QString Full = QString::fromUtf16(msg::TableFull);

// Registered for the day that Bench takes as today, so a new exam on 5 March meets it in the clash
// check and one on another date does not.
const QString MA201 = QStringLiteral("MA201 1 05/03/2003 09:00-11:00");
// Fills all six rows, each on a date of its own from 6 to 11 March 2003.
const QString SixRows = QStringLiteral("AA101 1 06/03/2003 09:00-11:00 | BB101 2 07/03/2003 09:00-11:00"
                                       " | CC101 3 08/03/2003 09:00-11:00 | DD101 4 09/03/2003 09:00-11:00"
                                       " | EE101 5 10/03/2003 09:00-11:00 | FF101 6 11/03/2003 09:00-11:00");

// One press: the state before it, then its single message (or none) and
// the fields, ChosenSubject and table after it.
void press(const QString &name, const QString &table, const QString &chosen, int expectedLength, const QString &entry,
           const QString &message, const QString &entryAfter, const QString &chosenAfter, const QString &tableAfter)
{
    // No message is an empty list, which expects that no box opens; a list with one empty text
    // would expect a box.
    QTest::newRow(qPrintable(name)) << table << chosen << expectedLength << entry
                                    << (message.isEmpty() ? QStringList() : QStringList{message}) << entryAfter
                                    << chosenAfter << tableAfter;
}

// A refusal that changes nothing but the fields as given.
void refused(const QString &name, const QString &table, int expectedLength, const QString &entry,
             const QString &message, const QString &entryAfter)
{
    // The choice is empty before and after, and the table must come back unchanged. Rows that
    // start with a subject chosen need press instead.
    press(name, table, QString(), expectedLength, entry, message, entryAfter, QString(), table);
}

// A press that writes its subject into the given table.
void accepted(const QString &name, const QString &table, int expectedLength, const QString &entry,
              const QString &chosenAfter, const QString &tableAfter)
{
    // An accepted press shows no message, empties all nine entry fields and chooses the subject.
    // It starts without a choice here, so the case that replaces one calls press.
    press(name, table, QString(), expectedLength, entry, QString(), kEmptyEntry, chosenAfter, tableAfter);
}

} // namespace

class TestSubjectAcceptance : public QObject {
    Q_OBJECT
private slots:
    void acceptance_data();
    void acceptance();
    void latchesAfterPress_data();
    void latchesAfterPress();
    void messageBoxShowsChangesAlreadyMade_data();
    void messageBoxShowsChangesAlreadyMade();
    void pressLeavesOtherVariablesAlone();
    void neverFailsOnAnyFieldTexts();
};

void TestSubjectAcceptance::acceptance_data()
{
    // Together the rows pin down the order of the checks. Selecting by a complete registered name
    // comes before missing information, missing information before wrong date, and wrong date
    // before wrong section. A name already on the table is reported before an empty exam time and
    // before a full table, and a clash before an uncomplete name. Moving a check changes the
    // message for an entry that breaks two rules at once.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("expectedLength");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("entryAfter");
    QTest::addColumn<QString>("chosenAfter");
    QTest::addColumn<QString>("tableAfter");

    // Today is 5 March 2003 in every row.

    // Accepted.
    accepted("accepted: upper case, zeros, first row", "", 5, "cs101 7 5 3 2003 9 0 11 0", "CS101",
             "CS101 7 05/03/2003 09:00-11:00");
    // Row 2 is the free one between two held rows, so the subject goes there, not below them.
    accepted("accepted into the first gap", "AA101 1 06/03/2003 09:00-11:00 | | BB101 1 07/03/2003 09:00-11:00", 5,
             "CS101 12 10 3 2003 13 30 15 0", "CS101",
             "AA101 1 06/03/2003 09:00-11:00 | CS101 12 10/03/2003 13:30-15:00 | BB101 1 07/03/2003 09:00-11:00");
    // The end is stored as typed: the table keeps 09:00 and does not show 21:00.
    accepted("accepted: end before start runs across noon", "", 5, "CS101 7 5 3 2003 10 0 9 0", "CS101",
             "CS101 7 05/03/2003 10:00-09:00");
    // Five letters and three digits. The end 00:00 reads before 23:59, but it is an end equal to
    // the start that gets refused, so this is stored too.
    accepted("accepted: eight-character name", "", 8, "ABCDE123 50 31 12 2030 23 59 0 0", "ABCDE123",
             "ABCDE123 50 31/12/2030 23:59-00:00");
    press("accepted replaces the choice", MA201, "MA201", 5, "CS101 7 6 3 2003 9 0 11 0", "", kEmptyEntry, "CS101",
          MA201 + " | CS101 7 06/03/2003 09:00-11:00");

    // Selecting a registered subject by its complete name.
    press("selects with every other field empty", MA201, "", 5, "MA201 _ _ _ _ _ _ _ _", "", "MA201 _ _ _ _ _ _ _ _",
          "MA201", MA201);
    // Day 5 and start hour 9 get their zeros although the press only selects, and the fields stay
    // filled, where accepting would empty them.
    press("selects, keeping the zeros put in", MA201, "", 5, "MA201 _ 5 _ _ 9 _ _ _", "", "MA201 _ 05 _ _ 09 _ _ _",
          "MA201", MA201);
    press("selects with X 0", MA201, "CS101", 0, "MA201 _ _ _ _ _ _ _ _", "", "MA201 _ _ _ _ _ _ _ _", "MA201", MA201);
    // This lookup respects letter case, so ma201 is not found and the empty fields bring Missing
    // Information, which puts the name in upper case.
    refused("no selecting in another letter case", MA201, 5, "ma201 _ _ _ _ _ _ _ _", Missing, "MA201 _ _ _ _ _ _ _ _");
    // Complete is judged from the name itself, whatever X holds.
    press("regression, no selecting below X: complete name selects", MA201, "", 6, "MA201 _ _ _ _ _ _ _ _", "",
          "MA201 _ _ _ _ _ _ _ _", "MA201", MA201);
    // Every field is filled with a valid exam, yet MA201 in its registered letter case selects
    // instead of bringing Already On The Table.
    press("regression, no selecting below X: the other fields filled", MA201, "CS101", 7, "MA201 7 6 3 2003 9 0 11 0",
          "", "MA201 7 06 03 2003 09 00 11 00", "MA201", MA201);
    // MA20 is on the table and its length equals X, but two digits do not make a complete name.
    refused("no selecting with a short name at X", "MA20 1 06/03/2003 09:00-11:00", 4, "MA20 _ _ _ _ _ _ _ _", Missing,
            "MA20 _ _ _ _ _ _ _ _");
    refused("no selecting with letters only", "MATHS 1 06/03/2003 09:00-11:00", 5, "MATHS _ _ _ _ _ _ _ _", Missing,
            "MATHS _ _ _ _ _ _ _ _");

    // Missing information, one row per entry field.
    const QStringList typed = QStringLiteral("cs101 7 5 3 2003 9 0 11 0").split(u' ');
    // Only day, month and the four time parts are padded; section and year stay as typed.
    const QStringList shown = QStringLiteral("CS101 7 05 03 2003 09 00 11 00").split(u' ');
    const QStringList names{"name",       "section",      "day",      "month",     "year",
                            "start hour", "start minute", "end hour", "end minute"};
    // The names stand in the field order of setEntry, so index i blanks the same field on both
    // sides: for i = 2 the day is _ in the entry and _ afterwards, since an empty field gets no
    // zeros.
    for (int i = 0; i < names.size(); ++i) {
        QStringList in = typed, out = shown;
        in[i] = out[i] = QStringLiteral("_");
        refused("missing " + names[i], "", 5, in.join(u' '), Missing, out.join(u' '));
    }
    // Day 0 would be a wrong date, but the empty section is reported first.
    refused("missing information before wrong date", "", 5, "cs101 _ 0 3 2003 9 0 11 0", Missing,
            "CS101 _ 00 03 2003 09 00 11 00");

    // Wrong date; the name stays as typed.
    refused("day 0", "", 5, "cs101 7 0 3 2003 9 0 11 0", WrongDate, "cs101 7 00 03 2003 09 00 11 00");
    refused("day 00", "", 5, "CS101 7 00 3 2003 9 0 11 0", WrongDate, "CS101 7 00 03 2003 09 00 11 00");
    refused("month 0", "", 5, "CS101 7 5 0 2003 9 0 11 0", WrongDate, "CS101 7 05 00 2003 09 00 11 00");
    // The year gets no zero put in: 0 stays 0, unlike the month in the row above.
    refused("year 0", "", 5, "CS101 7 5 3 0 9 0 11 0", WrongDate, "CS101 7 05 03 0 09 00 11 00");
    refused("year 0000", "", 5, "CS101 7 5 3 0000 9 0 11 0", WrongDate, "CS101 7 05 03 0000 09 00 11 00");
    refused("wrong date before wrong section", "", 5, "CS101 0 0 3 2003 9 0 11 0", WrongDate,
            "CS101 0 00 03 2003 09 00 11 00");

    // The day must exist in that month of that year.
    refused("regression, nonexistent date passed: 31 February", "", 5, "CS101 7 31 2 2004 9 0 11 0", WrongDate,
            "CS101 7 31 02 2004 09 00 11 00");
    // The dates of this group, taken as year, month and day numbers, all lie after today, so the
    // Old Date check cannot be what refuses them.
    refused("regression, nonexistent date passed: 30 February of a leap year", "", 5, "CS101 7 30 2 2004 9 0 11 0",
            WrongDate, "CS101 7 30 02 2004 09 00 11 00");
    refused("regression, nonexistent date passed: 29 February outside a leap year", "", 5, "CS101 7 29 2 2030 9 0 11 0",
            WrongDate, "CS101 7 29 02 2030 09 00 11 00");
    // 2100 divides by 100 but not by 400, so it has no 29 February.
    refused("regression, nonexistent date passed: 29 February of a century", "", 5, "CS101 7 29 2 2100 9 0 11 0",
            WrongDate, "CS101 7 29 02 2100 09 00 11 00");
    refused("regression, nonexistent date passed: 31 April", "", 5, "CS101 7 31 4 2003 9 0 11 0", WrongDate,
            "CS101 7 31 04 2003 09 00 11 00");
    refused("regression, nonexistent date passed: 31 November", "", 5, "CS101 7 31 11 2003 9 0 11 0", WrongDate,
            "CS101 7 31 11 2003 09 00 11 00");
    refused("regression, nonexistent date passed: month 13", "", 5, "CS101 7 1 13 2003 9 0 11 0", WrongDate,
            "CS101 7 01 13 2003 09 00 11 00");
    refused("regression, nonexistent date passed: day 32", "", 5, "CS101 7 32 3 2003 9 0 11 0", WrongDate,
            "CS101 7 32 03 2003 09 00 11 00");
    accepted("29 February of a leap year", "", 5, "CS101 7 29 2 2028 9 0 11 0", "CS101",
             "CS101 7 29/02/2028 09:00-11:00");
    accepted("30 April", "", 5, "CS101 7 30 4 2003 9 0 11 0", "CS101", "CS101 7 30/04/2003 09:00-11:00");

    // Wrong section.
    refused("section 0", "", 5, "CS101 0 5 3 2003 9 0 11 0", WrongSection, "CS101 0 05 03 2003 09 00 11 00");
    // A wrong section leaves the name as typed, so cs101 stays in lower case, as with a wrong
    // date.
    refused("section 00", "", 5, "cs101 00 5 3 2003 9 0 11 0", WrongSection, "cs101 00 05 03 2003 09 00 11 00");

    // Old date; the name is shown in upper case.
    refused("yesterday is old", "", 5, "cs101 7 4 3 2003 9 0 11 0", OldDate, "CS101 7 04 03 2003 09 00 11 00");
    // Day 10 and month 12 are both above today's 5 and 3; the year alone makes it old.
    refused("later month of last year is old", "", 5, "CS101 7 10 12 2002 9 0 11 0", OldDate,
            "CS101 7 10 12 2002 09 00 11 00");
    accepted("later this month", "", 5, "CS101 7 10 3 2003 9 0 11 0", "CS101", "CS101 7 10/03/2003 09:00-11:00");
    // Day 1 is below today's 5, but the later month decides.
    accepted("earlier day of next month", "", 5, "CS101 7 1 4 2003 9 0 11 0", "CS101",
             "CS101 7 01/04/2003 09:00-11:00");
    accepted("earlier month of next year", "", 5, "CS101 7 1 1 2004 9 0 11 0", "CS101",
             "CS101 7 01/01/2004 09:00-11:00");
    // Dates compare as year, month and day numbers, not as texts ("3" > "2003").
    refused("regression, dates compared as text: year 3 is old", "", 5, "cs101 7 5 3 3 9 0 11 0", OldDate,
            "CS101 7 05 03 3 09 00 11 00");
    // As text 203 sorts after 2003, because 3 follows 0 in the third place; as a number it is long
    // past.
    refused("regression, dates compared as text: year 203 is old", "", 5, "CS101 7 5 3 203 9 0 11 0", OldDate,
            "CS101 7 05 03 203 09 00 11 00");
    refused("regression, dates compared as text: year 0203 is old", "", 5, "CS101 7 5 3 0203 9 0 11 0", OldDate,
            "CS101 7 05 03 0203 09 00 11 00");

    // Already on the table: the typed name is chosen and the fields emptied.
    press("already on the table in lower case", MA201, "", 5, "ma201 7 6 3 2003 9 0 11 0", OnTable, kEmptyEntry,
          "ma201", MA201);
    // Start and end are both 09:00, which would bring the time message, but the listed name is
    // reported first.
    press("already on the table before the time check", MA201, "", 5, "ma201 7 6 3 2003 9 0 9 0", OnTable, kEmptyEntry,
          "ma201", MA201);

    // Empty exam time, compared after the zeros are put in.
    refused("start equals end", "", 5, "CS101 7 5 3 2003 10 0 10 0", CheckTime, "CS101 7 05 03 2003 10 00 10 00");
    // 9 and 0 become 09 and 00, the same texts as the end.
    refused("start equals end once padded", "", 5, "CS101 7 5 3 2003 9 0 09 00", CheckTime,
            "CS101 7 05 03 2003 09 00 09 00");
    accepted("same hour, other minutes", "", 5, "CS101 7 5 3 2003 10 0 10 30", "CS101",
             "CS101 7 05/03/2003 10:00-10:30");

    // Exams on the same day.
    refused("clash with that day's exam", MA201, 5, "CS101 7 5 3 2003 10 0 12 0", Clash,
            "CS101 7 05 03 2003 10 00 12 00");
    refused("enclosing that day's exam", MA201, 5, "CS101 7 5 3 2003 8 0 12 0", Clash,
            "CS101 7 05 03 2003 08 00 12 00");
    // The new exam starts at 11:00 as MA201 ends, and touching is no clash.
    accepted("meets that day's exam", MA201, 5, "CS101 7 5 3 2003 11 0 12 0", "CS101",
             MA201 + " | CS101 7 05/03/2003 11:00-12:00");
    accepted("same time on another day", MA201, 5, "CS101 7 6 3 2003 9 0 11 0", "CS101",
             MA201 + " | CS101 7 06/03/2003 09:00-11:00");
    // Every exam of that day is compared, not only the first row with that
    // date (row 2 here; the clashes are with rows 4 and 5).
    const QString sameDay = QStringLiteral("AA101 1 06/03/2003 09:00-11:00 | BB101 1 05/03/2003 08:00-09:00"
                                           " | CC101 1 07/03/2003 09:00-11:00 | DD101 1 05/03/2003 13:00-15:00"
                                           " | EE101 1 05/03/2003 16:00-17:00");
    // 14:00-16:00 overlaps 13:00-15:00 in row 4 and only touches row 5, which starts at 16:00.
    refused("regression, only the first exam that day compared: row 4", sameDay, 5, "CS101 7 5 3 2003 14 0 16 0", Clash,
            "CS101 7 05 03 2003 14 00 16 00");
    // Row 4 is over at 15:00, so the clash is with row 5 alone, from 16:00 to 16:30.
    refused("regression, only the first exam that day compared: row 5", sameDay, 5, "CS101 7 5 3 2003 15 30 16 30",
            Clash, "CS101 7 05 03 2003 15 30 16 30");
    // 10:00-12:00 keeps clear of 08:00-09:00, 13:00-15:00 and 16:00-17:00, and the subject takes
    // row 6, the last free one.
    accepted("fits between every exam that day", sameDay, 5, "CS101 7 5 3 2003 10 0 12 0", "CS101",
             sameDay + " | CS101 7 05/03/2003 10:00-12:00");

    // Name length.
    // A complete name: letters, then exactly three digits; X plays no part.
    refused("name one digit short", "", 5, "CS10 7 5 3 2003 9 0 11 0", Uncomplete, "CS10 7 05 03 2003 09 00 11 00");
    refused("name one digit long", "", 5, "CS1010 7 5 3 2003 9 0 11 0", Uncomplete, "CS1010 7 05 03 2003 09 00 11 00");
    refused("name without letters", "", 3, "101 7 5 3 2003 9 0 11 0", Uncomplete, "101 7 05 03 2003 09 00 11 00");
    // MATHS has five characters, the same as X, so a length test alone would pass it.
    refused("regression, X left at 5 by CS101 passed MATHS", "", 5, "MATHS 7 5 3 2003 9 0 11 0", Uncomplete,
            "MATHS 7 05 03 2003 09 00 11 00");
    refused("regression, X set at 4 by C, 1 passed CS10", "", 4, "CS10 7 5 3 2003 9 0 11 0", Uncomplete,
            "CS10 7 05 03 2003 09 00 11 00");
    accepted("regression, name shorter than X refused: complete is complete", "", 6, "CS101 7 5 3 2003 9 0 11 0",
             "CS101", "CS101 7 05/03/2003 09:00-11:00");
    accepted("regression, name longer than X refused: complete is complete", "", 4, "CS101 7 5 3 2003 9 0 11 0",
             "CS101", "CS101 7 05/03/2003 09:00-11:00");
    accepted("regression, X still 0 refused a complete name", "", 0, "CS101 7 5 3 2003 9 0 11 0", "CS101",
             "CS101 7 05/03/2003 09:00-11:00");
    accepted("one letter and three digits", "", 0, "c123 7 5 3 2003 9 0 11 0", "C123", "C123 7 05/03/2003 09:00-11:00");
    // The name is tested also when another exam shares the date.
    refused("regression, name length skipped on a shared date", MA201, 4, "CS10 7 5 3 2003 13 0 14 0", Uncomplete,
            "CS10 7 05 03 2003 13 00 14 00");
    // 10:00-12:00 runs into MA201's 09:00-11:00 and CS10 lacks a digit; the clash is what gets
    // shown.
    refused("clash reported before the name length", MA201, 4, "CS10 7 5 3 2003 10 0 12 0", Clash,
            "CS10 7 05 03 2003 10 00 12 00");

    // An empty name never selects, though a free row's Subject cell is empty.
    refused("regression, empty name selected a free row: all empty", "", 0, kEmptyEntry, Missing, kEmptyEntry);
    refused("regression, empty name selected a free row: rest filled", MA201, 0, "_ 7 5 3 2003 9 0 11 0", Missing,
            "_ 7 05 03 2003 09 00 11 00");

    // A full table refuses, leaving the choice and the fields as they were.
    press("regression, full table chose the subject and wrote nothing", SixRows, "FF101", 5,
          "cs107 7 5 4 2003 9 0 11 0", Full, "cs107 7 05 04 2003 09 00 11 00", "FF101", SixRows);
    // Selecting writes nothing, so a full table does not stand in its way.
    press("full table still selects", SixRows, "FF101", 5, "CC101 _ _ _ _ _ _ _ _", "", "CC101 _ _ _ _ _ _ _ _",
          "CC101", SixRows);
    // The name is found before the lack of room is reported, and the choice becomes cc101 as
    // typed, not the CC101 of row 3.
    press("full table: a listed name is already on the table", SixRows, "FF101", 6, "cc101 7 5 4 2003 9 0 11 0",
          OnTable, kEmptyEntry, "cc101", SixRows);
}

void TestSubjectAcceptance::acceptance()
{
    QFETCH(QString, table);
    QFETCH(QString, chosen);
    QFETCH(int, expectedLength);
    QFETCH(QString, entry);
    QFETCH(QStringList, messages);
    QFETCH(QString, entryAfter);
    QFETCH(QString, chosenAfter);
    QFETCH(QString, tableAfter);

    Bench b;
    fillTable(b.table, table);
    // Needs table texts in exactly the form tableText writes; a row spelled otherwise stops here
    // and is not blamed on the press.
    QCOMPARE(tableText(b.table), table); // the fixture reads back as written
    b.grid.setChosenSubject(chosen);
    b.vars.X = qint16(expectedLength);
    // Both start at 1, so a press that leaves the name field empty, or with letters only, has to
    // set them back to 0.
    b.vars.p = b.vars.n = 1;
    setEntry(b.form, entry);

    acceptSubject(b.ctx);

    QCOMPARE(b.messages.shown, messages);
    QCOMPARE(entryText(b.form), entryAfter);
    QCOMPARE(b.grid.chosenSubject(), chosenAfter);
    QCOMPARE(tableText(b.table), tableAfter);
    // The name field's latches describe the name it is left with.
    QCOMPARE(latchesText(text1Latches(b.vars)),
             latchesText(nameLatchesFor(b.form.fieldText(FieldId::Text1), qint16(expectedLength))));
}

void TestSubjectAcceptance::latchesAfterPress_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("varsBefore");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("varsAfter");

    // A refusal keeps the name: it stays latched, so no letter gets in after
    // its digits and digits go on up to its complete length.
    QTest::newRow("regression, Missing Information opened CS10's latch")
        << "" << "n=1 X=5 p=1" << "cs10 _ _ _ _ _ _ _ _" << "n=1 X=5 p=1";
    QTest::newRow("regression, Wrong Date opened CS10's latch")
        << "" << "n=1 X=5 p=1" << "CS10 7 0 3 2003 9 0 11 0" << "n=1 X=5 p=1";
    QTest::newRow("regression, Uncomplete Subject Name opened CS1010's latch")
        << "" << "n=1 X=5 p=1" << "CS1010 7 5 3 2003 9 0 11 0" << "n=1 X=5 p=1";
    QTest::newRow("regression, selecting opened the chosen name's latch")
        << MA201 << "n=1 X=5 p=1" << "MA201 _ _ _ _ _ _ _ _" << "n=1 X=5 p=1";
    // One letter and three digits make four characters, so X goes from 7 to 4.
    QTest::newRow("a kept name is described afresh: C1 latched at 4")
        << "" << "n=1 X=7 p=1" << "C1 _ _ _ _ _ _ _ _" << "n=1 X=4 p=1";
    // A name without digits, or an emptied field, is open; X keeps its value.
    QTest::newRow("letters only kept: open") << "" << "X=5" << "MATHS _ _ _ _ _ _ _ _" << "X=5";
    QTest::newRow("accepted: the emptied field is open") << "" << "n=1 X=5 p=1" << "CS101 7 5 3 2003 9 0 11 0" << "X=5";
    QTest::newRow("Already On The Table: the emptied field is open")
        << MA201 << "n=1 X=5 p=1" << "ma201 7 6 3 2003 9 0 11 0" << "X=5";
    // Text6's latches are not the add panel's.
    QTest::newRow("Text6's latches untouched")
        << "" << "n=1 X=5 p=1 m=6 c=1 d=1" << "CS10 _ _ _ _ _ _ _ _" << "n=1 X=5 p=1 m=6 c=1 d=1";
}

void TestSubjectAcceptance::latchesAfterPress()
{
    QFETCH(QString, table);
    QFETCH(QString, varsBefore);
    QFETCH(QString, entry);
    QFETCH(QString, varsAfter);

    Bench b;
    fillTable(b.table, table);
    b.vars = formVariables(varsBefore);
    setEntry(b.form, entry);
    acceptSubject(b.ctx);
    // Both sides go through describe, so the order in which a row lists its variables does not
    // matter.
    QCOMPARE(describe(b.vars), describe(formVariables(varsAfter)));
}

void TestSubjectAcceptance::messageBoxShowsChangesAlreadyMade_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("seen");

    QTest::newRow("zeros and upper case before Missing Information")
        << "" << "cs101 _ 5 3 2003 9 0 11 0"
        << "entry[CS101 _ 05 03 2003 09 00 11 00] text6[] chosen[] table[] slots[] entry-on remove-off";
    QTest::newRow("zeros before Wrong Date")
        << "" << "cs101 7 0 3 2003 9 0 11 0"
        << "entry[cs101 7 00 03 2003 09 00 11 00] text6[] chosen[] table[] slots[] entry-on remove-off";
    QTest::newRow("upper case before Old Date")
        << "" << "cs101 7 4 3 2003 9 0 11 0"
        << "entry[CS101 7 04 03 2003 09 00 11 00] text6[] chosen[] table[] slots[] entry-on remove-off";
    // With the box open the fields are still filled and nothing is chosen; once it closes, ma201
    // is chosen and the fields are emptied, as the acceptance rows show.
    QTest::newRow("choice and emptying after Already On The Table")
        << MA201 << "ma201 7 6 3 2003 9 0 11 0"
        << "entry[ma201 7 06 03 2003 09 00 11 00] text6[] chosen[] table[" + MA201 + "] slots[] entry-on remove-off";
    QTest::newRow("enabled states change after The Exam Table Is Full")
        << SixRows << "cs107 7 5 4 2003 9 0 11 0"
        << "entry[cs107 7 05 04 2003 09 00 11 00] text6[] chosen[] table[" + SixRows + "] slots[] entry-on remove-off";
}

void TestSubjectAcceptance::messageBoxShowsChangesAlreadyMade()
{
    QFETCH(QString, table);
    QFETCH(QString, entry);
    QFETCH(QString, seen);

    Bench b;
    fillTable(b.table, table);
    b.vars.X = 5;
    setEntry(b.form, entry);
    acceptSubject(b.ctx);
    // The snapshot is taken inside showMessage, and the one-element list also demands exactly one
    // box.
    QCOMPARE(b.messages.seen, QStringList{seen});
}

void TestSubjectAcceptance::pressLeavesOtherVariablesAlone()
{
    Bench b;
    b.vars = {1, 5, 1, 6, 1, 1, 0};
    setEntry(b.form, QStringLiteral("CS101 7 5 3 2003 9 0 11 0"));
    // Text6 is not among the nine entry fields, so accepting CS101 must leave its text alone.
    b.form.setFieldText(FieldId::Text6, QStringLiteral("MA20"));
    acceptSubject(b.ctx);
    QCOMPARE(b.messages.shown, QStringList());
    QCOMPARE(b.vars.n, qint16(0));
    QCOMPARE(b.vars.p, qint16(0));
    QCOMPARE(b.vars.X, qint16(5));
    QCOMPARE(b.vars.m, qint16(6));
    QCOMPARE(b.vars.c, qint16(1));
    QCOMPARE(b.vars.d, qint16(1));
    QCOMPARE(b.form.fieldText(FieldId::Text6), QStringLiteral("MA20"));
}

// Random texts of every kind in every field, many presses in a row with
// removals between them: no press may fail, and the table stays sound.
void TestSubjectAcceptance::neverFailsOnAnyFieldTexts()
{
    // Mostly texts a field can hold, so that presses get far; else anything.
    const std::array<QStringList, 9> plausible{{
        {"CS101", "MA201", "cs101", "PH301", "bi110", "CH220", "EE9", "ABCDEFGH", "EE901", "ABCDE123"},
        {"1", "7", "50", "0"},
        {"5", "05", "10", "29", "31"},
        {"3", "4", "2", "12"},
        {"2003", "2004", "2030"},
        {"9", "10", "11", "13"},
        {"0", "30"},
        {"9", "10", "11", "13"},
        {"0", "30"},
    }};
    const QStringList anything{
        "",  "0",   "00",    "99",  "999999999999999999999", "-1", "+3", " 5", "x", "ABCDEFGH123", "\u00df", "\u0663",
        ":", " - ", "10:00", "1\n2"};
    const QStringList acceptanceMessages{Missing,   WrongDate, WrongSection, OldDate, OnTable,
                                         CheckTime, Clash,     Uncomplete,   Full};
    QRandomGenerator random(5032003);
    // Shared by all presses, so rows and choice build up; a fresh one each time could not bring a
    // clash, a full table or a name already listed.
    Bench b;
    QHash<QString, int> outcomes;
    for (int i = 0; i < 5000; ++i) {
        for (size_t f = 0; f < kEntryOrder.size(); ++f) {
            // About one field in five takes any text, so all nine are plausible in roughly 13 of
            // 100 presses (0.8 to the ninth power).
            const QStringList &from = random.bounded(5) == 0 ? anything : plausible[f];
            b.form.setFieldText(kEntryOrder[f], from[int(random.bounded(from.size()))]);
        }
        const qsizetype nameLength = b.form.fieldText(FieldId::Text1).size();
        b.vars.X = qint16(random.bounded(2) == 0 ? nameLength : random.bounded(10));
        // Kept because the press may change X, as the C1 row above shows with 7 becoming 4, while
        // nameLatchesFor needs the value from before.
        const qint16 expectedBefore = b.vars.X;
        std::array<ExamCells, ExamTable::RowCount> before;
        for (int row = 1; row <= ExamTable::RowCount; ++row)
            before[row - 1] = b.table.examCells(row);
        b.messages.shown.clear();

        acceptSubject(b.ctx);

        QVERIFY(b.messages.shown.size() <= 1);
        QCOMPARE(latchesText(text1Latches(b.vars)),
                 latchesText(nameLatchesFor(b.form.fieldText(FieldId::Text1), expectedBefore)));
        QStringList names;
        int written = 0;
        for (int row = 1; row <= ExamTable::RowCount; ++row) {
            const ExamCells cells = b.table.examCells(row);
            // A free row must be blank in every cell, and a subject may stand in one row only.
            if (cells.subject.isEmpty())
                QCOMPARE(cells, ExamCells{});
            else
                QVERIFY2(!names.contains(cells.subject), qPrintable(cells.subject));
            names << cells.subject;
            if (cells == before[row - 1])
                continue;
            // Only the first free row is ever written, with the chosen name.
            QCOMPARE(before[row - 1], ExamCells{});
            // For row 3 this looks at rows 1 and 2, which must have been held before the press.
            QVERIFY(std::all_of(before.begin(), before.begin() + row - 1,
                                [](const ExamCells &c) { return !c.subject.isEmpty(); }));
            QCOMPARE(cells.subject, b.grid.chosenSubject());
            QCOMPARE(cells.subject, cells.subject.toUpper());
            ++written;
        }
        QVERIFY(written <= 1);
        if (written == 1) {
            QCOMPARE(b.messages.shown, QStringList());
            QCOMPARE(entryText(b.form), kEmptyEntry);
        } else if (!b.messages.shown.isEmpty()) {
            QVERIFY2(acceptanceMessages.contains(b.messages.shown.first()), qPrintable(b.messages.shown.first()));
        }
        // A press that neither writes nor shows a message, such as one that selects a subject,
        // counts under the empty text.
        ++outcomes[written == 1 ? QStringLiteral("written") : b.messages.shown.value(0)];
        // About 125 of the 5000 presses are followed by clearing a row; otherwise the six rows
        // would fill up and nothing more could be written.
        if (random.bounded(40) == 0) {
            const int row = 1 + int(random.bounded(ExamTable::RowCount));
            b.table.clearExamRow(row);
        }
    }
    // The texts reach every outcome, so the checks above saw each path.
    for (const QString &outcome : acceptanceMessages + QStringList{QStringLiteral("written")})
        QVERIFY2(outcomes.value(outcome) > 0, qPrintable(outcome));
}

QTEST_APPLESS_MAIN(TestSubjectAcceptance)
#include "test_subjectacceptance.moc"
