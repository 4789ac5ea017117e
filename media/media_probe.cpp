#include "media/media_probe.h"

#include "media/child_process.h"
#include "media/ffmpeg_command.h"

#include <QProcess>
#include <QTimer>

#include <utility>

QStringList media_probe_arguments(const QString &file)
{
    return QStringList{QStringLiteral("-hide_banner")} + video_input(file);
}

MediaProbe::MediaProbe(const QString &program, const QString &file, QObject *parent)
    : QObject(parent)
    , m_program(program)
    , m_file(file)
    , m_process(std::make_unique<QProcess>())
    , m_limit(new QTimer(this))
{
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setStandardInputFile(QProcess::nullDevice());
    end_with_parent(*m_process);
    m_limit->setSingleShot(true);
    connect(m_limit, &QTimer::timeout, this, [this] {
        m_process->kill();
        end({});
    });
    connect(m_process.get(), &QProcess::finished, this, [this] {
        end(media_facts(m_process->readAll()));
    });
    connect(m_process.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end({});
    });
}

MediaProbe::~MediaProbe()
{
    m_process->disconnect(this);
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished();
    }
}

void MediaProbe::start()
{
    m_limit->start(PROBE_MILLISECONDS);
    m_process->start(m_program, media_probe_arguments(m_file));
}

void MediaProbe::end(const MediaFacts &facts)
{
    if (std::exchange(m_ended, true))
        return;
    m_limit->stop();
    Q_EMIT finished(facts);
}
