#include "media/outputs/leftover_removal.h"
#include "media/outputs/temporary_folder.h"
#include "tests/support/processes.h"
#include "tests/support/test_main.h"
#include "tests/support/test_world.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// TMPDIR set to a folder below the world for as long as it lives.
class TemporaryDirectorySetting
{
public:
    explicit TemporaryDirectorySetting(const QString &folder)
        : m_old(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryDirectorySetting() { qputenv("TMPDIR", m_old); }
    TemporaryDirectorySetting(const TemporaryDirectorySetting &) = delete;
    TemporaryDirectorySetting &operator=(const TemporaryDirectorySetting &) = delete;

private:
    QByteArray m_old;
};

} // namespace

class TemporaryFolderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unusableSystemFolderIsReplacedByTheOwnCacheFolder_data();
    void unusableSystemFolderIsReplacedByTheOwnCacheFolder();
    void noUsablePlaceNamesEveryPlaceTried();
    void staleFoldersGoFromEveryPlace();
};

void TemporaryFolderTest::unusableSystemFolderIsReplacedByTheOwnCacheFolder_data()
{
    QTest::addColumn<QString>("system"); // what TMPDIR names, below the world
    QTest::addColumn<QString>("kind");   // of what stands there
    QTest::addColumn<bool>("replaced");

    QTest::newRow("usable") << u"tmp"_s << u"folder"_s << false;
    QTest::newRow("usable, with an apostrophe") << u"O'Neil tmp"_s << u"folder"_s << false;
    QTest::newRow("missing") << u"no_such_folder"_s << u"nothing"_s << true;
    QTest::newRow("a file") << u"a_file"_s << u"file"_s << true;
    QTest::newRow("a line break in its path") << u"line\nbreak"_s << u"folder"_s << true;
    QTest::newRow("a carriage return in its path") << u"line\rbreak"_s << u"folder"_s << true;
    QTest::newRow("not writable") << u"read_only"_s << u"read-only folder"_s << true;
}

void TemporaryFolderTest::unusableSystemFolderIsReplacedByTheOwnCacheFolder()
{
    QFETCH(QString, system);
    QFETCH(QString, kind);
    QFETCH(bool, replaced);
    if (kind == u"read-only folder"_s && geteuid() == 0)
        QSKIP("Every folder is writable for root.");
    TestWorld world;
    const QString place = world.root() + u'/' + system;
    if (kind == u"file"_s)
        world.file(system);
    else if (kind != u"nothing"_s)
        QVERIFY(QDir().mkpath(place));
    if (kind == u"read-only folder"_s)
        QVERIFY(QFile::setPermissions(place, QFile::ReadOwner | QFile::ExeOwner));
    const TemporaryDirectorySetting setting(place);

    const TemporaryFolder made = make_temporary_folder();

    QVERIFY2(made.folder, qPrintable(made.failure));
    const QString parent = QFileInfo(made.folder->path()).path();
    QCOMPARE(parent, replaced ? world.own_cache() : QDir(place).canonicalPath());
    QVERIFY(temporary_folder_owner(QFileInfo(made.folder->path()).fileName()));
    const QString path = made.folder->path();
    made.folder->remove();
    QVERIFY(!QFileInfo::exists(path));
    QFile::setPermissions(place, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TemporaryFolderTest::noUsablePlaceNamesEveryPlaceTried()
{
    TestWorld world;
    const QString missing = world.root() + u"/no_such_folder"_s;
    const TemporaryDirectorySetting setting(missing);
    // A file where the cache folder would be made.
    world.file(u"home/.cache"_s);

    const TemporaryFolder made = make_temporary_folder();

    QVERIFY(!made.folder);
    QCOMPARE(made.failure,
             expected::NO_TEMPORARY_FOLDER + missing + u"\nIt does not exist.\n\nnor in:\n"_s +
                 world.own_cache() + u"\nIt could not be created."_s);
}

void TemporaryFolderTest::staleFoldersGoFromEveryPlace()
{
    TestWorld world;
    const QString system = world.path(u"tmp"_s);
    QVERIFY(QDir().mkpath(system) && QDir().mkpath(world.own_cache()));
    const TemporaryDirectorySetting setting(system);
    QStringList stale;
    for (const QString &place : {system, world.own_cache()}) {
        QTemporaryDir left(temporary_folder_template(place, ended_process_id()));
        QVERIFY(left.isValid());
        left.setAutoRemove(false);
        stale << left.path();
    }
    QCOMPARE(remove_stale_temporary_folders_everywhere(), stale);
    for (const QString &path : stale)
        QVERIFY(!QFileInfo::exists(path));
}

TAVIMO_ENGINE_TEST_MAIN(TemporaryFolderTest)
#include "temporary_folder_test.moc"
