#pragma once

#include "titlebar.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QScrollArea;

namespace slotwise {

// Qt's own title bar on Wayland (where the compositor leaves it to the
// program, as GNOME's and weston do) shows minimise and maximise buttons
// whatever the window's flags, on Qt 6.4 and 6.8 alike. There the window is
// shown inside this frame instead: the program's title bar (close only) above
// the window at its own fixed size. To screen readers the frame is the window
// (a frame with its title) and the window inside it an unnamed filler.
// A frame too large for its screen's available area is made as large as the
// area allows, the window scrolling below the bar (which keeps the close
// button on the screen), and a control that takes the focus is scrolled into
// view (the part of it that has the focus, where the window names one through
// FocusParts: the grid's current slot as the arrow keys move it). Where the desktop draws the title bar, a window too large for the
// screen scrolls in a frame of the same kind without a bar of its own, which
// leaves room for the desktop's (whose size a Wayland client is not told).
class TitleFrame final : public QWidget {
    Q_OBJECT
public:
    enum class Bar : std::uint8_t { Own, Desktop };
    // Fits the frame to the available area of the screen it opens on.
    explicit TitleFrame(QWidget *window, Bar bar = Bar::Own);
    // Gives the window back: it belongs to its creator, not to the frame.
    ~TitleFrame() override;

    [[nodiscard]] const TitleBar &titleBar() const { return m_bar; }
    // Fits the frame to an available area of `available` pixels.
    void fitTo(const QSize &available);
    // The scroll area that holds the window where it scrolls, or none.
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFocus();

    [[nodiscard]] QMargins margins() const;

    QWidget *m_window;
    const Bar m_kind;
    TitleBar m_bar{this};
    QScrollArea *m_scroll = nullptr;
};

// Whether the program draws its windows' title bars itself: on Wayland where
// the compositor does not offer to (no zxdg_decoration_manager_v1 global, as
// on weston and GNOME). Asked of the compositor once.
[[nodiscard]] bool programDrawsTitleBars();

// The frame that a window needs on the running platform, or none: on
// Wayland, the program's title bar where it draws them, else a frame only
// where the window is too large for its screen.
[[nodiscard]] std::unique_ptr<TitleFrame> titleFrameFor(QWidget *window);

} // namespace slotwise
