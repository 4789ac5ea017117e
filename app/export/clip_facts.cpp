#include "app/export/clip_facts.h"

#include "media/reading/media_probe.h"
#include "media/running/ffmpeg_locator.h"

#include <QEventLoop>
#include <QFileInfo>

ClipFacts::ClipFacts(QObject *parent)
    : QObject(parent)
{}

ClipFacts::~ClipFacts() = default;

void ClipFacts::follow(const QString &video)
{
    const QString trimmed = video.trimmed();
    if (trimmed == m_video)
        return;
    m_video = trimmed;
    stop();
    m_facts = {};
    m_probed = false;
    if (m_wanted)
        probe();
    else
        Q_EMIT changed();
}

void ClipFacts::set_wanted(bool wanted)
{
    m_wanted = wanted;
    if (m_wanted && !m_probed)
        probe();
}

void ClipFacts::stop()
{
    m_probe.reset();
}

void ClipFacts::probe()
{
    m_probed = true;
    const QString ffmpeg = find_ffmpeg();
    if (ffmpeg.isEmpty() || !QFileInfo(m_video).isFile()) {
        Q_EMIT changed();
        return;
    }
    m_probe = std::make_unique<MediaProbe>(ffmpeg, m_video);
    connect(m_probe.get(), &MediaProbe::finished, this, [this](const MediaFacts &facts) {
        m_facts = facts;
        // Deleted once the signal that calls this has returned.
        m_probe.release()->deleteLater();
        Q_EMIT changed();
    });
    m_probe->start();
}

void ClipFacts::wait_for_probe()
{
    if (!m_probe)
        return;
    QEventLoop loop;
    connect(this, &ClipFacts::changed, &loop, &QEventLoop::quit);
    // The probe ends by itself within its own time limit.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
