#pragma once

#include "printdialogrecord.h"

#include <memory>

namespace slotwise {

class ExamTable;
class MessageService;
class PrintDialogBackend;
class PrinterServices;
struct JobSettings;
class PrintSheet;
class WeekGrid;

// "Print": copies the grid and the exam table onto the print sheet, asks the
// print dialog where to print and prints the sheet there as one job.
class PrintCommand {
public:
    PrintCommand(PrintDialogBackend &dialogs, PrinterServices &printers, MessageService &messages);
    ~PrintCommand();
    PrintCommand(const PrintCommand &) = delete;
    PrintCommand &operator=(const PrintCommand &) = delete;

    // Returns once the dialog is closed and the job, if any, handed over. A
    // cancelled dialog prints and shows nothing; a confirmed one that cannot
    // be printed shows one message.
    void run(const WeekGrid &grid, const ExamTable &table, WindowHandle owner, DeviceContext ownerDc = 0);

    // The sheet of the last print; null before the first.
    [[nodiscard]] const PrintSheet *sheet() const { return m_sheet.get(); }

private:
    [[nodiscard]] bool printOnChosenPrinter(const QString &name, const JobSettings &settings);
    [[nodiscard]] bool finishJob(bool started);

    PrintDialogBackend &m_dialogs;
    PrinterServices &m_printers;
    MessageService &m_messages;
    std::unique_ptr<PrintSheet> m_sheet;
};

} // namespace slotwise
