#pragma once

#include <QDialog>
#include <QElapsedTimer>

class Desktop;
class QLabel;
class QProgressBar;
class QPushButton;

// How long a job runs before its Cancel button asks first: what a few seconds of work made
// is not worth a question, what a minute made is.
inline constexpr int CANCEL_ASKS_AFTER_MS = 5000;

// Who asks before a running job is cancelled, and after how long Cancel asks too.
struct CancelAsking
{
    Desktop &desktop;
    int asks_after_ms = CANCEL_ASKS_AFTER_MS;
};

// The modal dialog shown while FFmpeg works: what is being done, a bar that follows the real
// work, the time spent and an estimate of the time left, and Cancel. Enter never cancels;
// Escape and the window's close button keep the job running unless the user confirms the
// cancel, and so does Cancel once the job has run for `asks_after_ms`.
class ProgressDialog : public QDialog
{
    Q_OBJECT
public:
    ProgressDialog(QWidget *parent, const CancelAsking &asking);

    // `fraction` is of the whole job, from 0 to 1.
    void set_progress(const QString &what, double fraction);

Q_SIGNALS:
    void cancel_requested();

protected:
    // Escape and the window's close button ask whether to cancel, never close silently.
    void reject() override;

private:
    void cancel_pressed();
    // Asks whether to cancel; cancels when the user says so.
    void ask_to_cancel();
    void update_times();

    CancelAsking m_asking;
    bool m_asking_now = false;
    QLabel *m_what = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_times = nullptr;
    QPushButton *m_cancel = nullptr;
    QElapsedTimer m_clock;
    double m_fraction = 0;
};

// "1:05 elapsed · about 0:40 left"; the estimate appears once there is progress to go by.
QString progress_times_text(qint64 elapsed_ms, double fraction);
