#pragma once

// The one place where twips become pixels. The scale follows the screen's
// logical DPI (1440 twips per inch: 15 twips per pixel at 96 DPI).

#include "gridgeometry.h"

#include <QRect>

namespace slotwise {

class Twips {
public:
    // Reads the primary screen's logical DPI; call once a QGuiApplication exists.
    static void initFromScreen();
    [[nodiscard]] static double dpi() { return s_dpi; }

    [[nodiscard]] static int px(int twips);
    // Edges are rounded, not sizes, so neighbouring rects stay flush.
    [[nodiscard]] static QRect rect(const TwipRect &r);
    // The pixel band of a horizontal or vertical line of the given pixel width.
    [[nodiscard]] static QRect line(const TwipLine &l, int widthPx);

private:
    // Process-wide, not the window's: the window, its grid view, tests and benches must all convert by one factor.
    static double s_dpi;
};

} // namespace slotwise
