#pragma once

#include "media/running/ffmpeg_job.h"
#include "tests/support/test_world.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

// A test world with the fake FFmpeg and an output folder, for running plans.
struct JobWorld
{
    JobWorld();

    TestWorld world;
    FakeFfmpeg fake{world.root() + QStringLiteral("/bin")};
    QString out_folder = world.root() + QStringLiteral("/out");

    QString out(const QString &name) const { return out_folder + QLatin1Char('/') + name; }
    // Every name in the output folder, hidden ones included, sorted.
    QStringList out_entries() const;
    // The pids of the runs that began, in order.
    QList<qint64> started() const;
    int ended_count() const;
};

// A step of the fake: `marks` are arguments the fake's hold and fail options look for.
FfmpegStep fake_step(const QString &output,
                     const QStringList &marks = {},
                     const QString &label = {},
                     double expected_seconds = 0);

// One progress signal as "stage/finished/of fraction label", then " [stage label]" when the
// stage has one.
struct ProgressLog
{
    explicit ProgressLog(FfmpegJob &job);
    QStringList lines;
    QList<double> fractions;
};

// The result of the one finished() signal `spy` holds.
FfmpegJobResult result_of(const QSignalSpy &spy);

// `plan` run to its end by the real FFmpeg, `max_parallel` steps at a time.
FfmpegJobResult run_to_end(const FfmpegPlan &plan, int max_parallel = 1);

// Qt Test's own message handler stands in front of the strict one while a test function
// runs, so each test function asks for the failure itself (call it from init()).
inline void fail_on_child_left_running()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Destroyed while process")));
}
