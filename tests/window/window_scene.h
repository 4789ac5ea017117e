#pragma once

#include "app/tavimo_app.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/test_world.h"

#include <QDir>
#include <QDirIterator>

#include <memory>

// A window over a world of its own: the fake FFmpeg in the current folder, a video and a
// thumbnail picture in "media", and an output folder "out" that does not exist yet. The
// journal of the scripted desktop records the status line too.
class WindowScene
{
public:
    WindowScene()
        : fake(world.cwd())
        , app(scripted())
        , video(world.file(QStringLiteral("media/My Clip (final).mp4")))
        , picture(world.file(QStringLiteral("media/cover.png")))
        , out(world.root() + QStringLiteral("/out"))
    {
        desktop->watch_status(app.status);
        app.output_folder.set(out);
    }

    // `text` with "{root}", "{home}", "{cwd}", "{out}", "{video}" and "{picture}" put in.
    QString filled(QString text) const
    {
        return text.replace(QStringLiteral("{root}"), world.root())
            .replace(QStringLiteral("{home}"), world.home())
            .replace(QStringLiteral("{cwd}"), world.cwd())
            .replace(QStringLiteral("{out}"), out)
            .replace(QStringLiteral("{video}"), video)
            .replace(QStringLiteral("{picture}"), picture);
    }
    QStringList filled(QStringList texts) const
    {
        for (QString &text : texts)
            text = filled(text);
        return texts;
    }

    // Every entry below the world's root, to show that nothing was written.
    QStringList entries() const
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
