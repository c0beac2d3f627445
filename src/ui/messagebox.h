#pragma once

#include "messages.h"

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

} // namespace slotwise
