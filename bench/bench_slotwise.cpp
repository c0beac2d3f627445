// Times the main window on Qt's offscreen platform: start-up beside an empty
// window of the same size (in this process and in fresh ones), every handler
// with the repaint it causes, a full repaint, printing to a PDF file, and the
// peak memory of a process that opens the window. Prints each figure beside
// its target. Exits 1 only when a measured action did not do what it should.

#include "benchoptions.h"
#include "benchstats.h"
#include "measurements.h"
#include "runner.h"
#include "twips.h"
#include "windowbench.h"

#include <QApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>

using namespace slotwise;
using namespace slotwise::bench;

namespace {

[[nodiscard]] Options parseOptions(const QStringList &args)
{
    Options opt;
    opt.listPaints = args.contains(QStringLiteral("--list-paints"));
    opt.xcb = args.contains(QStringLiteral("--xcb"));
    opt.startUpOnly = args.contains(QStringLiteral("--start-up-only"));
    opt.instructions = args.contains(QStringLiteral("--instructions"));
    if (const qsizetype i = args.indexOf(QStringLiteral("--processes")); i >= 0 && i + 1 < args.size())
        opt.processRuns = std::max(1, args[i + 1].toInt());
    if (const qsizetype i = args.indexOf(QStringLiteral("--program")); i >= 0 && i + 1 < args.size())
        opt.program = args[i + 1];
    if (const qsizetype i = args.indexOf(QStringLiteral("--only")); i >= 0 && i + 1 < args.size())
        opt.only = args[i + 1];
    if (const qsizetype i = args.indexOf(QStringLiteral("--runs")); i >= 0 && i + 1 < args.size())
        opt.runs = std::max(1, args[i + 1].toInt());
    if (args.contains(QStringLiteral("--quick"))) {
        opt.quick = true;
        opt.runs = 3;
        opt.startRuns = 2;
        opt.processRuns = 1;
        opt.printRuns = 2;
    }
    return opt;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    if (const QStringList args = QCoreApplication::arguments(); args.size() == 3 && args[1] == QLatin1String("--grabs"))
        return saveGrabs(args[2]);
    const Options opt = parseOptions(QCoreApplication::arguments());
    Twips::initFromScreen();
    std::printf("Slotwise benchmarks: Qt %s, platform %s, %.0f dpi%s\n", qVersion(),
                qPrintable(QGuiApplication::platformName()), Twips::dpi(), opt.quick ? ", quick run" : "");

    Report report;
    Runner runner(report, opt);
    // The fresh processes come first, before this process has grown.
    if (opt.only.isEmpty())
        measureFreshProcesses(opt, report, runner);
    if (opt.startUpOnly) {
        report.print();
        return runner.failed() ? 1 : 0;
    }
    if (opt.only.isEmpty())
        measureStartUpInProcess(opt, report, runner);
    measureHandlers(opt, runner, GridState::Light);
    measureHandlers(opt, runner, GridState::Worst);
    if (opt.only.isEmpty())
        measurePrint(opt, report, runner);
    if (opt.only.isEmpty())
        measurePrintDialog(opt, report, runner);
    report.print();
    return runner.failed() ? 1 : 0;
}
