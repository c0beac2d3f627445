#include "messagebox.h"
#include "titleframe.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <optional>

namespace slotwise {

namespace {

// The message box: its title shown whole, close its only title-bar button,
// and never lost to a minimise.
// - QMessageBox fixes its own size whenever it is shown or its contents
//   change, to the width of its text; a short message left the title cut to
//   "Slotw". This box widens itself after each such step.
// - Where the program draws the title bars (Wayland without the desktop's),
//   the box draws the same bar as the main window's frame, in margins of its
//   own; Qt's would offer minimise and maximise.
// - A minimised modal box would leave the main window ignoring every press
//   with no way back on a desktop without a task bar: a box that is
//   minimised hides and shows again, which maps it anew on every desktop.
class TitledMessageBox final : public QMessageBox {
public:
    TitledMessageBox(const QString &title, const QString &text, QWidget *parent)
        : QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent)
    {
        // Qt drops the frameless hint beside any title-bar hint.
        if (m_bar) {
            setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
            setContentsMargins(TitleBar::margins());
            // The icon of the window the box belongs to, as Qt's bar shows it.
            if (parent)
                setWindowIcon(parent->window()->windowIcon());
        } else {
            setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint);
        }
    }

    // Shows the box until it is answered. A window manager may minimise the
    // window the box belongs to along with it (openbox does), before or after
    // the box itself: while the box is up, that window comes back too.
    void run()
    {
        QWidget *const owner = parentWidget() ? parentWidget()->window() : nullptr;
        if (owner)
            owner->installEventFilter(this);
        do {
            m_reshow = false;
            setWindowState(windowState() & ~Qt::WindowMinimized);
            if (owner && owner->isMinimized())
                owner->showNormal();
            exec();
        } while (m_reshow);
        if (owner)
            owner->removeEventFilter(this);
    }

protected:
    bool event(QEvent *event) override
    {
        const bool handled = QMessageBox::event(event);
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::LayoutRequest:
        case QEvent::FontChange:
        case QEvent::StyleChange: widenForTitle(); break;
        default: break;
        }
        return handled;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            auto *const owner = static_cast<QWidget *>(watched);
            if (owner->isMinimized())
                QMetaObject::invokeMethod(owner, &QWidget::showNormal, Qt::QueuedConnection);
        }
        return QMessageBox::eventFilter(watched, event);
    }

    void changeEvent(QEvent *event) override
    {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && m_bar)
            update(QRect(0, 0, width(), titlebar::kHeight));
        if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) && !m_reshow) {
            // Hiding ends exec(); run() then shows the box again. Not from
            // inside the state change itself.
            m_reshow = true;
            QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
        }
    }

    void paintEvent(QPaintEvent *event) override
    {
        QMessageBox::paintEvent(event);
        if (m_bar) {
            QPainter p(this);
            m_bar->paint(p);
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (!m_bar || !m_bar->mousePress(event))
            QMessageBox::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!m_bar || !m_bar->mouseRelease(event))
            QMessageBox::mouseReleaseEvent(event);
    }

private:
    void widenForTitle()
    {
        const int wide = titleBarFittingWidth(windowTitle());
        if (width() >= wide)
            return;
        const int high = layout() && layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wide) : height();
        setFixedSize(wide, std::max(high, minimumSizeHint().height()));
    }

    std::optional<TitleBar> m_bar =
        programDrawsTitleBars() ? std::optional<TitleBar>(std::in_place, this) : std::nullopt;
    bool m_reshow = false;
};

} // namespace

int titleBarFittingWidth(const QString &title)
{
    // The centring uses the title's width in the application font, the
    // drawing the same text at 14 pixels: both ends must stay inside Qt's
    // bar, whose three buttons leave less room than the program's own.
    const QFont font = QGuiApplication::font();
    QFont drawn = font;
    drawn.setPixelSize(titlebar::kTitlePixelSize);
    const int measured = QFontMetrics(font).horizontalAdvance(title);
    const int painted = QFontMetrics(drawn).horizontalAdvance(title);
    // Left end: (w - measured) / 2 >= left; right end: (w - measured) / 2 +
    // painted <= w - right. One pixel either side for rounding.
    return std::max(measured + 2 * titlebar::kQtTitleLeft, 2 * painted - measured + 2 * titlebar::kQtTitleRight) + 2;
}

void MessageBoxService::showMessage(const QString &text)
{
    TitledMessageBox box(QString::fromUtf16(msg::AppTitle), text, m_owner);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setDefaultButton(QMessageBox::Ok);
    // Some styles put a picture on the OK button; the box carries no icon at all.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.setEscapeButton(QMessageBox::Ok);
    box.run();
}

} // namespace slotwise
