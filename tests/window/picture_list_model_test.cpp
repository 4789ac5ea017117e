#include "app/shared/path_row.h"
#include "app/slideshow/picture_list_model.h"
#include "tests/support/exif_pictures.h"
#include "tests/support/test_window.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QLineEdit>
#include <QMimeData>
#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>

#include <atomic>

namespace {

QStringList paths_in(const QString &folder, const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names)
        paths << folder + u'/' + name;
    return paths;
}

QStringList names_of(const PictureListModel &model)
{
    QStringList names;
    for (const QString &path : model.pictures())
        names << path.section(u'/', -1);
    return names;
}

// A model that checks its own signals against its rows on every change.
struct CheckedModel
{
    explicit CheckedModel(
        ThumbnailLoader::Reader reader = PictureListModel::default_thumbnail_reader(),
        int thumbnail_threads = 0)
        : model(nullptr, std::move(reader), thumbnail_threads)
    {}
    PictureListModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// A JPEG of 40×20, red in its left half and blue in its right, whose Exif says to turn it a
// quarter clockwise: upright it is 20×40, red above blue.
QByteArray turned_jpeg()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 100);
    return jpeg_with_exif(bytes, exif_tiff({false, {}, {}, 6}));
}

} // namespace

class PictureListModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void additionsKeepCountAndEntryInStep_data();
    void additionsKeepCountAndEntryInStep();
    void rearrangingMovesThePicturesAndTheirIndexes_data();
    void rearrangingMovesThePicturesAndTheirIndexes();
    void undoRestoresPicturesListedTwice_data();
    void undoRestoresPicturesListedTwice();
    void droppedFilesGoWhereDroppedOrBackToTheWindow();
    void thumbnailsAreMadeWhileTheEventLoopRuns();
    void thumbnailIsTheUprightPicture();
    void removedPicturesThumbnailsAreDroppedAndShownNowhere_data();
    void removedPicturesThumbnailsAreDroppedAndShownNowhere();
    void pathRowShowsItsValueAndAsksForItsChooser();
};

void PictureListModelTest::additionsKeepCountAndEntryInStep_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("batch");
    QTest::addColumn<int>("at");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<int>("offered");

    const QStringList xy{u"/p/x.png"_s, u"/p/y.png"_s};
    QTest::newRow("after the present ones, in natural order whatever the case")
        << xy << QStringList{u"/p/b10.png"_s, u"/p/B2.png"_s, u"/p/a.png"_s} << -1
        << xy + QStringList{u"/p/a.png"_s, u"/p/B2.png"_s, u"/p/b10.png"_s} << 5;
    QTest::newRow("before the row dropped on")
        << xy << QStringList{u"/q/d2.png"_s, u"/q/d1.png"_s} << 1
        << QStringList{u"/p/x.png"_s, u"/q/d1.png"_s, u"/q/d2.png"_s, u"/p/y.png"_s} << 4;
    QTest::newRow("one into none")
        << QStringList() << QStringList{u"/only.jpg"_s} << -1 << QStringList{u"/only.jpg"_s} << 1;
    QStringList many;
    QStringList first_hundred;
    for (int i = 101; i >= 1; --i)
        many << u"/m/%1.png"_s.arg(i);
    for (int i = 1; i <= 100; ++i)
        first_hundred << u"/m/%1.png"_s.arg(i);
    QTest::newRow("the first hundred of a batch")
        << QStringList() << many << -1 << first_hundred << 101;
    const QStringList ninety_eight = first_hundred.mid(0, 98);
    QTest::newRow("the batch's first that fit")
        << ninety_eight << QStringList{u"/n/c.png"_s, u"/n/a.png"_s, u"/n/b.png"_s} << 0
        << QStringList{u"/n/a.png"_s, u"/n/b.png"_s} + ninety_eight << 101;
}

void PictureListModelTest::additionsKeepCountAndEntryInStep()
{
    QFETCH(QStringList, present);
    QFETCH(QStringList, batch);
    QFETCH(int, at);
    QFETCH(QStringList, kept);
    QFETCH(int, offered);
    CheckedModel checked;
    PictureListModel &model = checked.model;
    model.add_pictures(present);
    const QString entry_before = model.entry_text().get();
    // Whoever follows one of them already sees the other two changed.
    QStringList seen;
    model.count().observe([&](int count) {
        seen << u"count %1, %2 listed, entry \"%3\""_s.arg(count)
                    .arg(model.pictures().size())
                    .arg(model.entry_text().get());
    });
    model.entry_text().observe([&](const QString &text) {
        seen << u"entry \"%1\", %2 listed, count %3"_s.arg(text)
                    .arg(model.pictures().size())
                    .arg(model.count().get());
    });
    QSignalSpy added(&model, &PictureListModel::pictures_added);

    model.add_pictures(batch, at);

    const auto size = kept.size();
    const QString entry = u"%1 picture(s) selected"_s.arg(size);
    QCOMPARE(model.pictures(), kept);
    QCOMPARE(seen,
             (QStringList{u"count %1, %1 listed, entry \"%2\""_s.arg(size).arg(entry_before),
                          u"entry \"%1\", %2 listed, count %2"_s.arg(entry).arg(size)}));
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.first().first().toInt(), offered);
    for (int row = 0; row < size; ++row) {
        const QModelIndex index = model.index(row);
        QCOMPARE(model.data(index, Qt::UserRole).toString(), kept[row]);
        QCOMPARE(model.data(index, Qt::DisplayRole).toString(), kept[row].section(u'/', -1));
    }
}

void PictureListModelTest::rearrangingMovesThePicturesAndTheirIndexes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("destination");
    QTest::addColumn<QStringList>("expected"); // from a b c d e

    const auto order = [](const char *letters) {
        QStringList names;
        for (const char *c = letters; *c; ++c)
            names << QString(QLatin1Char(*c)) + u".png"_s;
        return names;
    };
    QTest::newRow("drag one down") << u"drag"_s << QList<int>{0} << 3 << order("bcade");
    QTest::newRow("drag two apart to the top")
        << u"drag"_s << QList<int>{3, 1} << 0 << order("bdace");
    QTest::newRow("drag two to the end") << u"drag"_s << QList<int>{0, 2} << 5 << order("bdeac");
    QTest::newRow("drag onto themselves") << u"drag"_s << QList<int>{1, 2} << 2 << order("abcde");
    QTest::newRow("drag past the next one") << u"drag"_s << QList<int>{1, 2} << 4 << order("adbce");
    QTest::newRow("view's row move up") << u"moveRows"_s << QList<int>{2, 3} << 1 << order("acdbe");
    QTest::newRow("view's row move down")
        << u"moveRows"_s << QList<int>{0, 1} << 4 << order("cdabe");
    QTest::newRow("up, the top one stays") << u"up"_s << QList<int>{0, 2} << 0 << order("acbde");
    QTest::newRow("up together") << u"up"_s << QList<int>{2, 3} << 0 << order("acdbe");
    QTest::newRow("down, the bottom ones stay")
        << u"down"_s << QList<int>{3, 4} << 0 << order("abcde");
    QTest::newRow("down apart") << u"down"_s << QList<int>{0, 2} << 0 << order("badce");
    QTest::newRow("remove first and last") << u"remove"_s << QList<int>{4, 0} << 0 << order("bcd");
    QTest::newRow("sort by name") << u"name"_s << QList<int>{} << 0 << order("abcde");
}

void PictureListModelTest::rearrangingMovesThePicturesAndTheirIndexes()
{
    QFETCH(QString, how);
    QFETCH(QList<int>, rows);
    QFETCH(int, destination);
    QFETCH(QStringList, expected);
    CheckedModel checked;
    PictureListModel &model = checked.model;
    const QStringList letters{u"a.png"_s, u"b.png"_s, u"c.png"_s, u"d.png"_s, u"e.png"_s};
    if (how == u"name"_s) { // e a b c d: each batch after the ones before
        model.add_pictures(paths_in(u"/p"_s, letters.mid(4)));
        model.add_pictures(paths_in(u"/p"_s, letters.mid(0, 4)));
    } else {
        model.add_pictures(paths_in(u"/p"_s, letters));
    }
    // Indexes as views hold them (selection, current row), with the picture each was on.
    QList<std::pair<QPersistentModelIndex, QString>> followed;
    for (int row = 0; row < model.rowCount(); ++row)
        followed.append({QPersistentModelIndex(model.index(row)), names_of(model)[row]});
    QSignalSpy counts(&model, &PictureListModel::pictures_added);
    const QStringList before = names_of(model);

    if (how == u"drag"_s) {
        QModelIndexList indexes;
        for (int row : rows)
            indexes << model.index(row);
        std::unique_ptr<QMimeData> data(model.mimeData(indexes));
        QVERIFY(model.canDropMimeData(data.get(), Qt::MoveAction, destination, 0, {}));
        QVERIFY(model.dropMimeData(data.get(), Qt::MoveAction, destination, 0, {}));
    } else if (how == u"moveRows"_s) {
        QVERIFY(model.moveRows({}, rows.first(), static_cast<int>(rows.size()), {}, destination));
    } else if (how == u"up"_s) {
        model.move_up(rows);
    } else if (how == u"down"_s) {
        model.move_down(rows);
    } else if (how == u"remove"_s) {
        model.remove_pictures(rows);
    } else {
        model.sort_by_name();
    }

    QCOMPARE(names_of(model), expected);
    QCOMPARE(model.count().get(), expected.size());
    QCOMPARE(model.entry_text().get(), u"%1 picture(s) selected"_s.arg(expected.size()));
    // They go with their pictures; those of removed pictures are gone.
    for (const auto &[index, name] : followed) {
        QCOMPARE(index.isValid(), expected.contains(name));
        if (index.isValid())
            QCOMPARE(expected[index.row()], name);
    }
    QCOMPARE(counts.size(), 0);

    // Undone, the list is as before (a change that changed nothing is no step: the addition
    // is undone instead); the indexes kept go with their pictures. Redone, as after.
    QVERIFY(model.undo());
    const QStringList undone = expected == before ? QStringList() : before;
    QCOMPARE(names_of(model), undone);
    QCOMPARE(model.entry_text().get(), u"%1 picture(s) selected"_s.arg(undone.size()));
    for (const auto &[index, name] : followed) {
        if (index.isValid())
            QCOMPARE(undone[index.row()], name);
    }
    QVERIFY(model.redo());
    QCOMPARE(names_of(model), expected == before ? before : expected);
}

void PictureListModelTest::undoRestoresPicturesListedTwice_data()
{
    QTest::addColumn<int>("removed");
    QTest::addColumn<QStringList>("after"); // from a b a c
    QTest::newRow("the first of two") << 0 << texts({"b.png", "a.png", "c.png"});
    QTest::newRow("the second of two") << 2 << texts({"a.png", "b.png", "c.png"});
}

void PictureListModelTest::undoRestoresPicturesListedTwice()
{
    QFETCH(int, removed);
    QFETCH(QStringList, after);
    CheckedModel checked;
    PictureListModel &model = checked.model;
    const QStringList listed = texts({"a.png", "b.png", "a.png", "c.png"});
    for (const QString &name : listed)
        model.add_pictures(paths_in(u"/p"_s, {name}));
    model.remove_pictures({removed});
    QCOMPARE(names_of(model), after);
    QVERIFY(model.undo());
    QCOMPARE(names_of(model), listed);
    QCOMPARE(model.count().get(), 4);
    QVERIFY(model.redo());
    QCOMPARE(names_of(model), after);
    QVERIFY(!model.redo());
}

void PictureListModelTest::droppedFilesGoWhereDroppedOrBackToTheWindow()
{
    TestWindow w; // for its world's video
    CheckedModel checked;
    PictureListModel &model = checked.model;
    model.add_pictures(paths_in(u"/p"_s, {u"a.png"_s, u"b.png"_s}));
    QSignalSpy elsewhere(&model, &PictureListModel::other_files_dropped);
    QSignalSpy added(&model, &PictureListModel::pictures_added);
    const QString first = w.world.path(u"drop/y.png"_s);
    const QString second = w.world.path(u"drop/z.png"_s);
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::red);
    QVERIFY(small.save(first) && small.save(second));

    QMimeData pictures;
    pictures.setUrls({QUrl::fromLocalFile(second), QUrl::fromLocalFile(first)});
    QVERIFY(model.canDropMimeData(&pictures, Qt::CopyAction, 1, 0, {}));
    QVERIFY(model.dropMimeData(&pictures, Qt::CopyAction, 1, 0, {}));
    QStringList expected{u"/p/a.png"_s, first, second, u"/p/b.png"_s};
    QCOMPARE(model.pictures(), expected);
    QCOMPARE(added.size(), 1);

    // Dropped onto a row (no row between), they go before it.
    QVERIFY(model.dropMimeData(&pictures, Qt::CopyAction, -1, -1, model.index(0)));
    QCOMPARE(model.pictures().mid(0, 3), (QStringList{first, second, u"/p/a.png"_s}));

    QMimeData video;
    video.setUrls({QUrl::fromLocalFile(w.video)});
    QVERIFY(model.dropMimeData(&video, Qt::CopyAction, 0, 0, {}));
    QCOMPARE(model.rowCount(), 6);
    QCOMPARE(elsewhere.size(), 1);
    QCOMPARE(elsewhere.first().first().toStringList(), QStringList{w.video});

    QMimeData text;
    text.setText(u"/p/a.png"_s);
    QVERIFY(!model.canDropMimeData(&text, Qt::CopyAction, 0, 0, {}));
    QVERIFY(!model.dropMimeData(&text, Qt::CopyAction, 0, 0, {}));
    QCOMPARE(model.rowCount(), 6);
}

void PictureListModelTest::thumbnailsAreMadeWhileTheEventLoopRuns()
{
    // Each read waits for a timer of the window's thread: made on that thread, it would wait
    // for itself, and give up with nothing read.
    QSemaphore timer_fired;
    std::atomic<int> reads_waited{0};
    std::atomic<int> reads_gave_up{0};
    CheckedModel checked([&](const QString &, QSize box) {
        if (timer_fired.tryAcquire(1, EVENTS_WAIT_MS))
            ++reads_waited;
        else
            ++reads_gave_up;
        QImage image(box / 2, QImage::Format_RGB32);
        image.fill(Qt::green);
        return image;
    });
    PictureListModel &model = checked.model;
    model.add_pictures(paths_in(u"/p"_s, {u"a.png"_s, u"b.png"_s, u"c.png"_s}));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(model.data(model.index(row), PictureListModel::THUMBNAIL_READY_ROLE), false);
        const QImage placeholder = model.data(model.index(row), Qt::DecorationRole).value<QImage>();
        QCOMPARE(placeholder.size(), PictureListModel::THUMBNAIL_BOX);
        QCOMPARE(placeholder.pixelColor(10, 10), QColor(FIELD));
    }
    QTimer::singleShot(0, [&] { timer_fired.release(3); });
    QTRY_VERIFY_WITH_TIMEOUT(changed.size() == 3, 2 * EVENTS_WAIT_MS);
    QCOMPARE(reads_waited.load(), 3);
    QCOMPARE(reads_gave_up.load(), 0);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(model.data(model.index(row), PictureListModel::THUMBNAIL_READY_ROLE), true);
        const QImage made = model.data(model.index(row), Qt::DecorationRole).value<QImage>();
        QCOMPARE(made.size(), PictureListModel::THUMBNAIL_BOX / 2);
    }
    // Made once: asking again reads nothing more.
    model.data(model.index(0), Qt::DecorationRole);
    QTest::qWait(0);
    QCOMPARE(reads_waited.load() + reads_gave_up.load(), 3);
}

void PictureListModelTest::thumbnailIsTheUprightPicture()
{
    TestWorld world;
    const QString turned = world.file(u"turned.jpg"_s, turned_jpeg());
    // Named as a PNG, read by its content.
    const QString big = world.path(u"big.png"_s);
    QImage large(4000, 3000, QImage::Format_RGB32);
    large.fill(Qt::yellow);
    QVERIFY(large.save(big, "JPEG"));
    const QString broken = world.file(u"broken.jpg"_s, "no picture");
    CheckedModel checked;
    PictureListModel &model = checked.model;
    model.add_pictures({turned, big, broken}); // in natural order: big, broken, turned
    for (int row = 0; row < 3; ++row)
        model.data(model.index(row), Qt::DecorationRole);
    for (int row = 0; row < 3; ++row) {
        QTRY_VERIFY_WITH_TIMEOUT(
            model.data(model.index(row), PictureListModel::THUMBNAIL_READY_ROLE).toBool(),
            EVENTS_WAIT_MS);
    }
    const auto thumbnail = [&](int row) {
        return model.data(model.index(row), Qt::DecorationRole).value<QImage>();
    };
    // 20×40 upright, fitted into 48×36: 18×36, red above blue, in the middle of a clear box.
    QCOMPARE(thumbnail(2).size(), PictureListModel::THUMBNAIL_BOX);
    const QColor top = thumbnail(2).pixelColor(24, 4);
    const QColor bottom = thumbnail(2).pixelColor(24, 31);
    QVERIFY2(top.red() > 200 && top.blue() < 60, qPrintable(top.name()));
    QVERIFY2(bottom.blue() > 200 && bottom.red() < 60, qPrintable(bottom.name()));
    QCOMPARE(thumbnail(2).pixelColor(14, 18).alpha(), 0);
    QCOMPARE(thumbnail(2).pixelColor(15, 18).alpha(), 255);
    QCOMPARE(thumbnail(2).pixelColor(32, 18).alpha(), 255);
    QCOMPARE(thumbnail(2).pixelColor(33, 18).alpha(), 0);
    // 4000×3000 fills the box.
    QCOMPARE(thumbnail(0).pixelColor(0, 0).name(), QColor(Qt::yellow).name());
    QCOMPARE(thumbnail(0).pixelColor(47, 35).name(), QColor(Qt::yellow).name());
    // A file that is no picture shows the crossed placeholder.
    QCOMPARE(thumbnail(1).size(), PictureListModel::THUMBNAIL_BOX);
    QCOMPARE(thumbnail(1).pixelColor(0, 0), QColor(MUTED));
}

void PictureListModelTest::removedPicturesThumbnailsAreDroppedAndShownNowhere_data()
{
    QTest::addColumn<QList<int>>("removed"); // of a, b, c, d, while a is being read
    QTest::addColumn<QStringList>("read");

    QTest::newRow("two of four") << QList<int>{0, 2} << QStringList{u"a"_s, u"b"_s, u"d"_s, u"e"_s};
    QTest::newRow("all") << QList<int>{0, 1, 2, 3} << QStringList{u"a"_s, u"e"_s};
}

void PictureListModelTest::removedPicturesThumbnailsAreDroppedAndShownNowhere()
{
    QFETCH(QList<int>, removed);
    QFETCH(QStringList, read);
    // One thread, so a's read is under way while the others wait their turn. Each thumbnail
    // is in its picture's own colour.
    const QHash<QString, QColor> colours{{u"a"_s, Qt::red},
                                         {u"b"_s, Qt::green},
                                         {u"c"_s, Qt::blue},
                                         {u"d"_s, Qt::yellow},
                                         {u"e"_s, Qt::cyan}};
    QSemaphore gate;
    std::atomic<int> waiting{0};
    QMutex mutex;
    QStringList reads;
    CheckedModel checked(
        [&](const QString &path, QSize box) {
            const QString name = path.section(u'/', -1).section(u'.', 0, 0);
            ++waiting;
            gate.acquire();
            const QMutexLocker lock(&mutex);
            reads << name;
            QImage image(box, QImage::Format_RGB32);
            image.fill(colours.value(name));
            return image;
        },
        1);
    PictureListModel &model = checked.model;
    model.add_pictures(paths_in(u"/p"_s, {u"a.png"_s, u"b.png"_s, u"c.png"_s, u"d.png"_s}));
    for (int row = 0; row < 4; ++row)
        model.data(model.index(row), Qt::DecorationRole);
    QTRY_COMPARE_WITH_TIMEOUT(waiting.load(), 1, EVENTS_WAIT_MS);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    model.remove_pictures(removed);
    // Asked for after the others, on the same thread: once it is made, they have had their turn.
    model.add_pictures({u"/p/e.png"_s});
    model.data(model.index(model.rowCount() - 1), Qt::DecorationRole);
    gate.release(100);
    QTRY_VERIFY_WITH_TIMEOUT(
        model.data(model.index(model.rowCount() - 1), PictureListModel::THUMBNAIL_READY_ROLE)
            .toBool(),
        EVENTS_WAIT_MS);

    {
        const QMutexLocker lock(&mutex);
        QCOMPARE(reads, read);
    }
    const auto colour_of = [&](int row) {
        return model.data(model.index(row), Qt::DecorationRole).value<QImage>().pixelColor(0, 0);
    };
    const auto name_of = [&](int row) { return names_of(model)[row].section(u'.', 0, 0); };
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(colour_of(row), colours[name_of(row)]);
    // Each listed picture's row changed once; a's thumbnail came for no row.
    QStringList changed_rows;
    for (const QList<QVariant> &signal : changed)
        changed_rows << name_of(signal.first().toModelIndex().row());
    QStringList listed = changed_rows;
    for (int row = 0; row < model.rowCount(); ++row)
        listed.removeOne(name_of(row));
    QCOMPARE(changed_rows.size(), model.rowCount());
    QCOMPARE(listed, QStringList());
    // It was kept under its file: listed again, it is there at once.
    model.add_pictures({u"/p/a.png"_s});
    const int again = model.rowCount() - 1;
    QCOMPARE(model.data(model.index(again), PictureListModel::THUMBNAIL_READY_ROLE), true);
    QCOMPARE(colour_of(again), QColor(Qt::red));
}

void PictureListModelTest::pathRowShowsItsValueAndAsksForItsChooser()
{
    TextValue path{u"/start"_s};
    QWidget parent;
    PathRow row(&parent, u"Video"_s, path, u"Choose video"_s);
    QSignalSpy asked(&row, &PathRow::choose_requested);
    QLineEdit *entry = find_one<QLineEdit>(&row, u"path_entry"_s);
    QPushButton *button = find_one<QPushButton>(&row, u"choose_button"_s);
    QVERIFY(entry && button);
    QCOMPARE(entry->text(), u"/start"_s);
    path.set(u"/from/code"_s);
    QCOMPARE(entry->text(), u"/from/code"_s);
    QVERIFY(asked.isEmpty());
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(asked.size(), 2);
    // The row asks; only a chooser changes the value.
    QCOMPARE(path.get(), u"/from/code"_s);
}

TAVIMO_WINDOW_TEST_MAIN(PictureListModelTest)
#include "picture_list_model_test.moc"
