#include "app/blocks/free_spin_box.h"
#include "app/window/settings_store.h"
#include "captions/caption_sets.h"
#include "tests/support/test_window.h"

#include <QBackingStore>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>

#include <functional>

namespace {

QString checked_radio(QWidget *box)
{
    for (QRadioButton *radio : box->findChildren<QRadioButton *>()) {
        if (radio->isChecked())
            return shown_text(radio->text());
    }
    return {};
}

QRadioButton *radio_in(QWidget *box, const QString &text)
{
    for (QRadioButton *radio : box->findChildren<QRadioButton *>()) {
        if (shown_text(radio->text()) == text)
            return radio;
    }
    return nullptr;
}

// The settings as the window shows them, one line each.
QStringList shown_settings(const TavimoApp &app)
{
    const QList<FreeSpinBox *> spins = app.timing_box->findChildren<FreeSpinBox *>();
    return {u"status: "_s + app.status.get(),
            u"language: "_s + checked_radio(app.caption_box),
            u"title: "_s + app.title_text->toPlainText(),
            u"output: "_s + find_one<QLineEdit>(app.output_box, u"path_entry"_s)->text(),
            u"timing: "_s + checked_radio(app.timing_box),
            u"seconds: "_s + spins.at(0)->text(),
            u"total: "_s + spins.at(1)->text(),
            u"fill: "_s + app.fill_mode.get() + u" / "_s + checked_radio(app.right)};
}

QStringList shown(const QString &code,
                  const QString &output,
                  const QString &timing,
                  const QString &seconds,
                  const QString &total,
                  const QString &fill = u"Black bars"_s)
{
    return {u"status: Caption loaded: "_s + code,
            u"language: "_s + code,
            u"title: "_s + find_caption_set(code)->title,
            u"output: "_s + output,
            u"timing: "_s + timing,
            u"seconds: "_s + seconds,
            u"total: "_s + total,
            u"fill: "_s + fill + u" / "_s + fill};
}

QByteArray read_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write_bytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Each chooser of the window, with an answer queued for it when `answer` is given.
void use_chooser(TestWindow &window, const QString &chooser, const QStringList &answer = {})
{
    ScriptedDesktop &desktop = *window.desktop;
    if (chooser == u"pictures") {
        desktop.files_answers.enqueue(answer);
        return window.app.choose_images();
    }
    if (chooser == u"output") {
        desktop.folder_answers.enqueue(answer.value(0));
        return window.app.choose_output_folder();
    }
    desktop.file_answers.enqueue(answer.value(0));
    const QHash<QString, std::function<void()>> choosers{
        {u"video"_s, [&] { window.app.choose_video(); }},
        {u"thumbnail"_s, [&] { window.app.choose_thumbnail(); }},
        {u"music"_s, [&] { window.app.choose_audio(); }},
    };
    choosers.value(chooser)();
}

const QStringList CHOOSERS{u"video"_s, u"thumbnail"_s, u"pictures"_s, u"music"_s, u"output"_s};

QString last_folder_of(const ChooserFolders &folders, const QString &chooser)
{
    const QHash<QString, QString> by_chooser{{u"video"_s, folders.video},
                                             {u"thumbnail"_s, folders.thumbnail},
                                             {u"pictures"_s, folders.pictures},
                                             {u"music"_s, folders.music},
                                             {u"output"_s, folders.output}};
    return by_chooser.value(chooser);
}

} // namespace

class RememberedSettingsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void storedSettingsAreShownAtStart();
    void fillModeThisBuildDoesNotOfferKeepsTheDefault();
    void storedFillModeIsReadByKeyOrByAnOlderShownName_data();
    void storedFillModeIsReadByKeyOrByAnOlderShownName();
    void settingsChosenInOneWindowAreThereInTheNext();
    void choosersOpenWhereTheyWereLastLeft_data();
    void choosersOpenWhereTheyWereLastLeft();
    void unusableSettingsFileGivesDefaultsAndAWorkingWindow_data();
    void unusableSettingsFileGivesDefaultsAndAWorkingWindow();
    void rememberedWindowPlaceIsFittedToTheScreen_data();
    void rememberedWindowPlaceIsFittedToTheScreen();
};

void RememberedSettingsTest::storedSettingsAreShownAtStart()
{
    QTemporaryDir config;
    const QString file = config.filePath(u"Orlenta/Tavimo.conf"_s);
    RememberedSettings stored;
    stored.output_folder = u"/srv/exports, \"final\""_s;
    stored.language = u"IT"_s;
    stored.timing_mode = TimingMode::Total;
    stored.seconds_per_picture = 7.25;
    stored.desired_total = 90.5;
    stored.fill_mode = u"Blurred background"_s;
    stored.last_folders.music = u"/srv/music"_s;
    QCOMPARE(save_settings(file, stored), SaveResult::Saved);

    TestWindow window({.settings_file = file});
    QCOMPARE(shown_settings(window.app),
             shown(u"IT"_s,
                   stored.output_folder,
                   u"Desired total length"_s,
                   u"7.25"_s,
                   u"90.5"_s,
                   u"Blurred background"_s));
    QCOMPARE(window.app.language.get(), u"IT"_s);
    QCOMPARE(window.app.duration_mode.get(), u"total"_s);
    QCOMPARE(window.app.output_folder.get(), stored.output_folder);
    window.app.choose_audio();
    QCOMPARE(window.desktop->start_folders, QStringList{u"/srv/music"_s});
}

void RememberedSettingsTest::fillModeThisBuildDoesNotOfferKeepsTheDefault()
{
    QTemporaryDir config;
    const QString file = config.filePath(u"Tavimo.conf"_s);
    RememberedSettings stored;
    stored.language = u"FR"_s;
    stored.fill_mode = u"Stretched"_s;
    QCOMPARE(save_settings(file, stored), SaveResult::Saved);

    TestWindow window({.settings_file = file});
    QCOMPARE(window.app.language.get(), u"FR"_s);
    QCOMPARE(window.app.fill_mode.get(), u"Black bars"_s);
    QCOMPARE(checked_radio(window.app.right), u"Black bars"_s);
}

void RememberedSettingsTest::storedFillModeIsReadByKeyOrByAnOlderShownName_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("key") << u"blurred-background"_s << u"Blurred background"_s;
    QTest::newRow("the other key") << u"crop-to-fill"_s << u"Crop to fill"_s;
    QTest::newRow("an older file's shown name") << u"Crop to fill"_s << u"Crop to fill"_s;
    QTest::newRow("a key in other letters is none") << u"Crop-To-Fill"_s << u"Black bars"_s;
}

void RememberedSettingsTest::storedFillModeIsReadByKeyOrByAnOlderShownName()
{
    QFETCH(QString, stored);
    QFETCH(QString, chosen);
    QTemporaryDir config;
    const QString file = config.filePath(u"Tavimo.conf"_s);
    RememberedSettings settings;
    settings.fill_mode = stored;
    QCOMPARE(save_settings(file, settings), SaveResult::Saved);

    TestWindow window({.settings_file = file});
    QCOMPARE(window.app.fill_mode.get(), chosen);
    QCOMPARE(checked_radio(window.app.right), chosen);
}

void RememberedSettingsTest::settingsChosenInOneWindowAreThereInTheNext()
{
    QTemporaryDir config;
    const QString file = config.filePath(u"Orlenta/Tavimo.conf"_s);
    {
        TestWindow first({.settings_file = file});
        first.show();
        radio_in(first.app.caption_box, u"DE"_s)->click();
        radio_in(first.app.timing_box, u"Desired total length"_s)->click();
        radio_in(first.app.right, u"Crop to fill"_s)->click();
        find_one<QCheckBox>(first.app.right, u"even_loudness"_s)->click();
        find_one<QRadioButton>(first.app.look_box, u"transition_crossfade"_s)->click();
        find_one<QRadioButton>(first.app.look_box, u"motion_zoom"_s)->click();
        find_one<QRadioButton>(first.app.look_box, u"slideshow_format_4x5"_s)->click();
        first.app.transition_seconds.set_text(u"1.5"_s);
        first.app.seconds_per_image.set_text(u"7.25"_s);
        first.app.desired_total.set_text(u"90.5"_s);
        first.app.output_folder.set(u"~/Exports/Tavimo"_s);
        first.app.resize(1111, 777);
        QVERIFY(first.app.close());
    }
    const RememberedSettings saved = load_settings(file, {});
    QCOMPARE(saved.language, u"DE"_s);
    QCOMPARE(saved.timing_mode, TimingMode::Total);
    QCOMPARE(saved.seconds_per_picture, 7.25);
    QCOMPARE(saved.desired_total, 90.5);
    QCOMPARE(saved.output_folder, u"~/Exports/Tavimo"_s);
    // The mode's stable key is written, not the name the window shows.
    QCOMPARE(saved.fill_mode, u"crop-to-fill"_s);
    QVERIFY(saved.even_loudness);
    QCOMPARE(saved.transition, Transition::Crossfade);
    QCOMPARE(saved.transition_seconds, 1.5);
    QCOMPARE(saved.motion, Motion::Zoom);
    QCOMPARE(saved.slideshow_format, u"4x5"_s);

    TestWindow second({.settings_file = file});
    QCOMPARE(shown_settings(second.app),
             shown(u"DE"_s,
                   u"~/Exports/Tavimo"_s,
                   u"Desired total length"_s,
                   u"7.25"_s,
                   u"90.5"_s,
                   u"Crop to fill"_s));
    QCOMPARE(second.app.even_loudness.get(), 1);
    QVERIFY(find_one<QCheckBox>(second.app.right, u"even_loudness"_s)->isChecked());
    QVERIFY(find_one<QRadioButton>(second.app.look_box, u"transition_crossfade"_s)->isChecked());
    QVERIFY(find_one<QRadioButton>(second.app.look_box, u"motion_zoom"_s)->isChecked());
    QVERIFY(find_one<QRadioButton>(second.app.look_box, u"slideshow_format_4x5"_s)->isChecked());
    QCOMPARE(second.app.transition_seconds.text(), u"1.5"_s);
    second.show();
    QCOMPARE(second.app.size(), QSize(1111, 777));
}

void RememberedSettingsTest::choosersOpenWhereTheyWereLastLeft_data()
{
    QTest::addColumn<QString>("chooser");
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<QString>("folder");

    QTest::newRow("video") << u"video"_s << QStringList{u"{root}/clips/a.mp4"_s}
                           << u"{root}/clips"_s;
    QTest::newRow("thumbnail") << u"thumbnail"_s << QStringList{u"{root}/covers/c.png"_s}
                               << u"{root}/covers"_s;
    QTest::newRow("pictures, by the first one")
        << u"pictures"_s << QStringList{u"{root}/trip/b.jpg"_s, u"{root}/other/a.jpg"_s}
        << u"{root}/trip"_s;
    QTest::newRow("music") << u"music"_s << QStringList{u"{root}/songs/s.mp3"_s}
                           << u"{root}/songs"_s;
    QTest::newRow("output, the folder itself")
        << u"output"_s << QStringList{u"{root}/exports"_s} << u"{root}/exports"_s;
    QTest::newRow("a cancelled chooser remembers nothing")
        << u"video"_s << QStringList{QString()} << QString();
}

void RememberedSettingsTest::choosersOpenWhereTheyWereLastLeft()
{
    QFETCH(QString, chooser);
    QFETCH(QStringList, answer);
    QFETCH(QString, folder);
    TestWindow window;
    folder = window.filled(folder);
    use_chooser(window, chooser, window.filled(answer));
    use_chooser(window, chooser);
    QCOMPARE(window.desktop->start_folders, (QStringList{QString(), folder}));

    // Written at once, not only at close; the other choosers keep their own places.
    const ChooserFolders saved = load_settings(window.settings_file, {}).last_folders;
    for (const QString &other : CHOOSERS)
        QCOMPARE(last_folder_of(saved, other), other == chooser ? folder : QString());
    window.desktop->start_folders.clear();
    for (const QString &other : CHOOSERS)
        use_chooser(window, other);
    for (int i = 0; i < CHOOSERS.size(); ++i)
        QCOMPARE(window.desktop->start_folders.at(i), CHOOSERS[i] == chooser ? folder : QString());

    TestWindow next({.settings_file = window.settings_file});
    use_chooser(next, chooser);
    QCOMPARE(next.desktop->start_folders, QStringList{folder});
}

void RememberedSettingsTest::unusableSettingsFileGivesDefaultsAndAWorkingWindow_data()
{
    QTest::addColumn<QString>("file");     // below a folder of the test's own
    QTest::addColumn<QByteArray>("bytes"); // "<folder>": a folder stands at the file's path
    QTest::addColumn<bool>("replaced");    // else the file, or what stands there, is kept

    QTest::newRow("corrupt") << u"Tavimo.conf"_s
                             << QByteArray("[captions]\nlanguage=DE\n[slideshow\ntiming=total\n")
                             << true;
    QTest::newRow("from a newer version")
        << u"Tavimo.conf"_s << QByteArray("[General]\nformat_version=2\n[captions]\nlanguage=DE\n")
        << false;
    QTest::newRow("a folder in its place") << u"Tavimo.conf"_s << QByteArray("<folder>") << false;
    // The file is missing, and cannot be written: its folder is a file.
    QTest::newRow("not writable") << u"Orlenta/Tavimo.conf"_s << QByteArray() << false;
}

void RememberedSettingsTest::unusableSettingsFileGivesDefaultsAndAWorkingWindow()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, replaced);
    QTemporaryDir config;
    const QString path = config.filePath(file);
    const QString blocker = bytes.isEmpty() ? QFileInfo(path).path() : path;
    if (bytes == "<folder>")
        QVERIFY(QDir().mkpath(path));
    else
        QVERIFY(write_bytes(blocker, bytes.isEmpty() ? QByteArray("a file") : bytes));
    const QByteArray before = read_bytes(blocker);

    TestWindow window({.settings_file = path});
    QCOMPARE(shown_settings(window.app),
             shown(u"EN"_s,
                   window.filled(u"{home}/Videos/Tavimo"_s),
                   u"Seconds per image"_s,
                   u"4.0"_s,
                   u"28.0"_s));
    window.desktop->file_answers.enqueue(window.video);
    window.app.choose_video();
    radio_in(window.app.caption_box, u"FR"_s)->click();
    QVERIFY(window.app.close());
    QCOMPARE(window.desktop->journal,
             (QStringList{u"choose_file: Choose video"_s,
                          u"status: Video selected: My Clip (final).mp4"_s,
                          u"status: Caption loaded: FR"_s}));
    if (replaced) {
        QCOMPARE(load_settings(path, {}).language, u"FR"_s);
    } else {
        QCOMPARE(read_bytes(blocker), before);
        QCOMPARE(QFileInfo(path).isDir(), bytes == "<folder>");
    }
}

void RememberedSettingsTest::rememberedWindowPlaceIsFittedToTheScreen_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QSize>("shown");

    QTest::newRow("fits: kept") << QRect(100, 80, 1220, 760) << QSize(1220, 760);
    // Each of these alone would take gigabytes to draw, or could not be drawn at all.
    QTest::newRow("damaged size") << QRect(0, 0, 99999, 99999) << QSize(1920, 1080);
    QTest::newRow("largest size a window may have")
        << QRect(0, 0, 32767, 32767) << QSize(1920, 1080);
    QTest::newRow("off the screen") << QRect(30000, -30000, 1220, 760) << QSize(1220, 760);
}

void RememberedSettingsTest::rememberedWindowPlaceIsFittedToTheScreen()
{
    QFETCH(QRect, stored);
    QFETCH(QSize, shown);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(screen, QRect(0, 0, 1920, 1080));
    QTemporaryDir config;
    const QString file = config.filePath(u"Tavimo.conf"_s);
    QWidget placed;
    placed.setGeometry(stored);
    RememberedSettings settings;
    settings.window_geometry = placed.saveGeometry();
    QCOMPARE(save_settings(file, settings), SaveResult::Saved);

    TestWindow window({.settings_file = file});
    window.show();
    // The platform may still shift it by its frame.
    QCOMPARE(window.app.size(), shown);
    QVERIFY(screen.contains(window.app.geometry().topLeft()));
    if (screen.contains(stored))
        QCOMPARE(window.app.geometry(), stored);
    QCOMPARE(window.app.backingStore()->size(), shown);
}

TAVIMO_WINDOW_TEST_MAIN(RememberedSettingsTest)
#include "remembered_settings_test.moc"
