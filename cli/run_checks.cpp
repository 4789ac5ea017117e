#include "cli/command_runs.h"
#include "cli/console.h"
#include "media/running/ffmpeg_locator.h"
#include "operations/input_checks.h"
#include "operations/operation_texts.h"

bool all_files_there(const QStringList &paths, Console &console)
{
    const std::optional<QString> missing = missing_input(paths);
    if (missing)
        console.message(*missing);
    return !missing;
}

QString located_ffmpeg(Console &console)
{
    QString ffmpeg = find_ffmpeg();
    if (ffmpeg.isEmpty())
        console.message(FFMPEG_NOT_FOUND);
    return ffmpeg;
}
