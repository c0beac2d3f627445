#pragma once

// Compact text forms for test tables: the entry fields, the exam table and the
// occupied slots, each written and read back.

#include "examtable.h"
#include "gridgeometry.h"
#include "subjectform.h"
#include "weekgrid.h"

#include <QStringList>

#include <array>

namespace slotwise::testing {

// The nine entry fields in the order name section day month year start-hour
// start-minute end-hour end-minute, separated by spaces, "_" for an empty one:
// "CS101 7 5 3 2003 9 0 11 0".
inline constexpr std::array<FieldId, 9> kEntryOrder{
    FieldId::SubjectName, FieldId::Section,     FieldId::ExamDay, FieldId::ExamMonth, FieldId::ExamYear,
    FieldId::StartHour,   FieldId::StartMinute, FieldId::EndHour, FieldId::EndMinute,
};

// A field's control name, as the tests find the widget: their own list, so
// that a field named wrongly in the window fails them.
[[nodiscard]] constexpr const char *fieldName(FieldId field)
{
    struct Named {
        FieldId field;
        const char *name;
    };
    constexpr std::array<Named, 10> kNames{{
        {FieldId::SubjectName, "Text1"},
        {FieldId::ExamDay, "Text2"},
        {FieldId::Section, "Text3"},
        {FieldId::StartHour, "Text4"},
        {FieldId::EndHour, "Text5"},
        {FieldId::RemoveName, "Text6"},
        {FieldId::StartMinute, "Text7"},
        {FieldId::EndMinute, "Text8"},
        {FieldId::ExamMonth, "Text9"},
        {FieldId::ExamYear, "Text10"},
    }};
    for (const Named &n : kNames) {
        if (n.field == field)
            return n.name;
    }
    return "";
}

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

// One exam row as text: "CS101 7 05/03/2003 09:00-11:00".
[[nodiscard]] inline Subject subjectFromText(const QString &text)
{
    const QStringList cells = text.split(u' ', Qt::SkipEmptyParts);
    Q_ASSERT(cells.size() == 4);
    const QStringList date = cells[2].split(u'/');
    const QStringList time = QString(cells[3]).replace(u'-', u':').split(u':');
    Q_ASSERT(date.size() == 3 && time.size() == 4);
    return {cells[0], cells[1], date[0], date[1], date[2], time[0], time[1], time[2], time[3]};
}

// Exam rows from the top, separated by "|", an empty one for a free row,
// trailing free rows left out: "CS101 7 05/03/2003 09:00-11:00 | | MA201 ...".
inline void fillTable(ExamTable &table, const QString &text)
{
    const QStringList rows = text.split(u'|');
    Q_ASSERT(rows.size() <= ExamTable::RowCount);
    for (int i = 0; i < rows.size(); ++i) {
        if (!rows[i].trimmed().isEmpty())
            table.writeExamRow(i + 1, subjectFromText(rows[i]));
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

} // namespace slotwise::testing
