#include "media/loudness.h"

#include "tests/support/test_main.h"

Q_DECLARE_METATYPE(std::optional<LoudnessMeasure>)

namespace {

// The end of FFmpeg 5.1's messages after a measuring pass, as seen with a quiet tone.
QString measured(const QString &input_i, const QString &tail = u"}\n"_s)
{
    return u"size=N/A time=00:00:03.00 bitrate=N/A speed=23.9x\n"
           u"video:0kB audio:1125kB subtitle:0kB other streams:0kB global headers:0kB\n"
           u"[Parsed_loudnorm_0 @ 0x55acef7e8c00] \n"
           u"{\n"
           u"\t\"input_i\" : \""_s +
           input_i +
           u"\",\n"
           u"\t\"input_tp\" : \"-26.50\",\n"
           u"\t\"input_lra\" : \"0.40\",\n"
           u"\t\"input_thresh\" : \"-40.11\",\n"
           u"\t\"output_i\" : \"-13.95\",\n"
           u"\t\"output_tp\" : \"-10.21\",\n"
           u"\t\"output_lra\" : \"0.00\",\n"
           u"\t\"output_thresh\" : \"-23.95\",\n"
           u"\t\"normalization_type\" : \"linear\",\n"
           u"\t\"target_offset\" : \"-0.05\"\n"_s +
           tail;
}

} // namespace

class LoudnessTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void measurementIsReadFromLoudnormsBlock_data();
    void measurementIsReadFromLoudnormsBlock();
    void secondPassAppliesTheMeasurementLinearly();
};

void LoudnessTest::measurementIsReadFromLoudnormsBlock_data()
{
    QTest::addColumn<QString>("messages");
    QTest::addColumn<std::optional<LoudnessMeasure>>("measure");

    const LoudnessMeasure quiet{-30.02, -26.5, 0.4, -40.11, -0.05};
    QTest::newRow("quiet tone") << measured(u"-30.02"_s) << std::optional(quiet);
    QTest::newRow("Windows line ends")
        << measured(u"-30.02"_s).replace(u"\n"_s, u"\r\n"_s) << std::optional(quiet);
    QTest::newRow("silence measures -inf")
        << measured(u"-inf"_s) << std::optional<LoudnessMeasure>();
    QTest::newRow("below what the second pass takes")
        << measured(u"-120.00"_s) << std::optional<LoudnessMeasure>();
    QTest::newRow("not a number") << measured(u"nan"_s) << std::optional<LoudnessMeasure>();
    QTest::newRow("cut off before its end")
        << measured(u"-30.02"_s, QString()) << std::optional<LoudnessMeasure>();
    QTest::newRow("a value missing")
        << measured(u"-30.02"_s).remove(u"\t\"input_lra\" : \"0.40\",\n"_s)
        << std::optional<LoudnessMeasure>();
    QTest::newRow("a brace in the file name before the block")
        << u"Input #0, wav, from '{x}.wav':\n"_s + measured(u"-30.02"_s) << std::optional(quiet);
    QTest::newRow("the last block counts")
        << measured(u"-50.00"_s) + measured(u"-30.02"_s) << std::optional(quiet);
    QTest::newRow("no block at all")
        << u"Stream map '0:a:0' matches no streams.\n"_s << std::optional<LoudnessMeasure>();
}

void LoudnessTest::measurementIsReadFromLoudnormsBlock()
{
    QFETCH(QString, messages);
    QFETCH(std::optional<LoudnessMeasure>, measure);
    const std::optional<LoudnessMeasure> read = loudness_measure(messages);
    QCOMPARE(read.has_value(), measure.has_value());
    if (!measure)
        return;
    QCOMPARE(read->integrated, measure->integrated);
    QCOMPARE(read->true_peak, measure->true_peak);
    QCOMPARE(read->range, measure->range);
    QCOMPARE(read->threshold, measure->threshold);
    QCOMPARE(read->offset, measure->offset);
}

void LoudnessTest::secondPassAppliesTheMeasurementLinearly()
{
    // Written in the C locale whatever the user's, each value as loudnorm printed it.
    QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(loudness_apply_filter(-14, {-30.02, -26.5, 0.4, -40.11, -0.05}),
             u"loudnorm=I=-14.0:TP=-1.5:LRA=11.0:measured_I=-30.02:measured_TP=-26.50:"
             u"measured_LRA=0.40:measured_thresh=-40.11:offset=-0.05:linear=true"_s);
    QCOMPARE(loudness_measure_filter(-14),
             u"loudnorm=I=-14.0:TP=-1.5:LRA=11.0:print_format=json"_s);
    QLocale::setDefault(QLocale::c());
}

TAVIMO_ENGINE_TEST_MAIN(LoudnessTest)
#include "loudness_test.moc"
