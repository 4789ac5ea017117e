#include "media/reading/drop_targets.h"

#include <QFileInfo>
#include <QMimeDatabase>

#include <algorithm>

namespace {

enum class Kind { Video, Picture, Audio, Folder, Other };

Kind kind_of(const DroppedFile &file)
{
    if (file.is_folder)
        return Kind::Folder;
    const auto is_under = [&file](const QString &family) {
        return std::any_of(file.types.begin(), file.types.end(), [&family](const QString &type) {
            return type.startsWith(family);
        });
    };
    if (is_under(QStringLiteral("video/")))
        return Kind::Video;
    if (is_under(QStringLiteral("image/")))
        return Kind::Picture;
    if (is_under(QStringLiteral("audio/")))
        return Kind::Audio;
    return Kind::Other;
}

DropDecision single(DropTarget target, const QStringList &paths)
{
    return paths.size() == 1 ? DropDecision{target, paths} : DropDecision{};
}

} // namespace

DroppedFile dropped_file(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return {path, true};
    if (!info.isFile())
        return {path, false};
    const QMimeDatabase types;
    const QMimeType by_content = types.mimeTypeForFile(info, QMimeDatabase::MatchContent);
    const QMimeType by_name = types.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    // The bytes of a container often say only the container ("application/x-matroska");
    // the name may then tell which of its kinds it is ("video/x-matroska"), and only then.
    const QMimeType type =
        by_content.isDefault() || by_name.inherits(by_content.name()) ? by_name : by_content;
    return {path, false, QStringList{type.name()} + type.allAncestors()};
}

DropDecision decide_drop(DropPlace place, const QList<DroppedFile> &files)
{
    if (files.isEmpty())
        return {};
    const Kind kind = kind_of(files.first());
    QStringList paths;
    for (const DroppedFile &file : files) {
        if (kind_of(file) != kind)
            return {};
        paths << file.path;
    }
    switch (kind) {
    case Kind::Video:
        return single(DropTarget::Video, paths);
    case Kind::Audio:
        return single(DropTarget::Music, paths);
    case Kind::Folder:
        return place == DropPlace::OutputRow ? single(DropTarget::OutputFolder, paths)
                                             : DropDecision{};
    case Kind::Picture:
        if (place == DropPlace::ThumbnailRow && paths.size() == 1)
            return {DropTarget::Thumbnail, paths};
        return {DropTarget::Pictures, paths};
    case Kind::Other:
        break;
    }
    return {};
}
