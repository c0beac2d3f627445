#include "mainwindow.h"
#include "slotwise_version.h"
#include "windowplacement.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Slotwise"));
    QApplication::setApplicationVersion(QString::fromUtf16(slotwise::version::Short));
    QApplication::setDesktopFileName(QStringLiteral("slotwise"));

    slotwise::MainWindow window;
    // Where the window with its frame does not fit the screen, it takes the
    // screen's size at its top-left corner and its content scrolls.
    slotwise::showOnScreen(window);
    return app.exec();
}
