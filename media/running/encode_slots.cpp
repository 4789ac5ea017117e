#include "media/running/encode_slots.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>

int encodes_at_a_time(int cores, std::optional<qint64> available_memory)
{
    int slots = std::max(1, cores / CORES_PER_ENCODE);
    if (available_memory)
        slots = std::min<qint64>(slots, *available_memory / ENCODE_PEAK_BYTES);
    return std::max(1, slots);
}

int encodes_at_a_time()
{
    return encodes_at_a_time(QThread::idealThreadCount(), available_memory());
}

int picture_runs_at_a_time()
{
    return std::max(1, QThread::idealThreadCount());
}

std::optional<qint64> available_memory()
{
#ifdef Q_OS_LINUX
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return std::nullopt;
    static const QRegularExpression line(QStringLiteral("^MemAvailable:\\s+(\\d+) kB$"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(meminfo.readAll()));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong() * 1024;
#else
    return std::nullopt;
#endif
}
