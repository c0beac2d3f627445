#pragma once
// Contract for the one painting routine: implemented by the print-sheet work.
#include <QRectF>

class QPainter;

namespace slotwise {
class PrintSheet;

// Draws the whole 8430 x 8475-twip sheet as vectors into area (device
// coordinates of painter), scaled to fit and centred.
void paintSheet(QPainter &painter, const PrintSheet &sheet, const QRectF &area);
} // namespace slotwise
