#pragma once

#include "media/reading/media_facts.h"

#include <QString>

// What FFmpeg at `program` says of `file` (its picture's length, its frame rate), as the
// window's MediaProbe learns it, or nothing known when it cannot read it; the export that
// follows then reports why.
MediaFacts probe_media(const QString &program, const QString &file);
