#include "app/shared/window_services.h"
#include "app/slideshow/picture_list_model.h"
#include "app/slideshow/slideshow_panel.h"
#include "media/slideshow_pictures.h"

#include <QFileInfo>

void SlideshowPanel::choose_images()
{
    const QStringList chosen =
        m_services.desktop().choose_files_in(&m_services.window(),
                                             QStringLiteral("Choose pictures for slideshow"),
                                             {IMAGE_FILES, ALL_FILES},
                                             m_services.last_folder(&ChooserFolders::pictures));
    if (chosen.isEmpty())
        return;
    take_pictures(chosen);
    m_services.remember_folder(&ChooserFolders::pictures, QFileInfo(chosen.first()).absolutePath());
}

void SlideshowPanel::take_pictures(const QStringList &chosen)
{
    m_values.pictures.set_pictures(chosen);
    const int count = m_values.pictures.count().get();
    if (chosen.size() > MAX_SLIDESHOW_IMAGES)
        m_services.status().set(pictures_capped_text(static_cast<int>(chosen.size())));
    else
        m_services.status().set(pictures_selected_text(count));
}
