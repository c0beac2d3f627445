#pragma once

#include "printdialogbackend.h"
#include "printerservices.h"

#include <memory>

namespace slotwise {

// The real print dialog and print system, made at the first print. Whoever
// links slotwise_printqt gets them made in process; the program itself links
// a loader that takes them from a module, so that Qt's print support is not
// loaded while the window starts. Both null when they cannot be made.
struct PrintSystem {
    std::unique_ptr<PrintDialogBackend> dialogs;
    std::unique_ptr<PrinterServices> printers;
};

[[nodiscard]] PrintSystem makePrintSystem();

// The module's one entry point, which fills `system`.
inline constexpr char kPrintSystemEntry[] = "slotwise_make_print_system";
using PrintSystemEntry = void (*)(PrintSystem &system);

} // namespace slotwise
