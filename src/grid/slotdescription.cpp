/*
 * Builds the spoken texts for slots and dividers from the layout tables. The slot overloads all
 * end in the one that joins a place and a text, so the wording for a free slot stands in one spot.
 */
#include "slotdescription.h"

namespace slotwise {

QChar rowLetter(DayRow row)
{
    switch (row) {
    case DayRow::S: return u'S';
    case DayRow::U: return u'U';
    case DayRow::M: return u'M';
    case DayRow::T: return u'T';
    case DayRow::W: return u'W';
    }
    // Reached only by a value outside the enumerators. Without a default label, compilers can warn
    // when a new row is left out.
    return u'?';
}

int slotMinutes(DayRow row)
{
    // Navigation also uses this length to find the slot holding a minute, so it must match the
    // spacing of the starts in kSlots.
    return row == DayRow::U || row == DayRow::T ? 90 : 60;
}

namespace {

// "9:05": the hours as they are, the minutes in two digits. Built by
// appending rather than with QString::arg, which the window pays about 180
// times at start-up for its slot and Divider descriptions.
void appendClock(QString &out, int minutes)
{
    out += QString::number(minutes / 60);
    out += u':';
    const int m = minutes % 60;
    if (m >= 0 && m < 10)
        out += u'0';
    out += QString::number(m);
}

} // namespace

QString clockText(int minutes)
{
    QString text;
    appendClock(text, minutes);
    return text;
}

namespace {

QString rowAndHours(DayRow row, int startMinute, int endMinute)
{
    QString text;
    // Enough for the longest slot text, such as "row M, 15:00 to 16:00" with 21 characters,
    // without growing.
    text.reserve(24);
    text += QLatin1String("row ");
    text += rowLetter(row);
    text += QLatin1String(", ");
    appendClock(text, startMinute);
    text += QLatin1String(" to ");
    appendClock(text, endMinute);
    return text;
}

QString rowAndHours(int slot)
{
    const SlotSpec &s = kSlots.at(slot);
    // The table has no end time, so it is derived: u9 starts at 570 and ends at 570 + 90 = 660,
    // giving "9:30 to 11:00".
    return rowAndHours(s.row, s.startMinute, s.startMinute + slotMinutes(s.row));
}

} // namespace

QString slotDescription(DayRow row, int startMinute, int endMinute, const QString &text)
{
    return slotDescription(rowAndHours(row, startMinute, endMinute), text);
}

QString slotPlace(int slot)
{
    return rowAndHours(slot);
}

QString slotDescription(const QString &place, const QString &text)
{
    return place + QStringLiteral(", ") + (text.isEmpty() ? QStringLiteral("free") : text);
}

QString slotDescription(int slot, const QString &text)
{
    return slotDescription(slotPlace(slot), text);
}

QString dividerDescription(int divider)
{
    const DividerSpec &d = kDividers.at(divider);
    // Must return first: an EndMarker's slots are kNoSlot, which at() would reject by throwing.
    if (d.isEndMarker())
        return QLatin1String("end of row ") + rowLetter(d.row);
    return QLatin1String("moves the boundary between ") + rowAndHours(d.leftSlot) + QLatin1String(" and ")
        + rowAndHours(d.rightSlot);
}

QString dividerDescription(int divider, int offset, int step)
{
    QString text = dividerDescription(divider);
    if (kDividers.at(divider).isEndMarker())
        return text;
    // The step test also keeps the division below from dividing by zero.
    if (offset == 0 || step <= 0)
        return text + QLatin1String(", at its start");
    // Whole steps only, with the sign left to the last word: -150 with step 50 gives "3 steps
    // left", and -70 gives "1 step left".
    const int steps = (offset < 0 ? -offset : offset) / step;
    text += QLatin1String(", moved ") + QString::number(steps) + QLatin1String(steps == 1 ? " step " : " steps ");
    return text + QLatin1String(offset < 0 ? "left" : "right");
}

} // namespace slotwise
