#include "tests/support/processes.h"
#include "tests/support/test_window.h"

#include <QDir>

#include <QFileInfo>
#include <QUrl>

namespace {

const QString NOT_CREATED = u"error: "_s + expected::FOLDER_NOT_CREATED;

} // namespace

class OutputFolderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ensureOutputFolderMakesTheFolderThatIsUsed_data();
    void ensureOutputFolderMakesTheFolderThatIsUsed();
    void folderThatCannotBeMadeEndsTheOperation_data();
    void folderThatCannotBeMadeEndsTheOperation();
    void openOutputFolderCreatesAndOpensIt_data();
    void openOutputFolderCreatesAndOpensIt();
    void desktopThatCannotOpenTheFolderIsReported();
    void exportMessagesShowTheExpandedFolder();
    void partsAKilledRunLeftGoWhenTheFolderIsUsed();
};

void OutputFolderTest::ensureOutputFolderMakesTheFolderThatIsUsed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("returned");
    QTest::addColumn<QString>("folder"); // where it must exist afterwards

    QTest::newRow("existing") << u"{root}/media"_s << u"{root}/media"_s << u"{root}/media"_s;
    QTest::newRow("three missing levels")
        << u"{root}/a/b/c"_s << u"{root}/a/b/c"_s << u"{root}/a/b/c"_s;
    QTest::newRow("trailing separator") << u"{root}/t/"_s << u"{root}/t/"_s << u"{root}/t"_s;
    QTest::newRow("home") << u"~/x"_s << u"{home}/x"_s << u"{home}/x"_s;
    QTest::newRow("lone tilde") << u"~"_s << u"{home}"_s << u"{home}"_s;
    QTest::newRow("empty: current folder") << QString() << QString() << u"{cwd}"_s;
    QTest::newRow("relative") << u"rel/sub"_s << u"rel/sub"_s << u"{cwd}/rel/sub"_s;
    QTest::newRow("not trimmed") << u" out "_s << u" out "_s << u"{cwd}/ out "_s;
    QTest::newRow("tilde inside is no home") << u"a/~/b"_s << u"a/~/b"_s << u"{cwd}/a/~/b"_s;
}

void OutputFolderTest::ensureOutputFolderMakesTheFolderThatIsUsed()
{
    QFETCH(QString, text);
    QFETCH(QString, returned);
    QFETCH(QString, folder);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    const QString marker = window.world.file(u"media/keep.txt"_s, "kept");
    window.app.output_folder.set(window.filled(text));
    QCOMPARE(window.app.ensure_output_folder(), std::optional<QString>(window.filled(returned)));
    QVERIFY(QFileInfo(window.filled(folder)).isDir());
    QVERIFY(QFileInfo(marker).isFile());
    QVERIFY(window.desktop->journal.isEmpty());
    QCOMPARE(window.app.output_folder.get(), window.filled(text));
}

void OutputFolderTest::folderThatCannotBeMadeEndsTheOperation_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");

    const QString in_the_way = u"{root}/media/cover.png"_s;
    const QString under_a_file = u"{root}/media/cover.png/sub/deeper"_s;
    const QString unknown_user = u"~tavimo_no_such_user/x"_s;
    for (const QString &operation : {u"export"_s, u"open"_s}) {
        const QByteArray op = operation.toUtf8();
        QTest::addRow("%s, file in the way", op.constData())
            << operation << in_the_way << NOT_CREATED + in_the_way + u"\n\nNot a directory"_s;
        QTest::addRow("%s, path under a file", op.constData())
            << operation << under_a_file << NOT_CREATED + under_a_file + u"\n\nNot a directory"_s;
        QTest::addRow("%s, unknown user's home", op.constData())
            << operation << unknown_user
            << NOT_CREATED + unknown_user + u"\n\nIts user's home folder is not known."_s;
    }
}

void OutputFolderTest::folderThatCannotBeMadeEndsTheOperation()
{
    QFETCH(QString, operation);
    QFETCH(QString, text);
    QFETCH(QString, box);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    const auto run = [&] {
        if (operation == u"export")
            window.app.export_format(u"16x9"_s);
        else
            window.app.open_output_folder();
    };
    window.app.video_path.set(window.video);
    window.app.output_folder.set(window.filled(text));
    const QStringList before = window.entries();
    run();
    QCOMPARE(window.desktop->journal, QStringList{window.filled(box)});
    QVERIFY(window.fake->plan_runs().isEmpty());
    QCOMPARE(window.entries(), before);

    // The window stays usable: with a folder that can be made, the same button works.
    window.desktop->journal.clear();
    window.app.output_folder.set(window.world.root() + u"/good"_s);
    run();
    QVERIFY(jobs_end(window.app));
    QVERIFY(QFileInfo(window.world.root() + u"/good"_s).isDir());
    QCOMPARE(window.desktop->entries(u"error: "_s), QStringList());
    QCOMPARE(window.fake->plan_runs().size(), operation == u"export" ? 1 : 0);
}

void OutputFolderTest::openOutputFolderCreatesAndOpensIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("opened");

    QTest::newRow("missing levels") << u"{root}/new/deep"_s << u"{root}/new/deep"_s;
    QTest::newRow("home") << u"~/Videos/Tavimo"_s << u"{home}/Videos/Tavimo"_s;
    QTest::newRow("empty: current folder") << QString() << u"{cwd}"_s;
    QTest::newRow("relative") << u"-exports"_s << u"{cwd}/-exports"_s;
}

void OutputFolderTest::openOutputFolderCreatesAndOpensIt()
{
    QFETCH(QString, text);
    QFETCH(QString, opened);
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    window.app.output_folder.set(window.filled(text));
    window.app.open_output_folder();
    const QString folder = window.filled(opened);
    QVERIFY(QFileInfo(folder).isDir());
    // No status text and no box: only the request to the desktop.
    QCOMPARE(window.desktop->journal,
             QStringList{u"open_url: "_s + QUrl::fromLocalFile(folder).toString()});
}

void OutputFolderTest::desktopThatCannotOpenTheFolderIsReported()
{
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    const QString folder = window.out;
    window.desktop->open_url_result = false;
    window.app.open_output_folder();
    QCOMPARE(window.desktop->journal,
             (QStringList{u"open_url: "_s + QUrl::fromLocalFile(folder).toString(),
                          u"error: The output folder could not be opened:\n"_s + folder}));
}

void OutputFolderTest::exportMessagesShowTheExpandedFolder()
{
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    window.app.video_path.set(window.video);
    window.app.output_folder.set(u"~/exports"_s);
    window.app.export_format(u"1x1"_s);
    QVERIFY(jobs_end(window.app));
    const QString output = window.world.home() + u"/exports/My_Clip_final_feed_1x1.mp4"_s;
    QCOMPARE(window.desktop->entries(u"information: "_s),
             QStringList{u"1080x1080 export ready:\n"_s + output});
    QCOMPARE(window.fake->plan_runs().size(), 1);
    QCOMPARE(window.fake->plan_runs().first().last(), output);
}

void OutputFolderTest::partsAKilledRunLeftGoWhenTheFolderIsUsed()
{
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    const QString stale = u".tavimo-part-%1-0badf0-clip_feed_1x1.mp4"_s.arg(ended_process_id());
    const QString living =
        u".tavimo-part-%1-0badf0-other.mp4"_s.arg(QCoreApplication::applicationPid());
    const QStringList kept{u".tavimo-part-0badf00d-old.mp4"_s, living, u"notes.txt"_s};
    for (const QString &name : kept + QStringList{stale})
        window.world.file(u"out/"_s + name, "left");
    window.app.video_path.set(window.video);
    window.app.export_format(u"1x1"_s);
    QVERIFY(jobs_end(window.app));
    QCOMPARE(window.app.status.get().section(u':', 0, 0), u"1080x1080 export ready"_s);
    QCOMPARE(QDir(window.out).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{kept[0], kept[1], u"My_Clip_final_feed_1x1.mp4"_s, kept[2]}));
}

TAVIMO_WINDOW_TEST_MAIN(OutputFolderTest)
#include "output_folder_panel_test.moc"
