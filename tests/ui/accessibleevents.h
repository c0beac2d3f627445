#pragma once

// Records what the window tells screen readers, as it is sent. Qt sends
// accessibility events only while a bridge is active: the offscreen platform
// has none, so the tests that read events run on X with an accessibility bus
// (tests/ui/with-a11y-bus.sh); the recorder takes every event in the
// bridge's place.

#include <QAccessible>
#include <QList>
#include <QStringList>
#include <QTest>

namespace slotwise::testing {

struct RecordedEvent {
    QAccessible::Event type = QAccessible::InvalidEvent;
    QObject *object = nullptr;
    int child = -1;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    // An announcement's words, or a notification's name as it shows.
    QString spoken;
};

class AccessibleEvents {
public:
    AccessibleEvents()
    {
        // The bridge becomes active once it has reached the accessibility
        // bus; a test checks active() itself.
        [[maybe_unused]] const bool reached = QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000);
        s_current = this;
        m_previous = QAccessible::installUpdateHandler(&AccessibleEvents::record);
    }
    ~AccessibleEvents()
    {
        QAccessible::installUpdateHandler(m_previous);
        s_current = nullptr;
    }
    AccessibleEvents(const AccessibleEvents &) = delete;
    AccessibleEvents &operator=(const AccessibleEvents &) = delete;

    QList<RecordedEvent> events;

    // What was announced, in order.
    [[nodiscard]] QStringList announcements() const
    {
        QStringList said;
        for (const RecordedEvent &e : events) {
            if (!e.spoken.isEmpty())
                said << e.spoken;
        }
        return said;
    }
    // Whether events reach the recorder at all.
    [[nodiscard]] static bool active() { return QAccessible::isActive(); }
    // The events of one type, in order.
    [[nodiscard]] QList<RecordedEvent> ofType(QAccessible::Event type) const
    {
        QList<RecordedEvent> found;
        for (const RecordedEvent &e : events) {
            if (e.type == type)
                found << e;
        }
        return found;
    }
    void clear() { events.clear(); }

private:
    static void record(QAccessibleEvent *event)
    {
        if (!s_current)
            return;
        RecordedEvent r;
        r.type = event->type();
        r.object = event->object();
        r.child = event->child();
        if (QAccessibleInterface *iface = event->accessibleInterface()) {
            r.role = iface->role();
            r.name = iface->text(QAccessible::Name);
        }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement)
            r.spoken = static_cast<QAccessibleAnnouncementEvent *>(event)->message();
#endif
        if (event->type() == QAccessible::ObjectShow && r.role == QAccessible::Notification)
            r.spoken = r.name;
        s_current->events << r;
    }

    static inline AccessibleEvents *s_current = nullptr;
    QAccessible::UpdateHandler m_previous = nullptr;
};

} // namespace slotwise::testing
