#include "app/shared/progress_dialog.h"

#include "app/blocks/theme.h"
#include "app/blocks/widget_factories.h"
#include "app/desktop/desktop.h"
#include "app/shared/window_services.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int BAR_STEPS = 1000;

QString clock_text(qint64 seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString bar_style()
{
    return QStringLiteral("QProgressBar { background-color: %1; border: 1px solid %2;"
                          " height: 14px; }"
                          "QProgressBar::chunk { background-color: %3; }")
        .arg(FIELD, BORDER, GOLD);
}

QString cancel_style()
{
    return QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid %3;"
                          " padding: 3px 18px; }"
                          "QPushButton:focus { border-color: %2; }"
                          "QPushButton:pressed { background-color: %3; color: %4; }")
        .arg(BG, GOLD_LIGHT, GOLD, PRESSED_TEXT);
}

// The question before a running job is cancelled; its first answer cancels, as asked.
const QStringList CANCEL_ANSWERS = {QStringLiteral("Cancel the export"),
                                    QStringLiteral("Keep it running")};
const QString CANCEL_QUESTION =
    QStringLiteral("Cancel the export that is running? The file it is making is not kept.");
constexpr int KEEP_RUNNING = 1;

} // namespace

QString progress_times_text(qint64 elapsed_ms, double fraction)
{
    const qint64 elapsed = elapsed_ms / 1000;
    QString text = QStringLiteral("%1 elapsed").arg(clock_text(elapsed));
    if (fraction >= 0.02 && fraction < 1) {
        const double left = std::ceil(elapsed_ms / 1000.0 * (1 - fraction) / fraction);
        text += QStringLiteral("  ·  about %1 left").arg(clock_text(static_cast<qint64>(left)));
    }
    return text;
}

ProgressDialog::ProgressDialog(QWidget *parent, const CancelAsking &asking)
    : QDialog(parent)
    , m_asking(asking)
{
    setWindowTitle(APP_TITLE);
    setWindowModality(Qt::ApplicationModal);
    set_background(this, PANEL);
    setMinimumWidth(420);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 14);
    column->setSpacing(10);
    m_what = themed_label(this, {}, PANEL, TEXT, theme_font(11, true));
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, BAR_STEPS);
    m_bar->setTextVisible(false);
    m_bar->setStyleSheet(bar_style());
    m_times = themed_label(this, {}, PANEL, MUTED, theme_font(9, false));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setStyleSheet(cancel_style());
    m_cancel->setFont(theme_font(9, true));
    // Enter, pressed for the box before or by habit, must not end the work.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &ProgressDialog::cancel_pressed);
    column->addWidget(m_what);
    column->addWidget(m_bar);
    column->addWidget(m_times);
    column->addWidget(m_cancel, 0, Qt::AlignRight);
    auto *ticker = new QTimer(this);
    connect(ticker, &QTimer::timeout, this, &ProgressDialog::update_times);
    ticker->start(500);
    m_clock.start();
    update_times();
}

void ProgressDialog::set_progress(const QString &what, double fraction)
{
    m_fraction = std::clamp(fraction, 0.0, 1.0);
    m_what->setText(what);
    m_bar->setValue(static_cast<int>(std::lround(m_fraction * BAR_STEPS)));
    update_times();
}

void ProgressDialog::reject()
{
    ask_to_cancel();
}

void ProgressDialog::cancel_pressed()
{
    if (m_clock.elapsed() < m_asking.asks_after_ms)
        Q_EMIT cancel_requested();
    else
        ask_to_cancel();
}

void ProgressDialog::ask_to_cancel()
{
    // A second Escape while the question is up is the question's own.
    if (m_asking_now)
        return;
    m_asking_now = true;
    const int answer = m_asking.desktop.ask_question(this,
                                                     {.title = APP_TITLE,
                                                      .text = CANCEL_QUESTION,
                                                      .answers = CANCEL_ANSWERS,
                                                      .default_answer = KEEP_RUNNING,
                                                      .safe_answer = KEEP_RUNNING});
    m_asking_now = false;
    if (answer != KEEP_RUNNING)
        Q_EMIT cancel_requested();
}

void ProgressDialog::update_times()
{
    m_times->setText(progress_times_text(m_clock.elapsed(), m_fraction));
}
