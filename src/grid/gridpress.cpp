/*
 * Translates mouse presses into calls on the WeekGrid, which holds the occupancy and the
 * boundaries; a refused slot press ends in a message instead.
 */
#include "gridpress.h"

#include "messages.h"
#include "weekgrid.h"

#include <cstring>

namespace slotwise {

void pressSlot(WeekGrid &grid, int slot, MouseButton button, MessageService &messages)
{
    switch (button) {
    case MouseButton::Left: {
        const QString chosen = grid.chosenSubject();
        // Tested before occupancy, so with nothing chosen even a taken slot reports the missing
        // subject.
        if (chosen.isEmpty())
            showMessage(messages, msg::NoSubjectToAdd);
        else if (grid.isOccupied(slot))
            showMessage(messages, msg::ClassTimeClash);
        else
            grid.placeSubject(slot, chosen);
        break;
    }
    case MouseButton::Right:
        if (grid.isOccupied(slot))
            grid.clearSlot(slot);
        else
            showMessage(messages, msg::NoSubjectToRemove);
        break;
    case MouseButton::Middle: break;
    }
}

void pressDivider(WeekGrid &grid, int divider, MouseButton button)
{
    // at() throws on an index outside the table.
    const DividerSpec &d = kDividers.at(divider);
    if (d.isEndMarker())
        return;
    // Rewriting the button lets the left branch below do the work. On other dividers the middle
    // button matches neither branch.
    if (button == MouseButton::Middle && std::strcmp(d.name, kMiddleActsLeftDivider) == 0)
        button = MouseButton::Left;
    if (button == MouseButton::Right)
        grid.moveBoundary(divider, kDividerStep);
    else if (button == MouseButton::Left)
        grid.moveBoundary(divider, -kDividerStep);
}

} // namespace slotwise
