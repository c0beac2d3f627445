#include "qtprintdialogbackend.h"

#include "dialogchoice.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QWidget>

namespace slotwise {

namespace {

void presetPrinter(QPrinter &printer, const PrintDialogRecord &record, bool fileOffered)
{
    printer.setCollateCopies((record.Flags & PD_COLLATE) != 0);
    if ((record.Flags & PD_PRINTTOFILE) && fileOffered)
        printer.setOutputFormat(QPrinter::PdfFormat);
    if ((record.Flags & PD_PAGENUMS) && record.nFromPage <= record.nToPage) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(record.nFromPage, record.nToPage);
    } else if (record.Flags & PD_SELECTION) {
        printer.setPrintRange(QPrinter::Selection);
    }
}

[[nodiscard]] QAbstractPrintDialog::PrintDialogOptions dialogOptions(quint32 flags, bool fileOffered)
{
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize;
    if (!(flags & PD_NOPAGENUMS))
        options |= QAbstractPrintDialog::PrintPageRange;
    if (!(flags & PD_NOSELECTION))
        options |= QAbstractPrintDialog::PrintSelection;
    if (fileOffered)
        options |= QAbstractPrintDialog::PrintToFile;
    return options;
}

// The file a print to file suggests: the timetable in the user's documents
// folder, or in the home folder where there is no documents folder to write to.
[[nodiscard]] QString suggestedFile()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QDir folder(!documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath());
    return folder.filePath(QStringLiteral("timetable.pdf"));
}

[[nodiscard]] DialogChoice readChoice(const QPrinter &printer)
{
    DialogChoice choice;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        choice.fileName = printer.outputFileName();
    else
        choice.printerName = printer.printerName();
    switch (printer.printRange()) {
    case QPrinter::PageRange: choice.range = DialogChoice::Range::PageNumbers; break;
    case QPrinter::Selection: choice.range = DialogChoice::Range::Selection; break;
    case QPrinter::AllPages:
    case QPrinter::CurrentPage: choice.range = DialogChoice::Range::AllPages; break;
    }
    choice.fromPage = printer.fromPage();
    choice.toPage = printer.toPage();
    choice.copies = printer.copyCount();
    choice.collate = printer.collateCopies();
    const QPageLayout layout = printer.pageLayout();
    choice.landscape = layout.orientation() == QPageLayout::Landscape;
    choice.paperSize = layout.pageSize().windowsId();
    choice.resolution = printer.resolution();
    return choice;
}

} // namespace

qint32 QtPrintDialogBackend::PrintDlgA(PrintDialogRecord &record)
{
    m_lastError = 0;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        m_lastError = CDERR_INITIALIZATION;
        return 0;
    }
    // Qt has no disabled file destination: a disabled one is not offered.
    const bool fileOffered = !(record.Flags & (PD_HIDEPRINTTOFILE | PD_DISABLEPRINTTOFILE));

    // Cancel leaves the user's picks in the dialog's printer, so the dialog
    // gets a printer of its own and the choice is read only once accepted.
    QPrinter printer(QPrinter::HighResolution);
    presetPrinter(printer, record, fileOffered);
    QPrintDialog dialog(&printer, QWidget::find(WId(record.hwndOwner)));
    dialog.setOptions(dialogOptions(record.Flags, fileOffered));
    // Qt would suggest print.pdf in the working folder.
    if (auto *const file = dialog.findChild<QLineEdit *>(QStringLiteral("filename")); file && fileOffered)
        file->setText(suggestedFile());
    if (record.nMinPage <= record.nMaxPage)
        dialog.setMinMax(record.nMinPage, record.nMaxPage);
    if (dialog.exec() != QDialog::Accepted)
        return 0;

    const DialogChoice choice = readChoice(printer);
    // With nothing installed and no file destination the dialog still accepts.
    if (choice.printerName.isEmpty() && choice.fileName.isEmpty()) {
        m_lastError = PDERR_NODEVICES;
        return 0;
    }
    writeChoice(record, choice);
    return 1;
}

} // namespace slotwise
