#include "media/running/failure_cause.h"
#include "tests/support/test_main.h"

// FFmpeg 5.1's own words, as it wrote them in each case.
namespace {

const QString BANNER =
    u"ffmpeg version 5.1.9-0+deb12u1 Copyright (c) 2000-2026 the FFmpeg developers\n"
    u"  built with gcc 12 (Debian 12.2.0-14+deb12u1)\n"
    u"  configuration: --prefix=/usr --extra-version=0+deb12u1 --enable-gpl\n"
    u"  libavutil      57. 28.100 / 57. 28.100\n"
    u"  libavcodec     59. 37.100 / 59. 37.100\n"
    u"  libpostproc    56.  6.100 / 56.  6.100\n"_s;

const QString CLIP_INPUT =
    u"Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '/in/clip.mp4':\n"
    u"  Duration: 00:00:02.00, start: 0.000000, bitrate: 120 kb/s\n"
    u"  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p, 320x240\n"_s;

} // namespace

Q_DECLARE_METATYPE(FailureCause)

class FailureCauseTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void messagesNameTheCause_data()
    {
        QTest::addColumn<QString>("messages");
        QTest::addColumn<FailureCause>("cause");
        QTest::addColumn<QString>("file");
        QTest::newRow("a damaged video, under the banner")
            << BANNER + u"[mov,mp4,m4a,3gp,3g2,mj2 @ 0x55] moov atom not found\n"
                        u"/in/clip.mp4: Invalid data found when processing input\n"_s
            << FailureCause::InputUnreadable << u"/in/clip.mp4"_s;
        QTest::newRow("a thumbnail that is no picture: its input named by number")
            << CLIP_INPUT +
                   u"Input #1, image2pipe, from '/in/cover.png':\n"
                   u"[png @ 0x56] Invalid PNG signature 0x6E6F742061207069.\n"
                   u"Error while decoding stream #1:0: Invalid data found when processing input\n"
                   u"Conversion failed!\n"_s
            << FailureCause::InputUnreadable << u"/in/cover.png"_s;
        QTest::newRow("music that is no sound")
            << CLIP_INPUT + u"Input #1, image2pipe, from '/in/song.mp3':\n"
                            u"Decoder (codec none) not found for input stream #1:0\n"_s
            << FailureCause::InputUnreadable << u"/in/song.mp3"_s;
        QTest::newRow("a read-only output folder")
            << CLIP_INPUT +
                   u"/media/card/.tavimo-part-42-abcdef-clip.mp4: Read-only file system\n"_s
            << FailureCause::OutputNotWritable << u"/media/card"_s;
        QTest::newRow("an output folder without write permission")
            << CLIP_INPUT + u"/out/.tavimo-part-42-abcdef-clip.mp4: Permission denied\n"_s
            << FailureCause::OutputNotWritable << u"/out"_s;
        QTest::newRow("an output folder that went away")
            << CLIP_INPUT + u"/out/.tavimo-part-42-abcdef-clip.mp4: No such file or directory\n"_s
            << FailureCause::OutputNotWritable << u"/out"_s;
        QTest::newRow("music read by a guess, then failed on")
            << CLIP_INPUT +
                   u"[mp3 @ 0x55] Format mp3 detected only with low score of 1, misdetection "
                   u"possible!\n[mp3 @ 0x55] Failed to read frame size: Could not seek to 1033.\n"
                   u"/in/song.mp3: Invalid argument\n"_s
            << FailureCause::InputUnreadable << u"/in/song.mp3"_s;
        QTest::newRow("a video without read permission")
            << u"/in/clip.mp4: Permission denied\n"_s << FailureCause::InputUnreadable
            << u"/in/clip.mp4"_s;
        QTest::newRow("a full disk, the frame's write")
            << CLIP_INPUT + u"av_interleaved_write_frame(): No space left on device\n"
                            u"Error writing trailer of /out/.tavimo-part-1-a-x.mp4: No space left "
                            u"on device\nConversion failed!\n"_s
            << FailureCause::DiskFull << QString();
        QTest::newRow("a used-up quota") << u"Error closing file out.mp4: Disk quota exceeded\n"_s
                                         << FailureCause::DiskFull << QString();
        QTest::newRow("a music file that vanished")
            << CLIP_INPUT + u"/in/song.m4a: No such file or directory\n"_s
            << FailureCause::FileVanished << u"/in/song.m4a"_s;
        QTest::newRow("the picture decoder's unreadable picture")
            << u"cannot read: Invalid input: No 'ftyp' box\n"_s << FailureCause::InputUnreadable
            << QString();
        QTest::newRow("the picture decoder's locked folder")
            << u"cannot write /out/.tavimo-part-7-b-p.png: Read-only file system\n"_s
            << FailureCause::OutputNotWritable << u"/out"_s;
        QTest::newRow("an error that names no cause")
            << CLIP_INPUT + u"Conversion failed!\n"_s << FailureCause::Unknown << QString();
        QTest::newRow("nothing said") << QString() << FailureCause::Unknown << QString();
    }

    void messagesNameTheCause()
    {
        QFETCH(QString, messages);
        QFETCH(FailureCause, cause);
        QFETCH(QString, file);
        const NamedCause found = failure_cause(messages);
        QCOMPARE(found.cause, cause);
        QCOMPARE(found.file, file);
    }

    void eachCauseHasItsLine_data()
    {
        QTest::addColumn<FailureCause>("cause");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("line");
        QTest::newRow("damaged") << FailureCause::InputUnreadable << u"/in/clip.mp4"_s
                                 << u"Cause: the file cannot be read or is damaged: /in/clip.mp4"_s;
        QTest::newRow("not writable") << FailureCause::OutputNotWritable << u"/media/card"_s
                                      << u"Cause: the output folder is not writable: /media/card"_s;
        QTest::newRow("full") << FailureCause::DiskFull << QString()
                              << u"Cause: the disk is full"_s;
        QTest::newRow("gone") << FailureCause::FileVanished << u"/in/song.m4a"_s
                              << u"Cause: the file is no longer there: /in/song.m4a"_s;
        QTest::newRow("unknown") << FailureCause::Unknown << u"/in/x"_s << QString();
    }

    void eachCauseHasItsLine()
    {
        QFETCH(FailureCause, cause);
        QFETCH(QString, file);
        QFETCH(QString, line);
        QCOMPARE(cause_line({cause, file}), line);
    }

    void aProbeTellsAnInputItCouldNotOpen_data()
    {
        QTest::addColumn<QString>("messages");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<FailureCause>("cause");
        QTest::newRow("a readable clip")
            << CLIP_INPUT + u"At least one output file must be specified\n"_s << true
            << FailureCause::Unknown;
        QTest::newRow("a damaged one")
            << u"[mov,mp4,m4a,3gp,3g2,mj2 @ 0x5] moov atom not found\n"
               u"/in/clip.mp4: Invalid data found when processing input\n"_s
            << false << FailureCause::InputUnreadable;
        QTest::newRow("one gone") << u"/in/clip.mp4: No such file or directory\n"_s << false
                                  << FailureCause::FileVanished;
        QTest::newRow("words it does not know refuse nothing")
            << u"/in/clip.mp4: Something new\n"_s << true << FailureCause::Unknown;
        QTest::newRow("nor does silence") << QString() << true << FailureCause::Unknown;
    }

    void aProbeTellsAnInputItCouldNotOpen()
    {
        QFETCH(QString, messages);
        QFETCH(bool, opened);
        QFETCH(FailureCause, cause);
        const std::optional<NamedCause> unopened = unopened_input(messages);
        QCOMPARE(!unopened.has_value(), opened);
        if (unopened)
            QCOMPARE(unopened->cause, cause);
    }

    // The banner says nothing of the run; the run's own lines stay, in order.
    void theBannerIsLeftOut()
    {
        const QString run = u"/in/clip.mp4: Invalid data found when processing input"_s;
        QCOMPARE(without_banner(BANNER + CLIP_INPUT + run), CLIP_INPUT + run);
        QCOMPARE(without_banner(CLIP_INPUT), CLIP_INPUT);
    }
};

TAVIMO_ENGINE_TEST_MAIN(FailureCauseTest)
#include "failure_cause_test.moc"
