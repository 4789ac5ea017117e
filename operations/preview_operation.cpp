#include "operations/preview_operation.h"

#include "media/outputs/output_folder.h"
#include "media/outputs/output_refusal.h"
#include "media/outputs/temporary_folder.h"
#include "media/plans/preview_plan.h"
#include "media/reading/heif_picture.h"
#include "media/reading/media_probe.h"
#include "media/running/ffmpeg_locator.h"
#include "media/texts/time_text.h"
#include "operations/input_checks.h"
#include "operations/operation_texts.h"
#include "operations/request_previews.h"

#include <QFileInfo>

#include <utility>

std::optional<QString> moment_failure(double at, std::optional<double> seconds)
{
    if (!seconds || at < *seconds)
        return std::nullopt;
    return QStringLiteral("The moment (%1) must come before the clip's end (%2).")
        .arg(time_text(at), time_text(*seconds));
}

PreviewOperation::PreviewOperation(PreviewRequest request)
    : m_request(std::move(request))
{}

PreviewOperation::~PreviewOperation() = default;

QString PreviewOperation::title() const
{
    return QFileInfo(m_request.output).fileName();
}

void PreviewOperation::start(OperationFront &front)
{
    m_front = &front;
    const QString &output = m_request.output;
    const QString missing = not_a_file_text(m_request.video);
    if (!missing.isEmpty())
        return fail(FailureKind::Usage, missing);
    if (const auto subtitles = read_subtitles_at(m_request.overlays.subtitles);
        const auto *failure = std::get_if<QString>(&subtitles))
        return fail(FailureKind::Usage, *failure);
    if (const auto logo = read_logo(m_request.overlays.logo);
        const auto *failure = std::get_if<QString>(&logo))
        return fail(FailureKind::Usage, *failure);
    // None of these checks needs FFmpeg: the picture is no input, nothing but a file stands
    // where it goes, and its ending names a kind of picture.
    if (const std::optional<QString> refusal =
            output_refusal(expand_home(output).value_or(output), {m_request.video}, output))
        return fail(FailureKind::Usage, *refusal);
    if (!preview_format_of(output)) {
        return fail(
            FailureKind::Usage,
            QStringLiteral("The preview's name must end in %1: %2").arg(PREVIEW_ENDINGS, output));
    }
    const QFileInfo file(output);
    const PreparedFolder folder = prepare_output_folder(file.path());
    if (!folder.folder)
        return fail(FailureKind::NoFolder, folder.failure);
    m_output = output_file(*folder.folder, file.fileName());
    m_ffmpeg = find_ffmpeg();
    if (m_ffmpeg.isEmpty())
        return fail(FailureKind::NoFfmpeg, FFMPEG_NOT_FOUND);
    if (m_request.facts)
        return checked(*m_request.facts);
    m_probe = std::make_unique<MediaProbe>(m_ffmpeg, m_request.video);
    QObject::connect(m_probe.get(), &MediaProbe::finished, [this](const MediaFacts &facts) {
        // Deleted once the signal that calls this has returned.
        m_probe.release()->deleteLater();
        checked(facts);
    });
    m_probe->start();
}

void PreviewOperation::checked(const MediaFacts &facts)
{
    if (const auto failure = moment_failure(m_request.at, facts.seconds))
        return fail(FailureKind::Usage, *failure, m_request.video);
    PreviewRequest request = m_request;
    request.facts = facts;
    const auto planned = preview_plan(request);
    if (const auto *failure = std::get_if<QString>(&planned))
        return fail(FailureKind::Usage, *failure);
    // The subtitles' script is written into it, a HEIC or AVIF logo prepared in it; removed
    // when the operation is.
    const std::optional<LogoChoice> &logo = m_request.overlays.logo;
    if (!m_request.overlays.subtitles.isEmpty() || (logo && is_heif_picture(logo->path))) {
        m_work = std::make_unique<TemporaryFolder>(make_temporary_folder());
        if (!m_work->folder)
            return fail(FailureKind::Run, m_work->failure);
    }
    const FfmpegPlan plan =
        std::get<PreviewPlan>(planned)(m_work ? m_work->folder->path() : QString(), m_output);
    m_front->began();
    m_job.run(m_ffmpeg, plan, 1, *m_front, [this](const FfmpegJobResult &result) {
        m_work.reset();
        switch (result.outcome) {
        case FfmpegJobResult::Outcome::Succeeded:
            return m_front->made({m_output});
        case FfmpegJobResult::Outcome::Cancelled:
            return m_front->cancelled({});
        case FfmpegJobResult::Outcome::Failed:
            break;
        }
        OperationFailure failure = run_failure(result);
        failure.source = m_request.video;
        m_front->failed(failure);
    });
}

void PreviewOperation::fail(FailureKind kind, QString text, const QString &source)
{
    m_front->failed({.text = std::move(text), .details = {}, .kind = kind, .source = source});
}

void PreviewOperation::cancel()
{
    if (m_probe) {
        m_probe.reset();
        m_front->cancelled({});
        return;
    }
    m_job.cancel();
}
