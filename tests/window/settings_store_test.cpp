#include "app/window/settings_file.h"
#include "app/window/settings_store.h"

#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

Q_DECLARE_METATYPE(RememberedSettings)
Q_DECLARE_METATYPE(SaveResult)

// Shown by QCOMPARE when two values differ.
char *toString(const RememberedSettings &s)
{
    const ChooserFolders &f = s.last_folders;
    const QString text =
        QString("{output %1, language %2, mode %3, seconds %4, total %5, fill %6, geometry %7, "
                "folders %8 | %9 | %10 | %11 | %12 | %13, motion %14, format %15, logo %16 %17 "
                "%18 %19}")
            .arg(s.output_folder, s.language, timing_mode_key(s.timing_mode))
            .arg(s.seconds_per_picture, 0, 'g', 17)
            .arg(s.desired_total, 0, 'g', 17)
            .arg(s.fill_mode.value_or("(none)"), QString(s.window_geometry.toHex()))
            .arg(f.video, f.thumbnail, f.pictures, f.music, f.output, f.logo)
            .arg(motion_key(s.motion), s.slideshow_format, s.logo_path)
            .arg(static_cast<int>(s.logo_corner))
            .arg(s.logo_size, 0, 'g', 17)
            .arg(s.logo_opacity, 0, 'g', 17);
    return qstrdup(text.toUtf8().constData());
}

namespace {

// The defaults a caller passes in, told apart from every stored value below.
RememberedSettings fallback()
{
    RememberedSettings settings;
    settings.output_folder = "/default/output";
    settings.window_geometry = "default geometry";
    settings.last_folders = {"/default/video", "", "", "", "/default/output", ""};
    return settings;
}

// A value in every field, none of them a default, with the characters INI files escape.
RememberedSettings everything_set()
{
    RememberedSettings settings;
    settings.output_folder = "/home/ana/Vídeos, \"final\" = [ok]; #1";
    settings.language = "DE";
    settings.timing_mode = TimingMode::Total;
    settings.seconds_per_picture = 7.25;
    settings.desired_total = 90.5;
    settings.fill_mode = "blur";
    settings.transition = Transition::Crossfade;
    settings.transition_seconds = 1.25;
    settings.motion = Motion::Pan;
    settings.slideshow_format = "9x16";
    settings.logo_path = "/home/ana/Marca, \"final\" = [ok]; #2.png";
    settings.logo_corner = LogoCorner::TopLeft;
    settings.logo_size = 17.5;
    settings.logo_opacity = 42.25;
    settings.window_geometry = QByteArray("\x01\xd9\xd0\xcb\x00\x03\x00\x00geometry\xff", 17);
    settings.last_folders = {
        "/clips", "@thumbs", "C:\\Pictures\\2026", "~/Music", "/out", "/brand/logos"};
    return settings;
}

QByteArray read_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write_bytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A value that stands for no line at all.
const QString NO_LINE = "<no line>";

// The file that everything_set() saves to, with the line of `name` given `value`, or
// removed for NO_LINE. It is saved elsewhere first, so that this path is new.
QByteArray stored_text_with(const QString &name, const QString &value)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath("Tavimo.conf");
    if (save_settings(path, everything_set()) != SaveResult::Saved)
        return {};
    QString text = QString::fromUtf8(read_bytes(path));
    const QRegularExpression line("^" + QRegularExpression::escape(name) + "=.*\n",
                                  QRegularExpression::MultilineOption);
    text.replace(line, value == NO_LINE ? QString() : name + "=" + value + "\n");
    return text.toUtf8();
}

RememberedSettings changed(RememberedSettings settings,
                           const std::function<void(RememberedSettings &)> &change)
{
    change(settings);
    return settings;
}

// Makes every write to a regular file beyond `bytes` fail, as a full disk does, for the life
// of the guard. The signal that would end the process is ignored, so write() reports it.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_old_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_old_handler)(int) = nullptr;
};

} // namespace

class SettingsStoreTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void savedSettingsReadBackUnchanged_data();
    void savedSettingsReadBackUnchanged();
    void numbersAreWrittenInTheCLocale();
    void damagedFileGivesDefaultsAndIsReplacedBySaving_data();
    void damagedFileGivesDefaultsAndIsReplacedBySaving();
    void fileFromANewerVersionGivesDefaultsAndIsKept();
    void badValueGivesItsOwnDefaultOnly_data();
    void badValueGivesItsOwnDefaultOnly();
    void eachLoadReadsTheFileAsItIsNow();
    void failedSaveIsReportedAndKeepsTheOldFile_data();
    void failedSaveIsReportedAndKeepsTheOldFile();
};

void SettingsStoreTest::savedSettingsReadBackUnchanged_data()
{
    QTest::addColumn<RememberedSettings>("settings");
    QTest::addColumn<bool>("over_an_old_file");

    QTest::newRow("every field set") << everything_set() << false;
    QTest::newRow("over an old file") << everything_set() << true;
    QTest::newRow("no fill mode") << changed(everything_set(), [](auto &s) { s.fill_mode.reset(); })
                                  << true;
    QTest::newRow("empty texts") << changed(everything_set(), [](auto &s) {
        s.output_folder.clear();
        s.window_geometry.clear();
        s.last_folders = {};
    }) << false;
    QTest::newRow("lowest timing") << changed(everything_set(), [](auto &s) {
        s.seconds_per_picture = 1;
        s.desired_total = 1;
        s.transition_seconds = 0.1;
    }) << false;
    QTest::newRow("highest timing") << changed(everything_set(), [](auto &s) {
        s.seconds_per_picture = 60;
        s.desired_total = 3600;
        s.transition_seconds = 30;
    }) << false;
    QTest::newRow("closest to a third")
        << changed(everything_set(), [](auto &s) { s.desired_total = 100.0 / 3; }) << false;
}

void SettingsStoreTest::savedSettingsReadBackUnchanged()
{
    QFETCH(RememberedSettings, settings);
    QFETCH(bool, over_an_old_file);
    QTemporaryDir folder;
    // The folder does not exist yet: saving makes it.
    const QString path = folder.filePath("config/Orlenta/Tavimo.conf");
    if (over_an_old_file)
        QCOMPARE(save_settings(path, fallback()), SaveResult::Saved);

    QCOMPARE(save_settings(path, settings), SaveResult::Saved);
    QCOMPARE(load_settings(path, fallback()), settings);
}

void SettingsStoreTest::numbersAreWrittenInTheCLocale()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("Tavimo.conf");
    const QLocale old_locale;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const SaveResult result = save_settings(path, everything_set());
    QLocale::setDefault(old_locale);

    QCOMPARE(result, SaveResult::Saved);
    const QByteArray text = read_bytes(path);
    QVERIFY2(text.contains("seconds_per_picture=7.25\n"), text.constData());
    QVERIFY2(text.contains("desired_total=90.5\n"), text.constData());
}

void SettingsStoreTest::damagedFileGivesDefaultsAndIsReplacedBySaving_data()
{
    QTest::addColumn<QByteArray>("content"); // "<folder>": a folder stands at the file's path
    QTest::addColumn<SaveResult>("saved");

    QTest::newRow("unterminated section after good values")
        << QByteArray("[captions]\nlanguage=DE\n[slideshow\ntiming_mode=total\n")
        << SaveResult::Saved;
    QTest::newRow("version not a number")
        << QByteArray("[General]\nformat_version=one\n[captions]\nlanguage=DE\n")
        << SaveResult::Saved;
    QTest::newRow("version zero") << QByteArray(
                                         "[General]\nformat_version=0\n[captions]\nlanguage=DE\n")
                                  << SaveResult::Saved;
    QTest::newRow("a folder in its place") << QByteArray("<folder>") << SaveResult::NotWritable;
    // Good values, but far more than a settings file holds: reading it all would cost memory
    // many times its size at every start.
    QTest::newRow("larger than a settings file can be")
        << QByteArray("[captions]\nlanguage=DE\n[notes]\nfiller=") +
               QByteArray(SETTINGS_FILE_LIMIT, 'a') + QByteArray("\n")
        << SaveResult::Saved;
}

void SettingsStoreTest::damagedFileGivesDefaultsAndIsReplacedBySaving()
{
    QFETCH(QByteArray, content);
    QFETCH(SaveResult, saved);
    QTemporaryDir folder;
    const QString path = folder.filePath("Tavimo.conf");
    if (content == "<folder>")
        QVERIFY(QDir().mkpath(path));
    else
        QVERIFY(write_bytes(path, content));

    QCOMPARE(load_settings(path, fallback()), fallback());
    // A second look must not take the damaged file for a good one.
    QCOMPARE(load_settings(path, fallback()), fallback());

    QCOMPARE(save_settings(path, everything_set()), saved);
    if (saved == SaveResult::Saved)
        QCOMPARE(load_settings(path, fallback()), everything_set());
}

void SettingsStoreTest::fileFromANewerVersionGivesDefaultsAndIsKept()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("Tavimo.conf");
    const QByteArray newer = "[General]\nformat_version=2\n[captions]\nlanguage=DE\n"
                             "[slideshow]\nseconds_per_picture=9\nnew_setting=on\n";
    QVERIFY(write_bytes(path, newer));

    QCOMPARE(load_settings(path, fallback()), fallback());
    QCOMPARE(save_settings(path, everything_set()), SaveResult::NewerFileKept);
    QCOMPARE(read_bytes(path), newer);
}

void SettingsStoreTest::badValueGivesItsOwnDefaultOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<RememberedSettings>("expected");

    const RememberedSettings all = everything_set();
    const RememberedSettings d = fallback();
    const auto language = changed(all, [&](auto &s) { s.language = d.language; });
    const auto mode = changed(all, [&](auto &s) { s.timing_mode = d.timing_mode; });
    const auto seconds = changed(all, [&](auto &s) { s.seconds_per_picture = 4.0; });
    const auto total = changed(all, [&](auto &s) { s.desired_total = 28.0; });

    QTest::newRow("unknown language") << u"language"_s << u"XX"_s << language;
    QTest::newRow("language in lower case") << u"language"_s << u"de"_s << language;
    QTest::newRow("language missing") << u"language"_s << NO_LINE << language;
    QTest::newRow("unknown timing mode") << u"timing_mode"_s << u"fast"_s << mode;
    QTest::newRow("seconds a word") << u"seconds_per_picture"_s << u"four"_s << seconds;
    QTest::newRow("seconds nan") << u"seconds_per_picture"_s << u"nan"_s << seconds;
    QTest::newRow("seconds inf") << u"seconds_per_picture"_s << u"inf"_s << seconds;
    QTest::newRow("seconds too large to hold") << u"seconds_per_picture"_s << u"1e400"_s << seconds;
    QTest::newRow("seconds below 1") << u"seconds_per_picture"_s << u"0.99"_s << seconds;
    QTest::newRow("seconds above 60") << u"seconds_per_picture"_s << u"60.01"_s << seconds;
    QTest::newRow("seconds with a comma") << u"seconds_per_picture"_s << u"\"7,25\""_s << seconds;
    QTest::newRow("seconds a list") << u"seconds_per_picture"_s << u"7, 8"_s << seconds;
    QTest::newRow("total zero") << u"desired_total"_s << u"0"_s << total;
    QTest::newRow("total negative") << u"desired_total"_s << u"-90"_s << total;
    QTest::newRow("total above 3600") << u"desired_total"_s << u"3600.5"_s << total;
    QTest::newRow("total missing") << u"desired_total"_s << NO_LINE << total;
    const auto transition = changed(all, [](auto &s) { s.transition = Transition::None; });
    const auto fade = changed(all, [](auto &s) { s.transition_seconds = 0.5; });
    QTest::newRow("unknown transition") << u"transition"_s << u"wipe"_s << transition;
    QTest::newRow("transition in capitals") << u"transition"_s << u"Crossfade"_s << transition;
    QTest::newRow("crossfade below a tenth") << u"transition_seconds"_s << u"0.09"_s << fade;
    QTest::newRow("crossfade above 30") << u"transition_seconds"_s << u"30.5"_s << fade;
    QTest::newRow("crossfade a word") << u"transition_seconds"_s << u"long"_s << fade;
    QTest::newRow("unknown motion")
        << u"motion"_s << u"spin"_s << changed(all, [](auto &s) { s.motion = Motion::None; });
    const auto format = changed(all, [](auto &s) { s.slideshow_format = "16x9"; });
    QTest::newRow("unknown format") << u"format"_s << u"3x2"_s << format;
    QTest::newRow("format in capitals") << u"format"_s << u"9X16"_s << format;
    QTest::newRow("format missing") << u"format"_s << NO_LINE << format;
    const auto corner = changed(all, [](auto &s) { s.logo_corner = LogoCorner::BottomRight; });
    const auto size = changed(all, [](auto &s) { s.logo_size = 12; });
    const auto opacity = changed(all, [](auto &s) { s.logo_opacity = 80; });
    QTest::newRow("unknown corner") << u"corner"_s << u"middle"_s << corner;
    QTest::newRow("corner in capitals") << u"corner"_s << u"TOP-LEFT"_s << corner;
    QTest::newRow("logo above half the frame") << u"size"_s << u"50.5"_s << size;
    QTest::newRow("logo of no size") << u"size"_s << u"0"_s << size;
    QTest::newRow("logo size a word") << u"size"_s << u"big"_s << size;
    QTest::newRow("logo unseen") << u"opacity"_s << u"0"_s << opacity;
    QTest::newRow("logo past opaque") << u"opacity"_s << u"100.5"_s << opacity;
    QTest::newRow("logo path not a text") << u"path"_s << u"@ByteArray(/a.png)"_s
                                          << changed(all, [](auto &s) { s.logo_path.clear(); });
    QTest::newRow("fill mode empty")
        << u"fill_mode"_s << u""_s << changed(all, [](auto &s) { s.fill_mode.reset(); });
    QTest::newRow("geometry as plain text")
        << u"geometry"_s << u"abc"_s
        << changed(all, [&](auto &s) { s.window_geometry = d.window_geometry; });
    QTest::newRow("folder a list")
        << u"video"_s << u"/a, /b"_s
        << changed(all, [&](auto &s) { s.last_folders.video = d.last_folders.video; });
    QTest::newRow("output folder not a text")
        << u"folder"_s << u"@ByteArray(/out)"_s
        << changed(all, [&](auto &s) { s.output_folder = d.output_folder; });
}

void SettingsStoreTest::badValueGivesItsOwnDefaultOnly()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(RememberedSettings, expected);
    QTemporaryDir folder;
    const QString path = folder.filePath("Tavimo.conf");
    const QByteArray text = stored_text_with(name, value);
    QVERIFY(!text.isEmpty());
    QVERIFY(write_bytes(path, text));

    QCOMPARE(load_settings(path, fallback()), expected);
}

void SettingsStoreTest::eachLoadReadsTheFileAsItIsNow()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("Tavimo.conf");
    QCOMPARE(save_settings(path, everything_set()), SaveResult::Saved);
    QCOMPARE(load_settings(path, fallback()).language, QString("DE"));

    // Edited to a text of the same length and time stamp, as an edit within the same
    // millisecond would leave it.
    const QDateTime stamp = QFileInfo(path).lastModified();
    QByteArray text = read_bytes(path);
    text.replace("language=DE", "language=FR");
    QVERIFY(write_bytes(path, text));
    QFile edited(path);
    QVERIFY(edited.open(QIODevice::ReadWrite));
    QVERIFY(edited.setFileTime(stamp, QFileDevice::FileModificationTime));
    edited.close();
    QCOMPARE(load_settings(path, fallback()).language, QString("FR"));
}

void SettingsStoreTest::failedSaveIsReportedAndKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("a file in place of its folder") << "file in place of folder";
    QTest::newRow("the disk fills up during the write") << "full disk";
    QTest::newRow("a folder that refuses new files") << "read-only folder";
}

void SettingsStoreTest::failedSaveIsReportedAndKeepsTheOldFile()
{
    QFETCH(QString, obstacle);
    if (obstacle == "read-only folder" && geteuid() == 0)
        QSKIP("the superuser writes into read-only folders");
    QTemporaryDir root;
    QString path = root.filePath("Tavimo.conf");
    const RememberedSettings old = changed({}, [](auto &s) { s.language = "IT"; });
    QCOMPARE(save_settings(path, old), SaveResult::Saved);
    const QByteArray old_bytes = read_bytes(path);
    std::optional<FileSizeLimit> limit;
    if (obstacle == "file in place of folder") {
        path = root.filePath("Tavimo.conf/Tavimo.conf");
    } else if (obstacle == "full disk") {
        // Room for the old file, which is read first, but not for the longer new one.
        const qsizetype new_size = stored_text_with("language", "DE").size();
        QVERIFY(new_size > old_bytes.size() + 100);
        limit.emplace(old_bytes.size() + 50);
    } else {
        QVERIFY(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::ExeOwner));
    }

    const SaveResult result = save_settings(path, everything_set());
    limit.reset();
    QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(result, SaveResult::NotWritable);
    QCOMPARE(read_bytes(root.filePath("Tavimo.conf")), old_bytes);
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"Tavimo.conf"});
}

TAVIMO_ENGINE_TEST_MAIN(SettingsStoreTest)
#include "settings_store_test.moc"
