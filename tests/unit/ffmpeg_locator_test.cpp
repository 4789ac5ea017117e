#include "media/running/ffmpeg_locator.h"
#include "tests/support/test_main.h"
#include "tests/support/test_world.h"

#include <QDir>
#include <QFile>

// Entries named in the table are made below a temporary root: "cwd", "cwd/tools", "program",
// "program/tools" for the local places, "bin" for a folder on the search path. A trailing "/"
// makes a folder instead of a file.
class FfmpegLocatorTest : public QObject
{
    Q_OBJECT

private:
    static void make_entry(const QString &root, const QString &entry)
    {
        const QString name = ffmpeg_file_name();
        if (entry.endsWith(QLatin1Char('/'))) {
            QDir(root).mkpath(entry + name);
            return;
        }
        QDir(root).mkpath(entry);
        const QString file = QDir(root).filePath(entry + QLatin1Char('/') + name);
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("#!/bin/sh\n");
        out.close();
        QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner);
    }

private Q_SLOTS:
    void findsTheFirstPlaceThatHasAnEntry_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("expected");
        QTest::newRow("current folder") << QStringList{"cwd"} << "cwd";
        QTest::newRow("tools in current folder") << QStringList{"cwd/tools"} << "cwd/tools";
        QTest::newRow("program folder") << QStringList{"program"} << "program";
        QTest::newRow("tools in program folder") << QStringList{"program/tools"} << "program/tools";
        QTest::newRow("search path") << QStringList{"bin"} << "bin";
        QTest::newRow("current folder beats program folder")
            << QStringList{"program", "cwd"} << "cwd";
        QTest::newRow("all four and the search path")
            << QStringList{"bin", "program/tools", "program", "cwd/tools", "cwd"} << "cwd";
        QTest::newRow("tools beats program folder")
            << QStringList{"program", "cwd/tools"} << "cwd/tools";
        QTest::newRow("local beats search path")
            << QStringList{"bin", "program/tools"} << "program/tools";
        QTest::newRow("a folder counts") << QStringList{"cwd/", "program"} << "cwd";
        QTest::newRow("nothing anywhere") << QStringList{} << "";
    }

    void findsTheFirstPlaceThatHasAnEntry()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, expected);
        QTemporaryDir root;
        for (const char *folder : {"cwd", "program", "bin"})
            QDir(root.path()).mkpath(QString::fromLatin1(folder));
        for (const QString &entry : entries)
            make_entry(root.path(), entry);
        const QString found =
            find_ffmpeg_in(root.filePath("cwd"), root.filePath("program"), root.filePath("bin"));
        const QString wanted =
            expected.isEmpty()
                ? QString()
                : QDir::toNativeSeparators(root.filePath(expected + "/" + ffmpeg_file_name()));
        QCOMPARE(found, wanted);
    }

    void aNonExecutableFileOnTheSearchPathDoesNotCount()
    {
        QTemporaryDir root;
        QFile file(root.filePath(QStringLiteral("ffmpeg")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QFile::setPermissions(file.fileName(), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(find_ffmpeg_in(root.filePath("none"), root.filePath("none"), root.path()),
                 QString());
    }

    void removingFfmpegBetweenTwoLookupsIsNoticed()
    {
        TestWorld world;
        make_entry(world.root(), QStringLiteral("cwd"));
        const QString location =
            QDir::toNativeSeparators(QDir(world.cwd()).filePath(ffmpeg_file_name()));
        QCOMPARE(find_ffmpeg(), location);
        QVERIFY(QFile::remove(location));
        QCOMPARE(find_ffmpeg(), QString());
        make_entry(world.root(), QStringLiteral("cwd"));
        QCOMPARE(find_ffmpeg(), location);
    }
};

TAVIMO_ENGINE_TEST_MAIN(FfmpegLocatorTest)
#include "ffmpeg_locator_test.moc"
