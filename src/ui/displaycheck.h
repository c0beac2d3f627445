#pragma once

// The display the program is started on, checked before the application
// object is built: Qt, when it can reach no display, ends in an abort with a
// long message and a core dump.

#include <QString>

#include <optional>

namespace slotwise {

// One line naming the display that the program was given and cannot reach,
// or none where Qt's platform reaches one (or is one that needs no display,
// such as offscreen). It tries what Qt tries: the platforms of
// QT_QPA_PLATFORM, or else Wayland first on a Wayland session, then X.
[[nodiscard]] std::optional<QString> unreachableDisplay();

} // namespace slotwise
