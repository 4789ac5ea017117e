#include "app/window/tavimo_app.h"

#include "app/blocks/program_icon.h"
#include "app/blocks/theme.h"
#include "app/desktop/qt_desktop.h"
#include "app/jobs/job_list.h"
#include "app/window/window_features.h"
#include "media/outputs/output_folder.h"
#include "media/running/encode_slots.h"
#include "media/texts/natural_sort.h"

#include <QApplication>
#include <QCloseEvent>

TavimoApp::TavimoApp()
    : TavimoApp(std::make_unique<QtDesktop>(), default_settings_file())
{}

TavimoApp::TavimoApp(std::unique_ptr<Desktop> desktop, const QString &settings_file)
    : image_selection(m_pictures.entry_text())
    , selected_images(m_pictures.pictures())
    , output_folder(default_output_folder())
    , photo_count(m_pictures.count())
    , pictures_at_a_time(picture_runs_at_a_time())
    , formats_at_a_time(encodes_at_a_time())
    , jobs_at_a_time(encodes_at_a_time())
    , cancel_asks_after_ms(CANCEL_ASKS_AFTER_MS)
    , m_desktop(std::move(desktop))
    , m_settings_file(settings_file)
    , m_features(std::make_unique<Features>())
{
    // The bound values above are members, made with their defaults before this body runs;
    // nothing observes them yet, so their order of creation has no visible effect.
    setWindowTitle(APP_TITLE);
    set_background(this, BG);
    // Small enough for a 1280×720 screen with a panel and a title bar; the panels scroll
    // in what is left.
    setMinimumSize(1000, 540);

    app_icon = icon_or_installed(icon_from_folder(QCoreApplication::applicationDirPath()));
    if (!app_icon.isNull()) {
        setWindowIcon(app_icon);
        QApplication::setWindowIcon(app_icon);
    }

    _build_ui();
    add_keys();
    watch_file_drops();
    // Before the captions load, so the remembered language's set is the one shown.
    restore_settings();
    apply_language();
    // Only now, so that building the widgets and loading the captions leave the preview at
    // "Select pictures".
    m_features->timing->follow_timing();
}

// The frame's widgets go with the window; the shared pieces they use outlive them.
TavimoApp::~TavimoApp()
{
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void TavimoApp::closeEvent(QCloseEvent *event)
{
    if (m_features->job_list->hold_close()) {
        event->ignore();
        return;
    }
    remember_settings();
    QWidget::closeEvent(event);
}

// One line each: the work is the feature's.
void TavimoApp::choose_video()
{
    m_features->exports->choose_video();
}
void TavimoApp::choose_thumbnail()
{
    m_features->exports->choose_thumbnail();
}
void TavimoApp::choose_logo()
{
    m_features->logo->choose_logo();
}
void TavimoApp::choose_subtitles()
{
    m_features->exports->choose_subtitles();
}
void TavimoApp::export_format(const QString &name)
{
    m_features->exports->export_format(name);
}
void TavimoApp::export_all_formats()
{
    m_features->exports->export_all_formats();
}
void TavimoApp::choose_images()
{
    m_features->pictures->choose_images();
}
void TavimoApp::undo_pictures()
{
    m_features->pictures->undo_pictures();
}
void TavimoApp::redo_pictures()
{
    m_features->pictures->redo_pictures();
}
NaturalSortKey TavimoApp::natural_sort_key(const QString &path)
{
    return natural_key(path);
}
SlideshowTiming TavimoApp::slideshow_timing(int count) const
{
    return m_features->timing->slideshow_timing(count);
}
void TavimoApp::update_duration_preview()
{
    m_features->timing->update_duration_preview();
}
void TavimoApp::choose_audio()
{
    m_features->slideshow->choose_audio();
}
void TavimoApp::make_slideshow()
{
    m_features->slideshow->make_slideshow();
}
void TavimoApp::choose_output_folder()
{
    m_features->output->choose_output_folder();
}
std::optional<QString> TavimoApp::ensure_output_folder()
{
    return m_features->output->ensure_output_folder();
}
void TavimoApp::open_output_folder()
{
    m_features->output->open_output_folder();
}
void TavimoApp::check_ffmpeg()
{
    m_features->jobs->check_ffmpeg();
}
bool TavimoApp::run_ffmpeg(const QStringList &args, const QString &success, bool show_success)
{
    return m_features->jobs->run_ffmpeg(args, success, show_success);
}
void TavimoApp::apply_language()
{
    m_features->captions->apply_language();
}
QString TavimoApp::get_text(QPlainTextEdit *widget) const
{
    return m_features->captions->get_text(widget);
}
void TavimoApp::clipboard_set_text(const QString &text)
{
    m_features->captions->clipboard_set_text(text);
}
void TavimoApp::copy_title()
{
    m_features->captions->copy_title();
}
void TavimoApp::copy_caption()
{
    m_features->captions->copy_caption();
}
void TavimoApp::copy_all()
{
    m_features->captions->copy_all();
}
void TavimoApp::update_caption_counters()
{
    m_features->captions->update_caption_counters();
}
void TavimoApp::open_publish_page(const QString &platform, const QString &url)
{
    m_features->publish->open_publish_page(platform, url);
}
void TavimoApp::open_website()
{
    m_features->publish->open_website();
}
