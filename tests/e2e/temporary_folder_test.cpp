#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_window.h"

#include <QDir>

// The prepared pictures of a slideshow go into a temporary folder. One that fills up is
// named as the folder at fault, not as a bad picture; one that cannot be used at all is
// replaced by a folder of the program's own under the user's cache. Either way nothing of
// the run is left behind.

namespace {

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

class TemporaryFolderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void fullTemporaryFolderIsNamedAndLeavesNothing();
    void temporaryFolderWithALineBreakIsReplaced();
};

void TemporaryFolderTest::initTestCase()
{
    if (TestWorld::real_ffmpeg().isEmpty() || TestWorld::real_ffprobe().isEmpty())
        QFAIL("The real ffmpeg and ffprobe are needed on the search path.");
}

void TemporaryFolderTest::fullTemporaryFolderIsNamedAndLeavesNothing()
{
    TestWindow window({.real_ffmpeg = true, .output_in_world = true});
    window.choose_picture_files(
        make_colour_pictures(window.world.path(u"pics"_s), distinct_colours(2)));
    SmallDisk disk(window.tmp, 1024 * 1024);
    if (!disk.mounted())
        QSKIP("Mounting a small tmpfs needs root; the full temporary folder is not tried.");
    // Room for the folder, not for one prepared 1920×1080 picture.
    QVERIFY(disk.fill_until(4096));
    window.app.make_slideshow();
    QVERIFY(jobs_end(window.app));

    QCOMPARE(window.desktop->entries(u"error: "_s),
             QStringList{expected::TEMPORARY_FOLDER_FULL + QDir(window.tmp).canonicalPath()});
    QCOMPARE(window.app.status.get(), expected::EXPORT_FAILED);
    QCOMPARE(entries(window.tmp), QStringList{u"filler"_s});
    QCOMPARE(window.outputs(), QStringList());
    QCOMPARE(entries(window.out), QStringList());
}

void TemporaryFolderTest::temporaryFolderWithALineBreakIsReplaced()
{
    TestWindow window(
        {.real_ffmpeg = true, .output_in_world = true, .temporary_folder = u"tmp/line\nbreak"_s});
    window.choose_picture_files(
        make_colour_pictures(window.world.path(u"pics"_s), distinct_colours(2)));
    window.app.seconds_per_image.set_text(u"1.5"_s);
    window.app.make_slideshow();
    QVERIFY(jobs_end(window.app));

    QCOMPARE(window.desktop->entries(u"error: "_s), QStringList());
    QVERIFY2(window.app.status.get().startsWith(u"Slideshow ready (2 images, 3.00 seconds):\n"_s),
             qPrintable(window.app.status.get()));
    QCOMPARE(window.outputs().size(), 1);
    const QString made = window.out + u'/' + window.outputs().first();
    QCOMPARE(counted_frames(made), 90);
    QCOMPARE(window.temporary_leftovers(), QStringList());
    QVERIFY(QFileInfo(window.world.own_cache()).isDir());
}

TAVIMO_WINDOW_TEST_MAIN(TemporaryFolderTest)
#include "temporary_folder_test.moc"
