#include "media/running/failure_cause.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace {

// The mark of the program's temporary outputs (media/outputs/atomic_output.h): a line that names
// one is about the output folder.
const QString TEMPORARY_MARK = QStringLiteral(".tavimo-part-");

struct Rule
{
    FailureCause cause;
    QLatin1String text;
};

// Strongest first: a full disk explains a write error, a gone or locked folder a failed open.
const std::array RULES{
    Rule{FailureCause::DiskFull, QLatin1String("No space left on device")},
    Rule{FailureCause::DiskFull, QLatin1String("Disk quota exceeded")},
    Rule{FailureCause::OutputNotWritable, QLatin1String("Read-only file system")},
    Rule{FailureCause::FileVanished, QLatin1String("No such file or directory")},
    Rule{FailureCause::InputUnreadable, QLatin1String("Permission denied")},
    Rule{FailureCause::InputUnreadable, QLatin1String("Invalid data found when processing input")},
    Rule{FailureCause::InputUnreadable, QLatin1String("moov atom not found")},
    Rule{FailureCause::InputUnreadable, QLatin1String("could not find codec parameters")},
    Rule{FailureCause::InputUnreadable, QLatin1String("Decoder (codec")},
    Rule{FailureCause::InputUnreadable, QLatin1String("Error while decoding stream")},
    Rule{FailureCause::InputUnreadable, QLatin1String("Invalid NAL unit")},
    Rule{FailureCause::InputUnreadable, QLatin1String("Invalid PNG signature")},
    Rule{FailureCause::InputUnreadable, QLatin1String("Not a JPEG file")},
    // A reader that took the file for its kind only by a guess, and then failed on it.
    Rule{FailureCause::InputUnreadable, QLatin1String("misdetection possible")},
    // The picture decoder's own words for a picture it cannot open.
    Rule{FailureCause::InputUnreadable, QLatin1String("cannot read: ")},
};

// "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '/home/ana/clip.mp4':"
const QRegularExpression INPUT_LINE(QStringLiteral(R"(^Input #(\d+), .*, from '(.*)':$)"));
// "Error while decoding stream #1:0: …", "Decoder (codec none) not found for input stream #1:0"
const QRegularExpression STREAM_OF_INPUT(QStringLiteral(R"(stream #(\d+):\d+)"));

bool is_path(const QString &text)
{
    return text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1Char('\\')) ||
           (text.size() > 2 && text[1] == QLatin1Char(':') &&
            (text[2] == QLatin1Char('\\') || text[2] == QLatin1Char('/')));
}

// The file a line is about: the path it starts with ("/out/clip.mp4: Permission denied",
// the picture decoder's "cannot write /out/x.png: …"), else the input whose stream it names.
QString file_of_line(const QString &line, const QHash<QString, QString> &inputs)
{
    const qsizetype colon = line.indexOf(QStringLiteral(": "));
    QString head = line.left(colon);
    if (colon > 0 && is_path(head))
        return head;
    static const QString cannot_write = QStringLiteral("cannot write ");
    if (line.startsWith(cannot_write) && colon > cannot_write.size())
        return line.mid(cannot_write.size(), colon - cannot_write.size());
    const QRegularExpressionMatch stream = STREAM_OF_INPUT.match(line);
    return stream.hasMatch() ? inputs.value(stream.captured(1)) : QString();
}

// The inputs the messages describe, by their number.
QHash<QString, QString> inputs_of(const QStringList &lines)
{
    QHash<QString, QString> inputs;
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = INPUT_LINE.match(line);
        if (match.hasMatch())
            inputs.insert(match.captured(1), match.captured(2));
    }
    return inputs;
}

QStringList trimmed_lines(const QString &messages)
{
    QStringList lines;
    for (const QString &line : messages.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines << line.trimmed();
    return lines;
}

// A cause on a temporary output's line is the output folder's; gone or locked, it cannot be
// written.
NamedCause about_output(NamedCause cause)
{
    if (!QFileInfo(cause.file).fileName().startsWith(TEMPORARY_MARK))
        return cause;
    cause.file = QFileInfo(cause.file).path();
    if (cause.cause != FailureCause::DiskFull)
        cause.cause = FailureCause::OutputNotWritable;
    return cause;
}

// The last line that tells `rule`, from the end, as the cause it names.
std::optional<NamedCause>
last_telling(const Rule &rule, const QStringList &lines, const QHash<QString, QString> &inputs)
{
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (!line->contains(rule.text))
            continue;
        NamedCause found = about_output({rule.cause, file_of_line(*line, inputs)});
        // A damaged input's first line often names no file; one before it may.
        if (found.file.isEmpty() && rule.cause == FailureCause::InputUnreadable)
            continue;
        return found;
    }
    // A reader's line ("[mp3 @ 0x5] …") is followed by the input's own, which names it.
    for (auto line = lines.cbegin(); line != lines.cend(); ++line) {
        if (!line->contains(rule.text))
            continue;
        for (auto next = line; next != lines.cend(); ++next) {
            const QString file = file_of_line(*next, {});
            if (!file.isEmpty())
                return about_output({rule.cause, file});
        }
        return NamedCause{rule.cause, {}};
    }
    return std::nullopt;
}

} // namespace

NamedCause failure_cause(const QString &messages)
{
    const QStringList lines = trimmed_lines(without_banner(messages));
    const QHash<QString, QString> inputs = inputs_of(lines);
    for (const Rule &rule : RULES) {
        if (const std::optional<NamedCause> found = last_telling(rule, lines, inputs))
            return *found;
    }
    return {};
}

QString cause_line(const NamedCause &cause)
{
    const QString file =
        cause.file.isEmpty() ? QString() : QStringLiteral(": ") + QFileInfo(cause.file).filePath();
    switch (cause.cause) {
    case FailureCause::Unknown:
        return {};
    case FailureCause::InputUnreadable:
        return QStringLiteral("Cause: the file cannot be read or is damaged") + file;
    case FailureCause::OutputNotWritable:
        return QStringLiteral("Cause: the output folder is not writable") + file;
    case FailureCause::DiskFull:
        return QStringLiteral("Cause: the disk is full") + file;
    case FailureCause::FileVanished:
        return QStringLiteral("Cause: the file is no longer there") + file;
    }
    return {};
}

std::optional<NamedCause> unopened_input(const QString &probe_messages)
{
    const QStringList lines = trimmed_lines(probe_messages);
    for (const QString &line : lines) {
        if (INPUT_LINE.match(line).hasMatch())
            return std::nullopt;
    }
    const NamedCause cause = failure_cause(probe_messages);
    return cause.cause == FailureCause::Unknown ? std::nullopt : std::optional(cause);
}

QString unreadable_video_text(const NamedCause &cause)
{
    if (cause.cause == FailureCause::FileVanished)
        return QStringLiteral("The chosen video is no longer there.");
    return QStringLiteral("The video cannot be read or is damaged; nothing was exported.");
}

QString without_banner(const QString &messages)
{
    static const QRegularExpression banner(QStringLiteral(
        R"(^(ffmpeg version |\s+built with |\s+configuration: |\s+lib\w+\s+\d+\.))"));
    QStringList kept;
    for (const QString &line : messages.split(QLatin1Char('\n'))) {
        if (!banner.match(line).hasMatch())
            kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}
