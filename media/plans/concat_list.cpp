#include "media/plans/concat_list.h"

#include "media/plans/frame_grid.h"
#include "media/texts/number_text.h"

#include <cmath>

QString ffmpeg_concat_path(const QString &path)
{
    QString quoted = path;
    quoted.replace(QLatin1Char('\\'), QLatin1Char('/'));
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return quoted;
}

QByteArray segment_list_text(const QStringList &segments, const SlideshowTimeline &timeline)
{
    return segment_list_text(segments, timeline, one_group_a_picture(timeline));
}

QByteArray segment_list_text(const QStringList &segments,
                             const SlideshowTimeline &timeline,
                             const QList<PictureGroup> &groups)
{
    // A segment's MP4 states its length in whole milliseconds, rounded up; the reader would
    // start the next one that much late, so the list gives each its length. Each is the
    // difference of its bounds in microseconds, the reader's unit, so they add up exactly.
    const auto micros = [](qint64 frame) {
        return std::llround(static_cast<double>(frame) * 1e6 / SLIDESHOW_FRAME_RATE);
    };
    QString text;
    for (int k = 0; k < segments.size(); ++k) {
        const FrameSpan span = group_span(timeline, groups[k]);
        const qint64 length = micros(span.end) - micros(span.first);
        text += QStringLiteral("file '%1'\nduration %2\n")
                    .arg(ffmpeg_concat_path(segments[k]),
                         fixed_text(static_cast<double>(length) / 1e6, 6));
    }
    return text.toUtf8();
}
