#include "operations/blocking_run.h"

#include "media/reading/media_probe.h"
#include "operations/operation.h"

#include <QEventLoop>

#include <optional>

namespace {

// Tells `front` everything and the loop when the operation has ended.
class EndingFront : public OperationFront
{
public:
    EndingFront(OperationFront &front, QEventLoop &loop)
        : m_front(front)
        , m_loop(loop)
    {}

    bool ended() const { return m_ended; }

    LimitAnswer go_past_limit(const LimitQuestion &question) override
    {
        return m_front.go_past_limit(question);
    }
    void began() override { m_front.began(); }
    void progressed(const OperationProgress &progress) override { m_front.progressed(progress); }
    void warned(const QString &text) override { m_front.warned(text); }
    void made(const QStringList &paths) override
    {
        m_front.made(paths);
        end();
    }
    void failed(const OperationFailure &failure) override
    {
        m_front.failed(failure);
        end();
    }
    void cancelled(const QStringList &kept) override
    {
        m_front.cancelled(kept);
        end();
    }

private:
    void end()
    {
        m_ended = true;
        m_loop.quit();
    }

    OperationFront &m_front;
    QEventLoop &m_loop;
    bool m_ended = false;
};

} // namespace

void run_to_end(Operation &operation, OperationFront &front, const std::function<void()> &started)
{
    QEventLoop loop;
    EndingFront ending(front, loop);
    operation.start(ending);
    if (started && !ending.ended())
        started();
    while (!ending.ended())
        loop.exec();
}

MediaFacts probe_to_end(const QString &program, const QString &file)
{
    MediaProbe probe(program, file);
    QEventLoop loop;
    std::optional<MediaFacts> facts;
    QObject::connect(&probe, &MediaProbe::finished, &loop, [&](const MediaFacts &learnt) {
        facts = learnt;
        loop.quit();
    });
    probe.start();
    while (!facts)
        loop.exec();
    return *facts;
}
