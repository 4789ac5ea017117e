#include "media/plans/slideshow_segments.h"

#include "media/plans/colour_conversion.h"
#include "media/plans/ffmpeg_plan.h"
#include "media/plans/frame_grid.h"
#include "media/plans/logo_overlay.h"
#include "media/plans/slideshow_panning.h"
#include "media/plans/sound_format.h"
#include "media/running/ffmpeg_command.h"
#include "media/texts/number_text.h"

#include <algorithm>
#include <cmath>

namespace {

bool fades_in(const SlideshowTimeline &timeline, int index)
{
    return index > 0 && timeline.transition_frames > 0;
}

// The zoom of picture `picture` at frame `on` of a chain that starts `offset` frames into its
// span: from 1 to 1 + ZOOM_AMOUNT over the span, or back. Evaluated for every frame, with
// sub-pixel corners, so the picture moves a little on each frame and never shakes. Sampled
// bilinearly: grown at most 1.08 times, the picture looks the same as sampled cubically
// (about 47 dB apart, near what the encode itself loses), at little more than half the cost.
QString zoom_filter(const SlideshowTimeline &timeline, int picture, qint64 offset)
{
    const QString growth = motion_progress(timeline, picture, offset);
    // The share of the frame cut off at each side: (1 - 1/zoom) / 2.
    const QString cut = QStringLiteral("(1-1/(1+%1*%2))/2").arg(fixed_text(ZOOM_AMOUNT, 3), growth);
    return QStringLiteral("perspective=x0=W*%1:y0=H*%1:x1=W*%2:y1=H*%1:x2=W*%1:y2=H*%2:"
                          "x3=W*%2:y3=H*%2:interpolation=linear:eval=frame")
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
    if (look.motion == Motion::Pan) {
        chain += QLatin1Char(',') +
                 pan_filter(timeline, picture, offset, look.format.width, look.format.height);
    }
    return chain + QStringLiteral("[p%1]").arg(input);
}

// The pictures the segment of `group` reads, as its inputs in order: the one before the
// group only to fade from it.
QList<int> read_pictures(const SlideshowTimeline &timeline, const PictureGroup &group)
{
    QList<int> read;
    for (int picture = fades_in(timeline, group.first) ? group.first - 1 : group.first;
         picture <= group.last;
         ++picture)
        read << picture;
    return read;
}

// The streams "[p0]" … "[p{count - 1}]" one after the other as "[v]": the frames renumbered,
// so a picture of a single frame, which has no length of its own, still takes its frame.
QString cuts_of(int count)
{
    QString inputs;
    for (int input = 0; input < count; ++input)
        inputs += QStringLiteral("[p%1]").arg(input);
    return QStringLiteral(";%1concat=n=%2:v=1:a=0,setpts=N/%3/TB[v]")
        .arg(inputs)
        .arg(count)
        .arg(SLIDESHOW_FRAME_RATE);
}

// The streams of `read` blended one into the next where their spans overlap in `segment`,
// as "[v]".
QString
crossfades_of(const SlideshowTimeline &timeline, const QList<int> &read, const FrameSpan &segment)
{
    const QString duration =
        fixed_text(static_cast<double>(timeline.transition_frames) / SLIDESHOW_FRAME_RATE, 6);
    QString graph;
    QString blended = QStringLiteral("p0");
    for (int input = 1; input < read.size(); ++input) {
        const qint64 offset =
            std::max(picture_span(timeline, read[input]).first, segment.first) - segment.first;
        const QString next =
            input + 1 == read.size() ? QStringLiteral("v") : QStringLiteral("x%1").arg(input);
        graph += QStringLiteral(";[%1][p%2]xfade=transition=fade:duration=%3:offset=%4[%5]")
                     .arg(blended,
                          QString::number(input),
                          duration,
                          offset == 0
                              ? QStringLiteral("0")
                              : fixed_text(static_cast<double>(offset) / SLIDESHOW_FRAME_RATE, 6),
                          next);
        blended = next;
    }
    return graph;
}

} // namespace

QString segment_graph(const SlideshowTimeline &timeline, const SlideshowLook &look, int index)
{
    return segment_graph(timeline, look, PictureGroup{index, index});
}

QString segment_graph(const SlideshowTimeline &timeline,
                      const SlideshowLook &look,
                      const PictureGroup &group)
{
    const FrameSpan segment = group_span(timeline, group);
    const QList<int> read = read_pictures(timeline, group);
    QStringList chains;
    for (int input = 0; input < read.size(); ++input) {
        const FrameSpan span = picture_span(timeline, read[input]);
        const qint64 from = std::max(span.first, segment.first);
        const qint64 to = std::min(span.end, segment.end);
        chains << picture_chain(timeline, look, input, read[input], to - from, from - span.first);
    }
    if (read.size() == 1)
        return chains.first().replace(QStringLiteral("[p0]"), QStringLiteral("[v]"));
    const QString joined = timeline.transition_frames > 0 ? crossfades_of(timeline, read, segment)
                                                          : cuts_of(static_cast<int>(read.size()));
    return chains.join(QLatin1Char(';')) + joined;
}

QStringList
segment_inputs(const QStringList &prepared, const SlideshowTimeline &timeline, int index)
{
    return segment_inputs(prepared, timeline, PictureGroup{index, index});
}

QStringList segment_inputs(const QStringList &prepared,
                           const SlideshowTimeline &timeline,
                           const PictureGroup &group)
{
    // One decoding thread a picture: segments run a core each, and a PNG decoder's own
    // threads only crowd the others.
    const QStringList read{QStringLiteral("-threads"),
                           QStringLiteral("1"),
                           QStringLiteral("-framerate"),
                           QString::number(SLIDESHOW_FRAME_RATE)};
    QStringList inputs;
    for (const int picture : read_pictures(timeline, group))
        inputs << read << picture_input(prepared[picture]);
    return inputs;
}

QStringList segment_arguments(const QStringList &prepared,
                              const SlideshowTimeline &timeline,
                              const SlideshowLook &look,
                              int index,
                              const QString &output)
{
    return segment_arguments(prepared, timeline, look, PictureGroup{index, index}, output);
}

QStringList segment_arguments(const QStringList &prepared,
                              const SlideshowTimeline &timeline,
                              const SlideshowLook &look,
                              const PictureGroup &group,
                              const QString &output,
                              const Overlays &overlays)
{
    const auto read = static_cast<int>(read_pictures(timeline, group).size());
    const QStringList logo = overlays.logo ? logo_input(*overlays.logo) : QStringList();
    const QString shown = overlays.logo ? QStringLiteral("shown") : QStringLiteral("v");
    return QStringList{QStringLiteral("-filter_complex_threads"), QStringLiteral("1")} +
           segment_inputs(prepared, timeline, group) + logo +
           QStringList{QStringLiteral("-filter_complex"),
                       segment_graph_with_logo(
                           segment_graph(timeline, look, group), read, look, overlays, shown),
                       QStringLiteral("-map"),
                       u'[' + shown + u']',
                       QStringLiteral("-frames:v"),
                       QString::number(group_span(timeline, group).length()),
                       QStringLiteral("-an")} +
           h264_video_arguments() +
           QStringList{QStringLiteral("-threads"),
                       QStringLiteral("1"),
                       QStringLiteral("-f"),
                       QStringLiteral("mp4"),
                       ffmpeg_output_argument(output)};
}

QString segment_graph_with_logo(const QString &graph,
                                int logo_input,
                                const SlideshowLook &look,
                                const Overlays &overlays,
                                const QString &output)
{
    if (!overlays.logo)
        return graph;
    return graph + u';' +
           logo_graph(QStringLiteral("v"), {}, {}, logo_input, look.format, *overlays.logo, output);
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
