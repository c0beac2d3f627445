// Build step: writes the small pictures of the program's icon as the pixels
// the window hands to the window system, read once here by Qt's own PNG
// reader, so that the program starts without decoding them.
//   slotwise_embedicons OUTPUT.cpp SIZE=PICTURE.png...

#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp SIZE=PICTURE.png...\n", argv[0]);
        return 2;
    }
    QString code;
    QTextStream out(&code);
    out << "// Made by slotwise_embedicons from the icon's pictures; not to be edited.\n"
           "#include \"programicon.h\"\n\n"
           "namespace slotwise {\n\n";
    QStringList entries;
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const qsizetype eq = arg.indexOf(u'=');
        const int size = arg.left(eq).toInt();
        // As a pixmap holds it: premultiplied, 32 bits a pixel.
        const QImage picture = QImage(arg.mid(eq + 1)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (eq <= 0 || picture.isNull() || picture.size() != QSize(size, size)) {
            std::fprintf(stderr, "%s: %s is not a %d-pixel picture\n", argv[0], argv[i], size);
            return 1;
        }
        out << "static const unsigned int kPicture" << size << "[] = {";
        for (int y = 0; y < size; ++y) {
            const auto *line = reinterpret_cast<const quint32 *>(picture.constScanLine(y));
            for (int x = 0; x < size; ++x)
                out << ((y * size + x) % 8 == 0 ? "\n    " : " ") << "0x" << QString::number(line[x], 16) << ',';
        }
        out << "\n};\n\n";
        entries << QStringLiteral("    {%1, kPicture%1},\n").arg(size);
    }
    out << "const EmbeddedIconPicture kEmbeddedIconPictures[] = {\n"
        << entries.join(QString()) << "};\n"
        << "const int kEmbeddedIconPictureCount = " << entries.size() << ";\n\n"
        << "} // namespace slotwise\n";
    out.flush();

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(code.toUtf8()) < 0) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
