#include "app/desktop/qt_desktop.h"
#include "tests/support/test_window.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace expected;

namespace {

// How the user leaves a box: a key, or the window's close button.
enum class Leave { Escape, Return, Enter, CloseBox };

} // namespace

Q_DECLARE_METATYPE(Leave)

namespace {

Qt::Key key_of(Leave how)
{
    return how == Leave::Escape   ? Qt::Key_Escape
           : how == Leave::Return ? Qt::Key_Return
                                  : Qt::Key_Enter;
}

// Leaves `box` as the user would: the key goes to the widget that has the focus.
void leave(QWidget *box, Leave how)
{
    if (how == Leave::CloseBox) {
        box->close();
        return;
    }
    QWidget *target = box->focusWidget() ? box->focusWidget() : box;
    QTest::keyClick(target, key_of(how));
}

// Leaves the first message box that shows, from inside its own event loop; a box that never
// shows fails the test, and one left open is pressed away so the test cannot hang on it.
class WhenBoxShows : public QObject
{
public:
    explicit WhenBoxShows(Leave how)
        : m_how(how)
    {
        connect(&m_poll, &QTimer::timeout, this, &WhenBoxShows::poll);
        m_poll.start(20);
    }
    bool seen() const { return m_seen; }

private:
    void poll()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible())
                continue;
            if (m_seen) {
                // Still open after the key: the key did not close it; end it anyway.
                box->buttons().value(0)->click();
                return;
            }
            m_seen = true;
            leave(box, m_how);
            return;
        }
    }

    Leave m_how;
    QTimer m_poll;
    bool m_seen = false;
};

// The runs that write into the output folder: the exports', not the probe's nor a preview's.
const QString CANCEL_QUESTION =
    u"Cancel the export that is running? The file it is making is not kept."_s;

} // namespace

class DialogKeysTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void questionKeysTakeTheirAnswers_data()
    {
        QTest::addColumn<Leave>("how");
        QTest::addColumn<int>("answer");
        QTest::newRow("Escape takes the safe answer") << Leave::Escape << 2;
        QTest::newRow("the close box too") << Leave::CloseBox << 2;
        QTest::newRow("Return takes the default") << Leave::Return << 1;
        QTest::newRow("Enter too") << Leave::Enter << 1;
    }

    // The real desktop's box, with the roles its answers were given.
    void questionKeysTakeTheirAnswers()
    {
        QFETCH(Leave, how);
        QFETCH(int, answer);
        QWidget window;
        window.show();
        QtDesktop desktop;
        WhenBoxShows press(how);
        const int pressed = desktop.ask_question(&window,
                                                 {.title = u"Tavimo"_s,
                                                  .text = u"Go on?"_s,
                                                  .answers = {u"Go"_s, u"Fit"_s, u"Stop"_s},
                                                  .default_answer = 1,
                                                  .safe_answer = 2});
        QVERIFY(press.seen());
        QCOMPARE(pressed, answer);
    }

    void limitQuestionKeys_data()
    {
        QTest::addColumn<Leave>("how");
        QTest::addColumn<QStringList>("seek"); // empty: nothing runs
        QTest::newRow("Escape starts nothing") << Leave::Escape << QStringList();
        QTest::newRow("the close box starts nothing") << Leave::CloseBox << QStringList();
        QTest::newRow("Enter sets End to fit")
            << Leave::Return << texts({"-ss", "1.000000", "-t", "180.000000"});
    }

    // A 4-minute clip from 0:01 as 9:16, too long for Shorts and Reels, asked in a real box.
    void limitQuestionKeys()
    {
        QFETCH(Leave, how);
        QFETCH(QStringList, seek);
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        window.desktop->questions_to = std::make_unique<QtDesktop>();
        qputenv("FAKE_FFMPEG_DURATION_US", "240000000");
        window.show();
        window.app.video_path.set(window.video);
        window.app.trim_start.set(u"1"_s);
        WhenBoxShows press(how);
        window.app.export_format(u"9x16"_s);
        QVERIFY(jobs_end(window.app));
        qunsetenv("FAKE_FFMPEG_DURATION_US");
        QVERIFY(press.seen());
        QCOMPARE(window.desktop->entries(u"question: "_s).size(), 1);
        const QList<QStringList> runs = window.export_runs();
        if (seek.isEmpty()) {
            QCOMPARE(runs, QList<QStringList>());
            QCOMPARE(window.app.trim_end.get(), u""_s);
            return;
        }
        QCOMPARE(runs.size(), 1);
        const QStringList &run = runs.first();
        QCOMPARE(run.mid(1, run.indexOf(u"-i"_s) - 1), seek);
    }

    void runningJobKeepsRunningUnlessConfirmed_data()
    {
        QTest::addColumn<Leave>("how");          // a key on the row's focused Cancel
        QTest::addColumn<bool>("asks_at_once");  // Cancel asks from the first moment
        QTest::addColumn<bool>("press_cancel");  // the Cancel button instead of `how`
        QTest::addColumn<QList<int>>("answers"); // what the scripted desktop answers
        QTest::addColumn<bool>("asked");         // whether the question came
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("Return does not cancel")
            << Leave::Return << false << false << QList<int>{} << false << false;
        QTest::newRow("Enter does not cancel")
            << Leave::Enter << false << false << QList<int>{} << false << false;
        QTest::newRow("Escape does not cancel")
            << Leave::Escape << false << false << QList<int>{} << false << false;
        QTest::newRow("Cancel of a young job cancels at once")
            << Leave::Escape << false << true << QList<int>{} << false << true;
        QTest::newRow("Cancel of a job that ran a while asks")
            << Leave::Escape << true << true << QList<int>{} << true << false;
        QTest::newRow("and keeps it running when told so")
            << Leave::Escape << true << true << QList<int>{1} << true << false;
        QTest::newRow("and cancels when confirmed")
            << Leave::Escape << true << true << QList<int>{0} << true << true;
    }

    // The run holds still until released, so each key reaches a job that is certainly running.
    void runningJobKeepsRunningUnlessConfirmed()
    {
        QFETCH(Leave, how);
        QFETCH(bool, asks_at_once);
        QFETCH(bool, press_cancel);
        QFETCH(QList<int>, answers);
        QFETCH(bool, asked);
        QFETCH(bool, cancelled);
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        if (asks_at_once)
            window.app.cancel_asks_after_ms = 0;
        const QString release = window.world.path(u"release"_s);
        window.fake->set_sleep_ms(u"hold"_s);
        window.fake->set_release(release);
        for (int answer : answers)
            window.desktop->question_answers.enqueue(answer);
        window.app.video_path.set(window.video);
        window.app.export_format(u"9x16"_s);
        JobRow *row = job_rows(window.app).value(0);
        QVERIFY(row);
        QTRY_VERIFY_WITH_TIMEOUT(!window.fake->timeline().isEmpty(), JOBS_WAIT_MS);
        auto *cancel = row->findChild<QPushButton *>(u"job_cancel"_s);
        if (press_cancel)
            cancel->click();
        else
            QTest::keyClick(cancel, key_of(how));
        QFile(release).open(QIODevice::WriteOnly);
        QVERIFY(jobs_end(window.app));
        QCOMPARE(window.desktop->entries(u"question: "_s),
                 asked ? QStringList{CANCEL_QUESTION} : QStringList());
        if (asked)
            QCOMPARE(window.desktop->question_keys, (QList<QPair<int, int>>{{1, 1}}));
        const QStringList statuses = window.desktop->entries(u"status: "_s);
        QCOMPARE(statuses.last() == EXPORT_CANCELLED, cancelled);
        QCOMPARE(window.desktop->entries(u"information: "_s).size(), cancelled ? 0 : 1);
    }
};

TAVIMO_WINDOW_TEST_MAIN(DialogKeysTest)
#include "dialog_keys_test.moc"
