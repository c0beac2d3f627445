#pragma once

// The test stand-ins for the outside world of the rule libraries: a message
// service that records, a clock that stands still and a form on plain values.

#include "clock.h"
#include "messages.h"
#include "subjectform.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <functional>

namespace slotwise::testing {

// Records each message, with what snapshot() saw while its box was open.
class RecordingMessages final : public MessageService {
public:
    void showMessage(const QString &text) override
    {
        shown << text;
        if (snapshot)
            seen << snapshot();
    }
    // The messages so far, forgotten once taken.
    QStringList takeAll()
    {
        QStringList all = shown;
        shown.clear();
        return all;
    }
    std::function<QString()> snapshot;
    QStringList shown;
    QStringList seen;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDate date) : day(date) {}
    [[nodiscard]] QDate today() const override { return day; }
    QDate day;
};

// The window's fields and enabled states as plain values.
class FakeForm final : public SubjectForm {
public:
    [[nodiscard]] QString fieldText(FieldId field) const override { return fields.at(int(field) - 1); }
    void setFieldText(FieldId field, const QString &text) override { fields.at(int(field) - 1) = text; }
    void setEntryEnabled(bool enabled) override { entryEnabled = enabled; }
    void setRemoveEnabled(bool enabled) override { removeEnabled = enabled; }

    std::array<QString, 10> fields;
    bool entryEnabled = true;
    bool removeEnabled = false;
};

} // namespace slotwise::testing
