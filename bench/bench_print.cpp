// Times the print path without a printer: copying the window's grid and exam
// table onto the print sheet and painting the sheet into a PDF file.
// Prints the median and the file size; exits 1 when either is over target.

#include "examtable.h"
#include "printsheet.h"
#include "sheetpainter.h"
#include "weekgrid.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace slotwise;

namespace {

constexpr int kRuns = 50;
constexpr double kTargetMs = 20.0;
constexpr qint64 kTargetBytes = 100 * 1024;

// Both loops write fixed data, so each start of the program times the same sheet. RowCount must
// stay at or below six, because row - 1 indexes names.
void fill(WeekGrid &grid, ExamTable &table)
{
    const char *names[] = {"CS101", "MATH202", "PHYS110", "ENG001", "CHEM210", "HIST300"};
    for (int row = 1; row <= ExamTable::RowCount; ++row) {
        Subject s;
        s.name = QLatin1String(names[row - 1]);
        s.section = QString::number(row * 7);
        // Pads to two digits: row 1 gives 04 and row 6 gives 24. The hours below are the same in
        // each row, so the day keeps the exams apart.
        s.day = QStringLiteral("%1").arg(row * 4, 2, 10, QLatin1Char('0'));
        s.month = QStringLiteral("06");
        s.year = QStringLiteral("2031");
        s.startHour = QStringLiteral("09");
        s.startMinute = QStringLiteral("00");
        s.endHour = QStringLiteral("11");
        s.endMinute = QStringLiteral("30");
        table.writeExamRow(row, s);
    }
    // A slot divisible by 3 leaves 0 or 3 modulo 6, so the filled slots get only CS101 or ENG001:
    // slot 6 the first, slot 9 the second.
    for (int slot : WeekGrid::allSlots()) {
        if (slot % 3 == 0)
            grid.placeSubject(slot, QLatin1String(names[slot % 6]));
    }
    grid.moveBoundary(*WeekGrid::dividerAt(QStringLiteral("Label47")), 50);
    grid.moveBoundary(*WeekGrid::dividerAt(QStringLiteral("Label16")), -50);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;
    const QString file = dir.filePath(QStringLiteral("sheet.pdf"));

    WeekGrid grid;
    ExamTable table;
    fill(grid, table);
    PrintSheet sheet;

    std::vector<double> ms;
    qint64 bytes = 0;
    for (int run = 0; run <= kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        sheet.copyFrom(grid, table);
        {
            // The inner block makes the painter end before the writer it paints on, and both
            // before the clock is read, so finishing the file is part of the time.
            QPdfWriter writer(file);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&writer);
            paintSheet(painter, sheet, QRectF(0, 0, writer.width(), writer.height()));
        }
        const double elapsed = timer.nsecsElapsed() / 1e6;
        bytes = QFileInfo(file).size();
        if (run > 0) // the first run loads the fonts
            ms.push_back(elapsed);
    }
    std::sort(ms.begin(), ms.end());
    // Needs the sort above. With 50 samples this is index 25, the upper of the two middle values.
    const double median = ms[ms.size() / 2];
    std::printf("copy + paint to PDF: median %.2f ms, min %.2f ms, max %.2f ms over %d runs; PDF %lld bytes\n",
                median, ms.front(), ms.back(), int(ms.size()), static_cast<long long>(bytes));
    // A missing file has size 0, which fails here rather than passing as small. The bounds are
    // strict: exactly 102400 bytes is over.
    const bool ok = median < kTargetMs && bytes > 0 && bytes < kTargetBytes;
    std::printf("%s (targets: under %.0f ms, under %lld bytes)\n", ok ? "within target" : "OVER TARGET", kTargetMs,
                static_cast<long long>(kTargetBytes));
    return ok ? 0 : 1;
}
