#include "app/shared/job_controller.h"

#include "app/shared/job_texts.h"
#include "app/shared/progress_dialog.h"
#include "app/shared/window_services.h"
#include "media/running/ffmpeg_locator.h"
#include "operations/command_operation.h"

#include <QTimer>
#include <QWidget>

JobController::JobController(WindowServices &services, const int &cancel_asks_after_ms)
    : m_services(services)
    , m_cancel_asks_after_ms(cancel_asks_after_ms)
{}

void JobController::check_ffmpeg()
{
    const QString location = find_ffmpeg();
    if (!location.isEmpty()) {
        m_services.status().set(QStringLiteral("ffmpeg found: %1").arg(location));
        m_services.show_box(MessageKind::Information,
                            QStringLiteral("ffmpeg gevonden:\n%1").arg(location));
        return;
    }
    m_services.status().set(
        QStringLiteral("ffmpeg not found. Upload helper works; video export needs ffmpeg."));
    m_services.show_box(
        MessageKind::Warning,
        QStringLiteral("ffmpeg is niet gevonden.\n\nDe upload-helper werkt wel.\nVoor automatisch "
                       "16:9 / 9:16 / 1:1 maken moet ffmpeg.exe later in dezelfde map of in een "
                       "tools-map staan."));
}

bool JobController::run(Operation &operation, WindowJobTexts texts)
{
    WindowJobFront front(
        m_services, {m_services.desktop(), m_cancel_asks_after_ms}, std::move(texts));
    m_operation = &operation;
    const bool made = front.run(operation, [this] { check_ffmpeg(); });
    m_operation = nullptr;
    close_if_asked();
    return made;
}

bool JobController::run_ffmpeg(const QStringList &args,
                               const QString &success_message,
                               bool show_success)
{
    CommandOperation operation(args, EXPORT_RUNNING);
    return run(operation,
               {.running_status = EXPORT_RUNNING,
                .ready =
                    [&success_message](const QStringList &, const QString &) {
                        return ReadyTexts{success_message, success_message};
                    },
                .ready_box = show_success});
}

void JobController::close_if_asked()
{
    if (m_close_when_done)
        QTimer::singleShot(0, &m_services.window(), &QWidget::close);
}

bool JobController::hold_close()
{
    if (!m_operation)
        return false;
    // The window closes once the cancelled run has ended and been reported.
    m_close_when_done = true;
    m_operation->cancel();
    return true;
}
