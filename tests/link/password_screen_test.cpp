/*
 * Takes the change-password screen from its input checks through the chgpwd.php request to the
 * handling of the answer, against a fake server. It follows the password through the places that
 * must agree: the plain text and the hash in the shared state (pwd and epwd), the saved login
 * file, and the login sent by the next start. An accepted answer has to replace them together,
 * while a refused, malformed or failed one has to leave them alone. Requests finish
 * asynchronously, so tests that send one wait with the QTRY macros before they read the outcome.
 */
#include <QTest>

#include "link/cipher.h"
#include "link/saved_login_store.h"
#include "screens/password_panel.h"
#include "screens/profile_panel.h"
#include "support/account_fixture.h"
#include "support/probes.h"
#include "ui/button.h"
#include "ui/text_input.h"

using namespace ozlet;
using namespace ozlet::test;

using ozlet::test::captureMessages;
using ozlet::test::g_logged;

namespace {

using Pairs = QList<QPair<QString, QString>>;

// 32 hex digits, the only length an accepted answer may carry; the malformed answers below are
// built by cutting or extending it. It must differ from AccountFixture::hash(), or a changed hash
// could not be told from an unchanged one.
const QString kNewHash = QStringLiteral("fedcba9876543210fedcba9876543210");

// The password screen opened from the profile, as a user gets there.
void openPassword(AccountFixture& f) {
    navigateto(f.s, QStringLiteral("profile"));
    f.s.profileTab->ButPPassword->click();
}

// Only fills the inputs; nothing is checked or sent until saveBut is clicked.
void typePasswords(AccountFixture& f, const QString& current, const QString& fresh,
                   const QString& repeat) {
    f.s.passwordTab->cpassword->setText(current);
    f.s.passwordTab->npassword->setText(fresh);
    f.s.passwordTab->rpassword->setText(repeat);
}

// A missing file gives an empty string, which fails a comparison with the expected "Alice||" text
// instead of needing a check of its own.
QString savedText(AccountFixture& f) {
    const SavedLoginFile file = readSavedLoginFile(f.s);
    return file.found ? file.text : QString();
}

// Everything a secret could leak through: Qt's message handler.
} // namespace

class PasswordScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensEmptyAndMasked() {
        AccountFixture f;
        f.logIn();
        openPassword(f);
        // Filled and cancelled first, so that the empty inputs after the second opening prove a
        // reset and not just a first use.
        typePasswords(f, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
        f.s.passwordTab->cancelBut->click();
        QVERIFY(!f.shows(f.s.passwordTab));
        QVERIFY(f.shows(f.s.profileTab)); // closing it leaves the profile open
        f.s.profileTab->ButPPassword->click();
        QVERIFY(f.shows(f.s.passwordTab));
        for (ui::TextInput* input :
             {f.s.passwordTab->cpassword, f.s.passwordTab->npassword, f.s.passwordTab->rpassword}) {
            QVERIFY(input->text().isEmpty());
            QVERIFY(input->isMasked());
        }
        QCOMPARE(f.s.passwordTab->TitleTxt->text(), QStringLiteral("Change Password"));
    }

    // The checks run in order and the last failing one speaks.
    void theChecks_data() {
        // Either the plain password or the hash itself, as a login from the saved file uses. This
        // decides whether the current password can be checked before sending.
        QTest::addColumn<QString>("login"); // the password the login used
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("message"); // "": sent
        const QString typed = QStringLiteral("typed pw");
        const QString hash = AccountFixture::hash();
        // The value abcdef has exactly six characters, the shortest length accepted, so in these
        // rows only the named fault can speak.
        QTest::newRow("an input empty") << typed << typed << "abcdef"
                                        << ""
                                        << "Enter your current password, new password "
                                           "and repeat the new password.";
        QTest::newRow("wrong current after a typed login") << typed << "nope"
                                                           << "abcdef"
                                                           << "abcdef"
                                                           << "Current password is incorrect.";
        // After a login with the hash, a wrong current password raises no message here. The
        // request goes out with "nope" as cp, and the server has to judge it.
        QTest::newRow("wrong current after a saved-hash login") << hash << "nope"
                                                                << "abcdef"
                                                                << "abcdef"
                                                                << "";
        QTest::newRow("repeat differs") << typed << typed << "abcdef"
                                        << "abcdeg"
                                        << "New password and repeat password do not match.";
        // Fails two checks, the repeat and the length, and the length message wins because that
        // check runs later.
        QTest::newRow("5 characters that also differ")
            << typed << typed << "abcde"
            << "abcdx"
            << "New password must be 6 characters or longer.";
        // The current password is wrong as well, yet the character message is shown, which places
        // that check after it. With seven characters, "abc def" passes the length check.
        QTest::newRow("a blank in it")
            << typed << "nope"
            << "abc def"
            << "abc def"
            << "Password must not contain special characters. Enter a-z, A-Z, 0-9 characters "
               "only.";
        // The hyphen passes the character check, so this password is sent.
        QTest::newRow("all well") << typed << typed << "n3w-Pass"
                                  << "n3w-Pass"
                                  << "";
    }
    void theChecks() {
        QFETCH(QString, login);
        QFETCH(QString, current);
        QFETCH(QString, fresh);
        QFETCH(QString, repeat);
        QFETCH(QString, message);
        AccountFixture f;
        f.logIn(login);
        openPassword(f);
        typePasswords(f, current, fresh, repeat);
        f.s.passwordTab->saveBut->click();
        if (!message.isEmpty()) {
            QCOMPARE(f.shownTexts(), QStringList{message});
            // A failed check must stop the request altogether, not merely show a message beside
            // it.
            QCOMPARE(f.net.count(QStringLiteral("chgpwd.php")), 0);
            return;
        }
        QVERIFY(f.shownTexts().isEmpty()); // nothing is said while it runs
        QTRY_COMPARE(f.requestsTo(QStringLiteral("chgpwd.php")).size(), 1);
        const FakeRequest request = f.requestsTo(QStringLiteral("chgpwd.php")).first();
        QCOMPARE(request.method, QByteArrayLiteral("POST"));
        QCOMPARE(request.path, QStringLiteral("/client/chgpwd.php"));
        // A list of pairs, so the order of the form fields counts too. The new and current
        // passwords travel as typed, while p carries the login hash whichever way the login was
        // made.
        const Pairs expected = {
            {QStringLiteral("cp"), current},
            {QStringLiteral("np"), fresh},
            {QStringLiteral("u"), QStringLiteral("Alice")},
            {QStringLiteral("p"), AccountFixture::hash()},
        };
        QCOMPARE(request.form, expected);
    }

    void theAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("message"); // "": none
        // The first character decides: 0 refuses, and any text behind it is shown without its line
        // end in place of the standard message. 1 accepts only if a whole hash follows.
        QTest::newRow("refused") << "0" << false
                                 << "Not able to process your request. Check your request, then "
                                    "try again.";
        QTest::newRow("refused with a reason") << "0Wrong current password\n"
                                               << false << "Wrong current password";
        QTest::newRow("changed") << QStringLiteral("1") + kNewHash << true
                                 << "Password successfully changed.";
        QTest::newRow("changed, with a line end")
            << QStringLiteral("1") + kNewHash + QStringLiteral("\r\n") << true
            << "Password successfully changed.";
        const QString network = QStringLiteral(
            "Unable to process password change, make sure you are connected to the network.");
        // These answers start with 1 but carry no valid hash, so they count as failures. Taking
        // the 1 alone as success would store a piece of an error page as the login hash.
        QTest::newRow("a page") << "1<html><body>Server error</body></html>" << false << network;
        QTest::newRow("a short text") << "1ok" << false << network;
        // 31 digits and a blank make 32 characters, so a test of the raw length alone would let
        // this through.
        QTest::newRow("a blank in the hash")
            << QStringLiteral("1") + kNewHash.left(31) + QStringLiteral(" ") << false << network;
        // 33 digits: a hash that is too long is rejected, not cut to size.
        QTest::newRow("a hash too long")
            << QStringLiteral("1") + kNewHash + QStringLiteral("0") << false << network;
    }
    void theAnswers() {
        QFETCH(QString, answer);
        QFETCH(bool, changed);
        QFETCH(QString, message);
        AccountFixture f;
        f.server.answer(QStringLiteral("chgpwd.php"), answer);
        f.logIn();
        // The baseline for the refused cases. The next check pins its content, so that two empty
        // strings cannot pass as an unchanged file.
        const QString savedBefore = savedText(f);
        QCOMPARE(savedBefore, QStringLiteral("Alice||") + encpwd(AccountFixture::hash()));
        openPassword(f);
        typePasswords(f, QStringLiteral("typed pw"), QStringLiteral("brandnew1"),
                      QStringLiteral("brandnew1"));
        f.s.passwordTab->saveBut->click();
        // The message is the sign that the answer has been handled, so the state is read only
        // after it. Comparing the whole list also rules out a second message.
        QTRY_COMPARE(f.shownTexts(), QStringList{message});
        if (changed) {
            // The hash comes from the answer and the plain password from the input. The file must
            // hold the new hash too, or the next start would log in with the old one.
            QCOMPARE(f.s.epwd, kNewHash);
            QCOMPARE(f.s.pwd, QStringLiteral("brandnew1"));
            QCOMPARE(savedText(f), QStringLiteral("Alice||") + encpwd(kNewHash));
            QVERIFY(!f.shows(f.s.passwordTab));
            QVERIFY(f.shows(f.s.profileTab));
            // The login screen's fields are left as they were.
            QCOMPARE(f.s.LoginTab->lpassword->text(), QStringLiteral("typed pw"));
        } else {
            QCOMPARE(f.s.epwd, AccountFixture::hash());
            QCOMPARE(f.s.pwd, QStringLiteral("typed pw"));
            QCOMPARE(savedText(f), savedBefore);
            // The screen stays open after a failure, so the user can correct the inputs and try
            // again.
            QVERIFY(f.shows(f.s.passwordTab));
        }
    }

    // An empty answer does nothing at all.
    void anEmptyAnswer() {
        AccountFixture f;
        f.logIn();
        openPassword(f);
        // Given straight to the handler without a request, so the silence can be checked at once,
        // with nothing to wait for.
        gotpassword(f.s, QString());
        QVERIFY(f.shownTexts().isEmpty());
        QVERIFY(f.shows(f.s.passwordTab));
        QCOMPARE(f.s.epwd, AccountFixture::hash());
    }

    void aTransportFailureChangesNothing_data() {
        QTest::addColumn<int>("status"); // 0: closed without an answer
        QTest::newRow("HTTP 500") << 500;
        QTest::newRow("no answer") << 0;
    }
    void aTransportFailureChangesNothing() {
        QFETCH(int, status);
        AccountFixture f;
        // Zero is no HTTP status here but the mark for a connection closed without a reply. Both
        // kinds of failure must end in the same message.
        if (status == 0)
            f.server.setStanding(QStringLiteral("chgpwd.php"), FakeReply::close());
        else
            f.server.fail(QStringLiteral("chgpwd.php"), status);
        f.logIn();
        openPassword(f);
        typePasswords(f, QStringLiteral("typed pw"), QStringLiteral("brandnew1"),
                      QStringLiteral("brandnew1"));
        f.s.passwordTab->saveBut->click();
        QTRY_COMPARE(f.shownTexts(),
                     QStringList{QStringLiteral("Unable to process password change, make sure you "
                                                "are connected to the network.")});
        QCOMPARE(f.s.epwd, AccountFixture::hash());
        QVERIFY(f.shows(f.s.passwordTab));
    }

    // After a change the next start logs in with the new hash, by itself.
    void theNextStartLogsInWithTheNewHash() {
        // The server and the platform are declared outside the inner block because they outlive
        // the first run. The platform carries the saved login file over to the second.
        FakeOperatorServer server;
        FakePlatform fp;
        // Has to come before the first AppRun, so that its login already goes to the fake server.
        LoginFixture::pointBasesAt(fp.settings, server);
        server.setStanding(QStringLiteral("clientlogin.php"), FakeReply::answer(fullLoginAnswer()));
        server.answer(QStringLiteral("chgpwd.php"), QStringLiteral("1") + kNewHash);
        {
            AppRun first(fp);
            first.s.LoginTab->lusername->setText(QStringLiteral("alice"));
            first.s.LoginTab->lpassword->setText(QStringLiteral("typed pw"));
            login(first.s);
            QTRY_VERIFY(first.s.loggedin);
            navigateto(first.s, QStringLiteral("profile"));
            first.s.profileTab->ButPPassword->click();
            first.s.passwordTab->cpassword->setText(QStringLiteral("typed pw"));
            first.s.passwordTab->npassword->setText(QStringLiteral("brandnew1"));
            first.s.passwordTab->rpassword->setText(QStringLiteral("brandnew1"));
            first.s.passwordTab->saveBut->click();
            // Waits inside the block: leaving it destroys the first run, and the answer must have
            // been stored by then.
            QTRY_COMPARE(first.s.epwd, kNewHash);
        }
        AppRun second(fp);
        // No login is called on the second run, so the second request can only come from its own
        // start. It sends the saved name Alice, not the typed alice.
        QTRY_COMPARE(server.requestsTo(QStringLiteral("clientlogin.php")).size(), 2);
        const FakeRequest again = server.requestsTo(QStringLiteral("clientlogin.php")).last();
        QCOMPARE(again.formValue(QStringLiteral("u")), QStringLiteral("Alice"));
        QCOMPARE(again.formValue(QStringLiteral("p")), kNewHash);
    }

    void thePasswordsAreNeverLogged() {
        QStringList logged;
        // The list is set before the handler is installed and reset after the old one is back, so
        // captureMessages has a target for as long as it can be called.
        g_logged = &logged;
        const QtMessageHandler old = qInstallMessageHandler(captureMessages);
        {
            // Lives in its own block so that messages from its destruction are captured as well.
            AccountFixture f;
            f.server.answer(QStringLiteral("chgpwd.php"), QStringLiteral("1") + kNewHash);
            // A failing profile save brings an error path into the captured log, beside the
            // password change that succeeds.
            f.server.fail(QStringLiteral("updprofile.php"), 500);
            f.logIn(QStringLiteral("old-secret"));
            navigateto(f.s, QStringLiteral("profile"));
            f.s.profileTab->nickname->setText(QStringLiteral("Ally"));
            f.s.profileTab->ButPSave->click();
            QTRY_COMPARE(f.shownTexts().size(), 1);
            f.s.profileTab->ButPPassword->click();
            typePasswords(f, QStringLiteral("old-secret"), QStringLiteral("new-secret"),
                          QStringLiteral("new-secret"));
            f.s.passwordTab->saveBut->click();
            QTRY_COMPARE(f.s.epwd, kNewHash);
        }
        qInstallMessageHandler(old);
        g_logged = nullptr;
        const QString all = logged.join(QLatin1Char('\n'));
        // Searching for the first 16 characters of a hash also finds one that was logged in
        // shortened form.
        for (const QString& secret : {QStringLiteral("old-secret"), QStringLiteral("new-secret"),
                                      AccountFixture::hash().left(16), kNewHash.left(16)})
            QVERIFY2(!all.contains(secret), qPrintable(secret));
    }

    // The key closes one layer at a time: the profile under the password screen must still be
    // showing.
    void theBackKeyClosesOnlyThePasswordScreen() {
        AccountFixture f;
        f.logIn();
        openPassword(f);
        QVERIFY(onKeyPress(f.s, DeviceKey::Back));
        QVERIFY(!f.shows(f.s.passwordTab));
        QVERIFY(f.shows(f.s.profileTab));
    }
};

// Runs the private slots in the order they are declared, pairing each _data slot with its test.
QTEST_MAIN(PasswordScreenTest)
#include "password_screen_test.moc"
