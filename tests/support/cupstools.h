#pragma once

// What the private cupsd of cups-fixture.sh keeps of the jobs it was given,
// read with its own client tools.

#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace slotwise::testing {

// `lpstat -W all -o queue`: one line a job, "QUEUE-N user size date".
inline QString lpstatJobs(const QString &queue)
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue});
    lpstat.waitForFinished(10000);
    return QString::fromUtf8(lpstat.readAllStandardOutput());
}

// The attributes of the newest job that went to `queue`, by name ("copies",
// "job-name", "media"), as the scheduler keeps them.
inline QMap<QString, QString> lastJobAttributes(const QString &queue)
{
    int job = 0;
    for (const QString &line : lpstatJobs(queue).split(u'\n', Qt::SkipEmptyParts)) {
        const QString id = line.section(u' ', 0, 0);
        if (id.startsWith(queue + u'-'))
            job = std::max(job, id.mid(queue.size() + 1).toInt());
    }
    QMap<QString, QString> attributes;
    if (job == 0)
        return attributes;
    const QString socket = QString::fromLatin1(QUrl::toPercentEncoding(qEnvironmentVariable("CUPS_SERVER")));
    const QString test = QFileInfo(qEnvironmentVariable("SLOTWISE_CUPS_FIXTURE")).absolutePath()
        + QStringLiteral("/job-attributes.test");
    QProcess ipptool;
    ipptool.start(QStringLiteral("ipptool"),
                  {QStringLiteral("-t"), QStringLiteral("-v"), QStringLiteral("-d"),
                   QStringLiteral("job_id=%1").arg(job), QStringLiteral("ipp://%1/printers/%2").arg(socket, queue),
                   test});
    ipptool.waitForFinished(10000);
    const QString out = QString::fromUtf8(ipptool.readAllStandardOutput());
    // After the request's echo, each line of the answer reads "name (type) = value".
    const QRegularExpression attribute(QStringLiteral(R"(^\s+([a-z-]+) \([^)]*\) = (.*)$)"));
    bool answer = false;
    for (const QString &line : out.split(u'\n')) {
        if (line.contains(u"RECEIVED:"))
            answer = true;
        if (const auto match = attribute.match(line); answer && match.hasMatch())
            attributes.insert(match.captured(1), match.captured(2).trimmed());
    }
    return attributes;
}

} // namespace slotwise::testing
