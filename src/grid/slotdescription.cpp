/*
 * Puts slots, dividers and clock times into words from the tables kSlots and kDividers and the
 * arguments alone. Slot and boundary sentences share rowAndHours, which appends both clock times
 * to one string through appendClock. The longer dividerDescription extends the shorter one with
 * the distance moved.
 */
#include "slotdescription.h"

namespace slotwise {

namespace {

// "9:05": the hours as they are, the minutes in two digits, appended to out.
void appendClock(QString &out, int minutes)
{
    out += QString::number(minutes / 60);
    out += u':';
    const int m = minutes % 60;
    // 545 minutes leave m = 5, so a zero goes in first and the text is 9:05.
    if (m >= 0 && m < 10)
        out += u'0';
    out += QString::number(m);
}

// "row M, 9:00 to 10:00": a slot's row and hours.
QString rowAndHours(int slot)
{
    const SlotSpec &s = kSlots.at(slot);
    QString text;
    text.reserve(24);
    text += QLatin1String("row ");
    text += QLatin1Char(rowLetter(s.row));
    text += QLatin1String(", ");
    appendClock(text, s.startMinute);
    text += QLatin1String(" to ");
    appendClock(text, s.startMinute + slotMinutes(s.row));
    return text;
}

} // namespace

QString clockText(int minutes)
{
    QString text;
    appendClock(text, minutes);
    return text;
}

QString slotDescription(int slot, const QString &text)
{
    return rowAndHours(slot) + QStringLiteral(", ") + (text.isEmpty() ? QStringLiteral("free") : text);
}

QString dividerDescription(int divider)
{
    const DividerSpec &d = kDividers.at(divider);
    if (d.isEndMarker())
        return QLatin1String("end of row ") + QLatin1Char(rowLetter(d.row));
    return QLatin1String("moves the boundary between ") + rowAndHours(d.leftSlot) + QLatin1String(" and ")
        + rowAndHours(d.rightSlot);
}

QString dividerDescription(int divider, int offset, int step)
{
    QString text = dividerDescription(divider);
    if (kDividers.at(divider).isEndMarker())
        return text;
    // Returning here for a step of 0 keeps the division below defined.
    if (offset == 0 || step <= 0)
        return text + QLatin1String(", at its start");
    // Only whole steps count: offset -250 with step 100 gives 2, told as "moved 2 steps left".
    const int steps = (offset < 0 ? -offset : offset) / step;
    text += QLatin1String(", moved ") + QString::number(steps) + QLatin1String(steps == 1 ? " step " : " steps ");
    return text + QLatin1String(offset < 0 ? "left" : "right");
}

} // namespace slotwise
