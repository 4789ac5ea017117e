#include "app/shared/job_runner.h"

#include "app/shared/progress_dialog.h"
#include "media/running/ffmpeg_job.h"
#include "operations/operation_texts.h"

#include <QEventLoop>
#include <QTimer>

#include <optional>
#include <utility>

FfmpegJobResult run_plan_in_dialog(QWidget *parent,
                                   const CancelAsking &asking,
                                   const QString &program,
                                   const FfmpegPlan &plan,
                                   int max_parallel,
                                   const std::function<void(FfmpegJob *)> &on_start,
                                   const LaterStage &later_stage)
{
    FfmpegJob job(program, plan, max_parallel);
    ProgressDialog dialog(parent, asking);
    std::optional<FfmpegJobResult> result;
    QEventLoop loop;
    QObject::connect(&job, &FfmpegJob::finished, &loop, [&](const FfmpegJobResult &ended) {
        result = ended;
        loop.quit();
    });
    bool first_stage = true;
    QObject::connect(&job, &FfmpegJob::progress, &dialog, [&](const FfmpegJobProgress &progress) {
        if (progress.stage_begins && !std::exchange(first_stage, false) && later_stage)
            later_stage(job.made());
        dialog.set_progress(progress_text(progress), progress.fraction);
    });
    QObject::connect(&dialog, &ProgressDialog::cancel_requested, &job, &FfmpegJob::cancel);
    on_start(&job);
    job.start();
    // A click now would start a second operation inside this one: input waits until the
    // dialog is up or the job has ended.
    QTimer::singleShot(PROGRESS_DIALOG_DELAY_MS, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!result)
        dialog.show();
    // The program quitting ends every event loop; the job is then cancelled by the window.
    while (!result)
        loop.exec();
    on_start(nullptr);
    return *result;
}
