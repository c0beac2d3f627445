#pragma once

#include "printdialogbackend.h"
#include "printerservices.h"

#include <QString>

class QObject;

namespace slotwise {

// Why a VBPrintDlg call failed, as opposed to being cancelled.
enum class DialogFailure : quint8 {
    None,
    // fromPage or toPage lies outside the signed 16-bit range; no dialog was
    // shown and no field of the request changed.
    PageNumberOverflow,
    // The dialog was confirmed, but an installed printer's name could not be
    // read while the choice was being named; SelectedPrinterName is "".
    PrinterNameUnreadable,
};

// The arguments of one VBPrintDlg call, in the call's order, preset to those
// the print command passes. hook and eventSink have no effect.
struct PrintDialogRequest {
    DeviceContext hdc = 0; // in and out
    qint32 printRange = 0; // in and out: 0 all pages, 1 page numbers, 2 selection
    bool disablePageNumbers = false;
    qint32 fromPage = 1; // in and out
    qint32 toPage = -1;  // in and out
    bool disableSelection = false;
    qint16 copies = 0; // out
    bool showPrintToFile = true;
    bool disablePrintToFile = false;
    bool printToFile = false; // in and out
    bool collate = false;     // in and out
    bool preventWarning = false;
    WindowHandle owner = 0;
    PrinterPtr printer; // receives the chosen settings; may be null
    quint32 flags = 0;  // further PD_ bits
    bool hook = false;
    QObject *eventSink = nullptr;
};

// The common dialog service. Its print dialog opens on the system's default
// printer each time and names the installed printer the user chose.
class Class1 {
public:
    Class1(PrintDialogBackend &backend, PrinterServices &printers);

    // Shows the print dialog modal to request.owner. Returns true when the
    // user confirmed it, false when it was cancelled, could not be shown or
    // failed (then failure() tells which). The request's fields that carry
    // results are written only after a confirmed dialog.
    bool VBPrintDlg(PrintDialogRequest &request);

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
