#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Whether an output may be put at a final name. Every output is written under a temporary
// name and renamed over its final one, which would replace whatever entry has that name: a
// video being read, a device, a named pipe. So no output goes where one of its run's inputs
// is, nor where anything but a regular file (or nothing) is.

// Whether `a` and `b` are one file on disk (the same device and inode, whatever their
// names, links and case); false when either is missing.
bool same_file(const QString &a, const QString &b);

// What has the name `path`, followed through links. A path that ends in a separator names a
// folder, whether or not there is one.
enum class OutputEntry {
    Free, // nothing, or a link that leads nowhere
    File, // a regular file
    Folder,
    Device, // a character or block device
    NamedPipe,
    Socket,
    Unknown, // it cannot be looked at (a folder on its way without permission, say)
};
OutputEntry output_entry(const QString &path);
// What messages call an entry that is no file, "named pipe"; "" for a free name, a file or
// what cannot be looked at.
QString no_file_name(OutputEntry entry);

// Why no output may be put at `path` for a run that reads `inputs`, naming the path as
// `shown`; nothing when it may. An input is the same file by device and inode, through
// links, hard links and other spellings of its path. An entry that cannot be looked at is
// not refused: writing there fails with the system's own reason.
std::optional<QString>
output_refusal(const QString &path, const QStringList &inputs, const QString &shown);
std::optional<QString> output_refusal(const QString &path, const QStringList &inputs = {});
