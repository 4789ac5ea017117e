#pragma once

#include "app/tavimo_app.h"
#include "tests/support/scripted_desktop.h"

#include <initializer_list>

// The window on a scripted desktop whose journal also records every status text.
struct TestWindow
{
    std::unique_ptr<ScriptedDesktop> owner = std::make_unique<ScriptedDesktop>();
    ScriptedDesktop *desktop = owner.get();
    TavimoApp app{std::move(owner)};
    TestWindow() { desktop->watch_status(app.status); }
};

// A list of texts from UTF-8 literals, which keeps tables short.
inline QStringList texts(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}
