#include "app/start/window_loading.h"
#include "app/window/tavimo_app.h"
#include "media/running/encode_slots.h"
#include "tests/support/command_world.h"
#include "tests/support/media_probe.h"
#include "tests/support/run_tool.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_main.h"
#include "tests/support/typed_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace {

// Colours by their strongest channel, from the middle of a 1920×1080 RGB frame.
QString colour_in_middle(const QByteArray &frame)
{
    if (frame.size() != 1920 * 1080 * 3)
        return u"no frame"_s;
    const qsizetype at = (540 * 1920 + 960) * 3;
    const auto value = [&](int channel) { return static_cast<unsigned char>(frame[at + channel]); };
    if (value(0) > 200 && value(1) < 60 && value(2) < 60)
        return u"red"_s;
    if (value(1) > 200 && value(0) < 60 && value(2) < 60)
        return u"green"_s;
    if (value(2) > 200 && value(0) < 60 && value(1) < 60)
        return u"blue"_s;
    return u"other"_s;
}

// The parts of segments being written in the temporary folders below `folder`.
QStringList segment_parts(const QString &folder)
{
    QStringList parts;
    QDirIterator found(folder,
                       {u".tavimo-part-*segment_*.mp4"_s},
                       QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (found.hasNext())
        parts << found.next();
    return parts;
}

} // namespace

class CommandLineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void twoVideosInOneCallAreExportedOneAfterAnother();
    void fillModeFillsTheVideoAndTheThumbnail();
    void allMakesEveryPresetOfEachVideo();
    void slideshowOfPicturesInNaturalOrderWithMusic();
    void slideshowShowsThePicturesInTheOrderAsked_data();
    void slideshowShowsThePicturesInTheOrderAsked();
    void helpAndVersionGoToStandardOutput();
    void commandsNeedNoWindowAndAMissingWindowIsNamed();
    void usageErrorsExitWithTwoAndSayWhy_data();
    void usageErrorsExitWithTwoAndSayWhy();
    void usageLinesNameTheProgramNotItsPath_data();
    void usageLinesNameTheProgramNotItsPath();
    void damagedVideoIsRefusedBeforeAnyEncodeAndTheBatchGoesOn();
    void failingThumbnailNamesItsCauseAndItsProgramsRealLastLines_data();
    void failingThumbnailNamesItsCauseAndItsProgramsRealLastLines();
    void stopSignalCancelsAndLeavesNothing_data();
    void stopSignalCancelsAndLeavesNothing();
    void whatAKilledRunLeftGoesWithTheNextRun();
    void fullTemporaryFolderIsNamedAndLeavesNothing();
};

void CommandLineTest::initTestCase()
{
    QVERIFY(QFileInfo(qEnvironmentVariable("TAVIMO_PROGRAM")).isExecutable());
    QVERIFY(!TestWorld::real_ffmpeg().isEmpty());
    QVERIFY(!TestWorld::real_ffprobe().isEmpty());
}

void CommandLineTest::twoVideosInOneCallAreExportedOneAfterAnother()
{
    CommandWorld w;
    w.clip(u"a.mp4"_s);
    w.clip(u"b c.mp4"_s);
    w.picture(u"cover.png"_s, u"blue"_s);

    const Ended ended = w.run({u"export"_s,
                               u"9x16"_s,
                               u"a.mp4"_s,
                               u"b c.mp4"_s,
                               u"--thumbnail"_s,
                               u"cover.png"_s,
                               u"--output"_s,
                               u"out"_s});
    QCOMPARE(ended.how, QProcess::NormalExit);
    QVERIFY2(ended.status == 0, qPrintable(ended.err));
    const QStringList made{u"a_shorts_reels_9x16.mp4"_s,
                           u"a_shorts_reels_9x16_thumbnail.jpg"_s,
                           u"b_c_shorts_reels_9x16.mp4"_s,
                           u"b_c_shorts_reels_9x16_thumbnail.jpg"_s};
    QCOMPARE(ended.out, QStringList(made).replaceInStrings(QRegularExpression(u"^"_s), u"out/"_s));
    QCOMPARE(entries_of(w.out), made);
    for (const QString &video : {made[0], made[2]}) {
        QCOMPARE(stream_summary(w.out + u'/' + video),
                 (QStringList{u"video:h264 1080x1920 1:1"_s, u"audio:aac"_s}));
    }
    QCOMPARE(QImage(w.out + u'/' + made[3]).size(), QSize(1080, 1920));
    // Standard error is no terminal here: plain lines, each naming its video.
    QVERIFY2(ended.err.contains(u"[1/2] a.mp4: Exporting 9:16 0%\n"_s), qPrintable(ended.err));
    QVERIFY2(ended.err.contains(u"[2/2] b c.mp4: Making the 9:16 thumbnail"_s),
             qPrintable(ended.err));
    QVERIFY(!ended.err.contains(u'\r'));
    QCOMPARE(entries_of(w.tmp), QStringList());
}

void CommandLineTest::fillModeFillsTheVideoAndTheThumbnail()
{
    CommandWorld w;
    w.clip(u"a.mp4"_s);
    w.picture(u"cover.png"_s, u"blue"_s);

    // A 4:3 clip and picture in 16:9: cropped to fill, no bars are left at the sides.
    const Ended ended = w.run({u"export"_s,
                               u"16x9"_s,
                               u"a.mp4"_s,
                               u"--thumbnail"_s,
                               u"cover.png"_s,
                               u"--output"_s,
                               u"out"_s,
                               u"--fill"_s,
                               u"crop-to-fill"_s});
    QVERIFY2(ended.status == 0, qPrintable(ended.err));
    QCOMPARE(ended.out,
             (QStringList{u"out/a_youtube_16x9.mp4"_s, u"out/a_youtube_16x9_thumbnail.jpg"_s}));
    const QByteArray frame = frame_at(w.out + u"/a_youtube_16x9.mp4"_s, 0.2);
    QCOMPARE(frame.size(), 1920 * 1080 * 3);
    const qsizetype left_of_middle = (540 * 1920 + 20) * 3;
    QVERIFY(static_cast<unsigned char>(frame[left_of_middle]) > 200);
    const QImage thumbnail(w.out + u"/a_youtube_16x9_thumbnail.jpg"_s);
    QCOMPARE(thumbnail.size(), QSize(1280, 720));
    QVERIFY(qBlue(thumbnail.pixel(10, 360)) > 200);
}

void CommandLineTest::allMakesEveryPresetOfEachVideo()
{
    CommandWorld w;
    w.clip(u"a.mp4"_s);

    const Ended ended = w.run({u"export"_s, u"all"_s, u"a.mp4"_s, u"--output"_s, u"out"_s});
    QVERIFY2(ended.status == 0, qPrintable(ended.err));
    // In the order of the presets, whichever encode ended first.
    const QStringList made{u"a_youtube_16x9.mp4"_s,
                           u"a_shorts_reels_9x16.mp4"_s,
                           u"a_feed_1x1.mp4"_s,
                           u"a_feed_4x5.mp4"_s};
    QCOMPARE(ended.out, QStringList(made).replaceInStrings(QRegularExpression(u"^"_s), u"out/"_s));
    // The progress counts the presets done, as the window's dialog does, and names no one
    // preset while they run side by side.
    for (int done = 0; done <= 4; ++done) {
        QVERIFY2(ended.err.contains(u"a.mp4: Exporting all formats: %1 of 4 done "_s.arg(done)),
                 qPrintable(ended.err));
    }
    QVERIFY2(ended.err.contains(u"a.mp4: Exporting all formats: 4 of 4 done 100%\n"_s),
             qPrintable(ended.err));
    QVERIFY2(!ended.err.contains(u"Exporting 16:9"_s), qPrintable(ended.err));
    const QStringList sizes{u"1920x1080"_s, u"1080x1920"_s, u"1080x1080"_s, u"1080x1350"_s};
    for (int i = 0; i < made.size(); ++i) {
        QCOMPARE(stream_summary(w.out + u'/' + made[i]),
                 (QStringList{u"video:h264 %1 1:1"_s.arg(sizes[i]), u"audio:aac"_s}));
    }
}

void CommandLineTest::slideshowOfPicturesInNaturalOrderWithMusic()
{
    CommandWorld w;
    w.picture(u"p10.png"_s, u"blue"_s);
    w.picture(u"p9.png"_s, u"lime"_s);
    w.picture(u"p1.png"_s, u"red"_s);
    run_tool(TestWorld::real_ffmpeg(),
             {u"-y"_s,
              u"-v"_s,
              u"error"_s,
              u"-f"_s,
              u"lavfi"_s,
              u"-i"_s,
              u"sine=frequency=440:duration=3"_s,
              w.world.cwd() + u"/m.wav"_s});

    // Without --output the slideshow goes where the window's would: ~/Videos/Tavimo.
    const Ended ended = w.run({u"slideshow"_s,
                               u"p10.png"_s,
                               u"p9.png"_s,
                               u"p1.png"_s,
                               u"--music"_s,
                               u"m.wav"_s,
                               u"--total"_s,
                               u"3"_s,
                               u"--language"_s,
                               u"de"_s});
    QCOMPARE(ended.how, QProcess::NormalExit);
    QVERIFY2(ended.status == 0, qPrintable(ended.err));
    QCOMPARE(ended.out.size(), 1);
    const QString video = ended.out.first();
    const QRegularExpression name(
        QRegularExpression::escape(w.world.home() + u"/Videos/Tavimo/"_s) +
        u"Tavimo_slideshow_3p0s_DE_\\d{8}_\\d{6}\\.mp4"_s);
    QVERIFY2(name.match(video).hasMatch(), qPrintable(video));
    QCOMPARE(stream_summary(video), (QStringList{u"video:h264 1920x1080 1:1"_s, u"audio:aac"_s}));
    const QStringList colours{colour_in_middle(frame_at(video, 0.5)),
                              colour_in_middle(frame_at(video, 1.5)),
                              colour_in_middle(frame_at(video, 2.5))};
    QCOMPARE(colours, (QStringList{u"red"_s, u"green"_s, u"blue"_s}));
    QCOMPARE(entries_of(w.tmp), QStringList());
    // The progress counts the pictures' segments, one a picture run side by side (as many as
    // this machine's cores, which the program shares, up to the three pictures), and a
    // single segment without a count; the music made beside them is not one more.
    const int segments = std::min(3, picture_runs_at_a_time());
    QSet<QString> totals;
    static const QRegularExpression encoding(u"Encoding the slideshow \\d+ of (\\d+)"_s);
    for (auto match = encoding.globalMatch(ended.err); match.hasNext();)
        totals << match.next().captured(1);
    const QString last_step = segments > 1 ? u"Encoding the slideshow %1 of %1"_s.arg(segments)
                                           : u"Encoding the slideshow"_s;
    QVERIFY2(totals ==
                     (segments > 1 ? QSet<QString>{QString::number(segments)} : QSet<QString>{}) &&
                 ended.err.contains(last_step),
             qPrintable(ended.err));
}

void CommandLineTest::slideshowShowsThePicturesInTheOrderAsked_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("colours");

    // Given p10 (blue), p9 (green), p1 (red); their files are of 2021, 2020 and 2022.
    QTest::newRow("as given") << u"as-given"_s << QStringList{u"blue"_s, u"green"_s, u"red"_s};
    QTest::newRow("by name") << u"name"_s << QStringList{u"red"_s, u"green"_s, u"blue"_s};
    QTest::newRow("by date") << u"date"_s << QStringList{u"green"_s, u"blue"_s, u"red"_s};
}

void CommandLineTest::slideshowShowsThePicturesInTheOrderAsked()
{
    QFETCH(QString, order);
    QFETCH(QStringList, colours);
    CommandWorld w;
    const auto picture = [&](const QString &name, const QString &colour, int year) {
        QFile file(w.picture(name, colour));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime(QDate(year, 6, 1), QTime(12, 0)),
                                 QFileDevice::FileModificationTime));
    };
    picture(u"p10.png"_s, u"blue"_s, 2021);
    picture(u"p9.png"_s, u"lime"_s, 2020);
    picture(u"p1.png"_s, u"red"_s, 2022);

    const Ended ended = w.run({u"slideshow"_s,
                               u"p10.png"_s,
                               u"p9.png"_s,
                               u"p1.png"_s,
                               u"--total"_s,
                               u"3"_s,
                               u"--order"_s,
                               order,
                               u"--output"_s,
                               w.out});
    QVERIFY2(ended.status == 0, qPrintable(ended.err));
    QCOMPARE(ended.out.size(), 1);
    const QString video = ended.out.first();
    const QStringList shown{colour_in_middle(frame_at(video, 0.5)),
                            colour_in_middle(frame_at(video, 1.5)),
                            colour_in_middle(frame_at(video, 2.5))};
    QCOMPARE(shown, colours);
}

void CommandLineTest::helpAndVersionGoToStandardOutput()
{
    CommandWorld w;
    const Ended version = w.run({u"--version"_s});
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QStringList{u"Tavimo "_s + APP_VERSION});
    QCOMPARE(version.err, QString());
    const Ended help = w.run({u"--help"_s});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.contains(u"       tavimo export PRESET VIDEO... [--thumbnail FILE] "
                              u"[--output DIR]"_s));
    QCOMPARE(help.err, QString());
}

// A command starts without the graphical libraries; the window is a module of its own, and a
// program whose module is gone says which file is missing instead of crashing.
void CommandLineTest::commandsNeedNoWindowAndAMissingWindowIsNamed()
{
    CommandWorld w;
    const QString program = qEnvironmentVariable("TAVIMO_PROGRAM");
    const QByteArray libraries = run_tool(u"/usr/bin/ldd"_s, {program});
    QVERIFY2(libraries.contains("libQt6Core"), libraries.constData());
    QVERIFY2(!libraries.contains("libQt6Gui"), libraries.constData());
    QVERIFY2(!libraries.contains("libQt6Widgets"), libraries.constData());

    const QString alone = w.world.cwd() + u"/alone/tavimo"_s;
    QVERIFY(QDir().mkpath(QFileInfo(alone).path()));
    QVERIFY(QFile::copy(program, alone));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"HOME"_s, w.world.cwd());
    process.setProcessEnvironment(environment);
    process.start(alone, {u"--version"_s});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed(),
             u"Tavimo "_s + APP_VERSION);

    process.start(alone, QStringList{});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString module = window_module_candidates(QFileInfo(alone).path()).first();
    QVERIFY(module.startsWith(QFileInfo(alone).path() + u"/lib/"_s));
    QVERIFY(module.endsWith(u"/tavimo/tavimo-window.so"_s));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(err.startsWith(expected::WINDOW_MODULE_MISSING.arg(module)), qPrintable(err));
}

void CommandLineTest::usageErrorsExitWithTwoAndSayWhy_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown preset")
        << QStringList{u"export"_s, u"4x3"_s, u"a.mp4"_s} << u"tavimo: Unknown preset \"4x3\""_s;
    QTest::newRow("both timings") << QStringList{u"slideshow"_s,
                                                 u"a.png"_s,
                                                 u"b.png"_s,
                                                 u"--total"_s,
                                                 u"5"_s,
                                                 u"--seconds-per-picture"_s,
                                                 u"2"_s}
                                  << u"tavimo: Give either --seconds-per-picture S or --total S."_s;
    QTest::newRow("an option the command does not have")
        << QStringList{u"export"_s, u"16x9"_s, u"a.mp4"_s, u"--music"_s, u"a.mp4"_s}
        << u"tavimo: Unknown option 'music'."_s;
    QTest::newRow("unknown fill mode")
        << QStringList{u"export"_s, u"16x9"_s, u"a.mp4"_s, u"--fill"_s, u"blur"_s}
        << u"tavimo: Unknown fill mode \"blur\""_s;
    QTest::newRow("a video that is not there")
        << QStringList{u"export"_s, u"16x9"_s, u"a.mp4"_s, u"gone.mp4"_s}
        << u"tavimo: No such file: gone.mp4"_s;
    QTest::newRow("a picture that is a folder")
        << QStringList{u"slideshow"_s, u"a.png"_s, u"out"_s, u"--total"_s, u"5"_s}
        << u"tavimo: Not a file but a folder: out"_s;
    QTest::newRow("a video that is a device")
        << QStringList{u"export"_s, u"16x9"_s, u"a.mp4"_s, u"/dev/null"_s}
        << u"tavimo: Not a file but a device: /dev/null"_s;
    QTest::newRow("a thumbnail that is a folder")
        << QStringList{u"export"_s, u"16x9"_s, u"a.mp4"_s, u"--thumbnail"_s, u"out/"_s}
        << u"tavimo: Not a file but a folder: out/"_s;
    QTest::newRow("an empty output folder")
        << QStringList{u"export"_s, u"16x9"_s, u"a.mp4"_s, u"--output"_s, u""_s}
        << u"tavimo: The output folder is empty: name a folder (\".\" for the current one)."_s;
    // Two pictures of 110000 s each came out as three frames, with exit status 0.
    QTest::newRow("pictures longer than FFmpeg keeps apart")
        << QStringList{u"slideshow"_s,
                       u"a.png"_s,
                       u"a.png"_s,
                       u"--seconds-per-picture"_s,
                       u"110000"_s,
                       u"--output"_s,
                       u"out"_s}
        << u"tavimo: Seconds per image must be at most 108000 seconds."_s;
    QTest::newRow("a total longer than the pictures can show")
        << QStringList{u"slideshow"_s, u"a.png"_s, u"a.png"_s, u"--total"_s, u"220000"_s}
        << u"tavimo: The total length must be at most 216000 seconds for 2 pictures."_s;
    QTest::newRow("a typo of a command")
        << QStringList{u"exprt"_s, u"16x9"_s, u"a.mp4"_s} << u"tavimo: Unknown command \"exprt\""_s;
}

void CommandLineTest::usageErrorsExitWithTwoAndSayWhy()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    CommandWorld w;
    w.world.file(u"cwd/a.mp4"_s);
    w.world.file(u"cwd/a.png"_s);
    QDir().mkpath(w.out);
    const QStringList before = entries_of(w.world.root());

    const Ended ended = w.run(arguments);
    QCOMPARE(ended.how, QProcess::NormalExit);
    QCOMPARE(ended.status, 2);
    QVERIFY2(ended.err.startsWith(message), qPrintable(ended.err));
    QCOMPARE(ended.out, QStringList());
    // Nothing ran: no folder was made, not even the default output folder.
    QCOMPARE(entries_of(w.world.root()), before);
    QCOMPARE(entries_of(w.world.home()), QStringList());
    QCOMPARE(entries_of(w.out), QStringList());
}

void CommandLineTest::usageLinesNameTheProgramNotItsPath_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("overview") << QStringList{u"--help"_s};
    QTest::newRow("export help") << QStringList{u"export"_s, u"--help"_s};
    QTest::newRow("slideshow help") << QStringList{u"slideshow"_s, u"-h"_s};
    QTest::newRow("export without a preset") << QStringList{u"export"_s};
    QTest::newRow("an unknown option") << QStringList{u"slideshow"_s, u"--colour"_s, u"red"_s};
    QTest::newRow("a typo of a command") << QStringList{u"exprt"_s};
}

// The program runs by its full path, which neither a usage line nor a "Run ..." hint shows.
void CommandLineTest::usageLinesNameTheProgramNotItsPath()
{
    QFETCH(QStringList, arguments);
    CommandWorld w;
    const QString program = qEnvironmentVariable("TAVIMO_PROGRAM");
    QVERIFY(QFileInfo(program).isAbsolute());
    const Ended ended = w.run(arguments);
    const QString text = ended.out.join(u'\n') + u'\n' + ended.err;
    QVERIFY2(!text.contains(program), qPrintable(text));
    static const QRegularExpression usage_line(u"(Usage: |Run \")tavimo "_s);
    int usage_lines = 0;
    for (const QString &line : text.split(u'\n')) {
        if (line.contains(u"Usage:"_s) || line.contains(u"Run \""_s)) {
            QVERIFY2(line.contains(usage_line), qPrintable(line));
            ++usage_lines;
        }
    }
    QVERIFY2(usage_lines > 0, qPrintable(text));
}

void CommandLineTest::damagedVideoIsRefusedBeforeAnyEncodeAndTheBatchGoesOn()
{
    CommandWorld w;
    w.world.file(u"cwd/bad.mp4"_s, QByteArray(1000, '\x5a'));
    w.clip(u"good.mp4"_s);

    const Ended ended =
        w.run({u"export"_s, u"16x9"_s, u"bad.mp4"_s, u"good.mp4"_s, u"--output"_s, u"out"_s});
    QCOMPARE(ended.how, QProcess::NormalExit);
    QCOMPARE(ended.status, 1);
    QVERIFY2(ended.err.contains(u"tavimo: bad.mp4: The video cannot be read or is damaged; "
                                u"nothing was exported.\n"_s),
             qPrintable(ended.err));
    // Refused on the probe's word: no encode of it was begun.
    QVERIFY2(!ended.err.contains(u"bad.mp4: Exporting"_s), qPrintable(ended.err));
    QCOMPARE(ended.out, QStringList{u"out/good_youtube_16x9.mp4"_s});
    QCOMPARE(entries_of(w.out), QStringList{u"good_youtube_16x9.mp4"_s});
}

void CommandLineTest::failingThumbnailNamesItsCauseAndItsProgramsRealLastLines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("told"); // "{file}" for the thumbnail's path
    QTest::addColumn<QString>("last_words");
    QTest::newRow("a text as PNG, read by FFmpeg")
        << u"cover.png"_s << QByteArray("not a picture\n")
        << u"tavimo: good.mp4: "_s + expected::FFMPEG_RUN_FAILED +
               u"\nCause: the file cannot be read or is damaged: {file}\nFFmpeg's last lines:\n"_s
        << u"Invalid data found when processing input"_s;
    QTest::newRow("a damaged HEIC, read by the picture decoder")
        << u"cover.heic"_s << typed_bytes(u"heic"_s)
        << u"tavimo: good.mp4: "_s + expected::THUMBNAIL_NOT_PREPARED.arg(u"cover.heic"_s) +
               u"\nCause: the file cannot be read or is damaged\nThe picture decoder's last "
               u"lines:\n"_s
        << u"cannot read: "_s;
}

// The video is made; the thumbnail's failure names its cause, and the last lines are the
// program's last, not FFmpeg's banner and build configuration.
void CommandLineTest::failingThumbnailNamesItsCauseAndItsProgramsRealLastLines()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, told);
    QFETCH(QString, last_words);
    CommandWorld w;
    const QString cover = w.world.file(u"cwd/"_s + name, bytes);
    w.clip(u"good.mp4"_s);

    const Ended ended = w.run(
        {u"export"_s, u"16x9"_s, u"good.mp4"_s, u"--thumbnail"_s, name, u"--output"_s, u"out"_s});
    QCOMPARE(ended.status, 1);
    QVERIFY2(
        ended.err.contains(QString(told).replace(u"{file}"_s, QDir::toNativeSeparators(cover))),
        qPrintable(ended.err));
    QVERIFY2(ended.err.contains(last_words), qPrintable(ended.err));
    for (const QString &banner : texts({"ffmpeg version", "configuration:", "libavutil"}))
        QVERIFY2(!ended.err.contains(banner), qPrintable(ended.err));
    QCOMPARE(ended.out, QStringList{u"out/good_youtube_16x9.mp4"_s});
}

void CommandLineTest::stopSignalCancelsAndLeavesNothing_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("to_group"); // as a terminal sends it: FFmpeg gets it too
    QTest::newRow("Ctrl+C") << SIGINT << false;
    QTest::newRow("SIGTERM") << SIGTERM << false;
    QTest::newRow("SIGHUP") << SIGHUP << false;
    QTest::newRow("terminal closed") << SIGHUP << true;
    QTest::newRow("Ctrl+\\ (SIGQUIT)") << SIGQUIT << true;
}

void CommandLineTest::stopSignalCancelsAndLeavesNothing()
{
    QFETCH(int, signal);
    QFETCH(bool, to_group);
    CommandWorld w;
    w.picture(u"a.png"_s, u"red"_s);
    w.picture(u"b.png"_s, u"blue"_s);
    QProcess process;
    // A group of its own, as a shell gives each job.
    process.setChildProcessModifier([] { setpgid(0, 0); });
    // A check that fails below must not leave the hour-long run going on without the test.
    const auto stop = qScopeGuard([&process] {
        process.kill();
        process.waitForFinished();
    });
    // An hour of 1080p: the segments are still being written when the signal comes.
    w.start(
        process,
        {u"slideshow"_s, u"a.png"_s, u"b.png"_s, u"--total"_s, u"3600"_s, u"--output"_s, u"out"_s});
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        !segment_parts(w.tmp).isEmpty() || process.state() != QProcess::Running, 120000);
    QVERIFY(!segment_parts(w.tmp).isEmpty());
    QCOMPARE(entries_of(w.out), QStringList());
    QCOMPARE(entries_of(w.tmp).size(), 1);

    const auto pid = static_cast<pid_t>(process.processId());
    ::kill(to_group ? -pid : pid, signal);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.exitCode(), signal);
    QCOMPARE(entries_of(w.out), QStringList());
    QCOMPARE(entries_of(w.tmp), QStringList());
    QCOMPARE(processes_naming(w.world.root()), QStringList());
    QVERIFY(process.readAllStandardError().contains("\ntavimo: Cancelled"));
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
}

void CommandLineTest::whatAKilledRunLeftGoesWithTheNextRun()
{
    CommandWorld w;
    w.picture(u"a.png"_s, u"red"_s);
    w.picture(u"b.png"_s, u"blue"_s);
    w.clip(u"clip.mp4"_s);
    QVERIFY(QDir().mkpath(w.out));
    // The user's files, one of them named like a part of another program's naming.
    const QStringList own{u".tavimo-part-0badf00d-old.mp4"_s, u"notes.txt"_s};
    for (const QString &name : own) {
        QFile file(w.out + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("mine") == 4);
    }
    // A slideshow killed while its segments are written leaves its temporary folder; an
    // export killed while it writes leaves its part in the output folder.
    QProcess slideshow;
    w.start(
        slideshow,
        {u"slideshow"_s, u"a.png"_s, u"b.png"_s, u"--total"_s, u"3600"_s, u"--output"_s, u"out"_s});
    QVERIFY(slideshow.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        !segment_parts(w.tmp).isEmpty() || slideshow.state() != QProcess::Running, 120000);
    ::kill(static_cast<pid_t>(slideshow.processId()), SIGKILL);
    QVERIFY(slideshow.waitForFinished(60000));
    QTRY_COMPARE_WITH_TIMEOUT(processes_naming(w.world.root()), QStringList(), 60000);
    QCOMPARE(entries_of(w.tmp).size(), 1);
    QCOMPARE(entries_of(w.out), (QStringList{own[0], own[1]}));
    // The export's start removes the slideshow's temporary folder, its process being gone.
    w.clip(u"long.mp4"_s, 600);
    QProcess exported;
    w.start(exported, {u"export"_s, u"1x1"_s, u"long.mp4"_s, u"--output"_s, u"out"_s});
    QVERIFY(exported.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        entries_of(w.out).size() > own.size() || exported.state() != QProcess::Running, 120000);
    ::kill(static_cast<pid_t>(exported.processId()), SIGKILL);
    QVERIFY(exported.waitForFinished(60000));
    QTRY_COMPARE_WITH_TIMEOUT(processes_naming(w.world.root()), QStringList(), 60000);
    QCOMPARE(entries_of(w.out).size(), own.size() + 1);
    QCOMPARE(entries_of(w.tmp), QStringList());

    const Ended next = w.run({u"export"_s, u"1x1"_s, u"clip.mp4"_s, u"--output"_s, u"out"_s});
    QVERIFY2(next.status == 0, qPrintable(next.err));
    QCOMPARE(entries_of(w.out), (QStringList{own[0], u"clip_feed_1x1.mp4"_s, own[1]}));
    QCOMPARE(entries_of(w.tmp), QStringList());
}

void CommandLineTest::fullTemporaryFolderIsNamedAndLeavesNothing()
{
    CommandWorld w;
    w.picture(u"p0.png"_s, u"red"_s);
    w.picture(u"p1.png"_s, u"blue"_s);
    SmallDisk disk(w.tmp, 1024 * 1024);
    if (!disk.mounted())
        QSKIP("Mounting a small tmpfs needs root; the full temporary folder is not tried.");
    // Room for the folder, not for one prepared 1920×1080 picture.
    QVERIFY(disk.fill_until(4096));

    const Ended ended = w.run(
        {u"slideshow"_s, u"p0.png"_s, u"p1.png"_s, u"--total"_s, u"4"_s, u"--output"_s, u"out"_s});
    QCOMPARE(ended.status, 1);
    QVERIFY2(ended.err.contains(u"\ntavimo: "_s + expected::TEMPORARY_FOLDER_FULL +
                                QDir(w.tmp).canonicalPath() + u"\n"_s),
             qPrintable(ended.err));
    QVERIFY2(!ended.err.contains(u"Picture could not be prepared"_s), qPrintable(ended.err));
    QCOMPARE(ended.out, QStringList());
    QCOMPARE(entries_of(w.tmp), QStringList{u"filler"_s});
    QCOMPARE(entries_of(w.out), QStringList());
}

TAVIMO_ENGINE_TEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
