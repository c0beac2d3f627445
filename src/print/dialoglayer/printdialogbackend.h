#pragma once

#include "printdialogrecord.h"

namespace slotwise {

// The system print dialog. The real one shows Qt's dialog; tests stand in for
// the user.
class PrintDialogBackend {
public:
    virtual ~PrintDialogBackend() = default;
    // Shows the dialog, modal to record.hwndOwner, and fills the record's out
    // fields when the user confirms. Returns 1 when confirmed, 0 when the user
    // cancelled or the dialog could not be shown.
    virtual qint32 PrintDlgA(PrintDialogRecord &record) = 0;
    // Why the last PrintDlgA returned 0: 0 after a plain cancel.
    [[nodiscard]] virtual qint32 CommDlgExtendedError() = 0;
};

} // namespace slotwise
