// "Ok" and then "Remove" on any field texts and any consistent exam table,
// slots and choice, through a stand-in form. Whatever comes in, the table
// stays whole and free of duplicates, a row is written only for an entry that
// passes every check, and the panels end in the states their rules give.
//
// Input: today, X and m, the ten field texts, up to six exam rows, a few
// occupied slots and the ChosenSubject, read in that order.

#include "doubles.h"
#include "fuzzcheck.h"
#include "subjectoracle.h"
#include "subjecttext.h"

#include "clock.h"
#include "examclash.h"
#include "examtable.h"
#include "leadingnumber.h"
#include "messages.h"
#include "subjectacceptance.h"
#include "subjectform.h"
#include "subjectremoval.h"
#include "weekgrid.h"

#include <QDate>
#include <QStringList>

#include <array>

using namespace slotwise;
using namespace slotwise::fuzz;
using namespace slotwise::testing;

namespace {

using Form = FakeForm;

// tableFault describes what is wrong, and an empty text means nothing is; the description is
// handed on as the failure's detail.
void requireWholeTable(const ExamTable &table)
{
    const QString fault = tableFault(table);
    require(fault.isEmpty(), "the table stays whole: free rows empty, held rows in full, no subject twice", fault);
}

Subject subjectFrom(Bytes &in)
{
    Subject s;
    // Held names are in upper case, as Ok writes them and as checkRemoval compares them; a
    // lower-case name here would be a row that Remove could not match.
    s.name = in.text(8).toUpper();
    s.section = in.text(2);
    s.day = in.text(2);
    s.month = in.text(2);
    s.year = in.text(4);
    s.startHour = in.text(2);
    s.startMinute = in.text(2);
    s.endHour = in.text(2);
    s.endMinute = in.text(2);
    if (s.section.isEmpty())
        s.section = QStringLiteral("1");
    return s;
}

// What a press of "Ok" may do, given the state before it.
void checkAcceptance(const Form &before, const ExamRows &rowsBefore, const QString &chosenBefore,
                     const FormVariables &varsBefore, const QDate &today, const Form &form, const ExamTable &table,
                     const WeekGrid &grid, const FormVariables &vars, const QStringList &shown)
{
    requireWholeTable(table);
    require(shown.size() <= 1, "one press shows at most one message", shown.join(u'|'));
    for (const QString &text : shown)
        require(acceptanceMessages().contains(text), "only acceptance messages", text);

    // Reads the fields as they were before the press, because an accepted entry has emptied them
    // by now.
    const auto field = [&](FieldId id) { return fieldOf(before.fields, id); };
    const QString name = field(FieldId::Text1);
    int written = 0;
    for (int row = 1; row <= ExamTable::RowCount; ++row) {
        const ExamCells now = table.examCells(row);
        const ExamCells &was = rowsBefore[size_t(row - 1)];
        if (now == was)
            continue;
        ++written;
        require(was.subject.isEmpty(), "Ok never overwrites a row");
        // With no free row the 0 matches no row number, so any write into a full table fails here.
        require(row == firstFreeRow(rowsBefore).value_or(0), "Ok writes the first free row");
        const ExamCells expected = acceptedRow(before.fields);
        const QString date = expected.date;
        require(now == expected, "the row holds the entry as typed, padded",
                now.subject + u' ' + now.date + u' ' + now.time);

        // Only an entry that passes every check gets in.
        require(shown.isEmpty(), "an accepted entry shows no message");
        for (FieldId id : kEntryOrder)
            require(!field(id).isEmpty(), "every field was filled");
        const qint64 day = leadingNumber(field(FieldId::Text2));
        const qint64 month = leadingNumber(field(FieldId::Text9));
        const qint64 year = leadingNumber(field(FieldId::Text10));
        require(year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= 31, "the date exists", date);
        // The year may be far larger than an int holds, so QDate is asked just for years up to a
        // million. Beyond that the range check above has to do, and such a year cannot be past, as
        // today lies before 2040.
        if (year <= 1'000'000) {
            const QDate exam{int(year), int(month), int(day)};
            require(exam.isValid(), "the date exists", date);
            require(exam >= today, "the date is not past", date);
        }
        require(leadingNumber(field(FieldId::Text3)) != 0, "the section is not 0");
        require(isCompleteNameText(name), "the name is letters, then three digits", name);
        // Start and end are the same time only if hour and minute both agree, so one difference is
        // enough: 9:00 to 9:30 passes on its minutes.
        require(padded(field(FieldId::Text4)) != padded(field(FieldId::Text5))
                    || padded(field(FieldId::Text7)) != padded(field(FieldId::Text8)),
                "the exam takes time", expected.time);
        // Compares with the rows from before the press. In the table as it is now, the new row
        // would be found as a duplicate of itself and as a clash with its own time.
        for (const ExamCells &other : rowsBefore) {
            require(other.subject != name.toUpper(), "the subject was not yet held", name);
            if (other.date == date && !other.subject.isEmpty())
                require(!examTimesClash(other.time, padded(field(FieldId::Text4)), padded(field(FieldId::Text7)),
                                        padded(field(FieldId::Text5)), padded(field(FieldId::Text8))),
                        "no clash with an exam that day", other.time);
        }
        require(grid.chosenSubject() == name.toUpper(), "the accepted subject is chosen");
    }
    require(written <= 1, "one press writes at most one row");

    const QString chosen = grid.chosenSubject();
    // Three outcomes are allowed, since a refused entry may leave the old choice or already have
    // chosen the name, as typed or in upper case. An accepted one is held to the upper-case name
    // in the loop above.
    require(chosen == chosenBefore || chosen == name || chosen == name.toUpper(), "Ok chooses the typed name", chosen);
    for (FieldId id : kEntryOrder) {
        const QString now = fieldOf(form.fields, id);
        const QString was = field(id);
        require(okMayLeave(id, was, now), "Ok pads, upper-cases or empties a field",
                was + QStringLiteral(" -> ") + now);
        if (written)
            require(now.isEmpty(), "an accepted entry empties the fields");
    }
    // Subtracting one turns the FieldId into an index into the fields array.
    require(form.fields[size_t(FieldId::Text6) - 1] == before.fields[size_t(FieldId::Text6) - 1],
            "Ok leaves the remove field alone");

    bool anyFree = false;
    for (int row = 1; row <= ExamTable::RowCount; ++row)
        anyFree = anyFree || table.rowIsFree(row);
    require(form.entryEnabled == anyFree, "the entry panel closes when no row is free, and only then");
    // Ok may open this panel but not close it. Looking at row 1 is enough: the panel starts closed
    // just for an empty table, and there the first free row is row 1.
    require(form.removeEnabled == (before.removeEnabled || !table.rowIsFree(1)),
            "the remove panel opens when row 1 is held");
    // The expected latches are worked out afresh from the text the field holds now, which Ok may
    // have changed, together with X from before the press.
    require(text1Latches(vars) == nameLatchesFor(fieldOf(form.fields, FieldId::Text1), varsBefore.X),
            "Ok leaves the name field's latches describing its text", latchesText(text1Latches(vars)));
    require(vars.m == varsBefore.m && vars.c == varsBefore.c && vars.d == varsBefore.d,
            "Ok changes no other form variable");
}

// Checks Remove against the state just before it. The typed name is compared in upper case, and
// each slot and row is checked both ways: those holding the name must be empty, all others
// unchanged.
void checkRemoval(const QString &typed, const ExamRows &rowsBefore, const SlotTexts &slotsBefore,
                  const QString &chosenBefore, const FormVariables &varsBefore, bool removeEnabledBefore,
                  const Form &form, const ExamTable &table, const WeekGrid &grid, const FormVariables &vars,
                  const QStringList &shown)
{
    requireWholeTable(table);
    const QString name = typed.toUpper();
    for (int slot = 0; slot < WeekGrid::SlotCount; ++slot) {
        // With an empty name the slots that match are the empty ones, and the expected text is
        // empty again, so nothing may change.
        require(grid.slotText(slot) == (slotsBefore[size_t(slot)] == name ? QString() : slotsBefore[size_t(slot)]),
                "Remove frees exactly the slots holding the name");
    }
    for (int row = 1; row <= ExamTable::RowCount; ++row) {
        const ExamCells &was = rowsBefore[size_t(row - 1)];
        require(table.examCells(row) == (was.subject == name ? ExamCells{} : was),
                "Remove empties exactly the rows holding the name");
    }
    require(grid.chosenSubject() == (chosenBefore == name ? QString() : chosenBefore), "Remove clears the choice");

    // Whether the name was held has to be judged from the earlier state, since a successful Remove
    // leaves no trace of it in the choice, slots or rows.
    const bool held = isHeld(name, chosenBefore, slotsBefore, rowsBefore);
    require(shown == removalMessages(name, held), "Remove's messages", shown.join(u'|'));

    const bool empty = table.isEmpty();
    require(form.entryEnabled, "Remove opens the entry panel");
    require(form.removeEnabled == (removeEnabledBefore && !empty), "Remove closes its panel once the table is empty");
    // While exams remain, the field keeps the name in upper case, so "cs101" is left as "CS101";
    // with the last exam gone it is emptied.
    require(form.fields[size_t(FieldId::Text6) - 1] == (empty ? QString() : name), "the remove field after Remove");
    require(text6Latches(vars) == nameLatchesFor(fieldOf(form.fields, FieldId::Text6), varsBefore.m),
            "Remove leaves Text6's latches describing its text", latchesText(text6Latches(vars)));
    require(vars.r == 0, "Remove resets r");
    require(vars.X == varsBefore.X && vars.n == varsBefore.n && vars.p == varsBefore.p, "Remove keeps X, n and p");
}

} // namespace

// Builds a consistent state from the input bytes, presses Ok, checks the result, and then does the
// same with Remove on the state Ok left. Each reading of the input moves the later ones along, so
// changing their order gives saved inputs another meaning.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Bytes in(data, size);
    // Years run from 2000 to 2039, and days stop at 28 so that the date is valid in every month,
    // February included.
    const QDate today(2000 + in.byte() % 40, 1 + in.byte() % 12, 1 + in.byte() % 28);
    FormVariables vars;
    vars.X = qint16(in.byte() % 12);
    vars.m = qint16(in.byte() % 12);

    Form form;
    for (QString &text : form.fields)
        text = in.text(9);

    WeekGrid grid;
    ExamTable table;
    const int rows = in.byte() % (ExamTable::RowCount + 1);
    for (int i = 0; i < rows; ++i) {
        const int row = 1 + in.byte() % ExamTable::RowCount;
        const Subject subject = subjectFrom(in);
        // Keeps the table whole: an empty name, a held row or a repeated subject is dropped,
        // though its bytes are used up. As the row comes from the input, held rows can have gaps
        // between them, and Ok must then find the first one.
        if (!subject.name.isEmpty() && table.rowIsFree(row) && !table.holdsSubject(subject.name))
            table.writeExamRow(row, subject);
    }
    for (int placed = in.byte() % 8; placed > 0; --placed) {
        const int slot = in.byte() % WeekGrid::SlotCount;
        const int row = 1 + in.byte() % ExamTable::RowCount;
        // A held row lends its subject to the slot, so that Remove meets names standing in both
        // table and grid; a free row gives arbitrary text instead.
        grid.placeSubject(slot, table.rowIsFree(row) ? in.text(8) : table.examCells(row).subject);
    }
    grid.setChosenSubject(in.text(8));
    // Open even when all rows are held, so that Ok is also tried on a full table, after which
    // checkAcceptance wants the panel closed.
    form.entryEnabled = true;
    form.removeEnabled = !table.isEmpty();
    // Proves the starting state first, so that a fault found later comes from the press and not
    // from the set-up.
    requireWholeTable(table);

    RecordingMessages messages;
    FixedClock clock(today);
    SubjectContext ctx{grid, table, vars, form, messages, clock};

    // Copies, taken before the press changes the originals through ctx.
    const Form formBefore = form;
    const auto rowsBefore = rowsOf(table);
    const QString chosenBefore = grid.chosenSubject();
    const FormVariables varsBefore = vars;
    acceptSubject(ctx);
    checkAcceptance(formBefore, rowsBefore, chosenBefore, varsBefore, today, form, table, grid, vars, messages.shown);

    // Then "Remove" with whatever the remove field holds, on that state.
    if (!form.removeEnabled)
        return 0;
    // checkRemoval compares the whole list of messages, so those shown by Ok must be gone.
    messages.shown.clear();
    // Taken anew, because Ok may have added a row, changed the choice and rewritten fields since
    // the first copies.
    const auto rowsBeforeRemoval = rowsOf(table);
    const SlotTexts slotsBefore = slotTextsOf(grid);
    const QString chosenBeforeRemoval = grid.chosenSubject();
    const FormVariables varsBeforeRemoval = vars;
    const bool removeEnabledBefore = form.removeEnabled;
    // Read before the press, which may put the name in upper case or empty the field.
    const QString typed = form.fields[size_t(FieldId::Text6) - 1];
    removeSubject(ctx);
    checkRemoval(typed, rowsBeforeRemoval, slotsBefore, chosenBeforeRemoval, varsBeforeRemoval, removeEnabledBefore,
                 form, table, grid, vars, messages.shown);
    return 0;
}
