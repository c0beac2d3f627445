#pragma once

// Slots and Dividers by their control names, for test tables.

#include "weekgrid.h"

namespace slotwise::testing {

[[nodiscard]] inline int slotNamed(const char *name)
{
    const auto s = WeekGrid::slotAt(QLatin1String(name));
    if (!s)
        qFatal("no slot named %s", name);
    return *s;
}

[[nodiscard]] inline int dividerNamed(const char *name)
{
    const auto d = WeekGrid::dividerAt(QLatin1String(name));
    if (!d)
        qFatal("no divider named %s", name);
    return *d;
}

} // namespace slotwise::testing
