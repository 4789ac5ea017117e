#include "tests/support/test_window.h"

#include <QDir>
#include <QFile>

// A run that fails, is killed or leaves a broken file never harms the file of the same name
// that was there before, and leaves no part of its own output behind.

namespace {

const QByteArray EARLIER("the user's earlier file\n");

QByteArray bytes_of(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names one export or "Export all formats" writes, with their thumbnails.
QStringList names_of(const QStringList &suffixes)
{
    QStringList names;
    for (const QString &suffix : suffixes)
        names << u"My_Clip_final_"_s + suffix + u".mp4"_s
              << u"My_Clip_final_"_s + suffix + u"_thumbnail.jpg"_s;
    return names;
}

const QStringList ALL_SUFFIXES{
    u"youtube_16x9"_s, u"shorts_reels_9x16"_s, u"feed_1x1"_s, u"feed_4x5"_s};

} // namespace

class EarlierFilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void failedRunKeepsTheEarlierFile_data();
    void failedRunKeepsTheEarlierFile();
};

void EarlierFilesTest::failedRunKeepsTheEarlierFile_data()
{
    QTest::addColumn<bool>("all_formats");
    QTest::addColumn<QString>("exits");
    QTest::addColumn<QString>("contents"); // what the fake writes, run by run
    QTest::addColumn<QString>("error");    // "{out}" stands for the output folder
    QTest::addColumn<int>("replaced");     // how many of the names took a new whole file

    const QString no_index = u"The file could not be written completely:\n{out}/%1\n\nFFmpeg "
                             u"ended without an error, but the file has no index (the disk may "
                             u"be full)."_s;
    QTest::newRow("export fails after writing part of its file")
        << false << u"1"_s << u"text"_s << expected::FFMPEG_RUN_FAILED << 0;
    QTest::newRow("export killed after writing part of its file")
        << false << u"crash"_s << u"text"_s << expected::FFMPEG_RUN_FAILED << 0;
    QTest::newRow("export ends well, its file has no index")
        << false << u"0"_s << u"no-index"_s << no_index.arg(u"My_Clip_final_feed_1x1.mp4"_s) << 0;
    QTest::newRow("thumbnail fails after a good video")
        << false << u"0,1"_s << u"whole"_s << expected::FFMPEG_RUN_FAILED << 1;
    QTest::newRow("all formats: the third file has no index")
        << true << u"0"_s << u"whole,whole,no-index"_s
        << no_index.arg(u"My_Clip_final_shorts_reels_9x16.mp4"_s) + u"\n\n"_s +
               expected::FILES_KEPT + u"{out}/My_Clip_final_youtube_16x9.mp4\n"_s +
               u"{out}/My_Clip_final_youtube_16x9_thumbnail.jpg"_s
        << 2;
}

void EarlierFilesTest::failedRunKeepsTheEarlierFile()
{
    QFETCH(bool, all_formats);
    QFETCH(QString, exits);
    QFETCH(QString, contents);
    QFETCH(QString, error);
    QFETCH(int, replaced);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    // One run at a time, so each run of the fake is a known file.
    window.app.formats_at_a_time = 1;
    const QStringList names = names_of(all_formats ? ALL_SUFFIXES : QStringList{u"feed_1x1"_s});
    for (const QString &name : names)
        window.world.file(u"out/"_s + name, EARLIER);
    window.fake->set_exit(exits);
    window.fake->set_content(contents);
    window.app.video_path.set(window.video);
    window.app.thumbnail_path.set(window.picture);
    if (all_formats)
        window.app.export_all_formats();
    else
        window.app.export_format(u"1x1"_s);
    QVERIFY(jobs_end(window.app));

    QCOMPARE(window.desktop->entries(u"error: "_s), QStringList{window.filled(error)});
    QCOMPARE(window.app.status.get(), expected::EXPORT_FAILED);
    // Nothing but the names that were there: no part of a failed run under any name.
    QStringList sorted = names;
    sorted.sort();
    QCOMPARE(QDir(window.out).entryList(QDir::Files | QDir::Hidden, QDir::Name), sorted);
    for (int i = 0; i < names.size(); ++i) {
        const QByteArray now = bytes_of(window.out + u'/' + names[i]);
        QVERIFY2((now != EARLIER) == (i < replaced), qPrintable(names[i]));
    }
}

TAVIMO_WINDOW_TEST_MAIN(EarlierFilesTest)
#include "earlier_files_test.moc"
