#pragma once

#include "app/progress_dialog.h"

#include <QObject>
#include <QTimer>

#include <functional>

// The progress dialog that is on the screen, if any.
ProgressDialog *shown_dialog();

// Calls `act` with the progress dialog once it is on the screen, from inside the run.
class WhenDialogShows : public QObject
{
public:
    explicit WhenDialogShows(std::function<void(ProgressDialog *)> act);
    bool seen() const { return m_seen; }

private:
    std::function<void(ProgressDialog *)> m_act;
    QTimer m_poll;
    bool m_seen = false;
};

// Presses the dialog's Cancel button.
void press_cancel(ProgressDialog *dialog);
