#include "media/outputs/numbered_path.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Where the extension of the file `path` names begins: its last dot, unless that dot
// starts the name; the end of `path` when there is none.
qsizetype extension_start(const QString &path)
{
    const qsizetype name_start =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QDir::separator())) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > name_start ? dot : path.size();
}

} // namespace

QString number_mark(int number)
{
    return number > 1 ? QStringLiteral(" (%1)").arg(number) : QString();
}

QString numbered_path(const QString &path, int number)
{
    const qsizetype dot = extension_start(path);
    return path.left(dot) + number_mark(number) + path.mid(dot);
}

QString next_numbered_path(const QString &path)
{
    static const QRegularExpression NUMBERED(QStringLiteral(" \\(([0-9]+)\\)$"));
    const qsizetype dot = extension_start(path);
    const QString stem = path.left(dot);
    const QRegularExpressionMatch match = NUMBERED.match(stem);
    // " (1)" or a number too large to count on was never one of ours: the next is " (2)".
    const int number = match.hasMatch() ? match.captured(1).toInt() : 0;
    if (number < 2)
        return numbered_path(path, 2);
    return stem.left(match.capturedStart()) + number_mark(number + 1) + path.mid(dot);
}
