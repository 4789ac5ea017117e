#include "tests/support/test_main.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

QtMessageHandler previous_handler = nullptr;

void strict_handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (previous_handler)
        previous_handler(type, context, message);
    if (message.contains(QStringLiteral("Destroyed while process"))) {
        std::fprintf(stderr, "FAIL: a child process was left running\n");
        std::abort();
    }
}

} // namespace

void install_strict_message_handler()
{
    // Qt Test puts its own handler in place when the tests start and does not pass messages
    // on; installed again from inside a test, this one stands in front of it.
    qputenv(TEST_PROCESS_MARK, QByteArray::number(getpid()));
    const QtMessageHandler current = qInstallMessageHandler(strict_handler);
    if (current != strict_handler)
        previous_handler = current;
}
