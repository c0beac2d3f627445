#pragma once
// Contract for the print sheet: implemented by the print-sheet work.
#include <QString>

namespace slotwise {
class WeekGrid;
class ExamTable;

// The hidden print sheet: a second grid and exam table under a title, in
// twips, copied from the main window's models at every print.
class PrintSheet {
public:
    PrintSheet();
    // The copy phase: texts, occupied shading, lefts and widths from the grid;
    // the exam table's texts.
    void copyFrom(const WeekGrid &grid, const ExamTable &table);
    // ... accessors for the painter and for tests
};
} // namespace slotwise
