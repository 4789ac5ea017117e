#include "media/plans/loudness.h"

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
    void moreThanTwoChannelsAreMixedDownBeforeTheLoudnessIsSet_data();
    void moreThanTwoChannelsAreMixedDownBeforeTheLoudnessIsSet();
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
             u"aformat=sample_fmts=dbl:sample_rates=192000:channel_layouts=mono|stereo,"
             u"loudnorm=I=-14.0:TP=-1.5:LRA=11.0:print_format=json,"
             u"aformat=sample_rates=48000:channel_layouts=mono|stereo"_s);
    QLocale::setDefault(QLocale::c());
}

void LoudnessTest::moreThanTwoChannelsAreMixedDownBeforeTheLoudnessIsSet_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("mixed_down");

    QTest::newRow("mono") << u"mono"_s << false;
    QTest::newRow("stereo") << u"stereo"_s << false;
    QTest::newRow("downmix pair") << u"downmix"_s << false;
    QTest::newRow("two counted channels") << u"2 channels"_s << false;
    QTest::newRow("layout not stated") << QString() << false;
    QTest::newRow("2.1") << u"2.1"_s << true;
    QTest::newRow("quad") << u"quad"_s << true;
    QTest::newRow("5.1") << u"5.1"_s << true;
    QTest::newRow("5.1(side)") << u"5.1(side)"_s << true;
    QTest::newRow("7.1(wide)") << u"7.1(wide)"_s << true;
    QTest::newRow("six counted channels") << u"6 channels"_s << true;
    QTest::newRow("counted with their names") << u"3 channels (FL+FR+LFE)"_s << true;
}

void LoudnessTest::moreThanTwoChannelsAreMixedDownBeforeTheLoudnessIsSet()
{
    QFETCH(QString, layout);
    QFETCH(bool, mixed_down);
    const LoudnessMeasure measured{-30.02, -26.5, 0.4, -40.11, -0.05};
    QStringList expected{loudness_apply_filter(-14, measured)};
    if (mixed_down)
        expected.prepend(u"aformat=sample_rates=48000:channel_layouts=stereo"_s);
    QCOMPARE(loudness_apply_filters(-14, measured, layout), expected);
}

TAVIMO_ENGINE_TEST_MAIN(LoudnessTest)
#include "loudness_test.moc"
