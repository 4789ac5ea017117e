#include "tests/support/test_main.h"
#include "tests/window/window_scene.h"

#include <QFileInfo>
#include <QUrl>

namespace {

const QString NOT_CREATED = u"error: The output folder could not be created:\n"_qs;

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
};

void OutputFolderTest::ensureOutputFolderMakesTheFolderThatIsUsed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("returned");
    QTest::addColumn<QString>("folder"); // where it must exist afterwards

    QTest::newRow("existing") << u"{root}/media"_qs << u"{root}/media"_qs << u"{root}/media"_qs;
    QTest::newRow("three missing levels")
        << u"{root}/a/b/c"_qs << u"{root}/a/b/c"_qs << u"{root}/a/b/c"_qs;
    QTest::newRow("trailing separator") << u"{root}/t/"_qs << u"{root}/t/"_qs << u"{root}/t"_qs;
    QTest::newRow("home") << u"~/x"_qs << u"{home}/x"_qs << u"{home}/x"_qs;
    QTest::newRow("lone tilde") << u"~"_qs << u"{home}"_qs << u"{home}"_qs;
    QTest::newRow("empty: current folder") << QString() << QString() << u"{cwd}"_qs;
    QTest::newRow("relative") << u"rel/sub"_qs << u"rel/sub"_qs << u"{cwd}/rel/sub"_qs;
    QTest::newRow("not trimmed") << u" out "_qs << u" out "_qs << u"{cwd}/ out "_qs;
    QTest::newRow("tilde inside is no home") << u"a/~/b"_qs << u"a/~/b"_qs << u"{cwd}/a/~/b"_qs;
}

void OutputFolderTest::ensureOutputFolderMakesTheFolderThatIsUsed()
{
    QFETCH(QString, text);
    QFETCH(QString, returned);
    QFETCH(QString, folder);
    WindowScene scene;
    const QString marker = scene.world.file(u"media/keep.txt"_qs, "kept");
    scene.app.output_folder.set(scene.filled(text));
    QCOMPARE(scene.app.ensure_output_folder(), std::optional<QString>(scene.filled(returned)));
    QVERIFY(QFileInfo(scene.filled(folder)).isDir());
    QVERIFY(QFileInfo(marker).isFile());
    QVERIFY(scene.desktop->journal.isEmpty());
    QCOMPARE(scene.app.output_folder.get(), scene.filled(text));
}

void OutputFolderTest::folderThatCannotBeMadeEndsTheOperation_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");

    const QString in_the_way = u"{root}/media/cover.png"_qs;
    const QString under_a_file = u"{root}/media/cover.png/sub/deeper"_qs;
    const QString unknown_user = u"~tavimo_no_such_user/x"_qs;
    for (const QString &operation : {u"export"_qs, u"open"_qs}) {
        const QByteArray op = operation.toUtf8();
        QTest::addRow("%s, file in the way", op.constData())
            << operation << in_the_way << NOT_CREATED + in_the_way + u"\n\nNot a directory"_qs;
        QTest::addRow("%s, path under a file", op.constData())
            << operation << under_a_file << NOT_CREATED + under_a_file + u"\n\nNot a directory"_qs;
        QTest::addRow("%s, unknown user's home", op.constData())
            << operation << unknown_user
            << NOT_CREATED + unknown_user + u"\n\nIts user's home folder is not known."_qs;
    }
}

void OutputFolderTest::folderThatCannotBeMadeEndsTheOperation()
{
    QFETCH(QString, operation);
    QFETCH(QString, text);
    QFETCH(QString, box);
    WindowScene scene;
    const auto run = [&] {
        if (operation == u"export")
            scene.app.export_format(u"16x9"_qs);
        else
            scene.app.open_output_folder();
    };
    scene.app.video_path.set(scene.video);
    scene.app.output_folder.set(scene.filled(text));
    const QStringList before = scene.entries();
    run();
    QCOMPARE(scene.desktop->journal, QStringList{scene.filled(box)});
    QVERIFY(scene.fake.runs().isEmpty());
    QCOMPARE(scene.entries(), before);

    // The window stays usable: with a folder that can be made, the same button works.
    scene.desktop->journal.clear();
    scene.app.output_folder.set(scene.world.root() + u"/good"_qs);
    run();
    QVERIFY(QFileInfo(scene.world.root() + u"/good"_qs).isDir());
    QCOMPARE(scene.desktop->entries(u"error: "_qs), QStringList());
    QCOMPARE(scene.fake.runs().size(), operation == u"export" ? 1 : 0);
}

void OutputFolderTest::openOutputFolderCreatesAndOpensIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("opened");

    QTest::newRow("missing levels") << u"{root}/new/deep"_qs << u"{root}/new/deep"_qs;
    QTest::newRow("home") << u"~/Videos/Tavimo"_qs << u"{home}/Videos/Tavimo"_qs;
    QTest::newRow("empty: current folder") << QString() << u"{cwd}"_qs;
    QTest::newRow("relative") << u"-exports"_qs << u"{cwd}/-exports"_qs;
}

void OutputFolderTest::openOutputFolderCreatesAndOpensIt()
{
    QFETCH(QString, text);
    QFETCH(QString, opened);
    WindowScene scene;
    scene.app.output_folder.set(scene.filled(text));
    scene.app.open_output_folder();
    const QString folder = scene.filled(opened);
    QVERIFY(QFileInfo(folder).isDir());
    // No status text and no box: only the request to the desktop.
    QCOMPARE(scene.desktop->journal,
             QStringList{u"open_url: "_qs + QUrl::fromLocalFile(folder).toString()});
}

void OutputFolderTest::desktopThatCannotOpenTheFolderIsReported()
{
    WindowScene scene;
    const QString folder = scene.out;
    scene.desktop->open_url_result = false;
    scene.app.open_output_folder();
    QCOMPARE(scene.desktop->journal,
             (QStringList{u"open_url: "_qs + QUrl::fromLocalFile(folder).toString(),
                          u"error: The output folder could not be opened:\n"_qs + folder}));
}

void OutputFolderTest::exportMessagesShowTheExpandedFolder()
{
    WindowScene scene;
    scene.app.video_path.set(scene.video);
    scene.app.output_folder.set(u"~/exports"_qs);
    scene.app.export_format(u"1x1"_qs);
    const QString output = scene.world.home() + u"/exports/My_Clip_final_feed_1x1.mp4"_qs;
    QCOMPARE(scene.desktop->entries(u"information: "_qs),
             QStringList{u"1080x1080 export ready:\n"_qs + output});
    QCOMPARE(scene.fake.runs().size(), 1);
    QCOMPARE(scene.fake.runs().first().last(), output);
}

TAVIMO_TEST_MAIN(OutputFolderTest)
#include "output_folder_test.moc"
