#include "media/format_export_plan.h"

#include "tests/support/test_main.h"

class FormatExportUnitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pathArgumentsCannotBeReadAsOptions_data();
    void pathArgumentsCannotBeReadAsOptions();
};

void FormatExportUnitTest::pathArgumentsCannotBeReadAsOptions_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("argument");

    QTest::newRow("relative, dash first") << u"-clip.mp4"_s << u"./-clip.mp4"_s;
    QTest::newRow("lone dash (standard input)") << u"-"_s << u"./-"_s;
    QTest::newRow("relative folder, dash first") << u"-exports/x.mp4"_s << u"./-exports/x.mp4"_s;
    QTest::newRow("relative, no dash") << u"clips/-x.mp4"_s << u"clips/-x.mp4"_s;
    QTest::newRow("absolute") << u"/tmp/-x.mp4"_s << u"/tmp/-x.mp4"_s;
}

void FormatExportUnitTest::pathArgumentsCannotBeReadAsOptions()
{
    QFETCH(QString, path);
    QFETCH(QString, argument);
    for (const FormatPreset &preset : formats) {
        const QStringList video = video_arguments(path, preset, path);
        QCOMPARE(video.at(1), argument);
        QCOMPARE(video.last(), argument);
        const QStringList thumbnail = thumbnail_arguments(path, preset, path);
        QCOMPARE(thumbnail.at(1), argument);
        QCOMPARE(thumbnail.last(), argument);
    }
}

TAVIMO_ENGINE_TEST_MAIN(FormatExportUnitTest)
#include "format_export_plan_test.moc"
