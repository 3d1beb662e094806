#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include "link/saved_login_store.h"
#include "platform/keychain_keystore.h"

using namespace ozlet;

static unsigned modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 0777;
}

class SavedLoginStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        QCOMPARE(modeOf(folder + QStringLiteral("/login.key")), 0600u);
        QCOMPARE(modeOf(folder), 0700u);
    }
};

QTEST_GUILESS_MAIN(SavedLoginStoreTest)
#include "saved_login_store_test.moc"
