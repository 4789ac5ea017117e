#include "cli/command_runs.h"
#include "cli/console.h"
#include "media/outputs/output_folder.h"
#include "media/outputs/output_refusal.h"
#include "media/running/ffmpeg_locator.h"

#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

// What is wrong with `path` as an input file, or "" when it is a file (through links too).
QString not_a_file_text(const QString &path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_type type = fs::status(QFileInfo(path).filesystemFilePath(), error).type();
    switch (type) {
    case fs::file_type::regular:
        return {};
    case fs::file_type::directory:
        return QStringLiteral("Not a file but a folder: %1").arg(path);
    case fs::file_type::block:
    case fs::file_type::character:
        return QStringLiteral("Not a file but a device: %1").arg(path);
    case fs::file_type::fifo:
        return QStringLiteral("Not a file but a named pipe: %1").arg(path);
    case fs::file_type::socket:
        return QStringLiteral("Not a file but a socket: %1").arg(path);
    case fs::file_type::not_found:
        return QStringLiteral("No such file: %1").arg(path);
    case fs::file_type::none:
        // It cannot even be looked at: a folder on its way without permission, say.
        return QStringLiteral("Cannot be read: %1 (%2)")
            .arg(path, QString::fromLocal8Bit(error.message()));
    default:
        return QStringLiteral("Not a regular file: %1").arg(path);
    }
}

} // namespace

bool all_files_there(const QStringList &paths, Console &console)
{
    for (const QString &path : paths) {
        const QString text = not_a_file_text(path);
        if (!text.isEmpty()) {
            console.message(text);
            return false;
        }
    }
    return true;
}

bool output_allowed(const QString &path, const QStringList &inputs, Console &console)
{
    const std::optional<QString> refusal =
        output_refusal(expand_home(path).value_or(path), inputs, path);
    if (refusal)
        console.message(*refusal);
    return !refusal;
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
    QString ffmpeg = find_ffmpeg();
    if (ffmpeg.isEmpty()) {
        console.message(QStringLiteral("FFmpeg was not found. Install it (on Debian: apt install "
                                       "ffmpeg), or put it in the current folder or beside "
                                       "tavimo."));
    }
    return ffmpeg;
}
