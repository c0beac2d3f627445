// The module that the program loads at its first print: Qt's print dialog
// and print system, with Qt's print support, which the program does not link.

#include "printsystem.h"

extern "C" Q_DECL_EXPORT void slotwise_make_print_system(slotwise::PrintSystem &system)
{
    system = slotwise::makePrintSystem();
}
