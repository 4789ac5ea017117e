#include "media/slideshow_segments.h"

#include "media/colour_conversion.h"
#include "media/ffmpeg_command.h"
#include "media/frame_grid.h"
#include "media/number_text.h"
#include "media/slideshow_plan.h"
#include "media/sound_format.h"

#include <algorithm>
#include <cmath>

namespace {

bool fades_in(const SlideshowTimeline &timeline, int index)
{
    return index > 0 && timeline.transition_frames > 0;
}

// The zoom of picture `picture` at frame `on` of a chain that starts `offset` frames into its
// span: from 1 to 1 + ZOOM_AMOUNT over the span, or back. Evaluated for every frame, with
// sub-pixel corners, so the picture moves a little on each frame and never shakes.
QString zoom_filter(const SlideshowTimeline &timeline, int picture, qint64 offset)
{
    const qint64 last = std::max<qint64>(picture_span(timeline, picture).length() - 1, 1);
    const QString part = QStringLiteral("(%1+on)/%2").arg(offset).arg(last);
    const QString growth = picture % 2 == 0 ? part : QStringLiteral("(1-%1)").arg(part);
    // The share of the frame cut off at each side: (1 - 1/zoom) / 2.
    const QString cut = QStringLiteral("(1-1/(1+%1*%2))/2").arg(fixed_text(ZOOM_AMOUNT, 3), growth);
    return QStringLiteral("perspective=x0=W*%1:y0=H*%1:x1=W*%2:y1=H*%1:x2=W*%1:y2=H*%2:"
                          "x3=W*%2:y3=H*%2:interpolation=cubic:eval=frame")
        .arg(cut, QStringLiteral("(1-%1)").arg(cut));
}

// Input `input` as picture `picture` for `frames` frames, starting `offset` frames into its
// span, as the stream "[p{input}]".
QString picture_chain(const SlideshowTimeline &timeline,
                      const SlideshowLook &look,
                      int input,
                      int picture,
                      qint64 frames,
                      qint64 offset)
{
    QString chain =
        QStringLiteral("[%1:v]%2,tpad=stop_mode=clone:stop=%3")
            .arg(QString::number(input), picture_to_video_filter(), QString::number(frames - 1));
    if (look.motion == Motion::Zoom)
        chain += QLatin1Char(',') + zoom_filter(timeline, picture, offset);
    return chain + QStringLiteral("[p%1]").arg(input);
}

} // namespace

QString segment_graph(const SlideshowTimeline &timeline, const SlideshowLook &look, int index)
{
    const FrameSpan segment = segment_span(timeline, index);
    if (!fades_in(timeline, index)) {
        return picture_chain(timeline, look, 0, index, segment.length(), 0)
            .replace(QStringLiteral("[p0]"), QStringLiteral("[v]"));
    }
    const qint64 fade = timeline.transition_frames;
    const qint64 into_previous = segment.first - picture_span(timeline, index - 1).first;
    return picture_chain(timeline, look, 0, index - 1, fade, into_previous) + QLatin1Char(';') +
           picture_chain(timeline, look, 1, index, segment.length(), 0) +
           QStringLiteral(";[p0][p1]xfade=transition=fade:duration=%1:offset=0[v]")
               .arg(fixed_text(static_cast<double>(fade) / SLIDESHOW_FRAME_RATE, 6));
}

QStringList
segment_inputs(const QStringList &prepared, const SlideshowTimeline &timeline, int index)
{
    // One decoding thread a picture: segments run a core each, and a PNG decoder's own
    // threads only crowd the others.
    const QStringList read{QStringLiteral("-threads"),
                           QStringLiteral("1"),
                           QStringLiteral("-framerate"),
                           QString::number(SLIDESHOW_FRAME_RATE)};
    QStringList inputs;
    if (fades_in(timeline, index))
        inputs << read << picture_input(prepared[index - 1]);
    return inputs + read + picture_input(prepared[index]);
}

QStringList segment_arguments(const QStringList &prepared,
                              const SlideshowTimeline &timeline,
                              const SlideshowLook &look,
                              int index,
                              const QString &output)
{
    return QStringList{QStringLiteral("-filter_complex_threads"), QStringLiteral("1")} +
           segment_inputs(prepared, timeline, index) +
           QStringList{QStringLiteral("-filter_complex"),
                       segment_graph(timeline, look, index),
                       QStringLiteral("-map"),
                       QStringLiteral("[v]"),
                       QStringLiteral("-frames:v"),
                       QString::number(segment_span(timeline, index).length()),
                       QStringLiteral("-an")} +
           h264_video_arguments() +
           QStringList{QStringLiteral("-threads"),
                       QStringLiteral("1"),
                       QStringLiteral("-f"),
                       QStringLiteral("mp4"),
                       ffmpeg_output_argument(output)};
}

QStringList music_arguments(const QString &music,
                            double total,
                            const QString &output,
                            const QStringList &music_filters)
{
    return QStringList{QStringLiteral("-stream_loop"),
                       QStringLiteral("-1"),
                       QStringLiteral("-i"),
                       ffmpeg_path_argument(music),
                       QStringLiteral("-map"),
                       QStringLiteral("0:a:0"),
                       QStringLiteral("-vn")} +
           sound_arguments(music_filters + QStringList{fade_filter(total)}) +
           QStringList{QStringLiteral("-t"),
                       frame_grid_cut_text(total),
                       QStringLiteral("-f"),
                       QStringLiteral("mp4"),
                       ffmpeg_output_argument(output)};
}

QStringList join_arguments(const QString &list_path,
                           const std::optional<QString> &sound,
                           double total,
                           const QString &output)
{
    QStringList args{QStringLiteral("-f"),
                     QStringLiteral("concat"),
                     QStringLiteral("-safe"),
                     QStringLiteral("0"),
                     QStringLiteral("-i"),
                     ffmpeg_path_argument(list_path)};
    if (sound) {
        args << QStringLiteral("-i") << ffmpeg_path_argument(*sound) << QStringLiteral("-map")
             << QStringLiteral("0:v:0") << QStringLiteral("-map") << QStringLiteral("1:a:0");
    } else {
        args << QStringLiteral("-an");
    }
    return args << QStringLiteral("-c") << QStringLiteral("copy") << QStringLiteral("-t")
                << frame_grid_cut_text(total) << QStringLiteral("-movflags")
                << QStringLiteral("+faststart") << ffmpeg_output_argument(output);
}
