#include "media/outputs/atomic_output.h"
#include "media/plans/ffmpeg_plan.h"
#include "media/plans/slideshow_plan.h"
#include "media/running/ffmpeg_command.h"
#include "tests/support/test_main.h"
#include "tests/support/test_world.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

class FfmpegPlanTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void temporaryNames_data();
    void temporaryNames();
    void outputPlaceholderCannotBeAPath();
    void stepArgumentsPutTheTemporaryPathInPlace();
    void replacingTakesTheFinalNameOrLeavesItAlone();
    void defaultCheckWantsAFileWithData();
};

void FfmpegPlanTest::temporaryNames_data()
{
    QTest::addColumn<QString>("final_path");
    QTest::addColumn<qint64>("owner");
    QTest::addColumn<quint32>("token");
    QTest::addColumn<QString>("temporary");

    QTest::newRow("absolute") << u"/out/clip_9x16.mp4"_s << qint64(4242) << 0xbeefu
                              << u"/out/.tavimo-part-4242-00beef-clip_9x16.mp4"_s;
    QTest::newRow("token keeps six digits, its low ones")
        << u"/out/a.png"_s << qint64(7) << 0xde00002au << u"/out/.tavimo-part-7-00002a-a.png"_s;
    QTest::newRow("the largest owner") << u"/out/a.png"_s << qint64(2147483647) << 0xffffffu
                                       << u"/out/.tavimo-part-2147483647-ffffff-a.png"_s;
    QTest::newRow("in the current folder")
        << u"clip.mp4"_s << qint64(1) << 1u << u"./.tavimo-part-1-000001-clip.mp4"_s;
    QTest::newRow("relative folder")
        << u"out/sub/clip.mov"_s << qint64(1) << 1u << u"out/sub/.tavimo-part-1-000001-clip.mov"_s;
    QTest::newRow("name that looks like an option")
        << u"/out/-clip.mp4"_s << qint64(1) << 1u << u"/out/.tavimo-part-1-000001--clip.mp4"_s;
    QTest::newRow("non-ASCII name")
        << u"/out/Zoë 1:1.mp4"_s << qint64(1) << 1u << u"/out/.tavimo-part-1-000001-Zoë 1:1.mp4"_s;
    QTest::newRow("percent signs stay")
        << u"/out/%1 %2.mp4"_s << qint64(1) << 1u << u"/out/.tavimo-part-1-000001-%1 %2.mp4"_s;
}

void FfmpegPlanTest::temporaryNames()
{
    QFETCH(QString, final_path);
    QFETCH(qint64, owner);
    QFETCH(quint32, token);
    QFETCH(QString, temporary);
    const QString actual = temporary_output_path(final_path, owner, token);
    QCOMPARE(actual, temporary);
    const QFileInfo final_info(final_path);
    const QFileInfo temporary_info(actual);
    QCOMPARE(temporary_info.absolutePath(), final_info.absolutePath());
    QCOMPARE(temporary_info.suffix(), final_info.suffix());
    QCOMPARE(temporary_output_owner(temporary_info.fileName()), owner);
    // The name reserve of every output holds the longest temporary name.
    const qsizetype added =
        temporary_info.fileName().toUtf8().size() - final_info.fileName().toUtf8().size();
    QVERIFY(added <= TEMPORARY_NAME_OVERHEAD);
    if (owner == 2147483647)
        QCOMPARE(added, TEMPORARY_NAME_OVERHEAD);
}

void FfmpegPlanTest::outputPlaceholderCannotBeAPath()
{
    QVERIFY(OUTPUT_PLACEHOLDER.size() > 1);
    QCOMPARE(OUTPUT_PLACEHOLDER.at(0), QChar(u'\0'));
    // The builders pass every path through the same guard; the placeholder must survive it.
    const QStringList picture = picture_run_arguments(u"/in/a.jpg"_s, OUTPUT_PLACEHOLDER);
    QCOMPARE(picture.last(), OUTPUT_PLACEHOLDER);
}

void FfmpegPlanTest::stepArgumentsPutTheTemporaryPathInPlace()
{
    const FfmpegStep step{
        .arguments = ffmpeg_arguments({u"-i"_s, u"/in/clip.mov"_s, OUTPUT_PLACEHOLDER}),
        .output = u"/out/clip_1x1.mp4"_s,
        .label = u"Exporting 1:1"_s,
    };
    QCOMPARE(ffmpeg_step_arguments(step, u"/out/.tavimo-part-00000001-clip_1x1.mp4"_s),
             QStringList({u"-nostdin"_s,
                          u"-nostats"_s,
                          u"-progress"_s,
                          u"pipe:1"_s,
                          u"-y"_s,
                          u"-i"_s,
                          u"/in/clip.mov"_s,
                          u"/out/.tavimo-part-00000001-clip_1x1.mp4"_s}));
}

void FfmpegPlanTest::replacingTakesTheFinalNameOrLeavesItAlone()
{
    TestWorld world;
    const QString earlier = world.file(u"out/clip.mp4"_s, "earlier");
    const QString temporary = world.file(u"out/.tavimo-part-1-clip.mp4"_s, "new");
    QCOMPARE(replace_with(temporary, earlier), QString());
    QCOMPARE(contents(earlier), "new");
    QVERIFY(!QFileInfo::exists(temporary));

    const QString folder = world.path(u"out/taken/inside"_s);
    const QString second = world.file(u"out/.tavimo-part-2-taken"_s, "new");
    const QString taken = QFileInfo(folder).path();
    QVERIFY(!replace_with(second, taken).isEmpty());
    QVERIFY(QFileInfo(taken).isDir());
    QCOMPARE(contents(second), "new");

    QVERIFY(!replace_with(world.path(u"out/never-written"_s), earlier).isEmpty());
    QCOMPARE(contents(earlier), "new");
}

void FfmpegPlanTest::defaultCheckWantsAFileWithData()
{
    TestWorld world;
    QVERIFY(!check_output_not_empty(world.path(u"missing.png"_s)).isEmpty());
    QVERIFY(!check_output_not_empty(world.file(u"empty.png"_s, "")).isEmpty());
    QVERIFY(!check_output_not_empty(world.path(u"folder/inside"_s).chopped(7)).isEmpty());
    QCOMPARE(check_output_not_empty(world.file(u"good.png"_s, "\x89PNG")), QString());
}

TAVIMO_ENGINE_TEST_MAIN(FfmpegPlanTest)
#include "ffmpeg_plan_test.moc"
