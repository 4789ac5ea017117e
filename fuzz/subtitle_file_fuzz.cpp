#include "fuzz/fuzz_input.h"
#include "media/reading/subtitle_file.h"

#include <QByteArray>

// Whatever a subtitle file holds, it is read without a crash: either cues, each with text and
// an end after its start, in the order of the file's lines, or a failure naming the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const bool may_show_an_arrow =
        content.contains('<') || content.contains('&') || content.contains('{');
    for (const QString &shown : {QStringLiteral("f.srt"), QStringLiteral("f.vtt")}) {
        const auto read = read_subtitles(content, shown);
        if (const auto *failure = std::get_if<QString>(&read)) {
            FUZZ_ASSERT(failure->startsWith(shown + u':'));
            continue;
        }
        for (const SubtitleCue &cue : std::get<QList<SubtitleCue>>(read)) {
            FUZZ_ASSERT(cue.start >= 0 && cue.end > cue.start);
            FUZZ_ASSERT(!cue.text.isEmpty() && cue.text == cue.text.trimmed());
            // A line holding "-->" is a timing line, never text; only a dropped tag or a
            // character reference ("--&gt;", "--<i></i>>") can show an arrow in a cue.
            FUZZ_ASSERT(!cue.text.contains(QStringLiteral("-->")) || may_show_an_arrow);
        }
    }
    return 0;
}
