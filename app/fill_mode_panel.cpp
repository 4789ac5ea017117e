#include "app/placement.h"
#include "app/tavimo_app.h"
#include "app/widget_factories.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>

void TavimoApp::_build_fill_choice()
{
    // A frame of its own, so its buttons exclude one another and no other radio button.
    auto *choice = new QFrame(right);
    set_background(choice, PANEL);
    auto *rows = new_stack(choice, Qt::Vertical);
    stack(rows,
          themed_label(choice, QStringLiteral("Fill mode"), PANEL, MUTED, theme_font(9, false)),
          aligned_left(sides(0, 0, 1)));
    for (const FillModeName &mode : FILL_MODES)
        stack(rows,
              _radio_button(choice, mode.name, fill_mode, mode.name),
              aligned_left(sides(0, 1, 1)));
    stack(stack_of(right), choice, aligned_left(sides(14, 1, 5)));
}

FillMode TavimoApp::chosen_fill_mode() const
{
    return fill_mode_named(fill_mode.get()).value_or(DEFAULT_FILL_MODE);
}
