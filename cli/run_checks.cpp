#include "cli/command_runs.h"
#include "cli/console.h"
#include "media/ffmpeg_locator.h"
#include "media/output_folder.h"

#include <QFileInfo>

bool all_files_there(const QStringList &paths, Console &console)
{
    for (const QString &path : paths) {
        if (!QFileInfo(path).isFile()) {
            console.message(QStringLiteral("No such file: %1").arg(path));
            return false;
        }
    }
    return true;
}

std::optional<QString> ready_output_folder(const QString &text, Console &console)
{
    const PreparedFolder prepared = prepare_output_folder(text);
    if (!prepared.folder)
        console.message(prepared.failure);
    return prepared.folder;
}

QString located_ffmpeg(Console &console)
{
    const QString ffmpeg = find_ffmpeg();
    if (ffmpeg.isEmpty()) {
        console.message(QStringLiteral("FFmpeg was not found. Install it (on Debian: apt install "
                                       "ffmpeg), or put it in the current folder or beside "
                                       "tavimo."));
    }
    return ffmpeg;
}
