#include "operations/export_operation.h"

#include "media/outputs/finished_video.h"
#include "media/outputs/output_folder.h"
#include "media/outputs/output_names.h"
#include "media/outputs/output_refusal.h"
#include "media/outputs/temporary_folder.h"
#include "media/plans/all_formats_plan.h"
#include "media/plans/format_export_plan.h"
#include "media/plans/logo_preparation.h"
#include "media/plans/whole_frames.h"
#include "media/presets/platform_limits.h"
#include "media/reading/media_probe.h"
#include "media/running/encode_slots.h"
#include "media/running/ffmpeg_locator.h"
#include "operations/input_checks.h"
#include "operations/operation_texts.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

class SharedOutputs
{
public:
    explicit SharedOutputs(const QStringList &inputs)
        : outputs(inputs)
    {}
    RunOutputs outputs;
};

std::shared_ptr<SharedOutputs> shared_outputs(const QStringList &inputs)
{
    return std::make_shared<SharedOutputs>(inputs);
}

namespace {

QList<const FormatPreset *> presets_of(const ExportRequest &request)
{
    if (request.preset)
        return {request.preset};
    QList<const FormatPreset *> all;
    for (const FormatPreset &preset : formats)
        all << &preset;
    return all;
}

// Each platform of the request's presets that takes no video of `range` of a clip
// `clip_seconds` long, and the latest End that fits them all.
LimitQuestion
limit_question(const ExportRequest &request, const TrimRange &range, double clip_seconds)
{
    const QList<const FormatPreset *> presets = presets_of(request);
    const double end = range.end.value_or(clip_seconds);
    LimitQuestion question{.source = request.video,
                           .warnings = {},
                           .presets = static_cast<int>(presets.size()),
                           .fitting_end = end};
    for (const FormatPreset *preset : presets) {
        const QStringList warnings = length_warnings(*preset, end - range.start);
        for (const QString &warning : warnings)
            question.warnings << LimitWarning{preset->format_name, preset->label, warning};
        if (!warnings.isEmpty())
            question.fitting_end =
                std::min(question.fitting_end, fitting_end(*preset, range.start, end));
    }
    return question;
}

} // namespace

std::variant<TrimRange, QString> kept_range(const ExportRequest &request, const MediaFacts &facts)
{
    if (const auto failure = trim_range_failure(request.trim, facts.seconds))
        return *failure;
    return whole_frames_of(request.trim, facts.frame_rate.value_or(0));
}

ExportOperation::ExportOperation(ExportRequest request)
    : m_request(std::move(request))
{}

ExportOperation::~ExportOperation() = default;

QString ExportOperation::title() const
{
    if (!m_request.preset)
        return QStringLiteral("%1, all formats").arg(QFileInfo(m_request.video).fileName());
    return QFileInfo(export_file_names(*m_request.preset, m_request.video, {}, 1).video).fileName();
}

void ExportOperation::start(OperationFront &front)
{
    m_front = &front;
    const bool check_inputs = m_request.inputs == InputCheck::RegularFiles;
    const QString missing = check_inputs ? not_a_file_text(m_request.video) : QString();
    if (!missing.isEmpty())
        return fail(FailureKind::Usage, missing);
    const QString &thumbnail = m_request.thumbnail;
    if (check_inputs && !thumbnail.isEmpty() &&
        m_request.missing_thumbnail == MissingThumbnail::Refused) {
        const QString gone = not_a_file_text(thumbnail);
        if (!gone.isEmpty())
            return fail(FailureKind::Usage, gone);
    }
    auto overlays = read_overlays(m_request.overlays, m_request.inputs);
    if (const auto *failure = std::get_if<QString>(&overlays))
        return fail(FailureKind::Usage, *failure);
    m_overlays = std::get<Overlays>(std::move(overlays));
    if (m_request.facts)
        return checked(*m_request.facts);
    m_ffmpeg = find_ffmpeg();
    if (m_ffmpeg.isEmpty())
        return fail(FailureKind::NoFfmpeg, FFMPEG_NOT_FOUND);
    m_probe = std::make_unique<MediaProbe>(m_ffmpeg, m_request.video);
    QObject::connect(m_probe.get(), &MediaProbe::finished, [this](const MediaFacts &facts) {
        // Deleted once the signal that calls this has returned.
        m_probe.release()->deleteLater();
        checked(facts);
    });
    m_probe->start();
}

void ExportOperation::checked(const MediaFacts &facts)
{
    m_request.facts = facts;
    // Nothing is encoded from a video FFmpeg said it cannot open.
    if (facts.unopened)
        return fail(
            FailureKind::Unreadable, unreadable_video_text(*facts.unopened), m_request.video);
    const auto kept = kept_range(m_request, facts);
    if (const auto *failure = std::get_if<QString>(&kept))
        return fail(FailureKind::Usage, *failure, m_request.video);
    TrimRange trim = std::get<TrimRange>(kept);
    if (facts.seconds) {
        const double rate = facts.frame_rate.value_or(0);
        const LimitQuestion question =
            limit_question(m_request, counted_range(trim, rate), *facts.seconds);
        if (!question.warnings.isEmpty()) {
            switch (m_front->go_past_limit(question)) {
            case LimitAnswer::AsItIs:
                break;
            case LimitAnswer::FitEnd:
                // Ends where the frame shown at that End starts, as any End typed.
                trim.end = end_on_frame(question.fitting_end, rate);
                break;
            case LimitAnswer::Stop:
                return m_front->cancelled({});
            }
        }
    }
    go_on(trim);
}

void ExportOperation::go_on(const TrimRange &trim)
{
    const PreparedFolder folder = prepare_output_folder(m_request.output_folder);
    if (!folder.folder)
        return fail(FailureKind::NoFolder, folder.failure);
    if (!m_request.thumbnail.isEmpty() && !QFileInfo(m_request.thumbnail).isFile()) {
        m_front->warned(THUMBNAIL_GONE);
        m_request.thumbnail.clear();
    }
    if (m_ffmpeg.isEmpty())
        m_ffmpeg = find_ffmpeg();
    if (m_ffmpeg.isEmpty())
        return fail(FailureKind::NoFfmpeg, FFMPEG_NOT_FOUND);
    // A HEIF thumbnail or logo is decoded into it, the subtitles' scripts written into it.
    if (export_needs_work_folder(m_request.thumbnail) || m_overlays.subtitles ||
        logo_needs_work_folder(m_overlays)) {
        m_work = std::make_unique<TemporaryFolder>(make_temporary_folder());
        if (!m_work->folder)
            return fail(FailureKind::Run, m_work->failure);
    }
    if (m_overlays.subtitles)
        m_overlays.subtitles->work_folder = m_work->folder->path();
    if (logo_needs_work_folder(m_overlays))
        m_overlays.logo->work_folder = m_work->folder->path();
    if (!m_request.outputs)
        m_request.outputs = shared_outputs({m_request.video,
                                            m_request.thumbnail,
                                            m_request.overlays.subtitles,
                                            m_overlays.logo ? m_overlays.logo->path : QString()});
    RunOutputs &outputs = m_request.outputs->outputs;
    const ExportChoices choices{.trim = trim,
                                .loudness = m_request.loudness,
                                .work_folder = m_work ? m_work->folder->path() : QString()};
    const FormatPreset *preset = m_request.preset;
    m_plan = preset ? plan_format_export(*preset,
                                         m_request.video,
                                         m_request.thumbnail,
                                         *folder.folder,
                                         m_request.fill,
                                         outputs,
                                         choices,
                                         m_overlays)
                    : plan_all_formats(m_request.video,
                                       m_request.thumbnail,
                                       *folder.folder,
                                       m_request.fill,
                                       outputs,
                                       choices,
                                       m_overlays);
    tell_renamed();
    m_front->began();
    // One preset's steps depend on each other; all formats' encodes are independent.
    const int at_a_time = preset ? 1 : m_request.at_a_time.value_or(encodes_at_a_time());
    m_job.run(m_ffmpeg, m_plan, at_a_time, *m_front, [this](const FfmpegJobResult &result) {
        ended(result);
    });
}

void ExportOperation::tell_renamed()
{
    const QList<Renamed> renamed = m_request.outputs->outputs.take_renamed();
    if (!m_request.tell_renamed)
        return;
    for (const Renamed &name : renamed) {
        const QString given = QFileInfo(name.given).fileName();
        const QString no_file = no_file_name(output_entry(name.wanted));
        m_front->warned(no_file.isEmpty()
                            ? QStringLiteral("%1: %2 is in use by this run; making %3 instead.")
                                  .arg(m_request.video, name.wanted, given)
                            : QStringLiteral("%1: %2 is not a file but a %3; making %4 instead.")
                                  .arg(m_request.video, name.wanted, no_file, given));
    }
}

void ExportOperation::tell_finished(const QStringList &made)
{
    // Its picture track, as the check before it counts the clip's picture: the sound's last
    // few milliseconds past the last frame do not make it longer.
    for (const PlannedVideo &video : planned_videos(m_plan, m_request.preset)) {
        if (!made.contains(video.output))
            continue;
        const QString name = QFileInfo(video.output).fileName();
        for (const QString &warning :
             finished_video_warnings(*video.preset, finished_video_of(video.output)))
            m_front->warned(name + QStringLiteral(": ") + warning);
    }
}

void ExportOperation::ended(const FfmpegJobResult &result)
{
    m_work.reset();
    tell_finished(result.made);
    switch (result.outcome) {
    case FfmpegJobResult::Outcome::Succeeded:
        return m_front->made(result.made);
    case FfmpegJobResult::Outcome::Cancelled:
        return m_front->cancelled(result.made);
    case FfmpegJobResult::Outcome::Failed:
        break;
    }
    OperationFailure failure = run_failure(result);
    // What all formats finished before the failure is whole and stays; the user learns where.
    if (!m_request.preset && !result.made.isEmpty())
        failure.text += QStringLiteral("\n\n") + files_kept_text(result.made);
    failure.source = m_request.video;
    failure.kept = result.made;
    m_front->failed(failure);
}

void ExportOperation::fail(FailureKind kind, QString text, const QString &source)
{
    m_work.reset();
    m_front->failed({.text = std::move(text), .details = {}, .kind = kind, .source = source});
}

void ExportOperation::cancel()
{
    if (m_probe) {
        m_probe.reset();
        m_front->cancelled({});
        return;
    }
    m_job.cancel();
}
