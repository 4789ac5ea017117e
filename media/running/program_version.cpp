#include "media/running/program_version.h"

QString program_version()
{
    return QStringLiteral(TAVIMO_VERSION);
}
