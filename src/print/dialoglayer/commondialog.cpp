/*
 * Runs the print dialog for one PrintDialogRequest, which carries both the presets and the
 * results. VBPrintDlg translates the request into a record, lets the backend show the dialog and
 * copies a confirmed record back into the request. The device settings and the chosen printer or
 * file stay in the object, where PrintCommand reads them after checking APIReturn().
 */
#include "commondialog.h"

#include <limits>

namespace slotwise {

namespace {

constexpr quint32 kHookAndTemplateBits =
    PD_ENABLEPRINTHOOK | PD_ENABLEPRINTTEMPLATE | PD_ENABLESETUPHOOK | PD_ENABLESETUPTEMPLATE;

[[nodiscard]] bool fitsInWord(qint32 value)
{
    return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
}

[[nodiscard]] qint32 signedWord(quint16 word)
{
    return qint16(word);
}

} // namespace

Class1::Class1(PrintDialogBackend &backend, PrinterServices &printers) : m_backend(backend), m_printers(printers) {}

bool Class1::VBPrintDlg(PrintDialogRequest &request)
{
    // Reset first, so a call that ends before the backend is reached does not report the outcome
    // of an earlier one.
    m_apiReturn = 0;
    m_extendedError = 0;
    m_failure = DialogFailure::None;

    quint32 word = request.flags;
    if (request.disablePageNumbers)
        word |= PD_NOPAGENUMS;
    if (request.disablePrintToFile)
        word |= PD_DISABLEPRINTTOFILE;
    if (request.disableSelection)
        word |= PD_NOSELECTION;
    if (request.printToFile)
        word |= PD_PRINTTOFILE;
    if (!request.showPrintToFile)
        word |= PD_HIDEPRINTTOFILE;
    if (request.preventWarning)
        word |= PD_NOWARNING;
    if (request.collate)
        word |= PD_COLLATE;
    // Asks for copies and collation in the device settings; writeChoice tests this bit to decide
    // where to put them.
    word |= PD_USEDEVMODECOPIESANDCOLLATE | PD_RETURNDC;
    if (request.printRange == 1)
        word |= PD_PAGENUMS;
    else if (request.printRange == 2)
        word |= PD_SELECTION;
    word &= ~kHookAndTemplateBits;

    // No dialog has run at this point, so APIReturn() is 0 as after a cancel and only failure()
    // tells the two apart.
    if (!fitsInWord(request.fromPage) || !fitsInWord(request.toPage)) {
        m_failure = DialogFailure::PageNumberOverflow;
        return false;
    }
    PrintDialogRecord record;
    record.hwndOwner = request.owner;
    record.Flags = word;
    record.nFromPage = quint16(qint16(request.fromPage));
    // The preset toPage of -1 travels as 0xFFFF and, if the dialog leaves the word alone,
    // signedWord makes it -1 again.
    record.nToPage = quint16(qint16(request.toPage));
    record.nMinPage = 1;
    record.nMaxPage = 0xFFFF;

    m_apiReturn = m_backend.PrintDlgA(record);
    if (m_apiReturn != 1) {
        m_extendedError = m_backend.CommDlgExtendedError();
        return false;
    }

    request.hdc = record.hDC;
    if (record.Flags & PD_PAGENUMS)
        request.printRange = 1;
    else if (record.Flags & PD_SELECTION)
        request.printRange = 2;
    else
        request.printRange = 0;
    request.fromPage = signedWord(record.nFromPage);
    request.toPage = signedWord(record.nToPage);
    request.printToFile = (record.Flags & PD_PRINTTOFILE) != 0;

    // A confirmed dialog without device settings names no printer.
    m_deviceMode = record.hDevMode.value_or(DeviceMode{});
    // Uses the printToFile just read back, not the caller's preset, so a file name is kept only if
    // the dialog returned the file bit.
    SelectedPrintFile = request.printToFile ? record.printFileName : QString();
    // Needs m_deviceMode from above. APIReturn() stays 1 on this failure, so PrintCommand does not
    // take it for a cancel.
    if (!nameChosenPrinter()) {
        m_failure = DialogFailure::PrinterNameUnreadable;
        return false;
    }

    // Three collated copies from writeChoice arrive here as dmCopies 3 and dmCollate 1 with
    // PD_COLLATE clear, so the else branch reads them. With the bit set, the count comes from
    // nCopies instead.
    if (record.Flags & PD_COLLATE) {
        request.collate = true;
        request.copies = qint16(record.nCopies);
    } else {
        request.collate = m_deviceMode.dmCollate == 1;
        request.copies = m_deviceMode.dmCopies;
    }

    // Comes last because setCopies needs the count settled just above.
    if (request.printer) {
        // A value the printer refuses is skipped; the others are still tried.
        request.printer->setCopies(request.copies);
        request.printer->setOrientation(m_deviceMode.dmOrientation);
        request.printer->setPaperSize(m_deviceMode.dmPaperSize);
        request.printer->setPrintQuality(m_deviceMode.dmPrintQuality);
    }
    return true;
}

// The installed printer whose whole name is the chosen one; a printer whose
// name merely begins the chosen name is a different printer.
bool Class1::nameChosenPrinter()
{
    SelectedPrinterName.clear();
    const QString &chosen = m_deviceMode.dmDeviceName;
    // An empty name means that no installed printer was chosen, for instance with a file
    // destination, and counts as success.
    if (chosen.isEmpty())
        return true;
    for (const PrinterPtr &printer : m_printers.installedPrinters()) {
        const std::optional<QString> name = printer->deviceName();
        // One unreadable name ends the search, since that printer might have been the chosen one.
        if (!name)
            return false;
        if (*name == chosen) {
            SelectedPrinterName = *name;
            return true;
        }
    }
    return true;
}

} // namespace slotwise
