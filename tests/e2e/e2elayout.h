/*
 * Searches the layout tables from the front and returns the first entry that matches. An id or
 * name that is not in its table ends the test program through qFatal, so callers get no failure
 * value to check. The two colour helpers both give "#rrggbb" names, which lets a test compare an
 * expected colour with a screen pixel as plain strings.
 */
#pragma once

// Finds the main window's controls in the layout tables by name, for tests
// that click them on the screen and read them back.

#include "colourroles.h"
#include "gridgeometry.h"
#include "windowlayout.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <cstring>

namespace slotwise::testing {

[[nodiscard]] inline TwipRect fieldRect(FieldId id)
{
    for (const FieldSpec &f : kFields) {
        if (f.id == id)
            return f.rect;
    }
    qFatal("no field %d", int(id));
}

[[nodiscard]] inline TwipRect buttonRect(ButtonId id)
{
    for (const ButtonSpec &b : kButtons) {
        if (b.id == id)
            return b.rect;
    }
    qFatal("no button %d", int(id));
}

[[nodiscard]] inline const SlotSpec &slotSpec(const char *block)
{
    for (const SlotSpec &s : kSlots) {
        if (std::strcmp(s.block, block) == 0)
            return s;
    }
    qFatal("no slot %s", block);
}

[[nodiscard]] inline const DividerSpec &dividerSpec(const char *name)
{
    for (const DividerSpec &d : kDividers) {
        if (std::strcmp(d.name, name) == 0)
            return d;
    }
    qFatal("no divider %s", name);
}

[[nodiscard]] inline TwipRect panelLabelRect(const char *name)
{
    for (const LabelSpec &l : kPanelLabels) {
        if (std::strcmp(l.name, name) == 0)
            return l.rect;
    }
    qFatal("no label %s", name);
}

// Row 1..6, column 0 date, 1 subject, 2 section, 3 time.
[[nodiscard]] inline TwipRect examCellRect(int row, int column)
{
    const ExamColumnSpec &c = kExamColumns[column];
    // Rows count from 1: row 1 stands at kExamRowTop, row 3 two pitches below it. Neither index is
    // checked here, so the caller must keep both in range.
    return {c.left, kExamRowTop + kExamRowPitch * (row - 1), c.width, kExamCellHeight};
}

[[nodiscard]] inline QString colourName(Rgb rgb)
{
    return QColor(rgb.r, rgb.g, rgb.b).name();
}

[[nodiscard]] inline QString colourAt(const QImage &image, QPoint p)
{
    // The text for a point outside the image can never equal a colour name, so a comparison fails
    // with a readable reason.
    return image.valid(p) ? QColor(image.pixel(p)).name() : QStringLiteral("off the screen");
}

} // namespace slotwise::testing
