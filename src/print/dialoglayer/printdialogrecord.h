#pragma once

// The records exchanged with the print dialog: what goes in before it is shown
// and what a confirmed dialog hands back. Page numbers and copies are the
// dialog's 16-bit words; readers take them as signed values.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace slotwise {

// A window as the print system knows it (QWidget::winId()).
using WindowHandle = quintptr;
// A device context handed back by a dialog that creates one; 0 for none.
using DeviceContext = quintptr;

// Flag bits of PrintDialogRecord::Flags.
inline constexpr quint32 PD_SELECTION = 0x1;
inline constexpr quint32 PD_PAGENUMS = 0x2;
inline constexpr quint32 PD_NOSELECTION = 0x4;
inline constexpr quint32 PD_NOPAGENUMS = 0x8;
inline constexpr quint32 PD_COLLATE = 0x10;
inline constexpr quint32 PD_PRINTTOFILE = 0x20;
inline constexpr quint32 PD_NOWARNING = 0x80;
inline constexpr quint32 PD_RETURNDC = 0x100;
inline constexpr quint32 PD_ENABLEPRINTHOOK = 0x1000;
inline constexpr quint32 PD_ENABLESETUPHOOK = 0x2000;
inline constexpr quint32 PD_ENABLEPRINTTEMPLATE = 0x4000;
inline constexpr quint32 PD_ENABLESETUPTEMPLATE = 0x8000;
inline constexpr quint32 PD_USEDEVMODECOPIESANDCOLLATE = 0x40000;
inline constexpr quint32 PD_DISABLEPRINTTOFILE = 0x80000;
inline constexpr quint32 PD_HIDEPRINTTOFILE = 0x100000;

// Extended error codes of a dialog that failed.
inline constexpr qint32 CDERR_INITIALIZATION = 0x0002;
inline constexpr qint32 PDERR_NODEVICES = 0x1007;

// Device orientation values.
inline constexpr qint16 DMORIENT_PORTRAIT = 1;
inline constexpr qint16 DMORIENT_LANDSCAPE = 2;

// The device settings chosen in a confirmed dialog. Paper sizes are the
// platform's paper numbers (9 is A4, 1 is Letter); a positive print quality is
// dots per inch.
struct DeviceMode {
    // The chosen installed printer's whole name, whatever its length; "" when
    // the user chose no installed printer (for instance a file destination).
    QString dmDeviceName;
    qint16 dmOrientation = 0;
    qint16 dmPaperSize = 0;
    qint16 dmCopies = 0;
    qint16 dmPrintQuality = 0;
    qint16 dmCollate = 0;
};

struct PrintDialogRecord {
    WindowHandle hwndOwner = 0;
    // In: none, so the dialog opens on the system's default printer with its
    // default settings. Out: the chosen settings, or none.
    std::optional<DeviceMode> hDevMode;
    DeviceContext hDC = 0;
    quint32 Flags = 0;
    quint16 nFromPage = 0;
    quint16 nToPage = 0;
    quint16 nMinPage = 0;
    quint16 nMaxPage = 0;
    quint16 nCopies = 0;
    // Out, with PD_PRINTTOFILE: the file the user chose to print to.
    QString printFileName;
};

} // namespace slotwise
