#include "app/window/settings_store.h"
#include "app/window/tavimo_app.h"
#include "app/window/window_fit.h"
#include "media/plans/logo_choice.h"

void TavimoApp::restore_settings()
{
    RememberedSettings defaults;
    defaults.output_folder = output_folder.get();
    m_remembered = m_settings_file.isEmpty() ? defaults : load_settings(m_settings_file, defaults);
    output_folder.set(m_remembered.output_folder);
    language.set(m_remembered.language);
    duration_mode.set(timing_mode_key(m_remembered.timing_mode));
    seconds_per_image.set(m_remembered.seconds_per_picture);
    desired_total.set(m_remembered.desired_total);
    // The file holds the mode's key, or its shown name when an older Tavimo wrote it; a fill
    // mode this build does not offer leaves the default chosen.
    if (m_remembered.fill_mode) {
        std::optional<FillMode> mode = fill_mode_keyed(*m_remembered.fill_mode);
        if (!mode)
            mode = fill_mode_named(*m_remembered.fill_mode);
        if (mode)
            fill_mode.set(fill_mode_name(*mode));
    }
    even_loudness.set(m_remembered.even_loudness ? 1 : 0);
    slideshow_transition.set(transition_key(m_remembered.transition));
    transition_seconds.set(m_remembered.transition_seconds);
    slideshow_motion.set(motion_key(m_remembered.motion));
    slideshow_format.set(m_remembered.slideshow_format);
    logo_path.set(m_remembered.logo_path);
    logo_corner.set(logo_corner_key(m_remembered.logo_corner));
    logo_size.set(m_remembered.logo_size);
    logo_opacity.set(m_remembered.logo_opacity);
    // A size or place from a damaged file, or from screens that are gone, is brought onto
    // the screens there are: a window larger than any screen may not even be drawable.
    if (!m_remembered.window_geometry.isEmpty() && restoreGeometry(m_remembered.window_geometry))
        fit_to_screens(*this);
    else
        place_first_window(*this);
}

void TavimoApp::remember_settings()
{
    if (m_settings_file.isEmpty())
        return;
    m_remembered.output_folder = output_folder.get();
    m_remembered.language = language.get();
    m_remembered.timing_mode = timing_mode.get();
    m_remembered.fill_mode = fill_mode_key(fill.get());
    m_remembered.even_loudness = even_loudness.get() != 0;
    m_remembered.transition =
        transition_keyed(slideshow_transition.get()).value_or(m_remembered.transition);
    m_remembered.transition_seconds =
        transition_seconds.get().value_or(m_remembered.transition_seconds);
    m_remembered.motion = motion_keyed(slideshow_motion.get()).value_or(m_remembered.motion);
    if (format_preset(slideshow_format.get()))
        m_remembered.slideshow_format = slideshow_format.get();
    m_remembered.logo_path = logo_path.get().trimmed();
    m_remembered.logo_corner = logo_corner_choice.get();
    m_remembered.logo_size = logo_size.get().value_or(m_remembered.logo_size);
    m_remembered.logo_opacity = logo_opacity.get().value_or(m_remembered.logo_opacity);
    // A text that is not a number keeps the last number the window had.
    m_remembered.seconds_per_picture =
        seconds_per_image.get().value_or(m_remembered.seconds_per_picture);
    m_remembered.desired_total = desired_total.get().value_or(m_remembered.desired_total);
    m_remembered.window_geometry = saveGeometry();
    // A file that cannot be written costs the user nothing now: the next start has today's
    // defaults, which is all a warning could tell them.
    save_settings(m_settings_file, m_remembered);
}

QString TavimoApp::last_folder(Chooser chooser) const
{
    return m_remembered.last_folders.*chooser;
}

void TavimoApp::remember_folder(Chooser chooser, const QString &folder)
{
    m_remembered.last_folders.*chooser = folder;
    remember_settings();
}
