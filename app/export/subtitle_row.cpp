#include "app/export/subtitle_row.h"

#include "app/blocks/placement.h"
#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"
#include "app/shared/path_row.h"
#include "app/shared/window_services.h"

namespace {

const QList<FileFilter> SUBTITLE_FILTERS = {
    {QStringLiteral("Subtitle files"), QStringLiteral("*.srt *.vtt")}, ALL_FILES};

} // namespace

SubtitleRow::SubtitleRow(QWidget *parent, TextValue &path, WindowServices &services)
    : QFrame(parent)
    , m_path(path)
    , m_services(services)
{
    setObjectName(QStringLiteral("subtitle_box"));
    set_background(this, PANEL);
    auto *row =
        new PathRow(this, QStringLiteral("Subtitles"), m_path, QStringLiteral("Choose subtitles"));
    connect(row, &PathRow::choose_requested, this, [this] { choose(); });
    stack(new_stack(this, Qt::Vertical),
          path_with_clear(this,
                          row,
                          m_path,
                          QStringLiteral("Clear subtitles"),
                          QStringLiteral("clear_subtitles")),
          filling());
}

void SubtitleRow::choose()
{
    // Subtitle files are kept beside their videos: the chooser opens where a video was last
    // chosen.
    m_services.choose_file_into(QStringLiteral("Choose subtitles"),
                                SUBTITLE_FILTERS,
                                m_path,
                                QStringLiteral("Subtitles"),
                                &ChooserFolders::video);
}
