#include "fuzz/fuzz_input.h"
#include "media/plans/concat_list.h"

namespace {

// The token after "file" as FFmpeg's concat reader takes it (av_get_token): leading white
// space skipped; outside quotes a backslash takes the next character literally and white
// space ends the token; inside single quotes everything is literal. Returns the token and
// what follows it.
std::pair<QString, QString> ffmpeg_token(const QString &line)
{
    QString token;
    qsizetype at = 0;
    while (at < line.size() && (line.at(at) == u' ' || line.at(at) == u'\t'))
        ++at;
    bool quoted = false;
    for (; at < line.size(); ++at) {
        const QChar c = line.at(at);
        if (quoted) {
            if (c == u'\'')
                quoted = false;
            else
                token += c;
        } else if (c == u'\'') {
            quoted = true;
        } else if (c == u'\\' && at + 1 < line.size()) {
            token += line.at(++at);
        } else if (c == u' ' || c == u'\t') {
            break;
        } else {
            token += c;
        }
    }
    return {token, line.mid(at)};
}

} // namespace

// FFmpeg reads each segment's path back from the list exactly, "\" turned into "/", as long
// as the path holds no character that ends a line of the list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = utf8_text(data, size);
    if (path.contains(u'\n') || path.contains(u'\r') || path.contains(QChar(0)))
        return 0;
    const SlideshowTimeline timeline = slideshow_timeline(2, {1.5, 3.0, std::nullopt}, 0);
    const QStringList lines =
        QString::fromUtf8(segment_list_text({path, path}, timeline)).split(QLatin1Char('\n'));
    FUZZ_ASSERT(lines.size() == 2 * 2 + 1);
    for (const int file_line : {0, 2}) {
        FUZZ_ASSERT(lines[file_line].startsWith(QLatin1String("file '")));
        const auto [token, rest] = ffmpeg_token(lines[file_line].mid(5));
        FUZZ_ASSERT(token == QString(path).replace(u'\\', u'/'));
        FUZZ_ASSERT(rest.isEmpty());
        FUZZ_ASSERT(lines[file_line + 1] == QLatin1String("duration 1.500000"));
    }
    return 0;
}
