/*
 * Judges one character code in place: the code is sorted into a class, the flag of that class
 * decides, and a refused code is overwritten with 0 before the optional beep.
 */
#include "keystrokefilter.h"

#include <cstdint>
#include <utility>

namespace slotwise {

namespace {

enum class CharClass : std::uint8_t { Upper, Lower, Digit, Other };

CharClass classOf(quint16 code)
{
    if (code >= 'A' && code <= 'Z')
        return CharClass::Upper;
    if (code >= 'a' && code <= 'z')
        return CharClass::Lower;
    // The ranges are ASCII only, so accented letters and non-Latin digits count as Other.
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

void KeystrokeFilter::filterKey(qint16 allowUpper, qint16 allowLower, qint16 allowDigits, qint16 allowOther,
                                qint16 beepOnRefuse)
{
    // Read back as unsigned, so a UTF-16 unit above 32767, negative in charCode, is judged by its
    // real value.
    const auto code = static_cast<quint16>(charCode);
    bool allowed = false;
    switch (classOf(code)) {
    case CharClass::Upper: allowed = allowUpper != 0; break;
    case CharClass::Lower: allowed = allowLower != 0; break;
    case CharClass::Digit: allowed = allowDigits != 0; break;
    case CharClass::Other: allowed = allowOther != 0 || isExemptControl(code); break;
    }
    if (!allowed)
        charCode = 0;
    // Looks at charCode rather than allowed, so a code that was 0 on entry beeps too.
    if (charCode == 0 && beepOnRefuse != 0 && m_refusalBeep)
        m_refusalBeep();
}

void KeystrokeFilter::setRefusalBeep(std::function<void()> beep)
{
    m_refusalBeep = std::move(beep);
}

} // namespace slotwise
