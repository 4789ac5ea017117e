#include "tests/support/media_sources.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_window.h"

#include <QDir>

// With the real FFmpeg: what it says of a damaged video and of a folder it cannot write
// reaches the box as the cause.
class FailureWordsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (TestWorld::real_ffmpeg().isEmpty())
            QFAIL("The real ffmpeg is needed on the search path.");
    }

    // The window is shown, so the video is probed as the user sees it; nothing is encoded.
    void damagedVideoIsRefusedBeforeFfmpegEncodes()
    {
        TestWindow window({.real_ffmpeg = true, .output_in_world = true});
        const QString damaged = window.world.file(u"media/damaged.mp4"_s, QByteArray(5000, 'z'));
        window.show();
        window.app.video_path.set(damaged);
        window.desktop->journal.clear();
        window.app.export_format(u"9x16"_s);
        QVERIFY(jobs_end(window.app));
        QCOMPARE(window.desktop->journal,
                 QStringList{u"warning: The video cannot be read or is damaged; nothing was "
                             u"exported.\n"_s +
                             damaged});
        QVERIFY(!QDir(window.out).exists());
        QCOMPARE(window.temporary_leftovers(), QStringList());
    }

    void readOnlyOutputFolderIsTheCause()
    {
        TestWindow window({.real_ffmpeg = true});
        const QString clip = window.world.path(u"media/clip.mp4"_s);
        make_clip(clip, {.seconds = 1, .rate = 30});
        const QString card = window.world.path(u"card"_s);
        SmallDisk disk(card, 1024 * 1024);
        if (!disk.make_read_only())
            QSKIP("Mounting a read-only tmpfs needs root; the export to it is not run.");
        window.app.output_folder.set(card);
        window.app.video_path.set(clip);
        window.app.export_format(u"1x1"_s);
        QVERIFY(jobs_end(window.app));
        QCOMPARE(window.desktop->entries(u"error: "_s),
                 QStringList{expected::FFMPEG_RUN_FAILED +
                             u"\nCause: the output folder is not writable: "_s + card});
        QVERIFY2(window.desktop->message_details.last().contains(u"Read-only file system"_s),
                 qPrintable(window.desktop->message_details.last()));
        QVERIFY(!window.desktop->message_details.last().contains(u"ffmpeg version"_s));
        QCOMPARE(window.app.status.get(), expected::EXPORT_FAILED);
    }
};

TAVIMO_WINDOW_TEST_MAIN(FailureWordsTest)
#include "failure_words_test.moc"
