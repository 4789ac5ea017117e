#pragma once

#include "media/plans/ffmpeg_plan.h"

#include <QList>
#include <QString>
#include <QStringList>

// What every benchmark shares: printing, test pictures made by FFmpeg, timing a plan run by
// the program's job runner and the same commands run bare.

void say(const QString &text);

// What every benchmark is given on its command line: [ffmpeg] [amount] [folder]; FFmpeg from
// the search path, `default_amount`, and `scratch` when left out.
struct BenchArgs
{
    QString ffmpeg;
    int amount = 0;
    QString root;
};
BenchArgs bench_args(const QStringList &args, int default_amount, const QString &scratch);

// A 4000×3000 picture source of FFmpeg's lavfi with varied content, so the encoder meets
// flat areas, fine detail and noise alike.
QString picture_source(int index);

// "{folder}/{stem}_{index:03}.{suffix}".
QString numbered(const QString &folder, const QString &stem, int index, const QString &suffix);

// The plan that writes `count` test pictures "picture_NNN.jpg" into `folder`.
FfmpegPlan make_pictures_plan(const QString &folder, int count);

// The plan that writes a test clip `clip` of `size` ("1920x1080"), 30 fps, `seconds` long
// with a tone, H.264 with `video_options` after the preset, and AAC.
FfmpegPlan make_clip_plan(const QString &clip,
                          const QString &size,
                          int seconds,
                          const QStringList &video_options = {});

// Milliseconds the job runner took for `plan`, or -1 when it did not succeed.
qint64 run_job(const QString &ffmpeg, const FfmpegPlan &plan, int max_parallel);

// Milliseconds that `runs` (FFmpeg's arguments each, "-y" included) took as bare commands
// started by xargs, `parallel` at a time; -1 when one failed.
qint64 run_bare(const QString &ffmpeg, const QList<QStringList> &runs, int parallel);

// The same for runs of any lengths, each one shell command line for xargs, as a person
// would hand them to it.
qint64 run_bare_lines(const QString &ffmpeg, const QList<QStringList> &runs, int parallel);

// The sources the slideshow benchmarks share, made into `root`: `count` pictures of
// 4000×3000 with varied content and 7 s of music, cores at a time.
struct SlideshowSources
{
    QStringList pictures;
    QString music;
};
// Empty pictures when making them failed.
SlideshowSources make_slideshow_sources(const QString &ffmpeg, const QString &root, int count);

// How many times the slideshow benchmarks make each build, taking turns.
constexpr int BENCH_ROUNDS = 2;
// The better of a time so far (-1 for none yet) and a new one, in milliseconds.
qint64 best_time(qint64 so_far, qint64 took);

// An empty folder at `path` for one build: what an earlier run left there goes, so the
// program's output never takes a free name beside an old one.
void fresh_build_folder(const QString &path);

// A plan's stages by hand: its files written, then each stage's commands as bare command
// lines, `parallel` at a time, printing each stage's time. Milliseconds, or -1.
qint64 run_plan_by_hand(const QString &ffmpeg, const FfmpegPlan &plan, int parallel);

// The largest resident memory of any child that has ended, in MiB.
long largest_child_mib();

// Whether the two files hold the same bytes (and exist).
bool same_bytes(const QString &one, const QString &other);

QString seconds(qint64 ms);
QString ratio(qint64 numerator, qint64 denominator);
