#include "media/plans/subtitle_burn.h"

#include "media/plans/all_formats_plan.h"
#include "media/plans/format_export_plan.h"
#include "media/plans/preview_plan.h"
#include "media/presets/safe_areas.h"
#include "tests/support/test_main.h"

#include <QSet>

namespace {

QList<SubtitleCue> three_cues()
{
    return {{.start = 1, .end = 2, .text = u"one"_s},
            {.start = 3, .end = 5, .text = u"two"_s},
            {.start = 6, .end = 8, .text = u"three"_s}};
}

// "0-1 one; …"
QString summary(const QList<SubtitleCue> &cues)
{
    QStringList shown;
    for (const SubtitleCue &cue : cues)
        shown << u"%1-%2 %3"_s.arg(cue.start).arg(cue.end).arg(cue.text);
    return shown.join(u"; "_s);
}

// The event lines of a script.
QStringList dialogue_lines(const QByteArray &script)
{
    QStringList lines;
    for (const QString &line : QString::fromUtf8(script).split(u'\n')) {
        if (line.startsWith(u"Dialogue: "_s))
            lines << line;
    }
    return lines;
}

} // namespace

class SubtitleBurnTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cuesMoveWithTheTrim_data();
    void cuesMoveWithTheTrim();
    void thePreviewHoldsTheCuesOfItsMoment_data();
    void thePreviewHoldsTheCuesOfItsMoment();
    void textIsWrittenToShowAsItIs_data();
    void textIsWrittenToShowAsItIs();
    void theTextStaysInsideEachPresetsSafeArea();
    void theScriptPathIsEscapedForTheFilterGraph_data();
    void theScriptPathIsEscapedForTheFilterGraph();
    void everyPlanWritesTheScriptItBurns_data();
    void everyPlanWritesTheScriptItBurns();
};

void SubtitleBurnTest::cuesMoveWithTheTrim_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end"); // negative: to the clip's end
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole clip") << 0.0 << -1.0 << u"1-2 one; 3-5 two; 6-8 three"_s;
    QTest::newRow("shifted by the start") << 2.5 << -1.0 << u"0.5-2.5 two; 3.5-5.5 three"_s;
    QTest::newRow("cut at the start") << 4.0 << -1.0 << u"0-1 two; 2-4 three"_s;
    QTest::newRow("cut at the end") << 0.0 << 7.0 << u"1-2 one; 3-5 two; 6-7 three"_s;
    QTest::newRow("a cue ending at the start is dropped") << 2.0 << 6.0 << u"1-3 two"_s;
    QTest::newRow("inside one cue") << 3.5 << 4.5 << u"0-1 two"_s;
    QTest::newRow("between cues") << 5.0 << 6.0 << u""_s;
}

void SubtitleBurnTest::cuesMoveWithTheTrim()
{
    QFETCH(double, start);
    QFETCH(double, end);
    const TrimRange trim{.start = start,
                         .end = end < 0 ? std::nullopt : std::optional<double>(end)};
    QTEST(summary(cues_in_range(three_cues(), trim)), "expected");
}

void SubtitleBurnTest::thePreviewHoldsTheCuesOfItsMoment_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("expected");

    QTest::newRow("before every cue") << 0.5 << u""_s;
    QTest::newRow("at a cue's start") << 3.0 << u"0-3600 two"_s;
    QTest::newRow("inside a cue") << 7.9 << u"0-3600 three"_s;
    QTest::newRow("at a cue's end: the next frame") << 2.0 << u""_s;
}

void SubtitleBurnTest::thePreviewHoldsTheCuesOfItsMoment()
{
    QFETCH(double, seconds);
    QTEST(summary(cues_at(three_cues(), seconds)), "expected");
}

void SubtitleBurnTest::textIsWrittenToShowAsItIs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("expected");

    const QString joiner(QChar(0x2060));
    QTest::newRow("lines and accents")
        << u"Ça déjà\nüber"_s << 1.0
        << u"Dialogue: 0,0:00:01.00,0:00:03.00,Default,,0,0,0,,Ça déjà\\Nüber"_s;
    QTest::newRow("braces are no override")
        << u"{\\i1}x{y}"_s << 61.25
        << u"Dialogue: 0,0:01:01.25,0:01:03.25,Default,,0,0,0,,\\{\\"_s + joiner +
               u"i1\\}x\\{y\\}"_s;
    QTest::newRow("a backslash escapes nothing")
        << u"a\\Nb"_s << 3600.004
        << u"Dialogue: 0,1:00:00.00,1:00:02.00,Default,,0,0,0,,a\\"_s + joiner + u"Nb"_s;
}

void SubtitleBurnTest::textIsWrittenToShowAsItIs()
{
    QFETCH(QString, text);
    QFETCH(double, start);
    const QByteArray script =
        subtitle_script({{.start = start, .end = start + 2, .text = text}}, formats[0]);
    QTEST(dialogue_lines(script).join(u'\n'), "expected");
}

void SubtitleBurnTest::theTextStaysInsideEachPresetsSafeArea()
{
    for (const FormatPreset &preset : formats) {
        const SafeArea safe = safe_area(preset);
        const SubtitleLook look = subtitle_look(preset);
        QVERIFY2(look.margin_bottom > safe.bottom, qPrintable(preset.format_name));
        QVERIFY2(look.margin_left > safe.left, qPrintable(preset.format_name));
        QVERIFY2(look.margin_right > safe.right, qPrintable(preset.format_name));
        // Room for a line of some twenty letters, and letters a phone shows large.
        QVERIFY2(preset.width - look.margin_left - look.margin_right > 10 * look.font_size,
                 qPrintable(preset.format_name));
        QVERIFY2(look.font_size >= preset.height / 30, qPrintable(preset.format_name));
        const QString script = QString::fromUtf8(subtitle_script({}, preset));
        QVERIFY(script.contains(
            u"PlayResX: %1\nPlayResY: %2\n"_s.arg(preset.width).arg(preset.height)));
        QVERIFY(script.contains(u",%1,%2,%3,1\n"_s.arg(look.margin_left)
                                    .arg(look.margin_right)
                                    .arg(look.margin_bottom)));
    }
    // On 9:16 the platforms' caption and name cover the bottom: the text sits above them.
    QVERIFY(subtitle_look(formats[1]).margin_bottom > formats[1].height / 5);
}

void SubtitleBurnTest::theScriptPathIsEscapedForTheFilterGraph_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << u"/tmp/tavimo_x/s.ass"_s << u"/tmp/tavimo_x/s.ass"_s;
    QTest::newRow("option separator") << u"/a:b"_s << u"/a\\\\:b"_s;
    QTest::newRow("quote") << u"/it's"_s << u"/it\\\\\\'s"_s;
    QTest::newRow("graph punctuation") << u"/[a],b;c"_s << u"/\\[a\\]\\,b\\;c"_s;
    QTest::newRow("backslash") << u"C:\\x"_s << u"C\\\\:\\\\\\\\x"_s;
}

void SubtitleBurnTest::theScriptPathIsEscapedForTheFilterGraph()
{
    QFETCH(QString, path);
    QTEST(filter_option_value(path), "expected");
}

void SubtitleBurnTest::everyPlanWritesTheScriptItBurns_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("videos");
    QTest::addColumn<QString>("first_cue"); // the first event of the first script

    QTest::newRow("one preset, trimmed")
        << u"export"_s << 1 << u"Dialogue: 0,0:00:00.50,0:00:02.50,Default,,0,0,0,,two"_s;
    QTest::newRow("all formats, trimmed")
        << u"all"_s << int(formats.size())
        << u"Dialogue: 0,0:00:00.50,0:00:02.50,Default,,0,0,0,,two"_s;
    QTest::newRow("preview at 4 s")
        << u"preview"_s << 1 << u"Dialogue: 0,0:00:00.00,1:00:00.00,Default,,0,0,0,,two"_s;
}

void SubtitleBurnTest::everyPlanWritesTheScriptItBurns()
{
    QFETCH(QString, kind);
    const Overlays overlays{.subtitles = SubtitleChoice{.path = u"/in/user's [subs].srt"_s,
                                                        .cues = three_cues(),
                                                        .work_folder = u"/w"_s}};
    const ExportChoices choices{.trim = {.start = 2.5}};
    const QString video = u"/in/clip.mp4"_s;
    const FfmpegPlan plan =
        kind == u"export"_s ? plan_format_export(formats[1],
                                                 video,
                                                 u"/in/t.jpg"_s,
                                                 u"/out"_s,
                                                 FillMode::BlurredBackground,
                                                 choices,
                                                 overlays)
        : kind == u"all"_s
            ? plan_all_formats(
                  video, u"/in/t.jpg"_s, u"/out"_s, FillMode::BlurredBackground, choices, overlays)
            : plan_video_preview(formats[1],
                                 video,
                                 4,
                                 u"/out/p.png"_s,
                                 FillMode::BlurredBackground,
                                 {},
                                 0,
                                 overlays);
    QStringList burned;
    int pictures = 0;
    for (const FfmpegStage &stage : plan.stages) {
        for (const FfmpegStep &step : stage.steps) {
            if (step.output.isEmpty())
                continue;
            ++pictures;
            const QStringList arguments = built_arguments(step, {u""_s, u""_s});
            const QString filter = arguments.value(arguments.indexOf(u"-vf"_s) + 1);
            QVERIFY(!filter.contains(u"subs"_s));
            const qsizetype at = filter.indexOf(u"subtitles=filename="_s);
            // Only videos and previews, never a thumbnail.
            QCOMPARE(at >= 0, !step.output.endsWith(u".jpg"_s));
            if (at >= 0)
                burned << filter.sliced(at + 19).section(u',', 0, 0);
        }
    }
    QVERIFY(pictures > 0);
    QFETCH(int, videos);
    QCOMPARE(burned.size(), videos);
    QStringList written;
    for (const PlanFile &file : plan.files)
        written << filter_option_value(file.path);
    QCOMPARE(written, burned);
    QCOMPARE(QSet<QString>(written.begin(), written.end()).size(), videos);
    for (const PlanFile &file : plan.files)
        QVERIFY(file.path.startsWith(u"/w/"_s));
    QTEST(dialogue_lines(plan.files.value(0).content).value(0), "first_cue");
    QVERIFY(subtitles_filter(formats[1], {}).isEmpty());
}

TAVIMO_ENGINE_TEST_MAIN(SubtitleBurnTest)
#include "subtitle_burn_test.moc"
