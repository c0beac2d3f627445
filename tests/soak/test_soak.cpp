// Random events into the real main window with the window's invariants
// checked after every single event: soakevents.h makes the events,
// soakinvariants.h holds the checks.
//
// SLOTWISE_SOAK_SEED replays a run, SLOTWISE_SOAK_EVENTS sets its length; the
// seed is printed first, and a failure prints the events that led to it.

#include "soakevents.h"
#include "soakinvariants.h"
#include "soakwindow.h"

#include <QElapsedTimer>
#include <QTest>

#include <random>

using namespace slotwise::soak;

namespace {

constexpr qint64 kDefaultEvents = 50000;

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
    void randomEvents();
};

void TestSoak::randomEvents()
{
    const quint64 seed = quint64(environmentNumber("SLOTWISE_SOAK_SEED", qint64(std::random_device{}() & 0x7fffffff)));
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
