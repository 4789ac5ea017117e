#pragma once

#include "media/media_facts.h"

#include <QString>

// What FFmpeg at `program` says of `file` when it opens it (its length, its frame rate), or
// nothing known when it cannot read it; the export that follows then reports why.
MediaFacts probe_media(const QString &program, const QString &file);
