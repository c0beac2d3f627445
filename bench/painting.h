#pragma once

// Paint events: counted per widget, waited for, and sent at once.

#include <QHash>
#include <QObject>
#include <QRegion>
#include <QStringList>

#include <utility>

class QWidget;

namespace slotwise::bench {

// Counts paint events per widget, for the whole application, and gathers
// the region they painted in their windows' coordinates: what is flushed to
// the screen.
class PaintCounter : public QObject {
public:
    PaintCounter();
    ~PaintCounter() override;
    [[nodiscard]] int count(const QObject *widget) const { return m_counts.value(widget); }
    [[nodiscard]] int total() const { return m_total; }
    // The names of the widgets painted since the last call.
    [[nodiscard]] QStringList takeLog() { return std::exchange(m_log, {}); }
    void clearLog()
    {
        m_log.clear();
        m_region = QRegion();
    }
    // The region painted since the last clearLog(), in window coordinates.
    [[nodiscard]] const QRegion &region() const { return m_region; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<const QObject *, int> m_counts;
    int m_total = 0;
    QStringList m_log;
    QRegion m_region;
};

// The pixels a region covers.
[[nodiscard]] qint64 areaOf(const QRegion &region);

// Paints whatever is waiting to be painted, at once. Widgets ask for a repaint
// by posting an update request to their window.
void paintPending();

// Shows the window and returns once it has been painted for the first time.
// A window and all its children are painted in one pass, so when the event
// that painted the window returns, the children are done too.
bool showAndPaint(QWidget &window);

} // namespace slotwise::bench
