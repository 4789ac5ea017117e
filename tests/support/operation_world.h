#pragma once

#include "operations/operation.h"
#include "tests/support/test_world.h"

#include <QDir>
#include <QStringList>
#include <QTest>

#include <optional>

// A front that writes down everything an operation tells it, one line an event, and answers
// a limit question as the test chose.
struct RecordingFront : OperationFront
{
    LimitAnswer answer = LimitAnswer::Stop;

    QStringList events;
    QStringList made_paths;
    std::optional<OperationFailure> failure;
    bool ended = false;

    LimitAnswer go_past_limit(const LimitQuestion &question) override
    {
        QStringList names;
        for (const LimitWarning &warning : question.warnings)
            names << warning.format_name;
        events << QStringLiteral("limit: %1 fits up to %2")
                      .arg(names.join(QLatin1Char(' ')))
                      .arg(question.fitting_end);
        return answer;
    }
    void began() override { events << QStringLiteral("began"); }
    void progressed(const OperationProgress &) override {}
    void warned(const QString &text) override { events << QStringLiteral("warned: ") + text; }
    void made(const QStringList &paths) override
    {
        made_paths = paths;
        end(QStringLiteral("made"));
    }
    void failed(const OperationFailure &ended_with) override
    {
        failure = ended_with;
        end(QStringLiteral("failed"));
    }
    void cancelled(const QStringList &kept) override
    {
        end(QStringLiteral("cancelled: ") + kept.join(QLatin1Char(' ')));
    }

private:
    void end(const QString &event)
    {
        events << event;
        ended = true;
    }
};

// A world for running operations: the fake FFmpeg where the program finds it, writing whole
// files, a clip and a picture to read, and the output folder the requests name.
struct OperationWorld
{
    OperationWorld() { fake.set_content(QStringLiteral("whole")); }

    TestWorld world;
    FakeFfmpeg fake{world.cwd()};
    QString video = world.file(QStringLiteral("clip.mp4"));
    QString picture = world.file(QStringLiteral("cover.png"));
    QString out = world.root() + QStringLiteral("/out");

    // Every name in the output folder, hidden ones included, sorted.
    QStringList out_entries() const
    {
        return QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                   QDir::Name);
    }
};

// Starts `operation` on `front` and waits until it has ended.
inline bool run_until_ended(Operation &operation, RecordingFront &front)
{
    operation.start(front);
    return QTest::qWaitFor([&] { return front.ended; }, 60000);
}
