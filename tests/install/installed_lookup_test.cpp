#include "app/blocks/program_icon.h"
#include "tests/support/test_main.h"
#include "tests/support/test_window.h"

#include <QDir>
#include <QMimeDatabase>
#include <QTemporaryDir>

#include <algorithm>

// Reads what `cmake --install` put under TAVIMO_INSTALL_PREFIX, as a desktop would.
class InstalledLookupTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void iconComesFromTheProgramFolderFirstThenTheTheme_data();
    void iconComesFromTheProgramFolderFirstThenTheTheme();
    void windowWithoutAnIconBesideTheProgramShowsTheInstalledOne();
    void desktopEntryOpensEveryFileKindTheChoosersOffer_data();
    void desktopEntryOpensEveryFileKindTheChoosersOffer();
    void desktopEntryNamesOnlyKnownTypes();

private:
    // Makes the XDG data folders `data_dirs` alone, with an empty user data folder.
    void use_data_folders(const QString &data_dirs);
    QString installed_share() const;
    QList<QSize> installed_icon_sizes() const;
    QStringList desktop_entry_types() const;

    QTemporaryDir m_empty;
    QByteArray m_old_data_dirs;
    QByteArray m_old_data_home;
};

void InstalledLookupTest::init()
{
    m_old_data_dirs = qgetenv("XDG_DATA_DIRS");
    m_old_data_home = qgetenv("XDG_DATA_HOME");
}

void InstalledLookupTest::cleanup()
{
    qputenv("XDG_DATA_DIRS", m_old_data_dirs);
    qputenv("XDG_DATA_HOME", m_old_data_home);
}

void InstalledLookupTest::use_data_folders(const QString &data_dirs)
{
    qputenv("XDG_DATA_DIRS", QFile::encodeName(data_dirs));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_empty.path()));
}

QString InstalledLookupTest::installed_share() const
{
    return qEnvironmentVariable("TAVIMO_INSTALL_PREFIX") + "/share";
}

// The sizes found in the installed hicolor theme, smallest first.
QList<QSize> InstalledLookupTest::installed_icon_sizes() const
{
    const QDir theme(installed_share() + "/icons/hicolor");
    QList<QSize> sizes;
    for (const QString &folder : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const int side = folder.section('x', 0, 0).toInt();
        if (QFile::exists(theme.filePath(folder + "/apps/" + APP_ID + ".png")))
            sizes << QSize(side, side);
    }
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    return sizes;
}

QStringList InstalledLookupTest::desktop_entry_types() const
{
    QFile entry(qEnvironmentVariable("TAVIMO_DESKTOP_ENTRY"));
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : entry.readAll().split('\n')) {
        if (line.startsWith("MimeType="))
            return QString::fromUtf8(line.mid(9)).split(';', Qt::SkipEmptyParts);
    }
    return {};
}

void InstalledLookupTest::iconComesFromTheProgramFolderFirstThenTheTheme_data()
{
    QTest::addColumn<bool>("beside_program");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("found");

    QTest::newRow("beside the program and installed") << true << true << "program folder";
    QTest::newRow("only installed") << false << true << "theme";
    QTest::newRow("only beside the program") << true << false << "program folder";
    QTest::newRow("nowhere") << false << false << "none";
}

void InstalledLookupTest::iconComesFromTheProgramFolderFirstThenTheTheme()
{
    QFETCH(bool, beside_program);
    QFETCH(bool, installed);
    QFETCH(QString, found);
    QTemporaryDir program_folder;
    if (beside_program) {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(program_folder.filePath("tavimo_icon.png")));
    }
    use_data_folders(installed ? installed_share() : m_empty.path());

    const QIcon icon = icon_or_installed(icon_from_folder(program_folder.path()));

    if (found == "none") {
        QVERIFY(icon.isNull());
    } else if (found == "program folder") {
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(8, 8)});
    } else {
        QCOMPARE(icon.availableSizes(), installed_icon_sizes());
        const QString file = installed_share() + "/icons/hicolor/48x48/apps/" + APP_ID + ".png";
        QCOMPARE(icon.pixmap(QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32),
                 QImage(file).convertToFormat(QImage::Format_ARGB32));
    }
}

void InstalledLookupTest::windowWithoutAnIconBesideTheProgramShowsTheInstalledOne()
{
    QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + "/tavimo_icon.png"));
    use_data_folders(installed_share());
    TestWindow window;
    QCOMPARE(window.app.app_icon.availableSizes(), installed_icon_sizes());
    QCOMPARE(window.app.windowIcon().cacheKey(), window.app.app_icon.cacheKey());
}

void InstalledLookupTest::desktopEntryOpensEveryFileKindTheChoosersOffer_data()
{
    QTest::addColumn<QString>("suffix");
    // The video, picture and music choosers' patterns.
    for (const char *suffix : {"mp4",
                               "mov",
                               "mkv",
                               "avi",
                               "webm",
                               "png",
                               "jpg",
                               "jpeg",
                               "webp",
                               "bmp",
                               "mp3",
                               "wav",
                               "m4a",
                               "aac",
                               "flac",
                               "ogg"})
        QTest::newRow(suffix) << QString(suffix);
}

void InstalledLookupTest::desktopEntryOpensEveryFileKindTheChoosersOffer()
{
    QFETCH(QString, suffix);
    const QStringList listed = desktop_entry_types();
    QVERIFY(!listed.isEmpty());
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile("clip." + suffix, QMimeDatabase::MatchExtension);
    QVERIFY2(std::any_of(listed.begin(),
                         listed.end(),
                         [&](const QString &name) { return type.inherits(name); }),
             qPrintable(type.name() + " is not among " + listed.join(' ')));
}

void InstalledLookupTest::desktopEntryNamesOnlyKnownTypes()
{
    const QStringList listed = desktop_entry_types();
    QVERIFY(!listed.isEmpty());
    const QMimeDatabase types;
    for (const QString &name : listed)
        QVERIFY2(types.mimeTypeForName(name).isValid(), qPrintable(name));
}

TAVIMO_WINDOW_TEST_MAIN(InstalledLookupTest)
#include "installed_lookup_test.moc"
