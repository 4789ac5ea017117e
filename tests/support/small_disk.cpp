#include "tests/support/small_disk.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QtEndian>

namespace {

QString system_tool(const QString &name)
{
    return QStandardPaths::findExecutable(name,
                                          {QStringLiteral("/usr/sbin"),
                                           QStringLiteral("/usr/bin"),
                                           QStringLiteral("/sbin"),
                                           QStringLiteral("/bin")});
}

} // namespace

SmallDisk::SmallDisk(const QString &folder, qint64 bytes)
    : m_folder(folder)
{
    QDir().mkpath(folder);
    const QStringList args{QStringLiteral("-t"),
                           QStringLiteral("tmpfs"),
                           QStringLiteral("-o"),
                           QStringLiteral("size=%1").arg(bytes),
                           QStringLiteral("tmpfs"),
                           folder};
    m_mounted = QProcess::execute(system_tool(QStringLiteral("mount")), args) == 0;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        QProcess::execute(system_tool(QStringLiteral("umount")), {m_folder});
}

bool SmallDisk::make_read_only() const
{
    return m_mounted &&
           QProcess::execute(system_tool(QStringLiteral("mount")),
                             {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_folder}) == 0;
}

bool SmallDisk::fill_until(qint64 left) const
{
    QFile filler(m_folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(4096, '\0');
    while (QStorageInfo(m_folder).bytesAvailable() > left) {
        if (filler.write(block) != block.size() || !filler.flush())
            return false;
    }
    return true;
}

qint64 mp4_index_size(const QString &mp4)
{
    QFile file(mp4);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    for (qsizetype at = 0; at + 8 <= bytes.size();) {
        const quint32 size = qFromBigEndian<quint32>(bytes.constData() + at);
        if (bytes.mid(at + 4, 4) == "moov")
            return size;
        if (size < 8)
            return 0;
        at += size;
    }
    return 0;
}
