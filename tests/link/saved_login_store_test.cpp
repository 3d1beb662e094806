#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "link/saved_login_store.h"
#include "platform/keychain_keystore.h"
#include "support/file_checks.h"

using namespace ozlet;

namespace {

// A key-store service that takes every call and never answers, like a Secret Service that hangs.
class SilentService : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return QString(); }
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return true; }
};

} // namespace

class SavedLoginStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A private session bus, so no real keyring is ever touched.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_daemon.setProgram(QStringLiteral("dbus-daemon"));
        m_daemon.setArguments(
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
             QStringLiteral("--print-address=1"),
             QStringLiteral("--address=unix:path=") + m_dir.path() + QStringLiteral("/bus")});
        m_daemon.start();
        if (!m_daemon.waitForStarted(5000))
            QSKIP("no dbus-daemon");
        QVERIFY(m_daemon.waitForReadyRead(10000));
        const QByteArray address = m_daemon.readLine().trimmed();
        QVERIFY(!address.isEmpty());
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    }

    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(QStringLiteral("silent"));
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }

    void aKeyringThatNeverAnswersFallsBackToTheKeyFile() {
        QDBusConnection bus = QDBusConnection::connectToBus(
            QString::fromUtf8(qgetenv("DBUS_SESSION_BUS_ADDRESS")), QStringLiteral("silent"));
        QVERIFY(bus.isConnected());
        SilentService service;
        QVERIFY(bus.registerVirtualObject(QStringLiteral("/"), &service, QDBusConnection::SubPath));
        for (const char* name : {"org.freedesktop.secrets", "org.kde.kwalletd5",
                                 "org.kde.kwalletd6", "org.kde.kwalletd"})
            QVERIFY(bus.registerService(QString::fromLatin1(name)));

        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/keys");
        int done = 0;
        {
            KeychainKeyStore store(folder);
            store.prepare(2000, [&done] { ++done; });
            QCOMPARE(done, 0); // never from inside prepare
            QTRY_COMPARE(done, 1);
            QCOMPARE(store.appKey().size(), 32);
            QCOMPARE(store.appKey(), KeychainKeyStore::keyFromFile(folder));
            QCOMPARE(test::fileMode(folder + QStringLiteral("/login.key")), 0600u);
            QCOMPARE(test::fileMode(folder), 0700u);
            // A saved login sealed now opens at the next start under the same file key.
            const QByteArray sealed = sealSavedLogin(store.appKey(), QStringLiteral("dave||x"));
            QCOMPARE(openSavedLogin(KeychainKeyStore::keyFromFile(folder), sealed).text,
                     QStringLiteral("dave||x"));
        }
        QCOMPARE(done, 1);
        bus.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
    }

    void sealedTextOpensOnlyUnderItsKey() {
        const QByteArray key(32, 'k');
        const QString text = QStringLiteral("alice||0123456789abcdef0123456789abcdeg");
        const QByteArray sealed = sealSavedLogin(key, text);
        QVERIFY(!sealed.isEmpty());
        QVERIFY(!sealed.contains("alice"));
        QVERIFY(!sealed.contains("0123456789abcdef"));

        const SavedLoginFile ok = openSavedLogin(key, sealed);
        QVERIFY(ok.found);
        QVERIFY(ok.protectedForm);
        QCOMPARE(ok.text, text);

        QVERIFY(!openSavedLogin(QByteArray(32, 'x'), sealed).found);
        QVERIFY(!openSavedLogin(QByteArray(), sealed).found);

        // Two seals of one text differ (fresh nonce).
        QVERIFY(sealSavedLogin(key, text) != sealed);
    }

    void damagedSealsDoNotOpen_data() {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("flip");
        QTest::newRow("truncated") << 10 << -1;
        QTest::newRow("one byte flipped") << 0 << 20;
        QTest::newRow("only the header") << 10000 << -1;
    }
    void damagedSealsDoNotOpen() {
        QFETCH(int, cut);
        QFETCH(int, flip);
        const QByteArray key(32, 'k');
        QByteArray sealed = sealSavedLogin(key, QStringLiteral("bob||hash"));
        if (cut > 0)
            sealed.chop(qMin<qsizetype>(cut, sealed.size() - 6));
        if (flip >= 0)
            sealed[flip] = sealed[flip] == 'A' ? 'B' : 'A';
        const SavedLoginFile f = openSavedLogin(key, sealed);
        QVERIFY(!f.found);
        QVERIFY(f.protectedForm);
    }

    void plainFormIsReadAsText() {
        const SavedLoginFile f = openSavedLogin(QByteArray(32, 'k'), "carol||abc");
        QVERIFY(f.found);
        QVERIFY(!f.protectedForm);
        QCOMPARE(f.text, QStringLiteral("carol||abc"));
        QVERIFY(!openSavedLogin(QByteArray(32, 'k'), QByteArray()).found);
    }

    void keyFileIsPrivateAndStable() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/keys");
        const QByteArray key = KeychainKeyStore::keyFromFile(folder);
        QCOMPARE(key.size(), 32);
        QCOMPARE(KeychainKeyStore::keyFromFile(folder), key);
        QCOMPARE(test::fileMode(folder + QStringLiteral("/login.key")), 0600u);
        QCOMPARE(test::fileMode(folder), 0700u);
    }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
};

QTEST_GUILESS_MAIN(SavedLoginStoreTest)
#include "saved_login_store_test.moc"
