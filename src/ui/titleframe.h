#pragma once

#include <QWidget>

#include <memory>

namespace slotwise {

// Qt's own title bar on Wayland (where the compositor leaves it to the
// program, as GNOME's and weston do) shows minimise and maximise buttons
// whatever the window's flags, on Qt 6.4 and 6.8 alike. There the window is
// shown inside this frame instead: a title bar of the same size and look with
// the window's icon, its caption and a close button only, above the window at
// its own fixed size.
class TitleFrame final : public QWidget {
public:
    explicit TitleFrame(QWidget *window);
    // Gives the window back: it belongs to its creator, not to the frame.
    ~TitleFrame() override;

    // The title bar's geometry, in the frame's pixels.
    static constexpr int kBorder = 3;
    static constexpr int kBarHeight = 30;
    [[nodiscard]] QRect closeButtonRect() const;
    [[nodiscard]] QRect titleRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *m_window;
    bool m_pressingClose = false;
};

// The frame that a window needs on the running platform, or none.
[[nodiscard]] std::unique_ptr<TitleFrame> titleFrameFor(QWidget *window);

} // namespace slotwise
