#include "tests/support/processes.h"
#include "tests/support/test_window.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrl>

#include <memory>
#include <optional>

using namespace expected;

Q_DECLARE_METATYPE(LimitAnswer)

namespace {

const QString VIDEO_16X9 = u"My_Clip_final_youtube_16x9.mp4"_s;
const QString VIDEO_9X16 = u"My_Clip_final_shorts_reels_9x16.mp4"_s;
const QString VIDEO_1X1 = u"My_Clip_final_feed_1x1.mp4"_s;

// A window whose exports hold still until released, `slots` jobs at a time. The probe of
// the video, which a shown window makes, names no output and runs through.
struct HeldJobs : TestWindow
{
    explicit HeldJobs(int slots)
        : TestWindow({.fake_ffmpeg = true, .output_in_world = true})
    {
        fake->hold_if(u"My_Clip_final_"_s, release);
        app.jobs_at_a_time = slots;
        app.video_path.set(video);
    }
    void release_all() const { QFile(release).open(QIODevice::WriteOnly); }
    // Waits until `count` exports have begun.
    [[nodiscard]] bool runs_begun(int count) const
    {
        return QTest::qWaitFor([&] { return export_runs().size() >= count; }, JOBS_WAIT_MS);
    }
    QStringList states() const
    {
        QStringList texts;
        for (const JobRow *row : job_rows(app))
            texts << row_text(row, u"job_state"_s);
        return texts;
    }
    QStringList titles() const
    {
        QStringList texts;
        for (const JobRow *row : job_rows(app))
            texts << row_text(row, u"job_title"_s);
        return texts;
    }
    // Every run of the fake has ended.
    bool no_child_left() const
    {
        for (const FakeFfmpeg::Event &event : fake->timeline()) {
            if (process_runs(event.pid))
                return false;
        }
        return true;
    }
    QStringList everything_in_out() const
    {
        return QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    const QString release = world.path(u"release"_s);
};

// An operation of another kind than the window's own, started with no report of its own: at
// its start it asks about a limit, notes the answer and ends as told.
class AskingOperation : public Operation
{
public:
    explicit AskingOperation(std::optional<LimitAnswer> &answer)
        : m_answer(answer)
    {}
    QString title() const override { return u"asking.mp4"_s; }
    void start(OperationFront &front) override
    {
        m_answer =
            front.go_past_limit({.source = u"long.mp4"_s,
                                 .warnings = {{.format_name = u"9x16"_s,
                                               .label = u"1080x1920"_s,
                                               .text = u"Longer than Shorts take (3:00)."_s}},
                                 .fitting_end = 180});
        if (*m_answer == LimitAnswer::Stop)
            front.cancelled({});
        else
            front.made({});
    }
    void cancel() override {}

private:
    std::optional<LimitAnswer> &m_answer;
};

} // namespace

class JobListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listShowsOnlyWhileItHoldsARow()
    {
        HeldJobs w(1);
        JobList *list = job_list_of(w.app);
        QVERIFY(list);
        QVERIFY(list->isHidden());
        w.app.export_format(u"16x9"_s);
        QVERIFY(!list->isHidden());
        w.release_all();
        QVERIFY(jobs_end(w.app));
        QVERIFY(find_one<QPushButton>(list, u"clear_finished"_s));
        find_one<QPushButton>(list, u"clear_finished"_s)->click();
        QVERIFY(list->isHidden());
        QCOMPARE(job_rows(w.app), QList<JobRow *>());
    }

    void threeExportsRunSideBySideAsTheSlotsAllow_data()
    {
        QTest::addColumn<int>("slots");
        QTest::newRow("one at a time") << 1;
        QTest::newRow("two at a time") << 2;
        QTest::newRow("all at once") << 3;
    }
    void threeExportsRunSideBySideAsTheSlotsAllow()
    {
        QFETCH(int, slots);
        HeldJobs w(slots);
        QSignalSpy idle(job_list_of(w.app), &JobList::idle);
        w.app.export_format(u"16x9"_s);
        w.app.export_format(u"9x16"_s);
        w.app.export_format(u"1x1"_s);
        QCOMPARE(w.titles(), (QStringList{VIDEO_16X9, VIDEO_9X16, VIDEO_1X1}));
        QVERIFY(w.runs_begun(slots));
        // The jobs past the slots wait their turn, in order; none has run.
        QCOMPARE(w.states().mid(slots), QStringList(3 - slots, u"Waiting"_s));
        QVERIFY(!w.states().mid(0, slots).contains(u"Waiting"_s));
        QCOMPARE(w.export_runs().size(), slots);
        QVERIFY(!job_list_of(w.app)->is_idle());
        w.release_all();
        QVERIFY(jobs_end(w.app));
        QCOMPARE(w.states(), QStringList(3, u"Done"_s));
        QCOMPARE(w.outputs(), (QStringList{VIDEO_1X1, VIDEO_9X16, VIDEO_16X9}));
        // Said once for all, in the status line, with no box for each.
        QCOMPARE(w.app.status.get(), u"3 jobs done: 3 made."_s);
        QCOMPARE(w.desktop->entries(u"information: "_s), QStringList());
        QCOMPARE(idle.size(), 1);
    }

    void aFinishedRowOpensItsFolderAndShowsItsFile()
    {
        HeldJobs w(2);
        w.app.export_format(u"16x9"_s);
        w.app.export_format(u"1x1"_s);
        JobRow *row = job_rows(w.app).value(1);
        QVERIFY(!row_shows(row, u"job_show_file"_s));
        w.release_all();
        QVERIFY(jobs_end(w.app));
        w.desktop->journal.clear();
        QVERIFY(press_in_row(row, u"job_show_file"_s));
        QVERIFY(press_in_row(row, u"job_open_folder"_s));
        QCOMPARE(w.desktop->journal,
                 (QStringList{u"show_file: "_s + w.out + u"/"_s + VIDEO_1X1,
                              u"open_url: "_s + QUrl::fromLocalFile(w.out).toString()}));
    }

    void aWaitingJobCancelledNeverRuns()
    {
        HeldJobs w(1);
        w.app.export_format(u"16x9"_s);
        w.app.export_format(u"9x16"_s);
        QVERIFY(w.runs_begun(1));
        QVERIFY(press_in_row(job_rows(w.app).value(1), u"job_cancel"_s));
        QCOMPARE(w.states().value(1), u"Cancelled"_s);
        w.release_all();
        QVERIFY(jobs_end(w.app));
        QCOMPARE(w.export_runs().size(), 1);
        QCOMPARE(w.outputs(), QStringList{VIDEO_16X9});
        QCOMPARE(w.app.status.get(), u"2 jobs done: 1 made, 1 cancelled."_s);
        QCOMPARE(w.temporary_leftovers(), QStringList());
    }

    void cancelOfOneRunningJobLeavesTheOthers()
    {
        HeldJobs w(3);
        w.app.export_format(u"16x9"_s);
        w.app.export_format(u"9x16"_s);
        w.app.export_format(u"1x1"_s);
        QVERIFY(w.runs_begun(3));
        QVERIFY(press_in_row(job_rows(w.app).value(1), u"job_cancel"_s));
        QTRY_COMPARE_WITH_TIMEOUT(w.states().value(1), u"Cancelled"_s, JOBS_WAIT_MS);
        QVERIFY(!job_list_of(w.app)->is_idle());
        w.release_all();
        QVERIFY(jobs_end(w.app));
        QCOMPARE(w.states(), (QStringList{u"Done"_s, u"Cancelled"_s, u"Done"_s}));
        // No part file of the cancelled one, and its FFmpeg is gone.
        QCOMPARE(w.everything_in_out(), (QStringList{VIDEO_1X1, VIDEO_16X9}));
        QVERIFY(w.no_child_left());
    }

    void aFailedRowShowsItsCauseAndItsDetails()
    {
        HeldJobs w(2);
        w.fake->fail_if(u"youtube_16x9"_s);
        w.app.export_format(u"16x9"_s);
        w.app.export_format(u"1x1"_s);
        w.release_all();
        QVERIFY(jobs_end(w.app));
        JobRow *failed = job_rows(w.app).value(0);
        QCOMPARE(row_text(failed, u"job_state"_s), FFMPEG_RUN_FAILED);
        QVERIFY(!row_shows(failed, u"job_show_file"_s));
        // Among several, a failure is told in its row, not in a box of its own.
        QCOMPARE(w.desktop->entries(u"error: "_s), QStringList());
        QCOMPARE(w.app.status.get(), u"2 jobs done: 1 made, 1 failed."_s);
        QVERIFY(press_in_row(failed, u"job_details"_s));
        QCOMPARE(w.desktop->entries(u"error: "_s), QStringList{FFMPEG_RUN_FAILED});
        QVERIFY2(w.desktop->message_details.last().contains(u"failing on"_s),
                 qPrintable(w.desktop->message_details.last()));
    }

    void aJobKeepsWhatItWasAskedWhileItWaits()
    {
        HeldJobs w(1);
        w.app.export_format(u"16x9"_s);
        w.app.export_format(u"1x1"_s);
        // Changed while the second job waits: it still makes what it was asked.
        w.app.video_path.set(w.world.file(u"media/other.mp4"_s));
        w.app.fill_mode.set(fill_mode_name(FillMode::CropToFill));
        w.release_all();
        QVERIFY(jobs_end(w.app));
        const QList<QStringList> runs = w.export_runs();
        QCOMPARE(runs.size(), 2);
        const QStringList &second = runs.last();
        QCOMPARE(second.last(), w.out + u"/"_s + VIDEO_1X1);
        QCOMPARE(second.at(second.indexOf(u"-i"_s) + 1), w.video);
        QVERIFY2(second.join(u' ').contains(u"pad="_s), qPrintable(second.join(u' ')));
        QVERIFY2(!second.join(u' ').contains(u"crop="_s), qPrintable(second.join(u' ')));
    }

    void allFormatsReadyNamesTheFolderItWasAsked()
    {
        HeldJobs w(1);
        w.app.export_all_formats();
        QVERIFY(w.runs_begun(1));
        // Changed while it runs: its report names the folder it wrote to.
        w.app.output_folder.set(w.world.path(u"elsewhere"_s));
        w.release_all();
        QVERIFY(jobs_end(w.app));
        QCOMPARE(w.app.status.get(), ALL_FORMATS_READY + w.out);
    }

    // A 4-minute clip from 0:01: too long for some platforms of each preset.
    void aWaitingExportPastALimitAsksWhenItsTurnComes()
    {
        TestWindow w({.fake_ffmpeg = true, .output_in_world = true});
        const QString release = w.world.path(u"release"_s);
        w.fake->hold_if(u"youtube_16x9"_s, release);
        w.app.jobs_at_a_time = 1;
        qputenv("FAKE_FFMPEG_DURATION_US", "240000000");
        w.show();
        w.app.video_path.set(w.video);
        w.app.trim_start.set(u"1"_s);
        w.desktop->question_answers.enqueue(0); // the first: "Export as it is"
        w.desktop->question_answers.enqueue(1); // the second: "Set End to 3:01.000"
        w.app.export_format(u"16x9"_s);
        QVERIFY(QTest::qWaitFor([&] { return !w.export_runs().isEmpty(); }, JOBS_WAIT_MS));
        w.app.export_format(u"9x16"_s);
        // Waiting, it has asked nothing yet.
        QCOMPARE(w.desktop->entries(u"question: "_s).size(), 1);
        QFile(release).open(QIODevice::WriteOnly);
        QVERIFY(jobs_end(w.app));
        qunsetenv("FAKE_FFMPEG_DURATION_US");
        QCOMPARE(w.desktop->entries(u"question: "_s).size(), 2);
        QCOMPARE(w.desktop->question_answer_texts.value(1).value(1),
                 LIMIT_ANSWERS[1].arg(u"3:01.000"_s));
        const QList<QStringList> runs = w.export_runs();
        QCOMPARE(runs.size(), 2);
        const QStringList &second = runs.last();
        QCOMPARE(second.last(), w.out + u"/"_s + VIDEO_9X16);
        QCOMPARE(second.value(second.indexOf(u"-t"_s) + 1), u"180.000000"_s);
        QVERIFY(!runs.first().contains(u"-t"_s));
        QCOMPARE(w.app.trim_end.get(), u"3:01.000"_s);
    }

    void clearFinishedTakesOnlyTheEndedRows()
    {
        HeldJobs w(2);
        w.fake->hold_if(u"feed_1x1"_s, w.release);
        w.app.export_format(u"16x9"_s);
        QVERIFY(jobs_end(w.app));
        w.app.export_format(u"1x1"_s);
        QVERIFY(w.runs_begun(2));
        find_one<QPushButton>(job_list_of(w.app), u"clear_finished"_s)->click();
        QCOMPARE(w.titles(), QStringList{VIDEO_1X1});
        w.release_all();
        QVERIFY(jobs_end(w.app));
    }

    void closingWithRunningAndWaitingJobsCancelsThemAll()
    {
        HeldJobs w(1);
        w.desktop->question_answers.enqueue(0);
        w.choose_pictures({u"a.jpg"_s, u"b.jpg"_s});
        w.show();
        w.app.export_format(u"16x9"_s);
        w.app.make_slideshow();
        QVERIFY(w.runs_begun(1));
        w.app.close();
        QCOMPARE(w.desktop->entries(u"question: "_s), QStringList{CLOSE_QUESTION});
        QVERIFY(jobs_end(w.app));
        QTRY_VERIFY_WITH_TIMEOUT(!w.app.isVisible(), EVENTS_WAIT_MS);
        QCOMPARE(w.states(), (QStringList{u"Cancelled"_s, u"Cancelled"_s}));
        // The waiting slideshow never ran, and its temporary folder is gone with it.
        QCOMPARE(w.export_runs().size(), 1);
        QCOMPARE(w.everything_in_out(), QStringList());
        QCOMPARE(w.temporary_leftovers(), QStringList());
        QVERIFY(w.no_child_left());
    }

    void anOperationAsksAboutALimitThroughTheList_data()
    {
        QTest::addColumn<QList<int>>("answers"); // what the scripted desktop answers
        QTest::addColumn<LimitAnswer>("told");
        QTest::newRow("export as it is") << QList<int>{0} << LimitAnswer::AsItIs;
        QTest::newRow("set end to fit") << QList<int>{1} << LimitAnswer::FitEnd;
        QTest::newRow("cancel") << QList<int>{2} << LimitAnswer::Stop;
        QTest::newRow("the question closed") << QList<int>{} << LimitAnswer::Stop;
    }
    void anOperationAsksAboutALimitThroughTheList()
    {
        QFETCH(QList<int>, answers);
        QFETCH(LimitAnswer, told);
        TestWindow w;
        for (int answer : answers)
            w.desktop->question_answers.enqueue(answer);
        std::optional<LimitAnswer> answer;
        job_list_of(w.app)->start(std::make_unique<AskingOperation>(answer));
        QVERIFY(jobs_end(w.app));
        QCOMPARE(answer, std::optional(told));
        QCOMPARE(w.desktop->entries(u"question: "_s),
                 QStringList{u"Longer than Shorts take (3:00).\n\nAn End of 3:00.000 fits them "
                             u"all. Export as it is, or set End to fit?"_s});
        QCOMPARE(
            w.desktop->question_answer_texts.value(0),
            (QStringList{LIMIT_ANSWERS[0], LIMIT_ANSWERS[1].arg(u"3:00.000"_s), LIMIT_ANSWERS[2]}));
        // Enter sets End to fit; Escape cancels.
        QCOMPARE(w.desktop->question_keys.value(0), (QPair<int, int>{1, 2}));
        QCOMPARE(row_text(job_rows(w.app).value(0), u"job_state"_s),
                 told == LimitAnswer::Stop ? u"Cancelled"_s : u"Done"_s);
    }

    void rowControlsFollowTheListInReadingOrderWithNames()
    {
        HeldJobs w(1);
        w.show();
        w.app.export_format(u"16x9"_s);
        auto *clear = find_one<QPushButton>(job_list_of(w.app), u"clear_finished"_s);
        auto *cancel = job_rows(w.app).value(0)->findChild<QPushButton *>(u"job_cancel"_s);
        QVERIFY(cancel);
        clear->setFocus();
        QTest::keyClick(clear, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), cancel);
        QCOMPARE(cancel->accessibleName(), u"Cancel "_s + VIDEO_16X9);
        QCOMPARE(clear->accessibleName(), u"Clear finished jobs"_s);
        w.release_all();
        QVERIFY(jobs_end(w.app));
        for (const char *name : {"job_open_folder", "job_show_file"}) {
            auto *button = job_rows(w.app).value(0)->findChild<QPushButton *>(name);
            QVERIFY(button && button->focusPolicy() & Qt::TabFocus);
            QVERIFY(button->accessibleName().endsWith(VIDEO_16X9));
        }
    }
};

TAVIMO_WINDOW_TEST_MAIN(JobListTest)
#include "job_list_test.moc"
