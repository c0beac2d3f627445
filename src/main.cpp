#include "mainwindow.h"
#include "slotwise_version.h"
#include "titleframe.h"
#include "windowplacement.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Slotwise"));
    QApplication::setApplicationVersion(QString::fromUtf16(slotwise::version::Short));
    QApplication::setDesktopFileName(QStringLiteral("slotwise"));

    slotwise::MainWindow window;
    // On Wayland the window shows inside a title bar of its own (close only),
    // where the compositor places it.
    const std::unique_ptr<slotwise::TitleFrame> titleFrame = slotwise::titleFrameFor(&window);
    if (titleFrame)
        titleFrame->show();
    else
        slotwise::showOnScreen(window);
    return app.exec();
}
