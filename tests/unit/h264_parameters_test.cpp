#include "media/reading/h264_parameters.h"
#include "tests/support/test_main.h"

#include <QByteArray>

namespace {

// An SPS written bit by bit, as an encoder writes one, then escaped for its NAL unit.
class SpsWriter
{
public:
    SpsWriter &bits(quint32 value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            m_bits << ((value >> i) & 1);
        return *this;
    }
    SpsWriter &se(qint32 value)
    {
        // In unsigned arithmetic: a step near the largest one doubles past int's range.
        const auto magnitude =
            static_cast<quint32>(value < 0 ? -static_cast<qint64>(value) : value);
        return ue(value > 0 ? 2 * magnitude - 1 : 2 * magnitude);
    }
    SpsWriter &ue(quint32 value)
    {
        const quint32 code = value + 1;
        int length = 0;
        while ((code >> length) > 1)
            ++length;
        bits(0, length);
        return bits(code, length + 1);
    }

    // The "avcC" box's contents holding the SPS: its bytes after the NAL header, with an
    // emulation prevention byte after every two zero bytes that come before a byte of 0 to 3.
    QByteArray avcc() const
    {
        QList<int> padded = m_bits;
        padded << 1; // the stop bit
        while (padded.size() % 8)
            padded << 0;
        QByteArray raw;
        for (qsizetype at = 0; at < padded.size(); at += 8) {
            int byte = 0;
            for (int i = 0; i < 8; ++i)
                byte = byte << 1 | padded[at + i];
            raw.append(static_cast<char>(byte));
        }
        QByteArray nal("\x67", 1);
        int zeros = 0;
        for (const char c : raw) {
            if (zeros >= 2 && static_cast<quint8>(c) <= 3) {
                nal.append('\x03');
                zeros = 0;
            }
            zeros = c == 0 ? zeros + 1 : 0;
            nal.append(c);
        }
        QByteArray box("\x01\x42\x00\x1e\xff\xe1", 6);
        box.append(static_cast<char>(nal.size() >> 8)).append(static_cast<char>(nal.size()));
        return box + nal;
    }

private:
    QList<int> m_bits;
};

// A baseline SPS of `width_mbs` × `height_mbs` macroblocks with `crop_bottom` chroma rows
// cropped, the video signal type when `vui`, and picture order counts of type 1 whose offset
// for non-reference pictures is `order_offset` (a large one is a long run of zero bits).
QByteArray baseline_sps(quint32 width_mbs,
                        quint32 height_mbs,
                        quint32 crop_bottom,
                        std::optional<std::pair<bool, ColourCodes>> vui,
                        qint32 order_offset = 0)
{
    SpsWriter sps;
    sps.bits(66, 8).bits(0, 8).bits(30, 8); // profile, constraints, level
    sps.ue(0).ue(0).ue(1);                  // id, frame number, POC type 1
    sps.bits(0, 1).se(order_offset).se(0).ue(1).se(1);
    sps.ue(1).bits(0, 1);                                           // reference frames, gaps
    sps.ue(width_mbs - 1).ue(height_mbs - 1).bits(1, 1).bits(1, 1); // frames only, 8x8
    sps.bits(crop_bottom > 0, 1);
    if (crop_bottom > 0)
        sps.ue(0).ue(0).ue(0).ue(crop_bottom);
    sps.bits(vui.has_value(), 1);
    if (vui) {
        sps.bits(0, 1).bits(0, 1); // no aspect ratio, no overscan
        sps.bits(1, 1).bits(5, 3).bits(vui->first, 1).bits(1, 1);
        sps.bits(static_cast<quint32>(vui->second.primaries), 8)
            .bits(static_cast<quint32>(vui->second.transfer), 8)
            .bits(static_cast<quint32>(vui->second.matrix), 8);
        sps.bits(0, 1).bits(0, 1).bits(0, 1).bits(0, 1); // nothing more stated
    }
    return sps.avcc();
}

// A high profile SPS of 1920x1088, which states its chroma format (`chroma`, 1 for 4:2:0)
// and 8-bit depths, and with `scale_step` a scaling matrix whose first list takes that one
// step from the scale of 8 (-8 ends the list there).
QByteArray high_sps(quint32 chroma, std::optional<qint32> scale_step = std::nullopt)
{
    SpsWriter sps;
    sps.bits(100, 8).bits(0, 8).bits(40, 8); // profile, constraints, level
    sps.ue(0).ue(chroma);                    // id, chroma format
    if (chroma == 3)
        sps.bits(0, 1);
    sps.ue(0).ue(0).bits(0, 1).bits(scale_step.has_value(), 1); // 8-bit luma and chroma
    if (scale_step) {
        sps.bits(1, 1).se(*scale_step); // the first list, then none of the other seven
        sps.bits(0, 7);
    }
    sps.ue(0).ue(0).ue(0); // frame number, POC type 0 and its length
    sps.ue(1).bits(0, 1);  // reference frames, gaps
    sps.ue(119).ue(67).bits(1, 1).bits(1, 1).bits(0, 1).bits(0, 1);
    return sps.avcc();
}

} // namespace

// The sequence parameters of an H.264 picture, read from an MP4's "avcC" box, and the picture
// FFmpeg's description names from them.
class H264ParametersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pictureIsNamedAsFfmpegDescribesIt_data();
    void pictureIsNamedAsFfmpegDescribesIt();
    void unreadableParametersSayNothing_data();
    void unreadableParametersSayNothing();
};

void H264ParametersTest::pictureIsNamedAsFfmpegDescribesIt_data()
{
    QTest::addColumn<QByteArray>("avcc");
    QTest::addColumn<QString>("description"); // "format range matrix/primaries/transfer WxH"
    QTest::newRow("1080p cropped from 1088, no signal type")
        << baseline_sps(120, 68, 4, std::nullopt) << u"yuv420p  // 1920x1080"_s;
    QTest::newRow("zero bytes escaped inside the SPS")
        << baseline_sps(120, 68, 4, std::nullopt, 1 << 23) << u"yuv420p  // 1920x1080"_s;
    QTest::newRow("full range, BT.709 stated alike: one name for all three")
        << baseline_sps(20, 15, 0, std::pair{true, ColourCodes{1, 1, 1}})
        << u"yuvj420p pc bt709/bt709/bt709 320x240"_s;
    QTest::newRow("limited range, HLG on BT.2020")
        << baseline_sps(20, 15, 0, std::pair{false, ColourCodes{9, 18, 9}})
        << u"yuv420p tv bt2020nc/bt2020/arib-std-b67 320x240"_s;
    QTest::newRow("BT.601 codes alike (6): FFmpeg prints its one name")
        << baseline_sps(20, 15, 0, std::pair{false, ColourCodes{6, 6, 6}})
        << u"yuv420p tv smpte170m/smpte170m/smpte170m 320x240"_s;
    QTest::newRow("high profile, its chroma format stated")
        << high_sps(1) << u"yuv420p  // 1920x1088"_s;
    QTest::newRow("high profile, 4:4:4") << high_sps(3) << u"yuv444p  // 1920x1088"_s;
    QTest::newRow("a scaling list read past") << high_sps(1, -8) << u"yuv420p  // 1920x1088"_s;
    QTest::newRow("unspecified codes stated: no tags")
        << baseline_sps(20, 15, 0, std::pair{false, ColourCodes{2, 2, 2}})
        << u"yuv420p tv // 320x240"_s;
}

void H264ParametersTest::pictureIsNamedAsFfmpegDescribesIt()
{
    QFETCH(QByteArray, avcc);
    QFETCH(QString, description);
    if (QByteArrayView(QTest::currentDataTag()).startsWith("zero bytes"))
        QVERIFY(avcc.indexOf(QByteArray("\x00\x00\x03", 3)) > 0);
    const std::optional<H264Parameters> parameters = h264_parameters(avcc);
    QVERIFY(parameters);
    const std::optional<PictureFacts> facts =
        h264_picture_facts(*parameters, std::nullopt, std::nullopt);
    QVERIFY(facts);
    QCOMPARE(
        u"%1 %2 %3/%4/%5 %6x%7"_s
            .arg(
                facts->pixel_format, facts->range, facts->matrix, facts->primaries, facts->transfer)
            .arg(facts->width)
            .arg(facts->height),
        description);
}

void H264ParametersTest::unreadableParametersSayNothing_data()
{
    QTest::addColumn<QByteArray>("avcc");
    const QByteArray whole = baseline_sps(120, 68, 4, std::nullopt);
    QTest::newRow("cut inside the SPS") << whole.left(whole.size() - 3);
    QTest::newRow("no SPS") << QByteArray("\x01\x42\x00\x1e\xff\xe0", 6);
    QTest::newRow("a length past the box") << whole.left(9);
    QByteArray picture = whole;
    picture[8] = '\x65'; // a picture's NAL unit, not an SPS
    QTest::newRow("not an SPS") << picture;
    // H.264 knows four chroma formats, 0 to 3.
    QTest::newRow("a chroma format past 4:4:4") << high_sps(4);
    // A scale's step is -128 to 127; a larger one would overflow the scale.
    QTest::newRow("a scale's step past 127") << high_sps(1, 0x7fffff00);
}

void H264ParametersTest::unreadableParametersSayNothing()
{
    QFETCH(QByteArray, avcc);
    QVERIFY(!h264_parameters(avcc));
}

TAVIMO_ENGINE_TEST_MAIN(H264ParametersTest)
#include "h264_parameters_test.moc"
