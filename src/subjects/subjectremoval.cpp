#include "subjectremoval.h"

#include "entryfields.h"
#include "examtable.h"
#include "fieldrules.h"
#include "messages.h"
#include "weekgrid.h"

namespace slotwise {

namespace {

// Every label a removal compares: the slots, the rows' Subject cells and the
// ChosenSubject.
constexpr int kComparedLabels = WeekGrid::SlotCount + ExamTable::RowCount + 1;

} // namespace

void removeSubject(SubjectContext &ctx)
{
    SubjectForm &form = ctx.form;
    FormVariables &vars = ctx.vars;

    const QString name = form.fieldText(FieldId::RemoveName).toUpper();
    form.setFieldText(FieldId::RemoveName, name);
    const bool complete = isCompleteName(name);
    if (name.isEmpty())
        showMessage(ctx.messages, msg::WriteASubject);
    else if (!complete)
        showMessage(ctx.messages, msg::UncompleteName);

    // unmatchedLabels counts the labels that did not hold the name.
    for (int slot : WeekGrid::allSlots()) {
        if (ctx.grid.slotText(slot) == name)
            ctx.grid.clearSlot(slot);
        else
            ++vars.unmatchedLabels;
    }
    for (int row = 1; row <= ExamTable::RowCount; ++row) {
        if (ctx.table.examCells(row).subject == name)
            ctx.table.clearExamRow(row);
        else
            ++vars.unmatchedLabels;
    }
    if (ctx.grid.chosenSubject() == name)
        ctx.grid.setChosenSubject(QString());
    else
        ++vars.unmatchedLabels;

    form.setEntryEnabled(true);
    if (ctx.table.isEmpty()) {
        form.setRemoveEnabled(false);
        form.setFieldText(FieldId::RemoveName, QString());
    }
    // The remove name field keeps the name unless the table became empty:
    // its latches describe what it holds.
    describeNameInLatches(FieldId::RemoveName, form.fieldText(FieldId::RemoveName), vars);
    if (vars.unmatchedLabels == kComparedLabels && complete)
        showMessage(ctx.messages, msg::SubjectNotFound);
    vars.unmatchedLabels = 0;
}

void removeAllSubjects(SubjectContext &ctx)
{
    ctx.grid.setChosenSubject(QString());
    for (int slot : WeekGrid::allSlots())
        ctx.grid.clearSlot(slot);
    for (int row = 1; row <= ExamTable::RowCount; ++row)
        ctx.table.clearExamRow(row);
    for (FieldId field : kEntryFields)
        ctx.form.setFieldText(field, QString());
    ctx.form.setFieldText(FieldId::RemoveName, QString());

    ctx.form.setEntryEnabled(true);
    ctx.form.setRemoveEnabled(false);
    // Both name fields are empty now.
    describeNameInLatches(FieldId::SubjectName, QString(), ctx.vars);
    describeNameInLatches(FieldId::RemoveName, QString(), ctx.vars);
}

} // namespace slotwise
