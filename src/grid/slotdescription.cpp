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
    return u'?';
}

int slotMinutes(DayRow row)
{
    return row == DayRow::U || row == DayRow::T ? 90 : 60;
}

QString clockText(int minutes)
{
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

namespace {

QString rowAndHours(DayRow row, int startMinute, int endMinute)
{
    return QStringLiteral("row %1, %2 to %3").arg(rowLetter(row), clockText(startMinute), clockText(endMinute));
}

QString rowAndHours(int slot)
{
    const SlotSpec &s = kSlots.at(slot);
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
    if (d.isEndMarker())
        return QStringLiteral("end of row %1").arg(rowLetter(d.row));
    return QStringLiteral("moves the boundary between %1 and %2").arg(rowAndHours(d.leftSlot), rowAndHours(d.rightSlot));
}

} // namespace slotwise
