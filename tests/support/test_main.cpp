#include "tests/support/test_main.h"

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler previous_handler = nullptr;

void strict_handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    previous_handler(type, context, message);
    if (message.contains(QStringLiteral("Destroyed while process"))) {
        std::fprintf(stderr, "FAIL: a child process was left running\n");
        std::abort();
    }
}

} // namespace

void install_strict_message_handler()
{
    previous_handler = qInstallMessageHandler(strict_handler);
}
