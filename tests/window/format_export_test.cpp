#include "app/placement.h"
#include "app/tavimo_app.h"
#include "media/ffmpeg_runner.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/test_main.h"
#include "tests/support/test_world.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace {

const QString GONE = u"De gekozen thumbnail bestaat niet meer. De video wordt zonder "
                     u"thumbnail-export gemaakt."_qs;
const QString NOT_FOUND_STATUS =
    u"ffmpeg not found. Upload helper works; video export needs ffmpeg."_qs;
const QString NOT_FOUND_BOX = u"ffmpeg is niet gevonden.\n\nDe upload-helper werkt wel.\nVoor "
                              u"automatisch 16:9 / 9:16 / 1:1 maken moet ffmpeg.exe later in "
                              u"dezelfde map of in een tools-map staan."_qs;
const QString RUNNING = u"status: Export running..."_qs;
const QString FAILED = u"status: Export failed."_qs;

// A window over a world of its own, with the fake FFmpeg in the current folder, a video
// and a thumbnail picture, and an output folder that does not exist yet.
class Scene
{
public:
    Scene()
        : fake(world.cwd())
        , app(scripted())
        , video(world.file(u"media/My Clip (final).mp4"_qs))
        , picture(world.file(u"media/cover.png"_qs))
        , out(world.root() + u"/out"_qs)
    {
        desktop->watch_status(app.status);
        app.output_folder.set(out);
    }

    // `texts` with "{root}", "{out}", "{video}" and "{picture}" put in.
    QStringList filled(QStringList texts) const
    {
        for (QString &text : texts)
            text.replace(u"{root}"_qs, world.root())
                .replace(u"{out}"_qs, out)
                .replace(u"{video}"_qs, video)
                .replace(u"{picture}"_qs, picture);
        return texts;
    }

    TestWorld world;
    FakeFfmpeg fake;
    ScriptedDesktop *desktop = nullptr;
    TavimoApp app;
    const QString video;
    const QString picture;
    const QString out;

private:
    std::unique_ptr<Desktop> scripted()
    {
        auto owned = std::make_unique<ScriptedDesktop>();
        desktop = owned.get();
        return owned;
    }
};

TextValue &field(TavimoApp &app, const QString &name)
{
    if (name == u"video_path")
        return app.video_path;
    if (name == u"thumbnail_path")
        return app.thumbnail_path;
    return app.output_folder;
}

// The widgets stacked in `frame`, top to bottom.
QList<QWidget *> stacked_widgets(QWidget *frame)
{
    QList<QWidget *> widgets;
    QBoxLayout *layout = stack_of(frame);
    for (int i = 0; i < layout->count(); ++i) {
        QLayout *cell = layout->itemAt(i)->layout();
        if (cell && cell->count() > 0)
            widgets << cell->itemAt(0)->widget();
    }
    return widgets;
}

QString text_of(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<QPushButton *>(widget))
        return button->text();
    return {};
}

QStringList filter_texts(const QList<FileFilter> &filters)
{
    QStringList texts;
    for (const FileFilter &filter : filters)
        texts << filter.name + u" | "_qs + filter.patterns;
    return texts;
}

const QString VIDEO_MESSAGE_16X9 =
    u"1920x1080 export ready:\n{out}/My_Clip_final_youtube_16x9.mp4"_qs;
const QString COMBINED_16X9 =
    VIDEO_MESSAGE_16X9 + u"\n\nThumbnail ready:\n{out}/My_Clip_final_youtube_16x9_thumbnail.jpg"_qs;

} // namespace

class FormatExportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pathRowsShowAndEditTheirValues_data();
    void pathRowsShowAndEditTheirValues();
    void choosersSetPathsAndStatus_data();
    void choosersSetPathsAndStatus();
    void rightPanelHoldsHeadingExportButtonsAndOpenFolder();
    void exportRunsFfmpegWithExactArguments_data();
    void exportRunsFfmpegWithExactArguments();
    void outcomesShowWhatTheUserSees_data();
    void outcomesShowWhatTheUserSees();
    void videoPathIsTrimmedAndMustExist_data();
    void videoPathIsTrimmedAndMustExist();
    void unusableThumbnailWarnsThenExportsVideoOnly_data();
    void unusableThumbnailWarnsThenExportsVideoOnly();
    void absentFfmpegIsReportedAfterTheThumbnailWarning_data();
    void absentFfmpegIsReportedAfterTheThumbnailWarning();
    void pathsStartingWithDashReachFfmpegAsPaths_data();
    void pathsStartingWithDashReachFfmpegAsPaths();
};

void FormatExportTest::pathRowsShowAndEditTheirValues_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("chooser");

    QTest::newRow("video") << u"file_box"_qs << u"Video"_qs << u"video_path"_qs
                           << u"Choose video"_qs << u"choose_file: Choose video"_qs;
    QTest::newRow("thumbnail") << u"thumbnail_box"_qs
                               << u"Thumbnail (wordt automatisch aangepast bij export)"_qs
                               << u"thumbnail_path"_qs << u"Choose thumbnail"_qs
                               << u"choose_file: Choose thumbnail"_qs;
    QTest::newRow("output folder")
        << u"output_box"_qs << u"Output folder"_qs << u"output_folder"_qs << u"Choose output"_qs
        << u"choose_folder: Choose output folder"_qs;
}

void FormatExportTest::pathRowsShowAndEditTheirValues()
{
    QFETCH(QString, section);
    QFETCH(QString, label);
    QFETCH(QString, value);
    QFETCH(QString, button);
    QFETCH(QString, chooser);
    Scene scene;
    const QHash<QString, QFrame *> sections{{u"file_box"_qs, scene.app.file_box},
                                            {u"thumbnail_box"_qs, scene.app.thumbnail_box},
                                            {u"output_box"_qs, scene.app.output_box}};
    QFrame *box = sections.value(section);
    QCOMPARE(box->findChildren<QLabel *>().size(), 1);
    QCOMPARE(box->findChild<QLabel *>()->text(), label);
    QCOMPARE(box->findChildren<QPushButton *>().size(), 1);
    QCOMPARE(box->findChild<QPushButton *>()->text(), button);

    auto *entry = box->findChild<QLineEdit *>();
    field(scene.app, value).set(u"/from/code"_qs);
    QCOMPARE(entry->text(), u"/from/code"_qs);
    entry->clear();
    QTest::keyClicks(entry, u" typed "_qs);
    QCOMPARE(field(scene.app, value).get(), u" typed "_qs);

    QTest::mouseClick(box->findChild<QPushButton *>(), Qt::LeftButton);
    // Typing writes no status; the cancelled chooser changes nothing.
    QCOMPARE(scene.desktop->journal, QStringList{chooser});
    QCOMPARE(field(scene.app, value).get(), u" typed "_qs);
}

void FormatExportTest::choosersSetPathsAndStatus_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<QStringList>("filters");

    const QStringList video_filters{u"Video files | *.mp4 *.mov *.mkv *.avi *.webm"_qs,
                                    u"All files | *.*"_qs};
    const QStringList picture_filters{u"Image files | *.png *.jpg *.jpeg *.webp *.bmp"_qs,
                                      u"All files | *.*"_qs};
    QTest::newRow("video chosen, then a cancel keeps it")
        << u"video_path"_qs << QStringList{u"{root}/v/clip 1.mov"_qs, QString()}
        << u"{root}/v/clip 1.mov"_qs
        << QStringList{u"choose_file: Choose video"_qs,
                       u"status: Video selected: clip 1.mov"_qs,
                       u"choose_file: Choose video"_qs}
        << video_filters + video_filters;
    QTest::newRow("video cancelled")
        << u"video_path"_qs << QStringList{QString()} << QString()
        << QStringList{u"choose_file: Choose video"_qs} << video_filters;
    QTest::newRow("thumbnail chosen, then a cancel keeps it")
        << u"thumbnail_path"_qs << QStringList{u"/pics/cover é.webp"_qs, QString()}
        << u"/pics/cover é.webp"_qs
        << QStringList{u"choose_file: Choose thumbnail"_qs,
                       u"status: Thumbnail selected: cover é.webp"_qs,
                       u"choose_file: Choose thumbnail"_qs}
        << picture_filters + picture_filters;
    QTest::newRow("thumbnail cancelled")
        << u"thumbnail_path"_qs << QStringList{QString()} << QString()
        << QStringList{u"choose_file: Choose thumbnail"_qs} << picture_filters;
    QTest::newRow("output chosen twice, then a cancel keeps the last")
        << u"output_folder"_qs << QStringList{u"{out}/first"_qs, u"{out}/second"_qs, QString()}
        << u"{out}/second"_qs
        << QStringList{u"choose_folder: Choose output folder"_qs,
                       u"choose_folder: Choose output folder"_qs,
                       u"choose_folder: Choose output folder"_qs}
        << QStringList();
    QTest::newRow("output cancelled")
        << u"output_folder"_qs << QStringList{QString()} << u"{out}"_qs
        << QStringList{u"choose_folder: Choose output folder"_qs} << QStringList();
}

void FormatExportTest::choosersSetPathsAndStatus()
{
    QFETCH(QString, value);
    QFETCH(QStringList, answers);
    QFETCH(QString, expected);
    QFETCH(QStringList, journal);
    QFETCH(QStringList, filters);
    Scene scene;
    for (const QString &answer : scene.filled(answers)) {
        scene.desktop->folder_answers << answer;
        scene.desktop->file_answers << answer;
        if (value == u"video_path")
            scene.app.choose_video();
        else if (value == u"thumbnail_path")
            scene.app.choose_thumbnail();
        else
            scene.app.choose_output_folder();
        scene.desktop->file_answers.clear();
        scene.desktop->folder_answers.clear();
    }
    QCOMPARE(field(scene.app, value).get(), scene.filled({expected}).first());
    QCOMPARE(scene.desktop->journal, journal);
    QStringList seen;
    for (const QList<FileFilter> &list : scene.desktop->chooser_filters)
        seen << filter_texts(list);
    QCOMPARE(seen, filters);
    // Choosing creates nothing, not even the output folder.
    QVERIFY(!QFileInfo::exists(scene.out));
}

void FormatExportTest::rightPanelHoldsHeadingExportButtonsAndOpenFolder()
{
    Scene scene;
    const QList<QWidget *> items = stacked_widgets(scene.app.right);
    QStringList texts;
    for (QWidget *item : items.mid(0, 4))
        texts << text_of(item);
    QCOMPARE(texts,
             (QStringList{u"Create video formats"_qs,
                          u"Export 16:9 YouTube"_qs,
                          u"Export 9:16 Shorts/Reels"_qs,
                          u"Export 1:1 Feed"_qs}));
    QVERIFY(qobject_cast<QLabel *>(items.first()));
    const QList<QWidget *> tools = stacked_widgets(scene.app.tools);
    QVERIFY(!tools.isEmpty());
    QCOMPARE(text_of(tools.first()), u"Open output folder"_qs);

    // Every one of these buttons is 24 characters wide, as "Check ffmpeg" is.
    const std::unique_ptr<QPushButton> sample(scene.app._button(
        nullptr, u"x"_qs, [] {}, 24));
    const int width = sample->width();
    for (QWidget *button : items.mid(1, 3) + tools.mid(0, 1))
        QCOMPARE(button->width(), width);

    scene.app.video_path.set(scene.video);
    for (QWidget *button : items.mid(1, 3))
        QTest::mouseClick(qobject_cast<QPushButton *>(button), Qt::LeftButton);
    QStringList filters;
    for (const QStringList &run : scene.fake.runs())
        filters << run.at(4).section(u',', 0, 0);
    QCOMPARE(filters,
             (QStringList{u"scale=1920:1080:force_original_aspect_ratio=decrease"_qs,
                          u"scale=1080:1920:force_original_aspect_ratio=decrease"_qs,
                          u"scale=1080:1080:force_original_aspect_ratio=decrease"_qs}));
    QTest::mouseClick(qobject_cast<QPushButton *>(tools.first()), Qt::LeftButton);
    QCOMPARE(scene.desktop->journal.last(),
             u"open_url: "_qs + QUrl::fromLocalFile(scene.out).toString());
}

void FormatExportTest::exportRunsFfmpegWithExactArguments_data()
{
    QTest::addColumn<QString>("format_name");
    QTest::addColumn<QString>("video_name");
    QTest::addColumn<QStringList>("video_run");
    QTest::addColumn<QStringList>("thumbnail_run");

    const auto video_run = [](const QString &size, const QString &output) {
        const QString w = size.section(u'x', 0, 0);
        const QString h = size.section(u'x', 1, 1);
        return QStringList{u"-y"_qs,
                           u"-i"_qs,
                           u"{video}"_qs,
                           u"-vf"_qs,
                           u"scale=%1:%2:force_original_aspect_ratio=decrease,"
                           u"pad=%1:%2:(ow-iw)/2:(oh-ih)/2:black,setsar=1"_qs.arg(w, h),
                           u"-c:v"_qs,
                           u"libx264"_qs,
                           u"-preset"_qs,
                           u"medium"_qs,
                           u"-crf"_qs,
                           u"20"_qs,
                           u"-c:a"_qs,
                           u"aac"_qs,
                           u"-b:a"_qs,
                           u"192k"_qs,
                           u"-movflags"_qs,
                           u"+faststart"_qs,
                           u"{out}/"_qs + output};
    };
    const auto thumbnail_run = [](const QString &size, const QString &output) {
        const QString w = size.section(u'x', 0, 0);
        const QString h = size.section(u'x', 1, 1);
        return QStringList{u"-y"_qs,
                           u"-i"_qs,
                           u"{picture}"_qs,
                           u"-vf"_qs,
                           u"scale=%1:%2:force_original_aspect_ratio=decrease,"
                           u"pad=%1:%2:(ow-iw)/2:(oh-ih)/2:black,setsar=1"_qs.arg(w, h),
                           u"-frames:v"_qs,
                           u"1"_qs,
                           u"-q:v"_qs,
                           u"2"_qs,
                           u"{out}/"_qs + output};
    };
    QTest::newRow("16x9") << u"16x9"_qs << u"My Clip (final).mp4"_qs
                          << video_run(u"1920x1080"_qs, u"My_Clip_final_youtube_16x9.mp4"_qs)
                          << thumbnail_run(u"1280x720"_qs,
                                           u"My_Clip_final_youtube_16x9_thumbnail.jpg"_qs);
    QTest::newRow("9x16, default stem")
        << u"9x16"_qs << u"★ ☆.mov"_qs
        << video_run(u"1080x1920"_qs, u"orlenta_video_shorts_reels_9x16.mp4"_qs)
        << thumbnail_run(u"1080x1920"_qs, u"orlenta_video_shorts_reels_9x16_thumbnail.jpg"_qs);
    QTest::newRow("1x1") << u"1x1"_qs << u"über café.mkv"_qs
                         << video_run(u"1080x1080"_qs, u"über_café_feed_1x1.mp4"_qs)
                         << thumbnail_run(u"1080x1080"_qs, u"über_café_feed_1x1_thumbnail.jpg"_qs);
}

void FormatExportTest::exportRunsFfmpegWithExactArguments()
{
    QFETCH(QString, format_name);
    QFETCH(QString, video_name);
    QFETCH(QStringList, video_run);
    QFETCH(QStringList, thumbnail_run);
    Scene scene;
    const QString video = scene.world.file(u"clips/"_qs + video_name);
    scene.app.video_path.set(video);
    scene.app.thumbnail_path.set(scene.picture);
    scene.app.export_format(format_name);
    video_run.replace(2, video);
    QCOMPARE(scene.fake.runs(),
             (QList<QStringList>{scene.filled(video_run), scene.filled(thumbnail_run)}));
    QCOMPARE(scene.desktop->entries(u"information: "_qs).size(), 1);
}

void FormatExportTest::outcomesShowWhatTheUserSees_data()
{
    QTest::addColumn<bool>("with_thumbnail");
    QTest::addColumn<QString>("exits");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<int>("run_count");

    const QString video_status = u"status: "_qs + VIDEO_MESSAGE_16X9;
    const QString run_failed = u"error: "_qs + FFMPEG_RUN_FAILED;
    QTest::newRow("no thumbnail, success")
        << false << u"0"_qs
        << QStringList{RUNNING, video_status, u"information: "_qs + VIDEO_MESSAGE_16X9} << 1;
    QTest::newRow("thumbnail, both runs succeed")
        << true << u"0"_qs
        << QStringList{RUNNING,
                       video_status,
                       RUNNING,
                       u"status: "_qs + COMBINED_16X9,
                       u"information: "_qs + COMBINED_16X9}
        << 2;
    QTest::newRow("video run fails, no thumbnail run")
        << true << u"1"_qs << QStringList{RUNNING, run_failed, FAILED} << 1;
    QTest::newRow("video run fails without thumbnail")
        << false << u"1"_qs << QStringList{RUNNING, run_failed, FAILED} << 1;
    QTest::newRow("video run succeeds, thumbnail run fails")
        << true << u"0,1"_qs << QStringList{RUNNING, video_status, RUNNING, run_failed, FAILED}
        << 2;
}

void FormatExportTest::outcomesShowWhatTheUserSees()
{
    QFETCH(bool, with_thumbnail);
    QFETCH(QString, exits);
    QFETCH(QStringList, journal);
    QFETCH(int, run_count);
    Scene scene;
    scene.fake.set_exit(exits);
    scene.app.video_path.set(scene.video);
    if (with_thumbnail)
        scene.app.thumbnail_path.set(scene.picture);
    scene.app.export_format(u"16x9"_qs);
    QCOMPARE(scene.desktop->journal, scene.filled(journal));
    QCOMPARE(scene.fake.runs().size(), run_count);
    // The fake writes its output before exiting, as a failing FFmpeg may leave a file behind;
    // whatever happens, the MP4 of a run that ran is left alone.
    QVERIFY(QFileInfo::exists(scene.out + u"/My_Clip_final_youtube_16x9.mp4"_qs));
}

void FormatExportTest::videoPathIsTrimmedAndMustExist_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("input"); // the "-i" argument, or "" for the warning

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("only spaces") << u"  \t "_qs << QString();
    QTest::newRow("nothing there") << u"{root}/nothing.mp4"_qs << QString();
    QTest::newRow("spaces around") << u"  {video}\t"_qs << u"{video}"_qs;
    QTest::newRow("a folder passes") << u"{root}/media"_qs << u"{root}/media"_qs;
}

void FormatExportTest::videoPathIsTrimmedAndMustExist()
{
    QFETCH(QString, typed);
    QFETCH(QString, input);
    Scene scene;
    scene.app.video_path.set(scene.filled({typed}).first());
    scene.app.export_format(u"1x1"_qs);
    if (input.isEmpty()) {
        QCOMPARE(scene.desktop->journal, QStringList{u"warning: Choose a video first."_qs});
        QVERIFY(scene.fake.runs().isEmpty());
        QVERIFY(!QFileInfo::exists(scene.out));
        return;
    }
    QCOMPARE(scene.fake.runs().size(), 1);
    QCOMPARE(scene.fake.runs().first().at(2), scene.filled({input}).first());
}

void FormatExportTest::unusableThumbnailWarnsThenExportsVideoOnly_data()
{
    QTest::addColumn<QString>("thumbnail");
    QTest::addColumn<bool>("warned");

    QTest::newRow("vanished") << u"{root}/media/gone.png"_qs << true;
    QTest::newRow("a folder") << u"{root}/media"_qs << true;
    QTest::newRow("only spaces: no thumbnail") << u"   "_qs << false;
}

void FormatExportTest::unusableThumbnailWarnsThenExportsVideoOnly()
{
    QFETCH(QString, thumbnail);
    QFETCH(bool, warned);
    Scene scene;
    const QString typed = scene.filled({thumbnail}).first();
    scene.app.video_path.set(scene.video);
    scene.app.thumbnail_path.set(typed);
    scene.app.export_format(u"16x9"_qs);
    QStringList journal{
        RUNNING, u"status: "_qs + VIDEO_MESSAGE_16X9, u"information: "_qs + VIDEO_MESSAGE_16X9};
    if (warned)
        journal.prepend(u"warning: "_qs + GONE);
    QCOMPARE(scene.desktop->journal, scene.filled(journal));
    QCOMPARE(scene.fake.runs().size(), 1);
    QCOMPARE(scene.app.thumbnail_path.get(), typed);
}

void FormatExportTest::absentFfmpegIsReportedAfterTheThumbnailWarning_data()
{
    QTest::addColumn<QString>("thumbnail");
    QTest::addColumn<QStringList>("journal");

    const QStringList absent{u"status: "_qs + NOT_FOUND_STATUS, u"warning: "_qs + NOT_FOUND_BOX};
    QTest::newRow("no thumbnail") << QString() << absent;
    QTest::newRow("usable thumbnail") << u"{picture}"_qs << absent;
    QTest::newRow("vanished thumbnail")
        << u"{root}/gone.png"_qs << QStringList{u"warning: "_qs + GONE} + absent;
}

void FormatExportTest::absentFfmpegIsReportedAfterTheThumbnailWarning()
{
    QFETCH(QString, thumbnail);
    QFETCH(QStringList, journal);
    Scene scene;
    QVERIFY(QFile::remove(scene.fake.location()));
    scene.app.video_path.set(scene.video);
    scene.app.thumbnail_path.set(scene.filled({thumbnail}).first());
    scene.app.export_format(u"9x16"_qs);
    QCOMPARE(scene.desktop->journal, journal);
    // The folder was made before FFmpeg was looked for; nothing was written into it.
    QVERIFY(QFileInfo(scene.out).isDir());
    QVERIFY(QDir(scene.out).isEmpty());
}

void FormatExportTest::pathsStartingWithDashReachFfmpegAsPaths_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("argument");

    QTest::newRow("current folder")
        << QString() << u"-clip_feed_1x1.mp4"_qs << u"./-clip_feed_1x1.mp4"_qs;
    QTest::newRow("relative folder") << u"-exports"_qs << u"-exports/-clip_feed_1x1.mp4"_qs
                                     << u"./-exports/-clip_feed_1x1.mp4"_qs;
    QTest::newRow("absolute folder")
        << u"{out}"_qs << u"{out}/-clip_feed_1x1.mp4"_qs << u"{out}/-clip_feed_1x1.mp4"_qs;
}

void FormatExportTest::pathsStartingWithDashReachFfmpegAsPaths()
{
    QFETCH(QString, folder);
    QFETCH(QString, shown);
    QFETCH(QString, argument);
    Scene scene;
    scene.world.file(u"cwd/-clip.mp4"_qs);
    scene.app.video_path.set(u"-clip.mp4"_qs);
    scene.app.output_folder.set(scene.filled({folder}).first());
    scene.app.export_format(u"1x1"_qs);
    QCOMPARE(scene.fake.runs().size(), 1);
    const QStringList run = scene.fake.runs().first();
    QCOMPARE(run.at(2), u"./-clip.mp4"_qs);
    QCOMPARE(run.last(), scene.filled({argument}).first());
    QCOMPARE(scene.desktop->entries(u"information: "_qs),
             scene.filled({u"1080x1080 export ready:\n"_qs + shown}));
}

TAVIMO_TEST_MAIN(FormatExportTest)
#include "format_export_test.moc"
