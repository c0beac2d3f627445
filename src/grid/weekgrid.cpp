/*
 * Keeps the timetable's changing state beside the fixed tables kSlots and kDividers: lefts and
 * widths start from the tables and change in moveBoundary, while tops and heights are read from
 * the tables on each call. Changes are stored before their signal is emitted, so a directly
 * connected handler reads the new state.
 */
#include "weekgrid.h"

#include "textbox.h"

namespace slotwise {

WeekGrid::WeekGrid(QObject *parent) : QObject(parent)
{
    for (int i = 0; i < SlotCount; ++i) {
        // Block and tag share this left and width; tagRect takes just top and height from its own
        // table entry.
        m_slots[i].left = kSlots[i].blockRect.left;
        m_slots[i].width = kSlots[i].blockRect.width;
    }
    for (int i = 0; i < DividerCount; ++i)
        m_dividerLeft[i] = kDividers[i].rect.left;
}

std::array<int, WeekGrid::SlotCount> WeekGrid::allSlots()
{
    std::array<int, SlotCount> all{};
    for (int i = 0; i < SlotCount; ++i)
        all[i] = i;
    return all;
}

std::optional<int> WeekGrid::slotAt(const QString &controlName)
{
    for (int i = 0; i < SlotCount; ++i) {
        if (controlName == QLatin1String(kSlots[i].block) || controlName == QLatin1String(kSlots[i].tag))
            return i;
    }
    return std::nullopt;
}

std::optional<int> WeekGrid::dividerAt(const QString &controlName)
{
    for (int i = 0; i < DividerCount; ++i) {
        if (controlName == QLatin1String(kDividers[i].name))
            return i;
    }
    return std::nullopt;
}

QString WeekGrid::slotText(int slot) const
{
    return m_slots.at(slot).text;
}

bool WeekGrid::isOccupied(int slot) const
{
    return !m_slots.at(slot).text.isEmpty();
}

void WeekGrid::placeSubject(int slot, const QString &name)
{
    SlotState &s = m_slots.at(slot);
    // The same text again emits nothing, so clearing a free slot is silent too.
    if (s.text == name)
        return;
    s.text = name;
    emit slotChanged(slot);
}

void WeekGrid::clearSlot(int slot)
{
    placeSubject(slot, QString());
}

void WeekGrid::setChosenSubject(const QString &name)
{
    if (m_chosen == name)
        return;
    m_chosen = name;
    emit chosenSubjectChanged(m_chosen);
}

TwipRect WeekGrid::blockRect(int slot) const
{
    const SlotState &s = m_slots.at(slot);
    const TwipRect start = kSlots[slot].blockRect;
    return {s.left, start.top, s.width, start.height};
}

TwipRect WeekGrid::tagRect(int slot) const
{
    const SlotState &s = m_slots.at(slot);
    const TwipRect start = kSlots[slot].tagRect;
    return {s.left, start.top, s.width, start.height};
}

TwipRect WeekGrid::visibleTagRect(int slot) const
{
    const DayRow row = kSlots[slot].row;
    // Room for every divider, so count cannot run past the end.
    std::array<TwipRect, DividerCount> over{};
    std::size_t count = 0;
    for (int d = 0; d < DividerCount; ++d) {
        if (kDividers[d].row == row)
            over[count++] = dividerRect(d);
    }
    return uncoveredPart(tagRect(slot), over.data(), count, 0);
}

int WeekGrid::dividerLeft(int divider) const
{
    return m_dividerLeft.at(divider);
}

TwipRect WeekGrid::dividerRect(int divider) const
{
    TwipRect r = kDividers.at(divider).rect;
    r.left = m_dividerLeft[divider];
    return r;
}

bool WeekGrid::moveBoundary(int divider, int step)
{
    const DividerSpec &d = kDividers.at(divider);
    if (d.isEndMarker() || step == 0)
        return false;
    SlotState &left = m_slots[d.leftSlot];
    SlotState &right = m_slots[d.rightSlot];
    // Both widths are checked before anything is written, so a refusal leaves no partial change.
    // Widths 100 and 60 with step 60 become 160 and 0; step 61 is refused.
    if (left.width + step < 0 || right.width - step < 0)
        return false;
    m_dividerLeft[divider] += step;
    left.width += step;
    // Left grows by what the width loses, so the right slot's far edge stays put and the two
    // widths keep their sum.
    right.left += step;
    right.width -= step;
    emit dividerMoved(divider);
    return true;
}

} // namespace slotwise
