/*
 * Repeats a benchmark case and turns its timings into one report row. The name filter is applied
 * first, then each run goes through set-up, the timed action with its painting, and the checks. A
 * failed check ends that case early and raises a flag that nothing here lowers again.
 */
#include "runner.h"

#include <QStringList>
#include <QWidget>

#include <cstdio>

namespace slotwise::bench {

namespace {

// The timed part of a case, kept out of line so that a profiler can be told
// to record only it (callgrind --toggle-collect='*runTimed*').
[[gnu::noinline]] void runTimed(const Case &c)
{
    c.act();
    paintPending();
}

} // namespace

Runner::Runner(Report &report, const Options &opt) : m_report(report), m_listPaints(opt.listPaints), m_only(opt.only) {}

Samples Runner::time(const Case &c, int runs, int &paints, QRegion &region)
{
    Samples samples;
    // The bound is inclusive: with runs = 5 the body is executed six times and yields five
    // samples.
    for (int run = 0; run <= runs; ++run) {
        c.setup();
        // Paints what the set-up left pending, which would otherwise be charged to the action.
        paintPending();
        const int totalBefore = m_paints.total();
        m_paints.clearLog();
        const int paintsBefore = c.repainted ? m_paints.count(c.repainted) : 0;
        const qint64 start = monotonicNs();
        runTimed(c);
        // The clock is read before any bookkeeping, so counting, logging and checking stay out of
        // the figure.
        const qint64 elapsed = monotonicNs() - start;
        paints = m_paints.total() - totalBefore;
        region = m_paints.region();
        const QStringList painted = m_paints.takeLog();
        if (run == runs && m_listPaints)
            std::printf("%s paints: %s\n", qPrintable(c.name), qPrintable(painted.join(u' ')));
        if (!c.check()) {
            fail(c.name, "the action did not have its effect");
            return samples;
        }
        // Compares this widget's own count, since paints elsewhere could satisfy the total.
        if (c.repainted && m_paints.count(c.repainted) == paintsBefore) {
            fail(c.name, "the changed widget was not repainted");
            return samples;
        }
        if (paints < c.minPaints) {
            fail(c.name, "fewer widgets were repainted than expected");
            return samples;
        }
        // Nanoseconds become milliseconds: 2,500,000 is stored as 2.5.
        if (run > 0) // the first run warms caches
            samples.add(elapsed / 1e6);
    }
    return samples;
}

void Runner::handler(const Case &c, int runs, double boundMs)
{
    if (!m_only.isEmpty() && !c.name.contains(m_only, Qt::CaseInsensitive))
        return;
    int paints = 0;
    QRegion region;
    // The paint count and region describe the last run only, while the median covers all samples.
    const Samples s = time(c, runs, paints, region);
    m_report.add({c.name, s.median(), QStringLiteral("ms"), boundMs,
                  spread(s)
                      + QStringLiteral(", %1 widgets painted, %2 rectangles, %3 px")
                            .arg(paints)
                            .arg(region.rectCount())
                            .arg(areaOf(region))});
}

void Runner::fail(const QString &what, const char *why)
{
    std::fprintf(stderr, "FAILED: %s: %s\n", qPrintable(what), why);
    m_failed = true;
}

QString Runner::spread(const Samples &s)
{
    return QStringLiteral("min %1, max %2, %3 runs")
        .arg(s.min(), 0, 'f', 3)
        .arg(s.max(), 0, 'f', 3)
        .arg(s.values.size());
}

} // namespace slotwise::bench
