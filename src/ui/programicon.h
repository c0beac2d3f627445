#pragma once

#include <QIcon>

namespace slotwise {

// The sizes at which the program's icon is drawn, in pixels: the resource
// ":/icons/slotwise-N.png" holds each.
inline constexpr int kProgramIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The pictures up to 64 pixels, the ones announced to the window system, as
// premultiplied 32-bit pixels made from the PNG files when the program is
// built: every window's start hands them over.
struct EmbeddedIconPicture {
    int size;
    const unsigned int *pixels;
};
extern const EmbeddedIconPicture kEmbeddedIconPictures[];
extern const int kEmbeddedIconPictureCount;

// The program's icon at every size and scale: a request is served from the
// picture drawn for that size, else from the next larger one scaled down
// (the largest scaled up only beyond it). The larger pictures are read, by
// Qt's own PNG reader, the first time they are needed: a QIcon made from
// file names would read them all at once, after looking through the icon
// engine and image format plugins, before the window's first frame.
[[nodiscard]] QIcon programIcon();

} // namespace slotwise
