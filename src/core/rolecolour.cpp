#include "rolecolour.h"

namespace slotwise {

QColor toQColor(ColourRole role)
{
    const Rgb c = resolveColour(role);
    return QColor(c.r, c.g, c.b);
}

} // namespace slotwise
