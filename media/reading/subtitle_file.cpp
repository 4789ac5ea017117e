#include "media/reading/subtitle_file.h"

#include "media/reading/subtitle_text.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>

namespace {

const QString ARROW = QStringLiteral("-->");

struct Line
{
    int number = 0;
    QString text{};
};

// A reason for the line it was found on.
struct Broken
{
    int line = 0;
    QString reason{};
};

using Lines = QList<Line>;

QString located(const QString &shown, const Broken &broken)
{
    return QStringLiteral("%1:%2: %3").arg(shown).arg(broken.line).arg(broken.reason);
}

// The lines of `content` after its BOM, each read as UTF-8; the first that is not.
std::variant<Lines, Broken> text_lines(QByteArray content)
{
    if (content.startsWith("\xEF\xBB\xBF"))
        content.remove(0, 3);
    Lines lines;
    qsizetype from = 0;
    while (from <= content.size()) {
        qsizetype to = from;
        while (to < content.size() && content[to] != '\n' && content[to] != '\r')
            ++to;
        const QByteArray bytes = content.sliced(from, to - from);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        const int number = static_cast<int>(lines.size()) + 1;
        if (utf8.hasError() || bytes.contains('\0'))
            return Broken{number, QStringLiteral("this line is not UTF-8 text")};
        lines.append({number, text});
        const bool crlf = to + 1 < content.size() && content[to] == '\r' && content[to + 1] == '\n';
        from = to + (crlf ? 2 : 1);
    }
    return lines;
}

bool is_blank(const Line &line)
{
    return line.text.trimmed().isEmpty();
}

// The runs of lines between blank lines.
QList<Lines> blocks_of(const Lines &lines)
{
    QList<Lines> blocks;
    Lines block;
    for (const Line &line : lines) {
        if (!is_blank(line)) {
            block.append(line);
            continue;
        }
        if (!block.isEmpty())
            blocks.append(block);
        block.clear();
    }
    if (!block.isEmpty())
        blocks.append(block);
    return blocks;
}

enum class Syntax { Srt, WebVtt };

// `text` as seconds: SRT's "01:02:03,456" (a dot taken too), WebVTT's "01:02:03.456" or
// "02:03.456"; nothing for any other text.
std::optional<double> time_of(const QString &text, Syntax syntax)
{
    static const QRegularExpression srt(
        QStringLiteral("^([0-9]{1,6}):([0-9]{2}):([0-9]{2})[,.]([0-9]{3})$"));
    static const QRegularExpression vtt(
        QStringLiteral("^(?:([0-9]{1,6}):)?([0-9]{2}):([0-9]{2})\\.([0-9]{3})$"));
    const QRegularExpressionMatch match = (syntax == Syntax::Srt ? srt : vtt).match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int minutes = match.captured(2).toInt();
    const int seconds = match.captured(3).toInt();
    if (minutes > 59 || seconds > 59)
        return std::nullopt;
    return match.captured(1).toDouble() * 3600 + minutes * 60 + seconds +
           match.captured(4).toInt() / 1000.0;
}

QString time_example(Syntax syntax)
{
    return syntax == Syntax::Srt ? QStringLiteral("00:01:02,345") : QStringLiteral("00:01:02.345");
}

// The start and end of a timing line "start --> end [settings]".
std::variant<SubtitleCue, Broken> timing_of(const Line &line, Syntax syntax)
{
    const qsizetype arrow = line.text.indexOf(ARROW);
    const QString start_text = line.text.first(arrow).trimmed();
    const QString rest = line.text.sliced(arrow + ARROW.size()).trimmed();
    const QString end_text = rest.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
    const std::optional<double> start = time_of(start_text, syntax);
    const std::optional<double> end = time_of(end_text, syntax);
    if (!start || !end)
        return Broken{
            line.number,
            QStringLiteral("a cue's time is not a time like %1").arg(time_example(syntax))};
    if (*end < *start)
        return Broken{line.number, QStringLiteral("a cue's end is before its start")};
    if (*end == *start)
        return Broken{line.number, QStringLiteral("a cue ends where it starts")};
    return SubtitleCue{.start = *start, .end = *end};
}

// The cue whose timing line is `block[at]`, its text the lines after it.
std::variant<SubtitleCue, Broken> cue_of(const Lines &block, qsizetype at, Syntax syntax)
{
    auto timed = timing_of(block[at], syntax);
    if (auto *broken = std::get_if<Broken>(&timed))
        return *broken;
    QStringList text;
    for (const Line &line : block.sliced(at + 1)) {
        if (line.text.contains(ARROW))
            return Broken{line.number, QStringLiteral("a blank line is missing before this cue")};
        text << line.text;
    }
    SubtitleCue cue = std::get<SubtitleCue>(timed);
    cue.text = syntax == Syntax::Srt ? srt_cue_text(text) : webvtt_cue_text(text);
    if (cue.text.isEmpty())
        return Broken{block[at].number, QStringLiteral("a cue has no text")};
    return cue;
}

std::variant<SubtitleCue, Broken> srt_cue(const Lines &block)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    if (block[0].text.contains(ARROW))
        return cue_of(block, 0, Syntax::Srt);
    if (!number.match(block[0].text.trimmed()).hasMatch())
        return Broken{block[0].number, QStringLiteral("a cue begins with its number or its times")};
    if (block.size() < 2 || !block[1].text.contains(ARROW))
        return Broken{block.size() < 2 ? block[0].number : block[1].number,
                      QStringLiteral("a cue's number is followed by its times")};
    return cue_of(block, 1, Syntax::Srt);
}

// Whether a WebVTT block is a note, a style sheet or a region: not a cue.
bool is_webvtt_aside(const Lines &block)
{
    static const QRegularExpression aside(QStringLiteral("^(NOTE|STYLE|REGION)([ \\t]|$)"));
    return !block[0].text.contains(ARROW) && aside.match(block[0].text).hasMatch();
}

std::variant<SubtitleCue, Broken> webvtt_cue(const Lines &block)
{
    if (block[0].text.contains(ARROW))
        return cue_of(block, 0, Syntax::WebVtt);
    if (block.size() < 2 || !block[1].text.contains(ARROW))
        return Broken{block.size() < 2 ? block[0].number : block[1].number,
                      QStringLiteral("a cue's identifier is followed by its times")};
    return cue_of(block, 1, Syntax::WebVtt);
}

bool is_webvtt_header(const QString &first)
{
    static const QRegularExpression header(QStringLiteral("^WEBVTT([ \\t]|$)"));
    return header.match(first).hasMatch();
}

std::variant<QList<SubtitleCue>, Broken> cues_of(const Lines &lines, Syntax syntax)
{
    QList<Lines> blocks = blocks_of(lines);
    if (syntax == Syntax::WebVtt) {
        if (lines.isEmpty() || !is_webvtt_header(lines[0].text))
            return Broken{1, QStringLiteral("a WebVTT file begins with \"WEBVTT\"")};
        blocks.removeFirst(); // the header and what follows it up to the first blank line
    }
    QList<SubtitleCue> cues;
    for (const Lines &block : blocks) {
        if (syntax == Syntax::WebVtt && is_webvtt_aside(block))
            continue;
        auto cue = syntax == Syntax::Srt ? srt_cue(block) : webvtt_cue(block);
        if (auto *broken = std::get_if<Broken>(&cue))
            return *broken;
        cues.append(std::get<SubtitleCue>(cue));
    }
    return cues;
}

} // namespace

std::variant<QList<SubtitleCue>, QString> read_subtitles(const QByteArray &content,
                                                         const QString &shown)
{
    if (content.size() > MAX_SUBTITLE_FILE_BYTES)
        return QStringLiteral("%1: larger than %2 MiB, too large for a subtitle file")
            .arg(shown)
            .arg(MAX_SUBTITLE_FILE_MIB);
    const auto lines = text_lines(content);
    if (const auto *broken = std::get_if<Broken>(&lines))
        return located(shown, *broken);
    const Lines &read = std::get<Lines>(lines);
    const bool webvtt = (!read.isEmpty() && is_webvtt_header(read[0].text)) ||
                        shown.endsWith(QStringLiteral(".vtt"), Qt::CaseInsensitive);
    const auto cues = cues_of(read, webvtt ? Syntax::WebVtt : Syntax::Srt);
    if (const auto *broken = std::get_if<Broken>(&cues))
        return located(shown, *broken);
    if (std::get<QList<SubtitleCue>>(cues).isEmpty())
        return QStringLiteral("%1: holds no cue").arg(shown);
    return std::get<QList<SubtitleCue>>(cues);
}

std::variant<QList<SubtitleCue>, QString> read_subtitle_file(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString());
    // One byte past the limit is enough to refuse it without reading a huge file whole.
    const QByteArray content = file.read(MAX_SUBTITLE_FILE_BYTES + 1);
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString());
    return read_subtitles(content, path);
}
