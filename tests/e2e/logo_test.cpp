#include "media/plans/logo_overlay.h"
#include "media/plans/slideshow_plan.h"
#include "media/plans/slideshow_preview_plan.h"
#include "media/running/ffmpeg_job.h"
#include "tests/support/colour_probe.h"
#include "tests/support/command_world.h"
#include "tests/support/heif_sources.h"
#include "tests/support/job_world.h"
#include "tests/support/media_probe.h"
#include "tests/support/media_sources.h"
#include "tests/support/test_main.h"
#include "tests/support/texts.h"

#include <QDir>
#include <QImage>
#include <QRect>
#include <QSignalSpy>

// The logo the real FFmpeg puts on exports, slideshows and their previews, measured on the
// decoded frames.

Q_DECLARE_METATYPE(LogoCorner)

namespace {

// A 200 × 100 pure red logo, opaque except where `alpha` (an expression of X) says, written
// by FFmpeg as `path` in the kind its ending names.
QString make_logo(const QString &path, const QString &alpha = u"255"_s)
{
    make_still(u"color=c=red:s=200x100,format=rgba,geq=r=255:g=0:b=0:a='%1'"_s.arg(alpha), path);
    return path;
}

// The same logo as a HEIC or AVIF, made from its PNG by the encoders the tests install; any
// other ending as make_logo writes it.
QString make_any_logo(const QString &path)
{
    const QString ending = QFileInfo(path).suffix();
    if (ending != u"heic" && ending != u"avif")
        return make_logo(path);
    const QString png = make_logo(path + u".png"_s);
    if (ending == u"heic")
        make_heic(png, path);
    else
        make_avif(png, path);
    return path;
}

// The box of the pixels that differ from the white of the clip, and the colour at its centre.
struct Mark
{
    QRect box;
    QRgb centre = 0;
};

Mark mark_on(const QImage &frame)
{
    QRect box;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (channel_distance(frame.pixel(x, y), qRgb(255, 255, 255)) > 40)
                box |= QRect(x, y, 1, 1);
        }
    }
    return {box, box.isNull() ? 0 : frame.pixel(box.center())};
}

// Whether `found` is `expected` within two pixels on each edge.
bool near_box(const QRect &found, const QRect &expected)
{
    return std::abs(found.left() - expected.left()) <= 2 &&
           std::abs(found.top() - expected.top()) <= 2 &&
           std::abs(found.right() - expected.right()) <= 2 &&
           std::abs(found.bottom() - expected.bottom()) <= 2;
}

QString described(const Mark &mark)
{
    return u"box %1,%2 %3x%4 colour %5"_s.arg(mark.box.x())
        .arg(mark.box.y())
        .arg(mark.box.width())
        .arg(mark.box.height())
        .arg(QString::number(mark.centre, 16));
}

// Red at `opacity` over white: its green and blue fall from 255.
QRgb red_over_white(double opacity)
{
    const int rest = qRound(255 * (1 - opacity));
    return qRgb(255, rest, rest);
}

} // namespace

class LogoTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void logoAppearsAtItsCornerWithItsSizeAndOpacity_data();
    void logoAppearsAtItsCornerWithItsSizeAndOpacity();
    void everyFormatOfOneJobHasItsLogo();
    void transparentPartOfALogoStaysUnseen();
    void slideshowShowsTheLogoOnEveryPicture();
    void previewsShowTheLogoAsTheirExportMakesIt();
    void logoNamedLikeAThumbnailOfTheRunIsKept();
    void unusableLogoIsRefusedWithNothingRun_data();
    void unusableLogoIsRefusedWithNothingRun();

private:
    CommandWorld *m_world = nullptr;
    QString m_clip;
    QString m_logo;
};

void LogoTest::initTestCase()
{
    QVERIFY(QFileInfo(qEnvironmentVariable("TAVIMO_PROGRAM")).isExecutable());
    if (TestWorld::real_ffmpeg().isEmpty())
        QFAIL("The real ffmpeg is needed on the search path.");
    static CommandWorld world;
    m_world = &world;
    m_clip = world.clip(u"white.mp4"_s);
    m_logo = make_logo(world.world.path(u"logos/red.png"_s));
}

void LogoTest::logoAppearsAtItsCornerWithItsSizeAndOpacity_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("logo"); // the red logo's kind: its file's ending
    QTest::addColumn<LogoCorner>("corner");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("opacity");

    QTest::newRow("16:9, a PNG bottom right at half")
        << u"16x9"_s << u"png"_s << LogoCorner::BottomRight << 12 << 50;
    QTest::newRow("9:16, a JPEG top left")
        << u"9x16"_s << u"jpg"_s << LogoCorner::TopLeft << 20 << 80;
    QTest::newRow("1:1, a WebP top right, opaque")
        << u"1x1"_s << u"webp"_s << LogoCorner::TopRight << 12 << 100;
    QTest::newRow("4:5, a PNG bottom left, faint")
        << u"4x5"_s << u"png"_s << LogoCorner::BottomLeft << 30 << 25;
    // Through the program's own decoder, into the run's temporary folder.
    QTest::newRow("9:16, a HEIC bottom right")
        << u"9x16"_s << u"heic"_s << LogoCorner::BottomRight << 15 << 60;
    QTest::newRow("16:9, an AVIF top right")
        << u"16x9"_s << u"avif"_s << LogoCorner::TopRight << 12 << 100;
}

void LogoTest::logoAppearsAtItsCornerWithItsSizeAndOpacity()
{
    QFETCH(QString, preset);
    QFETCH(QString, logo);
    QFETCH(LogoCorner, corner);
    QFETCH(int, size);
    QFETCH(int, opacity);
    const QString picture = make_any_logo(m_world->world.path(u"logos/%1.%2"_s.arg(preset, logo)));
    const QString folder = m_world->world.path(u"corner_%1"_s.arg(preset));
    const QString corner_key = QStringList{u"top-left"_s,
                                           u"top-right"_s,
                                           u"bottom-left"_s,
                                           u"bottom-right"_s}[static_cast<int>(corner)];
    const Ended ended = m_world->run({u"export"_s,
                                      preset,
                                      m_clip,
                                      u"--fill"_s,
                                      u"crop-to-fill"_s,
                                      u"--logo"_s,
                                      picture,
                                      u"--logo-corner"_s,
                                      corner_key,
                                      u"--logo-size"_s,
                                      QString::number(size),
                                      u"--logo-opacity"_s,
                                      QString::number(opacity),
                                      u"--output"_s,
                                      folder});
    QVERIFY2(ended.status == 0, qPrintable(ended.err));
    const FormatPreset &format = *format_preset(preset);
    const QImage frame = tagged_frame(ended.out.value(0), 0.2);
    QCOMPARE(frame.size(), QSize(format.width, format.height));
    const Mark mark = mark_on(frame);
    const LogoChoice choice{.path = picture,
                            .corner = corner,
                            .size_percent = static_cast<double>(size),
                            .opacity_percent = static_cast<double>(opacity)};
    const QRect expected = logo_rect(format, logo_placement(format, choice), 200, 100);
    QVERIFY2(near_box(mark.box, expected), qPrintable(described(mark)));
    // Its width the share asked of the shorter side, 1080 in every preset.
    QVERIFY2(std::abs(mark.box.width() - size * 1080 / 100) <= 3, qPrintable(described(mark)));
    // A few percent of the full scale: the encode's and the JPEG's own losses.
    QVERIFY2(channel_distance(mark.centre, red_over_white(opacity / 100.0)) <= 10,
             qPrintable(described(mark)));
    // A decoded logo was prepared in the run's own folder, which went with the run.
    QCOMPARE(entries_of(m_world->tmp), QStringList());
}

void LogoTest::everyFormatOfOneJobHasItsLogo()
{
    const QString folder = m_world->world.path(u"all"_s);
    const Ended ended = m_world->run({u"export"_s,
                                      u"all"_s,
                                      m_clip,
                                      u"--fill"_s,
                                      u"crop-to-fill"_s,
                                      u"--logo"_s,
                                      m_logo,
                                      u"--logo-opacity"_s,
                                      u"50"_s,
                                      u"--output"_s,
                                      folder});
    QVERIFY2(ended.status == 0, qPrintable(ended.err));
    QCOMPARE(ended.out.size(), formats.size());
    for (const QString &video : ended.out) {
        const QImage frame = tagged_frame(video, 0.2);
        const FormatPreset *format = nullptr;
        for (const FormatPreset &preset : formats) {
            if (frame.size() == QSize(preset.width, preset.height))
                format = &preset;
        }
        QVERIFY2(format, qPrintable(video));
        const Mark mark = mark_on(frame);
        const QRect expected = logo_rect(
            *format, logo_placement(*format, {.path = m_logo, .opacity_percent = 50}), 200, 100);
        QVERIFY2(near_box(mark.box, expected), qPrintable(video + u": "_s + described(mark)));
        QVERIFY2(channel_distance(mark.centre, red_over_white(0.5)) <= 10,
                 qPrintable(video + u": "_s + described(mark)));
    }
}

void LogoTest::transparentPartOfALogoStaysUnseen()
{
    // The left half of the logo is transparent: only its right half shows.
    const QString half =
        make_logo(m_world->world.path(u"logos/half.png"_s), u"if(lt(X\\,100)\\,0\\,255)"_s);
    const Ended ended = m_world->run({u"export"_s,
                                      u"1x1"_s,
                                      m_clip,
                                      u"--fill"_s,
                                      u"crop-to-fill"_s,
                                      u"--logo"_s,
                                      half,
                                      u"--logo-opacity"_s,
                                      u"100"_s,
                                      u"--output"_s,
                                      m_world->world.path(u"half"_s)});
    QVERIFY2(ended.status == 0, qPrintable(ended.err));
    const FormatPreset &format = *format_preset(u"1x1"_s);
    const QRect whole = logo_rect(format, logo_placement(format, {.path = half}), 200, 100);
    const Mark mark = mark_on(tagged_frame(ended.out.value(0), 0.2));
    const QRect right_half(
        whole.x() + whole.width() / 2, whole.y(), whole.width() / 2, whole.height());
    QVERIFY2(near_box(mark.box, right_half), qPrintable(described(mark)));
    QVERIFY2(channel_distance(mark.centre, qRgb(255, 0, 0)) <= 10, qPrintable(described(mark)));
}

void LogoTest::slideshowShowsTheLogoOnEveryPicture()
{
    const QString white = m_world->picture(u"white.png"_s, u"white"_s);
    const QString again = m_world->picture(u"again.png"_s, u"white"_s);
    // A 9:16 slideshow places it as a 9:16 export does.
    const Ended ended = m_world->run({u"slideshow"_s,
                                      white,
                                      again,
                                      u"--seconds-per-picture"_s,
                                      u"1"_s,
                                      u"--fill"_s,
                                      u"crop-to-fill"_s,
                                      u"--transition"_s,
                                      u"crossfade"_s,
                                      u"--logo"_s,
                                      m_logo,
                                      u"--logo-corner"_s,
                                      u"top-left"_s,
                                      u"--format"_s,
                                      u"9x16"_s,
                                      u"--output"_s,
                                      m_world->world.path(u"slideshow"_s)});
    QVERIFY2(ended.status == 0, qPrintable(ended.err));
    const LogoChoice choice{.path = m_logo, .corner = LogoCorner::TopLeft};
    const FormatPreset &vertical = *format_preset(u"9x16"_s);
    const QRect expected = logo_rect(vertical, logo_placement(vertical, choice), 200, 100);
    // In each picture's own time and inside the crossfade between them.
    for (const double at : {0.2, 1.0, 1.8}) {
        const QImage frame = tagged_frame(ended.out.value(0), at);
        QCOMPARE(frame.size(), QSize(vertical.width, vertical.height));
        const Mark mark = mark_on(frame);
        QVERIFY2(near_box(mark.box, expected), qPrintable(described(mark)));
        QVERIFY2(channel_distance(mark.centre, red_over_white(0.8)) <= 10,
                 qPrintable(described(mark)));
    }
}

void LogoTest::previewsShowTheLogoAsTheirExportMakesIt()
{
    const QString folder = m_world->world.path(u"previewed"_s);
    // The subtitles too: the preview burns the cue of its moment over the logo as the export
    // burns it.
    QFile cues(m_world->world.path(u"previewed.srt"_s));
    QVERIFY(cues.open(QIODevice::WriteOnly));
    cues.write("1\n00:00:00,000 --> 00:00:05,000\nÇa va très bien\n");
    cues.close();
    const QStringList logo{u"--logo"_s,
                           m_logo,
                           u"--logo-corner"_s,
                           u"bottom-left"_s,
                           u"--logo-size"_s,
                           u"40"_s,
                           u"--subtitles"_s,
                           cues.fileName()};
    const Ended exported = m_world->run(QStringList{u"export"_s, u"9x16"_s, m_clip} + logo +
                                        QStringList{u"--output"_s, folder});
    QVERIFY2(exported.status == 0, qPrintable(exported.err));
    const QString still = folder + u"/preview.png"_s;
    const Ended previewed =
        m_world->run(QStringList{u"preview"_s, u"9x16"_s, m_clip, u"--at"_s, u"0"_s} + logo +
                     QStringList{u"--output"_s, still});
    QVERIFY2(previewed.status == 0, qPrintable(previewed.err));
    const QImage preview = tagged_frame(still, 0);
    QVERIFY(!mark_on(preview).box.isNull());
    QVERIFY2(psnr(preview, tagged_frame(exported.out.value(0), 0)) >= 35,
             qPrintable(QString::number(psnr(preview, tagged_frame(exported.out.value(0), 0)))));

    // The slideshow's preview of a moment against the built slideshow's frame then.
    const QString work = QFileInfo(m_world->world.path(u"slideshow_preview/built.mp4"_s)).path();
    const QStringList pictures{m_world->picture(u"one.png"_s, u"white"_s),
                               m_world->picture(u"two.png"_s, u"gray"_s)};
    SlideshowTiming timing;
    timing.image_duration = 1;
    timing.total_duration = 2;
    const Overlays overlays{.logo = LogoChoice{.path = m_logo}};
    const QString built = work + u"/built.mp4"_s;
    QVERIFY(run_to_end(plan_slideshow(
                           pictures, timing, std::nullopt, work, built, {}, {}, {}, {}, overlays),
                       2)
                .outcome == FfmpegJobResult::Outcome::Succeeded);
    const QString frame = work + u"/frame.png"_s;
    QVERIFY(
        run_to_end(plan_slideshow_preview(pictures, timing, {}, 1.5, work, frame, {}, overlays), 2)
            .outcome == FfmpegJobResult::Outcome::Succeeded);
    const QImage shown = tagged_frame(frame, 0);
    QVERIFY(!mark_on(shown).box.isNull());
    QVERIFY2(psnr(shown, tagged_frame(built, 1.5)) >= 35,
             qPrintable(QString::number(psnr(shown, tagged_frame(built, 1.5)))));
}

void LogoTest::logoNamedLikeAThumbnailOfTheRunIsKept()
{
    CommandWorld w;
    w.clip(u"clip.mp4"_s);
    w.picture(u"cover.png"_s, u"blue"_s);
    const QString logo = make_logo(w.world.cwd() + u"/clip_feed_1x1_thumbnail.jpg"_s);
    QFile file(logo);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const Ended ended = w.run({u"export"_s,
                               u"1x1"_s,
                               u"clip.mp4"_s,
                               u"--thumbnail"_s,
                               u"cover.png"_s,
                               u"--logo"_s,
                               u"clip_feed_1x1_thumbnail.jpg"_s,
                               u"--output"_s,
                               u"."_s});
    QVERIFY2(ended.status == 0, qPrintable(ended.err));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(ended.out,
             (QStringList{u"./clip_feed_1x1 (2).mp4"_s, u"./clip_feed_1x1 (2)_thumbnail.jpg"_s}));
}

void LogoTest::unusableLogoIsRefusedWithNothingRun_data()
{
    QTest::addColumn<QStringList>("command"); // "{logo}" the logo's path
    QTest::addColumn<QString>("logo");        // a file in the current folder, made if not empty
    QTest::addColumn<QString>("message");     // "{logo}" the logo's path as given

    const QString missing = expected::LOGO_NOT_FOUND + u"{logo}"_s;
    QTest::newRow("an export with a missing logo")
        << QStringList{u"export"_s, u"9x16"_s, u"white.mp4"_s} << QString() << missing;
    QTest::newRow("every format with a missing logo")
        << QStringList{u"export"_s, u"all"_s, u"white.mp4"_s} << QString() << missing;
    QTest::newRow("a preview with a missing logo")
        << QStringList{u"preview"_s, u"9x16"_s, u"white.mp4"_s, u"--at"_s, u"0"_s} << QString()
        << missing;
    QTest::newRow("a slideshow with a missing logo")
        << QStringList{u"slideshow"_s, u"a.png"_s, u"b.png"_s, u"--total"_s, u"2"_s} << QString()
        << missing;
    QTest::newRow("an export with a logo that is no picture")
        << QStringList{u"export"_s, u"1x1"_s, u"white.mp4"_s} << u"notes.png"_s
        << expected::LOGO_NO_PICTURE + u"{logo}"_s;
}

void LogoTest::unusableLogoIsRefusedWithNothingRun()
{
    QFETCH(QStringList, command);
    QFETCH(QString, logo);
    QFETCH(QString, message);
    m_world->picture(u"a.png"_s, u"white"_s);
    m_world->picture(u"b.png"_s, u"white"_s);
    const QString given = logo.isEmpty() ? u"gone/logo.png"_s : logo;
    if (!logo.isEmpty()) {
        QFile notes(m_world->world.cwd() + u'/' + logo);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("words, not a picture");
    }
    const QString folder = u"refused_%1"_s.arg(QTest::currentDataTag()).replace(u' ', u'_');
    const Ended ended =
        m_world->run(command + QStringList{u"--logo"_s, given, u"--output"_s, folder});
    QCOMPARE(ended.status, 2);
    QVERIFY2(ended.err.contains(QString(message).replace(u"{logo}"_s, given)),
             qPrintable(ended.err));
    QVERIFY(ended.out.isEmpty());
    // Nothing ran: not even the output folder was made, and nothing was left in the temporary
    // folder.
    QVERIFY(!QFileInfo::exists(m_world->world.cwd() + u'/' + folder));
    QCOMPARE(entries_of(m_world->tmp), QStringList());
}

TAVIMO_ENGINE_TEST_MAIN(LogoTest)
#include "logo_test.moc"
