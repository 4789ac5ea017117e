#include "media/output_names.h"

#include "media/file_name_limit.h"
#include "media/format_export_plan.h"
#include "media/output_folder.h"
#include "media/safe_stem.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

const QString THUMBNAIL_ENDING = QStringLiteral("_thumbnail.jpg");

// " (2)" for 2; nothing for 1, the name as it is.
QString number_text(int number)
{
    return number > 1 ? QStringLiteral(" (%1)").arg(number) : QString();
}

// Where the extension of the file `path` names begins: its last dot, unless that dot
// starts the name; the end of `path` when there is none.
qsizetype extension_start(const QString &path)
{
    const qsizetype name_start =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QDir::separator())) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > name_start ? dot : path.size();
}

QString numbered_path(const QString &path, int number)
{
    const qsizetype dot = extension_start(path);
    return path.left(dot) + number_text(number) + path.mid(dot);
}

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

QString next_numbered_path(const QString &path)
{
    static const QRegularExpression NUMBERED(QStringLiteral(" \\(([0-9]+)\\)$"));
    const qsizetype dot = extension_start(path);
    const QString stem = path.left(dot);
    const QRegularExpressionMatch match = NUMBERED.match(stem);
    // " (1)" or a number too large to count on was never one of ours: the next is " (2)".
    const int number = match.hasMatch() ? match.captured(1).toInt() : 0;
    if (number < 2)
        return numbered_path(path, 2);
    return stem.left(match.capturedStart()) + number_text(number + 1) + path.mid(dot);
}

ExportFileNames export_file_names(const FormatPreset &preset,
                                  const QString &video,
                                  const QString &folder,
                                  int number)
{
    // The thumbnail's name is the longest of the export, so the stem is cut to fit it.
    const QString tail = QLatin1Char('_') + preset.suffix + number_text(number);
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
