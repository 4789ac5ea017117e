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
#include <QLabel>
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

// A percentage's spin box with the label that names it.
FreeSpinBox *percent_box(QWidget *parent,
                         QHBoxLayout *line,
                         const QString &label,
                         RealValue &value,
                         double minimum,
                         double maximum,
                         LabelKey key)
{
    QLabel *title = row_label(parent, label);
    title->setContentsMargins(14, 0, 6, 0);
    line->addWidget(title);
    auto *spin = new FreeSpinBox(parent, value, minimum, maximum, 4);
    style_spin_box(spin, QStringLiteral("Logo ") + label.toLower() + QStringLiteral(" (percent)"));
    if (key == LabelKey::Own)
        title->setBuddy(spin);
    line->addWidget(spin);
    line->addWidget(row_label(parent, QStringLiteral("%")));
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
    auto *path = new PathRow(this,
                             QStringLiteral("Logo on every video (safe area kept)"),
                             m_values.path,
                             QStringLiteral("Choose logo"));
    connect(path, &PathRow::choose_requested, this, [this] { choose_logo(); });
    stack(rows, path, filling(sides(0, 0, 3)));
    stack(rows, choices_row(), filling());
}

QWidget *LogoBox::choices_row()
{
    auto *row = new QFrame(this);
    set_background(row, PANEL);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    QPushButton *clear = theme_button(
        row, QStringLiteral("Clear logo"), [this] { m_values.path.set(QString()); }, 10);
    clear->setObjectName(QStringLiteral("clear_logo"));
    line->addWidget(clear);
    QLabel *corner = row_label(row, QStringLiteral("Corner"));
    corner->setContentsMargins(14, 0, 6, 0);
    line->addWidget(corner);
    const std::pair<LogoCorner, QString> corners[] = {
        {LogoCorner::TopLeft, QStringLiteral("Top left")},
        {LogoCorner::TopRight, QStringLiteral("Top right")},
        {LogoCorner::BottomLeft, QStringLiteral("Bottom left")},
        {LogoCorner::BottomRight, QStringLiteral("Bottom right")},
    };
    // The corners are a group of their own, apart from the panel's other radio buttons.
    auto *group = new QWidget(row);
    auto *group_line = new QHBoxLayout(group);
    group_line->setContentsMargins(0, 0, 0, 0);
    group_line->setSpacing(8);
    for (const auto &[choice, text] : corners) {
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
        group_line->addWidget(radio);
    }
    line->addWidget(group);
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
