#include "media/outputs/output_folder.h"

#include "tests/support/test_main.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

class OutputFolderUnitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void expandHomeReplacesOnlyALeadingTildeComponent_data();
    void expandHomeReplacesOnlyALeadingTildeComponent();
    void outputFileJoinsFolderAndName_data();
    void outputFileJoinsFolderAndName();
    void preparedFolderIsMadeOrSaysWhyNot_data();
    void preparedFolderIsMadeOrSaysWhyNot();
};

void OutputFolderUnitTest::expandHomeReplacesOnlyALeadingTildeComponent_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expanded"); // "{home}" is HOME; "!" means no home known

    QTest::newRow("lone tilde") << u"~"_s << u"{home}"_s;
    QTest::newRow("tilde and folder") << u"~/Videos/x"_s << u"{home}/Videos/x"_s;
    QTest::newRow("named user") << u"~root/x"_s << u"/root/x"_s;
    QTest::newRow("named user alone") << u"~root"_s << u"/root"_s;
    QTest::newRow("unknown user") << u"~tavimo_no_such_user/x"_s << u"!"_s;
    QTest::newRow("rooted path") << u"/~/x"_s << u"/~/x"_s;
    QTest::newRow("tilde later") << u"a/~/x"_s << u"a/~/x"_s;
    QTest::newRow("tilde inside a name") << u"x~/y"_s << u"x~/y"_s;
    QTest::newRow("space before tilde") << u" ~/x"_s << u" ~/x"_s;
    QTest::newRow("empty") << QString() << QString();
}

void OutputFolderUnitTest::expandHomeReplacesOnlyALeadingTildeComponent()
{
    QFETCH(QString, path);
    QFETCH(QString, expanded);
    const QByteArray old_home = qgetenv("HOME");
    qputenv("HOME", "/tmp/tavimo home");
    const std::optional<QString> result = expand_home(path);
    qputenv("HOME", old_home);
    if (expanded == u"!")
        QVERIFY(!result);
    else
        QCOMPARE(result,
                 std::optional<QString>(expanded.replace(u"{home}"_s, u"/tmp/tavimo home"_s)));
}

void OutputFolderUnitTest::outputFileJoinsFolderAndName_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("joined");

    QTest::newRow("absolute") << u"/out"_s << u"/out/a.mp4"_s;
    QTest::newRow("trailing separator") << u"/out/"_s << u"/out/a.mp4"_s;
    QTest::newRow("root") << u"/"_s << u"/a.mp4"_s;
    QTest::newRow("relative") << u"-exports"_s << u"-exports/a.mp4"_s;
    QTest::newRow("empty: current folder") << QString() << u"a.mp4"_s;
    QTest::newRow("spaces kept") << u" out "_s << u" out /a.mp4"_s;
}

void OutputFolderUnitTest::outputFileJoinsFolderAndName()
{
    QFETCH(QString, folder);
    QFETCH(QString, joined);
    QCOMPARE(output_file(folder, u"a.mp4"_s), joined);
}

void OutputFolderUnitTest::preparedFolderIsMadeOrSaysWhyNot_data()
{
    QTest::addColumn<QString>("text");   // "{root}" is a fresh folder holding the file "a_file"
    QTest::addColumn<QString>("folder"); // "" when none
    QTest::addColumn<QString>("failure_start");

    QTest::newRow("missing, with parents") << u"{root}/x/y"_s << u"{root}/x/y"_s << QString();
    QTest::newRow("there already") << u"{root}"_s << u"{root}"_s << QString();
    QTest::newRow("a file in the way")
        << u"{root}/a_file/y"_s << QString()
        << u"The output folder could not be created:\n{root}/a_file/y"_s;
    QTest::newRow("a home that is not known")
        << u"~tavimo_no_such_user/x"_s << QString()
        << u"The output folder could not be created:\n~tavimo_no_such_user/x"_s;
}

void OutputFolderUnitTest::preparedFolderIsMadeOrSaysWhyNot()
{
    QFETCH(QString, text);
    QFETCH(QString, folder);
    QFETCH(QString, failure_start);
    QTemporaryDir root;
    QFile(root.filePath(u"a_file"_s)).open(QIODevice::WriteOnly);
    const auto filled = [&root](QString t) { return t.replace(u"{root}"_s, root.path()); };
    const PreparedFolder prepared = prepare_output_folder(filled(text));
    QCOMPARE(prepared.folder.value_or(QString()), filled(folder));
    if (folder.isEmpty())
        QVERIFY2(prepared.failure.startsWith(filled(failure_start)), qPrintable(prepared.failure));
    else
        QCOMPARE(prepared.failure, QString());
    QCOMPARE(QFileInfo(filled(folder)).isDir(), !folder.isEmpty());
}

TAVIMO_ENGINE_TEST_MAIN(OutputFolderUnitTest)
#include "output_folder_test.moc"
