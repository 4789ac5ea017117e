#include "app/export/export_panel.h"
#include "app/export/export_range.h"
#include "app/export/export_sources.h"
#include "app/shared/job_controller.h"
#include "app/shared/job_texts.h"
#include "app/shared/output_folder_choice.h"
#include "app/shared/window_services.h"
#include "media/plans/all_formats_plan.h"
#include "media/running/ffmpeg_locator.h"

namespace {

const QString ALL_FORMATS_READY = QStringLiteral("All formats ready:\n%1");
const QString FILES_KEPT = QStringLiteral("Files already made are kept:\n%1");

QString file_list(const QStringList &files)
{
    return files.join(QLatin1Char('\n'));
}

// The failed step's own text ("The 1080x1350 thumbnail could not be created:\n{file}", or
// what one export would say instead), then the files kept.
QString all_formats_failure_text(const FfmpegJobResult &result)
{
    QString text = step_failure_text(result);
    if (!result.made.isEmpty())
        text += QStringLiteral("\n\n") + FILES_KEPT.arg(file_list(result.made));
    return text;
}

} // namespace

void ExportPanel::export_all_formats()
{
    QList<const FormatPreset *> presets;
    for (const FormatPreset &preset : formats)
        presets << &preset;
    const std::optional<ExportSources> sources = export_sources(presets);
    if (!sources)
        return;
    const QString ffmpeg = find_ffmpeg();
    if (ffmpeg.isEmpty()) {
        m_jobs.check_ffmpeg();
        return;
    }
    const FfmpegPlan plan = plan_all_formats(sources->video,
                                             sources->thumbnail,
                                             sources->folder,
                                             chosen_fill_mode(m_values.fill_mode),
                                             {.trim = sources->trim,
                                              .loudness = chosen_loudness(m_values.even_loudness),
                                              .work_folder = sources->work_folder()},
                                             sources->overlays);
    m_services.status().set(EXPORT_RUNNING);
    m_services.draw_pending();
    // Independent encodes side by side; the report keeps the presets' order and names the
    // first failure in that order.
    report_all_formats(m_jobs.run_job(ffmpeg, plan, m_values.formats_at_a_time),
                       sources->folder,
                       planned_videos(plan));
}

void ExportPanel::report_all_formats(const FfmpegJobResult &result,
                                     const QString &folder,
                                     const QList<PlannedVideo> &videos)
{
    switch (result.outcome) {
    case FfmpegJobResult::Outcome::Succeeded:
        m_services.status().set(ALL_FORMATS_READY.arg(folder));
        m_services.show_ready(ALL_FORMATS_READY.arg(file_list(result.made)) +
                                  finished_limits_text(videos, result.made),
                              result.made.value(0));
        return;
    case FfmpegJobResult::Outcome::Cancelled:
        m_services.status().set(EXPORT_CANCELLED);
        // What was finished before the cancel is whole and stays; the user learns where.
        if (!result.made.isEmpty()) {
            m_services.show_box(MessageKind::Information,
                                EXPORT_CANCELLED + QStringLiteral(" ") +
                                    FILES_KEPT.arg(file_list(result.made)));
        }
        return;
    case FfmpegJobResult::Outcome::Failed:
        m_jobs.fail_export(all_formats_failure_text(result), step_failure_details(result));
        return;
    }
}
