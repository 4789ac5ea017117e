#include "app/branding/logo_box.h"

#include "app/blocks/free_spin_box.h"
#include "app/blocks/placement.h"
#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"
#include "app/desktop/desktop.h"
#include "app/shared/path_row.h"
#include "app/shared/window_services.h"
#include "media/plans/logo_choice.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QLabel *row_label(QWidget *parent, const QString &text)
{
    auto *label = themed_label(parent, text, PANEL, MUTED, theme_font(9, false));
    label->setContentsMargins(0, 0, 6, 0);
    return label;
}

// Whether a percentage's label leads to its box by a letter of its own.
enum class LabelKey { Own, None };

// A percentage's spin box with the label that names it, on `line`.
FreeSpinBox *percent_box(QWidget *parent,
                         QHBoxLayout *line,
                         const QString &label,
                         RealValue &value,
                         double minimum,
                         double maximum,
                         LabelKey key)
{
    QLabel *title = row_label(parent, label);
    line->addWidget(title);
    // Room for "100.0" and the arrows.
    auto *spin = new FreeSpinBox(parent, value, minimum, maximum, 6);
    style_spin_box(spin, QStringLiteral("Logo ") + label.toLower() + QStringLiteral(" (percent)"));
    if (key == LabelKey::Own)
        title->setBuddy(spin);
    line->addWidget(spin);
    auto *unit = row_label(parent, QStringLiteral("%"));
    unit->setContentsMargins(2, 0, 12, 0);
    line->addWidget(unit);
    return spin;
}

} // namespace

LogoBox::LogoBox(QWidget *parent, const LogoValues &values, WindowServices &services)
    : QFrame(parent)
    , m_values(values)
    , m_services(services)
{
    setObjectName(QStringLiteral("logo_box"));
    set_background(this, PANEL);
    auto *rows = new_stack(this, Qt::Vertical);
    stack(rows, path_row(), filling(sides(0, 0, 3)));
    stack(rows, corner_choice(), aligned_left(sides(0, 0, 3)));
    stack(rows, percent_row(), aligned_left());
}

QWidget *LogoBox::path_row()
{
    auto *path = new PathRow(
        this, QStringLiteral("Logo on every video"), m_values.path, QStringLiteral("Choose logo"));
    describe(path->entry(),
             QStringLiteral("A picture (PNG, JPEG, WebP, HEIC or AVIF) put on every export, the "
                            "slideshow and both previews, inside the platforms' safe area."));
    connect(path, &PathRow::choose_requested, this, [this] { choose_logo(); });
    return path_with_clear(
        this, path, m_values.path, QStringLiteral("Clear logo"), QStringLiteral("clear_logo"));
}

QWidget *LogoBox::corner_choice()
{
    // The four corners laid out as they sit on the frame.
    auto *group = new QFrame(this);
    set_background(group, PANEL);
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    grid->addWidget(row_label(group, QStringLiteral("Corner")), 0, 0, 2, 1, Qt::AlignVCenter);
    const struct
    {
        LogoCorner corner;
        QString text;
        int row;
        int column;
    } corners[] = {
        {LogoCorner::TopLeft, QStringLiteral("Top left"), 0, 1},
        {LogoCorner::TopRight, QStringLiteral("Top right"), 0, 2},
        {LogoCorner::BottomLeft, QStringLiteral("Bottom left"), 1, 1},
        {LogoCorner::BottomRight, QStringLiteral("Bottom right"), 1, 2},
    };
    for (const auto &[choice, text, row, column] : corners) {
        const QString key = logo_corner_key(choice);
        QRadioButton *radio = theme_radio_button(group, text, m_values.corner_key, key);
        radio->setObjectName(QStringLiteral("logo_corner_") + key);
        radio->setAccessibleName(QStringLiteral("Logo corner: ") + text);
        // Only the chosen corner is a Tab stop, so Shift+Tab leaves the group from any of
        // them; the arrow keys still move between all four.
        const auto follow = [radio](bool checked) {
            radio->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        };
        follow(radio->isChecked());
        connect(radio, &QRadioButton::toggled, radio, follow);
        grid->addWidget(radio, row, column);
    }
    return group;
}

QWidget *LogoBox::percent_row()
{
    auto *row = new QFrame(this);
    set_background(row, PANEL);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    percent_box(row,
                line,
                QStringLiteral("Size"),
                m_values.size,
                MIN_LOGO_SIZE,
                MAX_LOGO_SIZE,
                LabelKey::Own)
        ->setObjectName(QStringLiteral("logo_size"));
    // Each letter of "Opacity" is a button's already; sharing one would make that button
    // a mere focus, so the box is reached by Tab and named for screen readers.
    percent_box(row,
                line,
                QStringLiteral("Opacity"),
                m_values.opacity,
                MIN_LOGO_OPACITY,
                MAX_LOGO_OPACITY,
                LabelKey::None)
        ->setObjectName(QStringLiteral("logo_opacity"));
    line->addStretch(1);
    return row;
}

void LogoBox::choose_logo()
{
    m_services.choose_file_into(QStringLiteral("Choose logo"),
                                {IMAGE_FILES, ALL_FILES},
                                m_values.path,
                                QStringLiteral("Logo"),
                                &ChooserFolders::logo);
}
