#pragma once

#include "media/outputs/temporary_folder.h"
#include "media/plans/overlays.h"
#include "media/plans/trim_range.h"

#include <QString>

// What an export reads from the window once it has been checked: the video, the thumbnail
// picture ("" for none), the output folder, which exists, and the part of the video kept;
// and, for a thumbnail that is decoded first (a HEIF picture) or subtitles, the temporary
// folder it is decoded into and they are written into, removed with the sources.
struct ExportSources
{
    QString video;
    QString thumbnail;
    QString folder;
    TrimRange trim;
    TemporaryFolder work{};
    Overlays overlays{};

    QString work_folder() const { return work.folder ? work.folder->path() : QString(); }
};
