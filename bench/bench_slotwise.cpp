// Times the main window on Qt's offscreen platform: start-up beside an empty
// window of the same size (in this process and in fresh ones), every handler
// with the repaint it causes, a full repaint, printing to a PDF file, and the
// peak memory of a process that opens the window. Prints each figure beside
// its target. Exits 1 only when a measured action did not do what it should.

#include "benchstats.h"
#include "doubles.h"

#include "examtable.h"
#include "gridpress.h"
#include "guardedfield.h"
#include "mainwindow.h"
#include "messages.h"
#include "printsheet.h"
#include "qtprinterservices.h"
#include "twips.h"
#include "weekgrid.h"
#include "windowlayout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <utility>

using namespace slotwise;
using namespace slotwise::bench;
using slotwise::testing::FixedClock;
using slotwise::testing::RecordingMessages;

namespace {

struct Options {
    bool quick = false;
    bool listPaints = false; // names the widgets each action repaints
    QString only;            // runs only the handlers whose name contains it
    int runs = 200;          // per handler and repaint
    int startRuns = 30;      // in-process start-ups of each window
    int processRuns = 15;    // fresh processes of each window
    int printRuns = 50;
    bool xcb = false;        // fresh processes on the X server of DISPLAY
    bool startUpOnly = false; // only the fresh processes
};

[[nodiscard]] qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// The CPU time this process has used, user and system.
[[nodiscard]] double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The process's peak resident set, in KiB.
[[nodiscard]] long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Counts paint events per widget, for the whole application.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    [[nodiscard]] int count(const QObject *widget) const { return m_counts.value(widget); }
    [[nodiscard]] int total() const { return m_total; }
    // The names of the widgets painted since the last call.
    [[nodiscard]] QStringList takeLog() { return std::exchange(m_log, {}); }
    void clearLog() { m_log.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++m_counts[watched];
            ++m_total;
            m_log << watched->objectName();
        }
        return false;
    }

private:
    QHash<const QObject *, int> m_counts;
    int m_total = 0;
    QStringList m_log;
};

// Paints whatever is waiting to be painted, at once. Widgets ask for a repaint
// by posting an update request to their window.
void paintPending()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// Shows the window and returns once it has been painted for the first time.
// A window and all its children are painted in one pass, so when the event
// that painted the window returns, the children are done too.
bool showAndPaint(QWidget &window)
{
    struct Watch : QObject {
        bool painted = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted = true;
            return false;
        }
    } watch;
    window.installEventFilter(&watch);
    window.show();
    QElapsedTimer guard;
    guard.start();
    while (!watch.painted && guard.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    window.removeEventFilter(&watch);
    return watch.painted;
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

[[nodiscard]] std::unique_ptr<QWidget> makeWindow(WindowKind kind)
{
    if (kind == WindowKind::Main)
        return std::make_unique<MainWindow>();
    Twips::initFromScreen();
    std::unique_ptr<QWidget> w = makeEmptyWindow();
    if (kind == WindowKind::OneLabel)
        new QLabel(QStringLiteral("Slotwise"), w.get());
    return w;
}

constexpr std::array<const char *, 3> kKindNames{"main", "empty", "label"};

// A fresh process: from the parent's time stamp before it was started to the
// end of its window's first paint, and its peak memory then.
int runChild(int argc, char **argv, WindowKind kind, qint64 startNs)
{
    QApplication app(argc, argv);
    const std::unique_ptr<QWidget> window = makeWindow(kind);
    if (!showAndPaint(*window))
        return 3;
    const qint64 elapsed = monotonicNs() - startNs;
    std::printf("%lld %ld %.3f\n", static_cast<long long>(elapsed), peakResidentKiB(), cpuMs());
    std::fflush(stdout);
    return 0;
}

struct ChildResult {
    double ms = 0.0;
    double peakMiB = 0.0;
    double cpuMs = 0.0;
};

[[nodiscard]] std::optional<ChildResult> startChild(WindowKind kind, bool xcb)
{
    const QString kindName = QLatin1String(kKindNames[size_t(kind)]);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{QStringLiteral("--child"), kindName};
    const qint64 start = monotonicNs();
    args << QString::number(start);
    if (xcb)
        args << QStringLiteral("xcb");
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForFinished(30'000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    const QStringList parts = QString::fromLatin1(child.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return std::nullopt;
    return ChildResult{parts[0].toLongLong() / 1e6, parts[1].toLong() / 1024.0, parts[2].toDouble()};
}

constexpr std::array<const char *, ExamTable::RowCount> kNames{"CS101", "MA202", "PH110", "EN001", "CH210", "HI300"};

[[nodiscard]] Subject examSubject(int row)
{
    Subject s;
    s.name = QLatin1String(kNames[row - 1]);
    s.section = QString::number(row + 1);
    s.day = QString::number(10 + row);
    s.month = QStringLiteral("06");
    s.year = QStringLiteral("2030");
    s.startHour = QStringLiteral("09");
    s.startMinute = QStringLiteral("00");
    s.endHour = QStringLiteral("11");
    s.endMinute = QStringLiteral("00");
    return s;
}

// The window with a recording message service and a fixed date. It sets up,
// outside the timing, the state each measured action starts from; the actions
// themselves go through the controls as a user's would.
// The light state has a few slots occupied; the worst state is what a user
// reaches when a term is planned: six subjects, every slot occupied and
// every boundary moved.
enum class GridState { Light, Worst };

class WindowBench {
public:
    explicit WindowBench(GridState state = GridState::Light)
        : m_state(state)
    {
        m_window.setMessageService(&m_messages);
        m_window.setClock(&m_clock);
        m_ok = child<QPushButton>("Command2");
        m_remove = child<QPushButton>("Command3");
        m_removeAll = child<QPushButton>("Command4");
    }

    [[nodiscard]] MainWindow &window() { return m_window; }
    [[nodiscard]] RecordingMessages &messages() { return m_messages; }
    [[nodiscard]] QPushButton *ok() const { return m_ok; }
    [[nodiscard]] QPushButton *remove() const { return m_remove; }
    [[nodiscard]] QPushButton *removeAll() const { return m_removeAll; }

    template<typename T = QWidget>
    [[nodiscard]] T *child(const char *name) const
    {
        T *w = m_window.findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no control named %s", name);
        return w;
    }

    [[nodiscard]] GridState state() const { return m_state; }

    // Empty grid, table, choice and fields, with the start's enabled states;
    // in the worst state every slot then holds a subject of the table's and
    // every Divider stands a step off its start.
    void reset()
    {
        WeekGrid &grid = m_window.grid();
        for (int slot : WeekGrid::allSlots())
            grid.clearSlot(slot);
        for (int d = 0; d < WeekGrid::DividerCount; ++d) {
            if (!kDividers[d].isEndMarker() && grid.dividerLeft(d) != kDividers[d].rect.left)
                grid.moveBoundary(d, kDividers[d].rect.left - grid.dividerLeft(d));
        }
        if (m_state == GridState::Worst) {
            for (int slot : WeekGrid::allSlots())
                grid.placeSubject(slot, QLatin1String(kNames[slot % ExamTable::RowCount]));
            for (int d = 0; d < WeekGrid::DividerCount; ++d) {
                if (!kDividers[d].isEndMarker())
                    grid.moveBoundary(d, d % 2 == 0 ? -kDividerStep : kDividerStep);
            }
        }
        for (int row = 1; row <= ExamTable::RowCount; ++row)
            m_window.examTable().clearExamRow(row);
        m_window.grid().setChosenSubject(QString());
        for (int f = int(FieldId::Text1); f <= int(FieldId::Text10); ++f)
            m_window.setFieldText(FieldId(f), QString());
        m_window.setEntryEnabled(true);
        m_window.setRemoveEnabled(false);
        m_window.formVariables() = FormVariables{};
        m_messages.shown.clear();
    }

    // Rows 1..rows of the exam table, with the remove panel enabled as after
    // accepting them.
    void fillTable(int rows)
    {
        for (int row = 1; row <= rows; ++row)
            m_window.examTable().writeExamRow(row, examSubject(row));
        m_window.setRemoveEnabled(rows > 0);
        m_window.setEntryEnabled(rows < ExamTable::RowCount);
    }

    // A busy week: every third slot holds one of the table's subjects (in the
    // worst state every slot does already).
    void fillGrid()
    {
        for (int slot : WeekGrid::allSlots()) {
            if (slot % 3 == 0 && m_state == GridState::Light)
                m_window.grid().placeSubject(slot, QLatin1String(kNames[slot % ExamTable::RowCount]));
        }
        m_window.grid().setChosenSubject(QLatin1String(kNames[0]));
    }

    // The add panel's fields as typing the subject would leave them.
    void fillEntry(const Subject &s, const QString &name)
    {
        const std::array<std::pair<FieldId, QString>, 9> texts{{
            {FieldId::Text1, name},
            {FieldId::Text3, s.section},
            {FieldId::Text2, s.day},
            {FieldId::Text9, s.month},
            {FieldId::Text10, s.year},
            {FieldId::Text4, s.startHour},
            {FieldId::Text7, s.startMinute},
            {FieldId::Text5, s.endHour},
            {FieldId::Text8, s.endMinute},
        }};
        for (const auto &[field, text] : texts)
            m_window.setFieldText(field, text);
        m_window.formVariables().X = qint16(name.size());
    }

private:
    const GridState m_state;
    MainWindow m_window;
    RecordingMessages m_messages;
    // The fixed date the window sees, so that its exams are never in the past.
    FixedClock m_clock{QDate(2030, 1, 1)};
    QPushButton *m_ok = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_removeAll = nullptr;
};

// One measured action: set up untimed, then the action and the painting of
// what it changed, timed together; then checked.
struct Case {
    QString name;
    std::function<void()> setup;
    std::function<void()> act;
    std::function<bool()> check;
    // A widget the action must have repainted; null when it changes nothing.
    QWidget *repainted = nullptr;
    // How many paint events the action must cause at least.
    int minPaints = 0;
};

// The timed part of a case, kept out of line so that a profiler can be told
// to record only it (callgrind --toggle-collect='*runTimed*').
[[gnu::noinline]] void runTimed(const Case &c)
{
    c.act();
    paintPending();
}

class Runner {
public:
    Runner(Report &report, const Options &opt)
        : m_report(report)
        , m_listPaints(opt.listPaints)
        , m_only(opt.only)
    {
    }

    [[nodiscard]] bool failed() const { return m_failed; }

    // The last run's number of widgets painted is left in `paints`.
    Samples time(const Case &c, int runs, int &paints)
    {
        Samples samples;
        for (int run = 0; run <= runs; ++run) {
            c.setup();
            paintPending();
            const int totalBefore = m_paints.total();
            m_paints.clearLog();
            const int paintsBefore = c.repainted ? m_paints.count(c.repainted) : 0;
            const qint64 start = monotonicNs();
            runTimed(c);
            const qint64 elapsed = monotonicNs() - start;
            paints = m_paints.total() - totalBefore;
            const QStringList painted = m_paints.takeLog();
            if (run == runs && m_listPaints)
                std::printf("%s paints: %s\n", qPrintable(c.name), qPrintable(painted.join(u' ')));
            if (!c.check()) {
                fail(c.name, "the action did not have its effect");
                return samples;
            }
            if (c.repainted && m_paints.count(c.repainted) == paintsBefore) {
                fail(c.name, "the changed widget was not repainted");
                return samples;
            }
            if (paints < c.minPaints) {
                fail(c.name, "fewer widgets were repainted than expected");
                return samples;
            }
            if (run > 0) // the first run warms caches
                samples.add(elapsed / 1e6);
        }
        return samples;
    }

    void handler(const Case &c, int runs, double boundMs)
    {
        if (!m_only.isEmpty() && !c.name.contains(m_only, Qt::CaseInsensitive))
            return;
        int paints = 0;
        const Samples s = time(c, runs, paints);
        m_report.add({c.name, s.median(), QStringLiteral("ms"), boundMs,
                      spread(s) + QStringLiteral(", %1 widgets painted").arg(paints)});
    }

    void fail(const QString &what, const char *why)
    {
        std::fprintf(stderr, "FAILED: %s: %s\n", qPrintable(what), why);
        m_failed = true;
    }

    [[nodiscard]] static QString spread(const Samples &s)
    {
        return QStringLiteral("min %1, max %2, %3 runs")
            .arg(s.min(), 0, 'f', 3)
            .arg(s.max(), 0, 'f', 3)
            .arg(s.values.size());
    }

private:
    Report &m_report;
    PaintCounter m_paints;
    const bool m_listPaints;
    const QString m_only;
    bool m_failed = false;
};

void measureStartUpInProcess(const Options &opt, Report &report, Runner &runner)
{
    Samples main;
    Samples empty;
    for (int run = 0; run <= opt.startRuns; ++run) {
        for (WindowKind kind : {WindowKind::Main, WindowKind::Empty}) {
            const qint64 start = monotonicNs();
            std::unique_ptr<QWidget> window = makeWindow(kind);
            const bool painted = showAndPaint(*window);
            const double ms = (monotonicNs() - start) / 1e6;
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

void measureFreshProcesses(const Options &opt, Report &report, Runner &runner)
{
    std::array<Samples, kKindNames.size()> ms, mib, cpu;
    // Each run starts the three windows one after the other; the ratios of a
    // run's pair are what the load of a shared machine disturbs least.
    Samples pairedEmpty, pairedLabel, pairedLabelMiB, pairedEmptyCpu, pairedLabelCpu;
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
    report.add({QStringLiteral("start-up CPU time, whole process: main / empty"), mainCpu / emptyCpu,
                QStringLiteral("x"), 0,
                QStringLiteral("%1 ms / %2 ms, steadier on a busy machine").arg(mainCpu, 0, 'f', 2).arg(emptyCpu, 0, 'f', 2)});
    report.add({QStringLiteral("start-up, whole process: one-label window"), labelMs.median(), QStringLiteral("ms"),
                0, QStringLiteral("%1 x empty: the font set-up any text costs").arg(labelMs.median() / emptyMs.median(), 0, 'f', 3)});
    report.add({QStringLiteral("peak memory: main window process"), mainMiB.median(), QStringLiteral("MiB"), 0,
                QStringLiteral("VmHWM at first paint")});
    report.add({QStringLiteral("peak memory: empty window process"), emptyMiB.median(), QStringLiteral("MiB"), 0,
                QStringLiteral("VmHWM at first paint")});
    report.add({QStringLiteral("peak memory: main / empty"), mainMiB.median() / emptyMiB.median(),
                QStringLiteral("x"), 0, processes});
    report.add({QStringLiteral("peak memory: one-label window process"), labelMiB.median(), QStringLiteral("MiB"), 0,
                QStringLiteral("%1 x empty").arg(labelMiB.median() / emptyMiB.median(), 0, 'f', 3)});
    const QString platform = opt.xcb ? QStringLiteral("xcb") : QStringLiteral("offscreen");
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

void measureHandlers(const Options &opt, Runner &runner, GridState state)
{
    WindowBench b(state);
    const bool worst = state == GridState::Worst;
    // Names of the worst state's figures end in " (worst)".
    const auto named = [worst](const QString &name) {
        return worst ? name + QStringLiteral(" (worst)") : name;
    };
    // Tables as full as the case allows in the worst state.
    const auto tableRows = [worst](int light) { return worst ? ExamTable::RowCount : light; };
    MainWindow &w = b.window();
    if (!showAndPaint(w)) {
        runner.fail(QStringLiteral("handlers"), "the window was never painted");
        return;
    }
    WeekGrid &grid = w.grid();
    ExamTable &table = w.examTable();
    constexpr double kHandlerMs = 1.0;

    const int slot = *WeekGrid::slotAt(QStringLiteral("m9"));
    QLabel *const tag = b.child<QLabel>(kSlots[slot].tag);
    // Where a grid label shows a change: itself, or the panel that draws it
    // when the label paints nothing of its own (its updates off).
    const auto shownBy = [](QWidget *label) { return label->updatesEnabled() ? label : label->parentWidget(); };
    const QString chosen = QLatin1String(kNames[0]);
    runner.handler({named(QStringLiteral("left press on a free slot (places)")),
                    [&] {
                        b.reset();
                        b.fillTable(tableRows(0));
                        grid.clearSlot(slot);
                        grid.setChosenSubject(chosen);
                    },
                    [&] { QTest::mouseClick(tag, Qt::LeftButton, {}, tag->rect().center()); },
                    [&] { return grid.slotText(slot) == chosen; }, shownBy(tag)},
                   opt.runs, kHandlerMs);
    runner.handler({named(QStringLiteral("right press on a held slot (frees)")),
                    [&] {
                        b.reset();
                        b.fillTable(tableRows(0));
                        grid.placeSubject(slot, chosen);
                    },
                    [&] { QTest::mouseClick(tag, Qt::RightButton, {}, tag->rect().center()); },
                    [&] { return !grid.isOccupied(slot); }, shownBy(tag)},
                   opt.runs, kHandlerMs);

    const int divider = *WeekGrid::dividerAt(QStringLiteral("Label47"));
    b.reset();
    b.fillTable(tableRows(0));
    const int dividerStart = grid.dividerLeft(divider);
    QLabel *const dividerLabel = b.child<QLabel>(kDividers[divider].name);
    for (const auto &[button, step, name] :
         {std::tuple(Qt::LeftButton, -kDividerStep, "Divider step, left press"),
          std::tuple(Qt::RightButton, kDividerStep, "Divider step, right press")}) {
        runner.handler({named(QLatin1String(name)),
                        [&] {
                            if (grid.dividerLeft(divider) != dividerStart)
                                grid.moveBoundary(divider, dividerStart - grid.dividerLeft(divider));
                        },
                        [&, button = button] {
                            QTest::mouseClick(dividerLabel, button, {}, dividerLabel->rect().center());
                        },
                        [&, step = step] { return grid.dividerLeft(divider) == dividerStart + step; },
                        shownBy(dividerLabel)},
                       opt.runs, kHandlerMs);
    }

    // The entry fields take keys while a row is free.
    b.reset();
    b.fillTable(worst ? ExamTable::RowCount - 1 : 0);
    for (const auto &[id, key, typed, name] :
         {std::tuple(FieldId::Text1, Qt::Key_C, "C", "keystroke in a name field (Text1)"),
          std::tuple(FieldId::Text2, Qt::Key_1, "1", "keystroke in a number field (Text2)")}) {
        GuardedField *const field = w.field(id);
        runner.handler({named(QLatin1String(name)),
                        [&, field = field] {
                            field->setText(QString());
                            w.formVariables() = FormVariables{};
                        },
                        [&, field = field, key = key] { QTest::keyClick(field, key); },
                        [&, field = field, typed = typed] { return field->text() == QLatin1String(typed); },
                        field},
                       opt.runs, kHandlerMs);
    }

    int acceptRow = 0;
    runner.handler({named(QStringLiteral("\"Ok\", accepted")),
                    [&] {
                        if (worst) {
                            b.reset();
                            b.fillTable(ExamTable::RowCount - 1);
                        } else if (!table.firstFreeRow()) {
                            b.reset();
                        }
                        acceptRow = *table.firstFreeRow();
                        const Subject s = examSubject(acceptRow);
                        b.fillEntry(s, s.name);
                    },
                    [&] { QTest::mouseClick(b.ok(), Qt::LeftButton); },
                    [&] { return table.examCells(acceptRow).subject == QLatin1String(kNames[acceptRow - 1]); },
                    b.child<QWidget>("Title")},
                   opt.runs, kHandlerMs);

    Subject clashing = examSubject(1);
    clashing.startHour = QStringLiteral("10");
    clashing.endHour = QStringLiteral("12");
    runner.handler({named(QStringLiteral("\"Ok\", refused: exam clash")),
                    [&] {
                        b.reset();
                        b.fillTable(worst ? ExamTable::RowCount - 1 : 1);
                        b.fillEntry(clashing, worst ? QStringLiteral("BI400") : QStringLiteral("MA202"));
                    },
                    [&] { QTest::mouseClick(b.ok(), Qt::LeftButton); },
                    [&] {
                        return b.messages().shown == QStringList{QString::fromUtf16(msg::ExamClash)}
                            && table.rowIsFree(worst ? ExamTable::RowCount : 2);
                    },
                    nullptr},
                   opt.runs, kHandlerMs);
    runner.handler({named(QStringLiteral("\"Ok\", refused: missing information")),
                    [&] {
                        b.reset();
                        b.fillTable(worst ? ExamTable::RowCount - 1 : 0);
                    },
                    [&] { QTest::mouseClick(b.ok(), Qt::LeftButton); },
                    [&] { return b.messages().shown == QStringList{QString::fromUtf16(msg::MissingInformation)}; },
                    nullptr},
                   opt.runs, kHandlerMs);

    runner.handler({named(QStringLiteral("\"Remove\"")),
                    [&] {
                        b.reset();
                        b.fillTable(tableRows(3));
                        b.fillGrid();
                        w.setFieldText(FieldId::Text6, chosen);
                        w.formVariables().m = qint16(chosen.size());
                    },
                    [&] { QTest::mouseClick(b.remove(), Qt::LeftButton); },
                    [&] { return !table.holdsSubject(chosen) && !grid.isOccupied(0) && b.messages().shown.isEmpty(); },
                    b.child<QWidget>("sub1")},
                   opt.runs, kHandlerMs);
    runner.handler({named(QStringLiteral("\"Remove All\"")),
                    [&] {
                        b.reset();
                        b.fillTable(ExamTable::RowCount);
                        b.fillGrid();
                    },
                    [&] { QTest::mouseClick(b.removeAll(), Qt::LeftButton); },
                    [&] { return table.rowIsFree(ExamTable::RowCount) && !grid.isOccupied(0); },
                    b.child<QWidget>("sub6")},
                   opt.runs, kHandlerMs);

    // Every widget asks to be painted and the window paints them all in one
    // pass, as after its whole backing store was lost. (A repaint() of the
    // window alone leaves opaque children to the backing store.)
    std::vector<QWidget *> allWidgets{&w};
    QPixmap grabbed;
    for (QWidget *widget : w.findChildren<QWidget *>()) {
        // The grid's labels and lines are left to their panel.
        if (widget->isVisible() && widget->updatesEnabled())
            allWidgets.push_back(widget);
    }
    runner.handler({named(QStringLiteral("full repaint of the main window")),
                    [&] {
                        if (table.rowIsFree(ExamTable::RowCount) || (worst && !grid.isOccupied(slot))) {
                            b.reset();
                            b.fillTable(ExamTable::RowCount);
                            b.fillGrid();
                        }
                    },
                    [&] {
                        for (QWidget *widget : allWidgets)
                            widget->update();
                        paintPending();
                    },
                    [] { return true; }, &w, int(allWidgets.size())},
                   opt.runs, 4.0);
    // The window rendered into a pixmap in one pass, without the backing
    // store's bookkeeping of dirty widgets; widgets wholly covered by others
    // are left out.
    runner.handler({named(QStringLiteral("render of the whole window (grab)")),
                    [] {},
                    [&] { grabbed = w.grab(); },
                    [&] { return grabbed.size() == w.size(); }, &w},
                   opt.runs, 0.0);
}

// Texts the sheet's PDF must give back to a text extractor.
[[nodiscard]] QString pdfTextCheck(const QString &file, const QStringList &expected)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QStringLiteral("pdftotext not found");
    QProcess p;
    p.start(tool, {file, QStringLiteral("-")});
    if (!p.waitForFinished(30'000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed");
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QStringList missing;
    for (const QString &e : expected) {
        if (!text.contains(e))
            missing << e;
    }
    return missing.isEmpty() ? QString() : QStringLiteral("missing: ") + missing.join(u", ");
}

void measurePrint(const Options &opt, Report &report, Runner &runner)
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        runner.fail(QStringLiteral("print"), "no temporary directory");
        return;
    }
    const QString file = dir.filePath(QStringLiteral("sheet.pdf"));

    WindowBench b;
    b.fillTable(ExamTable::RowCount);
    b.fillGrid();
    const WeekGrid &grid = b.window().grid();
    const ExamTable &table = b.window().examTable();

    // Made once, as the window makes its print system once.
    QtPrinterServices printers;
    PrintSheet sheet;
    Samples copy, paint, total;
    for (int run = 0; run <= opt.printRuns; ++run) {
        QFile::remove(file);
        const qint64 start = monotonicNs();
        sheet.copyFrom(grid, table);
        const qint64 copied = monotonicNs();
        const bool started = printers.printSheetToFile(sheet, file);
        const bool ended = printers.endJob();
        const qint64 done = monotonicNs();
        if (!started || !ended || !QFileInfo::exists(file)) {
            runner.fail(QStringLiteral("print"), "no PDF file was written");
            return;
        }
        if (run > 0) {
            copy.add((copied - start) / 1e6);
            paint.add((done - copied) / 1e6);
            total.add((done - start) / 1e6);
        }
    }
    const double kib = QFileInfo(file).size() / 1024.0;
    QStringList expected;
    for (const char *name : kNames)
        expected << QLatin1String(name);
    const QString textProblem = pdfTextCheck(file, expected);

    report.add({QStringLiteral("print: copy to the sheet"), copy.median(), QStringLiteral("ms"), 0,
                Runner::spread(copy)});
    report.add({QStringLiteral("print: paint the sheet to a PDF file"), paint.median(), QStringLiteral("ms"), 0,
                Runner::spread(paint)});
    report.add({QStringLiteral("print: copy + paint to PDF"), total.median(), QStringLiteral("ms"), 20.0,
                Runner::spread(total)});
    report.add({QStringLiteral("print: PDF size"), kib, QStringLiteral("KiB"), 100.0,
                textProblem.isEmpty() ? QStringLiteral("text extractable (pdftotext)") : textProblem});
    if (!textProblem.isEmpty())
        runner.fail(QStringLiteral("print"), "the PDF's text could not be extracted");
}

// The window's pixels in the states the handlers start from, one PNG each,
// to compare a painting change against the build before it.
int saveGrabs(const QString &dir)
{
    int failures = 0;
    for (GridState state : {GridState::Light, GridState::Worst}) {
        WindowBench b(state);
        MainWindow &w = b.window();
        if (!showAndPaint(w))
            return 1;
        const QString prefix = dir + (state == GridState::Worst ? QStringLiteral("/worst-") : QStringLiteral("/light-"));
        const auto save = [&](const char *name) {
            paintPending();
            if (!w.grab().save(prefix + QLatin1String(name) + QStringLiteral(".png")))
                ++failures;
        };
        save("start");
        b.reset();
        b.fillTable(ExamTable::RowCount);
        b.fillGrid();
        save("full");
        w.grid().placeSubject(0, QStringLiteral("WWWWW888"));
        w.grid().placeSubject(10, QStringLiteral("MMMMM000"));
        w.grid().moveBoundary(0, -kDividerStep * 3);
        w.grid().moveBoundary(8, -kDividerStep * 4);
        save("names");
        b.reset();
        save("reset");
    }
    return failures == 0 ? 0 : 1;
}

// Acts as the user at the next print dialog: picks "Print to File (PDF)"
// (the last entry), types the file name and presses OK, noting the time of
// the press.
class PrintToFileUser : public QObject {
public:
    void arm(const QString &file)
    {
        m_file = file;
        m_pressedNs = 0;
        m_poll.callOnTimeout(this, &PrintToFileUser::poll, Qt::UniqueConnection);
        m_poll.start(1);
    }
    [[nodiscard]] qint64 pressedNs() const { return m_pressedNs; }

private:
    void poll()
    {
        auto *const dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        m_poll.stop();
        auto *const printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *const file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!printers || !file) {
            dialog->reject();
            return;
        }
        printers->setCurrentIndex(printers->count() - 1);
        file->setText(m_file);
        m_pressedNs = monotonicNs();
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    }

    QTimer m_poll;
    QString m_file;
    qint64 m_pressedNs = 0;
};

// A plain Qt window that prints a table as most Qt programs do: its own
// QPrinter and QPrintDialog, then an HTML table through QTextDocument.
class PlainTableWindow : public QWidget {
public:
    PlainTableWindow()
    {
        auto *const layout = new QVBoxLayout(this);
        m_print = new QPushButton(QStringLiteral("Print"), this);
        layout->addWidget(m_print);
        connect(m_print, &QPushButton::clicked, this, &PlainTableWindow::print);
    }
    [[nodiscard]] QPushButton *printButton() const { return m_print; }

private:
    void print()
    {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        QString html = QStringLiteral("<table border=1 cellpadding=4><tr><th>Date of exam</th><th>Subject</th>"
                                      "<th>Section</th><th>Exam Time</th></tr>");
        for (int row = 1; row <= ExamTable::RowCount; ++row) {
            const Subject s = examSubject(row);
            html += QStringLiteral("<tr><td>%1/%2/%3</td><td>%4</td><td>%5</td><td>%6:%7 - %8:%9</td></tr>")
                        .arg(s.day, s.month, s.year, s.name, s.section, s.startHour, s.startMinute, s.endHour,
                             s.endMinute);
        }
        QTextDocument document;
        document.setHtml(html + QStringLiteral("</table>"));
        document.print(&printer);
    }

    QPushButton *m_print = nullptr;
};

// From OK pressed in the print dialog to the PDF complete on disk, for the
// main window's "Print" (with a full grid and table) and for the plain
// window, alternately; the time to open the dialog is not counted.
void measurePrintDialog(const Options &opt, Report &report, Runner &runner)
{
    QTemporaryDir dir;
    WindowBench b;
    b.fillTable(ExamTable::RowCount);
    b.fillGrid();
    PlainTableWindow plain;
    if (!showAndPaint(b.window()) || !showAndPaint(plain)) {
        runner.fail(QStringLiteral("print dialog"), "a window was never painted");
        return;
    }
    QPushButton *const mainPrint = b.child<QPushButton>("Command5");
    PrintToFileUser user;
    Samples mainMs, plainMs, ratio;
    const int runs = opt.quick ? 1 : 10;
    for (int run = 0; run <= runs; ++run) {
        double pair[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const QString file = dir.filePath(QStringLiteral("%1-%2.pdf").arg(k).arg(run));
            user.arm(file);
            QTest::mouseClick(k == 0 ? mainPrint : plain.printButton(), Qt::LeftButton);
            const qint64 done = monotonicNs();
            if (user.pressedNs() == 0 || QFileInfo(file).size() == 0) {
                runner.fail(QStringLiteral("print dialog"), "no PDF was written through the dialog");
                return;
            }
            pair[k] = (done - user.pressedNs()) / 1e6;
        }
        if (run > 0) {
            mainMs.add(pair[0]);
            plainMs.add(pair[1]);
            ratio.add(pair[0] / pair[1]);
        }
    }
    report.add({QStringLiteral("print dialog: OK to PDF on disk, main window"), mainMs.median(), QStringLiteral("ms"),
                0, Runner::spread(mainMs)});
    report.add({QStringLiteral("print dialog: OK to PDF on disk, plain table"), plainMs.median(),
                QStringLiteral("ms"), 0, Runner::spread(plainMs)});
    report.add({QStringLiteral("print dialog, paired: main / plain table"), ratio.median(), QStringLiteral("x"), 0,
                Runner::spread(ratio)});
}

[[nodiscard]] Options parseOptions(const QStringList &args)
{
    Options opt;
    opt.listPaints = args.contains(QStringLiteral("--list-paints"));
    opt.xcb = args.contains(QStringLiteral("--xcb"));
    opt.startUpOnly = args.contains(QStringLiteral("--start-up-only"));
    if (const qsizetype i = args.indexOf(QStringLiteral("--processes")); i >= 0 && i + 1 < args.size())
        opt.processRuns = std::max(1, args[i + 1].toInt());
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

    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--child") == 0) {
        if (argc == 5)
            qputenv("QT_QPA_PLATFORM", argv[4]);
        for (size_t k = 0; k < kKindNames.size(); ++k) {
            if (std::strcmp(argv[2], kKindNames[k]) == 0)
                return runChild(argc, argv, WindowKind(k), std::strtoll(argv[3], nullptr, 10));
        }
        return 2;
    }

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
