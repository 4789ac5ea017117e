#pragma once

#include "tests/support/texts.h"

#include <QCoreApplication>
#include <QTest>

// How long a test waits for what handling events alone brings about (a resize laid out, a
// window closed after its cancelled run). QTRY's own 5 s can pass on a loaded machine while
// the test is not even scheduled; only a fault takes longer than this.
inline constexpr int EVENTS_WAIT_MS = 30000;

// Fails the run on messages that mean a real fault, such as a child process left running.
// Every test world calls it again, since Qt Test replaces the handler while tests run. It also
// marks this test's processes: every process started from here on, through the program too,
// inherits TEST_PROCESS_MARK with this test's process id in its environment.
void install_strict_message_handler();

inline constexpr char TEST_PROCESS_MARK[] = "TAVIMO_TEST_PROCESS";

// QTEST_GUILESS_MAIN with the strict message handler, for the engine's tests.
#define TAVIMO_ENGINE_TEST_MAIN(TestClass)                                                         \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QCoreApplication application(argc, argv);                                                  \
        install_strict_message_handler();                                                          \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
