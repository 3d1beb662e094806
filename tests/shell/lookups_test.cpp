#include <QTest>

#include "shell/app_state.h"
#include "shell/lookups.h"
#include "support/contact_rows.h"
#include "support/fake_platform.h"

using namespace ozlet;

namespace {

void addContact(AppState& s, const QString& user, const QString& version,
                const QString& status = "1") {
    s.dpclistControl.append(test::ContactRow(user)
                                .jovId("100")
                                .name(user + " (" + user + ")")
                                .status(status)
                                .secure("T")
                                .version(version));
}

} // namespace

class LookupsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void membershipAndVersion_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("approved");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<QString>("version");
        QTest::newRow("below the direct channel") << "alice" << true << false << "4899";
        QTest::newRow("at the direct channel") << "bob" << true << true << "4900";
        QTest::newRow("letter case differs") << "Alice" << false << false << "0";
        QTest::newRow("not a contact") << "mallory" << false << false << "0";
        QTest::newRow("empty version") << "carol" << true << false << "";
        QTest::newRow("version not a number") << "dave" << true << false << "v5341";
        QTest::newRow("leading digits count") << "erin" << true << true << "5341b";
        QTest::newRow("two records, first version shown") << "frank" << true << true << "4000";
        // Phone-book entries carry an empty user name; it never counts, whatever their version.
        QTest::newRow("empty user name") << "" << false << false << "0";
    }
    void membershipAndVersion() {
        QFETCH(QString, user);
        QFETCH(bool, approved);
        QFETCH(bool, direct);
        QFETCH(QString, version);
        FakePlatform fp;
        AppState s(fp.platform());
        addContact(s, "", "9999", "10"); // phone-book entry
        addContact(s, "alice", "4899");
        addContact(s, "bob", "4900");
        addContact(s, "carol", "");
        addContact(s, "dave", "v5341");
        addContact(s, "erin", "5341b");
        addContact(s, "frank", "4000");
        addContact(s, "frank", "5341");
        QCOMPARE(isapproveduser(s, user), approved);
        QCOMPARE(isapproveduserP2P(s, user), direct);
        QCOMPARE(getuserversion(s, user), version);
    }

    void emptyListKnowsNobody_data() {
        QTest::addColumn<QString>("user");
        QTest::newRow("name") << "alice";
        QTest::newRow("empty") << "";
        QTest::newRow("null") << QString();
    }
    void emptyListKnowsNobody() {
        QFETCH(QString, user);
        FakePlatform fp;
        AppState s(fp.platform());
        QVERIFY(!isapproveduser(s, user));
        QVERIFY(!isapproveduserP2P(s, user));
        QCOMPARE(getuserversion(s, user), QString("0"));
        QCOMPARE(userVersionNumber(s, user), std::optional<qint64>(0));
    }

    // Gates read the version as a number: a stranger is 0, a text without digits is no number.
    void versionNumbers_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("hasNumber");
        QTest::addColumn<qint64>("number");
        QTest::newRow("4899") << "4899" << true << qint64(4899);
        QTest::newRow("4900") << "4900" << true << qint64(4900);
        QTest::newRow("trailing text") << "5271.2" << true << qint64(5271);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("blank first") << " 5341" << false << qint64(0);
        QTest::newRow("sign") << "-5341" << false << qint64(0);
        QTest::newRow("huge saturates")
            << "99999999999999999999999" << true << std::numeric_limits<qint64>::max();
    }
    void versionNumbers() {
        QFETCH(QString, stored);
        QFETCH(bool, hasNumber);
        QFETCH(qint64, number);
        FakePlatform fp;
        AppState s(fp.platform());
        addContact(s, "peer", stored);
        const auto v = userVersionNumber(s, "peer");
        QCOMPARE(v.has_value(), hasNumber);
        if (hasNumber)
            QCOMPARE(*v, number);
        QCOMPARE(userVersionNumber(s, "stranger"), std::optional<qint64>(0));
    }

    void statusIcons_data() {
        QTest::addColumn<QString>("secure");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("icon");
        QTest::newRow("secure offline") << "T"
                                        << "0"
                                        << "contactStatusL0S";
        QTest::newRow("secure online") << "T"
                                       << "1"
                                       << "contactStatusL1S";
        QTest::newRow("secure 5") << "T"
                                  << "5"
                                  << "contactStatusL1S";
        QTest::newRow("secure 2") << "T"
                                  << "2"
                                  << "contactStatusL1S";
        QTest::newRow("offline") << "F"
                                 << "0"
                                 << "contactStatusL0";
        QTest::newRow("online") << "F"
                                << "1"
                                << "contactStatusL1";
        QTest::newRow("code 2") << "F"
                                << "2"
                                << "contactStatusL2";
        QTest::newRow("code 3") << "F"
                                << "3"
                                << "contactStatusL1";
        QTest::newRow("code 4") << "F"
                                << "4"
                                << "contactStatusL1";
        QTest::newRow("code 5") << "F"
                                << "5"
                                << "contactStatusL5";
        QTest::newRow("code 6") << "F"
                                << "6"
                                << "contactStatusL1";
        QTest::newRow("code 7") << "F"
                                << "7"
                                << "contactStatusL1";
        QTest::newRow("code 8") << "F"
                                << "8"
                                << "contactStatusL1";
        QTest::newRow("code 9") << "F"
                                << "9"
                                << "contactStatusL1";
        QTest::newRow("phone-book code") << "F"
                                         << "10"
                                         << "contactStatusL1";
        QTest::newRow("empty flag") << ""
                                    << "0"
                                    << "contactStatusL0";
        QTest::newRow("lower-case flag") << "t"
                                         << "0"
                                         << "contactStatusL0";
        QTest::newRow("empty code") << "F"
                                    << ""
                                    << "contactStatusL1";
    }
    void statusIcons() {
        QFETCH(QString, secure);
        QFETCH(QString, status);
        QFETCH(QString, icon);
        QCOMPARE(getStatusIcon(secure, status), icon);
    }

    void statusIconDefaults() {
        QCOMPARE(getStatusIcon(), QString("contactStatusL0"));
        QCOMPARE(getStatusIcon("T"), QString("contactStatusL0S"));
    }
};

QTEST_GUILESS_MAIN(LookupsTest)
#include "lookups_test.moc"
