#include "media/plans/ffmpeg_plan.h"

#include "media/running/ffmpeg_command.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString check_output_not_empty(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QStringLiteral("FFmpeg wrote no output file.");
    if (info.size() == 0)
        return QStringLiteral("FFmpeg wrote an empty output file.");
    return {};
}

QStringList built_arguments(const FfmpegStep &step, const EarlierPrints &printed)
{
    return step.arguments_from ? step.arguments_from(printed) : step.arguments;
}

QString ffmpeg_output_argument(const QString &output)
{
    return output == OUTPUT_PLACEHOLDER ? output : ffmpeg_path_argument(output);
}

QStringList ffmpeg_step_arguments(const FfmpegStep &step, const QString &temporary_output)
{
    return ffmpeg_step_arguments(step.arguments, temporary_output);
}

QStringList ffmpeg_step_arguments(const QStringList &arguments, const QString &temporary_output)
{
    // Progress on standard output (pipe:1) cannot mix with the messages on standard error;
    // without the status line those messages keep what matters for the error details.
    QStringList args{QStringLiteral("-nostdin"),
                     QStringLiteral("-nostats"),
                     QStringLiteral("-progress"),
                     QStringLiteral("pipe:1")};
    const QString output =
        temporary_output.isEmpty() ? QString() : ffmpeg_path_argument(temporary_output);
    for (const QString &argument : arguments)
        args << (argument == OUTPUT_PLACEHOLDER ? output : argument);
    return args;
}

QStringList step_child_arguments(StepProgram program,
                                 const QStringList &arguments,
                                 const QString &temporary_output)
{
    if (program == StepProgram::Ffmpeg)
        return ffmpeg_step_arguments(arguments, temporary_output);
    QStringList args;
    for (const QString &argument : arguments)
        args << (argument == OUTPUT_PLACEHOLDER ? ffmpeg_path_argument(temporary_output)
                                                : argument);
    return args;
}

int print_only_steps(const QList<FfmpegStage> &stages)
{
    int count = 0;
    for (const FfmpegStage &stage : stages) {
        for (const FfmpegStep &step : stage.steps)
            count += step.output.isEmpty() ? 1 : 0;
    }
    return count;
}

QString write_plan_file(const PlanFile &file)
{
    QFile out(file.path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Text) &&
        out.write(file.content) == file.content.size() && out.flush()) {
        return {};
    }
    return QStringLiteral("%1:\n%2\n\n%3")
        .arg(file.what, QDir::toNativeSeparators(file.path), out.errorString());
}
