#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A world of its own for one test: a temporary home folder (with the user's cache folder in
// it), current folder and an empty search path (so no real FFmpeg is found by accident), all put
// back when it ends.
class TestWorld
{
public:
    TestWorld();
    ~TestWorld();
    TestWorld(const TestWorld &) = delete;
    TestWorld &operator=(const TestWorld &) = delete;

    QString root() const { return m_dir.path(); }
    QString home() const;
    QString cwd() const;
    // The program's own folder under the user's cache, where temporary folders go when the
    // system's cannot be used.
    QString own_cache() const { return home() + QStringLiteral("/.cache/Tavimo"); }
    // A path below the root; its folder is created.
    QString path(const QString &relative) const;
    // Writes `contents` to a new file below the root and returns its path.
    QString file(const QString &relative, const QByteArray &contents = "x") const;

    // The real Debian ffmpeg, found on the search path the test process started with.
    static QString real_ffmpeg();
    static QString real_ffprobe();
    // Another program on the search path the tests started with, or "".
    static QString real_tool(const QString &name);
    void put_real_ffmpeg_on_path() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_old_home;
    QByteArray m_old_cache;
    QByteArray m_old_path;
    QString m_old_cwd;
};

// The fake FFmpeg helper program copied into `folder` under FFmpeg's name, with its
// behaviour set through the environment (see fake_ffmpeg.cpp) until it goes.
class FakeFfmpeg
{
public:
    explicit FakeFfmpeg(const QString &folder);
    ~FakeFfmpeg();
    FakeFfmpeg(const FakeFfmpeg &) = delete;
    FakeFfmpeg &operator=(const FakeFfmpeg &) = delete;

    QString location() const { return m_location; }
    // Comma lists, one item a run, the last repeating: "0,1", "crash"; "1,0".
    void set_exit(const QString &exits);
    void set_write(const QString &writes);
    // What a written output holds, a comma list as above: "text" (the default), "whole" (a
    // whole file of the kind its name ends with, as the program's output check wants it) or
    // "no-index" (an MP4 left without its index, as on a full disk).
    void set_content(const QString &kind);
    void fail_if(const QString &text);
    void flood_stderr(qint64 bytes);
    // A line each run writes to standard error just before it ends, as FFmpeg's own last
    // words ("Stream map '0:V:0' matches no streams.").
    void say_last(const QString &line);
    // Milliseconds each run takes after writing its output, a comma list as above; "hold"
    // holds the run still until the release file exists (`set_release`), so a test acts on
    // a run that is certainly going on, however slow the machine. Cancel ends a held run;
    // one never released ends by itself after 90 s with status 4.
    void set_sleep_ms(const QString &sleeps);
    void set_release(const QString &release);
    // With "-progress pipe:1", `blocks` progress blocks counting up to `duration_us`, the
    // length a "Duration:" line on standard error also gives.
    void report_progress(int blocks, qint64 duration_us);
    void ignore_polite_stop();
    // Runs with an argument containing `text` wait until the file `release` exists.
    void hold_if(const QString &text, const QString &release);
    // What each reading run (one that only prints, its output "-") prints, and its status.
    void set_reading(const QString &text, int exit_status = 0);
    // The arguments of every run so far, in order.
    QList<QStringList> runs() const;
    // The runs that write a file as the program's plans wrote them: the options every job
    // puts first ("-nostdin -nostats -progress pipe:1") taken off, and temporary output names
    // (".tavimo-part-{owner}-{token}-{name}") shown as the final name. A run without those
    // options
    // is returned whole, so it differs from what a test expects.
    QList<QStringList> plan_runs() const;
    // The reading runs, the job's options taken off as above.
    QList<QStringList> reading_runs() const;

    // The file names of the pictures in the order the last concat list read shows them: each
    // segment it lists traced back, through the prepared pictures it shows, to the pictures
    // that were prepared, however many pictures a segment holds.
    QStringList concat_order() const;

    struct Event
    {
        QString what; // "start", or "end" when a run ended by itself
        qint64 pid = 0;
        QString output;
    };
    // When runs began and ended, in the order they did.
    QList<Event> timeline() const;

private:
    QString m_location;
    QString m_log;
    QString m_timeline;
    QString m_concat_copy;
};
