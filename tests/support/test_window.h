#pragma once

#include "app/blocks/theme.h"
#include "app/window/tavimo_app.h"
#include "tests/support/job_rows.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/test_main.h"
#include "tests/support/test_world.h"
#include "tests/support/texts.h"

#include <QApplication>
#include <QTest>

#include <memory>

// What a test window starts with beyond the program's own defaults.
struct WindowSetup
{
    bool fake_ffmpeg = false;            // the fake FFmpeg helper in the current folder
    bool real_ffmpeg = false;            // Debian's ffmpeg on the search path
    bool output_in_world = false;        // the output folder is the world's "out"
    QString temporary_folder = u"tmp"_s; // the system's temporary folder, below the root
    // The remembered settings; "" for a file of the world's own, where the user's
    // configuration folder would have it ("{home}/.config/Orlenta/Tavimo.conf").
    QString settings_file{};
};

// The one window fixture: a window on a scripted desktop, over a world of its own (home,
// current folder, temporary folder "tmp", empty search path), with a video and a thumbnail
// picture in "media" and an output folder "out" that does not exist yet. The scripted
// desktop's journal also records every status text. Settings are remembered in the world,
// never in the configuration folder of whoever runs the tests.
class TestWindow
{
public:
    explicit TestWindow(const WindowSetup &setup = {});
    ~TestWindow();
    TestWindow(const TestWindow &) = delete;
    TestWindow &operator=(const TestWindow &) = delete;

    // `text` with "{root}", "{home}", "{cwd}", "{out}", "{video}" and "{picture}" put in.
    QString filled(QString text) const;
    QStringList filled(QStringList texts) const;
    // Every entry below the world's root, to show that nothing was written.
    QStringList entries() const;
    // The files in the output folder, and whatever is left in the temporary folders (the
    // system's and the program's own under the cache).
    QStringList outputs() const;
    QStringList temporary_leftovers() const;
    // The fake FFmpeg's runs that wrote into the output folder, as plan_runs() shows them.
    QList<QStringList> export_runs() const;
    // Chooses pictures "pics/{name}" for the slideshow, made as small files except those
    // named "missing:{name}", which are chosen but do not exist.
    // Both go through the picture chooser, as the user's choice does, in natural order.
    void choose_pictures(const QStringList &names);
    void choose_picture_files(const QStringList &paths);
    // Shows the window and waits until it is on the screen.
    void show();

    TestWorld world;
    const QString video;
    const QString picture;
    const QString out;
    const QString tmp;
    const QString settings_file;
    std::unique_ptr<FakeFfmpeg> fake;
    ScriptedDesktop *desktop = nullptr;
    std::unique_ptr<TavimoApp> owned_app;
    TavimoApp &app;

private:
    QByteArray m_old_tmpdir;
};

// The offscreen platform's one screen, 1920×1080 instead of its own 800×600, smaller than
// the window may be; call before the application is made.
void use_desktop_sized_screen();

// The one widget of type W named `name` inside `root`. None or more than one fails the test,
// and gives nullptr.
template <typename W>
W *find_one(const QObject *root, const QString &name)
{
    const QList<W *> found = root->findChildren<W *>(name);
    if (found.size() == 1)
        return found.first();
    QTest::qFail(qPrintable(QStringLiteral("%1 widgets named \"%2\"").arg(found.size()).arg(name)),
                 __FILE__,
                 __LINE__);
    return nullptr;
}

// QTEST_MAIN with the program's font substitution and the strict message handler.
#define TAVIMO_WINDOW_TEST_MAIN(TestClass)                                                         \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        use_desktop_sized_screen();                                                                \
        QApplication application(argc, argv);                                                      \
        install_strict_message_handler();                                                          \
        install_font_substitution();                                                               \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
