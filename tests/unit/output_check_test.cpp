#include "media/outputs/output_check.h"

#include "tests/support/test_main.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>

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

// A track whose media header is `mdhd`.
QByteArray track_with(const char *handler, quint32 samples, const QByteArray &mdhd)
{
    const QByteArray hdlr = full_box("hdlr", be32(0) + handler + QByteArray(12, '\0') + '\0');
    const QByteArray stsz = full_box("stsz", be32(0) + be32(samples));
    return box("trak",
               box("tkhd", QByteArray(84, '\0')) +
                   box("mdia", mdhd + hdlr + box("minf", box("stbl", box("stsd") + stsz))));
}

QByteArray track(const char *handler, quint32 samples)
{
    return track_with(handler, samples, box("mdhd", QByteArray(24, '\0')));
}

// A media header as FFmpeg writes it: version 0 with 32-bit times and duration, version 1
// (for a duration past 32 bits) with 64-bit ones; the language and a reserved field after.
QByteArray mdhd(quint32 timescale, quint64 duration)
{
    const bool wide = duration > 0xFFFFFFFFu;
    const QByteArray times = QByteArray(wide ? 16 : 8, '\0');
    const QByteArray length = wide ? be64(duration) : be32(quint32(duration));
    return box("mdhd",
               QByteArray(1, wide ? '\1' : '\0') + QByteArray(3, '\0') + times + be32(timescale) +
                   length + QByteArray(4, '\0'));
}

// A picture track of `frames` frames at 30 a second, counted in 1/15360 s as FFmpeg does.
QByteArray picture_track(quint64 frames)
{
    return track_with(
        "vide", quint32(std::min<quint64>(frames, 0xFFFFFFFFu)), mdhd(15360, frames * 512));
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
    case OutputDefect::WrongLength:
        return u"WrongLength"_s;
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
    void mp4PictureTrackHasThePlannedLength_data();
    void mp4PictureTrackHasThePlannedLength();
    void picturesNeedTheirStartAndEndMarkers_data();
    void picturesNeedTheirStartAndEndMarkers();
    void fileOnDiskIsReadByParts();
    void stepCheckSaysWhatTheUserSees_data();
    void stepCheckSaysWhatTheUserSees();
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

void OutputCheckTest::mp4PictureTrackHasThePlannedLength_data()
{
    QTest::addColumn<QByteArray>("tracks");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("defect");

    const double frame = 1.0 / 30;
    QTest::newRow("7.77 s cut at 233 frames") << picture_track(233) << 7.77 << "whole";
    QTest::newRow("one frame short") << picture_track(232) << 233 * frame << "whole";
    QTest::newRow("two frames short") << picture_track(231) << 233 * frame << "WrongLength";
    QTest::newRow("two frames long") << picture_track(235) << 233 * frame << "WrongLength";
    // FFmpeg ended with 0 and a whole file of three frames for a 220000 s slideshow.
    QTest::newRow("three frames of 220000 s") << picture_track(3) << 220000.0 << "WrongLength";
    // 150000 s is past 2^31 units of 1/15360 s, 285000 s past 2^32: version 1 headers.
    QTest::newRow("150000 s") << picture_track(4500000) << 150000.0 << "whole";
    QTest::newRow("285000 s") << picture_track(8550000) << 285000.0 << "whole";
    QTest::newRow("sound as long, picture short")
        << picture_track(3) + track_with("soun", 9, mdhd(48000, 48000ull * 10)) << 10.0
        << "WrongLength";
    QTest::newRow("the picture track is measured, not the sound")
        << track_with("soun", 9, mdhd(48000, 48000)) + picture_track(300) << 10.0 << "whole";
    QTest::newRow("no timescale") << track_with("vide", 3, mdhd(0, 0)) << 0.1 << "WrongLength";
    QTest::newRow("media header too short for its version")
        << track_with("vide", 3, box("mdhd", QByteArray(1, '\1') + QByteArray(23, '\0'))) << 0.1
        << "BadBoxSize";
}

void OutputCheckTest::mp4PictureTrackHasThePlannedLength()
{
    QFETCH(QByteArray, tracks);
    QFETCH(double, seconds);
    QFETCH(QString, defect);
    const ExpectedOutput expected{OutputKind::Mp4, false, ExpectedLength{seconds, 1.0 / 30}};
    QCOMPARE(name_of(output_defect(expected, FTYP + index_of(tracks) + MDAT)), defect);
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

void OutputCheckTest::stepCheckSaysWhatTheUserSees_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::addColumn<bool>("needs_sound");
    QTest::addColumn<QString>("no_sound_text");
    QTest::addColumn<double>("seconds"); // 0: any length
    QTest::addColumn<QString>("text");

    const QString headline = u"The file could not be written completely:\n/out/show.mp4\n\n"
                             u"FFmpeg ended without an error, but "_s;
    const QByteArray both = FTYP + index_of(track("vide", 3) + track("soun", 9)) + MDAT;
    const QByteArray picture_only = FTYP + index_of(track("vide", 3)) + MDAT;
    QTest::newRow("whole") << both << true << u"no sound"_s << 0.0 << QString();
    QTest::newRow("full disk") << FTYP + box("free") + be32(0) + "mdat" + QByteArray(64, 'x')
                               << false << QString() << 0.0
                               << headline + u"the file has no index (the disk may be full)."_s;
    QTest::newRow("nothing written")
        << QByteArray() << false << QString() << 0.0 << headline + u"the file is missing."_s;
    QTest::newRow("music gave no sound: the step's own text")
        << picture_only << true << u"The music file holds no sound:\n/m/a.wav"_s << 0.0
        << u"The music file holds no sound:\n/m/a.wav"_s;
    QTest::newRow("no sound, no text of its own")
        << picture_only << true << QString() << 0.0 << headline + u"the video has no sound."_s;
    QTest::newRow("no picture is not a sound matter")
        << FTYP + index_of(track("soun", 9)) + MDAT << true << u"no sound"_s << 0.0
        << headline + u"the video has no picture."_s;
    QTest::newRow("too short: both lengths")
        << FTYP + index_of(picture_track(3)) + MDAT << false << QString() << 220000.0
        << headline + u"the video is 0.10 seconds long instead of 220000.00 seconds."_s;
    QTest::newRow("length not known")
        << FTYP + index_of(track("vide", 3)) + MDAT << false << QString() << 8.0
        << headline + u"the length of the video is not known."_s;
}

void OutputCheckTest::stepCheckSaysWhatTheUserSees()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, needs_sound);
    QFETCH(QString, no_sound_text);
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString written = dir.filePath(u".tavimo-part-0123abcd-show.mp4"_s);
    if (!bytes.isEmpty()) {
        QFile file(written);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    // The file checked is the temporary one; the text names the final one.
    const std::optional<ExpectedLength> length =
        seconds > 0 ? std::optional(ExpectedLength{seconds, 1.0 / 30}) : std::nullopt;
    const auto check = whole_output_check({OutputKind::Mp4, needs_sound, length},
                                          incomplete_file_headline(u"/out/show.mp4"_s),
                                          no_sound_text);
    QCOMPARE(check(written), text);
}

TAVIMO_ENGINE_TEST_MAIN(OutputCheckTest)
#include "output_check_test.moc"
