#include "tests/support/test_world.h"

#include "media/running/ffmpeg_locator.h"
#include "tests/support/source_descriptions.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>

#include <utility>

namespace {

const char *const FAKE_VARIABLES[] = {"FAKE_FFMPEG_LOG",
                                      "FAKE_FFMPEG_CONCAT_COPY",
                                      "FAKE_FFMPEG_EXIT",
                                      "FAKE_FFMPEG_WRITE",
                                      "FAKE_FFMPEG_CONTENT",
                                      "FAKE_FFMPEG_FAIL_IF",
                                      "FAKE_FFMPEG_STDERR_BYTES",
                                      "FAKE_FFMPEG_LAST_WORDS",
                                      "FAKE_FFMPEG_READ_TEXT",
                                      "FAKE_FFMPEG_READ_EXIT",
                                      "FAKE_FFMPEG_SLEEP_MS",
                                      "FAKE_FFMPEG_DURATION_US",
                                      "FAKE_FFMPEG_PROGRESS_STEPS",
                                      "FAKE_FFMPEG_IGNORE_TERM",
                                      "FAKE_FFMPEG_TIMELINE",
                                      "FAKE_FFMPEG_HOLD_IF",
                                      "FAKE_FFMPEG_RELEASE"};

QByteArray start_path()
{
    static const QByteArray path = qgetenv("PATH");
    return path;
}

QString on_start_path(const QString &name)
{
    return QStandardPaths::findExecutable(
        name, QString::fromLocal8Bit(start_path()).split(QDir::listSeparator()));
}

} // namespace

TestWorld::TestWorld()
    : m_old_home(qgetenv("HOME"))
    , m_old_cache(qgetenv("XDG_CACHE_HOME"))
    , m_old_path(start_path())
    , m_old_cwd(QDir::currentPath())
{
    install_strict_message_handler();
    QDir(root()).mkpath(QStringLiteral("home"));
    QDir(root()).mkpath(QStringLiteral("cwd"));
    QDir(root()).mkpath(QStringLiteral("empty_bin"));
    qputenv("HOME", home().toLocal8Bit());
    // The user's cache folder is the world's too: the program may keep its temporary folders there.
    qunsetenv("XDG_CACHE_HOME");
    qputenv("PATH", path(QStringLiteral("empty_bin")).toLocal8Bit());
    QDir::setCurrent(cwd());
}

TestWorld::~TestWorld()
{
    QDir::setCurrent(m_old_cwd);
    qputenv("HOME", m_old_home);
    if (!m_old_cache.isNull())
        qputenv("XDG_CACHE_HOME", m_old_cache);
    qputenv("PATH", m_old_path);
}

QString TestWorld::home() const
{
    return root() + QStringLiteral("/home");
}

QString TestWorld::cwd() const
{
    return root() + QStringLiteral("/cwd");
}

QString TestWorld::path(const QString &relative) const
{
    const QString full = QDir(root()).filePath(relative);
    QDir().mkpath(QFileInfo(full).path());
    return full;
}

QString TestWorld::file(const QString &relative, const QByteArray &contents) const
{
    const QString full = path(relative);
    QFile out(full);
    if (out.open(QIODevice::WriteOnly))
        out.write(contents);
    return full;
}

QString TestWorld::real_ffmpeg()
{
    return on_start_path(QStringLiteral("ffmpeg"));
}

QString TestWorld::real_ffprobe()
{
    return on_start_path(QStringLiteral("ffprobe"));
}

QString TestWorld::real_tool(const QString &name)
{
    return on_start_path(name);
}

void TestWorld::put_real_ffmpeg_on_path() const
{
    qputenv("PATH", QFileInfo(real_ffmpeg()).path().toLocal8Bit());
}

FakeFfmpeg::FakeFfmpeg(const QString &folder)
    : m_location(QDir(folder).filePath(ffmpeg_file_name()))
    , m_log(QDir(folder).filePath(QStringLiteral("fake_ffmpeg.log")))
    , m_timeline(QDir(folder).filePath(QStringLiteral("fake_ffmpeg.timeline")))
    , m_concat_copy(QDir(folder).filePath(QStringLiteral("fake_ffmpeg.concat")))
{
    QDir().mkpath(folder);
    QFile::copy(qEnvironmentVariable("TAVIMO_FAKE_FFMPEG"), m_location);
    QFile::setPermissions(m_location, QFile::permissions(m_location) | QFile::ExeUser);
    qputenv("FAKE_FFMPEG_LOG", m_log.toLocal8Bit());
    qputenv("FAKE_FFMPEG_TIMELINE", m_timeline.toLocal8Bit());
    qputenv("FAKE_FFMPEG_CONCAT_COPY", m_concat_copy.toLocal8Bit());
    // A video needs no colour conversion unless a test says otherwise.
    set_reading(HD_BT709_DESCRIPTION);
}

FakeFfmpeg::~FakeFfmpeg()
{
    for (const char *name : FAKE_VARIABLES)
        qunsetenv(name);
}

void FakeFfmpeg::set_exit(const QString &exits)
{
    qputenv("FAKE_FFMPEG_EXIT", exits.toLocal8Bit());
}

void FakeFfmpeg::set_write(const QString &writes)
{
    qputenv("FAKE_FFMPEG_WRITE", writes.toLocal8Bit());
}

void FakeFfmpeg::set_content(const QString &kind)
{
    qputenv("FAKE_FFMPEG_CONTENT", kind.toLocal8Bit());
}

void FakeFfmpeg::fail_if(const QString &text)
{
    qputenv("FAKE_FFMPEG_FAIL_IF", text.toUtf8());
}

void FakeFfmpeg::flood_stderr(qint64 bytes)
{
    qputenv("FAKE_FFMPEG_STDERR_BYTES", QByteArray::number(bytes));
}

void FakeFfmpeg::say_last(const QString &line)
{
    qputenv("FAKE_FFMPEG_LAST_WORDS", line.toUtf8());
}

void FakeFfmpeg::set_sleep_ms(const QString &sleeps)
{
    qputenv("FAKE_FFMPEG_SLEEP_MS", sleeps.toLocal8Bit());
}

void FakeFfmpeg::set_release(const QString &release)
{
    qputenv("FAKE_FFMPEG_RELEASE", release.toLocal8Bit());
}

void FakeFfmpeg::report_progress(int blocks, qint64 duration_us)
{
    qputenv("FAKE_FFMPEG_PROGRESS_STEPS", QByteArray::number(blocks));
    qputenv("FAKE_FFMPEG_DURATION_US", QByteArray::number(duration_us));
}

void FakeFfmpeg::ignore_polite_stop()
{
    qputenv("FAKE_FFMPEG_IGNORE_TERM", "1");
}

void FakeFfmpeg::hold_if(const QString &text, const QString &release)
{
    qputenv("FAKE_FFMPEG_HOLD_IF", text.toUtf8());
    qputenv("FAKE_FFMPEG_RELEASE", release.toLocal8Bit());
}

QList<FakeFfmpeg::Event> FakeFfmpeg::timeline() const
{
    QFile file(m_timeline);
    QList<Event> events;
    if (!file.open(QIODevice::ReadOnly))
        return events;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() >= 3)
            events << Event{
                QString::fromUtf8(parts[0]),
                parts[1].toLongLong(),
                QString::fromLocal8Bit(line.mid(parts[0].size() + parts[1].size() + 2))};
    }
    return events;
}

void FakeFfmpeg::set_reading(const QString &text, int exit_status)
{
    qputenv("FAKE_FFMPEG_READ_TEXT", text.toUtf8());
    qputenv("FAKE_FFMPEG_READ_EXIT", QByteArray::number(exit_status));
}

QList<QStringList> FakeFfmpeg::reading_runs() const
{
    const QStringList job_options{QStringLiteral("-nostdin"),
                                  QStringLiteral("-nostats"),
                                  QStringLiteral("-progress"),
                                  QStringLiteral("pipe:1")};
    QList<QStringList> result;
    for (const QStringList &run : runs()) {
        if (run.last() == QLatin1String("-"))
            result << (run.mid(0, job_options.size()) == job_options ? run.mid(job_options.size())
                                                                     : run);
    }
    return result;
}

QList<QStringList> FakeFfmpeg::plan_runs() const
{
    const QStringList job_options{QStringLiteral("-nostdin"),
                                  QStringLiteral("-nostats"),
                                  QStringLiteral("-progress"),
                                  QStringLiteral("pipe:1")};
    static const QRegularExpression temporary(
        QStringLiteral("(?:^\\./)?\\.tavimo-part-[0-9]+-[0-9a-f]{6}-"));
    QList<QStringList> result;
    for (QStringList run : runs()) {
        if (run.last() == QLatin1String("-"))
            continue;
        if (run.mid(0, job_options.size()) == job_options) {
            run = run.mid(job_options.size());
            run.last().replace(temporary, QString());
        }
        result << run;
    }
    return result;
}

QStringList FakeFfmpeg::concat_order() const
{
    // What each file was made from: the inputs of the run that wrote it, in order. A segment
    // reads its pictures, as many as the machine's slots gave it, and with crossfades first
    // the picture before them, which fades into its first.
    QHash<QString, QStringList> made_from;
    for (const QStringList &run : plan_runs()) {
        QStringList inputs;
        for (qsizetype i = 0; i + 1 < run.size(); ++i) {
            if (run[i] == QLatin1String("-i"))
                inputs << QFileInfo(run[i + 1]).fileName();
        }
        if (!inputs.isEmpty())
            made_from.insert(QFileInfo(run.last()).fileName(), inputs);
    }
    QFile list(m_concat_copy);
    if (!list.open(QIODevice::ReadOnly))
        return {QStringLiteral("no concat list was read")};
    static const QRegularExpression file_line(QStringLiteral("^file '(.*)'$"));
    QStringList order;
    QString last_prepared;
    for (const QByteArray &line : list.readAll().split('\n')) {
        const QRegularExpressionMatch match = file_line.match(QString::fromUtf8(line));
        if (!match.hasMatch())
            continue;
        const QString segment = QFileInfo(match.captured(1)).fileName();
        if (!made_from.contains(segment)) {
            order << QStringLiteral("unknown ") + segment;
            continue;
        }
        // Its prepared pictures ("image_001.png" …), not a logo it also reads.
        QStringList prepared = made_from.value(segment).filter(
            QRegularExpression(QStringLiteral("^image_\\d+\\.png$")));
        if (prepared.isEmpty()) {
            order << QStringLiteral("no pictures in ") + segment;
            continue;
        }
        const QString fades_from = std::exchange(last_prepared, prepared.last());
        if (prepared.first() == fades_from)
            prepared.removeFirst();
        // Each prepared picture back to the chosen picture it was made from.
        for (QString name : prepared) {
            for (int step = 0; step < 2 && made_from.value(name).size() == 1; ++step)
                name = made_from.value(name).first();
            order << name;
        }
    }
    return order;
}

QList<QStringList> FakeFfmpeg::runs() const
{
    QFile log(m_log);
    QList<QStringList> result;
    if (!log.open(QIODevice::ReadOnly))
        return result;
    const QList<QByteArray> lines = log.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (!line.isEmpty())
            result << QString::fromUtf8(line).split(QChar(0x1f));
    }
    return result;
}
