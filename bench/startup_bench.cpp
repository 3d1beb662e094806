// From starting the app to its "window shown" line, offscreen, with its data folder kept from
// the runs before (a user's usual start), against a bare Qt window of the same size started
// the same way. Each program runs as its own process, in turn; wall time, and the CPU time the
// process had used when it printed.
#include <QCoreApplication>
#include <QDir>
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

// Starts the program and waits for each of its lines in turn, noting when each came; false
// when one never came.
bool startOnce(const QString& program, const QProcessEnvironment& env,
               const QList<QByteArray>& lines, std::vector<benchreport::Sample>& at) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    // The lines come on stderr; waiting on stdout (the default) would only wake every 20 ms.
    process.setReadChannel(QProcess::StandardError);
    QByteArray err;
    at.assign(size_t(lines.size()), benchreport::Sample());
    qsizetype next = 0;
    while (next < lines.size() && clock.elapsed() < LimitMs &&
           process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(20);
        err += process.readAllStandardError();
        while (next < lines.size() && err.contains(lines.at(next)) &&
               err.indexOf('\n', err.indexOf(lines.at(next))) >= 0) {
            at[size_t(next)].wallMs = double(clock.nsecsElapsed()) / 1e6;
            at[size_t(next)].cpuMs = processCpuMs(process.processId());
            ++next;
        }
    }
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    if (next < lines.size())
        std::fprintf(stderr, "startup bench: %s printed no \"%s\": %s\n", qPrintable(program),
                     lines.at(next).constData(), err.constData());
    return next == lines.size();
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
    // The user's own runtime folder, as a desktop session gives it (only the owner may enter).
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    const QString appProgram = QStringLiteral(OZLET_APP_PATH);
    const QString bareProgram = QStringLiteral(BARE_WINDOW_PATH);
    // The app prints once its window has first shown (the splash), then once the start-up
    // routine has run on the screens made after it (the login screen shown).
    const QList<QByteArray> appLines{"ozlet: window first shown", "ozlet: window shown"};
    const QList<QByteArray> bareLines{"bare: window shown"};

    // The first start makes the data folder; the figures are of the starts after it.
    std::vector<benchreport::Sample> a, b;
    if (!startOnce(appProgram, env, appLines, a) || !startOnce(bareProgram, env, bareLines, b))
        return 1;
    std::vector<benchreport::Sample> shown, ready, bare;
    for (int i = 0; i < Runs; ++i) {
        if (!startOnce(appProgram, env, appLines, a) || !startOnce(bareProgram, env, bareLines, b))
            return 1;
        shown.push_back(a[0]);
        ready.push_back(a[1]);
        bare.push_back(b[0]);
    }
    const benchreport::Sample peer = benchreport::medianOf(bare);
    benchreport::compare("start to window shown (offscreen, data kept)",
                         benchreport::medianOf(shown), peer, 1.5, std::nullopt, true);
    const benchreport::Sample login = benchreport::medianOf(ready);
    benchreport::line("start to the login screen, start-up routine run", benchreport::ms(login),
                      benchreport::ms(peer),
                      benchreport::num(peer.wallMs > 0 ? login.wallMs / peer.wallMs : 0, "x"), "-",
                      true);
    return benchreport::exitCode();
}
