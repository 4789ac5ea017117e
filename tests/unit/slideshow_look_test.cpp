#include "media/plans/concat_list.h"
#include "media/plans/slideshow_look.h"
#include "media/plans/slideshow_plan.h"
#include "media/plans/slideshow_segments.h"
#include "media/running/ffmpeg_command.h"
#include "tests/support/test_main.h"

#include <cmath>

Q_DECLARE_METATYPE(Transition)
Q_DECLARE_METATYPE(Motion)

namespace {

const QString WORK = u"/work"_s;
const QString OUTPUT = u"/out/show.mp4"_s;

QStringList pictures(int count)
{
    QStringList names;
    for (int k = 1; k <= count; ++k)
        names << u"/p/%1.jpg"_s.arg(k);
    return names;
}

// Every argument list of the plan, stage by stage, as one text each.
QStringList runs_of(const FfmpegPlan &plan)
{
    QStringList runs;
    for (const FfmpegStage &stage : plan.stages) {
        for (const FfmpegStep &step : stage.steps)
            runs << step.output + u": "_s + step.arguments.join(u' ');
    }
    return runs;
}

QString value_after(const QStringList &arguments, const QString &option)
{
    return arguments.value(arguments.indexOf(option) + 1);
}

} // namespace

class SlideshowLookTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keysOfTheChoices();
    void crossfadeLengthIsCheckedAgainstThePictures_data();
    void crossfadeLengthIsCheckedAgainstThePictures();
    void cutsOfStillPicturesRunAsWithoutALook_data();
    void cutsOfStillPicturesRunAsWithoutALook();
    void crossfadeAndZoomAreSegmentsJoinedByStreamCopy_data();
    void crossfadeAndZoomAreSegmentsJoinedByStreamCopy();
    void segmentListAddsUpToTheTotalExactly_data();
    void segmentListAddsUpToTheTotalExactly();
};

void SlideshowLookTest::keysOfTheChoices()
{
    for (const Transition transition : {Transition::None, Transition::Crossfade})
        QCOMPARE(transition_keyed(transition_key(transition)), transition);
    for (const Motion motion : {Motion::None, Motion::Zoom, Motion::Pan})
        QCOMPARE(motion_keyed(motion_key(motion)), motion);
    QCOMPARE(transition_key(Transition::Crossfade), u"crossfade"_s);
    QCOMPARE(motion_key(Motion::Zoom), u"zoom"_s);
    QCOMPARE(motion_key(Motion::Pan), u"pan"_s);
    QCOMPARE(transition_keyed(u"Crossfade"_s), std::nullopt);
    QCOMPARE(motion_keyed(u"spin"_s), std::nullopt);
}

void SlideshowLookTest::crossfadeLengthIsCheckedAgainstThePictures_data()
{
    QTest::addColumn<double>("picture"); // seconds each
    QTest::addColumn<double>("fade");
    QTest::addColumn<QString>("failure"); // "" for none

    const QString up_to_two =
        u"The crossfade must last from 0.1 to 2.000 seconds (half a picture's time)."_s;
    QTest::newRow("the default") << 4.0 << 0.5 << QString();
    QTest::newRow("the shortest") << 4.0 << 0.1 << QString();
    QTest::newRow("half a picture") << 4.0 << 2.0 << QString();
    QTest::newRow("past half a picture") << 4.0 << 2.001 << up_to_two;
    QTest::newRow("under a tenth") << 4.0 << 0.099 << up_to_two;
    QTest::newRow("not a length") << 4.0 << qQNaN() << up_to_two;
    // In total mode a picture's time need not be a round number; the text rounds down.
    QTest::newRow("a third of a second a picture")
        << 1.0 / 3 << 0.2
        << u"The crossfade must last from 0.1 to 0.166 seconds (half a picture's time)."_s;
    QTest::newRow("pictures too short for any") << 0.19 << 0.1
                                                << u"A crossfade needs pictures of at least 0.2 "
                                                   u"seconds each."_s;
}

void SlideshowLookTest::crossfadeLengthIsCheckedAgainstThePictures()
{
    QFETCH(double, picture);
    QFETCH(double, fade);
    QFETCH(QString, failure);
    const SlideshowTiming timing{picture, picture * 3, std::nullopt};
    const std::optional<QString> found =
        look_failure({Transition::Crossfade, fade, Motion::None}, timing);
    QCOMPARE(found.value_or(QString()), failure);
    // Cuts have no length to check.
    QCOMPARE(look_failure({Transition::None, fade, Motion::Zoom}, timing), std::nullopt);
}

void SlideshowLookTest::cutsOfStillPicturesRunAsWithoutALook_data()
{
    QTest::addColumn<bool>("music");
    QTest::addColumn<double>("fade"); // a length left over from an earlier crossfade

    QTest::newRow("no music") << false << 0.5;
    QTest::newRow("music, a length of 2 s") << true << 2.0;
}

void SlideshowLookTest::cutsOfStillPicturesRunAsWithoutALook()
{
    QFETCH(bool, music);
    QFETCH(double, fade);
    const SlideshowTiming timing{3.0, 9.0, std::nullopt};
    const std::optional<QString> song = music ? std::optional(u"/m/song.mp3"_s) : std::nullopt;
    const FfmpegPlan without = plan_slideshow(pictures(3), timing, song, WORK, OUTPUT);
    const FfmpegPlan cuts = plan_slideshow(pictures(3),
                                           timing,
                                           song,
                                           WORK,
                                           OUTPUT,
                                           DEFAULT_FILL_MODE,
                                           std::nullopt,
                                           {Transition::None, fade, Motion::None});
    QCOMPARE(runs_of(cuts), runs_of(without));
    QCOMPARE(cuts.files.first().content, without.files.first().content);
    QVERIFY(!runs_of(cuts).join(u'\n').contains(u"xfade"_s));
    QVERIFY(!runs_of(cuts).join(u'\n').contains(u"perspective"_s));
}

void SlideshowLookTest::crossfadeAndZoomAreSegmentsJoinedByStreamCopy_data()
{
    QTest::addColumn<Transition>("transition");
    QTest::addColumn<Motion>("motion");
    QTest::addColumn<QStringList>("frames"); // of each segment

    QTest::newRow("crossfade") << Transition::Crossfade << Motion::None
                               << QStringList{u"75"_s, u"90"_s, u"90"_s, u"105"_s};
    QTest::newRow("zoom") << Transition::None << Motion::Zoom
                          << QStringList{u"90"_s, u"90"_s, u"90"_s, u"90"_s};
    QTest::newRow("both") << Transition::Crossfade << Motion::Zoom
                          << QStringList{u"75"_s, u"90"_s, u"90"_s, u"105"_s};
    QTest::newRow("pan and crossfade")
        << Transition::Crossfade << Motion::Pan << QStringList{u"75"_s, u"90"_s, u"90"_s, u"105"_s};
}

void SlideshowLookTest::crossfadeAndZoomAreSegmentsJoinedByStreamCopy()
{
    QFETCH(Transition, transition);
    QFETCH(Motion, motion);
    QFETCH(QStringList, frames);
    const SlideshowTiming timing{3.0, 12.0, std::nullopt};
    const FfmpegPlan plan = plan_slideshow(pictures(4),
                                           timing,
                                           u"/m/song.mp3"_s,
                                           WORK,
                                           OUTPUT,
                                           DEFAULT_FILL_MODE,
                                           std::nullopt,
                                           {transition, 1.0, motion});
    // Pictures, then the music and their segments side by side, then one join.
    QCOMPARE(plan.stages.size(), 3);
    QCOMPARE(plan.stages[0].steps.size(), 4);
    const FfmpegStep &sound = plan.stages[1].steps.first();
    QCOMPARE(sound.output, u"/work/sound.m4a"_s);
    QCOMPARE(sound.arguments,
             ffmpeg_arguments(music_arguments(u"/m/song.mp3"_s, 12.0, OUTPUT_PLACEHOLDER)));
    const QList<FfmpegStep> segments = plan.stages[1].steps.mid(1);
    QCOMPARE(segments.size(), 4);
    QStringList segment_files;
    QStringList segment_frames;
    for (int k = 0; k < segments.size(); ++k) {
        const QStringList &arguments = segments[k].arguments;
        segment_files << segments[k].output;
        segment_frames << value_after(arguments, u"-frames:v"_s);
        QCOMPARE(segments[k].expected_seconds, frames[k].toDouble() / 30);
        // A segment reads the picture before it only to fade from it.
        const bool fades = transition == Transition::Crossfade && k > 0;
        QCOMPARE(arguments.count(u"-i"_s), fades ? 2 : 1);
        if (fades)
            QCOMPARE(arguments[arguments.indexOf(u"-i"_s) + 1], u"/work/image_00%1.png"_s.arg(k));
        const QString graph = value_after(arguments, u"-filter_complex"_s);
        QCOMPARE(graph.contains(u"xfade=transition=fade:duration=1.000000:offset=0"_s), fades);
        QCOMPARE(graph.count(u"perspective="_s), motion != Motion::None ? (fades ? 2 : 1) : 0);
        // One thread for each picture's decoding and one for the encode.
        QCOMPARE(arguments.count(u"-threads"_s), arguments.count(u"-i"_s) + 1);
        for (qsizetype at = arguments.indexOf(u"-threads"_s); at >= 0;
             at = arguments.indexOf(u"-threads"_s, at + 1))
            QCOMPARE(arguments.value(at + 1), u"1"_s);
    }
    QCOMPARE(segment_files.first(), u"/work/segment_001.mp4"_s);
    QCOMPARE(segment_frames, frames);
    QCOMPARE(plan.files.size(), 1);
    QCOMPARE(plan.files.first().path, u"/work/segments.txt"_s);
    // Each segment named with its exact length.
    QString list;
    for (int k = 0; k < segments.size(); ++k) {
        list += u"file '/work/segment_00%1.mp4'\nduration %2\n"_s.arg(k + 1).arg(
            frames[k].toDouble() / 30, 0, 'f', 6);
    }
    QCOMPARE(QString::fromUtf8(plan.files.first().content), list);
    const FfmpegStep &join = plan.stages[2].steps.first();
    QCOMPARE(join.output, OUTPUT);
    QCOMPARE(join.arguments,
             ffmpeg_arguments(
                 join_arguments(plan.files.first().path, sound.output, 12.0, OUTPUT_PLACEHOLDER)));
    QCOMPARE(value_after(join.arguments, u"-c"_s), u"copy"_s);
    QCOMPARE(value_after(join.arguments, u"-t"_s), u"12.000000"_s);
}

void SlideshowLookTest::segmentListAddsUpToTheTotalExactly_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("transition"); // frames

    // Segments of one and two frames: a length in whole milliseconds would be 0.034 s each.
    QTest::newRow("100 pictures in 3.4 s") << 100 << 3.4 << 0;
    QTest::newRow("100 pictures of 1.3 s, crossfades of 0.4 s") << 100 << 130.0 << 12;
    QTest::newRow("7 pictures in 7.77 s, crossfades of 0.5 s") << 7 << 7.77 << 15;
}

void SlideshowLookTest::segmentListAddsUpToTheTotalExactly()
{
    QFETCH(int, count);
    QFETCH(double, total);
    QFETCH(int, transition);
    const SlideshowTimeline timeline =
        slideshow_timeline(count, {total / count, total, std::nullopt}, transition);
    QStringList segments;
    for (int k = 0; k < count; ++k)
        segments << u"/tmp/O'Neil/segment_%1.mp4"_s.arg(k);
    const QStringList lines =
        QString::fromUtf8(segment_list_text(segments, timeline)).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2 * count);
    qint64 micros = 0;
    for (int k = 0; k < count; ++k) {
        QCOMPARE(lines[2 * k], u"file '/tmp/O'\\''Neil/segment_%1.mp4'"_s.arg(k));
        QVERIFY(lines[2 * k + 1].startsWith(u"duration "_s));
        const double seconds = lines[2 * k + 1].mid(9).toDouble();
        // Within a microsecond of its frames, and the sum exact in microseconds.
        QVERIFY(std::abs(seconds - segment_span(timeline, k).length() / 30.0) <= 1e-6);
        micros += std::llround(seconds * 1e6);
    }
    QCOMPARE(micros, std::llround(timeline.segment_starts.last() * 1e6 / 30));
}

TAVIMO_ENGINE_TEST_MAIN(SlideshowLookTest)
#include "slideshow_look_test.moc"
