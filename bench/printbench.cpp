// Printing: the grid and exam table copied onto the print sheet, and the
// sheet printed to a PDF file through the program's print-to-file path.

#include "measurements.h"

#include "printsheet.h"
#include "qtprinterservices.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace slotwise::bench {

namespace {

// Texts the sheet's PDF must give back to a text extractor.
[[nodiscard]] QString pdfTextCheck(const QString &file, const QStringList &expected)
{
    // The result is empty when each expected text is found and otherwise describes the problem,
    // which the caller treats as a failure. A missing tool counts as a problem too.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QStringLiteral("pdftotext not found");
    QProcess p;
    p.start(tool, {file, QStringLiteral("-")});
    // The dash above sends the extracted text to standard output. The wait also returns false when
    // the tool could not start, or after 30 seconds.
    if (!p.waitForFinished(30'000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed");
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QStringList missing;
    for (const QString &e : expected) {
        if (!text.contains(e))
            missing << e;
    }
    return missing.isEmpty() ? QString() : QStringLiteral("missing: ") + missing.join(u", ");
}

} // namespace

void measurePrint(const Options &opt, Report &report, Runner &runner)
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        runner.fail(QStringLiteral("print"), "no temporary directory");
        return;
    }
    const QString file = dir.filePath(QStringLiteral("sheet.pdf"));

    WindowBench b;
    b.fillTable(ExamTable::RowCount);
    b.fillGrid();
    const WeekGrid &grid = b.window().grid();
    const ExamTable &table = b.window().examTable();

    // Made once, as the window makes its print system once.
    QtPrinterServices printers;
    PrintSheet sheet;
    Samples copy, paint, total;
    for (int run = 0; run <= opt.printRuns; ++run) {
        // Without this, a file left by the previous run would satisfy the exists check below even
        // if this run wrote nothing.
        QFile::remove(file);
        const qint64 start = monotonicNs();
        sheet.copyFrom(grid, table);
        const qint64 copied = monotonicNs();
        const bool started = printers.printSheetToFile(sheet, file);
        const bool ended = printers.endJob();
        // Read after endJob, so that ending the job counts as painting time, and before the
        // checks, so that the file lookup does not.
        const qint64 done = monotonicNs();
        if (!started || !ended || !QFileInfo::exists(file)) {
            runner.fail(QStringLiteral("print"), "no PDF file was written");
            return;
        }
        // Run 0 is a warm-up, so printRuns of 50 makes 51 prints and 50 samples. Dividing
        // nanoseconds by 1e6 gives milliseconds: 2,500,000 becomes 2.5.
        if (run > 0) {
            copy.add((copied - start) / 1e6);
            paint.add((done - copied) / 1e6);
            total.add((done - start) / 1e6);
        }
    }
    // Size and text come from the last run's file, as each run replaces the one before.
    const double kib = QFileInfo(file).size() / 1024.0;
    QStringList expected;
    for (const char *name : kNames)
        expected << QLatin1String(name);
    const QString textProblem = pdfTextCheck(file, expected);

    report.add(
        {QStringLiteral("print: copy to the sheet"), copy.median(), QStringLiteral("ms"), 0, Runner::spread(copy)});
    report.add({QStringLiteral("print: paint the sheet to a PDF file"), paint.median(), QStringLiteral("ms"), 0,
                Runner::spread(paint)});
    // Of the three times only this one has a target. It is the median of the per-run totals, which
    // need not equal the sum of the two medians above.
    report.add({QStringLiteral("print: copy + paint to PDF"), total.median(), QStringLiteral("ms"), 20.0,
                Runner::spread(total)});
    report.add({QStringLiteral("print: PDF size"), kib, QStringLiteral("KiB"), 100.0,
                textProblem.isEmpty() ? QStringLiteral("text extractable (pdftotext)") : textProblem});
    if (!textProblem.isEmpty())
        runner.fail(QStringLiteral("print"), "the PDF's text could not be extracted");
}

} // namespace slotwise::bench
