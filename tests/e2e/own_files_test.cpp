#include "media/plans/slideshow_plan.h"
#include "tests/support/command_world.h"
#include "tests/support/media_probe.h"
#include "tests/support/non_file_entries.h"
#include "tests/support/test_main.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

// The command line with the real FFmpeg: no run writes over one of its own inputs, nor two
// of its outputs to one path. Each printed path is a file of its own, and the user's files
// are as they were.

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

QStringList prefixed(const QString &prefix, const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names)
        paths << prefix + name;
    return paths;
}

} // namespace

class OwnFilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void coverNamedLikeTheThumbnailIsKept_data();
    void coverNamedLikeTheThumbnailIsKept();
    void longNameCutToTheVideosOwnNameKeepsTheVideo();
    void oneRunNeverWritesTwoOutputsToOnePath_data();
    void oneRunNeverWritesTwoOutputsToOnePath();
    void exportingAgainReplacesTheEarlierExport();
    void slideshowWhoseNameIsTakenGetsTheNextFreeOne_data();
    void slideshowWhoseNameIsTakenGetsTheNextFreeOne();
};

void OwnFilesTest::initTestCase()
{
    QVERIFY(QFileInfo(qEnvironmentVariable("TAVIMO_PROGRAM")).isExecutable());
    QVERIFY(!TestWorld::real_ffmpeg().isEmpty());
    QVERIFY(!TestWorld::real_ffprobe().isEmpty());
}

void OwnFilesTest::coverNamedLikeTheThumbnailIsKept_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QStringList>("made");

    const QStringList square{u"clip_feed_1x1 (2).mp4"_s, u"clip_feed_1x1 (2)_thumbnail.jpg"_s};
    QTest::newRow("its own preset") << u"1x1"_s << square;
    // Side by side, the other presets read the cover while the 1:1 thumbnail is made.
    QTest::newRow("every preset") << u"all"_s
                                  << QStringList{u"clip_youtube_16x9.mp4"_s,
                                                 u"clip_youtube_16x9_thumbnail.jpg"_s,
                                                 u"clip_shorts_reels_9x16.mp4"_s,
                                                 u"clip_shorts_reels_9x16_thumbnail.jpg"_s} +
                                         square +
                                         QStringList{u"clip_feed_4x5.mp4"_s,
                                                     u"clip_feed_4x5_thumbnail.jpg"_s};
}

void OwnFilesTest::coverNamedLikeTheThumbnailIsKept()
{
    QFETCH(QString, preset);
    QFETCH(QStringList, made);
    CommandWorld w;
    w.clip(u"clip.mp4"_s);
    const QString cover = w.picture(u"clip_feed_1x1_thumbnail.jpg"_s, u"blue"_s);
    const QByteArray before = contents(cover);

    const Ended ended = w.run({u"export"_s,
                               preset,
                               u"clip.mp4"_s,
                               u"--thumbnail"_s,
                               u"clip_feed_1x1_thumbnail.jpg"_s,
                               u"--output"_s,
                               u"."_s});
    QVERIFY2(ended.status == 0, qPrintable(ended.err));
    QCOMPARE(contents(cover), before);
    QCOMPARE(ended.out, prefixed(u"./"_s, made));
    QCOMPARE(entries_of(w.world.cwd()),
             sorted(made + QStringList{u"clip.mp4"_s, u"clip_feed_1x1_thumbnail.jpg"_s}));
    QVERIFY2(ended.err.contains(u"clip.mp4: ./clip_feed_1x1_thumbnail.jpg is in use by this run; "
                                u"making clip_feed_1x1 (2)_thumbnail.jpg instead."_s),
             qPrintable(ended.err));
    // Made from the 4:3 cover itself: blue, with bars above and below.
    const QImage thumbnail(w.world.cwd() + u"/clip_feed_1x1 (2)_thumbnail.jpg"_s);
    QCOMPARE(thumbnail.size(), QSize(1080, 1080));
    QVERIFY(qBlue(thumbnail.pixel(540, 540)) > 200);
    QVERIFY(qBlue(thumbnail.pixel(540, 20)) < 60);
}

void OwnFilesTest::longNameCutToTheVideosOwnNameKeepsTheVideo()
{
    CommandWorld w;
    // Its stem, cut to fit the thumbnail's name, gives back the video's own name.
    const QString name = u"a"_s.repeated(200) + u"_feed_1x1.mp4"_s;
    const QString video = w.clip(name);
    const QByteArray before = contents(video);

    const Ended ended = w.run({u"export"_s, u"1x1"_s, name, u"--output"_s, u"."_s});
    QVERIFY2(ended.status == 0, qPrintable(ended.err));
    QCOMPARE(contents(video), before);
    QCOMPARE(ended.out.size(), 1);
    const QString made = ended.out.first();
    QVERIFY2(made != u"./"_s + name && made.endsWith(u"_feed_1x1 (2).mp4"_s), qPrintable(made));
    QCOMPARE(entries_of(w.world.cwd()), sorted({name, made.mid(2)}));
    QCOMPARE(stream_summary(w.world.cwd() + u'/' + made.mid(2)),
             (QStringList{u"video:h264 1080x1080 1:1"_s, u"audio:aac"_s}));
}

void OwnFilesTest::oneRunNeverWritesTwoOutputsToOnePath_data()
{
    QTest::addColumn<QStringList>("videos"); // the n-th 0.5 + 0.3·n seconds long
    QTest::addColumn<bool>("thumbnail");
    QTest::addColumn<QStringList>("made"); // in "out", in the order they are made

    QTest::newRow("two cameras' clip of one name")
        << QStringList{u"d1/x.mp4"_s, u"d2/x.mp4"_s} << true
        << QStringList{u"x_feed_1x1.mp4"_s,
                       u"x_feed_1x1_thumbnail.jpg"_s,
                       u"x_feed_1x1 (2).mp4"_s,
                       u"x_feed_1x1 (2)_thumbnail.jpg"_s};
    QTest::newRow("names that clean up to nothing")
        << QStringList{u" .mp4"_s, u"*.mp4"_s, u"..mp4"_s} << false
        << QStringList{u"orlenta_video_feed_1x1.mp4"_s,
                       u"orlenta_video_feed_1x1 (2).mp4"_s,
                       u"orlenta_video_feed_1x1 (3).mp4"_s};
}

void OwnFilesTest::oneRunNeverWritesTwoOutputsToOnePath()
{
    QFETCH(QStringList, videos);
    QFETCH(bool, thumbnail);
    QFETCH(QStringList, made);
    CommandWorld w;
    QStringList arguments{u"export"_s, u"1x1"_s};
    for (int i = 0; i < videos.size(); ++i) {
        QDir(w.world.cwd()).mkpath(QFileInfo(videos[i]).path());
        w.clip(videos[i], 0.5 + 0.3 * i);
        arguments << videos[i];
    }
    if (thumbnail)
        arguments << u"--thumbnail"_s << QFileInfo(w.picture(u"cover.png"_s, u"red"_s)).fileName();

    const Ended ended = w.run(arguments + QStringList{u"--output"_s, u"out"_s});
    QVERIFY2(ended.status == 0, qPrintable(ended.err));
    QCOMPARE(ended.out, prefixed(u"out/"_s, made));
    QCOMPARE(entries_of(w.out), sorted(made));
    // Each video's own export: none was lost under another's name.
    const QStringList exports = made.filter(u".mp4"_s);
    QCOMPARE(exports.size(), videos.size());
    for (int i = 0; i < exports.size(); ++i) {
        const double seconds = stream_seconds(w.out + u'/' + exports[i], u"video"_s);
        QVERIFY2(std::abs(seconds - (0.5 + 0.3 * i)) < 0.15, qPrintable(exports[i]));
    }
}

void OwnFilesTest::exportingAgainReplacesTheEarlierExport()
{
    CommandWorld w;
    w.clip(u"x.mp4"_s, 0.5);
    const QStringList arguments{u"export"_s, u"1x1"_s, u"x.mp4"_s, u"--output"_s, u"out"_s};
    QCOMPARE(w.run(arguments).status, 0);
    w.clip(u"x.mp4"_s, 1.1);

    const Ended again = w.run(arguments);
    QVERIFY2(again.status == 0, qPrintable(again.err));
    QCOMPARE(again.out, QStringList{u"out/x_feed_1x1.mp4"_s});
    QCOMPARE(entries_of(w.out), QStringList{u"x_feed_1x1.mp4"_s});
    QVERIFY(std::abs(stream_seconds(w.out + u"/x_feed_1x1.mp4"_s, u"video"_s) - 1.1) < 0.15);
    QVERIFY2(!again.err.contains(u"in use"_s), qPrintable(again.err));
}

void OwnFilesTest::slideshowWhoseNameIsTakenGetsTheNextFreeOne_data()
{
    QTest::addColumn<QString>("taken_by"); // "file" or a special entry's kind

    QTest::newRow("earlier slideshows") << u"file"_s;
    // Never opened nor replaced: the slideshow is renamed only to a name nothing has.
    QTest::newRow("named pipes") << u"named pipe"_s;
}

void OwnFilesTest::slideshowWhoseNameIsTakenGetsTheNextFreeOne()
{
    QFETCH(QString, taken_by);
    CommandWorld w;
    w.picture(u"a.png"_s, u"red"_s);
    w.picture(u"b.png"_s, u"blue"_s);
    // Every name the next two minutes can give is taken, as by slideshows of the same second.
    QDir().mkpath(w.out);
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    for (int second = -1; second <= 120; ++second) {
        taken << slideshow_file_name(u"2p0"_s, u"EN"_s, slideshow_stamp(now.addSecs(second)));
        if (taken_by == u"file")
            w.world.file(u"cwd/out/"_s + taken.last(), "earlier");
        else
            QVERIFY(make_non_file_entry(taken_by, w.out + u'/' + taken.last()));
    }

    const Ended ended = w.run({u"slideshow"_s,
                               u"a.png"_s,
                               u"b.png"_s,
                               u"--seconds-per-picture"_s,
                               u"1"_s,
                               u"--output"_s,
                               u"out"_s});
    QVERIFY2(ended.status == 0, qPrintable(ended.err));
    QCOMPARE(ended.out.size(), 1);
    const QString made = ended.out.first();
    QVERIFY2(QRegularExpression(u"^out/Tavimo_slideshow_2p0s_EN_\\d{8}_\\d{6} \\(2\\)\\.mp4$"_s)
                 .match(made)
                 .hasMatch(),
             qPrintable(made));
    QVERIFY(std::abs(stream_seconds(w.world.cwd() + u'/' + made, u"video"_s) - 2.0) < 0.04);
    for (const QString &name : taken) {
        QCOMPARE(entry_kind(w.out + u'/' + name), taken_by);
        if (taken_by == u"file")
            QCOMPARE(contents(w.out + u'/' + name), QByteArray("earlier"));
    }
    QCOMPARE(QDir(w.out)
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
                 .size(),
             taken.size() + 1);
}

TAVIMO_ENGINE_TEST_MAIN(OwnFilesTest)
#include "own_files_test.moc"
