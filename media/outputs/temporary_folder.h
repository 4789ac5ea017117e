#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A new folder "tavimo_…" in the first place of temporary_folder_places() that can hold one,
// removed with all its contents when `folder` goes; or, when none could be made, no folder
// and the message why, naming every place tried.
struct TemporaryFolder
{
    std::unique_ptr<QTemporaryDir> folder;
    QString failure;
};

TemporaryFolder make_temporary_folder();

// Where temporary folders go, in the order they are tried: the system's temporary folder
// (as TMPDIR names it when that does not exist), then a folder of the program's own under
// the user's cache, "{$XDG_CACHE_HOME or ~/.cache}/Tavimo", which is made when it is needed.
QStringList temporary_folder_places();

// Why a temporary folder cannot go in `place`, which exists or not; "" when it may be tried.
// FFmpeg's concat list is read line by line, so a path with a line break cannot be named in it.
QString unusable_place_reason(const QString &place);

// Removes what killed runs left in every place of temporary_folder_places() (see
// remove_stale_temporary_folders) and returns it.
QStringList remove_stale_temporary_folders_everywhere();
