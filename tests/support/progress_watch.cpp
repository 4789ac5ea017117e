#include "tests/support/progress_watch.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

ProgressDialog *shown_dialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<ProgressDialog *>(widget);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

WhenDialogShows::WhenDialogShows(std::function<void(ProgressDialog *)> act,
                                 Ready ready,
                                 const char *what,
                                 int bound_ms)
    : m_act(std::move(act))
    , m_ready(std::move(ready))
    , m_what(what)
{
    connect(&m_poll, &QTimer::timeout, this, &WhenDialogShows::poll);
    m_poll.start(20);
    m_bound.setSingleShot(true);
    connect(&m_bound, &QTimer::timeout, this, &WhenDialogShows::give_up);
    m_bound.start(bound_ms);
}

void WhenDialogShows::poll()
{
    ProgressDialog *dialog = shown_dialog();
    if (!dialog)
        return;
    if (m_cancelling) {
        press_cancel(dialog);
        return;
    }
    if (m_ready && !m_ready(dialog))
        return;
    m_bound.stop();
    m_seen = true;
    m_act(dialog);
    // A check that failed inside the run returns from `act` before it let the run end.
    m_cancelling = QTest::currentTestFailed();
    if (!m_cancelling)
        m_poll.stop();
}

void WhenDialogShows::give_up()
{
    m_cancelling = true;
    QTest::qFail(qPrintable(QStringLiteral("%1 did not come within %2 s; the run was cancelled")
                                .arg(QString::fromUtf8(m_what))
                                .arg(m_bound.interval() / 1000)),
                 __FILE__,
                 __LINE__);
}

void press_cancel(ProgressDialog *dialog)
{
    QPushButton *cancel = dialog->findChild<QPushButton *>();
    QVERIFY(cancel);
    cancel->click();
}
