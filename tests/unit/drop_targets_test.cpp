#include "media/reading/drop_targets.h"
#include "tests/support/test_main.h"
#include "tests/support/test_world.h"
#include "tests/support/typed_files.h"

Q_DECLARE_METATYPE(DropPlace)
Q_DECLARE_METATYPE(DropTarget)

namespace {

DroppedFile typed(const QString &path, const QStringList &types)
{
    return {path, false, types};
}

const DroppedFile MP4 = typed(u"/v/clip.mp4"_s, {u"video/mp4"_s, u"application/octet-stream"_s});
const DroppedFile MKV = typed(u"/v/b.mkv"_s, {u"video/x-matroska"_s});
const DroppedFile PNG = typed(u"/p/a.png"_s, {u"image/png"_s});
const DroppedFile JPEG = typed(u"/p/b.jpg"_s, {u"image/jpeg"_s});
const DroppedFile HEIC = typed(u"/p/IMG_0002.HEIC"_s, {u"image/heif"_s});
const DroppedFile AVIF = typed(u"/p/c.avif"_s, {u"image/avif"_s});
const DroppedFile MP3 = typed(u"/m/song.mp3"_s, {u"audio/mpeg"_s});
// Known by a parent type only, as some camera formats are.
const DroppedFile SUBTYPE_VIDEO = typed(u"/v/cam.xyz"_s, {u"application/x-cam"_s, u"video/mp2t"_s});
const DroppedFile TEXT = typed(u"/t/notes.mp4"_s, {u"text/plain"_s});
const DroppedFile MISSING = typed(u"/gone.mp4"_s, {});
const DroppedFile FOLDER{u"/out/here"_s, true};

} // namespace

class DropTargetsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dropGoesWhereItsKindFits_data();
    void dropGoesWhereItsKindFits();
    void contentTypeComesFromTheBytesBeforeTheName_data();
    void contentTypeComesFromTheBytesBeforeTheName();
};

void DropTargetsTest::dropGoesWhereItsKindFits_data()
{
    QTest::addColumn<DropPlace>("place");
    QTest::addColumn<QList<DroppedFile>>("files");
    QTest::addColumn<DropTarget>("target");
    QTest::addColumn<QStringList>("paths");

    const auto anywhere = DropPlace::Anywhere;
    const auto thumbnail_row = DropPlace::ThumbnailRow;
    const auto output_row = DropPlace::OutputRow;
    const QStringList none;
    QTest::newRow("a video anywhere")
        << anywhere << QList{MP4} << DropTarget::Video << QStringList{MP4.path};
    QTest::newRow("a video on the output row")
        << output_row << QList{MKV} << DropTarget::Video << QStringList{MKV.path};
    QTest::newRow("a video on the thumbnail row")
        << thumbnail_row << QList{MP4} << DropTarget::Video << QStringList{MP4.path};
    QTest::newRow("a video known by its parent type")
        << anywhere << QList{SUBTYPE_VIDEO} << DropTarget::Video << QStringList{SUBTYPE_VIDEO.path};
    QTest::newRow("two videos") << anywhere << QList{MP4, MKV} << DropTarget::Nothing << none;
    QTest::newRow("pictures anywhere, in the order dropped")
        << anywhere << QList{JPEG, PNG} << DropTarget::Pictures << QStringList{JPEG.path, PNG.path};
    QTest::newRow("one picture anywhere is a slideshow picture")
        << anywhere << QList{PNG} << DropTarget::Pictures << QStringList{PNG.path};
    QTest::newRow("one picture on the thumbnail row")
        << thumbnail_row << QList{PNG} << DropTarget::Thumbnail << QStringList{PNG.path};
    QTest::newRow("phone pictures among others")
        << anywhere << QList{HEIC, JPEG, AVIF} << DropTarget::Pictures
        << QStringList{HEIC.path, JPEG.path, AVIF.path};
    QTest::newRow("a heic on the thumbnail row")
        << thumbnail_row << QList{HEIC} << DropTarget::Thumbnail << QStringList{HEIC.path};
    QTest::newRow("pictures on the thumbnail row")
        << thumbnail_row << QList{PNG, JPEG} << DropTarget::Pictures
        << QStringList{PNG.path, JPEG.path};
    QTest::newRow("music anywhere")
        << anywhere << QList{MP3} << DropTarget::Music << QStringList{MP3.path};
    QTest::newRow("two music files") << anywhere << QList{MP3, MP3} << DropTarget::Nothing << none;
    QTest::newRow("a folder on the output row")
        << output_row << QList{FOLDER} << DropTarget::OutputFolder << QStringList{FOLDER.path};
    QTest::newRow("a folder anywhere else")
        << anywhere << QList{FOLDER} << DropTarget::Nothing << none;
    QTest::newRow("a folder on the thumbnail row")
        << thumbnail_row << QList{FOLDER} << DropTarget::Nothing << none;
    QTest::newRow("two folders on the output row")
        << output_row << QList{FOLDER, FOLDER} << DropTarget::Nothing << none;
    QTest::newRow("a video and its music")
        << anywhere << QList{MP4, MP3} << DropTarget::Nothing << none;
    QTest::newRow("pictures with a text among them")
        << anywhere << QList{PNG, TEXT, JPEG} << DropTarget::Nothing << none;
    QTest::newRow("pictures and a folder on the output row")
        << output_row << QList{FOLDER, PNG} << DropTarget::Nothing << none;
    QTest::newRow("a text named like a video")
        << anywhere << QList{TEXT} << DropTarget::Nothing << none;
    QTest::newRow("a file that is not there")
        << anywhere << QList{MISSING} << DropTarget::Nothing << none;
    QTest::newRow("nothing") << anywhere << QList<DroppedFile>{} << DropTarget::Nothing << none;
}

void DropTargetsTest::dropGoesWhereItsKindFits()
{
    QFETCH(DropPlace, place);
    QFETCH(QList<DroppedFile>, files);
    QFETCH(DropTarget, target);
    QFETCH(QStringList, paths);
    const DropDecision decision = decide_drop(place, files);
    QCOMPARE(decision.target, target);
    QCOMPARE(decision.paths, paths);
}

void DropTargetsTest::contentTypeComesFromTheBytesBeforeTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content"); // a kind of typed_bytes(), "<folder>" or "<missing>"
    QTest::addColumn<QString>("type");    // the first type, "<folder>" for a folder

    QTest::newRow("mp4") << u"clip.mp4"_s << u"mp4"_s << u"video/mp4"_s;
    // The bytes name the container; the name says whether it holds a film or music.
    QTest::newRow("matroska named as a video")
        << u"clip.mkv"_s << u"mkv"_s << u"video/x-matroska"_s;
    QTest::newRow("matroska named as music") << u"song.mka"_s << u"mkv"_s << u"audio/x-matroska"_s;
    QTest::newRow("matroska without its extension")
        << u"clip"_s << u"mkv"_s << u"application/x-matroska"_s;
    QTest::newRow("mp4 named as mp4 music") << u"song.m4a"_s << u"mp4"_s << u"video/mp4"_s;
    QTest::newRow("png named like a video") << u"clip.mp4"_s << u"png"_s << u"image/png"_s;
    QTest::newRow("jpeg named like music") << u"cover.mp3"_s << u"jpeg"_s << u"image/jpeg"_s;
    QTest::newRow("heic") << u"IMG_0001.HEIC"_s << u"heic"_s << u"image/heif"_s;
    QTest::newRow("heic without its extension") << u"IMG_0001"_s << u"heic"_s << u"image/heif"_s;
    QTest::newRow("avif named like a video") << u"photo.mp4"_s << u"avif"_s << u"image/avif"_s;
    QTest::newRow("mp3") << u"song.mp3"_s << u"mp3"_s << u"audio/mpeg"_s;
    QTest::newRow("wav named like a picture") << u"song.png"_s << u"wav"_s << u"audio/x-wav"_s;
    QTest::newRow("text named like a video") << u"clip.mp4"_s << u"text"_s << u"text/plain"_s;
    QTest::newRow("a folder named like a video") << u"clip.mp4"_s << u"<folder>"_s << u"<folder>"_s;
    QTest::newRow("missing") << u"clip.mp4"_s << u"<missing>"_s << QString();
}

void DropTargetsTest::contentTypeComesFromTheBytesBeforeTheName()
{
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(QString, type);
    TestWorld world;
    QString path = world.path(name);
    if (content == u"<folder>")
        QVERIFY(QDir().mkpath(path));
    else if (content != u"<missing>")
        path = world.file(name, typed_bytes(content));

    const DroppedFile file = dropped_file(path);
    QCOMPARE(file.path, path);
    QCOMPARE(file.is_folder, type == u"<folder>");
    QCOMPARE(file.types.value(0), type == u"<folder>" ? QString() : type);
}

TAVIMO_ENGINE_TEST_MAIN(DropTargetsTest)
#include "drop_targets_test.moc"
