#include "keystrokefilter.h"

#include <cstdint>
#include <utility>

namespace slotwise {

namespace {

std::function<void()> &refusalBeep()
{
    static std::function<void()> beep;
    return beep;
}

enum class CharClass : std::uint8_t { Upper, Lower, Digit, Other };

CharClass classOf(quint16 code)
{
    if (code >= 'A' && code <= 'Z')
        return CharClass::Upper;
    if (code >= 'a' && code <= 'z')
        return CharClass::Lower;
    if (code >= '0' && code <= '9')
        return CharClass::Digit;
    return CharClass::Other;
}

// Codes of the class other that no rule can hold back.
bool isExemptControl(quint16 code)
{
    return code == 8 || code == 9 || code == 10 || code == 13 || code == 32;
}

} // namespace

void FilterKey(qint16 AllowUpper, qint16 AllowLower, qint16 AllowDigits, qint16 AllowOther, qint16 BeepOnRefuse)
{
    const auto code = static_cast<quint16>(SharedCharCode);
    bool allowed = false;
    switch (classOf(code)) {
    case CharClass::Upper: allowed = AllowUpper != 0; break;
    case CharClass::Lower: allowed = AllowLower != 0; break;
    case CharClass::Digit: allowed = AllowDigits != 0; break;
    case CharClass::Other: allowed = AllowOther != 0 || isExemptControl(code); break;
    }
    if (!allowed)
        SharedCharCode = 0;
    if (SharedCharCode == 0 && BeepOnRefuse != 0 && refusalBeep())
        refusalBeep()();
}

void setRefusalBeep(std::function<void()> beep)
{
    refusalBeep() = std::move(beep);
}

} // namespace slotwise
