#pragma once

#include "tests/support/test_world.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// How the program ended and what it wrote.
struct Ended
{
    QProcess::ExitStatus how = QProcess::CrashExit;
    int status = -1;
    QStringList out; // the lines of standard output
    QString err;
};

// A world for the program run as a command (the built program, whose path the test gets in
// TAVIMO_PROGRAM): its own home, current folder and temporary folder "tmp", the real FFmpeg
// on the search path, and no display at all.
class CommandWorld
{
public:
    CommandWorld();

    void start(QProcess &process, const QStringList &arguments) const;
    // Runs the program to its end.
    Ended run(const QStringList &arguments) const;

    // A short white clip with a tone, and a one-colour picture, in the current folder.
    QString clip(const QString &name, double seconds = 0.5) const;
    QString picture(const QString &name, const QString &colour) const;

    TestWorld world;
    const QString tmp;
    const QString out; // "out" in the current folder
};

// Every entry of `folder`, hidden ones included, by name.
QStringList entries_of(const QString &folder);

// The processes whose command line holds `text`, as "{pid} {command line}".
QStringList processes_naming(const QString &text);
