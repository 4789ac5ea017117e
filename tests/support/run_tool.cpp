#include "tests/support/run_tool.h"

#include <QProcess>
#include <QtDebug>

QByteArray run_tool(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        qWarning() << program << args << "failed:" << process.readAllStandardError();
    return process.readAllStandardOutput();
}
