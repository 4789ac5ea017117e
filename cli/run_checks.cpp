#include "cli/command_runs.h"
#include "cli/console.h"
#include "media/ffmpeg_locator.h"
#include "media/output_folder.h"

#include <QDir>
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
    const std::optional<QString> folder = expand_home(text);
    if (!folder) {
        console.message(
            folder_failure_text(text, QStringLiteral("Its user's home folder is not known.")));
        return std::nullopt;
    }
    const QString reason = create_folder(*folder);
    if (!reason.isEmpty()) {
        console.message(folder_failure_text(*folder, reason));
        return std::nullopt;
    }
    return QDir::toNativeSeparators(*folder);
}

QString located_ffmpeg(Console &console)
{
    QString ffmpeg = find_ffmpeg();
    if (ffmpeg.isEmpty()) {
        console.message(QStringLiteral("FFmpeg was not found. Install it (on Debian: apt install "
                                       "ffmpeg), or put it in the current folder or beside "
                                       "tavimo."));
    }
    return ffmpeg;
}
