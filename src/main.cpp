#include "mainwindow.h"
#include "slotwise_version.h"
#include "titleframe.h"
#include "windowplacement.h"

#include <QApplication>
#include <QScreen>

// A Wayland compositor places every window itself and ignores a position set
// by the program.
static bool compositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Slotwise"));
    QApplication::setApplicationVersion(QString::fromUtf16(slotwise::version::Short));
    QApplication::setDesktopFileName(QStringLiteral("slotwise"));

    slotwise::MainWindow window;
    // Where the window does not fit the screen at its own place, it is moved
    // until as much of it as fits is on the screen.
    const QRect frame = window.frameGeometry();
    const QPoint placed = slotwise::placeWithin(frame, window.screen()->availableGeometry());
    if (placed != frame.topLeft() && !compositorPlacesWindows())
        window.move(placed);
    // On Wayland the window shows inside a title bar of its own (close only).
    const std::unique_ptr<slotwise::TitleFrame> titleFrame = slotwise::titleFrameFor(&window);
    (titleFrame ? static_cast<QWidget *>(titleFrame.get()) : &window)->show();
    return app.exec();
}
