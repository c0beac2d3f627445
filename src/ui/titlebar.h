#pragma once

#include <QMargins>
#include <QRect>

class QMouseEvent;
class QPainter;
class QWidget;

namespace slotwise {

// The measures of Qt's own title bar on Wayland, in pixels, which the
// program's title bar keeps: a 3-pixel border, a 30-pixel bar, the 22-pixel
// icon 5 pixels in, 18-pixel buttons 5 apart and 8 from the right edge (Qt's
// bar has three: close, maximise, minimise), the title at 14 pixels and 5
// pixels clear of the icon and the buttons.
namespace titlebar {
inline constexpr int kBorder = 3;
inline constexpr int kHeight = 30;
inline constexpr int kIconSize = 22;
inline constexpr int kIconTop = (kHeight - kIconSize) / 2;
inline constexpr int kGap = 5;
inline constexpr int kButtonSize = 18;
inline constexpr int kButtonTop = (kHeight - kButtonSize) / 2;
inline constexpr int kButtonRightMargin = 8;
inline constexpr int kQtButtonCount = 3;
inline constexpr int kTitlePixelSize = 14;
// Where the title may show in Qt's bar: from the icon's end to the buttons.
inline constexpr int kQtTitleLeft = kBorder + kGap + kIconSize + kGap;
inline constexpr int kQtTitleRight =
    kButtonRightMargin + kQtButtonCount * kButtonSize + (kQtButtonCount - 1) * kGap + kGap;
} // namespace titlebar

// The title bar a window draws for itself where the Wayland compositor leaves
// that to the program (weston, GNOME): the window's icon, its title and a
// close button only, with the title's ink dimmed while the window is not the
// active one. The window keeps margins() free for it, paints it in its
// paintEvent, hands it its mouse presses and repaints on activation changes.
class TitleBar final {
public:
    explicit TitleBar(QWidget *window) : m_window(window) {}

    [[nodiscard]] static QMargins margins()
    {
        return {titlebar::kBorder, titlebar::kHeight, titlebar::kBorder, titlebar::kBorder};
    }
    [[nodiscard]] QRect closeButtonRect() const;
    [[nodiscard]] QRect titleRect() const;

    void paint(QPainter &painter) const;
    // True where the event was the bar's: a press on the bar starts a move or
    // a press of the close button, whose release on it closes the window.
    bool mousePress(const QMouseEvent *event);
    bool mouseRelease(const QMouseEvent *event);

private:
    QWidget *m_window;
    bool m_pressingClose = false;
};

} // namespace slotwise
