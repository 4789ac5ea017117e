#include "tests/support/test_window.h"
#include "tests/support/typed_files.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

namespace {

const QString FITS_NOWHERE =
    u"The dropped files fit nowhere: drop one video, pictures or one music file anywhere, "
    u"a picture on the thumbnail or a folder on the output folder."_s;

// The files a drop can name, below "{root}/drops", made with bytes of their kind.
void make_drop_files(const TestWorld &world)
{
    const QList<std::pair<QString, QString>> files = {
        {u"clip.mp4"_s, u"mp4"_s},
        {u"film.mkv"_s, u"mkv"_s},
        {u"p10.png"_s, u"png"_s},
        {u"p9.png"_s, u"png"_s},
        {u"p1.jpg"_s, u"jpeg"_s},
        {u"cover.png"_s, u"png"_s},
        {u"song.mp3"_s, u"mp3"_s},
        {u"notes.mp4"_s, u"text"_s},
        {u"disguised.mp4"_s, u"png"_s},
    };
    for (const auto &[name, kind] : files)
        world.file(u"drops/"_s + name, typed_bytes(kind));
    QDir().mkpath(world.root() + u"/drops/exports"_s);
}

// A name below "drops" as a file URL; a name with a scheme stays as it is.
QList<QUrl> urls_of(const TestWorld &world, const QStringList &names)
{
    QList<QUrl> urls;
    for (const QString &name : names) {
        urls << (name.contains(u"://"_s) ? QUrl(name)
                                         : QUrl::fromLocalFile(world.root() + u"/drops/"_s + name));
    }
    return urls;
}

// Drags `data` onto `target`, moves over it and drops, as a file manager's drag does. True
// when the drop was taken as a copy, so the source never deletes what it offered.
bool drop_onto(QWidget *target, const QMimeData &data)
{
    const QPoint at = target->rect().center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
}

// File managers offer the files' addresses as plain text too, which entries and text areas
// would paste.
bool drop_files_onto(QWidget *target, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    QStringList addresses;
    for (const QUrl &url : urls)
        addresses << url.toString();
    data.setText(addresses.join(u'\n'));
    return drop_onto(target, data);
}

QWidget *widget_named(TavimoApp &app, const QString &name)
{
    const QHash<QString, QWidget *> widgets{
        {u"window"_s, &app},
        {u"video row"_s, app.file_box},
        {u"video entry"_s, find_one<QLineEdit>(app.file_box, u"path_entry"_s)},
        {u"thumbnail row"_s, app.thumbnail_box},
        {u"thumbnail label"_s, find_one<QLabel>(app.thumbnail_box, u"path_label"_s)},
        {u"thumbnail entry"_s, find_one<QLineEdit>(app.thumbnail_box, u"path_entry"_s)},
        {u"pictures row"_s, app.image_box},
        {u"music row"_s, app.audio_box},
        {u"output row"_s, app.output_box},
        {u"output entry"_s, find_one<QLineEdit>(app.output_box, u"path_entry"_s)},
        {u"output button"_s, find_one<QPushButton>(app.output_box, u"choose_button"_s)},
        {u"caption text"_s, app.caption_text->viewport()},
        {u"export button"_s, find_one<QPushButton>(app.right, u"export_16x9"_s)},
    };
    return widgets.value(name);
}

// What a drop may change, one line a value, as "{field}: {value}".
QStringList state_of(const TavimoApp &app)
{
    return {u"video: "_s + app.video_path.get(),
            u"thumbnail: "_s + app.thumbnail_path.get(),
            u"pictures: "_s + app.selected_images.join(u" | "_s),
            u"picture entry: "_s + app.image_selection.get(),
            u"music: "_s + app.audio_path.get(),
            u"output: "_s + app.output_folder.get()};
}

// `state` with each line of `changes` in place of the line of its field.
QStringList changed(QStringList state, const QStringList &changes)
{
    for (const QString &change : changes) {
        const QString field = change.section(u": "_s, 0, 0);
        for (QString &line : state) {
            if (line.startsWith(field + u": "_s))
                line = change;
        }
    }
    return state;
}

} // namespace

class FileDropTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void droppedFilesGoWhereTheyFit_data();
    void droppedFilesGoWhereTheyFit();
    void droppedPicturesAreTakenAsIfChosen();
    void textDragsStillReachTheEntries();
    void dropDuringARunIsTakenAndTheRunKeepsItsVideo();
};

void FileDropTest::droppedFilesGoWhereTheyFit_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("statuses");

    const QString clip = u"video: {root}/drops/clip.mp4"_s;
    const QStringList clip_status{u"Video selected: clip.mp4"_s};
    QTest::newRow("a video on the video row")
        << u"video row"_s << QStringList{u"clip.mp4"_s} << QStringList{clip} << clip_status;
    QTest::newRow("a video on the video row's entry")
        << u"video entry"_s << QStringList{u"clip.mp4"_s} << QStringList{clip} << clip_status;
    QTest::newRow("a matroska video on the caption text")
        << u"caption text"_s << QStringList{u"film.mkv"_s}
        << QStringList{u"video: {root}/drops/film.mkv"_s}
        << QStringList{u"Video selected: film.mkv"_s};
    QTest::newRow("a video on an export button")
        << u"export button"_s << QStringList{u"clip.mp4"_s} << QStringList{clip} << clip_status;
    QTest::newRow("a video on the output row's entry")
        << u"output entry"_s << QStringList{u"clip.mp4"_s} << QStringList{clip} << clip_status;
    QTest::newRow("pictures on the pictures row, in natural order")
        << u"pictures row"_s << QStringList{u"p10.png"_s, u"p9.png"_s, u"p1.jpg"_s}
        << QStringList{u"pictures: {root}/drops/p1.jpg | {root}/drops/p9.png | "
                       u"{root}/drops/p10.png"_s,
                       u"picture entry: 3 picture(s) selected"_s}
        << QStringList{u"3 picture(s) selected"_s};
    QTest::newRow("one picture anywhere is a slideshow picture")
        << u"window"_s << QStringList{u"cover.png"_s}
        << QStringList{u"pictures: {root}/drops/cover.png"_s,
                       u"picture entry: 1 picture(s) selected"_s}
        << QStringList{u"1 picture(s) selected"_s};
    QTest::newRow("a picture on the thumbnail row")
        << u"thumbnail row"_s << QStringList{u"cover.png"_s}
        << QStringList{u"thumbnail: {root}/drops/cover.png"_s}
        << QStringList{u"Thumbnail selected: cover.png"_s};
    QTest::newRow("a picture on the thumbnail row's label")
        << u"thumbnail label"_s << QStringList{u"cover.png"_s}
        << QStringList{u"thumbnail: {root}/drops/cover.png"_s}
        << QStringList{u"Thumbnail selected: cover.png"_s};
    QTest::newRow("pictures on the thumbnail row's entry")
        << u"thumbnail entry"_s << QStringList{u"p9.png"_s, u"p1.jpg"_s}
        << QStringList{u"pictures: {root}/drops/p1.jpg | {root}/drops/p9.png"_s,
                       u"picture entry: 2 picture(s) selected"_s}
        << QStringList{u"2 picture(s) selected"_s};
    QTest::newRow("music on the window") << u"window"_s << QStringList{u"song.mp3"_s}
                                         << QStringList{u"music: {root}/drops/song.mp3"_s}
                                         << QStringList{u"Music selected: song.mp3"_s};
    QTest::newRow("a folder on the output row")
        << u"output row"_s << QStringList{u"exports"_s}
        << QStringList{u"output: {root}/drops/exports"_s} << QStringList();
    QTest::newRow("a folder on the output row's button")
        << u"output button"_s << QStringList{u"exports"_s}
        << QStringList{u"output: {root}/drops/exports"_s} << QStringList();
    QTest::newRow("a picture named like a video goes by its content")
        << u"video row"_s << QStringList{u"disguised.mp4"_s}
        << QStringList{u"pictures: {root}/drops/disguised.mp4"_s,
                       u"picture entry: 1 picture(s) selected"_s}
        << QStringList{u"1 picture(s) selected"_s};

    const QStringList nowhere{FITS_NOWHERE};
    QTest::newRow("a folder on the window")
        << u"window"_s << QStringList{u"exports"_s} << QStringList() << nowhere;
    QTest::newRow("a folder on the video row")
        << u"video row"_s << QStringList{u"exports"_s} << QStringList() << nowhere;
    QTest::newRow("a text named like a video")
        << u"video row"_s << QStringList{u"notes.mp4"_s} << QStringList() << nowhere;
    QTest::newRow("a video with its music")
        << u"window"_s << QStringList{u"clip.mp4"_s, u"song.mp3"_s} << QStringList() << nowhere;
    QTest::newRow("two videos") << u"video row"_s << QStringList{u"clip.mp4"_s, u"film.mkv"_s}
                                << QStringList() << nowhere;
    QTest::newRow("pictures and a folder on the output row")
        << u"output row"_s << QStringList{u"exports"_s, u"cover.png"_s} << QStringList() << nowhere;
    QTest::newRow("a file that is gone")
        << u"window"_s << QStringList{u"gone.mp4"_s} << QStringList() << nowhere;
    QTest::newRow("a web address")
        << u"video row"_s << QStringList{u"https://example.com/clip.mp4"_s} << QStringList()
        << nowhere;
}

void FileDropTest::droppedFilesGoWhereTheyFit()
{
    QFETCH(QString, target);
    QFETCH(QStringList, files);
    QFETCH(QStringList, changes);
    QFETCH(QStringList, statuses);
    TestWindow window;
    make_drop_files(window.world);
    const QStringList before = state_of(window.app);
    const QString caption = window.app.caption_text->toPlainText();

    QVERIFY(drop_files_onto(widget_named(window.app, target), urls_of(window.world, files)));
    QCOMPARE(state_of(window.app), changed(before, window.filled(changes)));
    QCOMPARE(window.desktop->journal,
             window.filled(statuses).replaceInStrings(QRegularExpression(u"^"_s), u"status: "_s));
    // Nothing pasted the files' addresses as text anywhere.
    QCOMPARE(window.app.caption_text->toPlainText(), caption);
}

void FileDropTest::droppedPicturesAreTakenAsIfChosen()
{
    TestWindow window;
    QStringList pictures; // p120.png down to p1.png: the reverse of their natural order
    for (int i = 120; i >= 1; --i)
        pictures << window.world.file(u"many/p%1.png"_s.arg(i), typed_bytes(u"png"_s));
    QStringList first_hundred = pictures.mid(20);
    std::reverse(first_hundred.begin(), first_hundred.end());

    QList<QUrl> urls;
    for (const QString &picture : pictures)
        urls << QUrl::fromLocalFile(picture);
    QVERIFY(drop_files_onto(window.app.image_box, urls));
    const QStringList dropped = state_of(window.app);
    const QString dropped_preview = window.app.calculated_duration.get();
    QCOMPARE(window.app.selected_images, first_hundred);
    QCOMPARE(window.app.photo_count.get(), 100);

    // Emptied again, the list takes the same pictures from the chooser the same way.
    find_one<QListView>(window.app.image_box, u"picture_list"_s)->selectAll();
    find_one<QPushButton>(window.app.image_box, u"remove_pictures"_s)->click();
    QCOMPARE(window.app.photo_count.get(), 0);
    window.desktop->files_answers.enqueue(pictures);
    window.app.choose_images();
    QCOMPARE(state_of(window.app), dropped);
    QCOMPARE(window.app.calculated_duration.get(), dropped_preview);
    const QString capped = u"status: Using first 100 of 120 selected pictures"_s;
    QCOMPARE(window.desktop->journal,
             (QStringList{capped, u"choose_files: Choose pictures for slideshow"_s, capped}));
}

void FileDropTest::textDragsStillReachTheEntries()
{
    TestWindow window;
    QMimeData text;
    text.setText(u"typed by dragging"_s);
    QVERIFY(drop_onto(find_one<QLineEdit>(window.app.file_box, u"path_entry"_s), text));
    QCOMPARE(window.app.video_path.get(), u"typed by dragging"_s);
    QCOMPARE(window.desktop->journal, QStringList());
}

void FileDropTest::dropDuringARunIsTakenAndTheRunKeepsItsVideo()
{
    TestWindow window({.fake_ffmpeg = true, .output_in_world = true});
    make_drop_files(window.world);
    const QString release = window.world.path(u"release"_s);
    window.fake->set_sleep_ms(u"hold"_s);
    window.fake->set_release(release);
    window.app.video_path.set(window.video);
    window.app.export_format(u"16x9"_s);
    QTRY_COMPARE_WITH_TIMEOUT(window.export_runs().size(), 1, JOBS_WAIT_MS);

    // A job keeps what it was asked, so the next video may come while it runs.
    QVERIFY(drop_files_onto(&window.app, urls_of(window.world, {u"clip.mp4"_s})));
    QCOMPARE(window.app.video_path.get(), window.world.root() + u"/drops/clip.mp4"_s);
    QFile(release).open(QIODevice::WriteOnly);
    QVERIFY(jobs_end(window.app));
    const QList<QStringList> runs = window.export_runs();
    QCOMPARE(runs.size(), 1);
    QVERIFY(runs.first().contains(window.video));
    QCOMPARE(window.outputs(), QStringList{u"My_Clip_final_youtube_16x9.mp4"_s});
}

TAVIMO_WINDOW_TEST_MAIN(FileDropTest)
#include "file_drop_test.moc"
