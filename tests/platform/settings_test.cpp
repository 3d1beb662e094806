/*
 * Checks IniSettings against an ini file in a temporary folder. A lookup takes a usable value from
 * the file first, then the built-in default of the role or key, and last the fallback the caller
 * passed. Base overrides are separate: they come from environment variables, which belong to the
 * whole process and so are cleared again by the test that sets them.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ini_settings.h"

using namespace ozlet;
using Role = Settings::Role;

class SettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // Runs before each test function and each data row. Replacing the old folder deletes it
        // with its file, so no settings leak into the next run.
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        // Only the path is made, not the file; a test that writes nothing sees the defaults alone.
        m_path = m_dir->path() + QStringLiteral("/ozlet.ini");
    }

    void defaultHostsAndPorts_data() {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("securePort");
        QTest::newRow("web") << int(Role::Web) << QStringLiteral("www.quomar.com") << 80 << 443;
        QTest::newRow("activity") << int(Role::Activity) << QStringLiteral("activity.quomar.com")
                                  << 80 << 443;
        QTest::newRow("status") << int(Role::Status) << QStringLiteral("status.quomar.com") << 80
                                << 443;
        // Media is the one role here whose ports are not 80 and 443.
        QTest::newRow("media") << int(Role::Media) << QStringLiteral("media.quomar.com") << 1935
                               << 8443;
    }
    void defaultHostsAndPorts() {
        QFETCH(int, role);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(int, securePort);
        IniSettings settings(m_path);
        QCOMPARE(settings.host(Role(role)), host);
        QCOMPARE(settings.httpPort(Role(role)), port);
        QCOMPARE(settings.httpsPort(Role(role)), securePort);
    }

    void defaultValues_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("support") << QStringLiteral("support/email")
                                 << QStringLiteral("support@quomar.com");
        QTest::newRow("push sender") << QStringLiteral("push/sender") << QStringLiteral("");
        QTest::newRow("cipher key")
            << QStringLiteral("cipher/defaultkey") << QStringLiteral("#qzv!");
        QTest::newRow("phone number") << QStringLiteral("device/phonenumber") << QStringLiteral("");
    }
    void defaultValues() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        IniSettings settings(m_path);
        // The fallback is passed on purpose: a key with a built-in default must not return it.
        const QString got = settings.value(key, QStringLiteral("fallback"));
        QCOMPARE(got, value);
        // QString treats null and empty as equal, so the comparison above can't tell them apart. A
        // null string is kept for keys that are unknown and have no fallback, as checked below.
        QVERIFY(!got.isNull());
        // A key with no default gives the caller's fallback.
        QCOMPARE(settings.value(QStringLiteral("no/such"), QStringLiteral("fb")),
                 QStringLiteral("fb"));
        QVERIFY(settings.value(QStringLiteral("no/such")).isNull());
    }

    void iniFileIsRead() {
        QFile ini(m_path);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // A section and its key are joined by a slash on lookup, so email under [support] is read
        // as support/email. The media ports are unusable in two ways: one is not a number, and
        // 70000 is above the highest port, 65535.
        ini.write("[web]\nhost=127.0.0.1\nport=8080\nsecureport=8443\n"
                  "[media]\nhost=rtmp.example.net\nport=notanumber\nsecureport=70000\n"
                  "[status]\nhost=\n"
                  "[support]\nemail=help@example.net\n");
        // Closing flushes the buffered text, so the whole file is on disk before it is read.
        ini.close();
        IniSettings settings(m_path);
        QCOMPARE(settings.host(Role::Web), QStringLiteral("127.0.0.1"));
        QCOMPARE(settings.httpPort(Role::Web), 8080);
        QCOMPARE(settings.httpsPort(Role::Web), 8443);
        // Fallback works key by key: media keeps its host from the file although both of its ports
        // are rejected.
        QCOMPARE(settings.host(Role::Media), QStringLiteral("rtmp.example.net"));
        // Unusable values fall back to the defaults.
        QCOMPARE(settings.httpPort(Role::Media), 1935);
        QCOMPARE(settings.httpsPort(Role::Media), 8443);
        QCOMPARE(settings.host(Role::Status), QStringLiteral("status.quomar.com"));
        QCOMPARE(settings.value(QStringLiteral("support/email")),
                 QStringLiteral("help@example.net"));
        QCOMPARE(settings.host(Role::Activity), QStringLiteral("activity.quomar.com"));
    }

    void setValueIsKeptInTheFile() {
        {
            IniSettings settings(m_path);
            // In an ini file the characters #, ; and = can start a comment or split key from
            // value, so this value survives only if it is quoted or escaped when written.
            settings.setValue(QStringLiteral("cipher/defaultkey"), QStringLiteral("#a;b=c"));
            settings.setValue(QStringLiteral("push/sender"), QStringLiteral("1234"));
        }
        QVERIFY(QFile::exists(m_path));
        // A second object, built after the first is destroyed, has to get the values from the
        // file.
        IniSettings again(m_path);
        QCOMPARE(again.value(QStringLiteral("cipher/defaultkey")), QStringLiteral("#a;b=c"));
        QCOMPARE(again.value(QStringLiteral("push/sender")), QStringLiteral("1234"));
    }

    void defaultPathIsInTheConfigFolder() {
        // Tests run with a private XDG_CONFIG_HOME.
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        // With an empty variable the next check would ask only for a leading slash, which any
        // absolute path has.
        QVERIFY(!config.isEmpty());
        QVERIFY(IniSettings::defaultPath().startsWith(config + QLatin1Char('/')));
        QVERIFY(IniSettings::defaultPath().endsWith(QLatin1String("/ozlet.ini")));
    }

    void baseOverrideFromEnvironment() {
        IniSettings settings(m_path);
        qunsetenv("OZLET_BASE_HOMEURLS");
        QVERIFY(settings.baseOverride(QStringLiteral("homeurls")).isEmpty());

        // The variable's name is OZLET_BASE_ plus the field in capitals, so avatarurlR is looked
        // up as OZLET_BASE_AVATARURLR.
        qputenv("OZLET_BASE_HOMEURLS", "http://127.0.0.1:8080/client/");
        qputenv("OZLET_BASE_AVATARURLR", "http://127.0.0.1:8080/images/imgavatars/");
        QCOMPARE(settings.baseOverride(QStringLiteral("homeurls")),
                 QStringLiteral("http://127.0.0.1:8080/client/"));
        QCOMPARE(settings.baseOverride(QStringLiteral("avatarurlR")),
                 QStringLiteral("http://127.0.0.1:8080/images/imgavatars/"));
        // Other fields are untouched.
        QVERIFY(settings.baseOverride(QStringLiteral("homeurl")).isEmpty());
        QVERIFY(settings.baseOverride(QString()).isEmpty());
        qunsetenv("OZLET_BASE_HOMEURLS");
        qunsetenv("OZLET_BASE_AVATARURLR");
        // The same object has now seen the variable unset, set and unset again, so baseOverride
        // must read the environment at each call and not keep a copy.
        QVERIFY(settings.baseOverride(QStringLiteral("homeurls")).isEmpty());
    }

private:
    // Owns the folder m_path points into; the path is good only until the next init.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(SettingsTest)
#include "settings_test.moc"
