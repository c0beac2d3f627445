#include "programicon.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <iterator>

// The resource is in this static library; register it before use.
static void initIconResource()
{
    Q_INIT_RESOURCE(icons);
}

namespace slotwise {

namespace {

constexpr int kAnnouncedLargest = 64;

class ProgramIconEngine final : public QIconEngine {
public:
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        if (size.isEmpty())
            return {};
        const int wanted = std::max(size.width(), size.height());
        std::size_t pick = std::size(kProgramIconSizes) - 1;
        for (std::size_t i = 0; i < std::size(kProgramIconSizes); ++i) {
            if (kProgramIconSizes[i] >= wanted) {
                pick = i;
                break;
            }
        }
        QPixmap &drawn = m_drawn[pick];
        if (drawn.isNull())
            drawn = QPixmap::fromImage(picture(kProgramIconSizes[pick]));
        if (drawn.size() == size || drawn.isNull())
            return drawn;
        return drawn.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal dpr = painter->device()->devicePixelRatioF();
        QPixmap px = pixmap(rect.size() * dpr, mode, state);
        px.setDevicePixelRatio(dpr);
        painter->drawPixmap(rect, px);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }

    // The sizes announced, which Qt on X reads whole into the window's
    // icon property when the window is made: up to 64 pixels, what a title
    // bar or a panel needs at scale 2. Larger ones come from the icon theme
    // (the desktop entry's icon), as any size still does from pixmap().
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int s : kProgramIconSizes) {
            if (s <= kAnnouncedLargest)
                sizes.append(QSize(s, s));
        }
        return sizes;
    }

    [[nodiscard]] QString key() const override { return QStringLiteral("slotwise"); }
    [[nodiscard]] QIconEngine *clone() const override { return new ProgramIconEngine(*this); }

private:
    static QImage picture(int size)
    {
        for (int i = 0; i < kEmbeddedIconPictureCount; ++i) {
            const EmbeddedIconPicture &p = kEmbeddedIconPictures[i];
            if (p.size == size)
                return QImage(reinterpret_cast<const uchar *>(p.pixels), size, size, size * 4,
                              QImage::Format_ARGB32_Premultiplied);
        }
        QImageReader reader(QStringLiteral(":/icons/slotwise-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    }

    std::array<QPixmap, std::size(kProgramIconSizes)> m_drawn;
};

} // namespace

QIcon programIcon()
{
    initIconResource();
    return QIcon(new ProgramIconEngine);
}

} // namespace slotwise
