#pragma once

#include "printdialogrecord.h"

#include <QString>

namespace slotwise {

// What the user chose in a confirmed print dialog, in the toolkit's terms.
struct DialogChoice {
    enum class Range : quint8 { AllPages, PageNumbers, Selection };

    QString printerName; // "" when a file destination was chosen
    QString fileName;    // the PDF file, "" when a printer was chosen
    Range range = Range::AllPages;
    int fromPage = 0;
    int toPage = 0;
    int copies = 1;
    bool collate = false;
    bool landscape = false;
    int paperSize = 0;  // platform paper number, 0 when it has none
    int resolution = 0; // dots per inch
};

// Fills the out fields of a shown record from a confirmed choice, the way the
// platform's dialog returns them: copies and collation in the device settings
// when the record asks for that, else in nCopies and PD_COLLATE; page numbers
// only for a page range.
void writeChoice(PrintDialogRecord &record, const DialogChoice &choice);

} // namespace slotwise
