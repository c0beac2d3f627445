#pragma once

// A colour role as the colour a test expects on screen or paper.

#include "colourroles.h"

#include <QColor>

namespace slotwise::testing {

[[nodiscard]] inline QColor roleColour(ColourRole role)
{
    const Rgb c = resolveColour(role);
    return QColor(c.r, c.g, c.b);
}

} // namespace slotwise::testing
