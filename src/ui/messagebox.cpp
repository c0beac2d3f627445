#include "messagebox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace slotwise {

namespace {

// Qt's Wayland title bar (6.4 and 6.8 alike): a 3-pixel border, then the
// 22-pixel icon between 5-pixel gaps on the left; on the right three 18-pixel
// buttons 5 pixels apart, 8 pixels from the edge, and 5 pixels before them.
constexpr int kTitleLeft = 3 + 5 + 22 + 5;
constexpr int kTitleRight = 3 * 18 + 2 * 5 + 8 + 5;
constexpr int kTitlePixelSize = 14;

// QMessageBox fixes its own size whenever it is shown or its contents change,
// to the width of its text; a short message left the title cut to "Slotw".
// This box widens itself after each such step.
class TitledMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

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

private:
    void widenForTitle()
    {
        const int wide = titleBarFittingWidth(windowTitle());
        if (width() >= wide)
            return;
        const int high = layout() && layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wide) : height();
        setFixedSize(wide, std::max(high, minimumSizeHint().height()));
    }
};

} // namespace

int titleBarFittingWidth(const QString &title)
{
    // The centring uses the title's width in the application font, the
    // drawing the same text at 14 pixels: both ends must stay inside.
    const QFont font = QGuiApplication::font();
    QFont drawn = font;
    drawn.setPixelSize(kTitlePixelSize);
    const int measured = QFontMetrics(font).horizontalAdvance(title);
    const int painted = QFontMetrics(drawn).horizontalAdvance(title);
    // Left end: (w - measured) / 2 >= left; right end: (w - measured) / 2 +
    // painted <= w - right. One pixel either side for rounding.
    return std::max(measured + 2 * kTitleLeft, 2 * painted - measured + 2 * kTitleRight) + 2;
}

void MessageBoxService::showMessage(const QString &text)
{
    TitledMessageBox box(QMessageBox::NoIcon, QString::fromUtf16(msg::AppTitle), text, QMessageBox::Ok, m_owner);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setDefaultButton(QMessageBox::Ok);
    // Some styles put a picture on the OK button; the box carries no icon at all.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace slotwise
