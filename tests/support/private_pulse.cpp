/*
 * Runs a PulseAudio daemon confined to a temporary folder for as long as the fixture lives. The
 * constructor writes a startup script, launches the daemon with it and waits for the socket that
 * the script names; isRunning() reports the outcome of that wait. server() builds the PULSE_SERVER
 * value from the same socket path, and a test either sets it in its own process or passes it on to
 * a rerun of itself in a child.
 */
#include "private_pulse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <csignal>

#include "child_run.h"

namespace ozlet::test {

// Each early return leaves m_running false, so a failed setup shows only through isRunning().
PrivatePulse::PrivatePulse() {
    if (!m_dir.isValid())
        return;
    const QString root = m_dir.path();
    QDir().mkpath(root + QLatin1String("/runtime"));
    QFile script(root + QLatin1String("/default.pa"));
    if (!script.open(QIODevice::WriteOnly))
        return;
    script.write(QStringLiteral("load-module module-native-protocol-unix socket=%1/native "
                                "auth-anonymous=1\n"
                                "load-module module-null-sink sink_name=null rate=48000\n"
                                "load-module module-sine-source source_name=sine rate=48000 "
                                "frequency=440\n"
                                "load-module module-remap-source master=null.monitor "
                                "source_name=nullback channels=1\n"
                                "set-default-sink null\n"
                                "set-default-source sine\n")
                     .arg(root)
                     .toUtf8());
    script.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), root + QLatin1String("/runtime"));
    env.insert(QStringLiteral("PULSE_STATE_PATH"), root + QLatin1String("/state"));
    env.remove(QStringLiteral("PULSE_SERVER"));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // With -n the daemon loads no default script, only the one given by -F. It stays in the
    // foreground so that processId() is the daemon's own pid, which the destructor signals.
    m_process.start(QStringLiteral("pulseaudio"),
                    {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                     QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                     QStringLiteral("--log-target=stderr"), QStringLiteral("-F"),
                     script.fileName()});
    if (!m_process.waitForStarted(10000))
        return;
    const QString socket = root + QLatin1String("/native");
    m_running = QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 10000);
}

PrivatePulse::~PrivatePulse() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(m_process.processId()), SIGTERM);
    // SIGTERM gets five seconds before the forced kill. The folder outlives the daemon, because
    // m_dir is declared before m_process and so is destroyed after it.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString PrivatePulse::server() const {
    return QLatin1String("unix:") + m_dir.path() + QLatin1String("/native");
}

void PrivatePulse::useInThisProcess() const {
    qputenv("PULSE_SERVER", server().toUtf8());
}

QString PrivatePulse::log() const {
    // readAll() is not const, hence the cast. It also drains the buffer, so a second call returns
    // only what arrived since the first.
    return QString::fromLocal8Bit(const_cast<QProcess&>(m_process).readAll());
}

void runInChildWithSoundServer(const QString& server) {
    qputenv("PULSE_SERVER", server.toUtf8());
    const ChildEnd end = runInChild();
    // Removed before the check, because QVERIFY2 returns from the function on failure and would
    // leave the variable set for later tests.
    qunsetenv("PULSE_SERVER");
    QVERIFY2(!end.crashed && end.exitCode == 0, qPrintable(end.output));
}

} // namespace ozlet::test
