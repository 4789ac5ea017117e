#include "media/outputs/atomic_output.h"
#include "media/outputs/file_name_limit.h"
#include "media/outputs/numbered_path.h"
#include "media/outputs/output_names.h"
#include "media/plans/format_export_plan.h"

#include "tests/support/non_file_entries.h"
#include "tests/support/test_main.h"
#include "tests/support/test_world.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <unistd.h>

namespace {

const FormatPreset &square()
{
    return *format_preset(u"1x1"_s);
}

// Where an export's plan writes its video: its first stage's one step.
// The output of the export's video: the first step that writes a file, after the reading.
QString video_output(const FfmpegPlan &plan)
{
    for (const FfmpegStage &stage : plan.stages) {
        if (!stage.steps.first().output.isEmpty())
            return stage.steps.first().output;
    }
    return {};
}

// Makes each entry below the current folder: "name/" a folder, "name -> target" a symbolic
// link, "name => target" a hard link, "name (named pipe)" one of the special entries,
// anything else a file holding its own name.
void make_entries(const QStringList &entries)
{
    static const QRegularExpression SPECIAL(
        u"^(.*) \\((named pipe|device|socket|link to a device)\\)$"_s);
    for (const QString &entry : entries) {
        const QRegularExpressionMatch special = SPECIAL.match(entry);
        if (special.hasMatch()) {
            QVERIFY(make_non_file_entry(special.captured(2), special.captured(1)));
            continue;
        }
        const QStringList soft = entry.split(u" -> "_s);
        const QStringList hard = entry.split(u" => "_s);
        const QString name = soft.size() == 2 ? soft[0] : hard.size() == 2 ? hard[0] : entry;
        QDir().mkpath(QFileInfo(name).path());
        if (name.endsWith(u'/'))
            QVERIFY(QDir().mkpath(name));
        else if (soft.size() == 2)
            QVERIFY(QFile::link(soft[1], name));
        else if (hard.size() == 2)
            QCOMPARE(::link(QFile::encodeName(hard[1]), QFile::encodeName(name)), 0);
        else {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name.toUtf8());
        }
    }
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

class OutputNamesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numberGoesBeforeTheEnding_data();
    void numberGoesBeforeTheEnding();
    void sameFileMeansOneFileOnDisk_data();
    void sameFileMeansOneFileOnDisk();
    void exportNamesCarryTheirNumber_data();
    void exportNamesCarryTheirNumber();
    void numberedLongNamesStillFit_data();
    void numberedLongNamesStillFit();
    void exportsNeverMeetTheRunsOwnFiles_data();
    void exportsNeverMeetTheRunsOwnFiles();
    void longNameCutToTheVideosOwnNameGetsAnother();
    void slideshowKeepsWhatIsThere_data();
    void slideshowKeepsWhatIsThere();
    void placingUnderAFreeNameNeverReplaces_data();
    void placingUnderAFreeNameNeverReplaces();
};

void OutputNamesTest::numberGoesBeforeTheEnding_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("next");

    QTest::newRow("first number") << u"/o/show.mp4"_s << u"/o/show (2).mp4"_s;
    QTest::newRow("counts on") << u"/o/show (2).mp4"_s << u"/o/show (3).mp4"_s;
    QTest::newRow("past nine") << u"/o/show (9).mp4"_s << u"/o/show (10).mp4"_s;
    QTest::newRow("no folder") << u"show.mp4"_s << u"show (2).mp4"_s;
    QTest::newRow("only the last dot counts") << u"/o/a.b.mp4"_s << u"/o/a.b (2).mp4"_s;
    QTest::newRow("a dot in the folder, none in the name") << u"/o.d/show"_s << u"/o.d/show (2)"_s;
    QTest::newRow("a name that starts with its dot") << u"/o/.mp4"_s << u"/o/.mp4 (2)"_s;
    QTest::newRow("one is never a number of ours")
        << u"/o/show (1).mp4"_s << u"/o/show (1) (2).mp4"_s;
    QTest::newRow("brackets without a space") << u"/o/show(2).mp4"_s << u"/o/show(2) (2).mp4"_s;
    QTest::newRow("a number too large to count on")
        << u"/o/show (99999999999).mp4"_s << u"/o/show (99999999999) (2).mp4"_s;
}

void OutputNamesTest::numberGoesBeforeTheEnding()
{
    QFETCH(QString, path);
    QFETCH(QString, next);
    QCOMPARE(next_numbered_path(path), next);
}

void OutputNamesTest::sameFileMeansOneFileOnDisk_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");

    QTest::newRow("one name") << u"cover.jpg"_s << u"cover.jpg"_s << true;
    QTest::newRow("another way there") << u"cover.jpg"_s << u"./sub/../cover.jpg"_s << true;
    QTest::newRow("through a link") << u"cover.jpg"_s << u"link.jpg"_s << true;
    QTest::newRow("a hard link") << u"cover.jpg"_s << u"hard.jpg"_s << true;
    QTest::newRow("a link to a link") << u"link2.jpg"_s << u"cover.jpg"_s << true;
    QTest::newRow("another file of the same bytes") << u"cover.jpg"_s << u"copy.jpg"_s << false;
    QTest::newRow("one missing") << u"cover.jpg"_s << u"gone.jpg"_s << false;
    QTest::newRow("both missing, one name") << u"gone.jpg"_s << u"gone.jpg"_s << false;
    QTest::newRow("no name") << u""_s << u"cover.jpg"_s << false;
}

void OutputNamesTest::sameFileMeansOneFileOnDisk()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    TestWorld world;
    make_entries({u"cover.jpg"_s,
                  u"sub/"_s,
                  u"link.jpg -> cover.jpg"_s,
                  u"link2.jpg -> link.jpg"_s,
                  u"hard.jpg => cover.jpg"_s});
    QFile::copy(u"cover.jpg"_s, u"copy.jpg"_s);
    QCOMPARE(same_file(a, b), same);
    QCOMPARE(same_file(b, a), same);
}

void OutputNamesTest::exportNamesCarryTheirNumber_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("thumbnail");

    QTest::newRow("1: the usual names")
        << 1 << u"/o/clip_feed_1x1.mp4"_s << u"/o/clip_feed_1x1_thumbnail.jpg"_s;
    QTest::newRow("2: video and thumbnail keep one stem")
        << 2 << u"/o/clip_feed_1x1 (2).mp4"_s << u"/o/clip_feed_1x1 (2)_thumbnail.jpg"_s;
    QTest::newRow("12") << 12 << u"/o/clip_feed_1x1 (12).mp4"_s
                        << u"/o/clip_feed_1x1 (12)_thumbnail.jpg"_s;
}

void OutputNamesTest::exportNamesCarryTheirNumber()
{
    QFETCH(int, number);
    QFETCH(QString, video);
    QFETCH(QString, thumbnail);
    const ExportFileNames names = export_file_names(square(), u"/v/clip.mp4"_s, u"/o"_s, number);
    QCOMPARE(names.video, video);
    QCOMPARE(names.thumbnail, thumbnail);
}

void OutputNamesTest::numberedLongNamesStillFit_data()
{
    QTest::addColumn<QString>("letter"); // the stem is 250 bytes of it
    QTest::addColumn<int>("number");

    QTest::newRow("one-byte letters, 2") << u"a"_s << 2;
    QTest::newRow("two-byte letters, 2") << u"ä"_s << 2;
    QTest::newRow("three-byte letters, 1234567") << u"語"_s << 1234567;
}

void OutputNamesTest::numberedLongNamesStillFit()
{
    QFETCH(QString, letter);
    QFETCH(int, number);
    const QString stem = letter.repeated(250 / letter.toUtf8().size());
    for (const FormatPreset &preset : formats) {
        const ExportFileNames names =
            export_file_names(preset, u"/v/"_s + stem + u".mp4"_s, u"/o"_s, number);
        for (const QString &path : {names.video, names.thumbnail}) {
            const QString name = QFileInfo(path).fileName();
            const qsizetype with_temporary_name =
                name_length(name, NameEncoding::Utf8Bytes) + TEMPORARY_NAME_OVERHEAD;
            QVERIFY2(with_temporary_name <= FILE_NAME_LIMIT, qPrintable(name));
            QVERIFY2(stem.startsWith(name.left(name.indexOf(u'_'))), qPrintable(name));
            QVERIFY2(name.contains(u" (%1)"_s.arg(number)), qPrintable(name));
        }
    }
}

void OutputNamesTest::exportsNeverMeetTheRunsOwnFiles_data()
{
    QTest::addColumn<QStringList>("entries"); // made first, as make_entries reads them
    QTest::addColumn<QStringList>("videos");  // exported in turn to 1:1 into "o"
    QTest::addColumn<QString>("thumbnail");   // "" for none
    QTest::addColumn<QStringList>("names");   // each video's file name in "o"
    QTest::addColumn<QStringList>("told");    // "{taken} -> {given}" of each renamed export

    QTest::newRow("a cover named like the export's thumbnail")
        << QStringList{u"clip.mp4"_s, u"o/clip_feed_1x1_thumbnail.jpg"_s}
        << QStringList{u"clip.mp4"_s} << u"o/clip_feed_1x1_thumbnail.jpg"_s
        << QStringList{u"clip_feed_1x1 (2).mp4"_s}
        << QStringList{u"clip_feed_1x1_thumbnail.jpg -> clip_feed_1x1 (2)_thumbnail.jpg"_s};
    QTest::newRow("the cover through a link")
        << QStringList{u"clip.mp4"_s,
                       u"o/clip_feed_1x1_thumbnail.jpg"_s,
                       u"cover.jpg -> o/clip_feed_1x1_thumbnail.jpg"_s}
        << QStringList{u"clip.mp4"_s} << u"cover.jpg"_s << QStringList{u"clip_feed_1x1 (2).mp4"_s}
        << QStringList{u"clip_feed_1x1_thumbnail.jpg -> clip_feed_1x1 (2)_thumbnail.jpg"_s};
    QTest::newRow("without a thumbnail, a file named like one is not in the way")
        << QStringList{u"clip.mp4"_s, u"o/clip_feed_1x1_thumbnail.jpg"_s}
        << QStringList{u"clip.mp4"_s, u"o/clip_feed_1x1_thumbnail.jpg"_s} << u""_s
        << QStringList{u"clip_feed_1x1.mp4"_s, u"clip_feed_1x1_thumbnail_feed_1x1.mp4"_s}
        << QStringList();
    QTest::newRow("two cameras' clip of one name")
        << QStringList{u"d1/x.mp4"_s, u"d2/x.mp4"_s} << QStringList{u"d1/x.mp4"_s, u"d2/x.mp4"_s}
        << u"cover.png"_s << QStringList{u"x_feed_1x1.mp4"_s, u"x_feed_1x1 (2).mp4"_s}
        << QStringList{u"x_feed_1x1.mp4 -> x_feed_1x1 (2).mp4"_s};
    QTest::newRow("names that clean up to nothing")
        << QStringList{u" .mp4"_s, u"*.mp4"_s, u"..mp4"_s}
        << QStringList{u" .mp4"_s, u"*.mp4"_s, u"..mp4"_s} << u""_s
        << QStringList{u"orlenta_video_feed_1x1.mp4"_s,
                       u"orlenta_video_feed_1x1 (2).mp4"_s,
                       u"orlenta_video_feed_1x1 (3).mp4"_s}
        << QStringList{u"orlenta_video_feed_1x1.mp4 -> orlenta_video_feed_1x1 (2).mp4"_s,
                       u"orlenta_video_feed_1x1.mp4 -> orlenta_video_feed_1x1 (3).mp4"_s};
    QTest::newRow("names in another case meet on some file systems")
        << QStringList{u"d1/Clip.mp4"_s, u"d2/clip.mp4"_s}
        << QStringList{u"d1/Clip.mp4"_s, u"d2/clip.mp4"_s} << u""_s
        << QStringList{u"Clip_feed_1x1.mp4"_s, u"clip_feed_1x1 (2).mp4"_s}
        << QStringList{u"clip_feed_1x1.mp4 -> clip_feed_1x1 (2).mp4"_s};
    QTest::newRow("an earlier run's export is replaced, as always")
        << QStringList{u"x.mp4"_s, u"o/x_feed_1x1.mp4"_s, u"o/x_feed_1x1_thumbnail.jpg"_s}
        << QStringList{u"x.mp4"_s} << u"cover.png"_s << QStringList{u"x_feed_1x1.mp4"_s}
        << QStringList();
    QTest::newRow("an earlier export given as a video is kept")
        << QStringList{u"x.mp4"_s, u"o/x_feed_1x1.mp4"_s}
        << QStringList{u"x.mp4"_s, u"o/x_feed_1x1.mp4"_s} << u""_s
        << QStringList{u"x_feed_1x1 (2).mp4"_s, u"x_feed_1x1_feed_1x1.mp4"_s}
        << QStringList{u"x_feed_1x1.mp4 -> x_feed_1x1 (2).mp4"_s};
    QTest::newRow("a folder in the way")
        << QStringList{u"x.mp4"_s, u"o/x_feed_1x1.mp4/"_s} << QStringList{u"x.mp4"_s} << u""_s
        << QStringList{u"x_feed_1x1 (2).mp4"_s}
        << QStringList{u"x_feed_1x1.mp4 -> x_feed_1x1 (2).mp4"_s};
    // What the rename would replace, and what a writer would open, is never taken.
    QTest::newRow("a named pipe in the way")
        << QStringList{u"x.mp4"_s, u"o/x_feed_1x1.mp4 (named pipe)"_s} << QStringList{u"x.mp4"_s}
        << u""_s << QStringList{u"x_feed_1x1 (2).mp4"_s}
        << QStringList{u"x_feed_1x1.mp4 -> x_feed_1x1 (2).mp4"_s};
    QTest::newRow("a device in the way")
        << QStringList{u"x.mp4"_s, u"o/x_feed_1x1.mp4 (device)"_s} << QStringList{u"x.mp4"_s}
        << u""_s << QStringList{u"x_feed_1x1 (2).mp4"_s}
        << QStringList{u"x_feed_1x1.mp4 -> x_feed_1x1 (2).mp4"_s};
    QTest::newRow("a link to a device in the way of the thumbnail")
        << QStringList{u"x.mp4"_s, u"o/x_feed_1x1_thumbnail.jpg (link to a device)"_s}
        << QStringList{u"x.mp4"_s} << u"cover.png"_s << QStringList{u"x_feed_1x1 (2).mp4"_s}
        << QStringList{u"x_feed_1x1_thumbnail.jpg -> x_feed_1x1 (2)_thumbnail.jpg"_s};
    QTest::newRow("a socket in the way")
        << QStringList{u"x.mp4"_s, u"o/x_feed_1x1.mp4 (socket)"_s} << QStringList{u"x.mp4"_s}
        << u""_s << QStringList{u"x_feed_1x1 (2).mp4"_s}
        << QStringList{u"x_feed_1x1.mp4 -> x_feed_1x1 (2).mp4"_s};
    QTest::newRow("a free number is skipped when it is taken too")
        << QStringList{u"d1/x.mp4"_s, u"d2/x.mp4"_s, u"o/x_feed_1x1 (2)_thumbnail.jpg"_s}
        << QStringList{u"d1/x.mp4"_s, u"d2/x.mp4"_s} << u"o/x_feed_1x1 (2)_thumbnail.jpg"_s
        << QStringList{u"x_feed_1x1.mp4"_s, u"x_feed_1x1 (3).mp4"_s}
        << QStringList{u"x_feed_1x1.mp4 -> x_feed_1x1 (3).mp4"_s};
}

void OutputNamesTest::exportsNeverMeetTheRunsOwnFiles()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, videos);
    QFETCH(QString, thumbnail);
    QFETCH(QStringList, names);
    QFETCH(QStringList, told);
    TestWorld world;
    if (!entries.filter(u"(device)"_s).isEmpty() && ::geteuid() != 0)
        QSKIP("A device is made only as root.");
    make_entries(entries);
    QDir().mkpath(u"o"_s);
    RunOutputs outputs(videos + QStringList{thumbnail});
    QStringList given;
    for (const QString &video : videos) {
        const FfmpegPlan plan =
            plan_format_export(square(), video, thumbnail, u"o"_s, DEFAULT_FILL_MODE, outputs);
        const QString output = video_output(plan);
        given << QFileInfo(output).fileName();
        if (!thumbnail.isEmpty()) {
            // The thumbnail keeps the video's stem, number included.
            QCOMPARE(plan.stages.last().steps.first().output,
                     output.chopped(4) + u"_thumbnail.jpg"_s);
        }
    }
    QCOMPARE(given, names);
    // Each name given in place of another is told, in order.
    QStringList renamed;
    for (const Renamed &r : outputs.take_renamed())
        renamed << QFileInfo(r.wanted).fileName() + u" -> "_s + QFileInfo(r.given).fileName();
    QCOMPARE(renamed, told);
    QCOMPARE(outputs.take_renamed().size(), 0);
}

void OutputNamesTest::longNameCutToTheVideosOwnNameGetsAnother()
{
    TestWorld world;
    // In its own folder, the stem cut to fit gives back the video's own name.
    const QString own = u"a"_s.repeated(200) + u"_feed_1x1.mp4"_s;
    make_entries({own});
    const ExportFileNames usual = export_file_names(square(), own, QString(), 1);
    QCOMPARE(usual.video, own);

    const QString output = video_output(plan_format_export(square(), own, QString(), QString()));
    QVERIFY(output != own);
    QVERIFY2(output.endsWith(u"_feed_1x1 (2).mp4"_s), qPrintable(output));
    QVERIFY(!same_file(output, own));
    QVERIFY(name_length(output, NameEncoding::Utf8Bytes) + TEMPORARY_NAME_OVERHEAD <=
            FILE_NAME_LIMIT);
}

void OutputNamesTest::slideshowKeepsWhatIsThere_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<bool>("keeps"); // RunOutputs::Earlier::Kept, else Replaced
    QTest::addColumn<QString>("name");

    QTest::newRow("a free name") << QStringList{u"a.png"_s} << QStringList{u"a.png"_s} << true
                                 << u"show.mp4"_s;
    QTest::newRow("the same second's slideshow")
        << QStringList{u"o/show.mp4"_s} << QStringList() << true << u"show (2).mp4"_s;
    QTest::newRow("two of them") << QStringList{u"o/show.mp4"_s, u"o/show (2).mp4"_s}
                                 << QStringList() << true << u"show (3).mp4"_s;
    QTest::newRow("a link to nothing is something")
        << QStringList{u"o/show.mp4 -> gone.mp4"_s} << QStringList() << true << u"show (2).mp4"_s;
    QTest::newRow("music of that name")
        << QStringList{u"o/show.mp4"_s} << QStringList{u"o/show.mp4"_s} << true
        << u"show (2).mp4"_s;
    QTest::newRow("where files of earlier runs are replaced")
        << QStringList{u"o/show.mp4"_s} << QStringList() << false << u"show.mp4"_s;
    QTest::newRow("where they are replaced, an input still is not")
        << QStringList{u"o/show.mp4"_s} << QStringList{u"o/show.mp4"_s} << false
        << u"show (2).mp4"_s;
}

void OutputNamesTest::slideshowKeepsWhatIsThere()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, inputs);
    QFETCH(bool, keeps);
    QFETCH(QString, name);
    TestWorld world;
    make_entries(entries);
    QDir().mkpath(u"o"_s);
    RunOutputs outputs(inputs);
    const auto earlier = keeps ? RunOutputs::Earlier::Kept : RunOutputs::Earlier::Replaced;
    QCOMPARE(outputs.claim_path(u"o/show.mp4"_s, earlier), u"o/"_s + name);
    // Claimed: the next one of the run never gets it.
    QVERIFY(outputs.claim_path(u"o/show.mp4"_s, earlier) != u"o/"_s + name);
}

void OutputNamesTest::placingUnderAFreeNameNeverReplaces_data()
{
    QTest::addColumn<QStringList>("entries"); // in "o"
    QTest::addColumn<QString>("placed");

    QTest::newRow("a free name") << QStringList() << u"show.mp4"_s;
    QTest::newRow("taken") << QStringList{u"o/show.mp4"_s} << u"show (2).mp4"_s;
    QTest::newRow("taken twice") << QStringList{u"o/show.mp4"_s, u"o/show (2).mp4"_s}
                                 << u"show (3).mp4"_s;
    QTest::newRow("a folder") << QStringList{u"o/show.mp4/"_s} << u"show (2).mp4"_s;
    QTest::newRow("a link to nothing") << QStringList{u"o/show.mp4 -> gone"_s} << u"show (2).mp4"_s;
}

void OutputNamesTest::placingUnderAFreeNameNeverReplaces()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, placed);
    TestWorld world;
    make_entries(entries);
    QDir().mkpath(u"o"_s);
    const QString temporary = u"o/.tavimo-part-00000001-show.mp4"_s;
    make_entries({temporary});

    const PlacedOutput result = place_under_free_name(temporary, u"o/show.mp4"_s);
    QCOMPARE(result.failure, QString());
    QCOMPARE(result.path, u"o/"_s + placed);
    QCOMPARE(contents(result.path), temporary.toUtf8());
    QVERIFY(!QFileInfo::exists(temporary));
    for (const QString &entry : entries) {
        if (QFileInfo(entry).isFile())
            QCOMPARE(contents(entry), entry.toUtf8());
    }
}

TAVIMO_ENGINE_TEST_MAIN(OutputNamesTest)
#include "output_names_test.moc"
