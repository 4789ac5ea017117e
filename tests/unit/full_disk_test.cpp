#include "media/running/full_disk.h"
#include "tests/support/test_main.h"

class FullDiskTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ffmpegsMessagesTellOfAFullDisk_data();
    void ffmpegsMessagesTellOfAFullDisk();
    void theFolderThatFilledIsNamed_data();
    void theFolderThatFilledIsNamed();
};

void FullDiskTest::ffmpegsMessagesTellOfAFullDisk_data()
{
    QTest::addColumn<QString>("messages");
    QTest::addColumn<bool>("full");

    QTest::newRow("a frame that could not be written")
        << u"Output #0, image2, to 'x.png':\nav_interleaved_write_frame(): No space left on "
           u"device\nConversion failed!\n"_s
        << true;
    QTest::newRow("the index that could not be written")
        << u"[mp4 @ 0x1] Error writing trailer: No space left on device\n"_s << true;
    QTest::newRow("a quota used up")
        << u"Error closing file out.mp4: Disk quota exceeded\n"_s << true;
    QTest::newRow("a bad input") << u"/in/bad.mp4: Invalid data found when processing input\n"_s
                                 << false;
    QTest::newRow("a folder that cannot be written")
        << u"/out/x.mp4: Permission denied\n"_s << false;
    QTest::newRow("no messages") << QString() << false;
}

void FullDiskTest::ffmpegsMessagesTellOfAFullDisk()
{
    QFETCH(QString, messages);
    QFETCH(bool, full);
    QCOMPARE(tells_of_full_disk(messages), full);
}

void FullDiskTest::theFolderThatFilledIsNamed_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("text");

    QTest::newRow("a prepared picture: the place of the temporary folder")
        << u"/var/tmp/tavimo_4242_a1B2c3/.tavimo-part-4242-0badf0-image_001.png"_s
        << expected::TEMPORARY_FOLDER_FULL + u"/var/tmp"_s;
    QTest::newRow("an export: its output folder")
        << u"/home/ana/Videos/Tavimo/clip_feed_1x1.mp4"_s
        << expected::OUTPUT_FOLDER_FULL + u"/home/ana/Videos/Tavimo"_s;
    QTest::newRow("an output folder named almost like a temporary one")
        << u"/out/tavimo_4242_a1B2c/clip.mp4"_s
        << expected::OUTPUT_FOLDER_FULL + u"/out/tavimo_4242_a1B2c"_s;
}

void FullDiskTest::theFolderThatFilledIsNamed()
{
    QFETCH(QString, output);
    QFETCH(QString, text);
    QCOMPARE(full_folder_text(output), text);
}

TAVIMO_ENGINE_TEST_MAIN(FullDiskTest)
#include "full_disk_test.moc"
