/*
 * Runs the print dialog for a caller that passes each setting as its own reference argument.
 * VBPrintDlg packs the arguments into flag bits and a record, hands the record to the backend and,
 * once confirmed, unpacks the same record into the arguments and the members. nameChosenPrinter
 * reads m_deviceMode, so that must be filled before it is called.
 */
#include "commondialog.h"

#include <limits>

namespace slotwise {

namespace {

// VBPrintDlg ignores Hook and EventSink, so it also clears these bits when the caller's flags
// bring them.
constexpr quint32 kHookAndTemplateBits =
    PD_ENABLEPRINTHOOK | PD_ENABLEPRINTTEMPLATE | PD_ENABLESETUPHOOK | PD_ENABLESETUPTEMPLATE;

[[nodiscard]] bool fitsInWord(qint32 value)
{
    return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
}

// Reverses the cast that stores a page number in the record: 0xFFFF comes back as -1.
[[nodiscard]] qint32 signedWord(quint16 word)
{
    return qint16(word);
}

} // namespace

Class1::Class1(PrintDialogBackend &backend, PrinterServices &printers) : m_backend(backend), m_printers(printers) {}

bool Class1::VBPrintDlg(DeviceContext &hdc, qint32 &PrintRange, bool &DisablePageNumbers, qint32 &FromPage,
                        qint32 &ToPage, bool &DisableSelection, qint16 &Copies, bool &ShowPrintToFile,
                        bool &DisablePrintToFile, bool &PrintToFile, bool &Collate, bool &PreventWarning,
                        WindowHandle &Owner, PrinterPtr &Printer, quint32 &flags, bool &Hook, QObject *&EventSink)
{
    Q_UNUSED(Hook)
    Q_UNUSED(EventSink)
    m_apiReturn = 0;
    m_extendedError = 0;
    m_failure = DialogFailure::None;

    // The arguments only add bits. A bit already set in flags stays set even when its matching
    // argument is false, and flags itself is not written back.
    quint32 word = flags;
    if (DisablePageNumbers)
        word |= PD_NOPAGENUMS;
    if (DisablePrintToFile)
        word |= PD_DISABLEPRINTTOFILE;
    if (DisableSelection)
        word |= PD_NOSELECTION;
    if (PrintToFile)
        word |= PD_PRINTTOFILE;
    if (!ShowPrintToFile)
        word |= PD_HIDEPRINTTOFILE;
    if (PreventWarning)
        word |= PD_NOWARNING;
    if (Collate)
        word |= PD_COLLATE;
    word |= PD_USEDEVMODECOPIESANDCOLLATE | PD_RETURNDC;
    if (PrintRange == 1)
        word |= PD_PAGENUMS;
    else if (PrintRange == 2)
        word |= PD_SELECTION;
    word &= ~kHookAndTemplateBits;

    // Tested before the casts below, which would turn page 65537 into page 1.
    if (!fitsInWord(FromPage) || !fitsInWord(ToPage)) {
        m_failure = DialogFailure::PageNumberOverflow;
        return false;
    }
    PrintDialogRecord record;
    record.hwndOwner = Owner;
    record.Flags = word;
    record.nFromPage = quint16(qint16(FromPage));
    record.nToPage = quint16(qint16(ToPage));
    record.nMinPage = 1;
    record.nMaxPage = 0xFFFF;

    m_apiReturn = m_backend.PrintDlgA(record);
    if (m_apiReturn != 1) {
        // Fetched right after the failed call, because the code describes the backend's last
        // dialog only.
        m_extendedError = m_backend.CommDlgExtendedError();
        return false;
    }

    hdc = record.hDC;
    // The page bit is tested first and wins if both range bits are set.
    if (record.Flags & PD_PAGENUMS)
        PrintRange = 1;
    else if (record.Flags & PD_SELECTION)
        PrintRange = 2;
    else
        PrintRange = 0;
    FromPage = signedWord(record.nFromPage);
    ToPage = signedWord(record.nToPage);
    PrintToFile = (record.Flags & PD_PRINTTOFILE) != 0;

    // A confirmed dialog without device settings names no printer.
    m_deviceMode = record.hDevMode.value_or(DeviceMode{});
    SelectedPrintFile = PrintToFile ? record.printFileName : QString();
    // On failure hdc, the range, the pages and PrintToFile are already written, but Copies,
    // Collate and Printer are untouched, and APIReturn() stays 1.
    if (!nameChosenPrinter()) {
        m_failure = DialogFailure::PrinterNameUnreadable;
        return false;
    }

    if (record.Flags & PD_COLLATE) {
        Collate = true;
        Copies = qint16(record.nCopies);
    } else {
        Collate = m_deviceMode.dmCollate == 1;
        Copies = m_deviceMode.dmCopies;
    }

    if (Printer) {
        // A value the printer refuses is skipped; the others are still tried.
        Printer->setCopies(Copies);
        Printer->setOrientation(m_deviceMode.dmOrientation);
        Printer->setPaperSize(m_deviceMode.dmPaperSize);
        Printer->setPrintQuality(m_deviceMode.dmPrintQuality);
    }
    return true;
}

// The installed printer whose whole name is the chosen one; a printer whose
// name merely begins the chosen name is a different printer.
bool Class1::nameChosenPrinter()
{
    // Cleared first, so a name from an earlier call cannot outlive a search that finds nothing.
    SelectedPrinterName.clear();
    const QString &chosen = m_deviceMode.dmDeviceName;
    if (chosen.isEmpty())
        return true;
    // The search stops at the first match, so an unreadable name matters only when it comes before
    // the chosen printer.
    for (const PrinterPtr &printer : m_printers.installedPrinters()) {
        const std::optional<QString> name = printer->deviceName();
        if (!name)
            return false;
        if (*name == chosen) {
            SelectedPrinterName = *name;
            return true;
        }
    }
    // A chosen name that matches no installed printer is no failure; SelectedPrinterName just
    // stays empty.
    return true;
}

} // namespace slotwise
