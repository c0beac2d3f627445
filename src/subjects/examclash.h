#pragma once

#include <QString>

namespace slotwise {

// Whether a new exam clashes with one already registered on the same date.
// Times are clock numbers (hour * 100 + minute) read from the texts; an end
// earlier than its start is read as twelve hours later, once. The row time
// text is "hh:mm - hh:mm"; any other text is read the same way, position by
// position, without failing. Exams that only touch do not clash; one that
// starts before the registered exam and ends after it does.
[[nodiscard]] bool examTimesClash(const QString &rowTimeText, const QString &startHour, const QString &startMinute,
                                  const QString &endHour, const QString &endMinute);

} // namespace slotwise
