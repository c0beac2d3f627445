/*
 * Turns layout coordinates in twips into screen pixels and plays the user by running command-line
 * tools as child processes. Clicks, keys, focus changes, window searches and screenshots go
 * through runChecked(), which blocks until the tool ends and turns a failure into a text. Offering
 * a selection works differently: its xclip process has to stay alive to serve the text, so it is
 * kept in m_offers until the destructor kills it.
 */
#include "desktopuser.h"

#include <QElapsedTimer>
#include <QThread>

#include <cmath>

namespace slotwise::testing {

namespace {

// Rounds to the nearest pixel: 22 twips (1.47) give 1, 23 twips (1.53) give 2.
int toPixels(int twips)
{
    return int(std::lround(double(twips) / kTwipsPerPixel));
}

} // namespace

QRect screenRect(const TwipRect &r)
{
    const QPoint topLeft(toPixels(r.left), toPixels(r.top));
    // The far edge is rounded by itself instead of rounding the width. With left 20 and width 20
    // the edges fall on pixels 1 and 3, so the control is 2 pixels wide, though 20 twips alone
    // would round to 1.
    const QPoint end(toPixels(r.left + r.width), toPixels(r.top + r.height));
    // A QRect built from two points includes the second one, so the end steps back by one pixel;
    // edges 1 and 3 cover pixels 1 and 2.
    return QRect(topLeft, end - QPoint(1, 1)).translated(kClientOrigin);
}

QPoint screenCentre(const TwipRect &r)
{
    return screenPoint(r.left + r.width / 2, r.top + r.height / 2);
}

QPoint screenPoint(int xTwips, int yTwips)
{
    // The client origin is (15, 40) in pixels, so (150, 300) twips land on (25, 60).
    return kClientOrigin + QPoint(toPixels(xTwips), toPixels(yTwips));
}

QString runChecked(const QString &program, const QStringList &arguments, QByteArray *out, int timeoutMs)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(5000))
        return QStringLiteral("%1 did not start").arg(program);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return QStringLiteral("%1 %2 did not finish").arg(program, arguments.join(u' '));
    }
    // Filled before the exit status is checked, so the caller gets what was printed even when the
    // tool fails; windowsNamed() relies on this. After a timeout `out` is left untouched.
    if (out)
        *out = process.readAllStandardOutput();
    // The exit code means nothing after a crash, so the exit status is tested as well.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 %2 failed (%3): %4")
            .arg(program, arguments.join(u' '), QString::number(process.exitCode()),
                 QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
    return QString();
}

DesktopUser::DesktopUser() = default;

DesktopUser::~DesktopUser()
{
    for (const auto &offer : m_offers) {
        offer->kill();
        offer->waitForFinished(2000);
    }
}

QString DesktopUser::click(QPoint at, int button, int repeat)
{
    return runChecked(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                       QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat),
                       QString::number(button)});
}

QString DesktopUser::keys(const QStringList &keysyms, bool clearModifiers)
{
    QStringList arguments{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")};
    if (clearModifiers)
        arguments << QStringLiteral("--clearmodifiers");
    return runChecked(QStringLiteral("xdotool"), arguments + keysyms);
}

QString DesktopUser::type(const QString &text)
{
    return runChecked(QStringLiteral("xdotool"),
                      {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

QString DesktopUser::focusWindow(const QString &windowId)
{
    return runChecked(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId});
}

QString DesktopUser::offerSelection(const QString &selection, const QString &text)
{
    auto offer = std::make_unique<QProcess>();
    // With -quiet xclip stays in the foreground. Otherwise it would go on in a background process
    // that the destructor could not reach through this QProcess.
    offer->start(QStringLiteral("xclip"),
                 {QStringLiteral("-quiet"), QStringLiteral("-selection"), selection, QStringLiteral("-i")});
    if (!offer->waitForStarted(5000))
        return QStringLiteral("xclip did not start");
    offer->write(text.toUtf8());
    offer->waitForBytesWritten(5000);
    // xclip reads its input up to the end of file, so the offer begins only after this.
    offer->closeWriteChannel();
    m_offers.push_back(std::move(offer));
    // xclip owns the selection once it has read its input; wait until it
    // hands the text out.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        QByteArray held;
        if (runChecked(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), selection}, &held)
                .isEmpty()
            && held == text.toUtf8())
            return QString();
        QThread::msleep(50);
    }
    return QStringLiteral("the %1 selection never held %2").arg(selection, text);
}

QImage DesktopUser::screenshot(QString *error)
{
    QByteArray png;
    // "png:-" sends the picture to standard output, where runChecked() collects it.
    const QString problem = runChecked(
        QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")}, &png);
    if (error)
        *error = problem;
    if (!problem.isEmpty())
        return QImage();
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

QStringList DesktopUser::windowsNamed(const QString &pattern)
{
    QByteArray out;
    // xdotool search exits with 1 when nothing matches.
    (void)runChecked(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern},
                     &out, 5000);
    // xdotool prints one window id per line. Dropping empty parts removes the piece after the last
    // newline and turns empty output into an empty list.
    return QString::fromLatin1(out).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace slotwise::testing
