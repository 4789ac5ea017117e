#include "app/export/subtitle_row.h"

#include "app/blocks/placement.h"
#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"
#include "app/shared/path_row.h"
#include "app/shared/window_services.h"

#include <QLayout>
#include <QPushButton>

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
    // The column is narrow: the path gets its whole width, the two buttons the line below.
    auto *column = new_stack(this, Qt::Vertical);
    auto *row =
        new PathRow(this, QStringLiteral("Subtitles"), m_path, QStringLiteral("Choose subtitles"));
    connect(row, &PathRow::choose_requested, this, [this] { choose(); });
    stack(column, row, filling());
    auto *buttons = new QWidget(this);
    auto *line = new_stack(buttons, Qt::Horizontal);
    row->layout()->removeWidget(row->button());
    stack(line, row->button(), centred({.right = 4}));
    QPushButton *clear = theme_button(
        buttons, QStringLiteral("Clear subtitles"), [this] { m_path.set(QString()); }, 14);
    clear->setObjectName(QStringLiteral("clear_subtitles"));
    stack(line, clear, centred());
    stack(column, buttons, centred({.top = 3}));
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
