#include "printsystem.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QString>
#include <QStringList>

namespace slotwise {

// The module sits beside the program in the build tree and in the library
// directory's slotwise/modules/ where it is installed, found from the program's own
// directory either way.
PrintSystem makePrintSystem()
{
    const QString dir = QCoreApplication::applicationDirPath();
    const QStringList places{dir + QStringLiteral("/" SLOTWISE_PRINT_MODULE),
                             dir + QStringLiteral("/" SLOTWISE_PRINT_MODULE_DIR "/" SLOTWISE_PRINT_MODULE)};
    PrintSystem system;
    for (const QString &place : places) {
        QLibrary module(place);
        // The module stays loaded for the rest of the run: the objects it
        // makes live as long as the window.
        if (!module.load())
            continue;
        if (const auto entry = reinterpret_cast<PrintSystemEntry>(module.resolve(kPrintSystemEntry))) {
            entry(system);
            if (system.dialogs && system.printers)
                return system;
        }
        qWarning("%s: %s", qPrintable(place), qPrintable(module.errorString()));
    }
    qWarning("The print system could not be loaded: %s", qPrintable(places.join(QStringLiteral(", "))));
    return {};
}

} // namespace slotwise
