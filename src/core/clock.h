#pragma once

#include <QDate>

namespace slotwise {

// Today's date, so that tests can fix it.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual QDate today() const = 0;
};

class SystemClock final : public Clock {
public:
    [[nodiscard]] QDate today() const override { return QDate::currentDate(); }
};

} // namespace slotwise
