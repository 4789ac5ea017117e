#include "cli/video_probe.h"

#include "media/child_process.h"
#include "media/ffmpeg_command.h"

#include <QProcess>

namespace {

// Opening a file takes FFmpeg a moment; one that hangs (a stalled network mount) is given up.
constexpr int PROBE_MILLISECONDS = 30000;

} // namespace

MediaFacts probe_media(const QString &program, const QString &file)
{
    // With no output FFmpeg states its input and ends with an error, which is all it must do.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    end_with_parent(process);
    process.start(program, QStringList{QStringLiteral("-hide_banner")} + video_input(file));
    if (!process.waitForFinished(PROBE_MILLISECONDS)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return media_facts(process.readAll());
}
