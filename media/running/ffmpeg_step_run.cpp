#include "media/running/ffmpeg_step_run.h"

#include "media/outputs/atomic_output.h"
#include "media/reading/heif_picture.h"
#include "media/reading/source_cache.h"
#include "media/running/child_process.h"
#include "media/running/full_disk.h"
#include "media/running/stream_map_failure.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

FfmpegStepRun::FfmpegStepRun(const FfmpegStep &step, QObject *parent)
    : QObject(parent)
    , m_step(step)
{
    m_kill_timer.setSingleShot(true);
    m_kill_timer.setInterval(STOP_GRACE_MS);
    connect(&m_kill_timer, &QTimer::timeout, this, [this] { m_process.kill(); });
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &FfmpegStepRun::read_progress);
    connect(&m_process, &QProcess::readyReadStandardError, this, &FfmpegStepRun::read_messages);
    connect(&m_process, &QProcess::finished, this, &FfmpegStepRun::on_finished);
    connect(&m_process, &QProcess::errorOccurred, this, &FfmpegStepRun::on_error);
}

FfmpegStepRun::~FfmpegStepRun()
{
    disconnect(&m_process, nullptr, this, nullptr);
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(-1);
    }
    if (!m_ended && !m_temporary.isEmpty())
        QFile::remove(m_temporary);
}

void FfmpegStepRun::start(const QString &program, const EarlierPrints &printed)
{
    m_printed = printed;
    const QStringList arguments = built_arguments(m_step, printed);
    if (arguments.isEmpty()) {
        m_skipped = true;
        return conclude({});
    }
    const QString child = m_step.program == StepProgram::Ffmpeg ? program : heif_decoder_program();
    if (read_before(QStringList{child} + arguments))
        return;
    if (!only_prints())
        m_temporary = temporary_output_path(m_step.output,
                                            QCoreApplication::applicationPid(),
                                            QRandomGenerator::global()->generate());
    end_with_parent(m_process);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.start(child, step_child_arguments(m_step.program, arguments, m_temporary));
}

bool FfmpegStepRun::read_before(const QStringList &run)
{
    if (!only_prints() || m_step.reads_source.isEmpty())
        return false;
    m_run = run;
    m_source = source_stamp(m_step.reads_source);
    const std::optional<QString> printed = cached_reading(m_step.reads_source, run);
    if (!printed)
        return false;
    m_tail.append(printed->toUtf8());
    conclude({});
    return true;
}

void FfmpegStepRun::stop()
{
    if (m_ended || m_stopping)
        return;
    m_stopping = true;
    m_process.terminate();
    m_kill_timer.start();
}

void FfmpegStepRun::read_progress()
{
    for (const ProgressReport &report : m_progress.feed(m_process.readAllStandardOutput())) {
        if (report.out_seconds)
            advance_to(*report.out_seconds);
    }
}

void FfmpegStepRun::read_messages()
{
    const QByteArray bytes = m_process.readAllStandardError();
    m_tail.append(bytes);
    if (m_input_seconds)
        return;
    for (const QByteArray &line : m_message_lines.feed(bytes)) {
        m_input_seconds = duration_in_line(line);
        if (m_input_seconds) {
            advance_to(m_out_seconds);
            return;
        }
    }
}

void FfmpegStepRun::advance_to(double seconds)
{
    m_out_seconds = seconds;
    const double total =
        m_step.expected_seconds > 0 ? m_step.expected_seconds : m_input_seconds.value_or(0);
    const double fraction = progress_fraction(seconds, total);
    if (fraction <= m_fraction)
        return;
    m_fraction = fraction;
    Q_EMIT advanced();
}

void FfmpegStepRun::on_finished(int exit_code, QProcess::ExitStatus status)
{
    read_progress();
    read_messages();
    FfmpegStepEnding ending;
    if (status == QProcess::CrashExit)
        ending = {FfmpegFailure::Crashed, exit_code, m_process.errorString()};
    else if (exit_code != 0)
        ending = {FfmpegFailure::ExitedNonZero, exit_code, failure_text()};
    else if (!m_stopping)
        ending = settle_output();
    if (ending.failure == FfmpegFailure::None && !m_stopping && m_source)
        remember_reading(*m_source, m_run, m_tail.text());
    conclude(ending);
}

QString FfmpegStepRun::failure_text() const
{
    const QString messages = m_tail.text();
    // A full disk is no fault of the user's files; the folder that filled is what to name.
    if (tells_of_full_disk(messages))
        return full_folder_text(m_step.output);
    const std::optional<int> input = input_without_mapped_stream(messages.toUtf8());
    return input ? m_step.missing_stream_texts.value(*input) : QString();
}

void FfmpegStepRun::on_error(QProcess::ProcessError error)
{
    // Every other error is followed by finished(), which tells the rest.
    if (error == QProcess::FailedToStart)
        conclude({FfmpegFailure::FailedToStart, 0, m_process.errorString()});
}

FfmpegStepEnding FfmpegStepRun::settle_output()
{
    if (only_prints())
        return {};
    const OutputCheck &check = m_step.check ? m_step.check : check_output_not_empty;
    const QString check_text = check(m_temporary);
    if (!check_text.isEmpty())
        return {FfmpegFailure::OutputCheckFailed, 0, check_text};
    const QString told =
        m_step.messages_check ? m_step.messages_check(m_printed, m_tail.text()) : QString();
    if (!told.isEmpty())
        return {FfmpegFailure::OutputCheckFailed, 0, told};
    const PlacedOutput placed =
        m_step.placement == OutputPlacement::KeepExisting
            ? place_under_free_name(m_temporary, m_step.output)
            : PlacedOutput{m_step.output, replace_with(m_temporary, m_step.output)};
    if (!placed.failure.isEmpty())
        return {FfmpegFailure::OutputNotPlaced, 0, placed.failure};
    m_placed = placed.path;
    return {};
}

void FfmpegStepRun::conclude(const FfmpegStepEnding &ending)
{
    if (m_ended)
        return;
    m_kill_timer.stop();
    m_ended = true;
    m_ending = ending;
    if ((m_stopping || ending.failure != FfmpegFailure::None) && !m_temporary.isEmpty())
        QFile::remove(m_temporary);
    else
        m_fraction = 1;
    Q_EMIT ended();
}
