// Measures how long the window's event loop stands still at most while the picture list makes
// the thumbnails of 100 pictures of 4000×3000: the list model and its view as the window has
// them, every row's thumbnail asked for at once, a 1 ms timer noting the longest gap between
// its ticks until the last thumbnail arrived. For scale it also prints the time all of them
// take read one after another on the event loop's thread (the stall the window would have
// without the background), and the time one picture takes decoded whole.
// Usage: bench_thumbnail_stall [ffmpeg] [pictures] [folder]
#include "app/slideshow/picture_list_model.h"
#include "app/slideshow/picture_list_view.h"
#include "bench/bench_support.h"
#include "pictures/picture_thumbnail.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace {

struct Stall
{
    qint64 longest_ms = 0;
    qint64 longest_at_ms = 0; // when it began
    qint64 all_made_ms = 0;
    void note(qint64 from, qint64 to)
    {
        if (to - from > longest_ms) {
            longest_ms = to - from;
            longest_at_ms = from;
        }
    }
};

Stall measure_list(const QStringList &pictures)
{
    PictureListModel model;
    PictureListView view(nullptr, model);
    view.resize(600, 400);
    view.show();
    model.add_pictures(pictures);
    int made = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++made; });
    QElapsedTimer clock;
    clock.start();
    qint64 last_tick = 0;
    Stall stall;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        stall.note(last_tick, now);
        last_tick = now;
    });
    ticks.start(1);
    for (int row = 0; row < model.rowCount(); ++row)
        model.data(model.index(row), Qt::DecorationRole);
    while (made < model.rowCount())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    stall.all_made_ms = clock.elapsed();
    // The gap up to the last thumbnail's arrival counts too.
    stall.note(last_tick, clock.elapsed());
    return stall;
}

qint64 one_after_another(const QStringList &pictures)
{
    QElapsedTimer clock;
    clock.start();
    for (const QString &picture : pictures)
        read_picture_thumbnail(picture, PictureListModel::THUMBNAIL_BOX);
    return clock.elapsed();
}

qint64 whole_decode(const QString &picture)
{
    QElapsedTimer clock;
    clock.start();
    const QImage whole(picture);
    return whole.isNull() ? -1 : clock.elapsed();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir scratch;
    const BenchArgs given = bench_args(QCoreApplication::arguments(), 100, scratch.path());
    const QString folder = given.root + QStringLiteral("/pictures");
    QDir().mkpath(folder);
    if (given.ffmpeg.isEmpty() || given.amount < 1) {
        say(QStringLiteral("usage: bench_thumbnail_stall [ffmpeg] [pictures] [folder]"));
        return 2;
    }
    const int cores = QThread::idealThreadCount();
    say(QStringLiteral("making %1 pictures of 4000x3000 in %2 ...").arg(given.amount).arg(folder));
    if (run_job(given.ffmpeg, make_pictures_plan(folder, given.amount), cores) < 0)
        return 1;
    QStringList pictures;
    for (int i = 1; i <= given.amount; ++i)
        pictures << numbered(folder, QStringLiteral("picture"), i, QStringLiteral("jpg"));

    const Stall stall = measure_list(pictures);
    const qint64 sequential = one_after_another(pictures);
    say(QStringLiteral("cores (ideal thread count): %1, pictures: %2")
            .arg(cores)
            .arg(given.amount));
    say(QStringLiteral("picture list, every thumbnail made: %1").arg(seconds(stall.all_made_ms)));
    say(QStringLiteral("longest event-loop stall meanwhile: %1 ms, from %2 ms on")
            .arg(stall.longest_ms)
            .arg(stall.longest_at_ms));
    say(QStringLiteral("the same thumbnails one after another on one thread: %1")
            .arg(seconds(sequential)));
    say(QStringLiteral("one picture decoded whole: %1 ms").arg(whole_decode(pictures.first())));
    return 0;
}
