#include "app/start/window_loading.h"

#include "app/start/window_entry.h"
#include "media/running/own_files.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

QString window_module_file_name()
{
#ifdef Q_OS_WIN
    return QStringLiteral("tavimo-window.dll");
#else
    return QStringLiteral("tavimo-window.so");
#endif
}

QStringList window_module_candidates(const QString &program_dir)
{
    return own_file_candidates(program_dir,
                               QStringLiteral(TAVIMO_MODULE_DIR "/") + window_module_file_name());
}

QString running_program_folder(const char *argv0)
{
#if defined(Q_OS_WIN)
    Q_UNUSED(argv0);
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    return QFileInfo(QString::fromWCharArray(path.data(), int(length))).absolutePath();
#elif defined(Q_OS_LINUX)
    Q_UNUSED(argv0);
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
#else
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
#endif
}

QString window_module_failure(const QString &module, const QString &reason)
{
    return QStringLiteral("Tavimo's window cannot open: its part %1 could not be loaded (%2). "
                          "Installing Tavimo again puts it back; its commands work without it "
                          "(tavimo --help).")
        .arg(QDir::toNativeSeparators(module), reason);
}

int open_window(int &argc, char *argv[])
{
    const QStringList candidates = window_module_candidates(running_program_folder(argv[0]));
    QString module = candidates.first();
    for (const QString &candidate : candidates) {
        if (QFileInfo::exists(candidate)) {
            module = candidate;
            break;
        }
    }
    // Never unloaded: the window's Qt objects live until the process ends.
    QLibrary library(module);
    using WindowMain = int (*)(int *, char **);
    const auto window_main = reinterpret_cast<WindowMain>(library.resolve(WINDOW_ENTRY_NAME));
    if (window_main == nullptr) {
        const QString reason = QFileInfo::exists(module) ? library.errorString()
                                                         : QStringLiteral("the file is missing");
        const QString failure = window_module_failure(module, reason);
        std::fprintf(stderr, "%s\n", failure.toLocal8Bit().constData());
        return 1;
    }
    return window_main(&argc, argv);
}
