#pragma once

// Stand-ins for the user at the print dialog and for the print system.

#include "dialogchoice.h"
#include "doubles.h"
#include "printdialogbackend.h"
#include "printerservices.h"

#include <QStringList>

#include <functional>

namespace slotwise::testing {

// The user at the dialog: answer() sees the record as the dialog would and
// returns 1 to confirm, 0 to cancel.
class FakeDialog : public PrintDialogBackend {
public:
    std::function<qint32(PrintDialogRecord &)> answer = [](PrintDialogRecord &) { return 0; };
    qint32 extendedError = 0;
    int shown = 0;
    PrintDialogRecord lastRecord; // as it came in

    qint32 PrintDlgA(PrintDialogRecord &record) override
    {
        ++shown;
        lastRecord = record;
        return answer(record);
    }
    [[nodiscard]] qint32 CommDlgExtendedError() override { return extendedError; }
};

// A user who makes that choice and confirms, as the dialog fills the record.
inline std::function<qint32(PrintDialogRecord &)> confirmChoice(const DialogChoice &choice)
{
    return [choice](PrintDialogRecord &record) {
        writeChoice(record, choice);
        return 1;
    };
}

// A printer or a file chosen, on A4 at 1200 dpi.
inline DialogChoice a4Choice(const QString &printerName, const QString &fileName)
{
    DialogChoice choice;
    choice.printerName = printerName;
    choice.fileName = fileName;
    choice.paperSize = 9;
    choice.resolution = 1200;
    return choice;
}

inline DialogChoice printerChoice(const QString &name)
{
    return a4Choice(name, QString());
}

inline DialogChoice fileChoice(const QString &fileName)
{
    return a4Choice(QString(), fileName);
}

// A printer that records every setting written to it, in order.
class FakePrinter : public PrinterObject {
public:
    explicit FakePrinter(std::optional<QString> name) : name(std::move(name)) {}
    std::optional<QString> name;
    mutable int readsBeforeFailing = -1; // the name fails to read after that many reads; -1 never
    QStringList refused;                 // settings this printer refuses, by name
    QStringList written;                 // "Copies=2", in the order written

    [[nodiscard]] std::optional<QString> deviceName() const override
    {
        if (readsBeforeFailing == 0)
            return std::nullopt;
        if (readsBeforeFailing > 0)
            --readsBeforeFailing;
        return name;
    }
    bool setCopies(qint16 value) override { return write(QStringLiteral("Copies"), value); }
    bool setOrientation(qint16 value) override { return write(QStringLiteral("Orientation"), value); }
    bool setPaperSize(qint16 value) override { return write(QStringLiteral("PaperSize"), value); }
    bool setPrintQuality(qint16 value) override { return write(QStringLiteral("PrintQuality"), value); }

private:
    bool write(const QString &setting, qint16 value)
    {
        if (refused.contains(setting))
            return false;
        written << QStringLiteral("%1=%2").arg(setting).arg(value);
        return true;
    }
};

// A print system that keeps a log of what it was asked to do.
class FakePrinterServices : public PrinterServices {
public:
    std::vector<PrinterPtr> printers;
    PrinterPtr current;
    bool refuseCurrent = false;
    bool failStart = false;
    bool failEnd = false;
    QStringList log;     // "print Laser_2", "file /x.pdf", "end", "current Laser_2"
    QString jobSettings; // of the last job started: "copies=3 orientation=2 paper=1 quality=600"

    static QString describe(const JobSettings &s)
    {
        return QStringLiteral("copies=%1 orientation=%2 paper=%3 quality=%4")
            .arg(s.copies)
            .arg(s.orientation)
            .arg(s.paperSize)
            .arg(s.printQuality);
    }
    int listReads = 0;
    std::function<void()> beforeList; // called at every read of the list

    static std::shared_ptr<FakePrinter> printer(const QString &name) { return std::make_shared<FakePrinter>(name); }
    void install(const QStringList &names)
    {
        for (const QString &name : names)
            printers.push_back(printer(name));
        if (!printers.empty())
            current = printers.front();
    }

    [[nodiscard]] std::vector<PrinterPtr> installedPrinters() override
    {
        ++listReads;
        if (beforeList)
            beforeList();
        return printers;
    }
    [[nodiscard]] PrinterPtr currentPrinter() override { return current; }
    bool setCurrentPrinter(const PrinterPtr &printer) override
    {
        if (refuseCurrent)
            return false;
        current = printer;
        log << QStringLiteral("current %1").arg(printer->deviceName().value_or(QStringLiteral("?")));
        return true;
    }
    bool printSheet(const PrintSheet &, const JobSettings &settings) override
    {
        jobSettings = describe(settings);
        log << QStringLiteral("print %1")
                   .arg(current ? current->deviceName().value_or(QStringLiteral("?")) : QStringLiteral("-"));
        return !failStart;
    }
    bool printSheetToFile(const PrintSheet &, const QString &fileName, const JobSettings &settings) override
    {
        jobSettings = describe(settings);
        log << QStringLiteral("file %1").arg(fileName);
        return !failStart;
    }
    bool endJob() override
    {
        log << QStringLiteral("end");
        return !failEnd;
    }
};

} // namespace slotwise::testing
