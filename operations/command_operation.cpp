#include "operations/command_operation.h"

#include "media/plans/ffmpeg_plan.h"
#include "media/running/ffmpeg_command.h"
#include "media/running/ffmpeg_locator.h"
#include "operations/operation_texts.h"

#include <QFileInfo>

#include <utility>

CommandOperation::CommandOperation(QStringList arguments, QString label)
    : m_arguments(std::move(arguments))
    , m_label(std::move(label))
{}

QString CommandOperation::title() const
{
    return QFileInfo(m_arguments.value(m_arguments.size() - 1)).fileName();
}

void CommandOperation::start(OperationFront &front)
{
    const QString ffmpeg = find_ffmpeg();
    if (ffmpeg.isEmpty())
        return front.failed({.text = FFMPEG_NOT_FOUND, .kind = FailureKind::NoFfmpeg});
    // FFmpeg reads its last argument as the output.
    FfmpegStep step{.arguments = ffmpeg_arguments(m_arguments.mid(0, m_arguments.size() - 1)),
                    .output = m_arguments.value(m_arguments.size() - 1),
                    .label = m_label,
                    .what = FFMPEG_RUN_FAILED};
    step.arguments << OUTPUT_PLACEHOLDER;
    front.began();
    m_job.run(ffmpeg,
              FfmpegPlan{.stages = {{.steps = {step}}}},
              1,
              front,
              [&front](const FfmpegJobResult &result) {
                  switch (result.outcome) {
                  case FfmpegJobResult::Outcome::Succeeded:
                      return front.made(result.made);
                  case FfmpegJobResult::Outcome::Cancelled:
                      return front.cancelled(result.made);
                  case FfmpegJobResult::Outcome::Failed:
                      break;
                  }
                  front.failed({.text = step_failure_text(result),
                                .details = step_failure_details(result),
                                .by_picture_decoder = result.by_picture_decoder,
                                .kind = FailureKind::Run});
              });
}

void CommandOperation::cancel()
{
    m_job.cancel();
}
