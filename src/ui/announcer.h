#pragma once

#include <QWidget>

namespace slotwise {

// Tells screen readers, in words, what a change did. From Qt 6.8 the words go
// out as an announcement event of the window. Qt 6.4's bridge has none, and
// Orca 43 does not speak its name-change events; it does speak an object of
// the notification role as it starts to show, so there the announcer is such
// an object: an empty child of the window, of no size, named by the words
// and shown again for each announcement.
class Announcer final : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget *window);

    // Says `text`; nothing for an empty one.
    void announce(const QString &text);
};

} // namespace slotwise
