#include "media/running/ffmpeg_progress.h"

#include <algorithm>
#include <cmath>

namespace {

std::optional<double> number(QByteArrayView text)
{
    bool ok = false;
    const double value = text.toByteArray().toDouble(&ok); // always the C locale
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

bool all_digits(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

QList<QByteArray> LineSplitter::feed(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    for (const char c : bytes) {
        const bool lf_after_cr = c == '\n' && m_after_cr;
        m_after_cr = c == '\r';
        if (lf_after_cr)
            continue;
        if (c == '\n' || c == '\r') {
            lines << m_partial;
            m_partial.clear();
        } else if (m_partial.size() < m_max_line) {
            m_partial += c;
        }
    }
    return lines;
}

QList<ProgressReport> ProgressReader::feed(QByteArrayView bytes)
{
    QList<ProgressReport> reports;
    for (const QByteArray &line : m_lines.feed(bytes)) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            take(QByteArrayView(line).first(equals).trimmed(),
                 QByteArrayView(line).sliced(equals + 1).trimmed(),
                 reports);
    }
    return reports;
}

void ProgressReader::take(QByteArrayView key, QByteArrayView value, QList<ProgressReport> &reports)
{
    if (key == "out_time_us") {
        m_us = number(value);
    } else if (key == "out_time_ms") {
        m_ms = number(value);
    } else if (key == "out_time") {
        m_clock = clock_seconds(value);
    } else if (key == "progress") {
        std::optional<double> seconds = m_clock;
        if (m_ms)
            seconds = *m_ms / 1e6;
        if (m_us)
            seconds = *m_us / 1e6;
        reports << ProgressReport{seconds, value == "end"};
        m_us = m_ms = m_clock = std::nullopt;
    }
}

std::optional<double> clock_seconds(QByteArrayView text)
{
    const bool negative = text.startsWith('-');
    const QList<QByteArray> parts = text.sliced(negative ? 1 : 0).toByteArray().split(':');
    if (parts.size() != 3 || !all_digits(parts[0]) || !all_digits(parts[1]))
        return std::nullopt;
    // Two digits, then a fraction or nothing.
    const QByteArrayView seconds_text = parts[2];
    const qsizetype point = seconds_text.indexOf('.');
    const QByteArrayView whole = point < 0 ? seconds_text : seconds_text.first(point);
    if (whole.size() != 2 || !all_digits(whole) ||
        (point >= 0 && !all_digits(seconds_text.sliced(point + 1))))
        return std::nullopt;
    const std::optional<double> seconds = number(seconds_text);
    const int minutes = parts[1].toInt();
    if (!seconds || minutes > 59 || *seconds >= 60)
        return std::nullopt;
    const double total = parts[0].toDouble() * 3600 + minutes * 60 + *seconds;
    return negative ? -total : total;
}

std::optional<double> duration_in_line(QByteArrayView line)
{
    const QByteArrayView key = "Duration:";
    const QByteArrayView text = line.trimmed();
    if (!text.startsWith(key))
        return std::nullopt;
    const QByteArrayView rest = text.sliced(key.size()).trimmed();
    const qsizetype comma = rest.indexOf(',');
    return clock_seconds(comma < 0 ? rest : rest.first(comma));
}

double progress_fraction(double done, double total)
{
    if (!(total > 0) || !std::isfinite(total) || !(done > 0))
        return 0;
    return std::min(1.0, done / total);
}
