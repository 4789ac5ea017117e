#include "operations/input_checks.h"

#include "media/plans/logo_choice.h"
#include "media/reading/logo_picture.h"
#include "media/reading/subtitle_file.h"
#include "operations/operation_texts.h"

#include <QFileInfo>

#include <filesystem>
#include <system_error>
#include <utility>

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

std::optional<QString> missing_input(const QStringList &paths)
{
    for (const QString &path : paths) {
        QString text = not_a_file_text(path);
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}

std::variant<std::optional<SubtitleChoice>, QString> read_subtitles_at(const QString &path)
{
    if (path.isEmpty())
        return std::optional<SubtitleChoice>();
    auto read = read_subtitle_file(path);
    if (auto *failure = std::get_if<QString>(&read))
        return std::move(*failure);
    return std::optional<SubtitleChoice>(
        SubtitleChoice{.path = path, .cues = std::get<QList<SubtitleCue>>(std::move(read))});
}

std::variant<std::optional<LogoChoice>, QString> read_logo(const std::optional<LogoChoice> &logo)
{
    if (!logo || logo->path.isEmpty())
        return std::optional<LogoChoice>();
    if (std::optional<QString> problem = logo_problem(logo->path))
        return std::move(*problem);
    if (std::optional<QString> wrong = logo_choice_failure(*logo))
        return std::move(*wrong);
    return logo;
}

std::variant<Overlays, QString> read_overlays(const OverlayRequest &request, InputCheck check)
{
    auto logo = read_logo(request.logo);
    if (auto *failure = std::get_if<QString>(&logo))
        return std::move(*failure);
    Overlays overlays{.logo = std::get<std::optional<LogoChoice>>(std::move(logo))};
    const QString &path = request.subtitles;
    if (path.isEmpty())
        return overlays;
    if (check == InputCheck::ByFront && !QFileInfo(path).isFile())
        return SUBTITLES_GONE.arg(path);
    if (const QString missing = not_a_file_text(path); !missing.isEmpty())
        return missing;
    auto read = read_subtitles_at(path);
    if (const auto *failure = std::get_if<QString>(&read))
        return SUBTITLES_BROKEN.arg(*failure);
    overlays.subtitles = std::get<std::optional<SubtitleChoice>>(std::move(read));
    return overlays;
}
