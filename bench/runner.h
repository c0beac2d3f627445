#pragma once

// Times the measured actions, checks that each did what it should, and adds
// its figure to the report.

#include "benchoptions.h"
#include "benchstats.h"
#include "painting.h"

#include <QRegion>
#include <QString>

#include <ctime>
#include <functional>

class QWidget;

namespace slotwise::bench {

// The clock every figure is read from.
[[nodiscard]] inline qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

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

class Runner {
public:
    Runner(Report &report, const Options &opt);

    [[nodiscard]] bool failed() const { return m_failed; }

    // The last run's number of widgets painted is left in `paints`, and the
    // region they painted in `painted`.
    Samples time(const Case &c, int runs, int &paints, QRegion &painted);

    void handler(const Case &c, int runs, double boundMs);

    void fail(const QString &what, const char *why);

    [[nodiscard]] static QString spread(const Samples &s);

private:
    Report &m_report;
    PaintCounter m_paints;
    const bool m_listPaints;
    const QString m_only;
    bool m_failed = false;
};

} // namespace slotwise::bench
