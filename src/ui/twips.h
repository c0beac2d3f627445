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
    static void setDpi(double dpi);
    [[nodiscard]] static double dpi() { return s_dpi; }

    [[nodiscard]] static int px(int twips);
    // Edges are rounded, not sizes, so neighbouring rects stay flush.
    [[nodiscard]] static QRect rect(const TwipRect &r);
    // The pixel band of a horizontal or vertical line of the given pixel width.
    [[nodiscard]] static QRect line(const TwipLine &l, int widthPx);

private:
    static double s_dpi;
};

} // namespace slotwise
