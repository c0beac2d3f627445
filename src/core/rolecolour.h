#pragma once

// The QColor a colour role is drawn in: the one conversion the window, the
// print sheet's painter and the tests share.

#include "colourroles.h"

#include <QColor>

namespace slotwise {

[[nodiscard]] QColor toQColor(ColourRole role);

} // namespace slotwise
