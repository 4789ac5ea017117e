#include "cli/look_options.h"

#include "media/texts/number_text.h"

#include <optional>

namespace {

const QString TRANSITION = QStringLiteral("transition");
const QString TRANSITION_SECONDS = QStringLiteral("transition-seconds");
const QString MOTION = QStringLiteral("motion");

std::optional<double> seconds_from(const CommandOptions &options)
{
    if (!options.is_set(TRANSITION_SECONDS))
        return DEFAULT_TRANSITION_SECONDS;
    return parse_real(options.value(TRANSITION_SECONDS));
}

} // namespace

void add_look_options(CommandOptions &options)
{
    options.add(TRANSITION,
                QStringLiteral("How one picture gives way to the next: none (a cut, the "
                               "default) or crossfade."),
                QStringLiteral("KIND"));
    options.add(
        TRANSITION_SECONDS,
        QStringLiteral("How long a crossfade lasts, from %1 to half a picture's time "
                       "(default %2); the slideshow keeps its length.")
            .arg(fixed_text(MIN_TRANSITION_SECONDS, 1), fixed_text(DEFAULT_TRANSITION_SECONDS, 1)),
        QStringLiteral("S"));
    options.add(MOTION,
                QStringLiteral("What the pictures do: none (they stand still, the default), "
                               "zoom (slowly in and out by turns) or pan (they glide across the "
                               "frame, one way and back by turns)."),
                QStringLiteral("KIND"));
}

std::variant<SlideshowLook, QString> look_from(const CommandOptions &options,
                                               const SlideshowTiming &timing)
{
    SlideshowLook look;
    const QString transition = options.value_or(TRANSITION, transition_key(look.transition));
    const std::optional<Transition> kind = transition_keyed(transition.toLower());
    if (!kind) {
        return QStringLiteral("Unknown transition \"%1\": use none or crossfade.").arg(transition);
    }
    look.transition = *kind;
    const QString motion = options.value_or(MOTION, motion_key(look.motion));
    const std::optional<Motion> moving = motion_keyed(motion.toLower());
    if (!moving)
        return QStringLiteral("Unknown motion \"%1\": use none, zoom or pan.").arg(motion);
    look.motion = *moving;
    const std::optional<double> seconds = seconds_from(options);
    if (!seconds)
        return real_conversion_message(options.value(TRANSITION_SECONDS));
    if (options.is_set(TRANSITION_SECONDS) && look.transition == Transition::None)
        return QStringLiteral("--transition-seconds needs --transition crossfade.");
    look.transition_seconds = *seconds;
    if (const std::optional<QString> failure = look_failure(look, timing))
        return *failure;
    return look;
}
