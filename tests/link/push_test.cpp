#include <QTest>

#include "link/push.h"
#include "platform/push.h"
#include "support/login_fixture.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

using Pairs = QList<QPair<QString, QString>>;

const QString kHash = QStringLiteral("0123456789abcdef0123456789abcdef");

// Logs in by hand and waits for the follow-ups up to the URL table refresh, which is sent
// after the push registration: once it arrives, a registration sent before it has arrived too.
void loginAndSettle(LoginFixture& f) {
    const int urls = int(f.server.requestsTo(QStringLiteral("urls.php")).size());
    f.server.answer(QStringLiteral("clientlogin.php"), fullLoginAnswer());
    f.type(QStringLiteral("alice"), QStringLiteral("pw"));
    login(f.s);
    QTRY_VERIFY(f.s.loggedin);
    QTRY_COMPARE(int(f.server.requestsTo(QStringLiteral("urls.php")).size()), urls + 1);
}

QString ridOfLogin(const LoginFixture& f, int index) {
    return f.server.requestsTo(QStringLiteral("clientlogin.php"))
        .at(index)
        .formValue(QStringLiteral("rid"));
}

} // namespace

class PushTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theTokenFollowsTheFirstLogin() {
        LoginFixture f;
        f.fp.settings.setValue(QStringLiteral("push/sender"), QStringLiteral("81234"));
        loginAndSettle(f);
        QCOMPARE(ridOfLogin(f, 0), QStringLiteral(""));
        QCOMPARE(f.fp.push.starts.size(), 1);
        QCOMPARE(f.fp.push.starts.first().senderId, QStringLiteral("81234"));
        QVERIFY(!f.fp.push.starts.first().option);
        QVERIFY(f.server.requestsTo(QStringLiteral("updregid.php")).isEmpty());

        QVERIFY(f.fp.push.deliverToken(QStringLiteral("tok-A")));
        QCOMPARE(f.s.regid, QStringLiteral("tok-A"));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("updregid.php")).size(), 1);
        const FakeRequest update = f.server.requestsTo(QStringLiteral("updregid.php")).first();
        QCOMPARE(update.method, QByteArrayLiteral("POST"));
        QCOMPARE(update.path, QStringLiteral("/client/updregid.php"));
        const Pairs sent = {{QStringLiteral("u"), QStringLiteral("Alice")},
                            {QStringLiteral("p"), kHash},
                            {QStringLiteral("t"), QStringLiteral("G")},
                            {QStringLiteral("rid"), QStringLiteral("tok-A")}};
        QCOMPARE(update.form, sent);
    }

    void aLaterLoginSendsTheTokenBothWays() {
        LoginFixture f;
        loginAndSettle(f);
        f.fp.push.deliverToken(QStringLiteral("tok-B"));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("updregid.php")).size(), 1);

        logout(f.s, false);
        QCOMPARE(f.s.regid, QStringLiteral("tok-B")); // a logout keeps the token
        loginAndSettle(f);
        QCOMPARE(ridOfLogin(f, 1), QStringLiteral("tok-B"));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("updregid.php")).size(), 2);
        QCOMPARE(f.server.requestsTo(QStringLiteral("updregid.php"))
                     .last()
                     .formValue(QStringLiteral("rid")),
                 QStringLiteral("tok-B"));
        QCOMPARE(f.fp.push.starts.size(), 1); // the service is not started again
    }

    void withoutPushNothingIsRegistered_data() {
        QTest::addColumn<QString>("device");
        QTest::newRow("not supported") << QStringLiteral("unsupported");
        QTest::newRow("notifications off") << QStringLiteral("off");
        QTest::newRow("desktop") << QStringLiteral("desktop");
        QTest::newRow("no service") << QStringLiteral("none");
    }
    void withoutPushNothingIsRegistered() {
        QFETCH(QString, device);
        LoginFixture f;
        NoPush desktop;
        if (device == QLatin1String("unsupported"))
            f.fp.push.supported = false;
        else if (device == QLatin1String("off"))
            f.fp.push.notifications = false;
        else if (device == QLatin1String("desktop"))
            f.fp.bundle.push = &desktop;
        else
            f.fp.bundle.push = nullptr;
        loginAndSettle(f);
        loginSuccessful(f.s, fullLoginAnswer()); // a second answer in the same run
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("urls.php")).size(), 2);
        QVERIFY(f.fp.push.starts.isEmpty());
        QVERIFY(f.server.requestsTo(QStringLiteral("updregid.php")).isEmpty());
        QCOMPARE(f.s.regid, QStringLiteral(""));
        QCOMPARE(ridOfLogin(f, 0), QStringLiteral(""));
    }

    void aFailedRegistrationStartsAgainAtTheNextLogin() {
        LoginFixture f;
        loginAndSettle(f);
        QVERIFY(f.fp.push.failRegistration());
        QCOMPARE(f.s.regid, QStringLiteral(""));
        QVERIFY(f.shown().isEmpty());
        loginSuccessful(f.s, fullLoginAnswer());
        QCOMPARE(f.fp.push.starts.size(), 2);
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("urls.php")).size(), 2);
        QVERIFY(f.server.requestsTo(QStringLiteral("updregid.php")).isEmpty());
    }

    void aFailedUpdateIsIgnored() {
        LoginFixture f;
        f.server.setStanding(QStringLiteral("updregid.php"), FakeReply::failure(500));
        f.s.regid = QStringLiteral("tok-C");
        loginAndSettle(f);
        QTRY_VERIFY(!f.server.requestsTo(QStringLiteral("updregid.php")).isEmpty());
        QTRY_VERIFY(f.server.requestsTo(QStringLiteral("updregid.php")).first().answered);
        QVERIFY(f.s.loggedin);
        QVERIFY(f.s.netconnected);
        QVERIFY(f.shown().isEmpty());
    }

    void aTapOnAPushMarksTheNextContactList() {
        LoginFixture f;
        loginAndSettle(f);
        logout(f.s, false);
        QVERIFY(!f.s.recoffline);
        QVERIFY(f.fp.push.resumeFromNotification(QStringLiteral("new message")));
        QVERIFY(f.s.recoffline);
    }
};

QTEST_MAIN(PushTest)
#include "push_test.moc"
