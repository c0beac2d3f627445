/*
 * Turns a confirmed choice into the record fields that the dialog's caller reads back. writeChoice
 * works on a copy of the flags and stores it last, so its tests of record.Flags still see what the
 * caller asked for.
 */
#include "dialogchoice.h"

#include <algorithm>
#include <limits>

namespace slotwise {

namespace {

// Limits instead of wrapping: 40000 becomes 32767, where a bare cast would give -25536.
[[nodiscard]] qint16 clampToShort(int value)
{
    return qint16(std::clamp<int>(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

} // namespace

void writeChoice(PrintDialogRecord &record, const DialogChoice &choice)
{
    // These bits still hold the caller's presets; a preset page range would otherwise survive a
    // choice of all pages.
    quint32 flags = record.Flags & ~(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE | PD_COLLATE);
    switch (choice.range) {
    case DialogChoice::Range::AllPages: break;
    case DialogChoice::Range::PageNumbers:
        flags |= PD_PAGENUMS;
        record.nFromPage = quint16(choice.fromPage);
        record.nToPage = quint16(choice.toPage);
        break;
    case DialogChoice::Range::Selection: flags |= PD_SELECTION; break;
    }
    // A printer name takes precedence: the file name is dropped when both are set.
    const bool toFile = choice.printerName.isEmpty() && !choice.fileName.isEmpty();
    if (toFile)
        flags |= PD_PRINTTOFILE;
    record.printFileName = toFile ? choice.fileName : QString();

    DeviceMode mode;
    mode.dmDeviceName = choice.printerName;
    mode.dmOrientation = choice.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    mode.dmPaperSize = clampToShort(choice.paperSize);
    mode.dmPrintQuality = clampToShort(choice.resolution);
    // Three collated copies become dmCopies 3, dmCollate 1 and nCopies 1 here, but nCopies 3 with
    // PD_COLLATE in the other branch.
    if (record.Flags & PD_USEDEVMODECOPIESANDCOLLATE) {
        mode.dmCopies = clampToShort(choice.copies);
        mode.dmCollate = choice.collate ? 1 : 0;
        record.nCopies = 1;
    } else {
        mode.dmCopies = 1;
        mode.dmCollate = 0;
        record.nCopies = quint16(std::clamp(choice.copies, 0, 0xFFFF));
        if (choice.collate)
            flags |= PD_COLLATE;
    }
    record.hDevMode = mode;
    // No device context is created, even when PD_RETURNDC asks for one.
    record.hDC = 0;
    record.Flags = flags;
}

} // namespace slotwise
