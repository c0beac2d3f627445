#include "displaycheck.h"
#include "fontconfigahead.h"
#include "mainwindow.h"
#include "slotwise_version.h"
#include "titleframe.h"
#include "windowplacement.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The font configuration is read meanwhile, on a thread of its own.
    slotwise::FontConfigAhead fontConfig;
    // A display that cannot be reached is told in one line, before Qt's
    // platform would end in an abort; so is one that refuses the program,
    // or a platform that cannot start.
    const slotwise::DisplayOptions displayOptions = slotwise::displayOptions(argc, argv);
    if (const std::optional<QString> problem =
            slotwise::unreachableDisplay(slotwise::DisplayCheck::Quick, displayOptions)) {
        std::fprintf(stderr, "%s\n", problem->toLocal8Bit().constData());
        return 1;
    }
    std::optional<slotwise::PlatformStartGuard> platformStart(std::in_place, displayOptions);
    QApplication app(argc, argv);
    platformStart.reset();
    QApplication::setApplicationName(QStringLiteral("Slotwise"));
    QApplication::setApplicationVersion(QString::fromUtf16(slotwise::version::Short));
    QApplication::setDesktopFileName(QStringLiteral("slotwise"));

    fontConfig.waitAtMost(std::chrono::milliseconds(20));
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
