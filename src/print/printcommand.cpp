#include "printcommand.h"

#include "commondialog.h"
#include "messages.h"
#include "printsheet.h"

namespace slotwise {

PrintCommand::PrintCommand(PrintDialogBackend &dialogs, PrinterServices &printers, MessageService &messages)
    : m_dialogs(dialogs), m_printers(printers), m_messages(messages)
{
}

PrintCommand::~PrintCommand() = default;

void PrintCommand::run(const WeekGrid &grid, const ExamTable &table, WindowHandle owner, DeviceContext ownerDc)
{
    if (!m_sheet)
        m_sheet = std::make_unique<PrintSheet>();
    m_sheet->copyFrom(grid, table);

    // A new dialog each time, so that an empty name can only mean a cancel.
    CommonDialog dialog(m_dialogs, m_printers);
    PrintDialogRequest request;
    request.hdc = ownerDc;
    request.owner = owner;
    request.printer = m_printers.currentPrinter();
    dialog.VBPrintDlg(request);
    if (dialog.APIReturn() != 1)
        return;

    // The dialog's choices go with the job: written only to the printer that
    // was current, they would be lost when there was none.
    const DeviceMode &mode = dialog.deviceMode();
    const JobSettings settings{request.copies, mode.dmOrientation, mode.dmPaperSize, mode.dmPrintQuality};
    bool printed = false;
    if (!dialog.SelectedPrintFile.isEmpty())
        printed = finishJob(m_printers.printSheetToFile(*m_sheet, dialog.SelectedPrintFile, settings));
    else if (!dialog.SelectedPrinterName.isEmpty())
        printed = printOnChosenPrinter(dialog.SelectedPrinterName, settings);
    if (!printed)
        showMessage(m_messages, msg::PrintFailed);
}

// Prints only on the printer of that exact name: one whose name cannot be
// read is passed over, and when none can be made current nothing is printed.
bool PrintCommand::printOnChosenPrinter(const QString &name, const JobSettings &settings)
{
    for (const PrinterPtr &printer : m_printers.installedPrinters()) {
        if (printer->deviceName() != name)
            continue;
        if (!m_printers.setCurrentPrinter(printer))
            return false;
        return finishJob(m_printers.printSheet(*m_sheet, settings));
    }
    return false;
}

// The job is ended even when drawing it failed.
bool PrintCommand::finishJob(bool started)
{
    const bool ended = m_printers.endJob();
    return started && ended;
}

} // namespace slotwise
