#include "app/export/fill_mode_choice.h"

#include "app/blocks/placement.h"
#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"
#include "media/presets/fill_mode.h"

#include <QLabel>
#include <QRadioButton>

FillModeChoice::FillModeChoice(QWidget *parent, TextValue &fill_mode)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("fill_mode_choice"));
    set_background(this, PANEL);
    auto *rows = new_stack(this, Qt::Vertical);
    QLabel *title =
        themed_label(this, QStringLiteral("Fill mode"), PANEL, MUTED, theme_font(9, false));
    stack(rows, title, aligned_left(sides(0, 0, 1)));
    for (const FillModeName &mode : FILL_MODES) {
        QRadioButton *choice = theme_radio_button(this, mode.name, fill_mode, mode.name);
        choice->setObjectName(QStringLiteral("fill_mode_") + mode.key);
        describe(choice, fill_mode_description(mode.mode));
        if (!title->buddy())
            title->setBuddy(choice);
        stack(rows, choice, aligned_left(sides(0, 1, 1)));
    }
}
