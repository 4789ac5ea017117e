#include "cli/video_probe.h"

#include "media/reading/media_probe.h"
#include "media/running/child_process.h"

#include <QProcess>

MediaFacts probe_media(const QString &program, const QString &file)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    end_with_parent(process);
    process.start(program, media_probe_arguments(file));
    if (!process.waitForFinished(PROBE_MILLISECONDS)) {
        process.kill();
        process.waitForFinished();
        // A listing cut short ends too early: the file's stated length stands in for it.
        return media_facts(process.readAllStandardError());
    }
    return media_facts(process.readAllStandardError(), process.readAllStandardOutput());
}
