#pragma once

#include <QtGlobal>

#include <functional>

namespace slotwise {

// The filter that the character rules of one window share. A rule puts the
// typed code in charCode, calls filterKey with the classes the field accepts
// and reads the verdict back from charCode: the code itself when it may pass,
// 0 when it is swallowed. The code is written and read back within one
// character rule, never kept longer.
class KeystrokeFilter {
public:
    qint16 charCode = 0;

    // Judges charCode and leaves the verdict in it. Each flag is a 16-bit
    // truth value: 0 is false, anything else (callers pass -1) is true. A code
    // of a refused class becomes 0, except that Backspace, Tab, line feed,
    // Enter and space pass even when allowOther is false.
    void filterKey(qint16 allowUpper, qint16 allowLower, qint16 allowDigits, qint16 allowOther, qint16 beepOnRefuse);

    // The sound filterKey makes for a swallowed code when beepOnRefuse is
    // true. There is none until one is set; an empty function removes it again.
    void setRefusalBeep(std::function<void()> beep);

private:
    std::function<void()> m_refusalBeep;
};

} // namespace slotwise
