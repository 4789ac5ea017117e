#include "media/outputs/atomic_output.h"
#include "media/outputs/output_refusal.h"
#include "tests/support/non_file_entries.h"
#include "tests/support/test_main.h"
#include "tests/support/test_world.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString IS_INPUT = u"The output is one of the inputs: %1"_s;
const QString IS_FOLDER = u"The output is not a file but a folder: %1"_s;
const QString IS_DEVICE = u"The output is not a file but a device: %1"_s;
const QString IS_PIPE = u"The output is not a file but a named pipe: %1"_s;
const QString IS_SOCKET = u"The output is not a file but a socket: %1"_s;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The inputs clip.mp4 and cover.jpg, another file, links and a hard link to the clip, in the
// current folder of `world`.
void make_files(const TestWorld &world)
{
    world.file(u"cwd/clip.mp4"_s, "clip");
    world.file(u"cwd/cover.jpg"_s, "cover");
    world.file(u"cwd/earlier.png"_s, "earlier");
    QDir().mkpath(u"sub"_s);
    QVERIFY(QFile::link(u"clip.mp4"_s, u"link.mp4"_s));
    QVERIFY(QFile::link(u"gone.png"_s, u"dangling.png"_s));
    QCOMPARE(::link("clip.mp4", "hard.mp4"), 0);
}

} // namespace

// Where an output may go: nowhere one of its run's inputs is, however it is named, and
// nowhere anything but a regular file is; neither is touched by being looked at.
class OutputRefusalTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void outputGoesOnlyWhereNoInputAndNothingButAFileIs_data();
    void outputGoesOnlyWhereNoInputAndNothingButAFileIs();
    void placingNeverReplacesWhatIsNoFile_data();
    void placingNeverReplacesWhatIsNoFile();
};

void OutputRefusalTest::outputGoesOnlyWhereNoInputAndNothingButAFileIs_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("entry");   // a special entry made at `path`, "" for none
    QTest::addColumn<QString>("refusal"); // "" where the output may go

    QTest::newRow("a new name") << u"new.png"_s << u""_s << u""_s;
    QTest::newRow("an earlier file") << u"earlier.png"_s << u""_s << u""_s;
    QTest::newRow("a link that leads nowhere") << u"dangling.png"_s << u""_s << u""_s;
    QTest::newRow("in a folder not made yet") << u"later/new.png"_s << u""_s << u""_s;
    QTest::newRow("the input") << u"clip.mp4"_s << u""_s << IS_INPUT;
    QTest::newRow("the other input") << u"cover.jpg"_s << u""_s << IS_INPUT;
    QTest::newRow("the input spelled otherwise") << u"./sub/../clip.mp4"_s << u""_s << IS_INPUT;
    QTest::newRow("a link to the input") << u"link.mp4"_s << u""_s << IS_INPUT;
    QTest::newRow("a hard link to the input") << u"hard.mp4"_s << u""_s << IS_INPUT;
    QTest::newRow("a folder") << u"sub"_s << u""_s << IS_FOLDER;
    QTest::newRow("a folder, with a separator") << u"sub/"_s << u""_s << IS_FOLDER;
    QTest::newRow("no folder yet, with a separator") << u"later/"_s << u""_s << IS_FOLDER;
    QTest::newRow("a named pipe") << u"pipe.png"_s << u"named pipe"_s << IS_PIPE;
    QTest::newRow("a device") << u"device.png"_s << u"device"_s << IS_DEVICE;
    QTest::newRow("the null device") << u"/dev/null"_s << u""_s << IS_DEVICE;
    QTest::newRow("a link to a device") << u"null.png"_s << u"link to a device"_s << IS_DEVICE;
    QTest::newRow("a socket") << u"socket.png"_s << u"socket"_s << IS_SOCKET;
}

void OutputRefusalTest::outputGoesOnlyWhereNoInputAndNothingButAFileIs()
{
    QFETCH(QString, path);
    QFETCH(QString, entry);
    QFETCH(QString, refusal);
    TestWorld world;
    make_files(world);
    if (!entry.isEmpty() && !make_non_file_entry(entry, path))
        QSKIP("A device is made only as root.");
    const QString kind_before = entry_kind(path);

    const std::optional<QString> refused =
        output_refusal(path, {u"clip.mp4"_s, u"cover.jpg"_s}, u"shown"_s);
    QCOMPARE(refused.value_or(QString()), refusal.isEmpty() ? QString() : refusal.arg(u"shown"_s));
    // The same path with no inputs is refused only for what stands there.
    QCOMPARE(output_refusal(path).has_value(), refused.has_value() && refusal != IS_INPUT);
    QCOMPARE(entry_kind(path), kind_before);
    QCOMPARE(contents(u"clip.mp4"_s), QByteArray("clip"));
}

void OutputRefusalTest::placingNeverReplacesWhatIsNoFile_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("a folder") << u"folder"_s << IS_FOLDER;
    QTest::newRow("a named pipe") << u"named pipe"_s << IS_PIPE;
    QTest::newRow("a device") << u"device"_s << IS_DEVICE;
    QTest::newRow("a link to a device") << u"link to a device"_s << IS_DEVICE;
    QTest::newRow("a socket") << u"socket"_s << IS_SOCKET;
}

void OutputRefusalTest::placingNeverReplacesWhatIsNoFile()
{
    QFETCH(QString, entry);
    QFETCH(QString, refusal);
    TestWorld world;
    const QString temporary = world.file(u"out/.tavimo-part-1-000001-frame.png"_s, "new");
    const QString final_path = world.path(u"out/frame.png"_s);
    if (!make_non_file_entry(entry, final_path))
        QSKIP("A device is made only as root.");
    const QString kind_before = entry_kind(final_path);

    QCOMPARE(replace_with(temporary, final_path), refusal.arg(final_path));
    QCOMPARE(entry_kind(final_path), kind_before);
    QCOMPARE(contents(temporary), QByteArray("new"));
}

TAVIMO_ENGINE_TEST_MAIN(OutputRefusalTest)
#include "output_refusal_test.moc"
