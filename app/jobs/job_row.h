#pragma once

#include "operations/operation.h"

#include <QFrame>
#include <QString>
#include <QStringList>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

// One row of the job list ("job_row"): the output's name ("job_title"), a bar
// ("job_progress"), what it does or how it ended ("job_state"), the time left
// ("job_time_left") and Cancel ("job_cancel"); once it has made its files "Open folder"
// ("job_open_folder") and "Show file" ("job_show_file"), once it failed "Details"
// ("job_details").
class JobRow : public QFrame
{
    Q_OBJECT
public:
    JobRow(QWidget *parent, const QString &title);

    void show_started();
    void show_progress(const OperationProgress &progress);
    void show_warning(const QString &text);
    void show_made(const QStringList &paths);
    void show_failed(const OperationFailure &failure);
    void show_cancelled();
    bool has_ended() const { return m_ended; }
    // The file its "Show file" shows, "" before it made one.
    const QString &made_file() const { return m_made_file; }
    // Why it failed, once it has.
    const OperationFailure &failure() const { return m_failure; }

Q_SIGNALS:
    void cancel_pressed();
    void open_folder_pressed();
    void show_file_pressed();
    void details_pressed();

private:
    // A button that tells `pressed`, its accessible name `accessible` with the title put in.
    QPushButton *row_button(const char *name,
                            const QString &text,
                            const QString &accessible,
                            void (JobRow::*pressed)());
    // The row is over: no Cancel, the bar full or left where it stopped.
    void end(const QString &state);

    QString m_title;
    QLabel *m_state = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_time_left = nullptr;
    QPushButton *m_cancel = nullptr;
    QString m_made_file;
    OperationFailure m_failure;
    bool m_ended = false;
};

// "about 1:05 left"; "" while it cannot be told.
QString time_left_text(std::optional<double> seconds_left);
