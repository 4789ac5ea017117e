#include "operations/export_operation.h"
#include "operations/slideshow_operation.h"
#include "tests/support/job_world.h"
#include "tests/support/operation_world.h"
#include "tests/support/processes.h"
#include "tests/support/test_main.h"
#include "tests/support/texts.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(FailureKind)

namespace {

// A clip of ten seconds at 25 frames a second, as a probe would have learnt it.
MediaFacts ten_seconds()
{
    return {.seconds = 10.0, .frame_rate = 25.0};
}

ExportRequest square_export(const OperationWorld &w)
{
    return {.preset = format_preset(u"1x1"_s),
            .video = w.video,
            .output_folder = w.out,
            .facts = ten_seconds()};
}

} // namespace

class OperationsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { fail_on_child_left_running(); }
    void exportEndsAsItsRunDid_data();
    void exportEndsAsItsRunDid();
    void refusedExportRunsNothing_data();
    void refusedExportRunsNothing();
    void rangePastALimitIsAskedAbout_data();
    void rangePastALimitIsAskedAbout();
    void cancelledExportLeavesNothingBehind();
    void thumbnailThatIsGoneIsDroppedOrRefused_data();
    void thumbnailThatIsGoneIsDroppedOrRefused();
    void allFormatsKeepWhatWasMadeBeforeAFailure();
    void slideshowIsNamedAndMadeWithItsPicturesPreparedApart();
    void unusableLogoRunsNothing_data();
    void unusableLogoRunsNothing();
};

void OperationsTest::exportEndsAsItsRunDid_data()
{
    QTest::addColumn<QString>("exits");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("made and checked whole")
        << u"0"_s << u"whole"_s << u"made"_s << QString() << QStringList{u"clip_feed_1x1.mp4"_s};
    QTest::newRow("FFmpeg fails") << u"1"_s << u"whole"_s << u"failed"_s
                                  << expected::FFMPEG_RUN_FAILED << QStringList();
    // FFmpeg said it succeeded, but the file is no MP4: the output check finds it out.
    QTest::newRow("broken output")
        << u"0"_s << u"text"_s << u"failed"_s << u"check"_s << QStringList();
}

void OperationsTest::exportEndsAsItsRunDid()
{
    QFETCH(QString, exits);
    QFETCH(QString, content);
    QFETCH(QString, ending);
    QFETCH(QString, text);
    QFETCH(QStringList, entries);
    OperationWorld w;
    w.fake.set_exit(exits);
    w.fake.set_content(content);
    ExportOperation operation(square_export(w));
    RecordingFront front;
    QVERIFY(run_until_ended(operation, front));
    QCOMPARE(front.events.first(), u"began"_s);
    QCOMPARE(front.events.last(), ending);
    QCOMPARE(w.out_entries(), entries);
    if (ending == u"made"_s) {
        QCOMPARE(front.made_paths, QStringList{w.out + u"/clip_feed_1x1.mp4"_s});
        return;
    }
    QCOMPARE(front.failure->kind, FailureKind::Run);
    QCOMPARE(front.failure->source, w.video);
    if (text == u"check"_s)
        QVERIFY2(front.failure->text.contains(u"clip_feed_1x1.mp4"_s),
                 qPrintable(front.failure->text));
    else
        QCOMPARE(front.failure->text, text);
}

void OperationsTest::refusedExportRunsNothing_data()
{
    QTest::addColumn<QString>("video"); // "{clip}" for the clip
    QTest::addColumn<double>("start");
    QTest::addColumn<bool>("unopened");
    QTest::addColumn<FailureKind>("kind");
    QTest::addColumn<QString>("text"); // "{root}" for the world's root
    QTest::newRow("no such video") << u"{root}/gone.mp4"_s << 0.0 << false << FailureKind::Usage
                                   << u"No such file: {root}/gone.mp4"_s;
    QTest::newRow("a folder as the video") << u"{root}"_s << 0.0 << false << FailureKind::Usage
                                           << u"Not a file but a folder: {root}"_s;
    QTest::newRow("start past the clip's end")
        << u"{clip}"_s << 12.0 << false << FailureKind::Usage
        << u"The Start (0:12.000) must come before the clip's end (0:10.000)."_s;
    QTest::newRow("a video FFmpeg cannot open")
        << u"{clip}"_s << 0.0 << true << FailureKind::Unreadable
        << u"The video cannot be read or is damaged; nothing was exported."_s;
}

void OperationsTest::refusedExportRunsNothing()
{
    QFETCH(QString, video);
    QFETCH(double, start);
    QFETCH(bool, unopened);
    QFETCH(FailureKind, kind);
    QFETCH(QString, text);
    OperationWorld w;
    ExportRequest request = square_export(w);
    request.video =
        QString(video).replace(u"{clip}"_s, w.video).replace(u"{root}"_s, w.world.root());
    request.trim.start = start;
    if (unopened)
        request.facts->unopened =
            unopened_input(u"clip.mp4: Invalid data found when processing input"_s);
    ExportOperation operation(request);
    RecordingFront front;
    QVERIFY(run_until_ended(operation, front));
    QCOMPARE(front.events, QStringList{u"failed"_s});
    QCOMPARE(front.failure->kind, kind);
    QCOMPARE(front.failure->text, QString(text).replace(u"{root}"_s, w.world.root()));
    QCOMPARE(w.fake.runs(), QList<QStringList>());
    QVERIFY(!QFileInfo::exists(w.out));
}

void OperationsTest::rangePastALimitIsAskedAbout_data()
{
    QTest::addColumn<LimitAnswer>("answer");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("cut"); // the "-t" of the video's run, "" for none
    QTest::newRow("stop") << LimitAnswer::Stop << u"cancelled: "_s << QString();
    QTest::newRow("as it is") << LimitAnswer::AsItIs << u"made"_s << QString();
    QTest::newRow("end where it fits") << LimitAnswer::FitEnd << u"made"_s << u"140.000000"_s;
}

void OperationsTest::rangePastALimitIsAskedAbout()
{
    QFETCH(LimitAnswer, answer);
    QFETCH(QString, ending);
    QFETCH(QString, cut);
    OperationWorld w;
    ExportRequest request = square_export(w);
    request.facts->seconds = 200.0;
    ExportOperation operation(request);
    RecordingFront front;
    front.answer = answer;
    QVERIFY(run_until_ended(operation, front));
    QCOMPARE(front.events.first(), u"limit: 1x1 1x1 fits up to 140"_s);
    QCOMPARE(front.events.last(), ending);
    if (answer == LimitAnswer::Stop) {
        // Stopped before anything was written: no run, not even the output folder.
        QCOMPARE(w.fake.runs(), QList<QStringList>());
        QVERIFY(!QFileInfo::exists(w.out));
        return;
    }
    const QStringList video = w.fake.plan_runs().last();
    QCOMPARE(video.last(), w.out + u"/clip_feed_1x1.mp4"_s);
    const qsizetype at = video.indexOf(u"-t"_s);
    QCOMPARE(at < 0 ? QString() : video.at(at + 1), cut);
}

void OperationsTest::cancelledExportLeavesNothingBehind()
{
    OperationWorld w;
    w.fake.set_sleep_ms(u"0,hold"_s);
    w.fake.set_release(w.world.path(u"never"_s));
    ExportOperation operation(square_export(w));
    RecordingFront front;
    operation.start(front);
    // The reading has ended and the encode is held: it certainly runs.
    QVERIFY(QTest::qWaitFor([&] { return w.fake.runs().size() == 2; }, 60000));
    operation.cancel();
    QVERIFY(QTest::qWaitFor([&] { return front.ended; }, 60000));
    QCOMPARE(front.events, (QStringList{u"began"_s, u"cancelled: "_s}));
    QCOMPARE(w.out_entries(), QStringList());
    for (const FakeFfmpeg::Event &event : w.fake.timeline())
        QVERIFY(!process_runs(event.pid));
}

void OperationsTest::thumbnailThatIsGoneIsDroppedOrRefused_data()
{
    QTest::addColumn<MissingThumbnail>("missing");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("dropped") << MissingThumbnail::Dropped
                             << QStringList{u"warned: "_s + expected::THUMBNAIL_GONE,
                                            u"began"_s,
                                            u"made"_s};
    QTest::newRow("refused") << MissingThumbnail::Refused << QStringList{u"failed"_s};
}

void OperationsTest::thumbnailThatIsGoneIsDroppedOrRefused()
{
    QFETCH(MissingThumbnail, missing);
    QFETCH(QStringList, events);
    OperationWorld w;
    ExportRequest request = square_export(w);
    request.thumbnail = w.world.root() + u"/gone.png"_s;
    request.missing_thumbnail = missing;
    ExportOperation operation(request);
    RecordingFront front;
    QVERIFY(run_until_ended(operation, front));
    QCOMPARE(front.events, events);
    if (missing == MissingThumbnail::Dropped)
        QCOMPARE(w.out_entries(), QStringList{u"clip_feed_1x1.mp4"_s});
    else
        QCOMPARE(front.failure->text, u"No such file: "_s + request.thumbnail);
}

void OperationsTest::allFormatsKeepWhatWasMadeBeforeAFailure()
{
    OperationWorld w;
    // The four encodes one at a time: the third fails.
    w.fake.set_exit(u"0,0,1,0"_s);
    ExportRequest request = square_export(w);
    request.preset = nullptr;
    request.at_a_time = 1;
    ExportOperation operation(request);
    RecordingFront front;
    QVERIFY(run_until_ended(operation, front));
    QCOMPARE(front.events.last(), u"failed"_s);
    const QStringList kept{w.out + u"/clip_youtube_16x9.mp4"_s,
                           w.out + u"/clip_shorts_reels_9x16.mp4"_s};
    QCOMPARE(front.failure->kept, kept);
    QCOMPARE(front.failure->text,
             u"The 1080x1080 export could not be created:\n%1/clip_feed_1x1.mp4\n\n"_s.arg(w.out) +
                 expected::FILES_KEPT + kept.join(u'\n'));
    QCOMPARE(w.out_entries(),
             (QStringList{u"clip_shorts_reels_9x16.mp4"_s, u"clip_youtube_16x9.mp4"_s}));
}

void OperationsTest::slideshowIsNamedAndMadeWithItsPicturesPreparedApart()
{
    OperationWorld w;
    const QStringList pictures{w.world.file(u"b.png"_s), w.world.file(u"a.png"_s)};
    SlideshowOperation operation(
        {.pictures = pictures,
         .order = PictureOrder::Name,
         .timing = {.image_duration = 2, .total_duration = 4, .failure = {}},
         .output_folder = w.out,
         .language = u"EN"_s,
         .at_a_time = 1});
    QVERIFY2(operation.title().startsWith(u"Tavimo_slideshow_4p0s_EN_"_s),
             qPrintable(operation.title()));
    RecordingFront front;
    QVERIFY(run_until_ended(operation, front));
    QCOMPARE(front.events, (QStringList{u"began"_s, u"made"_s}));
    QCOMPARE(front.made_paths, QStringList{w.out + u"/"_s + operation.title()});
    // Only the video is in the output folder; the prepared pictures went with their folder.
    QCOMPARE(w.out_entries(), QStringList{operation.title()});
    // The pictures are prepared in the order asked, by name.
    QStringList prepared;
    for (const QStringList &run : w.fake.plan_runs()) {
        const QString input = run.value(run.indexOf(u"-i"_s) + 1);
        if (pictures.contains(input))
            prepared << QFileInfo(input).fileName();
    }
    QCOMPARE(prepared, (QStringList{u"a.png"_s, u"b.png"_s}));
}

void OperationsTest::unusableLogoRunsNothing_data()
{
    QTest::addColumn<QString>("operation"); // "export" or "slideshow"
    // "{root}" the world's root, "{png}" a PNG, "{words}" words in a file named as a PNG
    QTest::addColumn<QString>("logo");
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<QString>("text");
    QTest::newRow("an export, a folder as the logo")
        << u"export"_s << u"{root}"_s << 12.0 << 80.0 << u"The logo is not a file: {root}"_s;
    QTest::newRow("a slideshow, the logo gone")
        << u"slideshow"_s << u"{root}/gone.png"_s << 12.0 << 80.0
        << expected::LOGO_NOT_FOUND + u"{root}/gone.png"_s;
    QTest::newRow("an export, words named as a picture")
        << u"export"_s << u"{words}"_s << 12.0 << 80.0 << expected::LOGO_NO_PICTURE + u"{words}"_s;
    QTest::newRow("an export, wider than half the frame")
        << u"export"_s << u"{png}"_s << 50.5 << 80.0
        << u"The logo's size must be from 1 to 50 percent of the frame."_s;
    QTest::newRow("a slideshow, unseen") << u"slideshow"_s << u"{png}"_s << 12.0 << 0.0
                                         << u"The logo's opacity must be from 1 to 100 percent."_s;
}

void OperationsTest::unusableLogoRunsNothing()
{
    QFETCH(QString, operation);
    QFETCH(QString, logo);
    QFETCH(double, size);
    QFETCH(double, opacity);
    QFETCH(QString, text);
    OperationWorld w;
    const QString png =
        w.world.file(u"mark.png"_s, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const QString words = w.world.file(u"notes.png"_s, "words, not a picture");
    const auto filled = [&](QString given) {
        return given.replace(u"{png}"_s, png)
            .replace(u"{words}"_s, words)
            .replace(u"{root}"_s, w.world.root());
    };
    const LogoChoice choice{.path = filled(logo), .size_percent = size, .opacity_percent = opacity};
    std::unique_ptr<Operation> run;
    if (operation == u"export") {
        ExportRequest request = square_export(w);
        request.overlays.logo = choice;
        run = std::make_unique<ExportOperation>(request);
    } else {
        run = std::make_unique<SlideshowOperation>(
            SlideshowRequest{.pictures = {w.world.file(u"a.png"_s), w.world.file(u"b.png"_s)},
                             .timing = {.image_duration = 2, .total_duration = 4, .failure = {}},
                             .output_folder = w.out,
                             .language = u"EN"_s,
                             .logo = choice});
    }
    RecordingFront front;
    QVERIFY(run_until_ended(*run, front));
    QCOMPARE(front.events, QStringList{u"failed"_s});
    QCOMPARE(front.failure->kind, FailureKind::Usage);
    QCOMPARE(front.failure->text, filled(text));
    QCOMPARE(w.fake.runs(), QList<QStringList>());
    QVERIFY(!QFileInfo::exists(w.out));
}

TAVIMO_ENGINE_TEST_MAIN(OperationsTest)
#include "operations_test.moc"
