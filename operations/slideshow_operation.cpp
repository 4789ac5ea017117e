#include "operations/slideshow_operation.h"

#include "media/outputs/output_folder.h"
#include "media/outputs/output_names.h"
#include "media/outputs/temporary_folder.h"
#include "media/plans/slideshow_plan.h"
#include "media/reading/slideshow_pictures.h"
#include "media/running/encode_slots.h"
#include "media/running/ffmpeg_locator.h"
#include "operations/input_checks.h"
#include "operations/operation_texts.h"

#include <QDateTime>

#include <utility>

SlideshowOperation::SlideshowOperation(SlideshowRequest request)
    : m_request(std::move(request))
    , m_name(slideshow_file_name(duration_label(m_request.timing.total_duration),
                                 m_request.language,
                                 slideshow_stamp(QDateTime::currentDateTime()),
                                 m_request.look.format))
{}

SlideshowOperation::~SlideshowOperation() = default;

void SlideshowOperation::start(OperationFront &front)
{
    m_front = &front;
    // The order as asked, then the first of it: only those need to be there.
    const QStringList pictures = slideshow_order(m_request.pictures, m_request.order);
    const std::optional<QString> music =
        m_request.music.isEmpty() ? std::nullopt : std::optional(m_request.music);
    const QStringList inputs = pictures + (music ? QStringList{*music} : QStringList());
    if (const std::optional<QString> missing =
            m_request.inputs == InputCheck::RegularFiles ? missing_input(inputs) : std::nullopt)
        return fail(FailureKind::Usage, *missing);
    auto logo = read_logo(m_request.logo);
    if (const auto *failure = std::get_if<QString>(&logo))
        return fail(FailureKind::Usage, *failure);
    Overlays overlays{.logo = std::get<std::optional<LogoChoice>>(std::move(logo))};
    if (m_request.pictures.size() > pictures.size())
        front.warned(pictures_capped_text(static_cast<int>(m_request.pictures.size())));
    const PreparedFolder folder = prepare_output_folder(m_request.output_folder);
    if (!folder.folder)
        return fail(FailureKind::NoFolder, folder.failure);
    // An earlier slideshow of the same second and a picture or the music are all kept.
    RunOutputs outputs(inputs + (overlays.logo ? QStringList{overlays.logo->path} : QStringList()));
    const QString output =
        outputs.claim_path(output_file(*folder.folder, m_name), RunOutputs::Earlier::Kept);
    const QString ffmpeg = find_ffmpeg();
    if (ffmpeg.isEmpty())
        return fail(FailureKind::NoFfmpeg, FFMPEG_NOT_FOUND);
    front.began();
    // Removed with everything in it once the run has ended, by any path.
    m_work = std::make_unique<TemporaryFolder>(make_temporary_folder());
    if (!m_work->folder)
        return fail(FailureKind::Run, m_work->failure);
    if (overlays.logo)
        overlays.logo->work_folder = m_work->folder->path();
    const int at_a_time = m_request.at_a_time.value_or(picture_runs_at_a_time());
    const FfmpegPlan plan = plan_slideshow(pictures,
                                           m_request.timing,
                                           music,
                                           m_work->folder->path(),
                                           output,
                                           m_request.fill,
                                           m_request.loudness,
                                           m_request.look,
                                           at_a_time,
                                           overlays);
    m_job.run(
        ffmpeg, plan, at_a_time, front, [this](const FfmpegJobResult &result) { ended(result); });
}

void SlideshowOperation::ended(const FfmpegJobResult &result)
{
    m_work.reset();
    switch (result.outcome) {
    case FfmpegJobResult::Outcome::Succeeded:
        // The encode is the plan's last step, placed under a free name when its own was taken;
        // the prepared pictures before it were in the temporary folder.
        return m_front->made({result.made.last()});
    case FfmpegJobResult::Outcome::Cancelled:
        return m_front->cancelled({});
    case FfmpegJobResult::Outcome::Failed:
        break;
    }
    m_front->failed(run_failure(result));
}

void SlideshowOperation::fail(FailureKind kind, QString text)
{
    m_work.reset();
    m_front->failed({.text = std::move(text), .details = {}, .kind = kind});
}

void SlideshowOperation::cancel()
{
    m_job.cancel();
}
