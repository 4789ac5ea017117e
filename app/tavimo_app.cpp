#include "app/tavimo_app.h"

#include "app/program_icon.h"
#include "app/qt_desktop.h"
#include "media/encode_slots.h"
#include "media/output_folder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

QIcon icon_from_folder(const QString &folder)
{
    const QFileInfo file(QDir(folder).filePath(QStringLiteral("tavimo_icon.png")));
    if (!file.isFile())
        return {};
    const QImage image = QImageReader(file.filePath()).read();
    if (image.isNull())
        return {};
    return QIcon(QPixmap::fromImage(image));
}

TavimoApp::TavimoApp()
    : TavimoApp(std::make_unique<QtDesktop>(), default_settings_file())
{}

TavimoApp::TavimoApp(std::unique_ptr<Desktop> desktop, const QString &settings_file)
    : output_folder(default_output_folder())
    , pictures_at_a_time(picture_runs_at_a_time())
    , formats_at_a_time(encodes_at_a_time())
    , m_desktop(std::move(desktop))
    , m_settings_file(settings_file)
{
    // The bound values above are members, made with their defaults before this body runs;
    // nothing observes them yet, so their order of creation has no visible effect.
    setWindowTitle(APP_TITLE);
    set_background(this, BG);
    resize(1220, 760);
    setMinimumSize(1000, 700);

    app_icon = icon_or_installed(icon_from_folder(QCoreApplication::applicationDirPath()));
    if (!app_icon.isNull()) {
        setWindowIcon(app_icon);
        QApplication::setWindowIcon(app_icon);
    }

    _build_ui();
    _watch_file_drops();
    // Before the captions load, so the remembered language's set is the one shown.
    restore_settings();
    apply_language();

    // Registered only now, so that building the widgets and loading the captions leave the
    // preview at "Select pictures".
    seconds_per_image.observe([this](const QString &) { update_duration_preview(); });
    desired_total.observe([this](const QString &) { update_duration_preview(); });
    duration_mode.observe([this](const QString &) { update_duration_preview(); });
}

TavimoApp::~TavimoApp() = default;

void TavimoApp::show_box(MessageKind kind, const QString &text)
{
    m_desktop->show_message(this, kind, APP_TITLE, text);
}

void TavimoApp::choose_file_into(const QString &title,
                                 const QList<FileFilter> &filters,
                                 TextValue &var,
                                 const QString &what)
{
    const Chooser chooser = chooser_of(var);
    const QString path = m_desktop->choose_file_in(this, title, filters, last_folder(chooser));
    if (path.isEmpty())
        return;
    take_file(path, var, what);
    remember_folder(chooser, QFileInfo(path).absolutePath());
}

void TavimoApp::take_file(const QString &path, TextValue &var, const QString &what)
{
    var.set(path);
    status.set(QStringLiteral("%1 selected: %2").arg(what, QFileInfo(path).fileName()));
}

void TavimoApp::draw_pending()
{
    // User input waiting at this moment is left for after the run: a click now would start
    // a second export inside the first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
