#include "tests/support/non_file_entries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A socket file that outlives the socket bound to it, as one a server left behind.
bool make_socket(const QByteArray &name)
{
    sockaddr_un address{};
    if (name.size() >= static_cast<qsizetype>(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound =
        ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

} // namespace

bool make_non_file_entry(const QString &kind, const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    const QByteArray name = QFile::encodeName(path);
    if (kind == u"folder")
        return QDir().mkpath(path);
    if (kind == u"named pipe")
        return ::mkfifo(name.constData(), 0600) == 0;
    if (kind == u"device")
        return ::geteuid() == 0 && ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    if (kind == u"socket")
        return make_socket(name);
    if (kind == u"link to a device")
        return QFile::link(QStringLiteral("/dev/null"), path);
    return false;
}

QString entry_kind(const QString &path)
{
    struct stat status
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("none");
    switch (status.st_mode & S_IFMT) {
    case S_IFDIR:
        return QStringLiteral("folder");
    case S_IFIFO:
        return QStringLiteral("named pipe");
    case S_IFCHR:
    case S_IFBLK:
        return QStringLiteral("device");
    case S_IFSOCK:
        return QStringLiteral("socket");
    case S_IFLNK:
        return QStringLiteral("link");
    default:
        return QStringLiteral("file");
    }
}
