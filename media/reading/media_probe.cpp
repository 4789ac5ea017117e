#include "media/reading/media_probe.h"

#include "media/reading/mp4_index.h"
#include "media/reading/picture_listing.h"
#include "media/running/child_process.h"
#include "media/running/ffmpeg_command.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QThreadPool>
#include <QTimer>

#include <utility>

QStringList media_probe_arguments(const QString &file)
{
    // A still picture has no length of its own to list.
    if (has_picture_ending(file))
        return QStringList{QStringLiteral("-hide_banner")} + video_input(file);
    return QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-copyts")} +
           video_input(file) + picture_listing_arguments();
}

MediaProbe::MediaProbe(const QString &program, const QString &file, QObject *parent)
    : QObject(parent)
    , m_program(program)
    , m_file(file)
    , m_process(std::make_unique<QProcess>())
    , m_limit(new QTimer(this))
{
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->setStandardInputFile(QProcess::nullDevice());
    end_with_parent(*m_process);
    m_limit->setSingleShot(true);
    connect(m_limit, &QTimer::timeout, this, [this] {
        m_process->kill();
        // A listing cut short ends too early: the file's stated length stands in for it.
        end(media_facts(m_process->readAllStandardError()));
    });
    connect(m_process.get(),
            &QProcess::finished,
            this,
            [this](int exit_code, QProcess::ExitStatus status) {
                const QByteArray messages = m_process->readAllStandardError();
                const QByteArray listing = m_process->readAllStandardOutput();
                const MediaFacts facts = media_facts(messages, listing);
                // Only a run that read the whole file knows its length; a still picture's
                // probe ends with FFmpeg's error and is cheap to ask again.
                if (status == QProcess::NormalExit && exit_code == 0 && m_stamp &&
                    !facts.unopened) {
                    remember_media_facts(*m_stamp, m_program, facts);
                    remember_listing(*m_stamp, QString::fromUtf8(messages), listing);
                }
                end(facts);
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
    m_stamp = source_stamp(m_file);
    if (const std::optional<MediaFacts> known = cached_media_facts(m_program, m_file)) {
        // Told once the caller is back in the event loop, as after a run.
        QMetaObject::invokeMethod(
            this, [this, facts = *known] { end(facts); }, Qt::QueuedConnection);
        return;
    }
    m_limit->start(PROBE_MILLISECONDS);
    if (const std::optional<IndexedSource> known = cached_indexed_source(m_file)) {
        QMetaObject::invokeMethod(
            this, [this, facts = known->facts] { end(facts); }, Qt::QueuedConnection);
        return;
    }
    read_index();
}

void MediaProbe::read_index()
{
    QCoreApplication *const application = QCoreApplication::instance();
    if (!application || has_picture_ending(m_file)) {
        run_ffmpeg();
        return;
    }
    // Off the event loop's thread: a file on a stalled mount must not hold the window. The
    // answer comes back on the application's thread, where probes live and are deleted.
    QThreadPool::globalInstance()->start(
        [application, probe = QPointer<MediaProbe>(this), file = m_file] {
            const std::optional<IndexedSource> indexed = indexed_source_of(file);
            QMetaObject::invokeMethod(
                application,
                [probe, indexed] {
                    if (probe)
                        probe->indexed(indexed);
                },
                Qt::QueuedConnection);
        });
}

void MediaProbe::indexed(const std::optional<IndexedSource> &source)
{
    if (m_ended)
        return;
    if (!source) {
        run_ffmpeg();
        return;
    }
    if (m_stamp)
        remember_indexed_source(*m_stamp, *source);
    end(source->facts);
}

void MediaProbe::run_ffmpeg()
{
    m_process->start(m_program, media_probe_arguments(m_file));
}

void MediaProbe::end(const MediaFacts &facts)
{
    if (std::exchange(m_ended, true))
        return;
    m_limit->stop();
    Q_EMIT finished(facts);
}
