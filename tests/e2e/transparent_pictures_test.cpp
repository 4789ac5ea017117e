#include "media/plans/format_export_plan.h"
#include "media/plans/preview_plan.h"
#include "media/plans/slideshow_preview_plan.h"
#include "media/running/ffmpeg_job.h"
#include "tests/support/colour_probe.h"
#include "tests/support/command_world.h"
#include "tests/support/heif_sources.h"
#include "tests/support/job_world.h"
#include "tests/support/media_sources.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>

// A transparent picture is put onto the fill in the slideshow, its preview, the thumbnail and
// its preview, and onto black as the video of an export: what is stored under the
// transparency (white here) never shows.

Q_DECLARE_METATYPE(FillMode)

namespace {

// A 4:3 picture of this colour, with a transparent stripe down its middle whose stored
// colour is white.
constexpr QRgb OPAQUE_PART = qRgb(200, 40, 40);
const QString HOLE = u"between(X,116,123)*between(Y,60,119)"_s;

void make_transparent_png(const QString &path)
{
    const QString graph =
        u"color=white:s=240x180,format=rgba,geq=r='if(%1,255,200)':g='if(%1,255,40)':"
        u"b='if(%1,255,40)':a='if(%1,0,255)'"_s.arg(HOLE);
    make_still(graph, path);
}

enum class Made {
    Slideshow,
    PannedSlideshow,
    SlideshowPreview,
    Thumbnail,
    ThumbnailPreview,
    StillAsVideo
};

bool succeeded(const FfmpegJobResult &result)
{
    if (result.outcome != FfmpegJobResult::Outcome::Succeeded)
        qWarning("%s", qPrintable(result.output_tail));
    return result.outcome == FfmpegJobResult::Outcome::Succeeded;
}

QString text_of(QRgb colour)
{
    return u"(%1,%2,%3)"_s.arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

} // namespace

Q_DECLARE_METATYPE(Made)

class TransparentPicturesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void transparencyShowsTheFill_data();
    void transparencyShowsTheFill();

private:
    // The picture `made` from `picture` in `fill`: a video's or JPEG's frame decoded with the
    // matrix its tags name, a PNG as it is, its transparency too.
    QImage made_from(const QString &picture, Made made, const QString &fill);

    CommandWorld m_command;
    QString m_clip;
};

void TransparentPicturesTest::initTestCase()
{
    QVERIFY(QFileInfo(qEnvironmentVariable("TAVIMO_PROGRAM")).isExecutable());
    QVERIFY(!installed_tool(u"heif-enc"_s).isEmpty());
    const QString cwd = m_command.world.cwd() + u'/';
    make_transparent_png(cwd + u"hole.png"_s);
    // heif-enc keeps the PNG's alpha channel as the HEIC's own.
    make_heic(cwd + u"hole.png"_s, cwd + u"hole.heic"_s);
    m_clip = cwd + u"clip.mp4"_s;
    make_clip(m_clip);
}

QImage TransparentPicturesTest::made_from(const QString &picture, Made made, const QString &fill)
{
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
    const QString folder = m_command.world.path(tag);
    QDir().mkpath(folder);
    const FillMode mode = fill_mode_keyed(fill).value_or(DEFAULT_FILL_MODE);
    const QString png = folder + u"/made.png"_s;
    switch (made) {
    case Made::Slideshow:
    case Made::PannedSlideshow: {
        const QStringList motion =
            made == Made::PannedSlideshow ? QStringList{u"--motion"_s, u"pan"_s} : QStringList();
        const Ended ended = m_command.run(QStringList{u"slideshow"_s,
                                                      picture,
                                                      picture,
                                                      u"--seconds-per-picture"_s,
                                                      u"1"_s,
                                                      u"--fill"_s,
                                                      fill,
                                                      u"--output"_s,
                                                      folder} +
                                          motion);
        return ended.status == 0 ? tagged_frame(ended.out.value(0), 0.5) : QImage();
    }
    case Made::Thumbnail: {
        const Ended ended = m_command.run({u"export"_s,
                                           u"16x9"_s,
                                           m_clip,
                                           u"--thumbnail"_s,
                                           picture,
                                           u"--fill"_s,
                                           fill,
                                           u"--output"_s,
                                           folder});
        return ended.status == 0 ? tagged_frame(ended.out.value(1), 0) : QImage();
    }
    case Made::StillAsVideo: {
        const Ended ended = m_command.run(
            {u"export"_s, u"16x9"_s, picture, u"--fill"_s, fill, u"--output"_s, folder});
        return ended.status == 0 ? tagged_frame(ended.out.value(0), 0) : QImage();
    }
    case Made::SlideshowPreview: {
        const FfmpegPlan plan = plan_slideshow_preview({picture, picture},
                                                       SlideshowTiming{1.0, 2.0, std::nullopt},
                                                       {},
                                                       0.5,
                                                       folder,
                                                       png,
                                                       mode);
        return succeeded(run_to_end(plan, 2)) ? QImage(png) : QImage();
    }
    case Made::ThumbnailPreview: {
        const FfmpegPlan plan =
            plan_thumbnail_preview(*format_preset(u"16x9"_s), picture, folder, png, mode);
        return succeeded(run_to_end(plan, 2)) ? QImage(png) : QImage();
    }
    }
    return {};
}

void TransparentPicturesTest::transparencyShowsTheFill_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<Made>("made");
    QTest::addColumn<QString>("fill");

    const QList<std::pair<const char *, Made>> outputs = {
        {"slideshow", Made::Slideshow},
        {"panned slideshow", Made::PannedSlideshow},
        {"slideshow preview", Made::SlideshowPreview},
        {"thumbnail", Made::Thumbnail},
        {"thumbnail preview", Made::ThumbnailPreview}};
    for (const auto &[name, made] : outputs) {
        for (const FillModeName &mode : FILL_MODES)
            QTest::addRow("png, %s, %s", name, qPrintable(mode.key))
                << u"hole.png"_s << made << mode.key;
    }
    // A still chosen as the video is put onto black before it becomes video.
    for (const QString &fill : {u"black-bars"_s, u"crop-to-fill"_s})
        QTest::addRow("png, still as the video, %s", qPrintable(fill))
            << u"hole.png"_s << Made::StillAsVideo << fill;
    QTest::newRow("heic, slideshow, black-bars")
        << u"hole.heic"_s << Made::Slideshow << u"black-bars"_s;
    QTest::newRow("heic, thumbnail, blurred-background")
        << u"hole.heic"_s << Made::Thumbnail << u"blurred-background"_s;
    QTest::newRow("heic, slideshow preview, crop-to-fill")
        << u"hole.heic"_s << Made::SlideshowPreview << u"crop-to-fill"_s;
}

void TransparentPicturesTest::transparencyShowsTheFill()
{
    QFETCH(QString, picture);
    QFETCH(Made, made);
    QFETCH(QString, fill);
    const QImage image = made_from(m_command.world.cwd() + u'/' + picture, made, fill);
    QVERIFY(!image.isNull());
    // The stripe is at the middle of the frame in every mode; the picture is opaque a fifth
    // of the frame to its left.
    const QRgb opaque = image.pixel(image.width() * 3 / 10, image.height() / 2);
    // The blurred thumbnail's conversions move it most, 11 measured, an opaque picture's too.
    QVERIFY2(channel_distance(opaque, OPAQUE_PART) <= 12, qPrintable(text_of(opaque)));
    const QRgb shown = image.pixel(image.width() / 2, image.height() / 2);
    // No transparency is left for a viewer to show its own background through.
    QCOMPARE(qAlpha(shown), 255);
    // A pan covers the frame with the picture whatever the fill: onto black, as crop to fill.
    if (fill == u"blurred-background"_s && made != Made::PannedSlideshow) {
        // The blur of the picture's red around the stripe, darker than the picture itself.
        QVERIFY2(qRed(shown) > qGreen(shown) + 20 && qRed(shown) < qRed(OPAQUE_PART) &&
                     qGreen(shown) < 60,
                 qPrintable(text_of(shown)));
    } else {
        QVERIFY2(channel_distance(shown, qRgb(0, 0, 0)) <= 6, qPrintable(text_of(shown)));
    }
}

TAVIMO_ENGINE_TEST_MAIN(TransparentPicturesTest)
#include "transparent_pictures_test.moc"
