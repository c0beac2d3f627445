#include "examclash.h"

#include "leadingnumber.h"

namespace slotwise {

namespace {

// Five characters from position from, the ":" dropped, read as a number.
qint64 rowClockNumber(const QString &timeText, qsizetype from)
{
    QString digits = timeText.mid(from, 5);
    digits.remove(u':');
    return leadingNumber(digits);
}

// An end before its start means the exam runs across noon.
qint64 correctedEnd(qint64 start, qint64 end)
{
    return end - start < 0 ? end + 1200 : end;
}

} // namespace

bool examTimesClash(const QString &rowTimeText, const QString &startHour, const QString &startMinute,
                    const QString &endHour, const QString &endMinute)
{
    const qint64 rowStart = rowClockNumber(rowTimeText, 0);
    const qint64 rowEnd = correctedEnd(rowStart, rowClockNumber(rowTimeText, 8));
    const qint64 newStart = leadingNumber(QString(startHour + startMinute));
    const qint64 newEnd = correctedEnd(newStart, leadingNumber(QString(endHour + endMinute)));

    const bool startsInside = newStart > rowStart && newStart < rowEnd;
    const bool sameStart = newStart == rowStart;
    const bool sameEnd = newEnd == rowEnd;
    const bool endsInside = newEnd > rowStart && newEnd < rowEnd;
    const bool encloses = newStart < rowStart && newEnd > rowEnd;
    return startsInside || sameStart || sameEnd || endsInside || encloses;
}

} // namespace slotwise
