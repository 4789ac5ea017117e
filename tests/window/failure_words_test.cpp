#include "tests/support/test_window.h"

using namespace expected;

namespace {

// What FFmpeg 5.1 writes first on every run it is not told to keep quiet on.
const QString BANNER =
    u"ffmpeg version 5.1.9-0+deb12u1 Copyright (c) 2000-2026 the FFmpeg developers\n"
    u"  built with gcc 12 (Debian 12.2.0-14+deb12u1)\n"
    u"  configuration: --prefix=/usr --extra-version=0+deb12u1 --enable-gpl\n"
    u"  libavutil      57. 28.100 / 57. 28.100\n"_s;

// The runs that write into the output folder: the exports', not the probe's nor a preview's.
QList<QStringList> export_runs(const TestWindow &window)
{
    QList<QStringList> runs;
    for (const QStringList &run : window.fake->plan_runs()) {
        if (run.last().startsWith(window.out))
            runs << run;
    }
    return runs;
}

} // namespace

class FailureWordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theBoxNamesTheCauseUnderItsSentence_data()
    {
        QTest::addColumn<QString>("last_words");  // FFmpeg's, as it wrote them in each case
        QTest::addColumn<QString>("cause");       // the box's line under its sentence
        QTest::addColumn<bool>("sentence_first"); // a full disk blames no chosen file
        QTest::newRow("a read-only output folder")
            << u"{out}/.tavimo-part-42-abcdef-My_Clip_final_youtube_16x9.mp4: Read-only file "
               u"system"_s
            << u"Cause: the output folder is not writable: {out}"_s << true;
        QTest::newRow("a damaged video")
            << u"[mov,mp4,m4a,3gp,3g2,mj2 @ 0x55] moov atom not found\n"
               u"{video}: Invalid data found when processing input"_s
            << u"Cause: the file cannot be read or is damaged: {video}"_s << true;
        QTest::newRow("a file that vanished")
            << u"{video}: No such file or directory"_s
            << u"Cause: the file is no longer there: {video}"_s << true;
        QTest::newRow("a full disk")
            << u"av_interleaved_write_frame(): No space left on device\nConversion failed!"_s
            << OUTPUT_FOLDER_FULL + u"{out}"_s << false;
        QTest::newRow("a failure that names no cause")
            << u"Conversion failed!"_s << QString() << true;
    }

    // The sentence stays first; the Details are FFmpeg's own lines without its banner.
    void theBoxNamesTheCauseUnderItsSentence()
    {
        QFETCH(QString, last_words);
        QFETCH(QString, cause);
        QFETCH(bool, sentence_first);
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        window.fake->say_last(BANNER + window.filled(last_words));
        window.fake->set_exit(u"1"_s);
        window.app.video_path.set(window.video);
        window.app.export_format(u"16x9"_s);
        QVERIFY(jobs_end(window.app));
        const QString sentence = sentence_first ? FFMPEG_RUN_FAILED : QString();
        const QString box = cause.isEmpty()  ? sentence
                            : sentence_first ? sentence + u'\n' + window.filled(cause)
                                             : window.filled(cause);
        QCOMPARE(window.desktop->entries(u"error: "_s), QStringList{box});
        QCOMPARE(window.desktop->message_details.last(), window.filled(last_words));
        QCOMPARE(window.app.status.get(), EXPORT_FAILED);
    }

    void anExportIsRefusedBeforeAnyEncode_data()
    {
        QTest::addColumn<QString>("video");
        QTest::addColumn<QString>("probe_says");
        QTest::addColumn<QString>("warning");
        QTest::newRow("a video the probe cannot read")
            << u"{video}"_s << u"{video}: Invalid data found when processing input"_s
            << u"The video cannot be read or is damaged; nothing was exported.\n{video}"_s;
        QTest::newRow("a chosen video that no longer exists")
            << u"{root}/media/gone.mp4"_s << QString()
            << u"The chosen video is no longer there:\n{root}/media/gone.mp4"_s;
    }

    // The window is shown, so the video is probed as the user sees it.
    void anExportIsRefusedBeforeAnyEncode()
    {
        QFETCH(QString, video);
        QFETCH(QString, probe_says);
        QFETCH(QString, warning);
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        window.fake->say_last(window.filled(probe_says));
        window.show();
        window.app.video_path.set(window.filled(video));
        window.desktop->journal.clear();
        window.app.export_format(u"9x16"_s);
        QVERIFY(jobs_end(window.app));
        QCOMPARE(window.desktop->entries(u"warning: "_s), QStringList{window.filled(warning)});
        QCOMPARE(window.desktop->entries(u"error: "_s), QStringList());
        QCOMPARE(export_runs(window), QList<QStringList>());
        QCOMPARE(window.outputs(), QStringList());
    }
};

TAVIMO_WINDOW_TEST_MAIN(FailureWordsTest)
#include "failure_words_test.moc"
