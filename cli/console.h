#pragma once

#include <QString>

class QIODevice;

// What the command line says: the files made on standard output, one a line, for scripts;
// progress and messages on standard error, for people. On a terminal the progress is one
// line that keeps being rewritten; elsewhere (a log, a pipe) it is plain lines, one for each
// tenth of the way and each new step.
class Console
{
public:
    // `columns`: the terminal's width, which a progress line must stay under to be
    // rewritten in place; 0 when standard error is no terminal.
    Console(QIODevice &out, QIODevice &err, int columns);
    Console(const Console &) = delete;
    Console &operator=(const Console &) = delete;

    void made(const QString &path);
    // A text for standard output as it is: the help, the version.
    void say(const QString &text);
    // A message of its own: lines after "tavimo: " on the first.
    void message(const QString &text);
    // `text` with `fraction` (0 to 1) of the work done.
    void progress(const QString &text, double fraction);
    // Ends the progress line, so whatever follows starts on a line of its own.
    void end_progress();

private:
    void write_err(const QString &text);

    QIODevice &m_out;
    QIODevice &m_err;
    int m_columns;
    QString m_shown; // the progress text last written
    int m_shown_tenth = -1;
    bool m_line_open = false;
};

// The width of the terminal at `fd`, or 0 when it is none.
int terminal_columns(int fd);
