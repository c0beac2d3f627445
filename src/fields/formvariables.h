#pragma once

#include <QtGlobal>

#include <cstdint>

namespace slotwise {

// The ten text fields of the main window.
enum class FieldId : std::uint8_t { Text1 = 1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10 };

// State the main window carries between events: n, X, p for the name field
// Text1, m, c, d for the remove field Text6, and the removal count r.
struct FormVariables {
    qint16 n = 0;
    qint16 X = 0;
    qint16 p = 0;
    qint16 m = 0;
    qint16 c = 0;
    qint16 d = 0;
    qint16 r = 0;
};

} // namespace slotwise
