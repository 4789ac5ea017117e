#pragma once

#include "media/temporary_folder.h"

#include <QString>

// What an export reads from the window once it has been checked: the video, the thumbnail
// picture ("" for none) and the output folder, which exists; and, for a thumbnail that is
// decoded first (a HEIF picture), the temporary folder it is decoded into, removed with the
// sources.
struct ExportSources
{
    QString video;
    QString thumbnail;
    QString folder;
    TemporaryFolder work{};

    QString work_folder() const { return work.folder ? work.folder->path() : QString(); }
};
