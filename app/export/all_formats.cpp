#include "app/export/export_panel.h"
#include "app/shared/job_texts.h"
#include "app/shared/output_folder_choice.h"
#include "app/shared/window_services.h"
#include "media/outputs/output_folder.h"

namespace {

const QString ALL_FORMATS_READY = QStringLiteral("All formats ready:\n%1");

} // namespace

void ExportPanel::export_all_formats()
{
    const std::optional<ExportRequest> request = export_request(nullptr);
    if (!request)
        return;
    // Independent encodes side by side; the report keeps the presets' order and names the
    // first failure in that order.
    run_export(
        *request,
        {.running_status = EXPORT_RUNNING,
         .ready =
             [this](const QStringList &made, const QString &notes) {
                 // The folder as the run made it, which is there by now.
                 const QString folder =
                     prepare_output_folder(m_output.folder_text()).folder.value_or(QString());
                 return ReadyTexts{ALL_FORMATS_READY.arg(folder),
                                   ALL_FORMATS_READY.arg(made.join(QLatin1Char('\n'))) + notes};
             },
         .cancelled =
             [this](const QStringList &kept) {
                 // What was finished before the cancel is whole and stays; the user learns where.
                 if (!kept.isEmpty())
                     m_services.show_box(MessageKind::Information,
                                         EXPORT_CANCELLED + QStringLiteral(" ") +
                                             files_kept_text(kept));
             }});
}
