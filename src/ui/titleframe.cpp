#include "titleframe.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace slotwise {

namespace {

// The same measures as Qt's Wayland title bar: a 22-pixel icon 5 pixels in,
// an 18-pixel button 8 pixels from the right edge, the title at 14 pixels.
constexpr int kIconSize = 22;
constexpr int kGap = 5;
constexpr int kButtonSize = 18;
constexpr int kButtonRightMargin = 8;
constexpr int kTitlePixelSize = 14;

} // namespace

TitleFrame::TitleFrame(QWidget *window) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_window(window)
{
    setObjectName(QStringLiteral("TitleFrame"));
    setWindowTitle(window->windowTitle());
    setWindowIcon(window->windowIcon());
    // The window keeps the field it gave the focus to.
    QWidget *const focus = window->focusWidget();
    window->setParent(this);
    window->move(kBorder, kBarHeight);
    setFixedSize(window->width() + 2 * kBorder, window->height() + kBarHeight + kBorder);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

TitleFrame::~TitleFrame()
{
    m_window->setParent(nullptr);
}

QRect TitleFrame::closeButtonRect() const
{
    return {width() - kButtonRightMargin - kButtonSize, (kBarHeight - kButtonSize) / 2, kButtonSize, kButtonSize};
}

QRect TitleFrame::titleRect() const
{
    const int left = kBorder + kGap + (windowIcon().isNull() ? 0 : kIconSize + kGap);
    return QRect(QPoint(left, 0), QPoint(closeButtonRect().left() - kGap, kBarHeight - 1));
}

void TitleFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Active, QPalette::Window));
    const QColor ink = isActiveWindow() ? palette().color(QPalette::Active, QPalette::WindowText)
                                        : palette().color(QPalette::Disabled, QPalette::WindowText);

    if (!windowIcon().isNull())
        windowIcon().paint(&p, QRect(kBorder + kGap, 4, kIconSize, kIconSize));

    // The title centred on the whole width, cut only where the icon and the
    // button begin.
    QFont font = p.font();
    font.setPixelSize(kTitlePixelSize);
    p.save();
    p.setFont(font);
    p.setPen(ink);
    p.setClipRect(titleRect());
    p.drawText(QRect(0, 0, width(), kBarHeight), Qt::AlignCenter | Qt::TextSingleLine, windowTitle());
    p.restore();

    // The close button: a cross, as Qt draws it.
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF button = closeButtonRect();
    const qreal cross = button.height() / 2.3;
    const QRectF arms(button.center().x() - cross / 2, button.center().y() - cross / 2, cross, cross);
    QPen pen(ink);
    pen.setWidth(2);
    p.setPen(pen);
    p.drawLine(arms.topLeft(), arms.bottomRight());
    p.drawLine(arms.bottomLeft(), arms.topRight());
}

void TitleFrame::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || event->position().y() >= kBarHeight)
        return;
    if (closeButtonRect().contains(event->position().toPoint()))
        m_pressingClose = true;
    else if (windowHandle())
        windowHandle()->startSystemMove();
}

void TitleFrame::mouseReleaseEvent(QMouseEvent *event)
{
    const bool onButton = closeButtonRect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton && m_pressingClose && onButton)
        close();
    m_pressingClose = false;
}

// Closing the frame closes the window, with what the window does then.
void TitleFrame::closeEvent(QCloseEvent *event)
{
    if (m_window->close())
        event->accept();
    else
        event->ignore();
}

void TitleFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange)
        update();
    QWidget::changeEvent(event);
}

std::unique_ptr<TitleFrame> titleFrameFor(QWidget *window)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    return std::make_unique<TitleFrame>(window);
}

} // namespace slotwise
