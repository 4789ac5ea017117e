#pragma once

#include "app/jobs/job_list.h"
#include "app/jobs/job_row.h"

#include <QList>
#include <QString>

class TavimoApp;

// How long a wait for the job list gives it: only a run that went wrong comes near it, since
// a loaded machine runs the real encodes several times slower than an idle one.
inline constexpr int JOBS_WAIT_MS = 600000;

// The window's job list, through its name as a user's tools would find it.
JobList *job_list_of(const TavimoApp &app);
// Waits until no job runs or waits in the window's list (its is_idle()); false when that
// has not come within `bound_ms`.
[[nodiscard]] bool jobs_end(const TavimoApp &app, int bound_ms = JOBS_WAIT_MS);
// The rows the list shows, in the order their jobs were started.
QList<JobRow *> job_rows(const TavimoApp &app);
// The text of the row's label named `name` ("job_title", "job_state", "job_time_left").
QString row_text(const JobRow *row, const QString &name);
// Whether the row shows its button named `name` ("job_cancel", "job_show_file" …).
bool row_shows(const JobRow *row, const QString &name);
// Clicks the row's button named `name`; false when the row does not show it.
bool press_in_row(JobRow *row, const QString &name);
