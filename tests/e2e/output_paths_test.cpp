#include "tests/support/command_world.h"
#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/non_file_entries.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <unistd.h>

// The command line with the real FFmpeg: no output ever goes where one of its inputs is, by
// whatever name, nor where anything but a regular file is (a folder, a device, a named pipe,
// a socket). A preview named so is a usage error before anything runs; an export, whose
// names the program chooses, takes the next free name. The inputs and what stood there are
// as they were.

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Every entry of `folder`, special files and hidden ones included, by name.
QStringList every_entry(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// In the current folder of `w`: the clip, a folder "sub", and a link and a hard link to the
// clip.
void make_inputs(const CommandWorld &w)
{
    w.clip(u"clip.mp4"_s);
    QVERIFY(QDir(w.world.cwd()).mkpath(u"sub"_s));
    QVERIFY(QFile::link(u"clip.mp4"_s, w.world.cwd() + u"/link.mp4"_s));
    QCOMPARE(::link(QFile::encodeName(w.world.cwd() + u"/clip.mp4"_s).constData(),
                    QFile::encodeName(w.world.cwd() + u"/hard.mp4"_s).constData()),
             0);
}

} // namespace

class OutputPathsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void previewNeverGoesWhereAnInputOrNoFileIs_data();
    void previewNeverGoesWhereAnInputOrNoFileIs();
    void previewIsThePictureItsNameEndsWith_data();
    void previewIsThePictureItsNameEndsWith();
    void exportTakesTheNextNameWhereNoFileIs_data();
    void exportTakesTheNextNameWhereNoFileIs();
};

void OutputPathsTest::initTestCase()
{
    QVERIFY(QFileInfo(qEnvironmentVariable("TAVIMO_PROGRAM")).isExecutable());
    QVERIFY(!TestWorld::real_ffmpeg().isEmpty());
}

void OutputPathsTest::previewNeverGoesWhereAnInputOrNoFileIs_data()
{
    QTest::addColumn<QString>("output"); // as given, from the current folder
    QTest::addColumn<QString>("entry");  // a special entry made there first, "" for none
    QTest::addColumn<QString>("message");

    const QString input = u"tavimo: The output is one of the inputs: %1\n"_s;
    const QString no_file = u"tavimo: The output is not a file but a %1: %2\n"_s;
    QTest::newRow("its own input") << u"clip.mp4"_s << u""_s << input.arg(u"clip.mp4"_s);
    QTest::newRow("its input spelled otherwise")
        << u"./sub/../clip.mp4"_s << u""_s << input.arg(u"./sub/../clip.mp4"_s);
    QTest::newRow("a link to its input") << u"link.mp4"_s << u""_s << input.arg(u"link.mp4"_s);
    QTest::newRow("a hard link to its input") << u"hard.mp4"_s << u""_s << input.arg(u"hard.mp4"_s);
    QTest::newRow("a folder") << u"sub"_s << u""_s << no_file.arg(u"folder"_s, u"sub"_s);
    QTest::newRow("a folder, with a separator")
        << u"sub/"_s << u""_s << no_file.arg(u"folder"_s, u"sub/"_s);
    QTest::newRow("no folder yet, with a separator")
        << u"later/"_s << u""_s << no_file.arg(u"folder"_s, u"later/"_s);
    QTest::newRow("a device") << u"device.png"_s << u"device"_s
                              << no_file.arg(u"device"_s, u"device.png"_s);
    QTest::newRow("a link to a device")
        << u"null.png"_s << u"link to a device"_s << no_file.arg(u"device"_s, u"null.png"_s);
    QTest::newRow("a named pipe") << u"pipe.png"_s << u"named pipe"_s
                                  << no_file.arg(u"named pipe"_s, u"pipe.png"_s);
    QTest::newRow("a socket") << u"socket.png"_s << u"socket"_s
                              << no_file.arg(u"socket"_s, u"socket.png"_s);
    QTest::newRow("a name of no picture")
        << u"frame.gif"_s << u""_s
        << u"tavimo: The preview's name must end in .png, .jpg or .jpeg: frame.gif\n"_s;
    QTest::newRow("a name without an ending")
        << u"later/frame"_s << u""_s
        << u"tavimo: The preview's name must end in .png, .jpg or .jpeg: later/frame\n"_s;
}

void OutputPathsTest::previewNeverGoesWhereAnInputOrNoFileIs()
{
    QFETCH(QString, output);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    const CommandWorld w;
    make_inputs(w);
    const QString target = w.world.cwd() + u'/' + output;
    if (!entry.isEmpty() && !make_non_file_entry(entry, target))
        QSKIP("A device is made only as root.");
    const QByteArray clip = contents(w.world.cwd() + u"/clip.mp4"_s);
    const QStringList before = every_entry(w.world.cwd());
    const QString kind = entry_kind(target);

    const Ended ended =
        w.run({u"preview"_s, u"16x9"_s, u"clip.mp4"_s, u"--at"_s, u"0.2"_s, u"--output"_s, output});
    QCOMPARE(ended.status, 2);
    QCOMPARE(ended.err, message);
    QCOMPARE(ended.out, QStringList());
    QCOMPARE(contents(w.world.cwd() + u"/clip.mp4"_s), clip);
    QCOMPARE(every_entry(w.world.cwd()), before);
    QCOMPARE(every_entry(w.world.cwd() + u"/sub"_s), QStringList());
    QCOMPARE(entry_kind(target), kind);
    QCOMPARE(every_entry(w.tmp), QStringList());
}

void OutputPathsTest::previewIsThePictureItsNameEndsWith_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QByteArray>("format"); // as Qt reads it from the file's bytes

    QTest::newRow(".png") << u"frame.png"_s << QByteArray("png");
    QTest::newRow(".jpg") << u"frame.jpg"_s << QByteArray("jpeg");
    QTest::newRow(".JPEG, in any case") << u"frame.JPEG"_s << QByteArray("jpeg");
    QTest::newRow("an earlier file of that name") << u"earlier.jpg"_s << QByteArray("jpeg");
}

void OutputPathsTest::previewIsThePictureItsNameEndsWith()
{
    QFETCH(QString, output);
    QFETCH(QByteArray, format);
    const CommandWorld w;
    make_clip(w.world.cwd() + u"/clip.mp4"_s,
              {.pattern = u"color=c=0x3070C0:s=320x180"_s, .seconds = 1, .rate = 10});
    w.world.file(u"cwd/earlier.jpg"_s, "earlier");

    const Ended ended =
        w.run({u"preview"_s, u"16x9"_s, u"clip.mp4"_s, u"--at"_s, u"0.5"_s, u"--output"_s, output});
    QVERIFY2(ended.status == 0, qPrintable(ended.err));
    QCOMPARE(ended.out, QStringList{u"./"_s + output});
    const QString made = w.world.cwd() + u'/' + output;
    QCOMPARE(QImageReader(made).format(), format);
    const QImage picture(made, format.constData());
    QCOMPARE(picture.size(), QSize(1920, 1080));
    // The source's blue, read with the matrix the kind of picture is shown with.
    const QRgb centre = picture.pixel(960, 540);
    QVERIFY2(std::abs(qRed(centre) - 0x30) <= 8 && std::abs(qGreen(centre) - 0x70) <= 8 &&
                 std::abs(qBlue(centre) - 0xC0) <= 8,
             qPrintable(QString::number(centre, 16)));
    QCOMPARE(every_entry(w.world.cwd()).filter(u".tavimo"_s), QStringList());
}

void OutputPathsTest::exportTakesTheNextNameWhereNoFileIs_data()
{
    QTest::addColumn<QString>("entry"); // made at the export's usual name
    QTest::addColumn<QString>("called");

    QTest::newRow("a device") << u"device"_s << u"device"_s;
    QTest::newRow("a link to a device") << u"link to a device"_s << u"device"_s;
    QTest::newRow("a named pipe") << u"named pipe"_s << u"named pipe"_s;
    QTest::newRow("a socket") << u"socket"_s << u"socket"_s;
    QTest::newRow("a folder") << u"folder"_s << u"folder"_s;
}

void OutputPathsTest::exportTakesTheNextNameWhereNoFileIs()
{
    QFETCH(QString, entry);
    QFETCH(QString, called);
    const CommandWorld w;
    w.clip(u"x.mp4"_s);
    const QString usual = w.out + u"/x_feed_1x1.mp4"_s;
    if (!make_non_file_entry(entry, usual))
        QSKIP("A device is made only as root.");
    const QString kind = entry_kind(usual);
    const QByteArray clip = contents(w.world.cwd() + u"/x.mp4"_s);

    const Ended ended = w.run({u"export"_s, u"1x1"_s, u"x.mp4"_s, u"--output"_s, u"out"_s});
    QVERIFY2(ended.status == 0, qPrintable(ended.err));
    QCOMPARE(ended.out, QStringList{u"out/x_feed_1x1 (2).mp4"_s});
    QVERIFY2(ended.err.contains(u"tavimo: x.mp4: out/x_feed_1x1.mp4 is not a file but a %1; making "
                                u"x_feed_1x1 (2).mp4 instead.\n"_s.arg(called)),
             qPrintable(ended.err));
    QCOMPARE(entry_kind(usual), kind);
    QCOMPARE(every_entry(w.out), (QStringList{u"x_feed_1x1 (2).mp4"_s, u"x_feed_1x1.mp4"_s}));
    QCOMPARE(stream_summary(w.out + u"/x_feed_1x1 (2).mp4"_s),
             (QStringList{u"video:h264 1080x1080 1:1"_s, u"audio:aac"_s}));
    QCOMPARE(contents(w.world.cwd() + u"/x.mp4"_s), clip);
}

TAVIMO_ENGINE_TEST_MAIN(OutputPathsTest)
#include "output_paths_test.moc"
