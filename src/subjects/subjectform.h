#pragma once

#include "formvariables.h"

#include <QString>

namespace slotwise {

class WeekGrid;
class ExamTable;
class MessageService;
class Clock;

// The window's side of the add and remove panels, as acceptance and removal
// see it. The window implements it on its widgets, so every change shows at
// once; tests implement it on plain values.
class SubjectForm {
public:
    virtual ~SubjectForm() = default;
    [[nodiscard]] virtual QString fieldText(FieldId field) const = 0;
    virtual void setFieldText(FieldId field, const QString &text) = 0;
    // The nine entry fields and "Ok".
    virtual void setEntryEnabled(bool enabled) = 0;
    // The remove name field, "Remove" and "Remove All".
    virtual void setRemoveEnabled(bool enabled) = 0;
};

// Everything the "Ok", "Remove" and "Remove All" handlers read and change.
struct SubjectContext {
    WeekGrid &grid;
    ExamTable &table;
    FormVariables &vars;
    SubjectForm &form;
    MessageService &messages;
    const Clock &clock;
};

} // namespace slotwise
