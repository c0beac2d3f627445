#include "mainwindow.h"
#include "messagebox.h"
#include "messages.h"
#include "titleframe.h"
#include "windowplacement.h"

#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

// Under a compositor that draws title bars (sway, run through
// sway-session.sh): the main window and a message box carry the desktop's
// title bar, as the compositor draws it above the window, and no title bar of
// the program's own. Seen in screenshots taken with grim.
class TestDesktopTitleBars : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mainWindow();
    void messageBox();
    // Run alone, on a 640x480 output.
    void smallScreen();
};

namespace {

// A screenshot of the output, or a null image with `error` set.
QImage shoot(QString *error)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shot.png"));
    QProcess grim;
    grim.start(QStringLiteral("grim"), {file});
    if (!grim.waitForFinished(10000) || grim.exitCode() != 0) {
        *error = QStringLiteral("grim failed: ") + QString::fromLocal8Bit(grim.readAllStandardError());
        return {};
    }
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// The bounding box of the pixels of one colour.
QRect areaOf(const QImage &shot, QRgb colour)
{
    QRect area;
    for (int y = 0; y < shot.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            if (line[x] == colour)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

struct Band {
    QRgb commonest = 0;
    int lightInk = 0; // pixels much lighter than the commonest colour
};

// The rows just above a window's client area, over its width.
Band bandAbove(const QImage &shot, const QRect &client, int rows)
{
    QHash<QRgb, int> counts;
    for (int y = std::max(0, client.top() - rows); y < client.top(); ++y) {
        for (int x = client.left(); x <= client.right(); ++x)
            ++counts[shot.pixel(x, y)];
    }
    Band band;
    int most = 0;
    for (auto c = counts.cbegin(); c != counts.cend(); ++c) {
        if (c.value() > most) {
            most = c.value();
            band.commonest = c.key();
        }
    }
    for (auto c = counts.cbegin(); c != counts.cend(); ++c) {
        if (qGray(c.key()) > qGray(band.commonest) + 80)
            band.lightInk += c.value();
    }
    return band;
}

// Looks until the window's client area shows at its size, then checks the
// band above it: the desktop's bar, in a colour that is neither the
// background's nor the program's bar's, with its title drawn in it.
void checkDesktopBar(QWidget &window, QRgb clientColour, const QColor &ownBarColour)
{
    QVERIFY(QTest::qWaitForWindowExposed(&window, 10000));
    QString error;
    QImage shot;
    QRect client;
    for (int i = 0; i < 50; ++i) {
        QTest::qWait(100);
        shot = shoot(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        client = areaOf(shot, clientColour);
        if (client.size() == window.size())
            break;
    }
    QCOMPARE(client.size(), window.size());
    const QRgb background = shot.pixel(0, 0);
    const Band band = bandAbove(shot, client, 12);
    QVERIFY2(band.commonest != background, "nothing above the window: no title bar");
    QVERIFY2(band.commonest != ownBarColour.rgb(), "the program's own title bar");
    QVERIFY2(band.lightInk > 20,
             qPrintable(QStringLiteral("no title in the bar above the window (%1 light pixels)").arg(band.lightInk)));
}

} // namespace

void TestDesktopTitleBars::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName().startsWith(QLatin1String("wayland")),
             qPrintable(QGuiApplication::platformName()));
    QVERIFY2(!slotwise::programDrawsTitleBars(), "the compositor's decorations were not seen");
}

void TestDesktopTitleBars::mainWindow()
{
    slotwise::MainWindow window;
    // As the program starts it.
    const std::unique_ptr<slotwise::TitleFrame> frame = slotwise::titleFrameFor(&window);
    QVERIFY(!frame);
    slotwise::showOnScreen(window);
    checkDesktopBar(window, window.palette().color(QPalette::Window).rgb(),
                    QApplication::palette().color(QPalette::Window));
}

void TestDesktopTitleBars::messageBox()
{
    slotwise::MessageBoxService service(nullptr);
    bool checked = false;
    QTimer::singleShot(0, this, [&] {
        auto *const box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The box's own colour is the program's bar's: the desktop's bar
        // above it must differ.
        const QColor boxColour = box->palette().color(QPalette::Window);
        checkDesktopBar(*box, boxColour.rgb(), boxColour);
        checked = !QTest::currentTestFailed();
        box->button(QMessageBox::Ok)->click();
    });
    service.showMessage(QString::fromUtf16(slotwise::msg::AlreadyOnTable));
    QVERIFY(checked);
}

// On an output too small for the window, the window scrolls in a frame that
// leaves room for the desktop's bar: the bar stays on the screen.
void TestDesktopTitleBars::smallScreen()
{
    slotwise::MainWindow window;
    const QSize available = window.screen()->availableSize();
    QVERIFY2(available.width() < window.width() || available.height() < window.height(),
             "this case needs an output smaller than the window");
    const std::unique_ptr<slotwise::TitleFrame> frame = slotwise::titleFrameFor(&window);
    QVERIFY(frame);
    QVERIFY(frame->scrollArea());
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get(), 10000));
    const QRgb content = window.palette().color(QPalette::Window).rgb();
    QString error;
    QImage shot;
    QRect seen;
    for (int i = 0; i < 50; ++i) {
        QTest::qWait(100);
        shot = shoot(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        seen = areaOf(shot, content);
        if (!seen.isEmpty() && seen.top() > 0)
            break;
    }
    QVERIFY2(seen.top() >= 12, qPrintable(QStringLiteral("the window's content starts at row %1").arg(seen.top())));
    QVERIFY(QRect(QPoint(0, 0), shot.size()).contains(seen));
    const QRgb background = shot.pixel(0, shot.height() - 1);
    const Band band = bandAbove(shot, seen, 12);
    QVERIFY2(band.commonest != background, "nothing above the window: no title bar");
    QVERIFY2(band.lightInk > 20, "no title in the bar above the window");
    // The whole bar: above it, still on the screen, the background.
    int above = seen.top() - 1;
    while (above >= 0 && shot.pixel(seen.center().x(), above) != background)
        --above;
    QVERIFY2(above >= 0,
             qPrintable(
                 QStringLiteral("the bar above the content (from row %1) runs off the screen's top").arg(seen.top())));
}

QTEST_MAIN(TestDesktopTitleBars)
#include "test_desktoptitlebars.moc"
