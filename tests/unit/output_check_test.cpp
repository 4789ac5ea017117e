#include "media/output_check.h"

#include "tests/support/test_main.h"

#include <QTemporaryDir>
#include <QtEndian>

namespace {

QByteArray be32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray be64(quint64 value)
{
    QByteArray bytes(8, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray box(const char *type, const QByteArray &payload = {})
{
    return be32(quint32(8 + payload.size())) + type + payload;
}

// A box with the 64-bit size field ("size" 1), here holding `size` as given.
QByteArray wide_box(const char *type, quint64 size, const QByteArray &payload = {})
{
    return be32(1) + type + be64(size) + payload;
}

QByteArray full_box(const char *type, const QByteArray &fields)
{
    return box(type, QByteArray(4, '\0') + fields);
}

QByteArray track(const char *handler, quint32 samples)
{
    const QByteArray hdlr = full_box("hdlr", be32(0) + handler + QByteArray(12, '\0') + '\0');
    const QByteArray stsz = full_box("stsz", be32(0) + be32(samples));
    return box("trak",
               box("tkhd", QByteArray(84, '\0')) +
                   box("mdia",
                       box("mdhd", QByteArray(24, '\0')) + hdlr +
                           box("minf", box("stbl", box("stsd") + stsz))));
}

const QByteArray FTYP = box("ftyp", QByteArray("isom\0\0\x02\0isomiso2avc1mp41", 24));
const QByteArray MDAT = box("mdat", QByteArray(64, '\x55'));

QByteArray index_of(const QByteArray &tracks)
{
    return box("moov", box("mvhd", QByteArray(100, '\0')) + tracks);
}

// Marker, a frame header and data, then the end marker, as FFmpeg's JPEG writer leaves them.
const QByteArray JPEG = QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11) + QByteArray(40, 'j') +
                        QByteArray("\xFF\xD9", 2);
const QByteArray PNG = QByteArray("\x89PNG\r\n\x1A\n", 8) + be32(13) + "IHDR" +
                       QByteArray(13, '\x01') + be32(0) + be32(3) + "IDAT" + "abc" + be32(0) +
                       be32(0) + "IEND" + QByteArray("\xAE\x42\x60\x82", 4);

QString name_of(const std::optional<OutputDefect> &defect)
{
    if (!defect)
        return u"whole"_s;
    switch (*defect) {
    case OutputDefect::Missing:
        return u"Missing"_s;
    case OutputDefect::Empty:
        return u"Empty"_s;
    case OutputDefect::NotThisKind:
        return u"NotThisKind"_s;
    case OutputDefect::Truncated:
        return u"Truncated"_s;
    case OutputDefect::BadBoxSize:
        return u"BadBoxSize"_s;
    case OutputDefect::NoIndex:
        return u"NoIndex"_s;
    case OutputDefect::NoMediaData:
        return u"NoMediaData"_s;
    case OutputDefect::NoPicture:
        return u"NoPicture"_s;
    case OutputDefect::NoSound:
        return u"NoSound"_s;
    }
    return u"?"_s;
}

} // namespace

Q_DECLARE_METATYPE(OutputKind)

class OutputCheckTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mp4NeedsWholeBoxesIndexAndTracks_data();
    void mp4NeedsWholeBoxesIndexAndTracks();
    void picturesNeedTheirStartAndEndMarkers_data();
    void picturesNeedTheirStartAndEndMarkers();
    void fileOnDiskIsReadByParts();
};

void OutputCheckTest::mp4NeedsWholeBoxesIndexAndTracks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("needs_sound");
    QTest::addColumn<QString>("defect");

    const QByteArray video = index_of(track("vide", 120));
    const QByteArray both = index_of(track("vide", 120) + track("soun", 188));
    QTest::newRow("index first, as +faststart writes it")
        << FTYP + video + MDAT << false << "whole";
    QTest::newRow("index last") << FTYP + box("free") + MDAT + video << false << "whole";
    QTest::newRow("picture and sound") << FTYP + both + MDAT << true << "whole";
    QTest::newRow("media data of size 0 runs to the end")
        << FTYP + video + be32(0) + "mdat" + QByteArray(100, 'x') << false << "whole";
    QTest::newRow("64-bit media data size")
        << FTYP + video + wide_box("mdat", 16 + 40, QByteArray(40, 'x')) << false << "whole";

    // What FFmpeg 5.1 leaves when the disk fills while it writes the index: it exits with 0.
    QTest::newRow("full disk: index never written")
        << FTYP + box("free") + be32(0) + "mdat" + QByteArray(500, 'x') << false << "NoIndex";
    QTest::newRow("no media data") << FTYP + video << false << "NoMediaData";
    QTest::newRow("cut inside the media data")
        << (FTYP + video + MDAT).chopped(10) << false << "Truncated";
    QTest::newRow("cut inside the index")
        << (FTYP + MDAT + video).chopped(30) << false << "Truncated";
    QTest::newRow("cut inside a box header")
        << FTYP + video + MDAT + be32(100) << false << "Truncated";
    QTest::newRow("box smaller than its header")
        << FTYP + be32(4) + "free" + video + MDAT << false << "BadBoxSize";
    QTest::newRow("64-bit size smaller than its header")
        << FTYP + wide_box("free", 8) + video + MDAT << false << "BadBoxSize";
    QTest::newRow("64-bit size far past the end")
        << FTYP + video + wide_box("mdat", ~quint64(0), QByteArray(40, 'x')) << false
        << "Truncated";
    QTest::newRow("64-bit size with the sign bit")
        << FTYP + video + wide_box("mdat", quint64(1) << 63, QByteArray(40, 'x')) << false
        << "Truncated";
    QTest::newRow("64-bit header cut short")
        << FTYP + video + MDAT + be32(1) + "mdat" + "abc" << false << "Truncated";
    QTest::newRow("track overruns the index")
        << FTYP + box("moov", be32(400) + "trak" + QByteArray(20, '\0')) + MDAT << false
        << "BadBoxSize";
    QTest::newRow("handler box too short to hold a handler")
        << FTYP + index_of(box("trak", box("mdia", full_box("hdlr", be32(0) + "vi")))) + MDAT
        << false << "BadBoxSize";
    QTest::newRow("sound only") << FTYP + index_of(track("soun", 90)) + MDAT << false
                                << "NoPicture";
    QTest::newRow("picture track without frames")
        << FTYP + index_of(track("vide", 0) + track("soun", 90)) + MDAT << false << "NoPicture";
    QTest::newRow("music wanted, none there") << FTYP + video + MDAT << true << "NoSound";
    QTest::newRow("music wanted, sound track empty")
        << FTYP + index_of(track("vide", 120) + track("soun", 0)) + MDAT << true << "NoSound";
    QTest::newRow("empty") << QByteArray() << false << "Empty";
    QTest::newRow("index before the file type") << video + FTYP + MDAT << false << "NotThisKind";
    QTest::newRow("a JPEG") << JPEG << false << "NotThisKind";
    QTest::newRow("three bytes") << QByteArray("abc") << false << "NotThisKind";
}

void OutputCheckTest::mp4NeedsWholeBoxesIndexAndTracks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, needs_sound);
    QFETCH(QString, defect);
    QCOMPARE(name_of(output_defect({OutputKind::Mp4, needs_sound}, bytes)), defect);
}

void OutputCheckTest::picturesNeedTheirStartAndEndMarkers_data()
{
    QTest::addColumn<OutputKind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("defect");

    QTest::newRow("jpeg whole") << OutputKind::Jpeg << JPEG << "whole";
    QTest::newRow("jpeg of markers only")
        << OutputKind::Jpeg << QByteArray("\xFF\xD8\xFF\xD9", 4) << "whole";
    QTest::newRow("jpeg without end marker") << OutputKind::Jpeg << JPEG.chopped(2) << "Truncated";
    QTest::newRow("jpeg cut in its data") << OutputKind::Jpeg << JPEG.left(30) << "Truncated";
    QTest::newRow("jpeg start marker only")
        << OutputKind::Jpeg << QByteArray("\xFF\xD8\xFF", 3) << "Truncated";
    QTest::newRow("jpeg of two bytes")
        << OutputKind::Jpeg << QByteArray("\xFF\xD8", 2) << "Truncated";
    QTest::newRow("jpeg holding a png") << OutputKind::Jpeg << PNG << "NotThisKind";
    QTest::newRow("jpeg empty") << OutputKind::Jpeg << QByteArray() << "Empty";
    QTest::newRow("png whole") << OutputKind::Png << PNG << "whole";
    QTest::newRow("png without its end chunk") << OutputKind::Png << PNG.chopped(12) << "Truncated";
    QTest::newRow("png cut in its end chunk") << OutputKind::Png << PNG.chopped(1) << "Truncated";
    QTest::newRow("png signature only") << OutputKind::Png << PNG.left(8) << "Truncated";
    QTest::newRow("png half a signature") << OutputKind::Png << PNG.left(5) << "Truncated";
    QTest::newRow("png without header chunk")
        << OutputKind::Png << PNG.left(12) + "IDAT" + PNG.mid(16) << "NotThisKind";
    QTest::newRow("png holding a jpeg") << OutputKind::Png << JPEG << "NotThisKind";
}

void OutputCheckTest::picturesNeedTheirStartAndEndMarkers()
{
    QFETCH(OutputKind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, defect);
    QCOMPARE(name_of(output_defect({kind, false}, bytes)), defect);
}

void OutputCheckTest::fileOnDiskIsReadByParts()
{
    QTemporaryDir dir;
    const QString whole = dir.filePath(u"whole.mp4"_s);
    const QString broken = dir.filePath(u"broken.mp4"_s);
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    };
    write(whole, FTYP + index_of(track("vide", 3)) + MDAT);
    write(broken, FTYP + box("free") + be32(0) + "mdat" + QByteArray(5000, 'x'));
    QCOMPARE(name_of(file_output_defect({OutputKind::Mp4}, whole)), u"whole"_s);
    QCOMPARE(name_of(file_output_defect({OutputKind::Mp4}, broken)), u"NoIndex"_s);
    QCOMPARE(name_of(file_output_defect({OutputKind::Mp4}, dir.filePath(u"none.mp4"_s))),
             u"Missing"_s);
    QCOMPARE(name_of(file_output_defect({OutputKind::Png}, dir.path())), u"Missing"_s);
}

TAVIMO_ENGINE_TEST_MAIN(OutputCheckTest)
#include "output_check_test.moc"
