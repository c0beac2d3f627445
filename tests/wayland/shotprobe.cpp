// Reads a weston screenshot of one window on a plain background and prints
// what a user sees of it:
//   window X Y W H     the window's outline, its title bar included
//   title FIRST LAST   the columns, from the window's left edge, that the
//                      title's text covers within Qt's title bar strip,
//                      or "title none"
//   strip LEFT RIGHT   that strip: where the window icon ends and where the
//                      three buttons begin; a title cut short reaches an end
//   buttons C X N      1 where the title bar shows its close (C), maximise (X)
//                      and minimise (N) button, 0 where it does not
// Qt's Wayland title bar is 30 pixels high with a 3-pixel border; the icon
// (22 pixels) sits 5 pixels in, the buttons (18 pixels, 5 apart) 8 pixels
// from the right edge, and the title keeps 5 pixels from both.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>

#include <cstdio>
#include <cstdlib>

namespace {

int grey(QRgb pixel)
{
    return qGray(pixel);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: shotprobe SCREENSHOT.png\n");
        return 2;
    }
    const QImage shot = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull()) {
        std::fprintf(stderr, "shotprobe: cannot read %s\n", argv[1]);
        return 2;
    }
    // The background: the commonest colour (a corner may hold the pointer).
    QHash<QRgb, int> colours;
    for (int y = 0; y < shot.height(); y += 4) {
        for (int x = 0; x < shot.width(); x += 4)
            ++colours[shot.pixel(x, y)];
    }
    QRgb background = 0;
    int most = 0;
    for (auto c = colours.cbegin(); c != colours.cend(); ++c) {
        if (c.value() > most) {
            most = c.value();
            background = c.key();
        }
    }
    // The window: the rows and columns that hold at least 40 pixels other than
    // the background, which leaves out a pointer drawn over the background.
    QList<int> rows(shot.height(), 0);
    QList<int> columns(shot.width(), 0);
    for (int y = 0; y < shot.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            if (line[x] != background) {
                ++rows[y];
                ++columns[x];
            }
        }
    }
    constexpr int kWindowLine = 40;
    const auto span = [](const QList<int> &counts) {
        int first = -1;
        int last = -1;
        for (int i = 0; i < counts.size(); ++i) {
            if (counts[i] >= kWindowLine) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        return std::pair{first, last};
    };
    const auto [top, bottom] = span(rows);
    const auto [left, right] = span(columns);
    const QRect window = top < 0 || left < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    if (window.isEmpty()) {
        std::printf("window none\n");
        return 0;
    }
    std::printf("window %d %d %d %d\n", window.x(), window.y(), window.width(), window.height());

    const int stripLeft = 3 + 5 + 22 + 5;
    const int stripRight = window.width() - 8 - 3 * 18 - 2 * 5 - 5;
    std::printf("strip %d %d\n", stripLeft, stripRight);
    if (window.height() < 30 || stripRight <= stripLeft) {
        std::printf("title none\n");
        return 0;
    }
    // The title bar's own colour, left of the icon; ink is what differs.
    const int barGrey = grey(shot.pixel(window.x() + 4, window.y() + 4));
    int first = -1;
    int last = -1;
    for (int column = stripLeft; column <= stripRight; ++column) {
        for (int row = 3; row < 27; ++row) {
            if (std::abs(grey(shot.pixel(window.x() + column, window.y() + row)) - barGrey) > 30) {
                if (first < 0)
                    first = column;
                last = column;
                break;
            }
        }
    }
    if (first < 0)
        std::printf("title none\n");
    else
        std::printf("title %d %d\n", first, last);

    // A button is there where its square holds ink.
    const auto inked = [&](int slot) {
        const int left = window.width() - 8 - 18 - slot * (18 + 5);
        for (int y = 6; y < 6 + 18; ++y) {
            for (int x = left; x < left + 18; ++x) {
                if (std::abs(grey(shot.pixel(window.x() + x, window.y() + y)) - barGrey) > 30)
                    return 1;
            }
        }
        return 0;
    };
    std::printf("buttons %d %d %d\n", inked(0), inked(1), inked(2));
    return 0;
}
