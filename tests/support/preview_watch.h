#pragma once

#include "app/shared/preview_picture.h"
#include "app/shared/preview_render.h"

#include <QSignalSpy>
#include <QTest>

// A render of the real FFmpeg takes a fraction of a second; only a fault takes this long.
inline constexpr int RENDER_WAIT_MS = 60000;

// The render of one preview and what it has shown so far.
struct PreviewWatch
{
    PreviewWatch(PreviewRender *watched, PreviewPicture *shown_in)
        : render(watched)
        , picture(shown_in)
        , shown(watched, &PreviewRender::shown)
        , failed(watched, &PreviewRender::failed)
    {}

    // Waits until the render has ended what it was last asked for, with a picture or a text
    // since the last time it settled.
    bool settle()
    {
        const bool ended = QTest::qWaitFor(
            [&] { return !render->busy() && shown.count() + failed.count() > seen; },
            RENDER_WAIT_MS);
        if (!ended)
            qWarning("the preview was not rendered within %d ms", RENDER_WAIT_MS);
        seen = shown.count() + failed.count();
        return ended;
    }

    PreviewRender *render;
    PreviewPicture *picture;
    QSignalSpy shown;
    QSignalSpy failed;
    qsizetype seen = 0;
};
