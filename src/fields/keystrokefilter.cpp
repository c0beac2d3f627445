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

void filterKey(qint16 allowUpper, qint16 allowLower, qint16 allowDigits, qint16 allowOther, qint16 beepOnRefuse)
{
    const auto code = static_cast<quint16>(SharedCharCode);
    bool allowed = false;
    switch (classOf(code)) {
    case CharClass::Upper: allowed = allowUpper != 0; break;
    case CharClass::Lower: allowed = allowLower != 0; break;
    case CharClass::Digit: allowed = allowDigits != 0; break;
    case CharClass::Other: allowed = allowOther != 0 || isExemptControl(code); break;
    }
    if (!allowed)
        SharedCharCode = 0;
    if (SharedCharCode == 0 && beepOnRefuse != 0 && refusalBeep())
        refusalBeep()();
}

void setRefusalBeep(std::function<void()> beep)
{
    refusalBeep() = std::move(beep);
}

} // namespace slotwise
