#include "media/presets/fill_mode.h"
#include "tests/support/media_probe.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_window.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>

Q_DECLARE_METATYPE(FillMode)

namespace {

const QSize LANDSCAPE(320, 180);
const QSize PORTRAIT(180, 320);

// Mean and variance of the gray levels in `area`, and its detail: the mean squared
// difference between neighbouring pixels, which a blur brings down to almost nothing.
struct Levels
{
    double mean = 0;
    double variance = 0;
    double detail = 0;
};

Levels levels_in(const QImage &image, const QRect &area)
{
    double sum = 0;
    double squares = 0;
    double steps = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar *row = image.constScanLine(y);
        const uchar *below = image.constScanLine(qMin(y + 1, image.height() - 1));
        for (int x = area.left(); x <= area.right(); ++x) {
            const double level = row[x];
            const double across = level - row[qMin(x + 1, image.width() - 1)];
            const double down = level - below[x];
            sum += level;
            squares += level * level;
            steps += (across * across + down * down) / 2;
        }
    }
    const double count = double(area.width()) * area.height();
    const double mean = sum / count;
    return {mean, squares / count - mean * mean, steps / count};
}

// The share of pixels in `area` that are black or nearly so.
double dark_share(const QImage &image, const QRect &area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            dark += image.constScanLine(y)[x] < 16 ? 1 : 0;
    }
    return double(dark) / (double(area.width()) * area.height());
}

// The mean absolute difference between `a` and `b` over `area`, compared in 8×8 blocks so
// that both scalers' different rounding at sharp edges does not count.
double block_difference(const QImage &a, const QImage &b, const QRect &area)
{
    const int block = 8;
    double total = 0;
    int blocks = 0;
    for (int y = area.top(); y + block <= area.bottom() + 1; y += block) {
        for (int x = area.left(); x + block <= area.right() + 1; x += block) {
            const QRect cell(x, y, block, block);
            total += qAbs(levels_in(a, cell).mean - levels_in(b, cell).mean);
            ++blocks;
        }
    }
    return blocks ? total / blocks : 255;
}

// Where the whole picture goes when it is fitted inside `frame`, centred.
QRect fitted_area(QSize picture, QSize frame)
{
    const QSize fitted = picture.scaled(frame, Qt::KeepAspectRatio);
    return QRect(
        QPoint((frame.width() - fitted.width()) / 2, (frame.height() - fitted.height()) / 2),
        fitted);
}

// `picture` scaled by Qt the way a mode should scale it, on a black frame.
QImage expected_frame(const QImage &picture, QSize frame, FillMode mode)
{
    const bool cover = mode == FillMode::CropToFill;
    const QSize scaled =
        picture.size().scaled(frame, cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QImage big = picture.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage result(frame, QImage::Format_Grayscale8);
    result.fill(0);
    const QPoint offset((frame.width() - scaled.width()) / 2,
                        (frame.height() - scaled.height()) / 2);
    for (int y = 0; y < frame.height(); ++y) {
        const int from_y = y - offset.y();
        if (from_y < 0 || from_y >= big.height())
            continue;
        for (int x = qMax(0, offset.x()); x < frame.width() && x - offset.x() < big.width(); ++x)
            result.scanLine(y)[x] = big.constScanLine(from_y)[x - offset.x()];
    }
    return result;
}

// The middle half of `area` in both directions.
QRect middle_of(const QRect &area)
{
    return QRect(area.x() + area.width() / 4,
                 area.y() + area.height() / 4,
                 area.width() / 2,
                 area.height() / 2);
}

// The middle halves of the two bars that fitting `picture` into `frame` leaves.
QList<QRect> bar_bands(QSize picture, QSize frame)
{
    const QRect fitted = fitted_area(picture, frame);
    if (fitted.top() > fitted.left()) {
        const int bar = fitted.top();
        return {QRect(0, bar / 4, frame.width(), bar / 2),
                QRect(0, frame.height() - bar + bar / 4, frame.width(), bar / 2)};
    }
    const int bar = fitted.left();
    return {QRect(bar / 4, 0, bar / 2, frame.height()),
            QRect(frame.width() - bar + bar / 4, 0, bar / 2, frame.height())};
}

QString size_text(QSize size)
{
    return u"%1x%2"_s.arg(size.width()).arg(size.height());
}

QString orientation_name(QSize source)
{
    return source.width() > source.height() ? u"landscape"_s : u"portrait"_s;
}

} // namespace

class FillModeEndToEndTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyModeGivesTheExactFrame_data();
    void everyModeGivesTheExactFrame();
    void centreHoldsTheSourceScaled_data();
    void centreHoldsTheSourceScaled();
    void blurredBackgroundFillsTheBars_data();
    void blurredBackgroundFillsTheBars();
    void cropToFillLeavesNoBars_data();
    void cropToFillLeavesNoBars();

private:
    // The source clip of one orientation, encoded into `frame` with `mode`; made once.
    QString video(QSize source, FillMode mode, QSize frame);
    QImage video_frame(QSize source, FillMode mode, QSize frame);
    // The first frame of the source clip of one orientation, as the filters see it.
    QImage picture(QSize source) const;

    std::unique_ptr<TestWorld> m_world;
    QHash<QString, QString> m_videos;
};

void FillModeEndToEndTest::initTestCase()
{
    QVERIFY(!TestWorld::real_ffmpeg().isEmpty());
    QVERIFY(!TestWorld::real_ffprobe().isEmpty());
    m_world = std::make_unique<TestWorld>();
    for (const QSize source : {LANDSCAPE, PORTRAIT}) {
        const QString name = orientation_name(source);
        const QString clip = m_world->path(u"sources/"_s + name + u".mp4"_s);
        // The portrait clip is 4:4:4, which the export must bring down to 4:2:0.
        run_tool(TestWorld::real_ffmpeg(),
                 {u"-y"_s,
                  u"-f"_s,
                  u"lavfi"_s,
                  u"-i"_s,
                  u"testsrc2=s=%1:r=10:d=1"_s.arg(size_text(source)),
                  u"-pix_fmt"_s,
                  source == PORTRAIT ? u"yuv444p"_s : u"yuv420p"_s,
                  u"-crf"_s,
                  u"10"_s,
                  clip});
        QCOMPARE(probe_video_stream(clip).size, source);
        const QString still = m_world->path(u"sources/"_s + name + u".png"_s);
        run_tool(TestWorld::real_ffmpeg(), {u"-y"_s, u"-i"_s, clip, u"-frames:v"_s, u"1"_s, still});
        QCOMPARE(QImage(still).size(), source);
    }
}

QString FillModeEndToEndTest::video(QSize source, FillMode mode, QSize frame)
{
    const QString key =
        u"%1_%2_%3"_s.arg(orientation_name(source)).arg(int(mode)).arg(size_text(frame));
    if (m_videos.contains(key))
        return m_videos.value(key);
    const QString output = m_world->path(u"videos/"_s + key + u".mp4"_s);
    run_tool(TestWorld::real_ffmpeg(),
             {u"-y"_s,
              u"-i"_s,
              m_world->path(u"sources/"_s + orientation_name(source) + u".mp4"_s),
              u"-vf"_s,
              fill_filter(mode, frame.width(), frame.height(), FillOutput::Video),
              u"-c:v"_s,
              u"libx264"_s,
              u"-preset"_s,
              u"ultrafast"_s,
              u"-crf"_s,
              u"12"_s,
              u"-frames:v"_s,
              u"1"_s,
              output});
    m_videos.insert(key, output);
    return output;
}

QImage FillModeEndToEndTest::video_frame(QSize source, FillMode mode, QSize frame)
{
    return first_gray_frame(video(source, mode, frame));
}

QImage FillModeEndToEndTest::picture(QSize source) const
{
    return first_gray_frame(m_world->path(u"sources/"_s + orientation_name(source) + u".mp4"_s));
}

void FillModeEndToEndTest::everyModeGivesTheExactFrame_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<FillMode>("mode");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("thumbnail");

    const QList<QPair<QSize, QSize>> presets = {{{1920, 1080}, {1280, 720}},
                                                {{1080, 1920}, {1080, 1920}},
                                                {{1080, 1080}, {1080, 1080}},
                                                {{1080, 1350}, {1080, 1350}}};
    for (const QSize source : {LANDSCAPE, PORTRAIT}) {
        for (const FillModeName &mode : FILL_MODES) {
            for (const auto &[frame, thumbnail] : presets) {
                const QString name =
                    u"%1 %2 %3"_s.arg(orientation_name(source), mode.name, size_text(frame));
                QTest::newRow(qPrintable(name)) << source << mode.mode << frame << thumbnail;
            }
        }
    }
}

void FillModeEndToEndTest::everyModeGivesTheExactFrame()
{
    QFETCH(QSize, source);
    QFETCH(FillMode, mode);
    QFETCH(QSize, frame);
    QFETCH(QSize, thumbnail);

    const VideoStreamFacts facts = probe_video_stream(video(source, mode, frame));
    QCOMPARE(facts.codec, u"h264"_s);
    QCOMPARE(facts.size, frame);
    QCOMPARE(facts.sample_aspect_ratio, u"1:1"_s);
    // Black bars keep today's filter, which passes the source's own pixels on.
    const bool own_pixels = mode == FillMode::BlackBars && source == PORTRAIT;
    QCOMPARE(facts.pixel_format, own_pixels ? u"yuv444p"_s : u"yuv420p"_s);

    const QString jpeg = m_world->path(u"thumbnails/%1_%2_%3.jpg"_s.arg(orientation_name(source))
                                           .arg(int(mode))
                                           .arg(size_text(thumbnail)));
    run_tool(TestWorld::real_ffmpeg(),
             {u"-y"_s,
              u"-i"_s,
              m_world->path(u"sources/"_s + orientation_name(source) + u".png"_s),
              u"-vf"_s,
              fill_filter(mode, thumbnail.width(), thumbnail.height(), FillOutput::Still),
              u"-frames:v"_s,
              u"1"_s,
              u"-q:v"_s,
              u"2"_s,
              jpeg});
    QCOMPARE(QImageReader(jpeg).format(), QByteArray("jpeg"));
    QCOMPARE(QImage(jpeg).size(), thumbnail);
    QCOMPARE(probe_video_stream(jpeg).sample_aspect_ratio, u"1:1"_s);
}

void FillModeEndToEndTest::centreHoldsTheSourceScaled_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<FillMode>("mode");
    QTest::addColumn<QSize>("frame");
    for (const FillModeName &mode : FILL_MODES) {
        QTest::newRow(qPrintable(u"landscape into 9:16, "_s + mode.name))
            << LANDSCAPE << mode.mode << QSize(1080, 1920);
        QTest::newRow(qPrintable(u"portrait into 16:9, "_s + mode.name))
            << PORTRAIT << mode.mode << QSize(1920, 1080);
        QTest::newRow(qPrintable(u"landscape into 4:5, "_s + mode.name))
            << LANDSCAPE << mode.mode << QSize(1080, 1350);
    }
}

void FillModeEndToEndTest::centreHoldsTheSourceScaled()
{
    QFETCH(QSize, source);
    QFETCH(FillMode, mode);
    QFETCH(QSize, frame);
    const QImage made = video_frame(source, mode, frame);
    QCOMPARE(made.size(), frame);
    // Fitted or covering, the middle of the picture lands in the middle of the frame at the
    // mode's scale; at the other scale the blocks differ by about 30 levels.
    const QRect centre = middle_of(fitted_area(source, frame));
    const double difference =
        block_difference(made, expected_frame(picture(source), frame, mode), centre);
    QVERIFY2(difference < 5, qPrintable(QString::number(difference)));
}

void FillModeEndToEndTest::blurredBackgroundFillsTheBars_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("frame");
    QTest::newRow("landscape into 9:16") << LANDSCAPE << QSize(1080, 1920);
    QTest::newRow("landscape into 4:5") << LANDSCAPE << QSize(1080, 1350);
    QTest::newRow("landscape into 1:1") << LANDSCAPE << QSize(1080, 1080);
    QTest::newRow("portrait into 16:9") << PORTRAIT << QSize(1920, 1080);
}

void FillModeEndToEndTest::blurredBackgroundFillsTheBars()
{
    QFETCH(QSize, source);
    QFETCH(QSize, frame);
    const QImage blurred = video_frame(source, FillMode::BlurredBackground, frame);
    // The same bands of the sharp cover, which is what the background is made from.
    const QImage covered = video_frame(source, FillMode::CropToFill, frame);
    const Levels centre = levels_in(blurred, middle_of(fitted_area(source, frame)));
    for (const QRect &band : bar_bands(source, frame)) {
        const Levels back = levels_in(blurred, band);
        const Levels sharp = levels_in(covered, band);
        const QString figures = u"band mean %1 variance %2 detail %3; cover mean %4 detail %5; "
                                u"centre detail %6"_s.arg(back.mean)
                                    .arg(back.variance)
                                    .arg(back.detail)
                                    .arg(sharp.mean)
                                    .arg(sharp.detail)
                                    .arg(centre.detail);
        // Not black, and not a flat fill either: the picture's own colours, slightly darker.
        QVERIFY2(back.mean > 40, qPrintable(figures));
        QVERIFY2(back.variance > 100, qPrintable(figures));
        QVERIFY2(back.mean < sharp.mean && back.mean > sharp.mean * 0.6, qPrintable(figures));
        // Blurred: hardly any detail left, against the sharp cover and the fitted centre.
        QVERIFY2(back.detail < sharp.detail / 3, qPrintable(figures));
        QVERIFY2(back.detail < centre.detail / 20, qPrintable(figures));
    }
}

void FillModeEndToEndTest::cropToFillLeavesNoBars_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("frame");
    QTest::newRow("landscape into 9:16") << LANDSCAPE << QSize(1080, 1920);
    QTest::newRow("landscape into 4:5") << LANDSCAPE << QSize(1080, 1350);
    QTest::newRow("portrait into 16:9") << PORTRAIT << QSize(1920, 1080);
    QTest::newRow("portrait into 1:1") << PORTRAIT << QSize(1080, 1080);
}

void FillModeEndToEndTest::cropToFillLeavesNoBars()
{
    QFETCH(QSize, source);
    QFETCH(QSize, frame);
    const QImage made = video_frame(source, FillMode::CropToFill, frame);
    const QList<QRect> edges = {QRect(0, 0, frame.width(), 2),
                                QRect(0, frame.height() - 2, frame.width(), 2),
                                QRect(0, 0, 2, frame.height()),
                                QRect(frame.width() - 2, 0, 2, frame.height())};
    for (const QRect &edge : edges)
        QVERIFY2(dark_share(made, edge) < 0.5, qPrintable(QString::number(dark_share(made, edge))));
    // Edge to edge, the frame is the picture scaled to cover it and cut around the centre.
    const double difference = block_difference(
        made, expected_frame(picture(source), frame, FillMode::CropToFill), QRect(QPoint(), frame));
    QVERIFY2(difference < 5, qPrintable(QString::number(difference)));
}

TAVIMO_WINDOW_TEST_MAIN(FillModeEndToEndTest)
#include "fill_mode_test.moc"
