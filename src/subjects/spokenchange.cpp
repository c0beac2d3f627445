/*
 * Turns two snapshots of the week grid and exam table into one line of text. A caller takes
 * spokenState() before and after an action and hands both to spokenChange(), which compares them
 * place by place without reading the live objects. Additions come first, then removals gathered
 * into one phrase, then boundary moves. A changed choice is mentioned when none of these produced
 * a phrase.
 */
#include "spokenchange.h"

#include "slotdescription.h"

#include <QStringList>

namespace slotwise {

namespace {

QString count(int n, const char *one, const char *many)
{
    return QString::number(n) + u' ' + QLatin1String(n == 1 ? one : many);
}

// "1 step right, 3 steps from its start", "back at its start".
QString dividerMove(int from, int to, int step)
{
    // Both positions are offsets from the Divider's starting place, so to / step is its distance
    // from there. With step 120, going from 240 to 360 gives moved 1 and offset 3: "boundary moved
    // 1 step right, 3 steps right of its start".
    const int moved = (to - from) / step;
    const int offset = to / step;
    QString text = QStringLiteral("boundary moved ") + count(moved < 0 ? -moved : moved, "step", "steps")
        + QLatin1String(moved < 0 ? " left" : " right");
    if (offset == 0)
        return text + QLatin1String(", back at its start");
    return text + QLatin1String(", ") + count(offset < 0 ? -offset : offset, "step", "steps")
        + QLatin1String(offset < 0 ? " left of its start" : " right of its start");
}

} // namespace

SpokenState spokenState(const WeekGrid &grid, const ExamTable &table)
{
    SpokenState s;
    for (int slot = 0; slot < WeekGrid::SlotCount; ++slot)
        s.slotTexts[slot] = grid.slotText(slot);
    // Table rows count from 1, the array from 0.
    for (int row = 1; row <= ExamTable::RowCount; ++row)
        s.examSubjects[row - 1] = table.examCells(row).subject;
    // Stored relative to the layout's own left edge, so 0 means the Divider stands at its start.
    for (int d = 0; d < WeekGrid::DividerCount; ++d)
        s.dividerLefts[d] = grid.dividerLeft(d) - kDividers[d].rect.left;
    s.chosen = grid.chosenSubject();
    return s;
}

QString slotHours(int slot)
{
    const SlotSpec &s = kSlots.at(slot);
    return QChar(QLatin1Char(rowLetter(s.row))) + u' ' + clockText(s.startMinute) + QLatin1String(" to ")
        + clockText(s.startMinute + slotMinutes(s.row));
}

QString spokenChange(const SpokenState &before, const SpokenState &after, int dividerStep)
{
    QStringList parts;

    // Rows written and slots filled, each told on its own.
    for (int row = 0; row < ExamTable::RowCount; ++row) {
        // A row whose subject is replaced by another is told here as an addition; the removal pass
        // below skips it because the row isn't empty afterwards.
        if (!after.examSubjects[row].isEmpty() && after.examSubjects[row] != before.examSubjects[row])
            parts << after.examSubjects[row] + QLatin1String(" added to the exam table, row ")
                    + QString::number(row + 1);
    }
    for (int slot = 0; slot < WeekGrid::SlotCount; ++slot) {
        if (!after.slotTexts[slot].isEmpty() && after.slotTexts[slot] != before.slotTexts[slot])
            parts << after.slotTexts[slot] + QLatin1String(" placed, ") + slotHours(slot);
    }

    // What left the table and the grid, by the subjects that left.
    QStringList names;
    int rowsCleared = 0;
    for (int row = 0; row < ExamTable::RowCount; ++row) {
        if (!before.examSubjects[row].isEmpty() && after.examSubjects[row].isEmpty()) {
            ++rowsCleared;
            // A subject that left a row and two slots is named once, while the counters still
            // record each place.
            if (!names.contains(before.examSubjects[row]))
                names << before.examSubjects[row];
        }
    }
    int slotsFreed = 0;
    int freedSlot = -1;
    for (int slot = 0; slot < WeekGrid::SlotCount; ++slot) {
        if (!before.slotTexts[slot].isEmpty() && after.slotTexts[slot].isEmpty()) {
            ++slotsFreed;
            freedSlot = slot;
            if (!names.contains(before.slotTexts[slot]))
                names << before.slotTexts[slot];
        }
    }
    // A lone slot is told by its hours instead of its subject. freedSlot holds the last slot
    // found, which is the right one because exactly one was freed.
    if (rowsCleared == 0 && slotsFreed == 1) {
        parts << slotHours(freedSlot) + QLatin1String(" freed");
    } else if (rowsCleared > 0 || slotsFreed > 0) {
        QString from = rowsCleared > 0 ? QStringLiteral("the exam table") : QString();
        if (slotsFreed > 0)
            from += (from.isEmpty() ? QString() : QStringLiteral(" and ")) + count(slotsFreed, "slot", "slots");
        parts << names.join(QLatin1String(", ")) + QLatin1String(" removed from ") + from;
    }

    for (int d = 0; d < WeekGrid::DividerCount; ++d) {
        // The step check also keeps dividerMove() from dividing by zero.
        if (before.dividerLefts[d] != after.dividerLefts[d] && dividerStep > 0)
            parts << dividerMove(before.dividerLefts[d], after.dividerLefts[d], dividerStep);
    }

    // A subject chosen again: nothing else changed, and the choice is news.
    if (parts.isEmpty() && !after.chosen.isEmpty() && after.chosen != before.chosen)
        parts << after.chosen + QLatin1String(" chosen");
    // With no parts the join gives an empty string, the sign that nothing is to be told.
    return parts.join(QLatin1String("; "));
}

} // namespace slotwise
