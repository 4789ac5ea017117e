#include "app/export/export_panel.h"
#include "app/export/export_sources.h"
#include "app/shared/job_controller.h"
#include "app/shared/job_texts.h"
#include "app/shared/output_folder_choice.h"
#include "app/shared/window_services.h"
#include "media/all_formats_plan.h"
#include "media/ffmpeg_locator.h"

namespace {

const QString ALL_FORMATS_READY = QStringLiteral("All formats ready:\n%1");
// The export or thumbnail of a preset ("1080x1350"), and its file.
const QString STEP_FAILED = QStringLiteral("The %1 %2 could not be created:\n%3");
const QString FILES_KEPT = QStringLiteral("Files already made are kept:\n%1");

QString file_list(const QStringList &files)
{
    return files.join(QLatin1Char('\n'));
}

// "The 1080x1350 thumbnail could not be created:\n{file}" (or what one export would say
// instead), then the files kept.
QString all_formats_failure_text(const AllFormatsPlan &plan, const FfmpegJobResult &result)
{
    const AllFormatsStep &failed = plan.steps.at(result.step);
    const QString what = failed.thumbnail ? QStringLiteral("thumbnail") : QStringLiteral("export");
    const QString output = plan.plan.stages.first().steps.at(result.step).output;
    QString text =
        step_failure_text(result.ending, STEP_FAILED.arg(failed.preset->label, what, output));
    if (!result.made.isEmpty())
        text += QStringLiteral("\n\n") + FILES_KEPT.arg(file_list(result.made));
    return text;
}

} // namespace

void ExportPanel::export_all_formats()
{
    const std::optional<ExportSources> sources = export_sources();
    if (!sources)
        return;
    const QString ffmpeg = find_ffmpeg();
    if (ffmpeg.isEmpty()) {
        m_jobs.check_ffmpeg();
        return;
    }
    const AllFormatsPlan plan = plan_all_formats(
        sources->video, sources->thumbnail, sources->folder, chosen_fill_mode(m_values.fill_mode));
    m_services.status().set(EXPORT_RUNNING);
    m_services.draw_pending();
    // One at a time for now; the steps are independent, so a later change may run several.
    // Independent encodes side by side; the report keeps the presets' order and names the
    // first failure in that order.
    report_all_formats(
        plan, m_jobs.run_job(ffmpeg, plan.plan, m_values.formats_at_a_time), sources->folder);
}

void ExportPanel::report_all_formats(const AllFormatsPlan &plan,
                                     const FfmpegJobResult &result,
                                     const QString &folder)
{
    switch (result.outcome) {
    case FfmpegJobResult::Outcome::Succeeded:
        m_services.status().set(ALL_FORMATS_READY.arg(folder));
        m_services.show_box(MessageKind::Information,
                            ALL_FORMATS_READY.arg(file_list(result.made)));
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
        m_jobs.fail_export(all_formats_failure_text(plan, result), result.output_tail);
        return;
    }
}
