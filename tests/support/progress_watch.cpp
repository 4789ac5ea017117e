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

WhenDialogShows::WhenDialogShows(std::function<void(ProgressDialog *)> act)
    : m_act(std::move(act))
{
    connect(&m_poll, &QTimer::timeout, this, [this] {
        if (ProgressDialog *dialog = shown_dialog()) {
            m_poll.stop();
            m_seen = true;
            m_act(dialog);
        }
    });
    m_poll.start(20);
}

void press_cancel(ProgressDialog *dialog)
{
    QPushButton *cancel = dialog->findChild<QPushButton *>();
    QVERIFY(cancel);
    cancel->click();
}
