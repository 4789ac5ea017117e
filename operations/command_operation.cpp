#include "operations/command_operation.h"

#include "media/running/ffmpeg_command.h"
#include "media/running/ffmpeg_locator.h"
#include "operations/operation_texts.h"

#include <QFileInfo>

namespace {

// FFmpeg reads its last argument as the output.
FfmpegPlan command_plan(const QStringList &arguments)
{
    FfmpegStep step{.arguments = ffmpeg_arguments(arguments.mid(0, arguments.size() - 1)),
                    .output = arguments.value(arguments.size() - 1),
                    .label = EXPORT_RUNNING,
                    .what = FFMPEG_RUN_FAILED};
    step.arguments << OUTPUT_PLACEHOLDER;
    return FfmpegPlan{.stages = {{.steps = {step}}}};
}

} // namespace

CommandOperation::CommandOperation(const QStringList &arguments)
    : m_plan(command_plan(arguments))
{}

QString CommandOperation::title() const
{
    return QFileInfo(m_plan.stages.value(0).steps.value(0).output).fileName();
}

void CommandOperation::start(OperationFront &front)
{
    m_front = &front;
    const QString ffmpeg = find_ffmpeg();
    if (ffmpeg.isEmpty()) {
        front.failed({.text = FFMPEG_NOT_FOUND, .kind = FailureKind::NoFfmpeg});
        return;
    }
    front.began();
    m_job.run(ffmpeg, m_plan, 1, front, [this](const FfmpegJobResult &result) { ended(result); });
}

void CommandOperation::ended(const FfmpegJobResult &result)
{
    switch (result.outcome) {
    case FfmpegJobResult::Outcome::Succeeded:
        return m_front->made(result.made);
    case FfmpegJobResult::Outcome::Cancelled:
        return m_front->cancelled({});
    case FfmpegJobResult::Outcome::Failed:
        break;
    }
    m_front->failed(run_failure(result));
}

void CommandOperation::cancel()
{
    m_job.cancel();
}
