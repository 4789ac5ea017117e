#include "media/plans/preview_plan.h"
#include "media/presets/safe_areas.h"
#include "media/reading/subtitle_file.h"
#include "media/running/ffmpeg_job.h"
#include "tests/support/command_world.h"
#include "tests/support/job_world.h"
#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_main.h"
#include "tests/support/texts.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>

#include <memory>

namespace {

// Three cues, the second in French with é, ü and ç; seconds 0-1, 2-3 and 4-5 show none.
const QByteArray THREE_CUES = "1\r\n00:00:01,000 --> 00:00:02,000\r\nMorning coffee\r\n\r\n"
                              "2\r\n00:00:03,000 --> 00:00:04,000\r\nGarçon, déjà über\r\n\r\n"
                              "3\r\n00:00:05,000 --> 00:00:05,800\r\nSunset walk\r\n"_ba;

// A plain clip: nothing on it that is not the subtitles.
void make_plain_clip(const QString &path)
{
    make_clip(
        path,
        {.pattern = u"color=c=0x4a6a8a:s=320x180"_s, .seconds = 6, .rate = 5, .sound = false});
}

// The frame of `video` shown at `seconds`, as 32-bit RGB.
QImage rgb_frame(const QString &video, double seconds, const QString &picture)
{
    return frame_picture(video, seconds, picture).convertToFormat(QImage::Format_RGB32);
}

// The words tesseract reads on `frame` in `language`, on one line. The letters are white and
// the brightest of the frame: only they are kept, black on white, whatever is behind them.
QString read_words(const QImage &frame, const QString &path, const QString &language)
{
    QImage letters(frame.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb pixel = frame.pixel(x, y);
            const bool white = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > 200;
            letters.setPixel(x, y, white ? 0 : 255);
        }
    }
    letters.save(path);
    return QString::fromUtf8(
               run_tool(TestWorld::real_tool(u"tesseract"_s), {path, u"-"_s, u"-l"_s, language}))
        .simplified();
}

// Where `a` and `b` differ by more than encoding noise; an empty rectangle where they do not.
QRect difference_box(const QImage &a, const QImage &b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int apart = std::max({std::abs(qRed(p) - qRed(q)),
                                        std::abs(qGreen(p) - qGreen(q)),
                                        std::abs(qBlue(p) - qBlue(q))});
            if (apart > 40)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

// Subtitles burned by the real FFmpeg, read back from the decoded frames, by OCR among them.
class SubtitlesEndToEndTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cuesShowDuringTheirTimesOnly_data();
    void cuesShowDuringTheirTimesOnly();
    void everyPresetKeepsTheTextInsideItsSafeArea();
    void thePreviewShowsTheCueAsTheExportMakesIt_data();
    void thePreviewShowsTheCueAsTheExportMakesIt();
    void aBrokenFileIsAUsageErrorWithNothingRun();
    void cleanupTestCase();

private:
    // The export of `preset` with or without the subtitles, trimmed to 2.5 s – 5.5 s, or to
    // 2.2 s – 2.8 s between two cues.
    QString exported(const QString &kind, const FormatPreset &preset) const;
    QString picture(const QString &name) const { return m_world->world.path(name); }

    std::unique_ptr<CommandWorld> m_world;
    QString m_clip;
    QString m_subtitles;
};

void SubtitlesEndToEndTest::initTestCase()
{
    QVERIFY(!TestWorld::real_ffmpeg().isEmpty());
    QVERIFY2(!TestWorld::real_tool(u"tesseract"_s).isEmpty(),
             "tesseract-ocr is needed: scripts/install-deps.sh installs it");
    QVERIFY(!qEnvironmentVariable("TAVIMO_PROGRAM").isEmpty());
    m_world = std::make_unique<CommandWorld>();
    m_clip = m_world->world.cwd() + u"/plain.mp4"_s;
    make_plain_clip(m_clip);
    m_subtitles = m_world->world.file(u"cues.srt"_s, THREE_CUES);
    const QList<QStringList> runs{
        {u"all"_s, m_clip, u"--subtitles"_s, m_subtitles, u"--output"_s, u"with"_s},
        {u"9x16"_s, m_clip, u"--output"_s, u"without"_s},
        {u"9x16"_s,
         m_clip,
         u"--subtitles"_s,
         m_subtitles,
         u"--start"_s,
         u"2.5"_s,
         u"--end"_s,
         u"5.5"_s,
         u"--output"_s,
         u"trimmed"_s},
        // A range between two cues keeps none of them.
        {u"9x16"_s,
         m_clip,
         u"--subtitles"_s,
         m_subtitles,
         u"--start"_s,
         u"2.2"_s,
         u"--end"_s,
         u"2.8"_s,
         u"--output"_s,
         u"between"_s}};
    for (const QStringList &run : runs) {
        const Ended ended = m_world->run(QStringList{u"export"_s} + run);
        QVERIFY2(ended.status == 0, qPrintable(ended.err));
    }
}

void SubtitlesEndToEndTest::cleanupTestCase()
{
    m_world.reset();
}

QString SubtitlesEndToEndTest::exported(const QString &kind, const FormatPreset &preset) const
{
    const QString video = u"%1/%2/plain_%3.mp4"_s.arg(m_world->world.cwd(), kind, preset.suffix);
    return QFileInfo::exists(video) ? video : QString();
}

void SubtitlesEndToEndTest::cuesShowDuringTheirTimesOnly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("seconds"); // into the export
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("words"); // "" for no text at all

    QTest::newRow("before the first cue") << u"with"_s << 0.5 << u""_s << u""_s;
    QTest::newRow("first cue") << u"with"_s << 1.5 << u"eng"_s << u"Morning coffee"_s;
    QTest::newRow("between cues") << u"with"_s << 2.5 << u""_s << u""_s;
    QTest::newRow("the accented cue") << u"with"_s << 3.5 << u"fra"_s << u"Garçon, déjà über"_s;
    QTest::newRow("after it") << u"with"_s << 4.5 << u""_s << u""_s;
    QTest::newRow("last cue") << u"with"_s << 5.4 << u"eng"_s << u"Sunset walk"_s;
    // Trimmed from 2.5 s: the first cue is gone, the others come 2.5 s earlier.
    QTest::newRow("trimmed, before its first cue") << u"trimmed"_s << 0.2 << u""_s << u""_s;
    QTest::newRow("trimmed, the accented cue moved by the Start")
        << u"trimmed"_s << 1.0 << u"fra"_s << u"Garçon, déjà über"_s;
    QTest::newRow("trimmed, between cues") << u"trimmed"_s << 2.0 << u""_s << u""_s;
    QTest::newRow("trimmed, the last cue moved by the Start")
        << u"trimmed"_s << 2.7 << u"eng"_s << u"Sunset walk"_s;
    QTest::newRow("a range between cues") << u"between"_s << 0.3 << u""_s << u""_s;
}

void SubtitlesEndToEndTest::cuesShowDuringTheirTimesOnly()
{
    QFETCH(QString, kind);
    QFETCH(double, seconds);
    QFETCH(QString, language);
    QFETCH(QString, words);
    const FormatPreset &preset = *format_preset(u"9x16"_s);
    const QString video = exported(kind, preset);
    QVERIFY(!video.isEmpty());
    const QString shown = picture(u"%1_%2.png"_s.arg(kind).arg(seconds));
    const QImage frame = rgb_frame(video, seconds, shown);
    const QImage plain = rgb_frame(exported(u"without"_s, preset), 1, picture(u"plain.png"_s));
    QCOMPARE(frame.size(), QSize(1080, 1920));
    if (words.isEmpty()) {
        QCOMPARE(difference_box(frame, plain), QRect());
        return;
    }
    QVERIFY(!difference_box(frame, plain).isEmpty());
    QCOMPARE(read_words(frame, picture(u"letters.png"_s), language), words);
}

void SubtitlesEndToEndTest::everyPresetKeepsTheTextInsideItsSafeArea()
{
    for (const FormatPreset &preset : formats) {
        const QString video = exported(u"with"_s, preset);
        QVERIFY2(!video.isEmpty(), qPrintable(preset.suffix));
        const QString shown = picture(u"safe_%1.png"_s.arg(preset.format_name));
        const QImage frame = rgb_frame(video, 3.5, shown);
        const QImage none = rgb_frame(video, 2.5, picture(u"none.png"_s));
        QCOMPARE(frame.size(), QSize(preset.width, preset.height));
        const SafeArea safe = safe_area(preset);
        const QRect inside(safe.left,
                           safe.top,
                           preset.width - safe.left - safe.right,
                           preset.height - safe.top - safe.bottom);
        const QRect text = difference_box(frame, none);
        QVERIFY2(!text.isEmpty() && inside.contains(text),
                 qPrintable(u"%1: text at %2,%3 %4x%5"_s.arg(preset.format_name)
                                .arg(text.x())
                                .arg(text.y())
                                .arg(text.width())
                                .arg(text.height())));
        // In the lower part of the frame, and as large on every format: a line of letters
        // some 60 to 100 pixels high.
        QVERIFY2(text.top() > preset.height / 2, qPrintable(preset.format_name));
        QVERIFY2(text.height() > 50 && text.height() < 110, qPrintable(preset.format_name));
        QCOMPARE(read_words(frame, picture(u"letters.png"_s), u"fra"_s), u"Garçon, déjà über"_s);
    }
}

void SubtitlesEndToEndTest::thePreviewShowsTheCueAsTheExportMakesIt_data()
{
    QTest::addColumn<double>("seconds");

    QTest::newRow("during a cue") << 3.5;
    QTest::newRow("between cues") << 2.5;
}

void SubtitlesEndToEndTest::thePreviewShowsTheCueAsTheExportMakesIt()
{
    QFETCH(double, seconds);
    const auto read = read_subtitle_file(m_subtitles);
    QVERIFY(std::holds_alternative<QList<SubtitleCue>>(read));
    // A folder whose name holds what the filter graph and its options take apart.
    const QTemporaryDir work;
    const QString folder = work.path() + u"/it's [a], b;c:d\\e"_s;
    QVERIFY(QDir().mkpath(folder));
    const Overlays overlays{.subtitles = SubtitleChoice{.path = m_subtitles,
                                                        .cues = std::get<QList<SubtitleCue>>(read),
                                                        .work_folder = folder}};
    const FormatPreset &preset = *format_preset(u"9x16"_s);
    const QString preview = picture(u"preview_%1.png"_s.arg(seconds));
    const FfmpegJobResult result = run_to_end(
        plan_video_preview(preset, m_clip, seconds, preview, DEFAULT_FILL_MODE, {}, 5, overlays));
    QVERIFY2(result.outcome == FfmpegJobResult::Outcome::Succeeded, qPrintable(result.output_tail));
    const QString video = exported(u"with"_s, preset);
    const QImage frame = rgb_frame(video, seconds, picture(u"export_%1.png"_s.arg(seconds)));
    const QImage shown = QImage(preview).convertToFormat(QImage::Format_RGB32);
    const double apart = psnr(shown, frame);
    qInfo("preview against the export's frame at %.1f s: %.1f dB", seconds, apart);
    QVERIFY2(apart >= 35, qPrintable(QString::number(apart)));
    // The cue itself makes the difference a wrong moment would show.
    const QImage other = rgb_frame(video, 7 - seconds - 1, picture(u"other.png"_s));
    QVERIFY(psnr(shown, other) < 35);
}

void SubtitlesEndToEndTest::aBrokenFileIsAUsageErrorWithNothingRun()
{
    const QString broken = m_world->world.file(
        u"subs.srt"_s,
        "1\n00:00:01,000 --> 00:00:02,000\nFine\n\n2\n00:00:05,000 --> 00:00:04,000\nBack\n"_ba);
    const QString folder = m_world->world.cwd() + u"/never"_s;
    const Ended ended = m_world->run(
        {u"export"_s, u"all"_s, m_clip, u"--subtitles"_s, broken, u"--output"_s, folder});
    QCOMPARE(ended.status, 2);
    QVERIFY2(ended.err.contains(broken + u":6: "_s + expected::CUE_END_BEFORE_START),
             qPrintable(ended.err));
    QVERIFY(ended.out.isEmpty());
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(entries_of(m_world->tmp), QStringList());
}

TAVIMO_ENGINE_TEST_MAIN(SubtitlesEndToEndTest)
#include "subtitles_test.moc"
