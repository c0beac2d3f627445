// Random events into the real main window with the window's invariants
// checked after every single event: soakevents.h makes the events,
// soakinvariants.h holds the checks.
//
// Each run takes its seed from a fixed table, so a commit passes or fails the
// same way every time. SLOTWISE_SOAK_SEED=<seed> replays one seed instead,
// SLOTWISE_SOAK_SEED=random draws a new one; SLOTWISE_SOAK_EVENTS sets the
// length of each run. The seed is printed first and again on a failure, with
// the events that led to it.

#include "soakevents.h"
#include "soakinvariants.h"
#include "soakwindow.h"

#include <QElapsedTimer>
#include <QTest>

#include <random>

using namespace slotwise::soak;

namespace {

constexpr qint64 kDefaultEvents = 50000;
// The seeds of every test run; a seed replaced is replaced by one that passes.
constexpr quint64 kFixedSeeds[] = {1, 20240611, 3141592653};

qint64 environmentNumber(const char *name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

SoakInvariants *g_checks = nullptr;
QtMessageHandler g_previousHandler = nullptr;

// Any warning from Qt during the run counts as a failure of the event that
// caused it, except the offscreen platform's notes on what it cannot do
// (raising a window, grabbing the keyboard for a popup menu).
void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const bool platformLimit = text.startsWith(u"This plugin does not support");
    if (type != QtDebugMsg && type != QtInfoMsg && g_checks && !platformLimit && !text.startsWith(u"soak:"))
        g_checks->noteWarning(text);
    if (!platformLimit)
        g_previousHandler(type, context, text);
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    void randomEvents_data();
    void randomEvents();
};

void TestSoak::randomEvents_data()
{
    QTest::addColumn<quint64>("seed");
    const QString asked = qEnvironmentVariable("SLOTWISE_SOAK_SEED");
    if (asked == u"random") {
        const quint64 seed = std::random_device{}() & 0x7fffffff;
        QTest::addRow("random seed %llu", seed) << seed;
    } else if (!asked.isEmpty()) {
        bool ok = false;
        const quint64 seed = asked.toULongLong(&ok);
        QVERIFY2(ok, "SLOTWISE_SOAK_SEED takes a number or \"random\"");
        QTest::addRow("seed %llu", seed) << seed;
    } else {
        for (const quint64 seed : kFixedSeeds)
            QTest::addRow("seed %llu", seed) << seed;
    }
}

void TestSoak::randomEvents()
{
    QFETCH(quint64, seed);
    const qint64 events = environmentNumber("SLOTWISE_SOAK_EVENTS", kDefaultEvents);
    qInfo().noquote()
        << QStringLiteral("soak: seed %1, %2 events (SLOTWISE_SOAK_SEED=%1 replays this run)").arg(seed).arg(events);

    SoakWindow window;
    SoakInvariants checks(window);
    SoakEvents soak(seed, window, checks);
    QVERIFY(window.start());
    g_checks = &checks;
    g_previousHandler = qInstallMessageHandler(collectWarnings);
    QElapsedTimer timer;
    timer.start();
    soak.run(events);
    qInstallMessageHandler(g_previousHandler);
    g_checks = nullptr;
    if (QTest::currentTestFailed()) {
        qWarning().noquote() << QStringLiteral(
                                    "soak: seed %1 failed; SLOTWISE_SOAK_SEED=%1 SLOTWISE_SOAK_EVENTS=%2 replays it")
                                    .arg(seed)
                                    .arg(events);
    }

    QStringList counts;
    for (auto it = checks.messageCounts().begin(); it != checks.messageCounts().end(); ++it)
        counts << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
    qInfo().noquote() << QStringLiteral("soak: seed %1, %2 events in %3 s; %4 subjects accepted, %5 presses of Ok on a "
                                        "full table; messages: %6")
                             .arg(seed)
                             .arg(soak.done())
                             .arg(timer.elapsed() / 1000.0, 0, 'f', 1)
                             .arg(checks.accepted())
                             .arg(checks.fullTables())
                             .arg(counts.join(u"; "));
}

QTEST_MAIN(TestSoak)
#include "test_soak.moc"
