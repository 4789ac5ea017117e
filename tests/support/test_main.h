#pragma once

#include "tests/support/texts.h"

#include <QCoreApplication>
#include <QTest>

// Fails the run on messages that mean a real fault, such as a child process left running.
// Every test world calls it again, since Qt Test replaces the handler while tests run.
void install_strict_message_handler();

// QTEST_GUILESS_MAIN with the strict message handler, for the engine's tests.
#define TAVIMO_ENGINE_TEST_MAIN(TestClass)                                                         \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QCoreApplication application(argc, argv);                                                  \
        install_strict_message_handler();                                                          \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
