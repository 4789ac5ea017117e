#include "media/plans/ffmpeg_plan.h"
#include "media/reading/heif_picture.h"
#include "tests/support/test_main.h"
#include "tests/support/test_world.h"
#include "tests/support/typed_files.h"

#include <QDir>

// What the engine reads of a HEIF picture: whether a file is one, where its decoder is, what
// the decoder printed of its colour and the conversion that colour needs.
class HeifPictureTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void heifPicturesAreKnownByTheirBytes_data();
    void heifPicturesAreKnownByTheirBytes();
    void decoderIsLookedForBesideTheProgram_data();
    void decoderIsLookedForBesideTheProgram();
    void colourIsReadFromTheDecodersMessages_data();
    void colourIsReadFromTheDecodersMessages();
    void transparencyIsReadFromTheDecodersMessages_data();
    void transparencyIsReadFromTheDecodersMessages();
    void primariesOtherThanBt709AreConverted_data();
    void primariesOtherThanBt709AreConverted();
    void decoderStepsGetTheirArgumentsAsTheyAre_data();
    void decoderStepsGetTheirArgumentsAsTheyAre();
};

void HeifPictureTest::heifPicturesAreKnownByTheirBytes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content"); // a kind of typed_bytes(), or "<missing>"
    QTest::addColumn<bool>("heif");

    QTest::newRow("heic") << u"IMG_0001.HEIC"_s << u"heic"_s << true;
    QTest::newRow("avif") << u"photo.avif"_s << u"avif"_s << true;
    QTest::newRow("heic without an extension") << u"IMG_0001"_s << u"heic"_s << true;
    QTest::newRow("avif named as a png") << u"photo.png"_s << u"avif"_s << true;
    QTest::newRow("png named as a heic") << u"photo.heic"_s << u"png"_s << false;
    QTest::newRow("jpeg") << u"photo.jpg"_s << u"jpeg"_s << false;
    QTest::newRow("an mp4 is no picture") << u"clip.heic"_s << u"mp4"_s << false;
    QTest::newRow("missing") << u"gone.heic"_s << u"<missing>"_s << false;
}

void HeifPictureTest::heifPicturesAreKnownByTheirBytes()
{
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(bool, heif);
    TestWorld world;
    const QString path =
        content == u"<missing>" ? world.path(name) : world.file(name, typed_bytes(content));
    QCOMPARE(is_heif_picture(path), heif);
}

void HeifPictureTest::decoderIsLookedForBesideTheProgram_data()
{
    QTest::addColumn<QString>("program_dir");
    QTest::addColumn<QStringList>("candidates");

    QTest::newRow("installed") << u"/usr/bin"_s
                               << QStringList{u"/usr/bin/libexec/tavimo/tavimo-heif-decoder"_s,
                                              u"/usr/libexec/tavimo/tavimo-heif-decoder"_s};
    QTest::newRow("build tree") << u"/src/build"_s
                                << QStringList{u"/src/build/libexec/tavimo/tavimo-heif-decoder"_s,
                                               u"/src/libexec/tavimo/tavimo-heif-decoder"_s};
}

void HeifPictureTest::decoderIsLookedForBesideTheProgram()
{
    QFETCH(QString, program_dir);
    QFETCH(QStringList, candidates);
    QCOMPARE(heif_decoder_candidates(program_dir), candidates);
}

void HeifPictureTest::colourIsReadFromTheDecodersMessages_data()
{
    QTest::addColumn<QString>("printed");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("primaries");
    QTest::addColumn<int>("transfer");

    QTest::newRow("display p3") << u"colour primaries=12 transfer=13\n"_s << true << 12 << 13;
    QTest::newRow("among other lines")
        << u"a warning\ncolour primaries=1 transfer=1\nmore\n"_s << true << 1 << 1;
    QTest::newRow("not given") << u"colour primaries=2 transfer=2"_s << true << 2 << 2;
    QTest::newRow("nothing printed") << QString() << false << 0 << 0;
    QTest::newRow("a failure's words") << u"cannot read: Invalid input\n"_s << false << 0 << 0;
    QTest::newRow("a number too long")
        << u"colour primaries=12345 transfer=13"_s << false << 0 << 0;
    QTest::newRow("inside another line")
        << u"xcolour primaries=12 transfer=13"_s << false << 0 << 0;
}

void HeifPictureTest::colourIsReadFromTheDecodersMessages()
{
    QFETCH(QString, printed);
    QFETCH(bool, found);
    QFETCH(int, primaries);
    QFETCH(int, transfer);
    const std::optional<HeifColour> colour = heif_colour(printed);
    QCOMPARE(colour.has_value(), found);
    if (found)
        QCOMPARE(*colour, (HeifColour{primaries, transfer}));
}

void HeifPictureTest::transparencyIsReadFromTheDecodersMessages_data()
{
    QTest::addColumn<QString>("printed");
    QTest::addColumn<bool>("transparent");

    QTest::newRow("after the colour") << u"colour primaries=1 transfer=13\ntransparent\n"_s << true;
    QTest::newRow("Windows line ends")
        << u"colour primaries=1 transfer=13\r\ntransparent\r\n"_s << true;
    QTest::newRow("opaque") << u"colour primaries=1 transfer=13\n"_s << false;
    QTest::newRow("inside another line") << u"not transparent at all\n"_s << false;
    QTest::newRow("nothing printed") << QString() << false;
}

void HeifPictureTest::transparencyIsReadFromTheDecodersMessages()
{
    QFETCH(QString, printed);
    QFETCH(bool, transparent);
    QCOMPARE(heif_transparent(printed), transparent);
}

void HeifPictureTest::primariesOtherThanBt709AreConverted_data()
{
    QTest::addColumn<int>("primaries");
    QTest::addColumn<int>("transfer");
    QTest::addColumn<QString>("filter");

    QTest::newRow("bt709") << 1 << 13 << QString();
    QTest::newRow("not given: shown as bt709") << 2 << 2 << QString();
    QTest::newRow("display p3") << 12 << 13
                                << u"zscale=tin=iec61966-2-1:pin=smpte432:t=iec61966-2-1:p=bt709"_s;
    QTest::newRow("display p3 without a transfer: the sRGB curve")
        << 12 << 2 << u"zscale=tin=iec61966-2-1:pin=smpte432:t=iec61966-2-1:p=bt709"_s;
    QTest::newRow("bt2020 with its 10-bit curve")
        << 9 << 14 << u"zscale=tin=2020_10:pin=bt2020:t=iec61966-2-1:p=bt709"_s;
    QTest::newRow("bt601 with the bt709 curve")
        << 6 << 1 << u"zscale=tin=bt709:pin=smpte170m:t=iec61966-2-1:p=bt709"_s;
    QTest::newRow("a code zscale does not know") << 3 << 13 << QString();
}

void HeifPictureTest::primariesOtherThanBt709AreConverted()
{
    QFETCH(int, primaries);
    QFETCH(int, transfer);
    QFETCH(QString, filter);
    QCOMPARE(heif_primaries_filter({primaries, transfer}), filter);
}

void HeifPictureTest::decoderStepsGetTheirArgumentsAsTheyAre_data()
{
    QTest::addColumn<bool>("decoder"); // else FFmpeg
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("run");

    const QString temporary = QDir::toNativeSeparators(u"/work/.part-decoded_001.pam"_s);
    QTest::newRow("decoder") << true << QStringList{u"/p/a.heic"_s, OUTPUT_PLACEHOLDER}
                             << QStringList{u"/p/a.heic"_s, temporary};
    QTest::newRow("decoder, print only") << true << QStringList{u"--describe"_s, u"/p/a.heic"_s}
                                         << QStringList{u"--describe"_s, u"/p/a.heic"_s};
    QTest::newRow("ffmpeg") << false << QStringList{u"-i"_s, u"/p/a.png"_s, OUTPUT_PLACEHOLDER}
                            << QStringList{u"-nostdin"_s,
                                           u"-nostats"_s,
                                           u"-progress"_s,
                                           u"pipe:1"_s,
                                           u"-i"_s,
                                           u"/p/a.png"_s,
                                           temporary};
}

void HeifPictureTest::decoderStepsGetTheirArgumentsAsTheyAre()
{
    QFETCH(bool, decoder);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, run);
    const StepProgram program = decoder ? StepProgram::HeifDecoder : StepProgram::Ffmpeg;
    QCOMPARE(step_child_arguments(program, arguments, u"/work/.part-decoded_001.pam"_s), run);
}

TAVIMO_ENGINE_TEST_MAIN(HeifPictureTest)
#include "heif_picture_test.moc"
