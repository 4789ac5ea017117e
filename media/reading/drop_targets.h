#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Where files were dropped: the two rows that take something no other place does, or
// anywhere else on the window.
enum class DropPlace { Anywhere, ThumbnailRow, OutputRow };

// What a drop fills.
enum class DropTarget { Nothing, Video, Thumbnail, Pictures, Music, OutputFolder };

// A dropped path as a drop sees it.
struct DroppedFile
{
    QString path;
    bool is_folder = false;
    // The content type ("video/mp4") followed by every type it belongs to; empty for a path
    // that is neither a folder nor a regular file.
    QStringList types{};
};

// `path` described by what it holds: the content type comes from the file's first bytes;
// its name counts only when those bytes say nothing, or when the name's type is a kind of
// the bytes' type (a Matroska container named ".mkv" is a video). So a picture named
// "clip.mp4" is a picture and a text file named "clip.mp4" is no video.
DroppedFile dropped_file(const QString &path);

struct DropDecision
{
    DropTarget target = DropTarget::Nothing;
    QStringList paths{};

    bool operator==(const DropDecision &) const = default;
};

// Where a drop of `files` onto `place` goes. A drop is taken whole or not at all, and
// holds one kind of thing: one video, one music file or pictures (as many as were dropped)
// anywhere; a single picture on the thumbnail row is the thumbnail; a single folder on the
// output row is the output folder. Anything else, a mix of kinds included, fits nowhere.
DropDecision decide_drop(DropPlace place, const QList<DroppedFile> &files);
