#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

// Starts the real app under the offscreen platform, waits until its window is up and its event
// loop runs, then asks it to stop the way a desktop session or Ctrl+C does.
class SmokeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quitsCleanlyOnSignal_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void quitsCleanlyOnSignal() {
        QFETCH(int, signal);
        const QString app = qEnvironmentVariable("OZLET_APP");
        QVERIFY2(!app.isEmpty(), "OZLET_APP names the app binary");

        QProcess proc;
        QByteArray err;
        connect(&proc, &QProcess::readyReadStandardError, this,
                [&] { err += proc.readAllStandardError(); });
        // A first start every time: the window's place saved by another run would decide its
        // size.
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("OZLET_HOME"), home.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        proc.setProcessEnvironment(env);
        proc.start(app, QStringList());
        QVERIFY2(proc.waitForStarted(30000), qPrintable(proc.errorString()));

        QTRY_VERIFY_WITH_TIMEOUT(
            err.contains("ozlet: window shown") || proc.state() == QProcess::NotRunning, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(err.mid(err.indexOf("ozlet: window shown")).contains('\n') ||
                                     proc.state() == QProcess::NotRunning,
                                 10000);
        QVERIFY2(proc.state() == QProcess::Running, err.constData());
        // It opens at the design size on the login screen, every other screen hidden.
        QVERIFY2(err.contains("ozlet: window shown 480x800 LoginTab\n"), err.constData());
        // Its own title and icon, and a floor under resizing.
        QVERIFY2(err.contains("ozlet: window title Ozlet minimum 240x400 icon own\n"),
                 err.constData());

        QCOMPARE(::kill(pid_t(proc.processId()), signal), 0);
        QVERIFY2(proc.waitForFinished(60000), "the app did not quit on the signal");
        err += proc.readAllStandardError();
        QCOMPARE(proc.exitStatus(), QProcess::NormalExit);
        QVERIFY2(proc.exitCode() == 0, err.constData());
    }
};

QTEST_GUILESS_MAIN(SmokeTest)
#include "smoke_test.moc"
