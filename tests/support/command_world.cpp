#include "tests/support/command_world.h"

#include "tests/support/media_probe.h"
#include "tests/support/run_tool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

CommandWorld::CommandWorld()
    : tmp(world.root() + QStringLiteral("/tmp"))
    , out(world.cwd() + QStringLiteral("/out"))
{
    QDir().mkpath(tmp);
}

void CommandWorld::start(QProcess &process, const QStringList &arguments) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), QFileInfo(TestWorld::real_ffmpeg()).path());
    environment.insert(QStringLiteral("TMPDIR"), tmp);
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(world.cwd());
    process.start(qEnvironmentVariable("TAVIMO_PROGRAM"), arguments);
}

Ended CommandWorld::run(const QStringList &arguments) const
{
    QProcess process;
    start(process, arguments);
    if (!process.waitForFinished(300000))
        process.kill();
    process.waitForFinished();
    const QString lines = QString::fromLocal8Bit(process.readAllStandardOutput());
    return {process.exitStatus(),
            process.exitCode(),
            lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

QString CommandWorld::clip(const QString &name, double seconds) const
{
    const QString path = world.cwd() + QLatin1Char('/') + name;
    const QString length = QString::number(seconds);
    run_tool(TestWorld::real_ffmpeg(),
             {QStringLiteral("-y"),
              QStringLiteral("-v"),
              QStringLiteral("error"),
              QStringLiteral("-f"),
              QStringLiteral("lavfi"),
              QStringLiteral("-i"),
              QStringLiteral("color=c=white:s=160x120:r=10:d=") + length,
              QStringLiteral("-f"),
              QStringLiteral("lavfi"),
              QStringLiteral("-i"),
              QStringLiteral("sine=frequency=440:duration=") + length,
              QStringLiteral("-pix_fmt"),
              QStringLiteral("yuv420p"),
              QStringLiteral("-shortest"),
              path});
    return path;
}

QString CommandWorld::picture(const QString &name, const QString &colour) const
{
    const QString path = world.cwd() + QLatin1Char('/') + name;
    make_picture(path, colour, 64, 48);
    return path;
}

QStringList entries_of(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QStringList processes_naming(const QString &text)
{
    QStringList found;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (pid.toLongLong() <= 0 || !cmdline.open(QIODevice::ReadOnly))
            continue;
        const QString line = QString::fromLocal8Bit(cmdline.readAll().replace('\0', ' '));
        if (line.contains(text))
            found << pid + QLatin1Char(' ') + line;
    }
    return found;
}
