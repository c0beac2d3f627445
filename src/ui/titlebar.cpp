/*
 * Draws a title bar inside a window's own area and turns mouse input on it into moving or closing
 * that window. Painting and hit testing take their geometry from the same rectangle functions,
 * computed afresh from the window's current width and icon, so they agree after a resize. A press
 * on the close button only arms it; the matching release decides. Both mouse handlers return
 * whether they consumed the event, so the caller can pass on the rest.
 */
#include "titlebar.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace slotwise {

using namespace titlebar;

QRect TitleBar::closeButtonRect() const
{
    return {m_window->width() - kButtonRightMargin - kButtonSize, kButtonTop, kButtonSize, kButtonSize};
}

QRect TitleBar::titleRect() const
{
    // Without a window icon the title may start one gap from the border.
    const int left = kBorder + kGap + (m_window->windowIcon().isNull() ? 0 : kIconSize + kGap);
    // QRect's corner points are inclusive, hence kHeight - 1 for a height of kHeight.
    return QRect(QPoint(left, 0), QPoint(closeButtonRect().left() - kGap, kHeight - 1));
}

void TitleBar::paint(QPainter &p) const
{
    const QPalette &palette = m_window->palette();
    // Fills the whole window, not just the bar, so it must come before anything else painted here.
    // The background keeps its active colour; only the ink shows inactivity.
    p.fillRect(m_window->rect(), palette.color(QPalette::Active, QPalette::Window));
    const QColor ink = m_window->isActiveWindow() ? palette.color(QPalette::Active, QPalette::WindowText)
                                                  : palette.color(QPalette::Disabled, QPalette::WindowText);

    // The icon at the device's own pixel size, from the size drawn for it.
    const QIcon icon = m_window->windowIcon();
    if (!icon.isNull()) {
        const QRect place(kBorder + kGap, kIconTop, kIconSize, kIconSize);
        p.drawPixmap(place, icon.pixmap(place.size(), p.device()->devicePixelRatioF()));
    }

    // The title centred on the whole width, cut only where the icon and the
    // button begin.
    QFont font = p.font();
    font.setPixelSize(kTitlePixelSize);
    p.save();
    p.setFont(font);
    p.setPen(ink);
    p.setClipRect(titleRect());
    p.drawText(QRect(0, 0, m_window->width(), kHeight), Qt::AlignCenter | Qt::TextSingleLine, m_window->windowTitle());
    p.restore();

    // The close button: a cross, as Qt draws it.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF button = closeButtonRect();
    const qreal cross = button.height() / 2.3;
    const QRectF arms(button.center().x() - cross / 2, button.center().y() - cross / 2, cross, cross);
    QPen pen(ink);
    pen.setWidth(2);
    p.setPen(pen);
    p.drawLine(arms.topLeft(), arms.bottomRight());
    p.drawLine(arms.bottomLeft(), arms.topRight());
    p.restore();
}

bool TitleBar::mousePress(const QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || event->position().y() >= kHeight)
        return false;
    if (closeButtonRect().contains(event->position().toPoint()))
        m_pressingClose = true;
    else if (QWindow *const window = m_window->windowHandle())
        window->startSystemMove();
    return true;
}

bool TitleBar::mouseRelease(const QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    const bool wasPressing = m_pressingClose;
    // Disarmed wherever the release lands, so dragging off the button cancels the close.
    m_pressingClose = false;
    if (wasPressing && closeButtonRect().contains(event->position().toPoint()))
        m_window->close();
    return wasPressing;
}

} // namespace slotwise
