#pragma once

#include "app/theme.h"

#include <QApplication>
#include <QTest>

// Fails the run on messages that mean a real fault, such as a child process left running.
void install_strict_message_handler();

// QTEST_MAIN with the program's font substitution and the strict message handler.
#define TAVIMO_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QApplication application(argc, argv);                                                      \
        install_strict_message_handler();                                                          \
        install_font_substitution();                                                               \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
