#include "media/plans/slideshow_look.h"

#include "media/plans/frame_grid.h"
#include "media/texts/number_text.h"

#include <cmath>

QString transition_key(Transition transition)
{
    return transition == Transition::Crossfade ? QStringLiteral("crossfade")
                                               : QStringLiteral("none");
}

std::optional<Transition> transition_keyed(const QString &key)
{
    for (const Transition transition : {Transition::None, Transition::Crossfade}) {
        if (key == transition_key(transition))
            return transition;
    }
    return std::nullopt;
}

QString motion_key(Motion motion)
{
    switch (motion) {
    case Motion::None:
        break;
    case Motion::Zoom:
        return QStringLiteral("zoom");
    case Motion::Pan:
        return QStringLiteral("pan");
    }
    return QStringLiteral("none");
}

std::optional<Motion> motion_keyed(const QString &key)
{
    for (const Motion motion : {Motion::None, Motion::Zoom, Motion::Pan}) {
        if (key == motion_key(motion))
            return motion;
    }
    return std::nullopt;
}

std::optional<QString> look_failure(const SlideshowLook &look, const SlideshowTiming &timing)
{
    if (look.transition == Transition::None || timing.failure)
        return std::nullopt;
    const double longest = timing.image_duration / 2;
    if (longest < MIN_TRANSITION_SECONDS) {
        return QStringLiteral("A crossfade needs pictures of at least %1 seconds each.")
            .arg(fixed_text(2 * MIN_TRANSITION_SECONDS, 1));
    }
    const double seconds = look.transition_seconds;
    // Compared in whole milliseconds, as the texts show them: 0.1 typed in is 0.1.
    const auto millis = [](double value) { return std::llround(value * 1000); };
    if (!std::isfinite(seconds) || millis(seconds) < millis(MIN_TRANSITION_SECONDS) ||
        millis(seconds) > std::llround(std::floor(longest * 1000))) {
        return QStringLiteral("The crossfade must last from %1 to %2 seconds (half a picture's "
                              "time).")
            .arg(fixed_text(MIN_TRANSITION_SECONDS, 1),
                 fixed_text(std::floor(longest * 1000) / 1000, 3));
    }
    return std::nullopt;
}

int transition_frames(const SlideshowLook &look)
{
    if (look.transition == Transition::None)
        return 0;
    return static_cast<int>(std::llround(look.transition_seconds * SLIDESHOW_FRAME_RATE));
}
