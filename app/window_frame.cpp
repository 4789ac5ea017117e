#include "app/tavimo_app.h"

#include "app/bindings.h"
#include "app/placement.h"
#include "app/status_label.h"
#include "app/widget_factories.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QFrame *new_frame(QWidget *parent, const QString &color)
{
    auto *frame = new QFrame(parent);
    set_background(frame, color);
    return frame;
}

// A section of the left panel: filling the width, 12 pixels from either side.
Placement section_placement(int above, int below, int stretch = 0)
{
    return filling(sides(12, above, below), stretch);
}

} // namespace

void TavimoApp::_build_ui()
{
    auto *window = new_stack(this, Qt::Vertical);

    header = new_frame(this, BG);
    stack(window, header, filling(sides(16, 4, 2)));
    auto *header_stack = new_stack(header, Qt::Vertical);
    stack(header_stack,
          themed_label(header, APP_TITLE, BG, GOLD_LIGHT, theme_font(18, true)),
          centred());
    stack(header_stack,
          themed_label(header,
                       QStringLiteral("Create videos, slideshows and social media content"),
                       BG,
                       MUTED,
                       theme_font(9, false)),
          centred());

    main = new_frame(this, BG);
    stack(window, main, filling(sides(14, 2, 2), 1));
    auto *main_stack = new_stack(main, Qt::Horizontal);
    left = new_frame(main, PANEL);
    stack(main_stack, left, filling({.right = 10}, 1));
    right = new_frame(main, PANEL);
    right->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    stack(main_stack, right, filling({.left = 10}));

    auto *left_stack = new_stack(left, Qt::Vertical);
    const auto add_section = [&](QFrame *&box, const Placement &placement) {
        box = new_frame(left, PANEL);
        stack(left_stack, box, placement);
    };
    add_section(file_box, section_placement(8, 4));
    add_section(thumbnail_box, section_placement(0, 4));
    _build_video_rows();
    add_section(image_box, section_placement(0, 4));
    _build_image_row();
    add_section(timing_box, section_placement(0, 5));
    _build_timing_box();
    add_section(audio_box, section_placement(0, 4));
    _build_audio_row();
    add_section(output_box, section_placement(0, 4));
    _build_output_row();
    add_section(caption_box, section_placement(0, 4, 1));
    _build_caption_box();

    auto *right_stack = new_stack(right, Qt::Vertical);
    _build_export_buttons();
    _build_slideshow_button();
    _build_check_button();
    _build_publish_buttons();
    tools = new_frame(right, PANEL);
    stack(right_stack, tools, filling(sides(12, 5, 3)));
    new_stack(tools, Qt::Vertical);
    _build_open_folder_button();
    _build_website_button();
    // Items keep to the top of the panel as it grows.
    right_stack->addStretch(1);

    status_frame = new_frame(this, BG);
    stack(window, status_frame, filling(sides(14, 0, 4)));
    auto *status_stack = new_stack(status_frame, Qt::Vertical);
    status_label = new StatusLabel(status_frame);
    set_text_color(status_label, GOLD_LIGHT);
    status_label->setFont(theme_font(10, true));
    bind_status_label(status_label, status);
    stack(status_stack, status_label, filling());
}

void TavimoApp::_path_row(QFrame *section,
                          const QString &label,
                          TextValue &var,
                          const QString &button_text,
                          std::function<void()> command)
{
    auto *grid = new QGridLayout(section);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(0, 1);
    auto *title = _label(section, label, 11);
    title->setContentsMargins(0, 1, 0, 1);
    grid->addWidget(title, 0, 0, Qt::AlignLeft);
    auto *entry_cell = new QHBoxLayout;
    entry_cell->setContentsMargins(0, 0, 8, 0);
    entry_cell->addWidget(_entry(section, var));
    grid->addLayout(entry_cell, 1, 0);
    grid->addWidget(_button(section, button_text, std::move(command), 15), 1, 1, Qt::AlignCenter);
}
