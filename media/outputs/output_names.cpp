#include "media/outputs/output_names.h"

#include "media/outputs/file_name_limit.h"
#include "media/outputs/numbered_path.h"
#include "media/outputs/output_folder.h"
#include "media/outputs/safe_stem.h"
#include "media/presets/format_presets.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

const QString THUMBNAIL_ENDING = QStringLiteral("_thumbnail.jpg");

// Whether anything, a dangling link included, has the name `path`.
bool has_entry(const QString &path)
{
    std::error_code error;
    return std::filesystem::symlink_status(QFileInfo(path).filesystemFilePath(), error).type() !=
           std::filesystem::file_type::not_found;
}

// The folder as the file system knows it, and the name in any case: two paths that may be
// one file on some file system have one key.
QString claim_key(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString folder = canonical.isEmpty() ? QDir::cleanPath(info.absolutePath()) : canonical;
    return folder + QLatin1Char('/') + info.fileName().toCaseFolded();
}

} // namespace

ExportFileNames export_file_names(const FormatPreset &preset,
                                  const QString &video,
                                  const QString &folder,
                                  int number)
{
    // The thumbnail's name is the longest of the export, so the stem is cut to fit it.
    const QString tail = QLatin1Char('_') + preset.suffix + number_mark(number);
    const QString base = stem_fitting(safe_stem(video), tail + THUMBNAIL_ENDING) + tail;
    return {output_file(folder, base + QStringLiteral(".mp4")),
            output_file(folder, base + THUMBNAIL_ENDING)};
}

RunOutputs::RunOutputs(const QStringList &inputs)
    : m_inputs(inputs)
{}

bool RunOutputs::is_taken(const QString &path, Earlier earlier) const
{
    if (m_claimed.contains(claim_key(path)) || output_refusal(path, m_inputs))
        return true;
    return earlier == Earlier::Kept && has_entry(path);
}

int RunOutputs::claim(const std::function<QStringList(int number)> &paths, Earlier earlier)
{
    int number = 1;
    const auto any_taken = [&](const QStringList &candidates) {
        return std::any_of(candidates.begin(), candidates.end(), [&](const QString &path) {
            return is_taken(path, earlier);
        });
    };
    while (any_taken(paths(number)))
        ++number;
    const QStringList claimed = paths(number);
    if (number > 1) {
        const QStringList wanted = paths(1);
        const auto taken = std::find_if(wanted.begin(), wanted.end(), [&](const QString &path) {
            return is_taken(path, earlier);
        });
        const qsizetype at = taken == wanted.end() ? 0 : taken - wanted.begin();
        m_renamed.append({wanted.value(at), claimed.value(at)});
    }
    for (const QString &path : claimed)
        m_claimed.insert(claim_key(path));
    return number;
}

QString RunOutputs::claim_path(const QString &path, Earlier earlier)
{
    const int number =
        claim([&path](int n) { return QStringList{numbered_path(path, n)}; }, earlier);
    return numbered_path(path, number);
}

QList<Renamed> RunOutputs::take_renamed()
{
    return std::exchange(m_renamed, {});
}

ExportFileNames claim_export_names(RunOutputs &outputs,
                                   const FormatPreset &preset,
                                   const QString &video,
                                   bool with_thumbnail,
                                   const QString &folder)
{
    const int number = outputs.claim([&](int n) {
        const ExportFileNames names = export_file_names(preset, video, folder, n);
        return with_thumbnail ? QStringList{names.video, names.thumbnail}
                              : QStringList{names.video};
    });
    return export_file_names(preset, video, folder, number);
}
