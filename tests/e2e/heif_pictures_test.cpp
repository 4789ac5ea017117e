#include "tests/support/colour_probe.h"
#include "tests/support/command_world.h"
#include "tests/support/exif_pictures.h"
#include "tests/support/heif_sources.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>

// HEIC and AVIF pictures, made by the real encoders, go into a slideshow and a thumbnail
// turned and mirrored as their files say and in their own colours, decoded with the matrix
// the output's tags name.

namespace {

// How far a colour may move through the picture's encoder, the decoding, the conversions and
// the output's encode, on any channel (measured: 3 at most).
constexpr int TOLERANCE = 5;

QString text_of(QRgb colour)
{
    return u"(%1,%2,%3)"_s.arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

// Where a picture of `aspect` (width / height) lies when letterboxed into `frame`.
QRectF letterboxed(double aspect, const QSize &frame)
{
    const double frame_aspect = double(frame.width()) / frame.height();
    if (aspect >= frame_aspect) {
        const double height = frame.width() / aspect;
        return {0, (frame.height() - height) / 2, double(frame.width()), height};
    }
    const double width = frame.height() * aspect;
    return {(frame.width() - width) / 2, 0, width, double(frame.height())};
}

// A point of the picture, in fractions of its width and height, and its colour there.
struct Probe
{
    QPointF at;
    QRgb colour;
};

// The pattern as shown: its halves and its marker, as it was turned.
struct Shown
{
    double aspect;
    std::array<Probe, 3> probes;
};

const double MARK = (PATTERN_MARK_SIZE / 2.0) / PATTERN_WIDTH;
const double MARK_Y = (PATTERN_MARK_SIZE / 2.0) / PATTERN_HEIGHT;
const double WIDE = double(PATTERN_WIDTH) / PATTERN_HEIGHT;

const Shown AS_STORED{
    WIDE,
    {{{{0.25, 0.6}, PATTERN_LEFT}, {{0.75, 0.5}, PATTERN_RIGHT}, {{MARK, MARK_Y}, PATTERN_MARK}}}};
// A quarter turn anticlockwise: the left half at the bottom, the marker bottom-left.
const Shown TURNED{1 / WIDE,
                   {{{{0.5, 0.75}, PATTERN_LEFT},
                     {{0.4, 0.25}, PATTERN_RIGHT},
                     {{MARK_Y, 1 - MARK}, PATTERN_MARK}}}};
// Mirrored left to right: the left half on the right, the marker top-right.
const Shown MIRRORED{WIDE,
                     {{{{0.75, 0.6}, PATTERN_LEFT},
                       {{0.25, 0.5}, PATTERN_RIGHT},
                       {{1 - MARK, MARK_Y}, PATTERN_MARK}}}};

void shows(const QImage &frame, const Shown &shown, const QString &what)
{
    QVERIFY2(!frame.isNull(), qPrintable(what));
    const QRectF place = letterboxed(shown.aspect, frame.size());
    for (const Probe &probe : shown.probes) {
        const QPoint point(int(place.x() + probe.at.x() * place.width()),
                           int(place.y() + probe.at.y() * place.height()));
        const QRgb is = frame.pixel(point);
        QVERIFY2(
            channel_distance(is, probe.colour) <= TOLERANCE,
            qPrintable(
                u"%1 at (%2,%3): %4 instead of %5"_s.arg(what).arg(point.x()).arg(point.y()).arg(
                    text_of(is), text_of(probe.colour))));
    }
}

double srgb_to_linear(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double linear_to_srgb(double value)
{
    value = std::clamp(value, 0.0, 1.0);
    return value <= 0.0031308 ? value * 12.92 : 1.055 * std::pow(value, 1 / 2.4) - 0.055;
}

// A Display P3 colour in BT.709 (sRGB) primaries: linear light, the standard matrix, the
// sRGB curve again.
QRgb p3_as_bt709(QRgb colour)
{
    static constexpr double TO_709[3][3] = {
        {1.2249, -0.2247, 0.0}, {-0.0420, 1.0419, 0.0}, {-0.0197, -0.0786, 1.0979}};
    const std::array<double, 3> linear{srgb_to_linear(qRed(colour) / 255.0),
                                       srgb_to_linear(qGreen(colour) / 255.0),
                                       srgb_to_linear(qBlue(colour) / 255.0)};
    std::array<int, 3> out{};
    for (int row = 0; row < 3; ++row) {
        double value = 0;
        for (int column = 0; column < 3; ++column)
            value += TO_709[row][column] * linear[column];
        out[row] = int(std::lround(255 * linear_to_srgb(value)));
    }
    return qRgb(out[0], out[1], out[2]);
}

// A warm colour well inside P3, where a missed conversion moves it by far more than the
// tolerance.
constexpr QRgb P3_COLOUR = qRgb(180, 120, 60);

} // namespace

Q_DECLARE_METATYPE(Shown)

class HeifPicturesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void slideshowShowsEachPictureTurnedAndInItsColours_data();
    void slideshowShowsEachPictureTurnedAndInItsColours();
    void thumbnailOfATurnedAvifIsTurned();
    void brokenHeicFailsAsABadPictureAndLeavesNothing();
    void dateOrderReadsTheExifOfHeicAndAvif();

private:
    CommandWorld m_command;
    QString m_slideshow;
};

void HeifPicturesTest::initTestCase()
{
    for (const QString &tool : {u"heif-enc"_s, u"avifenc"_s})
        QVERIFY2(!installed_tool(tool).isEmpty(),
                 qPrintable(tool + u" is missing: run scripts/install-deps.sh"_s));
    // The conversion of P3 is one the frames show.
    QVERIFY(channel_distance(p3_as_bt709(P3_COLOUR), P3_COLOUR) > 2 * TOLERANCE);
    const QString cwd = m_command.world.cwd() + u'/';
    make_pattern_png(cwd + u"pattern.png"_s);
    make_solid_png(cwd + u"p3.png"_s, P3_COLOUR, true);
    make_solid_png(cwd + u"plain.png"_s, P3_COLOUR, false);
    // Named so that natural order is the order of the rows below.
    make_heic(cwd + u"pattern.png"_s, cwd + u"1 phone.HEIC"_s);
    make_avif(cwd + u"pattern.png"_s, cwd + u"2 plain.avif"_s);
    make_avif(cwd + u"pattern.png"_s, cwd + u"3 turned.avif"_s, {u"--irot"_s, u"1"_s});
    make_avif(cwd + u"pattern.png"_s, cwd + u"4 mirrored.avif"_s, {u"--imir"_s, u"1"_s});
    make_heic(cwd + u"p3.png"_s, cwd + u"5 p3 profile.heic"_s);
    make_avif(cwd + u"plain.png"_s, cwd + u"6 p3 nclx.avif"_s, {u"--cicp"_s, u"12/13/1"_s});
    make_heic(cwd + u"plain.png"_s, cwd + u"7 untagged.heic"_s);
    make_avif(cwd + u"pattern.png"_s, cwd + u"8 ten bits.avif"_s, {u"--depth"_s, u"10"_s});
    const QStringList pictures = QDir(cwd).entryList({u"? *"_s}, QDir::Files, QDir::Name);
    QCOMPARE(pictures.size(), 8);
    const Ended ended = m_command.run(
        QStringList{u"slideshow"_s} + pictures +
        QStringList{u"--seconds-per-picture"_s, u"1"_s, u"--output"_s, m_command.out});
    QVERIFY2(ended.status == 0, qPrintable(ended.err));
    QCOMPARE(ended.out.size(), 1);
    m_slideshow = ended.out.first();
    QCOMPARE(colour_tags(m_slideshow), u"bt709/bt709/bt709/tv"_s);
}

void HeifPicturesTest::slideshowShowsEachPictureTurnedAndInItsColours_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<Shown>("shown");

    const auto solid = [](QRgb colour) {
        return Shown{WIDE, {{{{0.2, 0.2}, colour}, {{0.5, 0.5}, colour}, {{0.8, 0.8}, colour}}}};
    };
    QTest::newRow("heic") << 0.5 << AS_STORED;
    QTest::newRow("avif") << 1.5 << AS_STORED;
    QTest::newRow("avif turned a quarter anticlockwise") << 2.5 << TURNED;
    QTest::newRow("avif mirrored left to right") << 3.5 << MIRRORED;
    QTest::newRow("heic with a display p3 profile") << 4.5 << solid(p3_as_bt709(P3_COLOUR));
    QTest::newRow("avif tagged display p3") << 5.5 << solid(p3_as_bt709(P3_COLOUR));
    QTest::newRow("heic without a profile: as srgb") << 6.5 << solid(P3_COLOUR);
    QTest::newRow("avif of 10 bits") << 7.5 << AS_STORED;
}

void HeifPicturesTest::slideshowShowsEachPictureTurnedAndInItsColours()
{
    QFETCH(double, seconds);
    QFETCH(Shown, shown);
    shows(tagged_frame(m_slideshow, seconds), shown, QString::fromLatin1(QTest::currentDataTag()));
}

void HeifPicturesTest::thumbnailOfATurnedAvifIsTurned()
{
    const QString clip = m_command.clip(u"clip.mp4"_s);
    const Ended ended = m_command.run({u"export"_s,
                                       u"1x1"_s,
                                       clip,
                                       u"--thumbnail"_s,
                                       u"3 turned.avif"_s,
                                       u"--output"_s,
                                       m_command.out});
    QVERIFY2(ended.status == 0, qPrintable(ended.err));
    QVERIFY2(ended.out.size() == 2, qPrintable(ended.out.join(u'\n')));
    const QString thumbnail = ended.out.last();
    QVERIFY(thumbnail.endsWith(u"_thumbnail.jpg"_s));
    shows(tagged_frame(thumbnail, 0), TURNED, thumbnail);
    // Decoded into a temporary folder that is gone afterwards.
    QCOMPARE(entries_of(m_command.tmp), QStringList());
}

void HeifPicturesTest::brokenHeicFailsAsABadPictureAndLeavesNothing()
{
    CommandWorld command;
    QFile broken(command.world.cwd() + u"/broken.heic"_s);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray("\0\0\0\x18"
                            "ftypheic\0\0\0\0mif1heic",
                            24) +
                 QByteArray(200, '\x5a'));
    broken.close();
    const QString good = command.picture(u"good.png"_s, u"red"_s);
    const Ended ended = command.run({u"slideshow"_s,
                                     good,
                                     u"broken.heic"_s,
                                     u"--seconds-per-picture"_s,
                                     u"1"_s,
                                     u"--output"_s,
                                     command.out});
    QCOMPARE(ended.status, 1);
    QVERIFY2(ended.err.contains(u"tavimo: Picture could not be prepared:\nbroken.heic\n"_s),
             qPrintable(ended.err));
    QCOMPARE(ended.out, QStringList());
    QCOMPARE(entries_of(command.out), QStringList());
    QCOMPARE(entries_of(command.tmp), QStringList());
}

void HeifPicturesTest::dateOrderReadsTheExifOfHeicAndAvif()
{
    CommandWorld command;
    const QString cwd = command.world.cwd() + u'/';
    // Copied off a phone in name order, so only their Exif dates say otherwise.
    make_heic_with_exif(cwd + u"a.heic"_s, PATTERN_LEFT, exif_tiff({false, "2022:03:04 10:00:00"}));
    make_avif_with_exif(cwd + u"b.avif"_s, PATTERN_RIGHT, exif_tiff({true, "2019:07:08 09:00:00"}));
    make_heic_with_exif(
        cwd + u"c.heic"_s, PATTERN_MARK, exif_tiff({false, {}, "2020:01:02 03:04:05"}));
    int day = 0;
    for (const QString &name : {u"a.heic"_s, u"b.avif"_s, u"c.heic"_s}) {
        QFile file(cwd + name);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime(QDate(2030, 1, ++day), QTime(12, 0)),
                                 QFileDevice::FileModificationTime));
    }
    const Ended ended = command.run({u"slideshow"_s,
                                     u"a.heic"_s,
                                     u"b.avif"_s,
                                     u"c.heic"_s,
                                     u"--order"_s,
                                     u"date"_s,
                                     u"--seconds-per-picture"_s,
                                     u"1"_s,
                                     u"--output"_s,
                                     command.out});
    QVERIFY2(ended.status == 0, qPrintable(ended.err));
    QCOMPARE(ended.out.size(), 1);
    // The AVIF's DateTimeOriginal, then the HEIC's DateTime alone, then the other HEIC's.
    const QList<QRgb> order{PATTERN_RIGHT, PATTERN_MARK, PATTERN_LEFT};
    for (int i = 0; i < order.size(); ++i) {
        const QImage frame = tagged_frame(ended.out.first(), i + 0.5);
        QVERIFY(!frame.isNull());
        const QRgb is = frame.pixel(frame.width() / 2, frame.height() / 2);
        QVERIFY2(channel_distance(is, order[i]) <= TOLERANCE,
                 qPrintable(u"picture %1 is %2"_s.arg(i + 1).arg(text_of(is))));
    }
}

TAVIMO_ENGINE_TEST_MAIN(HeifPicturesTest)
#include "heif_pictures_test.moc"
