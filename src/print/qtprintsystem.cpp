/*
 * Builds the PrintSystem from a newly created Qt dialog backend and printer services.
 */
#include "printsystem.h"
#include "qtprintdialogbackend.h"
#include "qtprinterservices.h"

namespace slotwise {

PrintSystem makePrintSystem()
{
    return {std::make_unique<QtPrintDialogBackend>(), std::make_unique<QtPrinterServices>()};
}

} // namespace slotwise
