#pragma once

// What a mouse press does on a slot and on a Divider.

#include <cstdint>

namespace slotwise {

class WeekGrid;
class MessageService;

enum class MouseButton : std::uint8_t { Left, Right, Middle };

inline constexpr int kDividerStep = 50;

// A press on either control of a slot: place the ChosenSubject, free the slot,
// or refuse with a message.
void pressSlot(WeekGrid &grid, int slot, MouseButton button, MessageService &messages);

// A press on a Divider: right moves the boundary +50, left -50. EndMarkers
// react to nothing.
void pressDivider(WeekGrid &grid, int divider, MouseButton button);

} // namespace slotwise
