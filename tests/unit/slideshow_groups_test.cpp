#include "media/plans/concat_list.h"
#include "media/plans/slideshow_groups.h"
#include "media/plans/slideshow_plan.h"
#include "tests/support/test_main.h"

#include <cmath>

// Neighbouring pictures share a segment: as many segments as encodes run side by side,
// each exactly as long as the frames of its pictures.

namespace {

// The groups as "first-last:frames", one after the other.
QString groups_text(const SlideshowTimeline &timeline, const QList<PictureGroup> &groups)
{
    QStringList texts;
    for (const PictureGroup &group : groups) {
        texts << u"%1-%2:%3"_s.arg(group.first)
                     .arg(group.last)
                     .arg(group_span(timeline, group).length());
    }
    return texts.join(u' ');
}

QString value_after(const QStringList &arguments, const QString &option)
{
    return arguments.value(arguments.indexOf(option) + 1);
}

} // namespace

class SlideshowGroupsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void picturesAreGroupedInOrderWithTheirExactFrames_data();
    void picturesAreGroupedInOrderWithTheirExactFrames();
    void eachGroupIsOneSegmentOfItsPictures();
};

void SlideshowGroupsTest::picturesAreGroupedInOrderWithTheirExactFrames_data()
{
    QTest::addColumn<int>("pictures");
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("slots");
    QTest::addColumn<int>("transition"); // frames
    QTest::addColumn<QString>("groups");

    QTest::newRow("7 pictures, 3 slots, cuts") << 7 << 7.0 << 3 << 0 << u"0-2:90 3-4:60 5-6:60"_s;
    // Segments begin half a crossfade (7 frames) before each picture's slot; the first
    // group begins with the video and the last ends with it.
    QTest::newRow("7 pictures, 3 slots, crossfades of 15 frames")
        << 7 << 7.0 << 3 << 15 << u"0-2:83 3-4:60 5-6:67"_s;
    QTest::newRow("fewer pictures than slots: one each")
        << 2 << 2.0 << 8 << 0 << u"0-0:30 1-1:30"_s;
    QTest::newRow("one picture") << 1 << 1.0 << 4 << 12 << u"0-0:30"_s;
    QTest::newRow("no slot is one") << 4 << 4.0 << 0 << 0 << u"0-3:120"_s;
    // More than MOST_PICTURES_A_SEGMENT (4) a group: a multiple of the slots, the same
    // number of groups for each.
    QTest::newRow("25 pictures, 2 slots")
        << 25 << 25.0 << 2 << 0
        << u"0-3:120 4-6:90 7-9:90 10-12:90 13-15:90 16-18:90 19-21:90 22-24:90"_s;
    // A crossfade's segment also reads the picture before its first: groups of at most 3.
    QTest::newRow("25 pictures, 2 slots, crossfades of 15 frames")
        << 25 << 25.0 << 2 << 15
        << u"0-2:83 3-5:90 6-8:90 9-11:90 12-14:90 15-16:60 17-18:60 19-20:60 21-22:60 "
           u"23-24:67"_s;
    QTest::newRow("21 pictures, 1 slot")
        << 21 << 21.0 << 1 << 0 << u"0-3:120 4-7:120 8-11:120 12-14:90 15-17:90 18-20:90"_s;
    // Pictures of one or two frames (1.02 frames each).
    QTest::newRow("100 pictures in 3.4 s, 15 slots")
        << 100 << 3.4 << 15 << 0
        << u"0-3:4 4-7:4 8-11:4 12-15:4 16-19:4 20-23:4 24-27:5 28-31:4 32-35:4 36-39:4 "
           u"40-42:3 43-45:3 46-48:3 49-51:3 52-54:3 55-57:3 58-60:3 61-63:3 64-66:3 67-69:3 "
           u"70-72:3 73-75:4 76-78:3 79-81:3 82-84:3 85-87:3 88-90:3 91-93:3 94-96:3 97-99:3"_s;
}

void SlideshowGroupsTest::picturesAreGroupedInOrderWithTheirExactFrames()
{
    QFETCH(int, pictures);
    QFETCH(double, total);
    QFETCH(int, slots);
    QFETCH(int, transition);
    QFETCH(QString, groups);
    const SlideshowTimeline timeline =
        slideshow_timeline(pictures, {total / pictures, total, std::nullopt}, transition);
    const QList<PictureGroup> grouped = picture_groups(timeline, slots);
    QCOMPARE(groups_text(timeline, grouped), groups);
    // The concat list gives each group's segment its length, within a microsecond of its
    // frames and adding up to the total exactly.
    QStringList segments;
    for (int k = 0; k < grouped.size(); ++k)
        segments << u"/w/segment_%1.mp4"_s.arg(k);
    QList<double> durations;
    for (const QString &line :
         QString::fromUtf8(segment_list_text(segments, timeline, grouped)).split(u'\n')) {
        if (line.startsWith(u"duration "_s))
            durations << line.mid(9).toDouble();
    }
    QCOMPARE(durations.size(), grouped.size());
    qint64 micros = 0;
    for (int k = 0; k < grouped.size(); ++k) {
        QVERIFY(std::abs(durations[k] - group_span(timeline, grouped[k]).length() / 30.0) <= 1e-6);
        micros += std::llround(durations[k] * 1e6);
    }
    QCOMPARE(micros, std::llround(timeline.segment_starts.last() * 1e6 / 30));
}

void SlideshowGroupsTest::eachGroupIsOneSegmentOfItsPictures()
{
    QStringList pictures;
    for (int k = 1; k <= 7; ++k)
        pictures << u"/p/%1.jpg"_s.arg(k);
    const SlideshowLook look{Transition::Crossfade, 0.5, Motion::Zoom};
    const FfmpegPlan plan = plan_slideshow(pictures,
                                           {1.0, 7.0, std::nullopt},
                                           std::nullopt,
                                           u"/work"_s,
                                           u"/out/show.mp4"_s,
                                           DEFAULT_FILL_MODE,
                                           std::nullopt,
                                           look,
                                           3);
    QCOMPARE(plan.stages.size(), 3);
    const QList<FfmpegStep> &segments = plan.stages[1].steps;
    QCOMPARE(segments.size(), 3);
    // Each reads its pictures and, after the first, the one before it to fade from.
    const QList<QStringList> read{{u"001"_s, u"002"_s, u"003"_s},
                                  {u"003"_s, u"004"_s, u"005"_s},
                                  {u"005"_s, u"006"_s, u"007"_s}};
    const QStringList frames{u"83"_s, u"60"_s, u"67"_s};
    // The crossfades inside a segment start where the next picture's span does.
    const QList<QStringList> offsets{
        {u"0.766667"_s, u"1.766667"_s}, {u"0"_s, u"1.000000"_s}, {u"0"_s, u"1.000000"_s}};
    for (int k = 0; k < segments.size(); ++k) {
        const QStringList &arguments = segments[k].arguments;
        QCOMPARE(segments[k].output, u"/work/segment_00%1.mp4"_s.arg(k + 1));
        QStringList inputs;
        for (qsizetype at = arguments.indexOf(u"-i"_s); at >= 0;
             at = arguments.indexOf(u"-i"_s, at + 1))
            inputs << arguments[at + 1].section(u'_', -1).section(u'.', 0, 0);
        QCOMPARE(inputs, read[k]);
        QCOMPARE(value_after(arguments, u"-frames:v"_s), frames[k]);
        QCOMPARE(segments[k].expected_seconds, frames[k].toDouble() / 30);
        const QString graph = value_after(arguments, u"-filter_complex"_s);
        QCOMPARE(graph.count(u"perspective="_s), 3);
        QStringList found;
        for (const QString &part : graph.split(u"offset="_s).mid(1))
            found << part.section(u'[', 0, 0);
        QCOMPARE(found, offsets[k]);
    }
    QCOMPARE(plan.files.first().content,
             QByteArray("file '/work/segment_001.mp4'\nduration 2.766667\n"
                        "file '/work/segment_002.mp4'\nduration 2.000000\n"
                        "file '/work/segment_003.mp4'\nduration 2.233333\n"));
}

TAVIMO_ENGINE_TEST_MAIN(SlideshowGroupsTest)
#include "slideshow_groups_test.moc"
