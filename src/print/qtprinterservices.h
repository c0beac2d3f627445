#pragma once

#include "printerservices.h"

#include <QHash>

#include <memory>

class QPainter;
class QPrinter;

namespace slotwise {

// An installed printer as Qt lists it, with the settings a dialog wrote to it.
class QtPrinter : public PrinterObject {
public:
    explicit QtPrinter(const QString &name);

    [[nodiscard]] std::optional<QString> deviceName() const override { return m_name; }
    bool setCopies(qint16 value) override;
    bool setOrientation(qint16 value) override;
    bool setPaperSize(qint16 value) override;
    bool setPrintQuality(qint16 value) override;

    struct Settings {
        std::optional<qint16> copies;
        std::optional<qint16> orientation;
        std::optional<qint16> paperSize;
        std::optional<qint16> printQuality;
    };
    [[nodiscard]] const Settings &settings() const { return m_settings; }

private:
    QString m_name;
    Settings m_settings;
};

// The print system through Qt: printers come from QPrinterInfo (CUPS on
// Linux) and are asked for only when a print needs them, never before; jobs
// are drawn as vectors onto a QPrinter. A job the print system refuses is
// reported by endJob().
class QtPrinterServices : public PrinterServices {
public:
    QtPrinterServices();
    ~QtPrinterServices() override;

    [[nodiscard]] std::vector<PrinterPtr> installedPrinters() override;
    [[nodiscard]] PrinterPtr currentPrinter() override;
    bool setCurrentPrinter(const PrinterPtr &printer) override;
    bool printSheet(const PrintSheet &sheet, const JobSettings &settings) override;
    bool printSheetToFile(const PrintSheet &sheet, const QString &fileName, const JobSettings &settings) override;
    // A file job with the page's defaults.
    bool printSheetToFile(const PrintSheet &sheet, const QString &fileName)
    {
        return printSheetToFile(sheet, fileName, JobSettings{});
    }
    bool endJob() override;

private:
    [[nodiscard]] std::shared_ptr<QtPrinter> printerNamed(const QString &name);
    // The current printer, resolved to the system default on first use.
    [[nodiscard]] const std::shared_ptr<QtPrinter> &current();
    [[nodiscard]] bool startJob(const PrintSheet &sheet);

    // One object per printer name for the whole run, so settings written to a
    // printer stay with it.
    QHash<QString, std::shared_ptr<QtPrinter>> m_printers;
    std::shared_ptr<QtPrinter> m_current;
    bool m_currentKnown = false;
    std::unique_ptr<QPrinter> m_job;
    std::unique_ptr<QPainter> m_painter;
};

} // namespace slotwise
