#pragma once

#include "media/plans/slideshow_groups.h"
#include "media/plans/slideshow_timing.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// `path` as FFmpeg's concat list reads it inside single quotes: backslashes become "/",
// then every apostrophe becomes '\'' (close the quote, an escaped apostrophe, reopen).
QString ffmpeg_concat_path(const QString &path);

// The concat list that names `segments` of `timeline` in order, each with its exact length:
// one a picture, or one for each of `groups`.
QByteArray segment_list_text(const QStringList &segments, const SlideshowTimeline &timeline);
QByteArray segment_list_text(const QStringList &segments,
                             const SlideshowTimeline &timeline,
                             const QList<PictureGroup> &groups);
