#include "app/desktop/qt_desktop.h"
#include "tests/support/test_window.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

Q_DECLARE_METATYPE(ReadyAnswer)

class ReadyBoxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readyBoxOpensTheFolderOrShowsTheFile_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<ReadyAnswer>("answer");
        QTest::addColumn<QStringList>("done"); // what the desktop was asked after the box
        const QString video = u"{out}/My_Clip_final_youtube_16x9.mp4"_s;
        QTest::newRow("OK") << u"16x9"_s << ReadyAnswer::Closed << QStringList();
        QTest::newRow("Open folder")
            << u"16x9"_s << ReadyAnswer::OpenFolder << QStringList{u"open_url: file://{out}"_s};
        QTest::newRow("Show file")
            << u"16x9"_s << ReadyAnswer::ShowFile << QStringList{u"show_file: "_s + video};
        QTest::newRow("all formats: the first file")
            << u"all"_s << ReadyAnswer::ShowFile << QStringList{u"show_file: "_s + video};
    }

    void readyBoxOpensTheFolderOrShowsTheFile()
    {
        QFETCH(QString, format);
        QFETCH(ReadyAnswer, answer);
        QFETCH(QStringList, done);
        TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
        window.app.formats_at_a_time = 1;
        window.app.video_path.set(window.video);
        window.desktop->ready_answers.enqueue(answer);
        if (format == u"all"_s)
            window.app.export_all_formats();
        else
            window.app.export_format(format);
        QVERIFY(jobs_end(window.app));
        QCOMPARE(window.desktop->ready_files,
                 QStringList{window.filled(u"{out}/My_Clip_final_youtube_16x9.mp4"_s)});
        const QStringList journal = window.desktop->journal;
        qsizetype box = journal.size() - 1;
        while (box >= 0 && !journal[box].startsWith(u"information: "_s))
            --box;
        QVERIFY(box >= 0);
        QStringList after;
        for (const QString &entry : journal.mid(box + 1)) {
            if (!entry.startsWith(u"status: "_s))
                after << entry;
        }
        QCOMPARE(after, window.filled(done));
    }

    void realReadyBoxHasTheButtons_data()
    {
        QTest::addColumn<QString>("button"); // "" presses Escape
        QTest::addColumn<ReadyAnswer>("answer");
        QTest::newRow("Open folder") << OPEN_FOLDER << ReadyAnswer::OpenFolder;
        QTest::newRow("Show file") << SHOW_FILE << ReadyAnswer::ShowFile;
        QTest::newRow("Escape is OK") << QString() << ReadyAnswer::Closed;
    }

    void realReadyBoxHasTheButtons()
    {
        QFETCH(QString, button);
        QFETCH(ReadyAnswer, answer);
        QWidget window;
        window.show();
        QtDesktop desktop;
        bool pressed = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &poll, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                if (!box || !box->isVisible() || std::exchange(pressed, true))
                    continue;
                for (QAbstractButton *each : box->buttons()) {
                    if (!button.isEmpty() && each->text() == button)
                        each->click();
                }
                if (button.isEmpty())
                    QTest::keyClick(box, Qt::Key_Escape);
                // A box the test could not press goes with OK, and the comparison fails.
                if (box->isVisible())
                    box->buttons().value(0)->click();
            }
        });
        poll.start(20);
        const ReadyAnswer given =
            desktop.show_ready(&window, u"Tavimo"_s, u"Ready:\n/out/a.mp4"_s, u"/out/a.mp4"_s);
        QVERIFY(pressed);
        QCOMPARE(given, answer);
    }
};

TAVIMO_WINDOW_TEST_MAIN(ReadyBoxTest)
#include "ready_box_test.moc"
