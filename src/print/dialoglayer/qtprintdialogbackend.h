#pragma once

#include "printdialogbackend.h"

namespace slotwise {

// The print dialog as Qt shows it. Each call opens a new QPrintDialog on a
// printer of its own, set to the system's default printer, modal to the
// widget whose winId() is the record's owner.
class QtPrintDialogBackend : public PrintDialogBackend {
public:
    qint32 PrintDlgA(PrintDialogRecord &record) override;
    [[nodiscard]] qint32 CommDlgExtendedError() override { return m_lastError; }

private:
    qint32 m_lastError = 0;
};

} // namespace slotwise
