// Start-up: the program beside its floors (an empty window of the same size
// and one with a single label, programs of their own) in fresh processes, and
// the main window beside an empty one in this process.

#include "measurements.h"

#include "mainwindow.h"
#include "twips.h"
#include "windowlayout.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <array>
#include <memory>
#include <optional>

namespace slotwise::bench {

namespace {

[[nodiscard]] QSize mainWindowSize()
{
    return Twips::rect({kWindowLeft, kWindowTop, kClientWidth, kClientHeight}).size();
}

enum class WindowKind { Main, Empty };

[[nodiscard]] std::unique_ptr<QWidget> makeWindow(WindowKind kind)
{
    if (kind == WindowKind::Main)
        return std::make_unique<MainWindow>();
    auto w = std::make_unique<QWidget>();
    w->setFixedSize(mainWindowSize());
    return w;
}

// The programs started fresh: the product itself and its two floors, each
// with the first-paint library preloaded.
enum class Program { Main, Empty, OneLabel };
std::array<QString, 3> programPaths(const Options &opt)
{
    return {opt.program.isEmpty() ? QStringLiteral(SLOTWISE_PROGRAM) : opt.program,
            QStringLiteral(SLOTWISE_FLOOR_EMPTY), QStringLiteral(SLOTWISE_FLOOR_LABEL)};
}
constexpr std::array<Program, 3> kPrograms{Program::Main, Program::Empty, Program::OneLabel};

struct ChildResult {
    double ms = 0.0;
    double peakMiB = 0.0;
    double cpuMs = 0.0;
};

[[nodiscard]] QProcessEnvironment childEnvironment(const QString &platform)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SLOTWISE_FIRSTPAINT));
    // Without a session bus, each program would start a bus of its own to
    // look for the accessibility bus.
    if (!env.contains(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")))
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    // A sanitizer build's runtime would refuse to come after the preloaded
    // library; the order does not matter to it here.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (asan.isEmpty() ? QString() : asan + u':') + QStringLiteral("verify_asan_link_order=0"));
    return env;
}

// From this process's clock reading before the program is started to the
// first paint that the preloaded library reports, with the program's peak
// memory and CPU time then.
[[nodiscard]] std::optional<ChildResult> startProgram(const QString &path, const QProcessEnvironment &env)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setProcessEnvironment(env);
    const qint64 start = monotonicNs();
    child.start(path, {});
    if (!child.waitForFinished(30'000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        child.kill();
        child.waitForFinished(1'000);
        return std::nullopt;
    }
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 4 && parts[0] == "first-paint")
            return ChildResult{(parts[1].toLongLong() - start) / 1e6, parts[2].toLong() / 1024.0, parts[3].toDouble()};
    }
    return std::nullopt;
}

// Instructions from exec to the first paint, counted by callgrind: the
// program's main thread, and all its threads together; 0 when valgrind is
// missing or fails.
struct Instructions {
    double mainThread = 0.0;
    double all = 0.0;
};

[[nodiscard]] Instructions instructionsToFirstPaint(const QString &path, const QProcessEnvironment &env)
{
    const QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QString out = dir.filePath(QStringLiteral("callgrind.out"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QStringLiteral("valgrind"),
                {QStringLiteral("--tool=callgrind"), QStringLiteral("--separate-threads=yes"),
                 QStringLiteral("--callgrind-out-file=") + out, path});
    if (!child.waitForFinished(300'000) || child.exitCode() != 0)
        return {};
    // One file a thread, numbered from the main thread's 01.
    Instructions counted;
    const QRegularExpression summary(QStringLiteral("^summary: ([0-9]+)$"), QRegularExpression::MultilineOption);
    for (const QString &name :
         QDir(dir.path()).entryList({QStringLiteral("callgrind.out-*")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QRegularExpressionMatch m = summary.match(QString::fromLatin1(file.readAll()));
        if (!m.hasMatch())
            return {};
        const double n = m.captured(1).toDouble();
        counted.all += n;
        if (name.endsWith(QLatin1String("-01")))
            counted.mainThread = n;
    }
    return counted;
}

// Targets of the paired ratios on the X server; on the offscreen platform
// (no screen, no round trips to a server) the ratios are for information.
constexpr double kMainPerLabelTarget = 1.15;
constexpr double kMainPerEmptyTarget = 1.4;
constexpr double kPeakMemoryTarget = 1.15;

} // namespace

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

namespace {

// One platform's rounds. Each round starts the three programs one after the
// other, in an order that turns round by round; the ratios within a round
// are what the load of a shared machine disturbs least. The first round
// (disk cache, font cache) is left out.
void measurePlatform(const Options &opt, Report &report, Runner &runner, const QString &platform)
{
    const QProcessEnvironment env = childEnvironment(platform);
    const std::array<QString, kPrograms.size()> paths = programPaths(opt);
    const bool onScreen = platform != QLatin1String("offscreen");
    std::array<Samples, kPrograms.size()> ms;
    Samples pairedEmpty, pairedLabel, pairedLabelCpu, pairedLabelMiB;
    for (int round = 0; round <= opt.processRuns; ++round) {
        std::array<ChildResult, kPrograms.size()> r;
        for (size_t i = 0; i < kPrograms.size(); ++i) {
            const Program program = kPrograms[(i + size_t(round)) % kPrograms.size()];
            const std::optional<ChildResult> result = startProgram(paths[size_t(program)], env);
            if (!result) {
                runner.fail(QStringLiteral("fresh process: ") + paths[size_t(program)],
                            "the program did not report its first paint");
                return;
            }
            r[size_t(program)] = *result;
        }
        if (round == 0)
            continue;
        for (Program program : kPrograms)
            ms[size_t(program)].add(r[size_t(program)].ms);
        const ChildResult &main = r[size_t(Program::Main)];
        const ChildResult &label = r[size_t(Program::OneLabel)];
        pairedEmpty.add(main.ms / r[size_t(Program::Empty)].ms);
        pairedLabel.add(main.ms / label.ms);
        pairedLabelCpu.add(main.cpuMs / label.cpuMs);
        pairedLabelMiB.add(main.peakMiB / label.peakMiB);
    }
    const QString rounds = QStringLiteral("%1 paired rounds, ").arg(opt.processRuns);
    report.add({QStringLiteral("start-up, %1: main / one-label").arg(platform), pairedLabel.median(),
                QStringLiteral("x"), onScreen ? kMainPerLabelTarget : 0.0,
                rounds + QStringLiteral("exec to first paint, ") + Runner::spread(pairedLabel)});
    report.add({QStringLiteral("start-up, %1: main / empty").arg(platform), pairedEmpty.median(), QStringLiteral("x"),
                onScreen ? kMainPerEmptyTarget : 0.0, rounds + Runner::spread(pairedEmpty)});
    report.add({QStringLiteral("start-up CPU time, %1: main / one-label").arg(platform), pairedLabelCpu.median(),
                QStringLiteral("x"), 0.0, rounds + Runner::spread(pairedLabelCpu)});
    report.add({QStringLiteral("peak memory, %1: main / one-label").arg(platform), pairedLabelMiB.median(),
                QStringLiteral("x"), onScreen ? kPeakMemoryTarget : 0.0, rounds + Runner::spread(pairedLabelMiB)});
    const Samples &mainMs = ms[size_t(Program::Main)];
    const Samples &emptyMs = ms[size_t(Program::Empty)];
    const Samples &labelMs = ms[size_t(Program::OneLabel)];
    report.add({QStringLiteral("start-up, %1: main / one-label / empty").arg(platform), mainMs.median(),
                QStringLiteral("ms"), 0.0,
                QStringLiteral("/ %1 ms / %2 ms, medians of the processes")
                    .arg(labelMs.median(), 0, 'f', 2)
                    .arg(emptyMs.median(), 0, 'f', 2)});

    if (!opt.instructions)
        return;
    std::array<Instructions, kPrograms.size()> instructions{};
    for (Program program : kPrograms) {
        instructions[size_t(program)] = instructionsToFirstPaint(paths[size_t(program)], env);
        if (instructions[size_t(program)].mainThread <= 0.0) {
            runner.fail(QStringLiteral("callgrind: ") + paths[size_t(program)],
                        "valgrind did not count the program's instructions");
            return;
        }
    }
    const Instructions &main = instructions[size_t(Program::Main)];
    const Instructions &label = instructions[size_t(Program::OneLabel)];
    report.add({QStringLiteral("instructions to first paint, %1: main thread").arg(platform), main.mainThread / 1e6,
                QStringLiteral("M"), 0.0,
                QStringLiteral("one-label %1 M (%2 x), empty %3 M; all threads %4 / %5 / %6 M (callgrind)")
                    .arg(label.mainThread / 1e6, 0, 'f', 1)
                    .arg(main.mainThread / label.mainThread, 0, 'f', 3)
                    .arg(instructions[size_t(Program::Empty)].mainThread / 1e6, 0, 'f', 1)
                    .arg(main.all / 1e6, 0, 'f', 1)
                    .arg(label.all / 1e6, 0, 'f', 1)
                    .arg(instructions[size_t(Program::Empty)].all / 1e6, 0, 'f', 1)});
}

} // namespace

void measureFreshProcesses(const Options &opt, Report &report, Runner &runner)
{
    measurePlatform(opt, report, runner, QStringLiteral("offscreen"));
    if (opt.xcb)
        measurePlatform(opt, report, runner, QStringLiteral("xcb"));
}

} // namespace slotwise::bench
