#pragma once

// A window stand-in for the "Ok", "Remove" and "Remove All" handlers: the
// models, a form on plain values, recorded messages with what the window
// showed while each box was open, and a fixed today.

#include "doubles.h"
#include "examtable.h"
#include "formvariables.h"
#include "subjectform.h"
#include "subjecttext.h"
#include "weekgrid.h"

namespace slotwise::testing {

struct Bench {
    explicit Bench(QDate today = QDate(2003, 3, 5)) : clock(today)
    {
        messages.snapshot = [this] { return state(); };
    }

    // What the window shows, in one line.
    [[nodiscard]] QString state() const
    {
        return QStringLiteral("entry[%1] text6[%2] chosen[%3] table[%4] slots[%5] %6 %7")
            .arg(entryText(form), form.fieldText(FieldId::RemoveName), grid.chosenSubject(), tableText(table),
                 slotsText(grid), form.entryEnabled ? QStringLiteral("entry-on") : QStringLiteral("entry-off"),
                 form.removeEnabled ? QStringLiteral("remove-on") : QStringLiteral("remove-off"));
    }

    WeekGrid grid;
    ExamTable table;
    FormVariables vars;
    FakeForm form;
    RecordingMessages messages;
    FixedClock clock;
    SubjectContext ctx{grid, table, vars, form, messages, clock};
};

} // namespace slotwise::testing
