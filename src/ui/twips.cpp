/*
 * Converts layout rectangles and lines from twips to pixels through one process-wide scale.
 * Conversions made before initFromScreen runs use 96 DPI, and so do later ones if there is no
 * screen or its value is out of range.
 */
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace slotwise {

double Twips::s_dpi = 96.0;

void Twips::initFromScreen()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const double dpi = screen->logicalDotsPerInchX();
        if (dpi >= 48.0 && dpi <= 480.0)
            s_dpi = dpi;
    }
}

int Twips::px(int twips)
{
    return int(std::lround(twips * s_dpi / 1440.0));
}

QRect Twips::rect(const TwipRect &r)
{
    // At 96 DPI a left of 20 and a width of 20 give edges 1 and 3, so the width is 2, although 20
    // twips alone round to 1.
    const int left = px(r.left);
    const int top = px(r.top);
    return QRect(left, top, px(r.left + r.width) - left, px(r.top + r.height) - top);
}

QRect Twips::line(const TwipLine &l, int widthPx)
{
    const int x1 = px(std::min(l.x1, l.x2));
    const int x2 = px(std::max(l.x1, l.x2));
    const int y1 = px(std::min(l.y1, l.y2));
    const int y2 = px(std::max(l.y1, l.y2));
    // An even width puts its extra pixel below or to the right: width 2 starts on the line, width
    // 3 one pixel before it.
    const int before = (widthPx - 1) / 2;
    if (y1 == y2)
        return QRect(x1, y1 - before, x2 - x1 + 1, widthPx);
    return QRect(x1 - before, y1, widthPx, y2 - y1 + 1);
}

} // namespace slotwise
