#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// Cuts a stream of bytes into lines as they arrive, however the reads split them. "\n",
// "\r\n" and a lone "\r" (FFmpeg's status line) each end a line. A line is kept up to
// `max_line` bytes and the rest of it dropped, so a child that never ends a line costs no
// memory.
class LineSplitter
{
public:
    explicit LineSplitter(qsizetype max_line = 4096)
        : m_max_line(max_line)
    {}
    // The lines that `bytes` completes, without their line ends.
    QList<QByteArray> feed(QByteArrayView bytes);

private:
    QByteArray m_partial;
    qsizetype m_max_line;
    bool m_after_cr = false;
};

// One block of FFmpeg's "-progress" output.
struct ProgressReport
{
    std::optional<double> out_seconds; // how much output is written, when FFmpeg says
    bool ended = false;                // "progress=end": the last block of the run
};

// Reads the key=value lines FFmpeg writes with "-progress"; each block ends with
// "progress=continue" or "progress=end". The output time is taken from out_time_us, else
// out_time_ms (microseconds too, despite its name), else out_time.
class ProgressReader
{
public:
    QList<ProgressReport> feed(QByteArrayView bytes);

private:
    void take(QByteArrayView key, QByteArrayView value, QList<ProgressReport> &reports);

    LineSplitter m_lines;
    std::optional<double> m_us;
    std::optional<double> m_ms;
    std::optional<double> m_clock;
};

// "HH:MM:SS" with an optional fraction and sign, as FFmpeg writes times, in seconds:
// "00:01:02.50" gives 62.5. Anything else ("N/A") gives nothing.
std::optional<double> clock_seconds(QByteArrayView text);

// The input's length from a line of FFmpeg's messages, "  Duration: 00:01:02.50, start: …";
// nothing for other lines and for "Duration: N/A".
std::optional<double> duration_in_line(QByteArrayView line);

// `done` of `total`, from 0 to 1; 0 while the total is not known.
double progress_fraction(double done, double total);
