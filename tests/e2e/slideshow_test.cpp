#include "media/running/ffmpeg_command.h"
#include "tests/support/media_probe.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_window.h"

using namespace expected;

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>

#include <cmath>

namespace {

struct Colour
{
    int r, g, b;
};

bool pixel_is(const QByteArray &frame, int x, int y, Colour expected)
{
    const qsizetype at = (static_cast<qsizetype>(y) * 1920 + x) * 3;
    if (frame.size() != 1920 * 1080 * 3)
        return false;
    const auto near = [](char actual, int wanted) {
        return std::abs(static_cast<unsigned char>(actual) - wanted) < 40;
    };
    return near(frame[at], expected.r) && near(frame[at + 1], expected.g) &&
           near(frame[at + 2], expected.b);
}

// A window with the real FFmpeg on the search path and its own temporary folder, three
// pictures of different shapes and a short tone. An apostrophe in the temporary folder puts
// the concat list's quoting to work.
struct World : TestWindow
{
    QStringList pictures{world.path(u"pics/1 red.png"_s),
                         world.path(u"pics/2 Zoë's blue photo.png"_s),
                         world.path(u"pics/3 green.jpg"_s)};
    QString music = world.path(u"music/tone.wav"_s);

    World()
        : TestWindow(
              {.real_ffmpeg = true, .output_in_world = true, .temporary_folder = u"tmp/O'Neil ü"_s})
    {
        make_picture(pictures[0], u"red"_s, 400, 300);
        make_picture(pictures[1], u"blue"_s, 300, 600);
        make_picture(pictures[2], u"lime"_s, 1600, 400);
        run_tool(TestWorld::real_ffmpeg(),
                 {u"-y"_s,
                  u"-v"_s,
                  u"error"_s,
                  u"-f"_s,
                  u"lavfi"_s,
                  u"-i"_s,
                  u"sine=frequency=440:duration=0.7"_s,
                  music});
    }
};

// How long the real FFmpeg may take to begin writing the encode on a loaded machine; the
// wait ends at once when it does, and the watchdog of a test function is 300 s.
constexpr int ENCODE_WAIT_MS = 200000;

} // namespace

class SlideshowEndToEndTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void slideshowShowsEachPictureInItsSlot_data();
    void slideshowShowsEachPictureInItsSlot();
    void textFileAmongPicturesIsNamedAndLeavesNothing();
    void cancelledEncodeLeavesNothingBehind();
};

void SlideshowEndToEndTest::initTestCase()
{
    if (TestWorld::real_ffmpeg().isEmpty() || TestWorld::real_ffprobe().isEmpty())
        QFAIL("The real ffmpeg and ffprobe are needed on the search path.");
}

void SlideshowEndToEndTest::slideshowShowsEachPictureInItsSlot_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("with_music");
    QTest::addColumn<double>("total");

    QTest::newRow("per image, no music") << "per_image"
                                         << "1" << false << 3.0;
    QTest::newRow("per image, music") << "per_image"
                                      << "1.5" << true << 4.5;
    QTest::newRow("total, no music") << "total"
                                     << "2.4" << false << 2.4;
    QTest::newRow("total, music") << "total"
                                  << "4" << true << 4.0;
}

void SlideshowEndToEndTest::slideshowShowsEachPictureInItsSlot()
{
    QFETCH(QString, mode);
    QFETCH(QString, value);
    QFETCH(bool, with_music);
    QFETCH(double, total);
    World w;
    w.desktop->files_answers.enqueue({w.pictures[2], w.pictures[0], w.pictures[1]});
    w.app.choose_images();
    w.app.duration_mode.set(mode);
    (mode == u"total"_s ? w.app.desired_total : w.app.seconds_per_image).set_text(value);
    w.app.audio_path.set(with_music ? u" "_s + w.music + u" "_s : QString());
    w.app.make_slideshow();
    QVERIFY(jobs_end(w.app));

    QCOMPARE(w.desktop->entries(u"error: "_s), QStringList());
    QCOMPARE(w.outputs().size(), 1);
    QCOMPARE(w.temporary_leftovers(), QStringList());
    const QString video = w.world.root() + u"/out/"_s + w.outputs().first();
    const QJsonObject info = probe(video);
    const QJsonArray streams = info[u"streams"_s].toArray();
    QJsonObject picture, sound;
    for (const QJsonValue &stream : streams)
        (stream[u"codec_type"_s].toString() == u"video"_s ? picture : sound) = stream.toObject();
    QCOMPARE(picture[u"codec_name"_s].toString(), u"h264"_s);
    QCOMPARE(picture[u"width"_s].toInt(), 1920);
    QCOMPARE(picture[u"height"_s].toInt(), 1080);
    QCOMPARE(picture[u"pix_fmt"_s].toString(), u"yuv420p"_s);
    QCOMPARE(picture[u"r_frame_rate"_s].toString(), u"30/1"_s);
    QCOMPARE(sound[u"codec_name"_s].toString(), with_music ? u"aac"_s : QString());
    const double duration = info[u"format"_s][u"duration"_s].toString().toDouble();
    QVERIFY2(std::abs(duration - total) <= 1.0 / 30 + 1e-3, qPrintable(QString::number(duration)));

    const double slot = total / 3;
    const Colour black{0, 0, 0}, red{255, 0, 0}, blue{0, 0, 255}, lime{0, 255, 0};
    const QByteArray first = frame_at(video, slot * 0.5);
    QVERIFY(pixel_is(first, 960, 540, red));
    QVERIFY(pixel_is(first, 100, 540, black)); // 4:3 keeps the height: bars at the sides
    const QByteArray second = frame_at(video, slot * 1.5);
    QVERIFY(pixel_is(second, 960, 540, blue));
    QVERIFY(pixel_is(second, 600, 540, black)); // portrait: wide bars at the sides
    const QByteArray third = frame_at(video, slot * 2.5);
    QVERIFY(pixel_is(third, 960, 540, lime));
    QVERIFY(pixel_is(third, 100, 540, lime)); // wide: keeps the width, bars above and below
    QVERIFY(pixel_is(third, 960, 100, black));

    if (with_music) {
        // The tone lasts 0.7 s: sound between 1.0 and 1.5 s means it repeats; the fade
        // leaves the last tenth of a second far quieter.
        const double middle = loudness(video, 1.0, 1.5);
        const double end = loudness(video, total - 0.1, total);
        QVERIFY2(middle > 1000, qPrintable(QString::number(middle)));
        QVERIFY2(end < middle * 0.15, qPrintable(u"%1 %2"_s.arg(end).arg(middle)));
    }
}

void SlideshowEndToEndTest::textFileAmongPicturesIsNamedAndLeavesNothing()
{
    World w;
    const QString notes = w.world.file(u"pics/notes.txt"_s, "not a picture\n");
    w.desktop->files_answers.enqueue({w.pictures[0], notes, w.pictures[1]});
    w.app.choose_images();
    w.desktop->journal.clear();
    w.app.make_slideshow();
    QVERIFY(jobs_end(w.app));
    QCOMPARE(w.desktop->journal,
             (QStringList{u"status: Preparing pictures..."_s,
                          u"error: Picture could not be prepared:\nnotes.txt\n"
                          u"Cause: the file cannot be read or is damaged: "_s +
                              notes,
                          u"status: "_s + EXPORT_FAILED}));
    QCOMPARE(w.outputs(), QStringList());
    QCOMPARE(w.temporary_leftovers(), QStringList());
}

void SlideshowEndToEndTest::cancelledEncodeLeavesNothingBehind()
{
    World w;
    w.choose_picture_files(w.pictures);
    w.app.audio_path.set(w.music);
    // Ten minutes of 1080p: the segments are still being encoded when Cancel is pressed.
    w.app.duration_mode.set(u"total"_s);
    w.app.desired_total.set_text(u"600"_s);
    w.app.make_slideshow();
    // Cancel once the segments' FFmpeg runs are writing their parts in the temporary folder,
    // after the pictures were prepared. A slow machine gets there too, just later.
    JobRow *row = job_rows(w.app).value(0);
    QVERIFY(row);
    const auto encode_writes = [&w, row] {
        QDirIterator parts(w.tmp,
                           {u".tavimo-part-*segment_*.mp4"_s},
                           QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        return row_text(row, u"job_state"_s).startsWith(u"Encoding the slideshow"_s) &&
               parts.hasNext();
    };
    QTRY_VERIFY_WITH_TIMEOUT(encode_writes(), ENCODE_WAIT_MS);
    QVERIFY(press_in_row(row, u"job_cancel"_s));
    QVERIFY(jobs_end(w.app));
    QCOMPARE(w.app.status.get(), u"Export cancelled."_s);
    QVERIFY(w.desktop->entries(u"error: "_s).isEmpty());
    QCOMPARE(QDir(w.out).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(w.temporary_leftovers(), QStringList());
}

TAVIMO_WINDOW_TEST_MAIN(SlideshowEndToEndTest)
#include "slideshow_test.moc"
