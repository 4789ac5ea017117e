#include "tests/support/test_window.h"

#include <limits>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

std::unique_ptr<TavimoApp> scripted_app(ScriptedDesktop *&desktop, const QString &settings_file)
{
    auto owned = std::make_unique<ScriptedDesktop>();
    desktop = owned.get();
    return std::make_unique<TavimoApp>(std::move(owned), settings_file);
}

QStringList entries_of(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

void use_desktop_sized_screen()
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    // Read when the application starts; removed when the test program ends.
    static const QTemporaryDir folder;
    QFile config(folder.filePath(u"screens.json"_s));
    if (!config.open(QIODevice::WriteOnly) ||
        !config.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0,)"
                      R"( "width": 1920, "height": 1080}]})"))
        qFatal("The offscreen screen's settings could not be written.");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
}

TestWindow::TestWindow(const WindowSetup &setup)
    : video(world.file(u"media/My Clip (final).mp4"_s))
    , picture(world.file(u"media/cover.png"_s))
    , out(world.root() + u"/out"_s)
    , tmp(world.root() + u"/"_s + setup.temporary_folder)
    , settings_file(setup.settings_file.isEmpty() ? world.home() + u"/.config/Orlenta/Tavimo.conf"_s
                                                  : setup.settings_file)
    , fake(setup.fake_ffmpeg ? std::make_unique<FakeFfmpeg>(world.cwd()) : nullptr)
    , owned_app(scripted_app(desktop, settings_file))
    , app(*owned_app)
    , m_old_tmpdir(qgetenv("TMPDIR"))
{
    QDir().mkpath(tmp);
    qputenv("TMPDIR", tmp.toLocal8Bit());
    // The program checks every output, so the fake writes files that pass.
    if (fake)
        fake->set_content(u"whole"_s);
    if (setup.real_ffmpeg)
        world.put_real_ffmpeg_on_path();
    if (setup.output_in_world)
        app.output_folder.set(out);
    desktop->watch_status(app.status);
    // Cancel acts at once however slow the machine; the tests of its question lower this.
    app.cancel_asks_after_ms = std::numeric_limits<int>::max();
}

TestWindow::~TestWindow()
{
    owned_app.reset();
    qputenv("TMPDIR", m_old_tmpdir);
}

QString TestWindow::filled(QString text) const
{
    return text.replace(u"{root}"_s, world.root())
        .replace(u"{home}"_s, world.home())
        .replace(u"{cwd}"_s, world.cwd())
        .replace(u"{out}"_s, out)
        .replace(u"{video}"_s, video)
        .replace(u"{picture}"_s, picture);
}

QStringList TestWindow::filled(QStringList texts) const
{
    for (QString &text : texts)
        text = filled(text);
    return texts;
}

QStringList TestWindow::entries() const
{
    QStringList found;
    QDirIterator it(world.root(),
                    QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    found.sort();
    return found;
}

QStringList TestWindow::outputs() const
{
    return QDir(out).entryList(QDir::Files);
}

QStringList TestWindow::temporary_leftovers() const
{
    return entries_of(tmp) + entries_of(world.own_cache());
}

QList<QStringList> TestWindow::export_runs() const
{
    QList<QStringList> runs;
    for (const QStringList &run : fake->plan_runs()) {
        if (run.last().startsWith(out))
            runs << run;
    }
    return runs;
}

void TestWindow::choose_pictures(const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names) {
        if (name.startsWith(u"missing:"_s))
            paths << world.path(u"pics/"_s + name.mid(8));
        else
            paths << world.file(u"pics/"_s + name);
    }
    choose_picture_files(paths);
}

void TestWindow::choose_picture_files(const QStringList &paths)
{
    // What the chooser itself writes down is the test's setup, not what it checks.
    const qsizetype journal = desktop->journal.size();
    const qsizetype filters = desktop->chooser_filters.size();
    const qsizetype folders = desktop->start_folders.size();
    desktop->files_answers.enqueue(paths);
    app.choose_images();
    desktop->journal.resize(journal);
    desktop->chooser_filters.resize(filters);
    desktop->start_folders.resize(folders);
}

void TestWindow::show()
{
    app.show();
    if (!QTest::qWaitForWindowExposed(&app, EVENTS_WAIT_MS))
        qWarning("window not exposed");
}
