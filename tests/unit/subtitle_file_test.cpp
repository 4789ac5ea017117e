#include "media/reading/subtitle_file.h"

#include "tests/support/test_main.h"
#include "tests/support/test_world.h"

#include <QFile>

namespace {

// "1-2.5 Hello|world; …": each cue's times and its lines, or the failure.
QString summary(const std::variant<QList<SubtitleCue>, QString> &read)
{
    if (const auto *failure = std::get_if<QString>(&read))
        return *failure;
    QStringList cues;
    for (const SubtitleCue &cue : std::get<QList<SubtitleCue>>(read))
        cues << u"%1-%2 %3"_s.arg(cue.start).arg(cue.end).arg(
            QString(cue.text).replace(u'\n', u'|'));
    return cues.join(u"; "_s);
}

} // namespace

class SubtitleFileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cuesAreReadFromEitherKindOfFile_data();
    void cuesAreReadFromEitherKindOfFile();
    void brokenFilesAreRefusedAtTheirLine_data();
    void brokenFilesAreRefusedAtTheirLine();
    void aFileIsReadUnderTheNameItWasGiven();
    void aFileTooLargeIsRefusedUnread();
};

void SubtitleFileTest::cuesAreReadFromEitherKindOfFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");

    QTest::newRow("srt") << "1\n00:00:01,000 --> 00:00:02,500\nHello\n\n"
                            "2\n00:00:03,000 --> 00:00:04,000\nAgain\n"_ba
                         << u"a.srt"_s << u"1-2.5 Hello; 3-4 Again"_s;
    QTest::newRow("srt with a BOM, CRLF and several lines")
        << "\xEF\xBB\xBF"
           "1\r\n00:00:01,000 --> 00:00:02,000\r\nFirst line\r\nSecond line\r\n\r\n"_ba
        << u"a.srt"_s << u"1-2 First line|Second line"_s;
    QTest::newRow("srt with CR alone, hours and a dot")
        << "7\r01:02:03.250 --> 01:02:04,000\rLate\r"_ba << u"a.srt"_s << u"3723.25-3724 Late"_s;
    QTest::newRow("srt without numbers, extra blank lines and coordinates")
        << "\n\n00:00:00,000 --> 00:00:01,000 X1:10 X2:20\nOne\n\n\n\n"
           "00:00:01,000 --> 00:00:02,000\nTwo\n"_ba
        << u"a.srt"_s << u"0-1 One; 1-2 Two"_s;
    QTest::newRow("srt tags dropped, a lone < kept")
        << "1\n00:00:01,000 --> 00:00:02,000\n{\\an8}<i>Quiet</i> <font color=\"red\">now</font>\n"
           "1 < 2\n"_ba
        << u"a.srt"_s << u"1-2 Quiet now|1 < 2"_s;
    QTest::newRow("srt accents") << "1\n00:00:01,000 --> 00:00:02,000\nÇa déjà über\n"_ba
                                 << u"a.srt"_s << u"1-2 Ça déjà über"_s;
    QTest::newRow("overlapping cues are kept as they are")
        << "1\n00:00:01,000 --> 00:00:05,000\nA\n\n2\n00:00:02,000 --> 00:00:03,000\nB\n"_ba
        << u"a.srt"_s << u"1-5 A; 2-3 B"_s;

    QTest::newRow("webvtt with header text, identifiers, settings and notes")
        << "WEBVTT - my film\nKind: captions\n\nNOTE a remark\nover two lines\n\n"
           "STYLE\n::cue { color: red }\n\n"
           "intro\n00:01.000 --> 00:02.000 align:start line:0\nHello\n\n"
           "00:00:03.500 --> 00:00:04.000\nBye\n"_ba
        << u"a.vtt"_s << u"1-2 Hello; 3.5-4 Bye"_s;
    QTest::newRow("webvtt tags and references")
        << "WEBVTT\n\n00:01.000 --> 00:02.000\n<v Anna>Tom &amp; <c.yellow>Jerry</c> "
           "&lt;3 &#233;t&#xE9;</v>\n<00:01.500>later &bogus;\n"_ba
        << u"a.vtt"_s << u"1-2 Tom & Jerry <3 été|later &bogus;"_s;
    QTest::newRow("webvtt read by its header whatever the name")
        << "WEBVTT\r\n\r\n00:01.000 --> 00:02.000\r\nHi\r\n"_ba << u"a.txt"_s << u"1-2 Hi"_s;
}

void SubtitleFileTest::cuesAreReadFromEitherKindOfFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, shown);
    QTEST(summary(read_subtitles(content, shown)), "expected");
}

void SubtitleFileTest::brokenFilesAreRefusedAtTheirLine_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");

    const QByteArray good = "1\n00:00:01,000 --> 00:00:02,000\nFine\n\n"_ba;
    QTest::newRow("end before start")
        << good + "2\n00:00:05,000 --> 00:00:04,000\nBack\n"_ba << u"subs.srt"_s
        << u"subs.srt:6: "_s + expected::CUE_END_BEFORE_START;
    QTest::newRow("end at start") << good + "2\n00:00:05,000 --> 00:00:05,000\nNone\n"_ba
                                  << u"subs.srt"_s << u"subs.srt:6: a cue ends where it starts"_s;
    QTest::newRow("a time without milliseconds")
        << "1\n00:00:01 --> 00:00:02,000\nA\n"_ba << u"subs.srt"_s
        << u"subs.srt:2: a cue's time is not a time like 00:01:02,345"_s;
    QTest::newRow("sixty seconds") << "1\n00:00:60,000 --> 00:01:02,000\nA\n"_ba << u"subs.srt"_s
                                   << u"subs.srt:2: a cue's time is not a time like 00:01:02,345"_s;
    QTest::newRow("an end that is no time") << "1\n00:00:01,000 --> soon\nA\n"_ba << u"subs.srt"_s
                                            << u"subs.srt:2: a cue's time is not a time like "
                                               u"00:01:02,345"_s;
    QTest::newRow("no text") << good + "2\n00:00:03,000 --> 00:00:04,000\n\n"_ba << u"subs.srt"_s
                             << u"subs.srt:6: a cue has no text"_s;
    QTest::newRow("text that is only tags") << "1\n00:00:03,000 --> 00:00:04,000\n<i></i>\n"_ba
                                            << u"subs.srt"_s << u"subs.srt:2: a cue has no text"_s;
    QTest::newRow("a missing blank line")
        << "1\n00:00:01,000 --> 00:00:02,000\nA\n2\n00:00:03,000 --> 00:00:04,000\nB\n"_ba
        << u"subs.srt"_s << u"subs.srt:5: a blank line is missing before this cue"_s;
    QTest::newRow("a number without times") << good + "2\nHello\n"_ba << u"subs.srt"_s
                                            << u"subs.srt:6: a cue's number is followed by its "
                                               u"times"_s;
    QTest::newRow("text where a cue begins")
        << good + "Hello\n00:00:03,000 --> 00:00:04,000\n"_ba << u"subs.srt"_s
        << u"subs.srt:5: a cue begins with its number or its "
           u"times"_s;
    QTest::newRow("not UTF-8") << good + "2\n00:00:03,000 --> 00:00:04,000\nd\xE9j\xE0\n"_ba
                               << u"subs.srt"_s << u"subs.srt:7: this line is not UTF-8 text"_s;
    QTest::newRow("a NUL byte") << "1\n00:00:01,000 --> 00:00:02,000\nA\0B\n"_ba << u"subs.srt"_s
                                << u"subs.srt:3: this line is not UTF-8 text"_s;
    QTest::newRow("no cue at all")
        << "\r\n \r\n"_ba << u"subs.srt"_s << u"subs.srt: holds no cue"_s;
    QTest::newRow("lines counted after CRLF")
        << "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n00:00:09,000 --> 00:00:08,000\r\nB"_ba
        << u"subs.srt"_s << u"subs.srt:6: "_s + expected::CUE_END_BEFORE_START;

    QTest::newRow("webvtt without its header")
        << "00:01.000 --> 00:02.000\nHi\n"_ba << u"subs.vtt"_s
        << u"subs.vtt:1: a WebVTT file begins with \"WEBVTT\""_s;
    QTest::newRow("webvtt time with a comma")
        << "WEBVTT\n\n00:01,000 --> 00:02.000\nHi\n"_ba << u"subs.vtt"_s
        << u"subs.vtt:3: a cue's time is not a time like 00:01:02.345"_s;
    QTest::newRow("webvtt identifier without times")
        << "WEBVTT\n\nintro\nHi\n"_ba << u"subs.vtt"_s
        << u"subs.vtt:4: a cue's identifier is followed by its times"_s;
    QTest::newRow("webvtt end before start after a note")
        << "WEBVTT\n\nNOTE skip\n\n00:03.000 --> 00:02.000\nHi\n"_ba << u"subs.vtt"_s
        << u"subs.vtt:5: "_s + expected::CUE_END_BEFORE_START;
}

void SubtitleFileTest::brokenFilesAreRefusedAtTheirLine()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, shown);
    QTEST(summary(read_subtitles(content, shown)), "expected");
}

void SubtitleFileTest::aFileIsReadUnderTheNameItWasGiven()
{
    TestWorld world;
    const QString path = world.file(u"my subs.srt"_s, "1\n00:00:01,000 --> 00:00:00,500\nA\n"_ba);
    QCOMPARE(summary(read_subtitle_file(path)), path + u":2: "_s + expected::CUE_END_BEFORE_START);
    const QString missing = world.path(u"gone.srt"_s);
    QVERIFY(summary(read_subtitle_file(missing)).startsWith(missing + u": cannot be read: "_s));
}

void SubtitleFileTest::aFileTooLargeIsRefusedUnread()
{
    TestWorld world;
    QByteArray content = "1\n00:00:01,000 --> 00:00:02,000\n"_ba;
    content += QByteArray(MAX_SUBTITLE_FILE_BYTES, 'a');
    const QString path = world.file(u"big.srt"_s, content);
    QCOMPARE(summary(read_subtitle_file(path)),
             path + u": larger than 4 MiB, too large for a subtitle file"_s);
}

TAVIMO_ENGINE_TEST_MAIN(SubtitleFileTest)
#include "subtitle_file_test.moc"
