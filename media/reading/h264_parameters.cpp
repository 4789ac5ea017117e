#include "media/reading/h264_parameters.h"

#include <QByteArray>
#include <QList>

#include <array>

namespace {

// The SPS's bits, its emulation prevention bytes (00 00 03) taken out.
class Bits
{
public:
    explicit Bits(QByteArrayView nal)
    {
        int zeros = 0;
        for (const char c : nal) {
            const auto byte = static_cast<quint8>(c);
            if (zeros >= 2 && byte == 3) {
                zeros = 0;
                continue;
            }
            zeros = byte == 0 ? zeros + 1 : 0;
            m_bytes.append(c);
        }
    }

    bool failed() const { return m_failed; }
    // What was read is no SPS an encoder writes.
    void refuse() { m_failed = true; }

    quint32 bits(int count)
    {
        quint32 value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 1 | bit();
        return value;
    }

    // Exp-Golomb, unsigned and signed.
    quint32 ue()
    {
        int zeros = 0;
        while (!m_failed && bit() == 0)
            if (++zeros > 31)
                m_failed = true;
        return m_failed ? 0 : (1U << zeros) - 1 + bits(zeros);
    }
    qint32 se()
    {
        const quint32 code = ue();
        return code & 1 ? static_cast<qint32>((code + 1) / 2) : -static_cast<qint32>(code / 2);
    }

private:
    quint32 bit()
    {
        if (m_at >= m_bytes.size() * 8) {
            m_failed = true;
            return 0;
        }
        const auto byte = static_cast<quint8>(m_bytes.at(m_at / 8));
        return (byte >> (7 - m_at++ % 8)) & 1;
    }

    QByteArray m_bytes;
    qsizetype m_at = 0;
    bool m_failed = false;
};

// The profiles whose SPS states the chroma format and bit depths.
bool states_chroma(quint32 profile)
{
    static const QList<quint32> profiles = {
        100, 110, 122, 244, 44, 83, 86, 118, 128, 138, 139, 134, 135};
    return profiles.contains(profile);
}

void skip_scaling_lists(Bits &bits, quint32 chroma_format)
{
    const int lists = chroma_format == 3 ? 12 : 8;
    for (int i = 0; i < lists; ++i) {
        if (!bits.bits(1))
            continue;
        const int size = i < 6 ? 16 : 64;
        qint32 last = 8;
        qint32 next = 8;
        for (int j = 0; j < size && next != 0 && !bits.failed(); ++j) {
            // A step of the scale is -128 to 127.
            const qint32 delta = bits.se();
            if (delta < -128 || delta > 127) {
                bits.refuse();
                break;
            }
            next = (last + delta + 256) % 256;
            last = next == 0 ? last : next;
        }
    }
}

void skip_picture_order(Bits &bits)
{
    const quint32 type = bits.ue();
    if (type == 0) {
        bits.ue();
    } else if (type == 1) {
        bits.bits(1);
        bits.se();
        bits.se();
        const quint32 cycle = bits.ue();
        for (quint32 i = 0; i < cycle && !bits.failed(); ++i)
            bits.se();
    }
}

void read_signal_type(Bits &bits, H264Parameters &parameters)
{
    if (bits.bits(1)) { // aspect ratio
        if (bits.bits(8) == 255)
            bits.bits(32);
    }
    if (bits.bits(1)) // overscan
        bits.bits(1);
    if (!bits.bits(1)) // video signal type
        return;
    bits.bits(3);
    parameters.full_range = bits.bits(1) == 1;
    if (bits.bits(1)) {
        ColourCodes codes;
        codes.primaries = static_cast<int>(bits.bits(8));
        codes.transfer = static_cast<int>(bits.bits(8));
        codes.matrix = static_cast<int>(bits.bits(8));
        parameters.colours = codes;
    }
}

std::optional<H264Parameters> sps_parameters(QByteArrayView nal)
{
    Bits bits(nal);
    if ((bits.bits(8) & 0x1f) != 7)
        return std::nullopt;
    const quint32 profile = bits.bits(8);
    bits.bits(16); // constraints, level
    bits.ue();     // id
    H264Parameters parameters;
    quint32 chroma = 1;
    if (states_chroma(profile)) {
        chroma = bits.ue();
        // 4:0:0 to 4:4:4; any other number is no SPS an encoder writes.
        if (chroma > 3)
            return std::nullopt;
        if (chroma == 3)
            bits.bits(1);
        const quint32 luma_depth = bits.ue() + 8;
        if (bits.ue() + 8 != luma_depth)
            return std::nullopt;
        parameters.bit_depth = static_cast<int>(luma_depth);
        bits.bits(1);
        if (bits.bits(1))
            skip_scaling_lists(bits, chroma);
    }
    parameters.chroma_format = static_cast<int>(chroma);
    bits.ue(); // log2 of the largest frame number
    skip_picture_order(bits);
    bits.ue();
    bits.bits(1);
    const quint32 width_mbs = bits.ue() + 1;
    const quint32 height_units = bits.ue() + 1;
    const quint32 frames_only = bits.bits(1);
    if (!frames_only)
        bits.bits(1);
    bits.bits(1);
    std::array<quint32, 4> crop{};
    if (bits.bits(1))
        crop = {bits.ue(), bits.ue(), bits.ue(), bits.ue()};
    // Cropping counts in chroma samples: two luma ones across for 4:2:0 and 4:2:2, two down
    // for 4:2:0, and twice as many down again for fields.
    const quint32 crop_x = chroma == 1 || chroma == 2 ? 2 : 1;
    const quint32 crop_y = (chroma == 1 ? 2 : 1) * (2 - frames_only);
    parameters.width = static_cast<int>(width_mbs * 16 - crop_x * (crop[0] + crop[1]));
    parameters.height =
        static_cast<int>(height_units * 16 * (2 - frames_only) - crop_y * (crop[2] + crop[3]));
    if (bits.bits(1))
        read_signal_type(bits, parameters);
    if (bits.failed() || parameters.width <= 0 || parameters.height <= 0)
        return std::nullopt;
    return parameters;
}

QString named(int code, const QList<std::pair<int, const char *>> &names)
{
    for (const auto &[known, name] : names) {
        if (known == code)
            return QString::fromLatin1(name);
    }
    return {};
}

const QList<std::pair<int, const char *>> PRIMARIES = {{1, "bt709"},
                                                       {4, "bt470m"},
                                                       {5, "bt470bg"},
                                                       {6, "smpte170m"},
                                                       {7, "smpte240m"},
                                                       {8, "film"},
                                                       {9, "bt2020"},
                                                       {10, "smpte428"},
                                                       {11, "smpte431"},
                                                       {12, "smpte432"}};
const QList<std::pair<int, const char *>> TRANSFERS = {{1, "bt709"},
                                                       {4, "gamma22"},
                                                       {5, "gamma28"},
                                                       {6, "smpte170m"},
                                                       {7, "smpte240m"},
                                                       {8, "linear"},
                                                       {9, "log100"},
                                                       {10, "log316"},
                                                       {11, "iec61966-2-4"},
                                                       {12, "bt1361e"},
                                                       {13, "iec61966-2-1"},
                                                       {14, "bt2020-10"},
                                                       {15, "bt2020-12"},
                                                       {16, "smpte2084"},
                                                       {17, "smpte428"},
                                                       {18, "arib-std-b67"}};
// RGB (0) and YCgCo (8) change the decoder's pixel format and are left to FFmpeg.
const QList<std::pair<int, const char *>> MATRICES = {{1, "bt709"},
                                                      {4, "fcc"},
                                                      {5, "bt470bg"},
                                                      {6, "smpte170m"},
                                                      {7, "smpte240m"},
                                                      {9, "bt2020nc"},
                                                      {10, "bt2020c"}};
// The single name FFmpeg prints when all three codes are equal.
const QList<std::pair<int, const char *>> ONE_NAME = {
    {1, "bt709"}, {4, "fcc"}, {5, "bt470bg"}, {6, "smpte170m"}, {7, "smpte240m"}};

bool known(int code, const QList<std::pair<int, const char *>> &names)
{
    return code == 2 || !named(code, names).isEmpty();
}

// The tags as FFmpeg's description states them and source_facts reads them back.
void set_tags(const ColourCodes &codes, PictureFacts &facts)
{
    if (codes.matrix == codes.primaries && codes.matrix == codes.transfer) {
        const QString name = named(codes.matrix, ONE_NAME);
        facts.matrix = facts.primaries = facts.transfer = name;
        return;
    }
    facts.matrix = named(codes.matrix, MATRICES);
    facts.primaries = named(codes.primaries, PRIMARIES);
    facts.transfer = named(codes.transfer, TRANSFERS);
}

QString pixel_format(int chroma_format, int bit_depth, bool full_range)
{
    static const std::array<const char *, 4> planes = {"", "420", "422", "444"};
    const QString layout = QString::fromLatin1(planes.at(static_cast<size_t>(chroma_format)));
    if (bit_depth == 8)
        return (full_range ? QStringLiteral("yuvj") : QStringLiteral("yuv")) + layout + u'p';
    return QStringLiteral("yuv%1p%2le").arg(layout).arg(bit_depth);
}

} // namespace

std::optional<H264Parameters> h264_parameters(QByteArrayView avcc)
{
    if (avcc.size() < 8 || avcc.at(0) != 1 || (avcc.at(5) & 0x1f) == 0)
        return std::nullopt;
    const int length = (static_cast<quint8>(avcc.at(6)) << 8) | static_cast<quint8>(avcc.at(7));
    if (avcc.size() < 8 + length)
        return std::nullopt;
    return sps_parameters(avcc.sliced(8, length));
}

std::optional<PictureFacts> h264_picture_facts(const H264Parameters &parameters,
                                               std::optional<ColourCodes> colr_colours,
                                               std::optional<bool> colr_full_range)
{
    const std::optional<ColourCodes> codes = parameters.colours ? parameters.colours : colr_colours;
    const std::optional<bool> full =
        parameters.full_range ? parameters.full_range : colr_full_range;
    const bool depth_known = parameters.bit_depth == 8 || parameters.bit_depth == 9 ||
                             parameters.bit_depth == 10 || parameters.bit_depth == 12 ||
                             parameters.bit_depth == 14;
    if (parameters.chroma_format == 0 || !depth_known)
        return std::nullopt;
    if (codes && (!known(codes->primaries, PRIMARIES) || !known(codes->transfer, TRANSFERS) ||
                  !known(codes->matrix, MATRICES)))
        return std::nullopt;
    PictureFacts facts;
    facts.pixel_format =
        pixel_format(parameters.chroma_format, parameters.bit_depth, full.value_or(false));
    if (full)
        facts.range = *full ? QStringLiteral("pc") : QStringLiteral("tv");
    if (codes)
        set_tags(*codes, facts);
    facts.width = parameters.width;
    facts.height = parameters.height;
    return facts;
}
