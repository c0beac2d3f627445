// The floors the program's start-up is measured against: a bare window of the
// main window's size (FLOOR_LABEL unset) and the same window with one short
// label, the least that any window showing text pays (the font database is
// set up on first use of a font). Each is a program of its own, built with
// the program's flags and linked with Qt Widgets only.

#include "windowlayout.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#ifdef FLOOR_LABEL
#include <QLabel>
#endif

#include <cmath>

namespace {

// The main window's client size, converted as the program converts twips.
QSize mainWindowSize()
{
    double dpi = 96.0;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const double logical = screen->logicalDotsPerInchX();
        if (logical >= 48.0 && logical <= 480.0)
            dpi = logical;
    }
    const auto px = [dpi](int twips) { return int(std::lround(twips * dpi / 1440.0)); };
    using namespace slotwise;
    return {px(kWindowLeft + kClientWidth) - px(kWindowLeft), px(kWindowTop + kClientHeight) - px(kWindowTop)};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(mainWindowSize());
#ifdef FLOOR_LABEL
    new QLabel(QStringLiteral("Slotwise"), &window);
#endif
    window.show();
    return app.exec();
}
