#include "media/plans/slideshow_preview_plan.h"

#include "media/outputs/output_check.h"
#include "media/plans/frame_grid.h"
#include "media/plans/logo_overlay.h"
#include "media/plans/logo_preparation.h"
#include "media/plans/slideshow_plan.h"
#include "media/plans/slideshow_segments.h"
#include "media/running/ffmpeg_command.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

// The frame shown at `seconds`: the last one that starts at or before it.
qint64 frame_shown_at(const SlideshowTimeline &timeline, double seconds)
{
    const qint64 last = timeline.segment_starts.last() - 1;
    // A moment typed as a frame's start ("1.1" for frame 33) is that frame, not the one before.
    const auto frame = static_cast<qint64>(std::floor(seconds * SLIDESHOW_FRAME_RATE + 1e-6));
    return std::clamp<qint64>(frame, 0, last);
}

} // namespace

FfmpegPlan plan_slideshow_preview(const QStringList &pictures,
                                  const SlideshowTiming &timing,
                                  const SlideshowLook &look,
                                  double seconds,
                                  const QString &work_folder,
                                  const QString &output,
                                  FillMode fill,
                                  const Overlays &overlays)
{
    const SlideshowTimeline timeline =
        slideshow_timeline(static_cast<int>(pictures.size()), timing, transition_frames(look));
    const qint64 frame = frame_shown_at(timeline, seconds);
    const int segment = segment_at(timeline, frame);
    const int first_read = segment > 0 && timeline.transition_frames > 0 ? segment - 1 : segment;
    const QDir folder(work_folder);
    // Only the pictures this frame shows are decoded and prepared.
    const QStringList shown = pictures.mid(first_read, segment - first_read + 1);
    const DecodedPictures decoded = plan_heif_decoding(
        shown, work_folder, 0, QStringLiteral("Preparing pictures"), picture_failure);
    QStringList prepared;
    FfmpegStage prepare;
    for (int index = 0; index < pictures.size(); ++index) {
        prepared << QDir::toNativeSeparators(folder.filePath(
            QStringLiteral("image_%1.png").arg(index + 1, 3, 10, QLatin1Char('0'))));
        if (index >= first_read && index <= segment)
            prepare.steps << picture_step(
                pictures[index], decoded, index - first_read, prepared.last(), fill, look);
    }
    const LogoPreparation logo = logo_preparation(overlays, print_only_steps(decoded.stages));
    const qint64 into = frame - segment_span(timeline, segment).first;
    // The logo is read after the pictures.
    const QString framed = logo.overlays.logo ? QStringLiteral("framed") : QStringLiteral("v");
    const QString graph = segment_graph_with_logo(segment_graph(timeline, look, segment),
                                                  segment - first_read + 1,
                                                  look,
                                                  logo.overlays,
                                                  framed) +
                          QStringLiteral(";[%1]trim=start_frame=%2[frame]").arg(framed).arg(into);
    const QStringList arguments =
        segment_inputs(prepared, timeline, segment) +
        (logo.overlays.logo ? logo_input(*logo.overlays.logo) : QStringList()) +
        QStringList{QStringLiteral("-filter_complex"),
                    graph,
                    QStringLiteral("-map"),
                    QStringLiteral("[frame]"),
                    QStringLiteral("-frames:v"),
                    QStringLiteral("1"),
                    QStringLiteral("-f"),
                    QStringLiteral("image2"),
                    QStringLiteral("-c:v"),
                    QStringLiteral("png")} +
        picture_output(OUTPUT_PLACEHOLDER);
    FfmpegStep still{.arguments = ffmpeg_arguments(arguments),
                     .output = output,
                     .label = QStringLiteral("Making the preview"),
                     .what = FFMPEG_RUN_FAILED,
                     .what_brief = QStringLiteral("The preview could not be made")};
    still.check = whole_output_check({OutputKind::Png}, incomplete_file_headline(output));
    return {.stages =
                decoded.stages + logo.stages + QList<FfmpegStage>{prepare, {.steps = {still}}}};
}
