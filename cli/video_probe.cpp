#include "cli/video_probe.h"

#include "media/reading/media_probe.h"
#include "media/reading/source_cache.h"
#include "media/running/child_process.h"

#include <QProcess>

MediaFacts probe_media(const QString &program, const QString &file)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    end_with_parent(process);
    const std::optional<SourceStamp> stamp = source_stamp(file);
    process.start(program, media_probe_arguments(file));
    if (!process.waitForFinished(PROBE_MILLISECONDS)) {
        process.kill();
        process.waitForFinished();
        // A listing cut short ends too early: the file's stated length stands in for it.
        return media_facts(process.readAllStandardError());
    }
    const QByteArray messages = process.readAllStandardError();
    const QByteArray listing = process.readAllStandardOutput();
    // The frames listed whole: a preview finds its frame in them without another reading.
    if (stamp && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        remember_listing(*stamp, QString::fromUtf8(messages), listing);
    return media_facts(messages, listing);
}
