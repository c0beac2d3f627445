#pragma once

// A registered subject for print-sheet tests: exam in June 2031, times as
// "hhmm".

#include "examtable.h"

namespace slotwise::testing {

[[nodiscard]] inline Subject subject(const char *name, const char *section, const char *day, const char *from,
                                     const char *to)
{
    Subject s;
    s.name = QLatin1String(name);
    s.section = QLatin1String(section);
    s.day = QLatin1String(day);
    s.month = QStringLiteral("06");
    s.year = QStringLiteral("2031");
    s.startHour = QLatin1String(from).left(2);
    s.startMinute = QLatin1String(from).right(2);
    s.endHour = QLatin1String(to).left(2);
    s.endMinute = QLatin1String(to).right(2);
    return s;
}

} // namespace slotwise::testing
