#include "media/running/ffmpeg_job.h"
#include "tests/support/job_world.h"
#include "tests/support/processes.h"
#include "tests/support/test_main.h"

#include <QCoreApplication>
#include <QProcess>

using namespace Qt::Literals::StringLiterals;

namespace {

// Set in the environment of this program's second role: a program in the middle that
// runs a job with the fake FFmpeg until it is killed.
const char MIDDLE_FFMPEG[] = "TAVIMO_TEST_MIDDLE_FFMPEG";
const char MIDDLE_OUTPUT[] = "TAVIMO_TEST_MIDDLE_OUTPUT";

int run_middle(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QString output = qEnvironmentVariable(MIDDLE_OUTPUT);
    FfmpegJob job(qEnvironmentVariable(MIDDLE_FFMPEG),
                  {.stages = {{.steps = {fake_step(output, {u"@hold@"_s})}}}});
    job.start();
    return QCoreApplication::exec();
}

// A failing test must not leave the fake behind.
struct KillAtEnd
{
    qint64 pid = 0;
    ~KillAtEnd() { kill_process(pid); }
};

} // namespace

class ChildProcessTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { fail_on_child_left_running(); }
    void childrenDieWithTheProgram();
};

void ChildProcessTest::childrenDieWithTheProgram()
{
#ifndef Q_OS_LINUX
    QSKIP("Children are tied to the program's life on Linux only.");
#endif
    JobWorld world;
    world.fake.hold_if(u"@hold@"_s, world.world.path(u"never"_s));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(MIDDLE_FFMPEG), world.fake.location());
    environment.insert(QString::fromLatin1(MIDDLE_OUTPUT), world.out(u"show.mp4"_s));
    QProcess middle;
    middle.setProcessEnvironment(environment);
    middle.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    middle.start(QCoreApplication::applicationFilePath(), {});
    QTRY_COMPARE_WITH_TIMEOUT(world.started().size(), 1, 30000);
    const KillAtEnd fake{world.started().first()};
    QVERIFY(process_runs(fake.pid));

    middle.kill();
    QVERIFY(middle.waitForFinished(30000));
    QTRY_VERIFY_WITH_TIMEOUT(!process_runs(fake.pid), 30000);
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(MIDDLE_OUTPUT))
        return run_middle(argc, argv);
    QCoreApplication application(argc, argv);
    install_strict_message_handler();
    ChildProcessTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "child_process_test.moc"
