#include "media/running/stream_map_failure.h"

#include "tests/support/test_main.h"

Q_DECLARE_METATYPE(std::optional<int>)

class StreamMapFailureTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void inputWithoutMappedStreamIsNamed_data();
    void inputWithoutMappedStreamIsNamed();
};

void StreamMapFailureTest::inputWithoutMappedStreamIsNamed_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<std::optional<int>>("input");

    // FFmpeg 5.1's lines, as seen with a sound-only video and with music without a sound stream.
    const QByteArray header = "ffmpeg version 5.1.9-0+deb12u1 Copyright (c) 2000-2026\n"
                              "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'audio_only.mp4':\n";
    QTest::newRow("video without picture")
        << header + "Stream map '0:V:0' matches no streams.\n"
                    "To ignore this, add a trailing '?' to the map.\n"
        << std::optional(0);
    QTest::newRow("music without sound")
        << QByteArray("Stream map '1:a:0' matches no streams.\r\nTo ignore this, add a trailing "
                      "'?' to the map.\r\n")
        << std::optional(1);
    QTest::newRow("other failure") << header + "Conversion failed!\n" << std::optional<int>();
    QTest::newRow("a file named like the message")
        << QByteArray("Input #0, from 'Stream map '0:V:0' matches no streams.mp4':\n")
        << std::optional<int>();
    QTest::newRow("empty") << QByteArray() << std::optional<int>();
}

void StreamMapFailureTest::inputWithoutMappedStreamIsNamed()
{
    QFETCH(QByteArray, output);
    QFETCH(std::optional<int>, input);
    QCOMPARE(input_without_mapped_stream(output), input);
}

TAVIMO_ENGINE_TEST_MAIN(StreamMapFailureTest)
#include "stream_map_failure_test.moc"
