#pragma once

#include "app/shared/progress_dialog.h"

#include <QObject>
#include <QTimer>

#include <functional>

// How long a watch waits for its moment before it gives up, in a window run that holds
// still until cancelled: the dialog comes after half a second, so this only ever ends a
// run that went wrong.
inline constexpr int DIALOG_WAIT_MS = 60000;

// The progress dialog that is on the screen, if any.
ProgressDialog *shown_dialog();

// Calls `act` with the progress dialog from inside the run, once a dialog is on the screen
// and `ready` holds for it (any dialog when `ready` is empty). The watch never waits inside
// the run: a run that shows one dialog after another (picture preparation, then the encode)
// goes on until the one `ready` asks for is there.
//
// A wait that fails must still end the run, or the test hangs on it: when `act` has failed
// the test, and when `ready` has not held within `bound_ms` (then the test fails, naming
// `what`), the watch presses Cancel on every dialog that shows until it goes.
class WhenDialogShows : public QObject
{
public:
    using Ready = std::function<bool(ProgressDialog *)>;

    explicit WhenDialogShows(std::function<void(ProgressDialog *)> act,
                             Ready ready = {},
                             const char *what = "the progress dialog",
                             int bound_ms = DIALOG_WAIT_MS);
    bool seen() const { return m_seen; }

private:
    void poll();
    void give_up();

    std::function<void(ProgressDialog *)> m_act;
    Ready m_ready;
    const char *m_what;
    QTimer m_poll;
    QTimer m_bound;
    bool m_seen = false;
    bool m_cancelling = false;
};

// Presses the dialog's Cancel button.
void press_cancel(ProgressDialog *dialog);
