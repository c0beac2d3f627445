#pragma once

#include "messages.h"

class QString;
class QWidget;

namespace slotwise {

// Shows each message as a modal box titled "Slotwise" with an OK button and
// no icon, and returns when the user has dismissed it.
class MessageBoxService final : public MessageService {
public:
    explicit MessageBoxService(QWidget *owner) : m_owner(owner) {}
    void showMessage(const QString &text) override;

private:
    QWidget *m_owner;
};

// The narrowest window whose title Qt's own title bar on Wayland shows whole.
// Where the compositor leaves the title bar to the program (GNOME, weston), Qt
// draws it: the title centred on the window's whole width, measured in the
// application font but drawn at 14 pixels, and cut where the window icon
// ends on the left and where its three buttons begin on the right.
[[nodiscard]] int titleBarFittingWidth(const QString &title);

} // namespace slotwise
