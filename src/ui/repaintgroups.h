#pragma once

#include <QRect>
#include <QString>

#include <vector>

class QWidget;

namespace slotwise {

// Controls of the window that a handler changes together: the add panel's
// fields and "Ok", the remove panel, the exam table's cells. The window
// repaints the rectangle around the controls of a group that a handler
// changed, the captions inside it included, which holds each control's own
// repaint: one rectangle on the screen instead of one per control and the
// slivers of the window between them.
class RepaintGroups {
public:
    // The state of every group's controls that shows on the screen, in order.
    using Snapshot = std::vector<QString>;

    void add(std::vector<QWidget *> members);

    [[nodiscard]] Snapshot snapshot() const;
    // Repaints in `window`, one rectangle a group, the controls whose state
    // differs from `before`.
    void repaintChanged(QWidget &window, const Snapshot &before) const;

private:
    struct Group {
        std::vector<QWidget *> members;
    };
    [[nodiscard]] static QString stateOf(const QWidget &w);

    std::vector<Group> m_groups;
};

// Records the groups' state when made and repaints the changed ones when it
// goes: one per handler.
class RepaintBatch {
public:
    RepaintBatch(const RepaintGroups &groups, QWidget &window)
        : m_groups(groups), m_window(window), m_before(groups.snapshot())
    {
    }
    ~RepaintBatch() { m_groups.repaintChanged(m_window, m_before); }
    RepaintBatch(const RepaintBatch &) = delete;
    RepaintBatch &operator=(const RepaintBatch &) = delete;

private:
    const RepaintGroups &m_groups;
    QWidget &m_window;
    const RepaintGroups::Snapshot m_before;
};

} // namespace slotwise
