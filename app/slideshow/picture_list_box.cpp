#include "app/slideshow/picture_list_box.h"

#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"
#include "app/shared/path_row.h"
#include "app/shared/window_services.h"
#include "app/slideshow/picture_date_sort.h"
#include "app/slideshow/picture_list_model.h"
#include "app/slideshow/picture_list_view.h"
#include "media/reading/slideshow_pictures.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The list's least height: two and a half rows, so a part of the next row shows there is more.
constexpr int LIST_HEIGHT = 5 * (PictureListModel::THUMBNAIL_BOX.height() + 4) / 2;

const QString SORT_BY_DATE = QStringLiteral("Sort by date");
const QString READING_DATES = QStringLiteral("Reading dates...");

} // namespace

PictureListBox::PictureListBox(QWidget *parent,
                               PictureListModel &pictures,
                               WindowServices &services)
    : QFrame(parent)
    , m_pictures(pictures)
    , m_services(services)
    , m_date_sort(new PictureDateSort(pictures, picture_date, this))
    , m_sort_by_date_text(SORT_BY_DATE)
{
    set_background(this, PANEL);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(0, 1);
    auto *row = new PathRow(this,
                            QStringLiteral("Images for slideshow"),
                            pictures.entry_text(),
                            QStringLiteral("Choose pictures"));
    connect(row, &PathRow::choose_requested, this, &PictureListBox::choose_images);
    grid->addWidget(row, 0, 0, 1, 2);

    m_list = new PictureListView(this, pictures);
    m_list->setAccessibleName(QStringLiteral("Images for slideshow"));
    m_list->setMinimumHeight(LIST_HEIGHT);
    auto *list_cell = new QVBoxLayout;
    list_cell->setContentsMargins(0, 4, 8, 0);
    list_cell->addWidget(m_list);
    grid->addLayout(list_cell, 1, 0);
    // The list takes the box's spare height: a taller window shows more pictures at once.
    grid->setRowStretch(1, 1);

    // Two short columns, so the box stays low enough for the window's first size.
    auto *buttons = new QGridLayout;
    buttons->setContentsMargins(0, 4, 0, 0);
    buttons->setHorizontalSpacing(6);
    buttons->setVerticalSpacing(2);
    int placed = 0;
    const auto add_button = [&](const char *name, const QString &text, auto command) {
        QPushButton *button = theme_button(this, text, command, 13);
        button->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(button, placed % 3, placed / 3, Qt::AlignTop);
        ++placed;
        return button;
    };
    add_button("move_up", QStringLiteral("Move up"), [this] {
        m_list->move_selected_up();
    })->setToolTip(QStringLiteral("Ctrl+Up"));
    add_button("move_down", QStringLiteral("Move down"), [this] {
        m_list->move_selected_down();
    })->setToolTip(QStringLiteral("Ctrl+Down"));
    add_button("remove_pictures", QStringLiteral("Remove"), [this] {
        m_list->remove_selected();
    })->setToolTip(QStringLiteral("Delete"));
    add_button("sort_by_name", QStringLiteral("Sort by name"), [this] {
        sort_pictures(PictureOrder::Name);
    });
    m_sort_by_date =
        add_button("sort_by_date", SORT_BY_DATE, [this] { sort_pictures(PictureOrder::Date); });
    m_sort_by_date->setToolTip(QStringLiteral("The date each was taken, else the file's date"));
    // Wide enough for the text it shows while it reads.
    const QFontMetrics metrics(m_sort_by_date->font());
    m_sort_by_date->setFixedWidth(m_sort_by_date->maximumWidth() +
                                  std::max(0,
                                           metrics.horizontalAdvance(READING_DATES) -
                                               metrics.horizontalAdvance(SORT_BY_DATE)));
    buttons->setRowStretch(3, 1);
    grid->addLayout(buttons, 1, 1);

    connect(m_date_sort, &PictureDateSort::running_changed, this, &PictureListBox::show_date_sort);
    connect(&pictures, &PictureListModel::pictures_added, this, &PictureListBox::report_added);
    connect(&pictures,
            &PictureListModel::other_files_dropped,
            this,
            &PictureListBox::other_files_dropped);
}

void PictureListBox::choose_images()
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

void PictureListBox::take_pictures(const QStringList &pictures, int at)
{
    m_pictures.add_pictures(pictures, at);
}

void PictureListBox::sort_pictures(PictureOrder order)
{
    if (order == PictureOrder::Date) {
        m_date_sort->start();
        return;
    }
    m_date_sort->stop();
    if (order == PictureOrder::Name)
        m_pictures.sort_by_name();
}

void PictureListBox::undo_pictures()
{
    m_date_sort->stop();
    if (m_pictures.undo())
        m_services.status().set(pictures_selected_text(m_pictures.rowCount()));
}

void PictureListBox::redo_pictures()
{
    m_date_sort->stop();
    if (m_pictures.redo())
        m_services.status().set(pictures_selected_text(m_pictures.rowCount()));
}

void PictureListBox::show_date_sort(bool running)
{
    // The button's own text comes back with its mnemonic.
    if (running)
        m_sort_by_date_text = m_sort_by_date->text();
    m_sort_by_date->setText(running ? READING_DATES : m_sort_by_date_text);
    m_sort_by_date->setEnabled(!running);
}

void PictureListBox::report_added(int offered)
{
    if (offered > MAX_SLIDESHOW_IMAGES)
        m_services.status().set(pictures_capped_text(offered));
    else
        m_services.status().set(pictures_selected_text(m_pictures.rowCount()));
}
