#include "media/running/encode_slots.h"
#include "tests/support/test_main.h"

class EncodeSlotsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodesKeepCoresBusyWithinMemory_data()
    {
        const qint64 gib = qint64(1024) * 1024 * 1024;
        QTest::addColumn<int>("cores");
        QTest::addColumn<qint64>("memory"); // -1: not known
        QTest::addColumn<int>("slots");
        QTest::newRow("2 cores") << 2 << 24 * gib << 1;
        QTest::newRow("15 cores") << 15 << 24 * gib << 3;
        QTest::newRow("32 cores") << 32 << 64 * gib << 6;
        QTest::newRow("15 cores, 2.5 GiB free") << 15 << qint64(2.5 * gib) << 2;
        QTest::newRow("15 cores, almost no memory") << 15 << gib / 2 << 1;
        QTest::newRow("memory not known") << 15 << qint64(-1) << 3;
        QTest::newRow("one core") << 1 << 24 * gib << 1;
    }

    void encodesKeepCoresBusyWithinMemory()
    {
        QFETCH(int, cores);
        QFETCH(qint64, memory);
        QFETCH(int, slots);
        const std::optional<qint64> known =
            memory < 0 ? std::nullopt : std::optional<qint64>(memory);
        QCOMPARE(encodes_at_a_time(cores, known), slots);
    }

    void thisMachineSaysHowMuchMemoryIsFree()
    {
#ifdef Q_OS_LINUX
        const std::optional<qint64> free = available_memory();
        QVERIFY(free);
        QVERIFY(*free > 0);
#else
        QSKIP("Only Linux reports its available memory here.");
#endif
    }
};

TAVIMO_ENGINE_TEST_MAIN(EncodeSlotsTest)
#include "encode_slots_test.moc"
