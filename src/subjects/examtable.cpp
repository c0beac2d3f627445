/*
 * Keeps six exam rows as text cells and finds rows by comparing strings exactly. Callers count
 * rows from 1 while the array counts from 0; at() checks the range and makes the shift. Both
 * writers run that check before they touch a row, and store the cells before they emit rowChanged,
 * so a slot that reads the row back sees the new texts.
 */
#include "examtable.h"

#include <stdexcept>

namespace slotwise {

QString Subject::dateText() const
{
    return day + u'/' + month + u'/' + year;
}

QString Subject::timeText() const
{
    return startHour + u':' + startMinute + QStringLiteral(" - ") + endHour + u':' + endMinute;
}

ExamTable::ExamTable(QObject *parent) : QObject(parent) {}

const ExamCells &ExamTable::at(int row) const
{
    if (row < 1 || row > RowCount)
        throw std::out_of_range("exam table row");
    return m_rows[row - 1];
}

ExamCells ExamTable::examCells(int row) const
{
    return at(row);
}

bool ExamTable::rowIsFree(int row) const
{
    // The Subject cell alone decides; the other three are not looked at.
    return at(row).subject.isEmpty();
}

bool ExamTable::isEmpty() const
{
    for (int row = 1; row <= RowCount; ++row) {
        if (!rowIsFree(row))
            return false;
    }
    return true;
}

std::optional<int> ExamTable::firstFreeRow() const
{
    for (int row = 1; row <= RowCount; ++row) {
        if (rowIsFree(row))
            return row;
    }
    return std::nullopt;
}

std::optional<int> ExamTable::firstRowOnDate(const QString &dateText) const
{
    for (int row = 1; row <= RowCount; ++row) {
        // Cleared rows hold an empty date, so an empty dateText matches the first of them.
        if (m_rows[row - 1].date == dateText)
            return row;
    }
    return std::nullopt;
}

QList<int> ExamTable::rowsOnDate(const QString &dateText) const
{
    QList<int> rows;
    for (int row = 1; row <= RowCount; ++row) {
        if (m_rows[row - 1].date == dateText)
            rows.append(row);
    }
    return rows;
}

bool ExamTable::holdsSubject(const QString &name) const
{
    for (const ExamCells &cells : m_rows) {
        if (cells.subject == name)
            return true;
    }
    return false;
}

void ExamTable::writeExamRow(int row, const Subject &subject)
{
    (void)at(row);
    m_rows[row - 1] = {subject.dateText(), subject.name, subject.section, subject.timeText()};
    emit rowChanged(row);
}

void ExamTable::clearExamRow(int row)
{
    (void)at(row);
    // Clearing a row that is already empty emits nothing, so a sweep over the table signals just
    // the rows that change.
    if (m_rows[row - 1] == ExamCells{})
        return;
    m_rows[row - 1] = {};
    emit rowChanged(row);
}

} // namespace slotwise
