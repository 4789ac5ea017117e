#include "tests/support/job_rows.h"

#include "app/window/tavimo_app.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

JobList *job_list_of(const TavimoApp &app)
{
    return app.findChild<JobList *>(QStringLiteral("job_list"));
}

bool jobs_end(const TavimoApp &app, int bound_ms)
{
    const JobList *list = job_list_of(app);
    return list && QTest::qWaitFor([list] { return list->is_idle(); }, bound_ms);
}

QList<JobRow *> job_rows(const TavimoApp &app)
{
    QList<JobRow *> shown;
    for (JobRow *row : job_list_of(app)->findChildren<JobRow *>()) {
        // A cleared row is hidden at once and deleted once the event loop runs again.
        if (!row->isHidden())
            shown << row;
    }
    return shown;
}

QString row_text(const JobRow *row, const QString &name)
{
    const auto *label = row->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("(no %1)").arg(name);
}

bool row_shows(const JobRow *row, const QString &name)
{
    const auto *button = row->findChild<QPushButton *>(name);
    return button && !button->isHidden();
}

bool press_in_row(JobRow *row, const QString &name)
{
    if (!row_shows(row, name))
        return false;
    row->findChild<QPushButton *>(name)->click();
    return true;
}
