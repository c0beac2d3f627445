/*
 * Handles one press that submits a subject entry. acceptSubject() runs selectRefuseOrAccept() and
 * then, whichever way that returned, brings the entry and remove controls and the name latches in
 * line with the table and the name field. The checks run in a fixed order and the first that fails
 * shows its message and returns, so a press reports one problem at a time. The exam table is
 * written after every check has passed.
 */
#include "subjectacceptance.h"

#include "clock.h"
#include "entryfields.h"
#include "examclash.h"
#include "examtable.h"
#include "fieldrules.h"
#include "leadingnumber.h"
#include "messages.h"
#include "weekgrid.h"

#include <array>
#include <tuple>

namespace slotwise {

namespace {

// Fields that hold exactly two digits once accepted, in the order they are padded.
constexpr std::array<FieldId, 6> kPaddedFields{
    FieldId::ExamDay,   FieldId::ExamMonth, FieldId::StartMinute,
    FieldId::EndMinute, FieldId::StartHour, FieldId::EndHour,
};

void upperCaseName(SubjectForm &form)
{
    form.setFieldText(FieldId::SubjectName, form.fieldText(FieldId::SubjectName).toUpper());
}

void clearEntryFields(SubjectForm &form)
{
    for (FieldId field : kEntryFields)
        form.setFieldText(field, QString());
}

[[nodiscard]] bool isLeapYear(qint64 year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The range checks come first because month - 1 indexes the array. They also refuse text without a
// leading digit, which leadingNumber() reads as 0. For example, 29 February passes in 2000 and
// 2024 but not in 1900.
[[nodiscard]] bool dateExists(qint64 year, qint64 month, qint64 day)
{
    static constexpr std::array<int, 12> kDaysInMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    const int days = month == 2 && isLeapYear(year) ? 29 : kDaysInMonth[month - 1];
    return day <= days;
}

// Call this after padding: examTimesClash() reads row times by character position, so hours and
// minutes need two digits each.
[[nodiscard]] Subject subjectFromFields(const SubjectForm &form)
{
    return {
        form.fieldText(FieldId::SubjectName).toUpper(),
        form.fieldText(FieldId::Section),
        form.fieldText(FieldId::ExamDay),
        form.fieldText(FieldId::ExamMonth),
        form.fieldText(FieldId::ExamYear),
        form.fieldText(FieldId::StartHour),
        form.fieldText(FieldId::StartMinute),
        form.fieldText(FieldId::EndHour),
        form.fieldText(FieldId::EndMinute),
    };
}

// Everything of one press up to its common end: selects, refuses with one
// message, or accepts.
void selectRefuseOrAccept(SubjectContext &ctx, const QDate &today)
{
    SubjectForm &form = ctx.form;
    ExamTable &table = ctx.table;

    // "9" becomes "09", while an empty field stays empty so that the missing-information check
    // still catches it.
    for (FieldId field : kPaddedFields) {
        const QString text = form.fieldText(field);
        if (!text.isEmpty() && text.size() < 2)
            form.setFieldText(field, u'0' + text);
    }

    // A complete name already in the table, as typed, just becomes the choice.
    const QString typedName = form.fieldText(FieldId::SubjectName);
    // This comes before the empty-field check, so a name alone is enough to choose a registered
    // subject.
    if (isCompleteName(typedName) && table.holdsSubject(typedName)) {
        ctx.grid.setChosenSubject(typedName);
        return;
    }

    for (FieldId field : kEntryFields) {
        if (form.fieldText(field).isEmpty()) {
            upperCaseName(form);
            showMessage(ctx.messages, msg::MissingInformation);
            return;
        }
    }

    const qint64 day = leadingNumber(form.fieldText(FieldId::ExamDay));
    const qint64 month = leadingNumber(form.fieldText(FieldId::ExamMonth));
    const qint64 year = leadingNumber(form.fieldText(FieldId::ExamYear));
    if (!dateExists(year, month, day)) {
        showMessage(ctx.messages, msg::WrongDate);
        return;
    }

    // Refuses "0" and "00" as well as a section that doesn't start with a digit.
    if (leadingNumber(form.fieldText(FieldId::Section)) == 0) {
        showMessage(ctx.messages, msg::WrongSection);
        return;
    }

    // Tuples compare year first, then month, then day, so 1 March is later than 28 February
    // although its day is smaller. An exam dated today is accepted.
    if (std::tuple(year, month, day) < std::tuple(qint64(today.year()), qint64(today.month()), qint64(today.day()))) {
        upperCaseName(form);
        showMessage(ctx.messages, msg::OldDate);
        return;
    }

    // Catches a name that matches a registered subject once upper-cased but didn't pass the lookup
    // as typed.
    if (table.holdsSubject(typedName.toUpper())) {
        showMessage(ctx.messages, msg::AlreadyOnTable);
        ctx.grid.setChosenSubject(typedName);
        clearEntryFields(form);
        return;
    }

    const Subject subject = subjectFromFields(form);
    // Equal texts mean equal times because the fields are padded. An end earlier than the start
    // isn't refused here: examTimesClash() reads 11:00 to 01:00 as 1100 to 1300.
    if (subject.startHour == subject.endHour && subject.startMinute == subject.endMinute) {
        showMessage(ctx.messages, msg::CheckExamTime);
        return;
    }

    // The new exam must fit beside every exam already on that date.
    for (int row : table.rowsOnDate(subject.dateText())) {
        // Beside a registered 09:00 - 11:00, a new exam from 11:00 to 12:00 passes, since 1100 is
        // not below the row's end of 1100; one starting at 10:30 is refused.
        if (examTimesClash(table.examCells(row).time, subject.startHour, subject.startMinute, subject.endHour,
                           subject.endMinute)) {
            showMessage(ctx.messages, msg::ExamClash);
            return;
        }
    }

    // Tested this late, an incomplete name is reported after any fault in the date, section or
    // times.
    if (!isCompleteName(typedName)) {
        showMessage(ctx.messages, msg::UncompleteName);
        return;
    }

    // The row is found before anything is stored, so a full table leaves the choice and the
    // fields' entries in place.
    const std::optional<int> row = table.firstFreeRow();
    if (!row) {
        showMessage(ctx.messages, msg::TableFull);
        return;
    }
    form.setFieldText(FieldId::SubjectName, subject.name);
    ctx.grid.setChosenSubject(subject.name);
    table.writeExamRow(*row, subject);
    // Clearing the fields doesn't affect the row, which was written from the copy in subject.
    clearEntryFields(form);
}

} // namespace

void acceptSubject(SubjectContext &ctx)
{
    selectRefuseOrAccept(ctx, ctx.clock.today());

    // Entry is only switched off here and removal only switched on; the opposite changes belong to
    // the removal handlers.
    if (!ctx.table.firstFreeRow())
        ctx.form.setEntryEnabled(false);
    if (!ctx.table.rowIsFree(1))
        ctx.form.setRemoveEnabled(true);
    // The name field may keep its text (a refusal): its latches describe it.
    describeNameInLatches(FieldId::SubjectName, ctx.form.fieldText(FieldId::SubjectName), ctx.vars);
}

} // namespace slotwise
