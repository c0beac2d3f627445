#include "subjectremoval.h"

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

    const QString name = form.fieldText(FieldId::Text6).toUpper();
    form.setFieldText(FieldId::Text6, name);
    const bool complete = isCompleteName(name);
    if (name.isEmpty())
        showMessage(ctx.messages, msg::WriteASubject);
    else if (!complete)
        showMessage(ctx.messages, msg::UncompleteName);

    // r counts the labels that did not hold the name.
    for (int slot : WeekGrid::allSlots()) {
        if (ctx.grid.slotText(slot) == name)
            ctx.grid.clearSlot(slot);
        else
            ++vars.r;
    }
    for (int row = 1; row <= ExamTable::RowCount; ++row) {
        if (ctx.table.examCells(row).subject == name)
            ctx.table.clearExamRow(row);
        else
            ++vars.r;
    }
    if (ctx.grid.chosenSubject() == name)
        ctx.grid.setChosenSubject(QString());
    else
        ++vars.r;

    form.setEntryEnabled(true);
    if (ctx.table.isEmpty()) {
        form.setRemoveEnabled(false);
        form.setFieldText(FieldId::Text6, QString());
    }
    // Text6 keeps the name unless the table became empty: its latches
    // describe what it holds.
    describeNameInLatches(FieldId::Text6, form.fieldText(FieldId::Text6), vars);
    if (vars.r == kComparedLabels && complete)
        showMessage(ctx.messages, msg::SubjectNotFound);
    vars.r = 0;
}

void removeAllSubjects(SubjectContext &ctx)
{
    ctx.grid.setChosenSubject(QString());
    for (int slot : WeekGrid::allSlots())
        ctx.grid.clearSlot(slot);
    for (int row = 1; row <= ExamTable::RowCount; ++row)
        ctx.table.clearExamRow(row);
    for (int field = int(FieldId::Text1); field <= int(FieldId::Text10); ++field)
        ctx.form.setFieldText(FieldId(field), QString());

    ctx.form.setEntryEnabled(true);
    ctx.form.setRemoveEnabled(false);
    describeNameInLatches(FieldId::Text1, ctx.form.fieldText(FieldId::Text1), ctx.vars);
    describeNameInLatches(FieldId::Text6, ctx.form.fieldText(FieldId::Text6), ctx.vars);
}

} // namespace slotwise
