#pragma once

// The user at the X display: real pointer and keyboard events through
// xdotool, X selections offered through xclip, and screenshots of the root
// window. Every call waits for its tool; failures come back as texts.

#include "gridgeometry.h"

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStringList>

#include <memory>
#include <vector>

namespace slotwise::testing {

// The main window's client area opens at (225, 600) twips on the screen, and
// the X server runs at 96 DPI: 15 twips to a pixel.
inline constexpr int kTwipsPerPixel = 15;
inline constexpr QPoint kClientOrigin{225 / kTwipsPerPixel, 600 / kTwipsPerPixel};

// Where a control of the main window stands on the screen, edges rounded.
[[nodiscard]] QRect screenRect(const TwipRect &r);
[[nodiscard]] QPoint screenCentre(const TwipRect &r);
[[nodiscard]] QPoint screenPoint(int xTwips, int yTwips);

class DesktopUser {
public:
    DesktopUser();
    ~DesktopUser();

    // Moves the pointer and clicks: 1 left, 2 middle, 3 right.
    [[nodiscard]] QString click(QPoint at, int button = 1, int repeat = 1);
    // Presses and releases keys by X keysym name, as `xdotool key` does,
    // e.g. {"c", "s", "Tab", "ctrl+v"}.
    [[nodiscard]] QString keys(const QStringList &keysyms, bool clearModifiers = false);
    // Types a text character by character, as `xdotool type` does.
    [[nodiscard]] QString type(const QString &text);
    [[nodiscard]] QString focusWindow(const QString &windowId);
    // Offers text on the "primary" or "clipboard" selection until the user
    // object goes away.
    [[nodiscard]] QString offerSelection(const QString &selection, const QString &text);
    [[nodiscard]] QImage screenshot(QString *error = nullptr);
    // Visible top-level windows whose title matches the regular expression.
    [[nodiscard]] QStringList windowsNamed(const QString &pattern);

private:
    std::vector<std::unique_ptr<QProcess>> m_offers;
};

// Runs a tool to its end; an empty string when it exits with 0, else what it
// said. Its standard output goes to `out` if given.
[[nodiscard]] QString runChecked(const QString &program, const QStringList &arguments, QByteArray *out = nullptr,
                                 int timeoutMs = 20000);

} // namespace slotwise::testing
