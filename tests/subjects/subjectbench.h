#pragma once

// A window stand-in for the "Ok", "Remove" and "Remove All" handlers: fields
// and enabled states on plain values, recorded messages, a fixed today, and
// compact text forms for the entry fields, the exam table and the slots.

#include "clock.h"
#include "examtable.h"
#include "formvariables.h"
#include "gridgeometry.h"
#include "messages.h"
#include "subjectform.h"
#include "weekgrid.h"

#include <QStringList>

#include <array>
#include <functional>

namespace slotwise::test {

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDate day) : m_day(day) {}
    [[nodiscard]] QDate today() const override { return m_day; }

private:
    QDate m_day;
};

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

// Each message with what the window showed while its box was open.
class RecordingMessages final : public MessageService {
public:
    void showMessage(const QString &text) override
    {
        shown << text;
        if (snapshot)
            seen << snapshot();
    }
    std::function<QString()> snapshot;
    QStringList shown;
    QStringList seen;
};

// The nine entry fields in the order name section day month year start-hour
// start-minute end-hour end-minute, separated by spaces, "_" for an empty one:
// "CS101 7 5 3 2003 9 0 11 0".
inline constexpr std::array<FieldId, 9> kEntryOrder{
    FieldId::Text1, FieldId::Text3, FieldId::Text2, FieldId::Text9, FieldId::Text10,
    FieldId::Text4, FieldId::Text7, FieldId::Text5, FieldId::Text8,
};

inline void setEntry(SubjectForm &form, const QString &entry)
{
    const QStringList parts = entry.split(u' ', Qt::SkipEmptyParts);
    Q_ASSERT(parts.size() == int(kEntryOrder.size()));
    for (size_t i = 0; i < kEntryOrder.size(); ++i)
        form.setFieldText(kEntryOrder[i], parts[int(i)] == u"_" ? QString() : parts[int(i)]);
}

[[nodiscard]] inline QString entryText(const SubjectForm &form)
{
    QStringList parts;
    for (FieldId field : kEntryOrder) {
        const QString text = form.fieldText(field);
        parts << (text.isEmpty() ? QStringLiteral("_") : text);
    }
    return parts.join(u' ');
}

inline const QString kEmptyEntry = QStringLiteral("_ _ _ _ _ _ _ _ _");

// Exam rows from the top, separated by "|", an empty one for a free row,
// trailing free rows left out: "CS101 7 05/03/2003 09:00-11:00 | | MA201 ...".
inline void fillTable(ExamTable &table, const QString &text)
{
    const QStringList rows = text.split(u'|');
    Q_ASSERT(rows.size() <= ExamTable::RowCount);
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList cells = rows[i].split(u' ', Qt::SkipEmptyParts);
        if (cells.isEmpty())
            continue;
        Q_ASSERT(cells.size() == 4);
        const QStringList date = cells[2].split(u'/');
        const QStringList time = QString(cells[3]).replace(u'-', u':').split(u':');
        Q_ASSERT(date.size() == 3 && time.size() == 4);
        table.writeExamRow(i + 1, {cells[0], cells[1], date[0], date[1], date[2],
                                   time[0], time[1], time[2], time[3]});
    }
}

[[nodiscard]] inline QString tableText(const ExamTable &table)
{
    QStringList rows;
    for (int row = 1; row <= ExamTable::RowCount; ++row) {
        const ExamCells c = table.examCells(row);
        rows << (table.rowIsFree(row) ? QString()
                                       : QStringList{c.subject, c.section, c.date,
                                                     QString(c.time).replace(QStringLiteral(" - "), QStringLiteral("-"))}
                                             .join(u' '));
    }
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    QString text = rows.join(QStringLiteral(" | "));
    while (text.contains(QStringLiteral("|  |")))
        text.replace(QStringLiteral("|  |"), QStringLiteral("| |"));
    return text.trimmed();
}

// Occupied slots by SlotBlock name: "m9=CS101 s8=CS101"; "*=NAME" fills every
// slot.
inline void placeSlots(WeekGrid &grid, const QString &text)
{
    for (const QString &item : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList kv = item.split(u'=');
        Q_ASSERT(kv.size() == 2);
        if (kv[0] == u"*") {
            for (int slot : WeekGrid::allSlots())
                grid.placeSubject(slot, kv[1]);
            continue;
        }
        const std::optional<int> slot = WeekGrid::slotAt(kv[0]);
        Q_ASSERT(slot);
        grid.placeSubject(*slot, kv[1]);
    }
}

[[nodiscard]] inline QString slotsText(const WeekGrid &grid)
{
    QStringList items;
    for (int slot : WeekGrid::allSlots()) {
        if (grid.isOccupied(slot))
            items << QLatin1String(kSlots[slot].block) + u'=' + grid.slotText(slot);
    }
    return items.join(u' ');
}

struct Bench {
    explicit Bench(QDate today = QDate(2003, 3, 5))
        : clock(today)
    {
        messages.snapshot = [this] { return state(); };
    }

    // What the window shows, in one line.
    [[nodiscard]] QString state() const
    {
        return QStringLiteral("entry[%1] text6[%2] chosen[%3] table[%4] slots[%5] %6 %7")
            .arg(entryText(form), form.fieldText(FieldId::Text6), grid.chosenSubject(), tableText(table),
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

} // namespace slotwise::test
