#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

namespace slotwise {

class PrintSheet;

// One installed printer. The four settings are those a print dialog writes;
// a setter returns false when the printer refuses the value.
class PrinterObject {
public:
    virtual ~PrinterObject() = default;
    // The name the print system knows the printer by; none when it cannot be
    // read.
    [[nodiscard]] virtual std::optional<QString> deviceName() const = 0;
    virtual bool setCopies(qint16 value) = 0;
    virtual bool setOrientation(qint16 value) = 0;
    virtual bool setPaperSize(qint16 value) = 0;
    virtual bool setPrintQuality(qint16 value) = 0;
};

using PrinterPtr = std::shared_ptr<PrinterObject>;

// The settings a confirmed print dialog chose for the job, in the terms of its
// device settings; 0 where it chose none. They travel with the job, so they
// reach the chosen destination whichever printer was current before.
struct JobSettings {
    qint16 copies = 0;
    qint16 orientation = 0;
    qint16 paperSize = 0;
    qint16 printQuality = 0;
};

// The print system as the program sees it: the installed printers, the
// current printer, and one print job at a time.
class PrinterServices {
public:
    virtual ~PrinterServices() = default;
    // Every installed printer, in the print system's order.
    [[nodiscard]] virtual std::vector<PrinterPtr> installedPrinters() = 0;
    // The printer jobs go to: the system default until another is made
    // current, then that one for the rest of the run. Null when there is none.
    [[nodiscard]] virtual PrinterPtr currentPrinter() = 0;
    // Returns false when the printer cannot be made current.
    virtual bool setCurrentPrinter(const PrinterPtr &printer) = 0;
    // Starts a job on the current printer, or one that writes a PDF file, with
    // the settings that the print system accepts of those given, and draws the
    // whole sheet on its page. Returns false when the job cannot be started.
    virtual bool printSheet(const PrintSheet &sheet, const JobSettings &settings) = 0;
    virtual bool printSheetToFile(const PrintSheet &sheet, const QString &fileName, const JobSettings &settings) = 0;
    // Closes the job and hands it to the print system. Returns false when
    // there was no job to close or the print system refused it.
    virtual bool endJob() = 0;
};

} // namespace slotwise
