#include "qtprinterservices.h"

#include "printdialogrecord.h"
#include "sheetpainter.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <dlfcn.h>

namespace slotwise {

namespace {

// The negative print qualities name draft to high; positive ones are dpi.
constexpr qint16 kHighestQualityCode = -4;
// IPP status codes from here up are client or server errors.
constexpr int kFirstIppErrorStatus = 0x0400;

// Qt hands a printer job to CUPS inside QPainter::end() and drops the answer.
// libcups keeps the status of the calling thread's last request, so ask it,
// provided Qt's print support has loaded it at all.
[[nodiscard]] bool cupsRefusedLastJob()
{
    void *const cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!cups)
        return false;
    using LastError = int (*)();
    const auto lastError = reinterpret_cast<LastError>(dlsym(cups, "cupsLastError"));
    const bool refused = lastError && lastError() >= kFirstIppErrorStatus;
    dlclose(cups);
    return refused;
}

// The name a print queue lists the job by, and the PDF's title.
constexpr char16_t kJobName[] = u"Slotwise timetable";

// What a printer accepts of the settings chosen for a job.
[[nodiscard]] QtPrinter::Settings accepted(const JobSettings &chosen)
{
    QtPrinter check{QString()};
    check.setCopies(chosen.copies);
    check.setOrientation(chosen.orientation);
    check.setPaperSize(chosen.paperSize);
    check.setPrintQuality(chosen.printQuality);
    return check.settings();
}

void applyPageSettings(QPrinter &job, const QtPrinter::Settings &settings)
{
    if (settings.orientation)
        job.setPageOrientation(*settings.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait);
    if (settings.paperSize)
        job.setPageSize(QPageSize(QPageSize::id(int(*settings.paperSize))));
}

} // namespace

QtPrinter::QtPrinter(const QString &name) : m_name(name) {}

bool QtPrinter::setCopies(qint16 value)
{
    if (value < 1)
        return false;
    m_settings.copies = value;
    return true;
}

bool QtPrinter::setOrientation(qint16 value)
{
    if (value != DMORIENT_PORTRAIT && value != DMORIENT_LANDSCAPE)
        return false;
    m_settings.orientation = value;
    return true;
}

bool QtPrinter::setPaperSize(qint16 value)
{
    if (value <= 0 || QPageSize::id(int(value)) == QPageSize::Custom)
        return false;
    m_settings.paperSize = value;
    return true;
}

bool QtPrinter::setPrintQuality(qint16 value)
{
    if (value == 0 || value < kHighestQualityCode)
        return false;
    m_settings.printQuality = value;
    return true;
}

QtPrinterServices::QtPrinterServices() = default;
QtPrinterServices::~QtPrinterServices() = default;

std::shared_ptr<QtPrinter> QtPrinterServices::printerNamed(const QString &name)
{
    std::shared_ptr<QtPrinter> &printer = m_printers[name];
    if (!printer)
        printer = std::make_shared<QtPrinter>(name);
    return printer;
}

std::vector<PrinterPtr> QtPrinterServices::installedPrinters()
{
    std::vector<PrinterPtr> printers;
    for (const QString &name : QPrinterInfo::availablePrinterNames())
        printers.push_back(printerNamed(name));
    return printers;
}

const std::shared_ptr<QtPrinter> &QtPrinterServices::current()
{
    if (!m_currentKnown) {
        m_currentKnown = true;
        const QString name = QPrinterInfo::defaultPrinterName();
        if (!name.isEmpty())
            m_current = printerNamed(name);
    }
    return m_current;
}

PrinterPtr QtPrinterServices::currentPrinter()
{
    return current();
}

bool QtPrinterServices::setCurrentPrinter(const PrinterPtr &printer)
{
    auto chosen = std::dynamic_pointer_cast<QtPrinter>(printer);
    if (!chosen || m_printers.value(chosen->deviceName().value_or(QString())) != chosen)
        return false;
    m_currentKnown = true;
    m_current = chosen;
    return true;
}

bool QtPrinterServices::printSheet(const PrintSheet &sheet, const JobSettings &chosen)
{
    if (!current())
        return false;
    const QtPrinter &printer = *m_current;
    const QString name = printer.deviceName().value_or(QString());

    m_job = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_job->setPrinterName(name);
    // Qt falls back to the default printer for a name it does not know.
    if (m_job->printerName() != name || !m_job->isValid())
        return false;
    const QtPrinter::Settings settings = accepted(chosen);
    if (settings.copies)
        m_job->setCopyCount(*settings.copies);
    if (settings.printQuality && *settings.printQuality > 0)
        m_job->setResolution(*settings.printQuality);
    applyPageSettings(*m_job, settings);
    return startJob(sheet);
}

// A PDF file holds one copy of the page, whatever the number of copies.
bool QtPrinterServices::printSheetToFile(const PrintSheet &sheet, const QString &fileName, const JobSettings &chosen)
{
    const QFileInfo file(fileName);
    if (fileName.isEmpty() || file.isDir() || !file.absoluteDir().exists())
        return false;
    m_job = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_job->setOutputFormat(QPrinter::PdfFormat);
    m_job->setOutputFileName(file.absoluteFilePath());
    applyPageSettings(*m_job, accepted(chosen));
    return startJob(sheet);
}

// Draws the sheet as vectors over the page's printable area.
bool QtPrinterServices::startJob(const PrintSheet &sheet)
{
    m_job->setDocName(QString::fromUtf16(kJobName));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_job.get()))
        return false;
    const QRectF area(QPointF(0, 0), m_job->pageRect(QPrinter::DevicePixel).size());
    paintSheet(*m_painter, sheet, area);
    return true;
}

bool QtPrinterServices::endJob()
{
    const std::unique_ptr<QPrinter> job = std::move(m_job);
    const std::unique_ptr<QPainter> painter = std::move(m_painter);
    if (!job || !painter || !painter->isActive())
        return false;
    if (!painter->end())
        return false;
    const QPrinter::PrinterState state = job->printerState();
    if (state == QPrinter::Error || state == QPrinter::Aborted)
        return false;
    return job->outputFormat() != QPrinter::NativeFormat || !cupsRefusedLastJob();
}

} // namespace slotwise
