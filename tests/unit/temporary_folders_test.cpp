#include "media/outputs/atomic_output.h"
#include "media/outputs/leftover_removal.h"
#include "tests/support/processes.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

void write_file(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep");
}

// A folder with what a slideshow leaves there, and a link out of it that must not be
// followed.
void make_folder(const QString &path, const QString &elsewhere)
{
    QVERIFY(QDir().mkpath(path + u"/nested"_s));
    write_file(path + u"/image_001.png"_s);
    write_file(path + u"/nested/slideshow.txt"_s);
    QVERIFY(QFile::link(elsewhere, path + u"/link_out"_s));
}

QString with_owners(QString name)
{
    return name.replace(u"{dead}"_s, QString::number(ended_process_id()))
        .replace(u"{alive}"_s, QString::number(QCoreApplication::applicationPid()));
}

// A folder as above, a file, or a link to `elsewhere` at `path`.
void make_entry(const QString &path, const QString &kind, const QString &elsewhere)
{
    if (kind == u"folder"_s)
        make_folder(path, elsewhere);
    else if (kind == u"file"_s)
        write_file(path);
    else
        QVERIFY(QFile::link(elsewhere, path));
}

} // namespace

class TemporaryFoldersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void onlyStaleFoldersOfOurNamingGo_data();
    void onlyStaleFoldersOfOurNamingGo();
    void foldersMadeFromTheTemplateCarryTheirOwner();
    void onlyStalePartFilesOfOurNamingGo_data();
    void onlyStalePartFilesOfOurNamingGo();
    void partNamesCarryTheirOwner();
};

void TemporaryFoldersTest::onlyStaleFoldersOfOurNamingGo_data()
{
    QTest::addColumn<QString>("name"); // {dead}: an ended process, {alive}: this one
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");

    QTest::newRow("folder of an ended owner") << u"tavimo_{dead}_a1B2c3"_s << u"folder"_s << true;
    QTest::newRow("folder of a living owner") << u"tavimo_{alive}_a1B2c3"_s << u"folder"_s << false;
    QTest::newRow("folder of the first process") << u"tavimo_1_a1B2c3"_s << u"folder"_s << false;
    QTest::newRow("file of the naming") << u"tavimo_{dead}_a1B2c3"_s << u"file"_s << false;
    QTest::newRow("link of the naming") << u"tavimo_{dead}_a1B2c3"_s << u"link"_s << false;
    QTest::newRow("older naming without owner") << u"tavimo_a1B2c3"_s << u"folder"_s << false;
    QTest::newRow("five random characters") << u"tavimo_{dead}_a1B2c"_s << u"folder"_s << false;
    QTest::newRow("seven random characters") << u"tavimo_{dead}_a1B2c3d"_s << u"folder"_s << false;
    QTest::newRow("other character in the random part")
        << u"tavimo_{dead}_a1B2-3"_s << u"folder"_s << false;
    QTest::newRow("capital letter") << u"Tavimo_{dead}_a1B2c3"_s << u"folder"_s << false;
    QTest::newRow("something in front") << u"xtavimo_{dead}_a1B2c3"_s << u"folder"_s << false;
    QTest::newRow("process zero") << u"tavimo_0_a1B2c3"_s << u"folder"_s << false;
    QTest::newRow("leading zero") << u"tavimo_0{dead}_a1B2c3"_s << u"folder"_s << false;
    QTest::newRow("no such process id") << u"tavimo_9999999999_a1B2c3"_s << u"folder"_s << false;
}

void TemporaryFoldersTest::onlyStaleFoldersOfOurNamingGo()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    QTemporaryDir root;
    const QString elsewhere = root.filePath(u"elsewhere"_s);
    QVERIFY(QDir().mkpath(elsewhere));
    write_file(elsewhere + u"/keep.txt"_s);
    const QString path = root.filePath(with_owners(name));
    make_entry(path, kind, elsewhere);

    const QStringList gone = remove_stale_temporary_folders(root.path());

    QCOMPARE(gone, removed ? QStringList{path} : QStringList{});
    QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !removed);
    QVERIFY(QFileInfo::exists(elsewhere + u"/keep.txt"_s));
}

void TemporaryFoldersTest::foldersMadeFromTheTemplateCarryTheirOwner()
{
    QTemporaryDir root;
    const qint64 dead = ended_process_id();
    const qint64 alive = QCoreApplication::applicationPid();
    QTemporaryDir stale(temporary_folder_template(root.path(), dead));
    QTemporaryDir living(temporary_folder_template(root.path(), alive));
    QVERIFY(stale.isValid() && living.isValid());
    stale.setAutoRemove(false);
    QCOMPARE(QFileInfo(stale.path()).path(), root.path());
    QCOMPARE(temporary_folder_owner(QFileInfo(stale.path()).fileName()), dead);
    QCOMPARE(temporary_folder_owner(QFileInfo(living.path()).fileName()), alive);

    QCOMPARE(remove_stale_temporary_folders(root.path()), QStringList{stale.path()});
    QVERIFY(!QFileInfo::exists(stale.path()));
    QVERIFY(QFileInfo::exists(living.path()));
}

void TemporaryFoldersTest::onlyStalePartFilesOfOurNamingGo_data()
{
    QTest::addColumn<QString>("name"); // {dead}: an ended process, {alive}: this one
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");

    QTest::newRow("part of an ended owner")
        << u".tavimo-part-{dead}-0badf0-clip_feed_1x1.mp4"_s << u"file"_s << true;
    QTest::newRow("part of a picture")
        << u".tavimo-part-{dead}-000001-image_001.png"_s << u"file"_s << true;
    QTest::newRow("part of a living owner")
        << u".tavimo-part-{alive}-0badf0-clip.mp4"_s << u"file"_s << false;
    QTest::newRow("part of the first process")
        << u".tavimo-part-1-0badf0-clip.mp4"_s << u"file"_s << false;
    QTest::newRow("folder of the naming")
        << u".tavimo-part-{dead}-0badf0-clip.mp4"_s << u"folder"_s << false;
    QTest::newRow("link of the naming")
        << u".tavimo-part-{dead}-0badf0-clip.mp4"_s << u"link"_s << false;
    QTest::newRow("older naming without owner")
        << u".tavimo-part-0badf00d-clip.mp4"_s << u"file"_s << false;
    QTest::newRow("no final name") << u".tavimo-part-{dead}-0badf0-"_s << u"file"_s << false;
    QTest::newRow("five hex digits")
        << u".tavimo-part-{dead}-badf0-clip.mp4"_s << u"file"_s << false;
    QTest::newRow("capital hex digits")
        << u".tavimo-part-{dead}-0BADF0-clip.mp4"_s << u"file"_s << false;
    QTest::newRow("without the dot")
        << u"tavimo-part-{dead}-0badf0-clip.mp4"_s << u"file"_s << false;
    QTest::newRow("the user's own file") << u"clip_feed_1x1.mp4"_s << u"file"_s << false;
    QTest::newRow("process zero") << u".tavimo-part-0-0badf0-clip.mp4"_s << u"file"_s << false;
    QTest::newRow("no such process id")
        << u".tavimo-part-9999999999-0badf0-clip.mp4"_s << u"file"_s << false;
}

void TemporaryFoldersTest::onlyStalePartFilesOfOurNamingGo()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    QTemporaryDir root;
    const QString elsewhere = root.filePath(u"elsewhere"_s);
    QVERIFY(QDir().mkpath(elsewhere));
    write_file(elsewhere + u"/keep.txt"_s);
    const QString path = root.filePath(with_owners(name));
    make_entry(path, kind, kind == u"link"_s ? elsewhere + u"/keep.txt"_s : elsewhere);

    const QStringList gone = remove_stale_part_files(root.path());

    QCOMPARE(gone, removed ? QStringList{path} : QStringList{});
    QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !removed);
    QVERIFY(QFileInfo::exists(elsewhere + u"/keep.txt"_s));
}

void TemporaryFoldersTest::partNamesCarryTheirOwner()
{
    QTemporaryDir root;
    const qint64 dead = ended_process_id();
    const qint64 alive = QCoreApplication::applicationPid();
    const QString stale = temporary_output_path(root.filePath(u"a.mp4"_s), dead, 1);
    const QString living = temporary_output_path(root.filePath(u"a.mp4"_s), alive, 2);
    write_file(stale);
    write_file(living);
    QCOMPARE(temporary_output_owner(QFileInfo(stale).fileName()), dead);
    QCOMPARE(temporary_output_owner(QFileInfo(living).fileName()), alive);

    QCOMPARE(remove_stale_part_files(root.path()), QStringList{stale});
    QVERIFY(QFileInfo::exists(living));
}

TAVIMO_ENGINE_TEST_MAIN(TemporaryFoldersTest)
#include "temporary_folders_test.moc"
