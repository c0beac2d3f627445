/*
 * Copies a null-terminated UTF-16 text into a QString and shows it.
 */
#include "messages.h"

namespace slotwise {

void showMessage(MessageService &messages, const char16_t *text)
{
    messages.showMessage(QString::fromUtf16(text));
}

} // namespace slotwise
