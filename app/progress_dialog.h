#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

// The modal dialog shown while FFmpeg works: what is being done, a bar that follows the real
// work, the time spent and an estimate of the time left, and Cancel.
class ProgressDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ProgressDialog(QWidget *parent);

    // `fraction` is of the whole job, from 0 to 1.
    void set_progress(const QString &what, double fraction);

Q_SIGNALS:
    void cancel_requested();

protected:
    // Escape and the window's close button mean Cancel, never a silent close.
    void reject() override;

private:
    void update_times();

    QLabel *m_what = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_times = nullptr;
    QPushButton *m_cancel = nullptr;
    QElapsedTimer m_clock;
    double m_fraction = 0;
};

// "1:05 elapsed · about 0:40 left"; the estimate appears once there is progress to go by.
QString progress_times_text(qint64 elapsed_ms, double fraction);
