#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "platform/ini_settings.h"
#include "platform/window_geometry.h"

// The real app on a desktop: the window keeps its size and place across runs, a second start
// on the same data folder hands over to the first, and scripts/run wants a display first.
namespace {

// One screen of 1920 by 1200 for every process of the test, this one included.
QByteArray screenConfig() {
    return QByteArrayLiteral(
        R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1920, "height": 1200}]})");
}

// Folders of one user of the app: data, config and the offscreen screen.
struct Desk {
    QTemporaryDir dir;

    QString iniPath() const { return dir.path() + QStringLiteral("/config/ozlet/ozlet.ini"); }
    QProcessEnvironment env() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), qEnvironmentVariable("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("OZLET_HOME"), dir.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.path() + QStringLiteral("/share"));
        // The user's own, as a desktop session gives it (only the owner may enter it).
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        return env;
    }
};

// A start of the real app binary, its standard error kept.
struct AppRun {
    QProcess proc;
    QByteArray err;

    explicit AppRun(const QProcessEnvironment& env) {
        QObject::connect(&proc, &QProcess::readyReadStandardError,
                         [this] { err += proc.readAllStandardError(); });
        proc.setProcessEnvironment(env);
        proc.start(qEnvironmentVariable("OZLET_APP"), QStringList());
    }
    ~AppRun() {
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished(10000);
        }
    }
    // Waits for a whole line that starts with prefix; the line without its end, or null.
    QByteArray waitForLine(const QByteArray& prefix, int ms = 60000) {
        QByteArray line;
        (void)QTest::qWaitFor(
            [&] {
                const qsizetype at = err.indexOf(prefix);
                const qsizetype end = at < 0 ? -1 : err.indexOf('\n', at);
                if (end >= 0)
                    line = err.mid(at, end - at);
                return end >= 0 || proc.state() == QProcess::NotRunning;
            },
            ms);
        return line;
    }
    // Ends it as a desktop session does; its exit code, or -1 when it did not end cleanly.
    int stop() {
        ::kill(pid_t(proc.processId()), SIGTERM);
        if (!proc.waitForFinished(60000) || proc.exitStatus() != QProcess::NormalExit)
            return -1;
        err += proc.readAllStandardError();
        return proc.exitCode();
    }
};

// The geometry the settings file holds, as a window of this process takes it back.
QRect savedGeometry(const Desk& desk) {
    QWidget window;
    ozlet::IniSettings settings(desk.iniPath());
    if (!ozlet::restoreWindowGeometry(window, settings))
        return QRect();
    return window.geometry();
}

} // namespace

class DesktopStartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theWindowComesBackAsItWas() {
        Desk desk;
        {
            // The first run opens at the design size and saves that on its way out.
            AppRun first(desk.env());
            QCOMPARE(first.waitForLine("ozlet: window shown"),
                     QByteArray("ozlet: window shown 480x800 LoginTab"));
            QCOMPARE(first.stop(), 0);
            QCOMPARE(savedGeometry(desk).size(), QSize(480, 800));
        }
        {
            // The user makes it larger and moves it.
            QWidget window;
            ozlet::IniSettings settings(desk.iniPath());
            QVERIFY(ozlet::restoreWindowGeometry(window, settings));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.resize(600, 1000);
            window.move(150, 60);
            QTRY_COMPARE(window.size(), QSize(600, 1000));
            ozlet::saveWindowGeometry(window, settings);
        }
        AppRun second(desk.env());
        QCOMPARE(second.waitForLine("ozlet: window at"), QByteArray("ozlet: window at 150,60"));
        QCOMPARE(second.waitForLine("ozlet: window shown"),
                 QByteArray("ozlet: window shown 600x1000 LoginTab"));
        QCOMPARE(second.stop(), 0);
        QCOMPARE(savedGeometry(desk).size(), QSize(600, 1000));
    }

    // A place saved on a larger screen, or partly off it, comes back within the screen.
    void aPlaceOffTheScreenComesBackOnIt() {
        Desk desk;
        {
            QWidget window;
            window.resize(1800, 1500);
            window.move(1500, 900);
            ozlet::IniSettings settings(desk.iniPath());
            ozlet::saveWindowGeometry(window, settings);
        }
        AppRun run(desk.env());
        const QByteArray at = run.waitForLine("ozlet: window at");
        const QByteArray shown = run.waitForLine("ozlet: window shown");
        QCOMPARE(run.stop(), 0);
        const QList<QByteArray> place = at.mid(int(strlen("ozlet: window at "))).split(',');
        const QList<QByteArray> size =
            shown.mid(int(strlen("ozlet: window shown "))).split(' ').first().split('x');
        QCOMPARE(place.size(), 2);
        QCOMPARE(size.size(), 2);
        const QRect window(place[0].toInt(), place[1].toInt(), size[0].toInt(), size[1].toInt());
        QVERIFY2(QRect(0, 0, 1920, 1200).contains(window), (at + ' ' + shown).constData());
        QVERIFY2(window.height() >= 1100, shown.constData()); // as large as the screen lets it be
    }

    void aSecondStartHandsOverAndSaysSo() {
        Desk desk;
        AppRun first(desk.env());
        QVERIFY(!first.waitForLine("ozlet: window shown").isNull());

        AppRun second(desk.env());
        QVERIFY(second.proc.waitForFinished(30000));
        second.err += second.proc.readAllStandardError();
        QCOMPARE(second.proc.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.proc.exitCode(), 0);
        QCOMPARE(second.err,
                 QByteArray("ozlet: already running on this data folder; its window is brought "
                            "to the front\n"));
        QVERIFY(!second.err.contains("window shown"));

        QCOMPARE(first.waitForLine("ozlet: window raised", 10000),
                 QByteArray("ozlet: window raised for another start"));
        QCOMPARE(first.proc.state(), QProcess::Running);
        QCOMPARE(first.stop(), 0);
    }

    // Without a display the script stops before it installs or builds anything.
    void scriptsRunWantsADisplay_data() {
        QTest::addColumn<QStringList>("set");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("nothing") << QStringList() << false;
        QTest::newRow("empty values")
            << QStringList{QStringLiteral("DISPLAY="), QStringLiteral("WAYLAND_DISPLAY="),
                           QStringLiteral("QT_QPA_PLATFORM=")}
            << false;
        QTest::newRow("X") << QStringList{QStringLiteral("DISPLAY=:7")} << true;
        QTest::newRow("Wayland") << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-0")}
                                 << true;
        QTest::newRow("offscreen")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=offscreen")} << true;
    }
    void scriptsRunWantsADisplay() {
        QFETCH(QStringList, set);
        QFETCH(bool, goesOn);
        QTemporaryDir dir;
        // Stand-ins for every outside program the script and its setup step call; each notes
        // that it ran.
        const QString bin = dir.path() + QStringLiteral("/bin");
        const QString log = dir.path() + QStringLiteral("/called");
        QVERIFY(QDir().mkpath(bin));
        for (const char* name : {"cmake", "ninja", "sudo", "apt-get", "systemctl", "dpkg-query"}) {
            QFile f(bin + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\necho " + QByteArray(name) + " >>'" + log.toLocal8Bit() +
                    "'\n"
                    "[ \"$0\" = \"${0%dpkg-query}\" ] || { echo 'install ok installed'; exit 0; }\n"
                    "exit 3\n");
            f.close();
            QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
        }
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), bin + QStringLiteral(":/usr/bin:/bin"));
        env.insert(QStringLiteral("HOME"), dir.path());
        for (const QString& pair : set)
            env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));

        QProcess run;
        run.setProcessEnvironment(env);
        const QString script =
            qEnvironmentVariable("OZLET_SOURCE_DIR") + QStringLiteral("/../scripts/run");
        QElapsedTimer took;
        took.start();
        run.start(QStringLiteral("/bin/bash"), {script});
        QVERIFY(run.waitForFinished(30000));
        const QByteArray err = run.readAllStandardError();
        const QByteArray called = [&] {
            QFile f(log);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(run.exitCode() != 0);
        if (goesOn) {
            // Past the check: the build starts (the stand-in cmake fails it).
            QVERIFY2(called.contains("cmake"), called.constData());
            QVERIFY2(!err.contains("no display"), err.constData());
            return;
        }
        QVERIFY2(called.isEmpty(), called.constData());
        QVERIFY(took.elapsed() < 10000);
        QCOMPARE(err.count('\n'), 1);
        QVERIFY2(err.startsWith("scripts/run: no display"), err.constData());
        for (const char* named : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "xvfb-run"})
            QVERIFY2(err.contains(named), err.constData());
    }
};

int main(int argc, char** argv) {
    QTemporaryDir screens;
    const QString config = screens.path() + QStringLiteral("/screens.json");
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly) || f.write(screenConfig()) < 0)
        return 1;
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    DesktopStartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "desktop_start_test.moc"
