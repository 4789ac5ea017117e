#include "app/output_folder.h"

#include "tests/support/test_main.h"

class OutputFolderUnitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void expandHomeReplacesOnlyALeadingTildeComponent_data();
    void expandHomeReplacesOnlyALeadingTildeComponent();
    void outputFileJoinsFolderAndName_data();
    void outputFileJoinsFolderAndName();
};

void OutputFolderUnitTest::expandHomeReplacesOnlyALeadingTildeComponent_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expanded"); // "{home}" is HOME; "!" means no home known

    QTest::newRow("lone tilde") << u"~"_qs << u"{home}"_qs;
    QTest::newRow("tilde and folder") << u"~/Videos/x"_qs << u"{home}/Videos/x"_qs;
    QTest::newRow("named user") << u"~root/x"_qs << u"/root/x"_qs;
    QTest::newRow("named user alone") << u"~root"_qs << u"/root"_qs;
    QTest::newRow("unknown user") << u"~tavimo_no_such_user/x"_qs << u"!"_qs;
    QTest::newRow("rooted path") << u"/~/x"_qs << u"/~/x"_qs;
    QTest::newRow("tilde later") << u"a/~/x"_qs << u"a/~/x"_qs;
    QTest::newRow("tilde inside a name") << u"x~/y"_qs << u"x~/y"_qs;
    QTest::newRow("space before tilde") << u" ~/x"_qs << u" ~/x"_qs;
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
                 std::optional<QString>(expanded.replace(u"{home}"_qs, u"/tmp/tavimo home"_qs)));
}

void OutputFolderUnitTest::outputFileJoinsFolderAndName_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("joined");

    QTest::newRow("absolute") << u"/out"_qs << u"/out/a.mp4"_qs;
    QTest::newRow("trailing separator") << u"/out/"_qs << u"/out/a.mp4"_qs;
    QTest::newRow("root") << u"/"_qs << u"/a.mp4"_qs;
    QTest::newRow("relative") << u"-exports"_qs << u"-exports/a.mp4"_qs;
    QTest::newRow("empty: current folder") << QString() << u"a.mp4"_qs;
    QTest::newRow("spaces kept") << u" out "_qs << u" out /a.mp4"_qs;
}

void OutputFolderUnitTest::outputFileJoinsFolderAndName()
{
    QFETCH(QString, folder);
    QFETCH(QString, joined);
    QCOMPARE(output_file(folder, u"a.mp4"_qs), joined);
}

TAVIMO_TEST_MAIN(OutputFolderUnitTest)
#include "output_folder_test.moc"
