#pragma once

// The one routine that draws the print sheet, onto any paint device.

#include <QRectF>

class QPainter;

namespace slotwise {

class PrintSheet;

// Where the whole sheet lands inside area: scaled to fit, aspect ratio kept,
// centred.
[[nodiscard]] QRectF sheetTargetRect(const QRectF &area);

// Draws the whole 8430 x 8475-twip sheet as vectors into area (coordinates of
// painter's device), scaled to fit and centred. Edges snap to whole device
// units, so lines are one pixel wide on a screen-sized image and 15 twips,
// scaled with the sheet, on a printer. A text too wide for the room its
// label leaves it between the lines and Dividers painted over it
// (PrintSheet::textBox) is fitted as the window fits its names (fitText):
// smaller, down to the smallest size, and then shortened with an ellipsis.
void paintSheet(QPainter &painter, const PrintSheet &sheet, const QRectF &area);

} // namespace slotwise
