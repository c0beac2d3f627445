#pragma once

#include <QStringView>
#include <QtGlobal>

namespace slotwise {

// Values above this are held at it, so any run of digits stays comparable
// and leaves room for small sums without overflow.
inline constexpr qint64 kLeadingNumberCap = 999'999'999'999;

// The number formed by the ASCII digits at the start of a text; 0 when it
// starts with anything else or is empty.
[[nodiscard]] inline qint64 leadingNumber(QStringView text)
{
    qint64 value = 0;
    for (const QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            break;
        value = qMin(value * 10 + (ch.unicode() - u'0'), kLeadingNumberCap);
    }
    return value;
}

} // namespace slotwise
