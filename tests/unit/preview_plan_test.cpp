#include "media/colour_conversion.h"
#include "media/format_export_plan.h"
#include "media/output_check.h"
#include "media/preview_plan.h"

#include "media/source_facts.h"

#include "tests/support/source_descriptions.h"
#include "tests/support/test_main.h"

#include <QDir>

Q_DECLARE_METATYPE(FillMode)

namespace {

// Before the export's filter, a source whose YUV the export keeps is taken as the export's
// tags say (BT.709 limited), so the PNG reads it as players read the export.
const QString AS_TAGGED = u"setparams=range=tv:colorspace=bt709,"_s;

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
    // After the reading of the clip, the video, then the thumbnail.
    const QStringList exported_video =
        built_arguments(exported.stages.at(1).steps.at(0), {description});
    const FfmpegStep &exported_thumbnail = exported.stages.at(2).steps.at(0);

    const PictureFacts picture = source_facts(description).picture;
    const FfmpegStep video =
        plan_video_preview(format, u"clip.mp4"_s, at, u"p.png"_s, mode, picture);
    const bool kept = colour_path(picture) == ColourPath::Keep;
    QCOMPARE(filter_of(video.arguments),
             (kept ? AS_TAGGED : QString()) + filter_of(exported_video));
    // The frame shown is the first of an export that starts at that moment.
    QCOMPARE(before_input(video.arguments), before_input(exported_video));
    QCOMPARE(video.arguments.value(video.arguments.indexOf(u"-i"_s) + 1),
             QDir::currentPath() + u"/clip.mp4"_s);
    QVERIFY(video.arguments.join(u' ').contains(u"-map 0:V:0"_s));
    QVERIFY(video.arguments.join(u' ').contains(u"-frames:v 1"_s));
    QCOMPARE(video.arguments.mid(video.arguments.size() - 3),
             (QStringList{u"-update"_s, u"1"_s, OUTPUT_PLACEHOLDER}));
    QCOMPARE(video.output, u"p.png"_s);

    // A still picture chosen as the video looks the same at every moment: it is read whole.
    const FfmpegStep still =
        plan_video_preview(format, u"still.png"_s, at, u"p.png"_s, mode, picture);
    QVERIFY(!still.arguments.contains(u"-ss"_s));
    QCOMPARE(filter_of(still.arguments),
             (kept ? AS_TAGGED : QString()) + filter_of(exported_video));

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
