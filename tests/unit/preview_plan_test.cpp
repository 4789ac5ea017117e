#include "media/outputs/output_check.h"
#include "media/plans/colour_conversion.h"
#include "media/plans/format_export_plan.h"
#include "media/plans/preview_plan.h"

#include "media/reading/source_facts.h"

#include "tests/support/source_descriptions.h"
#include "tests/support/test_main.h"

#include <QDir>

Q_DECLARE_METATYPE(FillMode)

namespace {

// Before the export's filter, a source whose YUV the export keeps is taken as the export's
// tags say (BT.709 limited), so the PNG reads it as players read the export.
const QString AS_TAGGED = u"setparams=range=tv:colorspace=bt709,"_s;

// The export's `filter` as its preview reads the frame: the tags, where `kept`, come right
// before the preset's own filter, after the branch that prints the first frame's time.
QString with_tags(const QString &filter, bool kept)
{
    if (!kept)
        return filter;
    const qsizetype branch = filter.lastIndexOf(u"[kept]"_s);
    const qsizetype at = branch < 0 ? 0 : branch + 6;
    return filter.left(at) + AS_TAGGED + filter.mid(at);
}

QString filter_of(const QStringList &arguments)
{
    return arguments.value(arguments.indexOf(u"-vf"_s) + 1);
}

// The arguments before the video's input: its seek.
QStringList before_input(const QStringList &arguments)
{
    return arguments.mid(1, arguments.indexOf(u"-i"_s) - 1);
}

} // namespace

class PreviewPlanTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void previewUsesTheExportsFilterAndSeek_data();
    void previewUsesTheExportsFilterAndSeek();
};

void PreviewPlanTest::previewUsesTheExportsFilterAndSeek_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<FillMode>("mode");
    QTest::addColumn<double>("at");
    QTest::addColumn<QString>("description");

    // A clip whose colours stay, one converted and one tone-mapped: the preview's filter
    // follows each as the export's does.
    const QList<std::pair<const char *, QString>> sources = {
        {"HD BT.709", HD_BT709_DESCRIPTION},
        {"untagged HD", HD_UNTAGGED_DESCRIPTION},
        {"untagged SD", SD_UNTAGGED_DESCRIPTION},
        {"HLG", HLG_DESCRIPTION}};
    for (int preset = 0; preset < formats.size(); ++preset) {
        for (const FillModeName &mode : FILL_MODES) {
            for (const double at : {0.0, 2.5}) {
                for (const auto &[source, description] : sources) {
                    QTest::addRow("%s, %s, at %g, %s",
                                  qPrintable(formats[preset].format_name),
                                  qPrintable(mode.name),
                                  at,
                                  source)
                        << preset << mode.mode << at << description;
                }
            }
        }
    }
}

void PreviewPlanTest::previewUsesTheExportsFilterAndSeek()
{
    QFETCH(int, preset);
    QFETCH(FillMode, mode);
    QFETCH(double, at);
    QFETCH(QString, description);
    const FormatPreset &format = formats[preset];
    const TrimRange range{at, std::nullopt};
    const FfmpegPlan exported =
        plan_format_export(format, u"clip.mp4"_s, u"cover.jpg"_s, u"out"_s, mode, {.trim = range});
    // Frames of 25 fps around 2.5 s, 2.48 s the one shown there.
    QList<qint64> pts;
    for (qint64 time = 25600; time <= 38400; time += 512)
        pts << time;
    const QString times =
        frame_times_print(u"mov,mp4,m4a,3gp,3g2,mj2"_s, u"0.000000"_s, 12800, pts, {25600});
    // After the reading of the clip (its description, then the frame times around a Start),
    // the video, then the thumbnail.
    const int reading = at > 0 ? 2 : 1;
    const EarlierPrints printed =
        at > 0 ? EarlierPrints{description, times} : EarlierPrints{description};
    const QStringList exported_video =
        built_arguments(exported.stages.at(reading).steps.at(0), printed);
    const FfmpegStep &exported_thumbnail = exported.stages.at(reading + 1).steps.at(0);

    const PictureFacts picture = source_facts(description).picture;
    const FfmpegPlan preview =
        plan_video_preview(format, u"clip.mp4"_s, at, u"p.png"_s, mode, picture, 25);
    QCOMPARE(preview.stages.size(), reading);
    const FfmpegStep &shown = preview.stages.last().steps.first();
    const QStringList video =
        built_arguments(shown, at > 0 ? EarlierPrints{times} : EarlierPrints{});
    const bool kept = colour_path(picture) == ColourPath::Keep;
    QCOMPARE(filter_of(video), with_tags(filter_of(exported_video), kept));
    // The frame shown is the first of an export that starts at that moment.
    QCOMPARE(before_input(video), before_input(exported_video));
    QCOMPARE(before_input(video), at > 0 ? (QStringList{u"-ss"_s, u"2.480000"_s}) : QStringList());
    QCOMPARE(video.value(video.indexOf(u"-i"_s) + 1), QDir::currentPath() + u"/clip.mp4"_s);
    QVERIFY(video.join(u' ').contains(u"-map 0:V:0"_s));
    QVERIFY(video.join(u' ').contains(u"-frames:v 1"_s));
    QCOMPARE(video.mid(video.size() - 3), (QStringList{u"-update"_s, u"1"_s, OUTPUT_PLACEHOLDER}));
    QCOMPARE(shown.output, u"p.png"_s);

    // A still picture chosen as the video looks the same at every moment: it is read whole.
    const FfmpegPlan still =
        plan_video_preview(format, u"still.png"_s, at, u"p.png"_s, mode, picture, 25);
    QCOMPARE(still.stages.size(), 1);
    const QStringList still_arguments = built_arguments(still.stages.first().steps.first(), {});
    QVERIFY(!still_arguments.contains(u"-ss"_s));
    QCOMPARE(filter_of(still_arguments),
             with_tags(filter_of(exported_video).split(u"[kept]"_s).last(), kept));

    // A picture FFmpeg reads itself needs nothing prepared.
    const FfmpegPlan thumbnails =
        plan_thumbnail_preview(format, u"cover.jpg"_s, u"work"_s, u"t.png"_s, mode);
    QCOMPARE(thumbnails.stages.size(), 1);
    QCOMPARE(thumbnails.stages.first().steps.size(), 1);
    const FfmpegStep &thumbnail = thumbnails.stages.first().steps.first();
    QCOMPARE(filter_of(thumbnail.arguments), filter_of(exported_thumbnail.arguments));
    QVERIFY(!thumbnail.arguments.contains(u"-ss"_s));
    QCOMPARE(thumbnail.output, u"t.png"_s);
}

TAVIMO_ENGINE_TEST_MAIN(PreviewPlanTest)
#include "preview_plan_test.moc"
