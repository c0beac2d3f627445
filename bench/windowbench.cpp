/*
 * Brings the benchmark's window into a known state before an action is timed. reset undoes what
 * earlier cases left in the grid, table, fields and form variables, and the fill methods then add
 * what a case needs. They build on a reset window: fillTable, for one, does not clear the rows
 * beyond those it writes.
 */
#include "windowbench.h"

#include "formvariables.h"
#include "gridgeometry.h"
#include "gridpress.h"
#include "subjecttext.h"
#include "weekgrid.h"

#include <utility>

namespace slotwise::bench {

Subject examSubject(int row)
{
    // Row 1 gives "CS101 2 11/06/2030 09:00-11:00" and row 6 "HI300 7 16/06/2030 09:00-11:00". As
    // the days differ, no two rows clash; a row below 1 would index before kNames.
    return testing::subjectFromText(
        QStringLiteral("%1 %2 %3/06/2030 09:00-11:00").arg(QLatin1String(kNames[row - 1])).arg(row + 1).arg(10 + row));
}

void WindowBench::reset()
{
    WeekGrid &grid = m_window.grid();
    for (int slot : WeekGrid::allSlots())
        grid.clearSlot(slot);
    for (int d = 0; d < WeekGrid::DividerCount; ++d) {
        // moveBoundary takes a distance, not a position: a divider at 130 that starts at 100 is
        // moved by -30. End markers are left alone.
        if (!kDividers[d].isEndMarker() && grid.dividerLeft(d) != kDividers[d].rect.left)
            grid.moveBoundary(d, kDividers[d].rect.left - grid.dividerLeft(d));
    }
    if (m_state == GridState::Worst) {
        for (int slot : WeekGrid::allSlots())
            grid.placeSubject(slot, QLatin1String(kNames[slot % ExamTable::RowCount]));
        for (int d = 0; d < WeekGrid::DividerCount; ++d) {
            if (!kDividers[d].isEndMarker())
                grid.moveBoundary(d, d % 2 == 0 ? -kDividerStep : kDividerStep);
        }
    }
    for (int row = 1; row <= ExamTable::RowCount; ++row)
        m_window.examTable().clearExamRow(row);
    m_window.grid().setChosenSubject(QString());
    for (int f = int(FieldId::SubjectName); f <= int(FieldId::ExamYear); ++f)
        m_window.setFieldText(FieldId(f), QString());
    m_window.setEntryEnabled(true);
    m_window.setRemoveEnabled(false);
    m_window.formVariables() = FormVariables{};
    m_messages.shown.clear();
}

void WindowBench::fillTable(int rows)
{
    for (int row = 1; row <= rows; ++row)
        m_window.examTable().writeExamRow(row, examSubject(row));
    m_window.setRemoveEnabled(rows > 0);
    m_window.setEntryEnabled(rows < ExamTable::RowCount);
}

void WindowBench::fillGrid()
{
    for (int slot : WeekGrid::allSlots()) {
        // Multiples of 3 leave 0 or 3 when divided by the six rows, so the slots hold just CS101
        // and EN001.
        if (slot % 3 == 0 && m_state == GridState::Light)
            m_window.grid().placeSubject(slot, QLatin1String(kNames[slot % ExamTable::RowCount]));
    }
    m_window.grid().setChosenSubject(QLatin1String(kNames[0]));
}

void WindowBench::fillEntry(const Subject &s, const QString &name)
{
    const std::array<std::pair<FieldId, QString>, 9> texts{{
        {FieldId::SubjectName, name},
        {FieldId::Section, s.section},
        {FieldId::ExamDay, s.day},
        {FieldId::ExamMonth, s.month},
        {FieldId::ExamYear, s.year},
        {FieldId::StartHour, s.startHour},
        {FieldId::StartMinute, s.startMinute},
        {FieldId::EndHour, s.endHour},
        {FieldId::EndMinute, s.endMinute},
    }};
    for (const auto &[field, text] : texts)
        m_window.setFieldText(field, text);
    // Set by hand to match the text, 5 for "CS101".
    m_window.formVariables().nameExpectedLength = qint16(name.size());
}

} // namespace slotwise::bench
