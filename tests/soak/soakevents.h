#pragma once

// The soak's random events into the real window: keystrokes of every kind
// into the focused control, presses of all three buttons anywhere, button
// clicks, paste attempts by every route and whole entries typed and removed.
// Every single event is checked by the invariants as soon as it is done.

#include "soakinvariants.h"
#include "soakkeys.h"
#include "soakwindow.h"

#include <QEvent>
#include <QPoint>

#include <deque>
#include <random>

namespace slotwise::soak {

class SoakEvents {
public:
    SoakEvents(quint64 seed, SoakWindow &window, SoakInvariants &checks);

    // Runs that many events or up to the first failure, then lists the
    // events that led to it.
    void run(qint64 events);
    [[nodiscard]] qint64 done() const { return m_done; }

private:
    // Which event comes next, and the composite ones.
    void nextEvent();
    void keyEvent();
    void rolloverEvent();
    void mouseEvent();
    void buttonEvent();
    void pasteEvent();
    void typeEntry();
    void typeRemoval();
    void emptyFocusedField();
    void typeText(const QString &text);

    // Single events, each checked on its own.
    void stepKey(const KeySpec &key);
    void stepPasteKey(const QString &what, const KeySpec &key);
    void press(QPoint p, Qt::MouseButton button, bool twice);
    void sendKey(QEvent::Type type, const KeySpec &key, bool autoRepeat = false);
    void stroke(const KeySpec &key, int repeats);
    [[nodiscard]] QPoint randomPoint();
    template<typename Perform>
    void step(const QString &what, Perform &&perform);
    void answerPopups();
    void reportFailure();

    SoakWindow &m_w;
    SoakInvariants &m_checks;
    std::mt19937_64 m_rng;
    KeyPicker m_keys;
    Event m_event;
    std::deque<QString> m_recent;
    qint64 m_done = 0;
};

} // namespace slotwise::soak
