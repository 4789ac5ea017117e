#include "app/desktop/file_manager.h"

#include <QDir>
#include <QProcess>
#include <QUrl>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

void select_in_file_manager(const QString &file, const std::function<void()> &open_folder)
{
#if defined(Q_OS_WIN)
    const QString argument = QStringLiteral("/select,") + QDir::toNativeSeparators(file);
    if (!QProcess::startDetached(QStringLiteral("explorer.exe"), {argument}))
        open_folder();
#elif defined(Q_OS_MACOS)
    if (!QProcess::startDetached(QStringLiteral("open"), {QStringLiteral("-R"), file}))
        open_folder();
#else
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                       QStringLiteral("org.freedesktop.FileManager1"),
                                       QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(file).toString()} << QString();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return open_folder();
    // Answered later: the window does not wait for the file manager to start.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher,
                     &QDBusPendingCallWatcher::finished,
                     watcher,
                     [open_folder](QDBusPendingCallWatcher *answered) {
                         if (QDBusPendingReply<>(*answered).isError())
                             open_folder();
                         answered->deleteLater();
                     });
#endif
}
