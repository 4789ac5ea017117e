#include "cli/console.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Clears the rest of the terminal's line.
const QString CLEAR_TO_END = QStringLiteral("\x1b[K");

int percent_of(double fraction)
{
    return static_cast<int>(std::floor(std::clamp(fraction, 0.0, 1.0) * 100));
}

} // namespace

int terminal_columns(int fd)
{
    if (!isatty(fd))
        return 0;
    winsize size{};
    // A terminal that does not say its width is taken as the classic 80 columns.
    return ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
}

Console::Console(QIODevice &out, QIODevice &err, int columns)
    : m_out(out)
    , m_err(err)
    , m_columns(columns)
{}

void Console::made(const QString &path)
{
    m_out.write(QFile::encodeName(path) + '\n');
}

void Console::say(const QString &text)
{
    m_out.write(text.toLocal8Bit());
}

void Console::message(const QString &text)
{
    end_progress();
    write_err(QStringLiteral("tavimo: ") + text + QLatin1Char('\n'));
}

void Console::progress(const QString &text, double fraction)
{
    const int percent = percent_of(fraction);
    QString line = QStringLiteral("%1 %2%").arg(text).arg(percent);
    if (m_columns > 0) {
        // One column is kept free: a line that fills the width makes some terminals wrap.
        if (line.size() >= m_columns)
            line = line.right(m_columns - 1);
        if (line == m_shown)
            return;
        m_shown = line;
        m_line_open = true;
        write_err(QLatin1Char('\r') + line + CLEAR_TO_END);
        return;
    }
    const int tenth = percent / 10;
    if (text == m_shown && tenth == m_shown_tenth)
        return;
    m_shown = text;
    m_shown_tenth = tenth;
    write_err(line + QLatin1Char('\n'));
}

void Console::end_progress()
{
    if (m_line_open)
        write_err(QStringLiteral("\n"));
    m_line_open = false;
    m_shown.clear();
    m_shown_tenth = -1;
}

void Console::write_err(const QString &text)
{
    m_err.write(text.toLocal8Bit());
}
