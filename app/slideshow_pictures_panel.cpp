#include "app/tavimo_app.h"
#include "media/natural_sort.h"
#include "media/slideshow_pictures.h"

#include <QFileInfo>

NaturalSortKey TavimoApp::natural_sort_key(const QString &path)
{
    return natural_key(path);
}

void TavimoApp::_build_image_row()
{
    _path_row(image_box,
              QStringLiteral("Images for slideshow"),
              image_selection,
              QStringLiteral("Choose pictures"),
              [this] { choose_images(); });
}

void TavimoApp::choose_images()
{
    const QStringList chosen =
        m_desktop->choose_files_in(this,
                                   QStringLiteral("Choose pictures for slideshow"),
                                   {IMAGE_FILES, ALL_FILES},
                                   last_folder(&ChooserFolders::pictures));
    if (chosen.isEmpty())
        return;
    take_pictures(chosen);
    remember_folder(&ChooserFolders::pictures, QFileInfo(chosen.first()).absolutePath());
}

void TavimoApp::take_pictures(const QStringList &chosen)
{
    selected_images = slideshow_order(chosen);
    const int count = static_cast<int>(selected_images.size());
    photo_count.set(count);
    image_selection.set(pictures_selected_text(count));
    update_duration_preview();
    if (chosen.size() > MAX_SLIDESHOW_IMAGES)
        status.set(pictures_capped_text(static_cast<int>(chosen.size())));
    else
        status.set(pictures_selected_text(count));
}
