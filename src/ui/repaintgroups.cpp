#include "repaintgroups.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace slotwise {

namespace {

// Asks `w` and every control inside it that meets `area` (in w's
// coordinates) to repaint its part of the area: a control's own update
// leaves out its opaque children, so the area reaches the screen whole
// only when they are asked too.
void updateArea(QWidget &w, const QRect &area)
{
    w.update(area);
    for (QObject *child : w.children()) {
        if (!child->isWidgetType())
            continue;
        auto *const c = static_cast<QWidget *>(child);
        const QRect part = area & c->geometry();
        if (!c->isWindow() && c->isVisible() && !part.isEmpty())
            updateArea(*c, part.translated(-c->pos()));
    }
}

} // namespace

void RepaintGroups::add(std::vector<QWidget *> members)
{
    m_groups.push_back({std::move(members)});
}

RepaintGroups::Snapshot RepaintGroups::snapshot() const
{
    Snapshot s;
    for (const Group &g : m_groups) {
        for (const QWidget *w : g.members)
            s.push_back(stateOf(*w));
    }
    return s;
}

void RepaintGroups::repaintChanged(QWidget &window, const Snapshot &before) const
{
    size_t i = 0;
    for (const Group &g : m_groups) {
        QRect changed;
        for (const QWidget *w : g.members) {
            if (i >= before.size() || stateOf(*w) != before[i])
                changed |= QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
            ++i;
        }
        if (!changed.isEmpty())
            updateArea(window, changed);
    }
}

// What a control shows that a handler changes: enabled, focused, pressed,
// and its text.
QString RepaintGroups::stateOf(const QWidget &w)
{
    QString state;
    state += QLatin1Char(w.isEnabled() ? 'e' : 'd');
    state += QLatin1Char(w.hasFocus() ? 'f' : '-');
    if (const auto *edit = qobject_cast<const QLineEdit *>(&w))
        state += edit->text();
    else if (const auto *label = qobject_cast<const QLabel *>(&w))
        state += label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(&w))
        state += QLatin1Char(button->isDown() ? 'v' : '^') + button->text();
    return state;
}

} // namespace slotwise
