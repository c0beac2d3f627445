/*
 * Turns colour roles into Qt colours and palettes.
 */
#include "rolecolour.h"

namespace slotwise {

QColor toQColor(ColourRole role)
{
    const Rgb c = resolveColour(role);
    return QColor(c.r, c.g, c.b);
}

QPalette rolePalette(QPalette base, ColourRole background, ColourRole text)
{
    // Without a colour group, setColor covers active, inactive and disabled alike.
    base.setColor(QPalette::Window, toQColor(background));
    base.setColor(QPalette::WindowText, toQColor(text));
    return base;
}

} // namespace slotwise
