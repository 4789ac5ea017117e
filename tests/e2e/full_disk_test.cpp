#include "tests/support/media_sources.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_window.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// FFmpeg 5.1 can end with status 0 when the disk fills while it writes an MP4's index. The
// program checks what was written: a full disk is a failure that says so, leaves no broken
// or temporary file, and keeps the user's earlier file of the same name.

namespace {

constexpr qint64 PAGE = 4096;

QByteArray digest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The check's text for an output that the disk cut short, whichever part it cut.
bool says_disk_may_be_full(const QString &error, const QString &output)
{
    return error.startsWith(u"error: The file could not be written completely:\n"_s + output +
                            u"\n\nFFmpeg ended without an error, but the file "_s) &&
           error.endsWith(u" (the disk may be full)."_s);
}

// Free bytes that hold the media data of a file of `whole` bytes but not its index.
qint64 room_without_index(qint64 whole, qint64 index)
{
    return (whole - index + PAGE - 1) / PAGE * PAGE;
}

} // namespace

class FullDiskTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void exportOnAFullDiskFailsAndKeepsTheEarlierFile_data();
    void exportOnAFullDiskFailsAndKeepsTheEarlierFile();
    void slideshowOnAFullDiskFailsAndLeavesNothing();
};

void FullDiskTest::initTestCase()
{
    if (TestWorld::real_ffmpeg().isEmpty())
        QFAIL("The real ffmpeg is needed on the search path.");
}

void FullDiskTest::exportOnAFullDiskFailsAndKeepsTheEarlierFile_data()
{
    QTest::addColumn<bool>("index_only"); // the media data fits, the index does not
    QTest::newRow("no room for the index") << true;
    QTest::newRow("no room for the media data") << false;
}

void FullDiskTest::exportOnAFullDiskFailsAndKeepsTheEarlierFile()
{
    QFETCH(bool, index_only);
    TestWindow window({.real_ffmpeg = true, .output_in_world = true});
    // Thirty frames a second for ten seconds: an index of several pages.
    const QString clip = window.world.path(u"media/clip.mp4"_s);
    make_clip(clip, {.seconds = 10, .rate = 30});
    window.app.video_path.set(clip);
    // The same export on a roomy disk first: a good file, and how much of it is index.
    window.app.export_format(u"1x1"_s);
    QVERIFY(jobs_end(window.app));
    const QString good = window.out + u"/clip_feed_1x1.mp4"_s;
    const qint64 whole = QFileInfo(good).size();
    const qint64 index = mp4_index_size(good);
    QVERIFY2(index > PAGE, "the index must be larger than one page of the small disk");

    const QString small = window.world.path(u"small"_s);
    SmallDisk disk(small, 2 * whole + 1024 * 1024);
    if (!disk.mounted())
        QSKIP("Mounting a small tmpfs needs root; the full-disk export is not run.");
    const QString earlier = small + u"/clip_feed_1x1.mp4"_s;
    QVERIFY(QFile::copy(good, earlier));
    QVERIFY(disk.fill_until(index_only ? room_without_index(whole, index) : whole / 2));
    window.app.output_folder.set(small);
    window.desktop->journal.clear();
    window.app.export_format(u"1x1"_s);
    QVERIFY(jobs_end(window.app));

    const QStringList journal = window.desktop->journal;
    QCOMPARE(journal.size(), 3);
    QCOMPARE(journal.last(), u"status: "_s + expected::EXPORT_FAILED);
    if (index_only)
        QVERIFY2(says_disk_may_be_full(journal[1], earlier), qPrintable(journal[1]));
    else
        QCOMPARE(journal[1], u"error: "_s + expected::OUTPUT_FOLDER_FULL + small);
    QCOMPARE(entries(small), (QStringList{u"clip_feed_1x1.mp4"_s, u"filler"_s}));
    QCOMPARE(digest(earlier), digest(good));
}

void FullDiskTest::slideshowOnAFullDiskFailsAndLeavesNothing()
{
    TestWindow window({.real_ffmpeg = true, .output_in_world = true});
    window.choose_picture_files(
        make_colour_pictures(window.world.path(u"pics"_s), distinct_colours(2)));
    window.app.seconds_per_image.set_text(u"10"_s);
    window.app.make_slideshow();
    QVERIFY(jobs_end(window.app));
    QCOMPARE(window.outputs().size(), 1);
    const QString good = window.out + u'/' + window.outputs().first();
    const qint64 whole = QFileInfo(good).size();
    const qint64 index = mp4_index_size(good);
    QVERIFY2(index > PAGE, "the index must be larger than one page of the small disk");

    const QString small = window.world.path(u"small"_s);
    SmallDisk disk(small, whole + 1024 * 1024);
    if (!disk.mounted())
        QSKIP("Mounting a small tmpfs needs root; the full-disk slideshow is not run.");
    QVERIFY(disk.fill_until(room_without_index(whole, index)));
    window.app.output_folder.set(small);
    window.desktop->journal.clear();
    window.app.make_slideshow();
    QVERIFY(jobs_end(window.app));

    const QStringList errors = window.desktop->entries(u"error: "_s);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(u"\n\nFFmpeg ended without an error, but the file "_s) &&
                 errors[0].endsWith(u" (the disk may be full)."_s),
             qPrintable(errors[0]));
    QCOMPARE(window.app.status.get(), expected::EXPORT_FAILED);
    QCOMPARE(entries(small), QStringList{u"filler"_s});
    QCOMPARE(window.temporary_leftovers(), QStringList());
}

TAVIMO_WINDOW_TEST_MAIN(FullDiskTest)
#include "full_disk_test.moc"
