// From starting the app to its "window shown" line, offscreen, with its data folder kept from
// the runs before (a user's usual start), against a bare Qt window of the same size started
// the same way. Each program runs as its own process, in turn; wall time, and the CPU time the
// process had used when it printed.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

#include "bench_report.h"

namespace {

constexpr int Runs = 11;
constexpr int LimitMs = 20000;

// User and system time of a running process, in ms.
double processCpuMs(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The fields after the program name, which is in brackets and may hold blanks.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    const double ticks = fields.at(11).toDouble() + fields.at(12).toDouble();
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// Starts the program and waits for its line; false when it never came.
bool startOnce(const QString& program, const QProcessEnvironment& env, const QByteArray& line,
               benchreport::Sample& sample) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    QByteArray err;
    bool seen = false;
    while (!seen && clock.elapsed() < LimitMs && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(50);
        err += process.readAllStandardError();
        seen = err.contains(line) && err.indexOf('\n', err.indexOf(line)) >= 0;
    }
    sample.wallMs = double(clock.nsecsElapsed()) / 1e6;
    sample.cpuMs = processCpuMs(process.processId());
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    if (!seen)
        std::fprintf(stderr, "startup bench: %s printed no \"%s\": %s\n", qPrintable(program),
                     line.constData(), err.constData());
    return seen;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("OZLET_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("share")));
    env.insert(QStringLiteral("HOME"), home.path());
    const QString appProgram = QStringLiteral(OZLET_APP_PATH);
    const QString bareProgram = QStringLiteral(BARE_WINDOW_PATH);
    const QByteArray appLine = "ozlet: window shown";
    const QByteArray bareLine = "bare: window shown";

    // The first start makes the data folder; the figure is of the starts after it.
    benchreport::Sample warm;
    if (!startOnce(appProgram, env, appLine, warm) || !startOnce(bareProgram, env, bareLine, warm))
        return 1;
    std::vector<benchreport::Sample> ours, peer;
    for (int i = 0; i < Runs; ++i) {
        benchreport::Sample a, b;
        if (!startOnce(appProgram, env, appLine, a) || !startOnce(bareProgram, env, bareLine, b))
            return 1;
        ours.push_back(a);
        peer.push_back(b);
    }
    benchreport::compare("start to window shown (offscreen, data kept)",
                         benchreport::medianOf(ours), benchreport::medianOf(peer), 1.5,
                         std::nullopt, true);
    return benchreport::exitCode();
}
