#pragma once

#include "printdialogbackend.h"
#include "printerservices.h"

#include <QString>

class QObject;

namespace slotwise {

// Why a VBPrintDlg call failed, as opposed to being cancelled.
enum class DialogFailure : quint8 {
    None,
    // FromPage or ToPage lies outside the signed 16-bit range; no dialog was
    // shown and no argument changed.
    PageNumberOverflow,
    // The dialog was confirmed, but an installed printer's name could not be
    // read while the choice was being named; SelectedPrinterName is "".
    PrinterNameUnreadable,
};

// The common dialog service. Its print dialog opens on the system's default
// printer each time and names the installed printer the user chose.
class Class1 {
public:
    Class1(PrintDialogBackend &backend, PrinterServices &printers);

    // Shows the print dialog modal to Owner. Returns true when the user
    // confirmed it, false when it was cancelled, could not be shown or failed
    // (then failure() tells which). Arguments that carry results are written
    // only after a confirmed dialog; Hook and EventSink have no effect.
    bool VBPrintDlg(DeviceContext &hdc, qint32 &PrintRange, bool &DisablePageNumbers, qint32 &FromPage, qint32 &ToPage,
                    bool &DisableSelection, qint16 &Copies, bool &ShowPrintToFile, bool &DisablePrintToFile,
                    bool &PrintToFile, bool &Collate, bool &PreventWarning, WindowHandle &Owner, PrinterPtr &Printer,
                    quint32 &flags, bool &Hook, QObject *&EventSink);

    [[nodiscard]] qint32 APIReturn() const { return m_apiReturn; }
    [[nodiscard]] qint32 ExtendedError() const { return m_extendedError; }
    [[nodiscard]] DialogFailure failure() const { return m_failure; }
    // The device settings of the last confirmed dialog.
    [[nodiscard]] const DeviceMode &deviceMode() const { return m_deviceMode; }

    // The installed printer chosen in the last confirmed dialog; "" in a new
    // instance and when the user chose none.
    QString SelectedPrinterName;
    // The file the last confirmed dialog chose to print to; "" when it chose
    // none.
    QString SelectedPrintFile;

private:
    [[nodiscard]] bool nameChosenPrinter();

    PrintDialogBackend &m_backend;
    PrinterServices &m_printers;
    qint32 m_apiReturn = 0;
    qint32 m_extendedError = 0;
    DialogFailure m_failure = DialogFailure::None;
    DeviceMode m_deviceMode;
};

using CommonDialog = Class1;

} // namespace slotwise
