// Measures the window's preview from a change to the picture shown, for a 1080p and a 4K
// clip: the time from moving the scrubber (or choosing the video) until the preview shows
// the new frame, which holds the wait that gathers rapid changes, FFmpeg's render and the
// reading of the PNG; and the event loop's longest stall meanwhile (the longest gap between
// two turns of a zero-interval timer), which says whether the window ever waits. A drag of
// the scrubber, twenty moves in quick succession, is timed from its last move.
// Usage: QT_QPA_PLATFORM=offscreen bench_window_preview [ffmpeg] [seconds] [folder]
#include "app/desktop/qt_desktop.h"
#include "app/shared/preview_picture.h"
#include "app/shared/preview_render.h"
#include "app/window/tavimo_app.h"
#include "bench/bench_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int MOMENTS = 7;
constexpr int DRAG_MOVES = 20;
constexpr int RENDER_WAIT_MS = 120000;

// The longest gap between two turns of the event loop while it runs.
class StallWatch
{
public:
    StallWatch()
    {
        m_clock.start();
        QObject::connect(&m_ticks, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.restart());
        });
        m_ticks.start(0);
    }
    qint64 longest() const { return m_longest; }

private:
    QTimer m_ticks;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// Milliseconds from `change` to the preview's next picture; -1 when none came.
template <typename Change>
qint64 until_shown(PreviewRender *render, Change change)
{
    QSignalSpy shown(render, &PreviewRender::shown);
    QElapsedTimer clock;
    clock.start();
    change();
    if (!shown.wait(RENDER_WAIT_MS))
        return -1;
    return clock.elapsed();
}

struct Figures
{
    QList<qint64> moves;
    qint64 chosen = -1;
    qint64 drag = -1;
};

Figures measure(TavimoApp &window, const QString &clip, int seconds)
{
    auto *render = window.findChild<PreviewRender *>(QStringLiteral("video_preview_render"));
    auto *scrubber = window.findChild<QSlider *>(QStringLiteral("preview_scrubber"));
    Figures figures;
    figures.chosen = until_shown(render, [&] { window.video_path.set(clip); });
    // The scrubber spans the clip once its length is known.
    if (!QTest::qWaitFor([&] { return scrubber->maximum() > 0; }, RENDER_WAIT_MS))
        say(QStringLiteral("the length of the clip was not learnt"));
    for (int i = 0; i < MOMENTS; ++i) {
        const int at = static_cast<int>(seconds * 1000 * (i + 0.5) / MOMENTS) + 770;
        figures.moves << until_shown(render, [&] { scrubber->setValue(at); });
    }
    figures.drag = until_shown(render, [&] {
        for (int i = 0; i < DRAG_MOVES; ++i) {
            scrubber->setValue(scrubber->value() + 97);
            QTest::qWait(10);
        }
    });
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QTemporaryDir scratch;
    const BenchArgs given = bench_args(QCoreApplication::arguments(), 30, scratch.path());
    if (given.ffmpeg.isEmpty() || given.amount < 2) {
        say(QStringLiteral("usage: bench_window_preview [ffmpeg] [seconds] [folder]"));
        return 2;
    }
    say(QStringLiteral("cores (ideal thread count): %1; %2 scrubber moves, 16:9 preset, black bars")
            .arg(QThread::idealThreadCount())
            .arg(MOMENTS));
    for (const auto &[name, size] :
         {std::pair{QStringLiteral("1080p"), QStringLiteral("1920x1080")},
          std::pair{QStringLiteral("4K"), QStringLiteral("3840x2160")}}) {
        const QString clip = given.root + QStringLiteral("/clip_%1.mp4").arg(name);
        say(QStringLiteral("making a %1 s %2 clip ...").arg(given.amount).arg(name));
        if (run_job(given.ffmpeg,
                    make_clip_plan(
                        clip, size, given.amount, {QStringLiteral("-g"), QStringLiteral("60")}),
                    1) < 0)
            return 1;
        TavimoApp window(std::make_unique<QtDesktop>());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            say(QStringLiteral("the window was not shown"));
        const StallWatch stalls;
        const Figures figures = measure(window, clip, given.amount);
        QList<qint64> moves = figures.moves;
        std::sort(moves.begin(), moves.end());
        if (figures.chosen < 0 || figures.drag < 0 || moves.first() < 0) {
            say(QStringLiteral("a render did not come"));
            return 1;
        }
        say(QStringLiteral("%1: video chosen to shown %2; scrubber moved to shown: median %3, "
                           "slowest %4; end of a drag to shown %5; longest event-loop stall %6")
                .arg(name,
                     seconds(figures.chosen),
                     seconds(moves[moves.size() / 2]),
                     seconds(moves.last()),
                     seconds(figures.drag),
                     seconds(stalls.longest())));
    }
    return 0;
}
