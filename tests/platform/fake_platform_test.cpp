/*
 * Runs checks on a fake platform whose bundle of interface pointers leads back to the fake's own
 * members. A test acts through the interface, as the app would, then inspects or steers the same
 * object through the fake's field. The test methods build their own FakePlatform, so settings,
 * files and quit codes do not carry over from one to another.
 */
#include <QFile>
#include <QTest>

#include "support/fake_platform.h"

using namespace ozlet;

// The shared test platform: what other tests rely on when they build an app state over it.
class FakePlatformTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bundleIsFilledWithTheFakes() {
        FakePlatform fake;
        Platform& p = fake.platform();
        QCOMPARE(p.clock, static_cast<Clock*>(&fake.clock));
        // Clock and timers are two interfaces of the same object, so advancing that one clock is
        // what makes its timers due.
        QCOMPARE(p.timers, static_cast<Timers*>(&fake.clock));
        QCOMPARE(p.files, static_cast<FileStore*>(&fake.files));
        QCOMPARE(p.settings, static_cast<Settings*>(&fake.settings));
        QCOMPARE(p.process, static_cast<AppProcess*>(&fake.process));
        QCOMPARE(p.network, &fake.network);

        // A quit request is only noted and control returns here, so several can be made in a row;
        // code 0 is recorded like any other, in call order.
        p.process->quit(3);
        p.process->quit(0);
        QCOMPARE(fake.process.quitCodes, (QList<int>{3, 0}));
    }

    void filesStayInTheTemporaryFolder() {
        QString root;
        {
            // This scope ends the fake's life before the last check; root is copied out because
            // the fake's members are gone by then.
            FakePlatform fake;
            QVERIFY(fake.files.write(FileStore::Root::AppStorage, QStringLiteral("Quomar/a"), "x"));
            root = fake.files.rootPath(FileStore::Root::AppStorage);
            QVERIFY(root.startsWith(fake.dir.path()));
            QVERIFY(QFile::exists(root + QStringLiteral("/Quomar/a")));
        }
        QVERIFY(!QFile::exists(root));
    }

    void settingsAreSetByTheTest() {
        FakePlatform fake;
        Settings& s = *fake.platform().settings;
        QCOMPARE(s.host(Settings::Role::Web), QStringLiteral("www.quomar.com"));
        fake.settings.setHost(Settings::Role::Activity, QStringLiteral("127.0.0.1"), 8081, 8444);
        QCOMPARE(s.host(Settings::Role::Activity), QStringLiteral("127.0.0.1"));
        QCOMPARE(s.httpPort(Settings::Role::Activity), 8081);
        QCOMPARE(s.httpsPort(Settings::Role::Activity), 8444);
        // Read again to show that setting one role's host leaves the other role's alone.
        QCOMPARE(s.host(Settings::Role::Web), QStringLiteral("www.quomar.com"));

        QVERIFY(s.baseOverride(QStringLiteral("homeurls")).isEmpty());
        fake.settings.setBaseOverride(QStringLiteral("homeurls"),
                                      QStringLiteral("http://127.0.0.1:9/client/"));
        QCOMPARE(s.baseOverride(QStringLiteral("homeurls")),
                 QStringLiteral("http://127.0.0.1:9/client/"));

        s.setValue(QStringLiteral("support/email"), QStringLiteral("t@example.net"));
        QCOMPARE(s.value(QStringLiteral("support/email")), QStringLiteral("t@example.net"));
        // The user's own settings file is never touched.
        QVERIFY(!QFile::exists(IniSettings::defaultPath()));
    }
};

QTEST_GUILESS_MAIN(FakePlatformTest)
#include "fake_platform_test.moc"
