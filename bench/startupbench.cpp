// Start-up: the main window beside an empty window of the same size and one
// with a single label, in fresh processes and in this one.

#include "measurements.h"

#include "mainwindow.h"
#include "twips.h"
#include "windowlayout.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>

#include <sys/resource.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace slotwise::bench {

namespace {

// The CPU time this process has used, user and system.
[[nodiscard]] double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // A timeval holds whole seconds and microseconds apart: 1 s and 250000 us become 1000 + 250 =
    // 1250 ms.
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The process's peak resident set, in KiB.
[[nodiscard]] long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this in KiB. It is a high-water mark that does not fall when memory is freed, so
    // comparing windows by it takes a separate process for each.
    return usage.ru_maxrss;
}

[[nodiscard]] QSize mainWindowSize()
{
    return Twips::rect({kWindowLeft, kWindowTop, kClientWidth, kClientHeight}).size();
}

[[nodiscard]] std::unique_ptr<QWidget> makeEmptyWindow()
{
    auto w = std::make_unique<QWidget>();
    w->setFixedSize(mainWindowSize());
    return w;
}

// OneLabel is the empty window with one short label: the least that any
// window showing text pays, for the font set-up.
enum class WindowKind { Main, Empty, OneLabel };

// The caller owns the window, which is not yet shown. Both comparison windows go through
// Twips::initFromScreen before their size is worked out by Twips::rect; keep that order.
[[nodiscard]] std::unique_ptr<QWidget> makeWindow(WindowKind kind)
{
    if (kind == WindowKind::Main)
        return std::make_unique<MainWindow>();
    Twips::initFromScreen();
    std::unique_ptr<QWidget> w = makeEmptyWindow();
    // The parent deletes the label, so the bare new does not leak. Adding it before the window is
    // shown makes it appear together with the window.
    if (kind == WindowKind::OneLabel)
        new QLabel(QStringLiteral("Slotwise"), w.get());
    return w;
}

// Indexed by the value of WindowKind, so both must keep the same order. startChild turns a kind
// into its name here and runChild turns the name back into a kind; a mismatch would file one
// window's figures under another.
constexpr std::array<const char *, 3> kKindNames{"main", "empty", "label"};

// A fresh process: from the parent's time stamp before it was started to the
// end of its window's first paint, and its peak memory then.
int runChildWindow(int argc, char **argv, WindowKind kind, qint64 startNs)
{
    // Widgets need the application object, so it comes before makeWindow and, declared first, is
    // destroyed after the window.
    QApplication app(argc, argv);
    const std::unique_ptr<QWidget> window = makeWindow(kind);
    if (!showAndPaint(*window))
        return 3;
    // The stamp was taken in the parent. The subtraction holds because CLOCK_MONOTONIC is one
    // clock for all processes of the system. It is read before the figures are gathered and
    // printed, so that work is not counted.
    const qint64 elapsed = monotonicNs() - startNs;
    // This line is the whole protocol with startChild: nanoseconds, KiB and CPU milliseconds,
    // parted by single spaces. Anything else printed to stdout would change the number of parts
    // and make the parent reject the run.
    std::printf("%lld %ld %.3f\n", static_cast<long long>(elapsed), peakResidentKiB(), cpuMs());
    std::fflush(stdout);
    return 0;
}

struct ChildResult {
    double ms = 0.0;
    double peakMiB = 0.0;
    double cpuMs = 0.0;
};

// Gives nothing when the child cannot be started, runs out of time, crashes, exits with a code
// other than 0 or prints other than three parts. The caller does not learn which of these it was.
[[nodiscard]] std::optional<ChildResult> startChild(WindowKind kind, bool xcb)
{
    const QString kindName = QLatin1String(kKindNames[size_t(kind)]);
    QProcess child;
    // The child's stderr goes straight to the benchmark's own, so its error messages are seen,
    // while stdout stays readable here for the figures.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{QStringLiteral("--child"), kindName};
    // Stamped before the process is started, so that loading the program and its libraries counts
    // towards the start-up time.
    const qint64 start = monotonicNs();
    args << QString::number(start);
    if (xcb)
        args << QStringLiteral("xcb");
    child.start(QCoreApplication::applicationFilePath(), args);
    // On a timeout the child is still running; the QProcess destructor then kills it on the way
    // out.
    if (!child.waitForFinished(30'000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    const QStringList parts = QString::fromLatin1(child.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return std::nullopt;
    // Brings the child's units to those of the report: "85000000 40960 70.125" becomes 85 ms, 40
    // MiB and 70.125 ms of CPU time.
    return ChildResult{parts[0].toLongLong() / 1e6, parts[1].toLong() / 1024.0, parts[2].toDouble()};
}

} // namespace

// The arguments are those startChild puts together: argv[1] is the --child switch, argv[2] the
// kind's name, argv[3] the parent's stamp and argv[4], if present, the platform. At least the
// first three must be there, as argv[2] and argv[3] are read without a look at argc.
int runChild(int argc, char **argv)
{
    // Qt reads this variable when the QApplication is constructed, so it has to be set before
    // runChildWindow. Without a fifth argument the child keeps the platform setting inherited from
    // its parent.
    if (argc == 5)
        qputenv("QT_QPA_PLATFORM", argv[4]);
    for (size_t k = 0; k < kKindNames.size(); ++k) {
        if (std::strcmp(argv[2], kKindNames[k]) == 0)
            return runChildWindow(argc, argv, WindowKind(k), std::strtoll(argv[3], nullptr, 10));
    }
    // No kind has this name. Like the 3 for a window that was not painted, it reaches the parent
    // as a failed child.
    return 2;
}

void measureStartUpInProcess(const Options &opt, Report &report, Runner &runner)
{
    Samples main;
    Samples empty;
    for (int run = 0; run <= opt.startRuns; ++run) {
        // The two kinds take turns within a run, so a slow spell of the machine tends to touch
        // both rather than one side of the ratio.
        for (WindowKind kind : {WindowKind::Main, WindowKind::Empty}) {
            const qint64 start = monotonicNs();
            std::unique_ptr<QWidget> window = makeWindow(kind);
            const bool painted = showAndPaint(*window);
            const double ms = (monotonicNs() - start) / 1e6;
            // Destroyed after the clock was read, so that tearing down is not timed, and before
            // the next window is built, so that the two never exist together.
            window.reset();
            if (!painted) {
                runner.fail(QStringLiteral("start-up"), "the window was never painted");
                return;
            }
            if (run > 0) // the first of each loads fonts and sets up the platform
                (kind == WindowKind::Main ? main : empty).add(ms);
        }
    }
    report.add({QStringLiteral("start-up in process: main window"), main.median(), QStringLiteral("ms"), 0,
                Runner::spread(main)});
    report.add({QStringLiteral("start-up in process: empty window"), empty.median(), QStringLiteral("ms"), 0,
                Runner::spread(empty)});
    report.add({QStringLiteral("start-up in process: main / empty"), main.median() / empty.median(),
                QStringLiteral("x"), 0, QStringLiteral("construct, show, first paint")});
}

// Starts processRuns children of each kind and reports two sorts of ratio: between the medians
// over all runs, and the median of the ratios within each run. One failed child ends the
// measurement before any figure is added to the report.
void measureFreshProcesses(const Options &opt, Report &report, Runner &runner)
{
    std::array<Samples, kKindNames.size()> ms, mib, cpu;
    // Each run starts the three windows one after the other; the ratios of a
    // run's pair are what the load of a shared machine disturbs least.
    Samples pairedEmpty, pairedLabel, pairedLabelMiB, pairedEmptyCpu, pairedLabelCpu;
    // There is no extra warm-up pass as in the in-process measurement: each child starts afresh,
    // so every run is sampled.
    for (int run = 0; run < opt.processRuns; ++run) {
        std::array<ChildResult, kKindNames.size()> pair;
        for (WindowKind kind : {WindowKind::Main, WindowKind::Empty, WindowKind::OneLabel}) {
            const std::optional<ChildResult> r = startChild(kind, opt.xcb);
            if (!r) {
                runner.fail(QStringLiteral("fresh process"), "the child process failed");
                return;
            }
            ms[size_t(kind)].add(r->ms);
            mib[size_t(kind)].add(r->peakMiB);
            cpu[size_t(kind)].add(r->cpuMs);
            pair[size_t(kind)] = *r;
        }
        const ChildResult &main = pair[size_t(WindowKind::Main)];
        // Dividing within the run cancels a slowdown that hits all its windows: 120 / 100 ms in a
        // quiet run and 240 / 200 ms in a busy one both give 1.2.
        pairedEmpty.add(main.ms / pair[size_t(WindowKind::Empty)].ms);
        pairedLabel.add(main.ms / pair[size_t(WindowKind::OneLabel)].ms);
        pairedLabelMiB.add(main.peakMiB / pair[size_t(WindowKind::OneLabel)].peakMiB);
        pairedLabelCpu.add(main.cpuMs / pair[size_t(WindowKind::OneLabel)].cpuMs);
        pairedEmptyCpu.add(main.cpuMs / pair[size_t(WindowKind::Empty)].cpuMs);
    }
    const Samples &mainMs = ms[size_t(WindowKind::Main)];
    const Samples &emptyMs = ms[size_t(WindowKind::Empty)];
    const Samples &labelMs = ms[size_t(WindowKind::OneLabel)];
    const Samples &mainMiB = mib[size_t(WindowKind::Main)];
    const Samples &emptyMiB = mib[size_t(WindowKind::Empty)];
    const Samples &labelMiB = mib[size_t(WindowKind::OneLabel)];
    const QString processes = QStringLiteral("%1 processes each").arg(opt.processRuns);
    report.add({QStringLiteral("start-up, whole process: main window"), mainMs.median(), QStringLiteral("ms"), 0,
                Runner::spread(mainMs)});
    report.add({QStringLiteral("start-up, whole process: empty window"), emptyMs.median(), QStringLiteral("ms"), 0,
                Runner::spread(emptyMs)});
    report.add({QStringLiteral("start-up, whole process: main / empty"), mainMs.median() / emptyMs.median(),
                QStringLiteral("x"), 0, QStringLiteral("exec to first paint, ratio of medians, ") + processes});
    const double mainCpu = cpu[size_t(WindowKind::Main)].median();
    const double emptyCpu = cpu[size_t(WindowKind::Empty)].median();
    report.add(
        {QStringLiteral("start-up CPU time, whole process: main / empty"), mainCpu / emptyCpu, QStringLiteral("x"), 0,
         QStringLiteral("%1 ms / %2 ms, steadier on a busy machine").arg(mainCpu, 0, 'f', 2).arg(emptyCpu, 0, 'f', 2)});
    report.add({QStringLiteral("start-up, whole process: one-label window"), labelMs.median(), QStringLiteral("ms"), 0,
                QStringLiteral("%1 x empty: the font set-up any text costs")
                    .arg(labelMs.median() / emptyMs.median(), 0, 'f', 3)});
    report.add({QStringLiteral("peak memory: main window process"), mainMiB.median(), QStringLiteral("MiB"), 0,
                QStringLiteral("VmHWM at first paint")});
    report.add({QStringLiteral("peak memory: empty window process"), emptyMiB.median(), QStringLiteral("MiB"), 0,
                QStringLiteral("VmHWM at first paint")});
    report.add({QStringLiteral("peak memory: main / empty"), mainMiB.median() / emptyMiB.median(), QStringLiteral("x"),
                0, processes});
    report.add({QStringLiteral("peak memory: one-label window process"), labelMiB.median(), QStringLiteral("MiB"), 0,
                QStringLiteral("%1 x empty").arg(labelMiB.median() / emptyMiB.median(), 0, 'f', 3)});
    const QString platform = opt.xcb ? QStringLiteral("xcb") : QStringLiteral("offscreen");
    // The fourth value is the bound, as in Runner::handler. The paired ratios of time and of peak
    // memory carry one, here 1.4 times the empty window; the CPU ratios are passed 0.
    report.add({QStringLiteral("start-up, paired: main / empty"), pairedEmpty.median(), QStringLiteral("x"), 1.4,
                platform + QStringLiteral(", median of each run's ratio, ") + Runner::spread(pairedEmpty)});
    report.add({QStringLiteral("start-up, paired: main / one-label"), pairedLabel.median(), QStringLiteral("x"), 1.1,
                platform + QStringLiteral(", median of each run's ratio, ") + Runner::spread(pairedLabel)});
    report.add({QStringLiteral("start-up CPU time, paired: main / empty"), pairedEmptyCpu.median(), QStringLiteral("x"),
                0, platform + QStringLiteral(", median of each run's ratio")});
    report.add({QStringLiteral("start-up CPU time, paired: main / one-label"), pairedLabelCpu.median(),
                QStringLiteral("x"), 0, platform + QStringLiteral(", median of each run's ratio")});
    report.add({QStringLiteral("peak memory, paired: main / one-label"), pairedLabelMiB.median(), QStringLiteral("x"),
                1.15, platform + QStringLiteral(", median of each run's ratio")});
}

} // namespace slotwise::bench
