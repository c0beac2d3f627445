#pragma once

// The QColor a colour role is drawn in: the one conversion the window, the
// print sheet's painter and the tests share.

#include "colourroles.h"

#include <QColor>
#include <QPalette>

namespace slotwise {

[[nodiscard]] QColor toQColor(ColourRole role);

// `base` with the window and window-text colours of two roles: a label's
// background and text.
[[nodiscard]] QPalette rolePalette(QPalette base, ColourRole background, ColourRole text);

} // namespace slotwise
