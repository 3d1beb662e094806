#include <QTest>
#include <QUrlQuery>

#include "link/info_screens.h"
#include "link/signup.h"
#include "screens/activation_panel.h"
#include "screens/license_panel.h"
#include "screens/phonenumber_panel.h"
#include "screens/popuplistmc_panel.h"
#include "screens/register_panel.h"
#include "shell/router.h"
#include "support/login_fixture.h"
#include "support/probes.h"
#include "support/recording_network.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_input.h"

using namespace ozlet;
using namespace ozlet::test;

using ozlet::test::captureMessages;
using ozlet::test::closedPort;
using ozlet::test::g_logged;

namespace {

using Pairs = QList<QPair<QString, QString>>;

bool visible(const QWidget* w) {
    return w && !w->isHidden();
}

// The login screen with the sign-up and activation screens wired as at start; the sign-up
// screen opened from it unless told otherwise.
struct SignupFixture : LoginFixture {
    explicit SignupFixture(bool openSignUp = true) {
        setupregisterscreen(s);
        setactivationmode(s, QStringLiteral("EMAIL"));
        setupactivation(s);
        setupphonenumber(s);
        setuplicensescreen(s);
        if (openSignUp)
            s.LoginTab->ButRegister->click();
    }

    void fill(const QString& user, const QString& password, const QString& email,
              const QString& number) {
        RegisterPanel* p = s.RegisterTab;
        p->rusername->setText(user);
        p->rpassword->setText(password);
        p->remail->setText(email);
        p->rnumber->setText(number);
    }
    void fillValid(const QString& user = QStringLiteral("alice1")) {
        fill(user, QStringLiteral("secret1"), QStringLiteral("alice@example.com"),
             QStringLiteral("5551234"));
    }
    void clickRegister() { s.RegisterTab->ButRRegister->click(); }

    QList<FakeRequest> signUps() const { return requestsTo(QStringLiteral("reguser.php")); }
};

const QString kRegistering = QStringLiteral("Registering, please wait ... ");

} // namespace

class SignupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The checks run in order and the last one that fails is the message; a failure sends
    // nothing and brings the Register button back.
    void checks_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message"); // "" when every check passes
        QTest::addColumn<QString>("digits");  // what the number input shows afterwards
        const QString ulength =
            QStringLiteral("Username must be at least 6 characters long, no spaces.");
        const QString plength =
            QStringLiteral("Password must be at least 6 characters long, no spaces.");
        const QString email = QStringLiteral("Invalid Email address.");
        const QString phone =
            QStringLiteral("Invalid Mobile Phone Number. Enter your mobile phone number.");
        const QString pentry = QStringLiteral("Password must not contain special characters. "
                                              "Enter a-z, A-Z, 0-9 characters only.");
        const QString uentry = QStringLiteral("Username must not contain special characters. "
                                              "Enter a-z, A-Z, 0-9 characters only.");
        const QString good = QStringLiteral("al@example.com");
        QTest::newRow("five-character user, three-character password")
            << "alice"
            << "abc" << good << "5551234" << plength << "5551234";
        QTest::newRow("short user") << "alice"
                                    << "secret1" << good << "5551234" << ulength << "5551234";
        QTest::newRow("blank in the user name, all else wrong too") << "a b"
                                                                    << "x"
                                                                    << "bad"
                                                                    << "12" << uentry << "12";
        QTest::newRow("blank in the user name alone")
            << "alice smith"
            << "secret1" << good << "5551234" << uentry << "5551234";
        QTest::newRow("blank in the password")
            << "alice1"
            << "sec ret1" << good << "5551234" << pentry << "5551234";
        QTest::newRow("only full stop before the at sign") << "alice1"
                                                           << "secret1"
                                                           << "j.doe@mailcom"
                                                           << "5551234"
                                                           << ""
                                                           << "5551234";
        QTest::newRow("starts with a full stop") << "alice1"
                                                 << "secret1"
                                                 << ".a@b.com"
                                                 << "5551234" << email << "5551234";
        QTest::newRow("starts with the at sign") << "alice1"
                                                 << "secret1"
                                                 << "@ab.com"
                                                 << "5551234" << email << "5551234";
        QTest::newRow("no full stop") << "alice1"
                                      << "secret1"
                                      << "abc@com"
                                      << "5551234" << email << "5551234";
        QTest::newRow("no at sign") << "alice1"
                                    << "secret1"
                                    << "abcdefg"
                                    << "5551234" << email << "5551234";
        QTest::newRow("six digits") << "alice1"
                                    << "secret1" << good << "55-51 23" << phone << "555123";
        QTest::newRow("dashes and blanks") << "alice1"
                                           << "secret1" << good << "555-12 34"
                                           << ""
                                           << "5551234";
        QTest::newRow("kept characters besides letters and digits")
            << "alice+1"
            << "p#ss:w*rd" << good << "5551234"
            << ""
            << "5551234";
    }
    void checks() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, email);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(QString, digits);
        SignupFixture f;
        f.server.hold(QStringLiteral("reguser.php"));
        f.fill(user, password, email, number);
        f.clickRegister();
        // The number input shows its digits, whatever the checks say.
        QCOMPARE(f.s.RegisterTab->rnumber->text(), digits);
        if (!message.isEmpty()) {
            QCOMPARE(f.shownTexts(), QStringList{message});
            QVERIFY(visible(f.s.RegisterTab->ButRRegister));
            QVERIFY(!f.s.registerRequest->busy());
            QCOMPARE(f.server.requestCount(), 0);
            return;
        }
        QCOMPARE(f.shownTexts(), QStringList{kRegistering});
        QVERIFY(!visible(f.s.RegisterTab->ButRRegister));
        QTRY_COMPARE(f.signUps().size(), 1);
        const FakeRequest sent = f.signUps().first();
        QCOMPARE(sent.formValue(QStringLiteral("u")), user);
        QCOMPARE(sent.formValue(QStringLiteral("p")), password);
        QCOMPARE(sent.formValue(QStringLiteral("e")), email);
        QCOMPARE(sent.formValue(QStringLiteral("pn")), digits);
        f.server.releaseAll();
    }

    // reguser.php carries the product in its query and the nine variables in order; a retry
    // under another name sends that name as the nickname.
    void theRequestAndARetryUnderAnotherName() {
        SignupFixture f;
        f.server.answer(QStringLiteral("reguser.php"), QStringLiteral("0|Username already taken."));
        f.fillValid(QStringLiteral("alice1"));
        f.clickRegister();
        QTRY_COMPARE(f.shown().size(), 2);
        QCOMPARE(f.shownTexts().last(), QStringLiteral("Username already taken."));
        // The screen stays for a retry, its fields as typed.
        QVERIFY(visible(f.s.RegisterTab));
        QVERIFY(visible(f.s.RegisterTab->ButRRegister));
        QCOMPARE(f.s.RegisterTab->rusername->text(), QStringLiteral("alice1"));

        const FakeRequest first = f.signUps().first();
        QCOMPARE(first.method, QByteArrayLiteral("POST"));
        QCOMPARE(first.path, QStringLiteral("/client/reguser.php"));
        QCOMPARE(first.rawQuery, QByteArrayLiteral("refid=OZLET"));
        const Pairs expected = {
            {QStringLiteral("u"), QStringLiteral("alice1")},
            {QStringLiteral("p"), QStringLiteral("secret1")},
            {QStringLiteral("e"), QStringLiteral("alice@example.com")},
            {QStringLiteral("pn"), QStringLiteral("5551234")},
            {QStringLiteral("mn"), QStringLiteral("5551234")},
            {QStringLiteral("o"), QStringLiteral("")},
            {QStringLiteral("n"), QStringLiteral("alice1")},
            {QStringLiteral("v"), QStringLiteral("5341")},
            {QStringLiteral("atype"), QStringLiteral("EMAIL")},
        };
        QCOMPARE(first.form, expected);

        f.server.hold(QStringLiteral("reguser.php"));
        f.s.RegisterTab->rusername->setText(QStringLiteral("alice22"));
        f.clickRegister();
        QTRY_COMPARE(f.signUps().size(), 2);
        QCOMPARE(f.signUps().last().formValue(QStringLiteral("u")), QStringLiteral("alice22"));
        QCOMPARE(f.signUps().last().formValue(QStringLiteral("n")), QStringLiteral("alice22"));
        f.server.releaseAll();
    }

    // A refusal is the server's text: its markup may not run an action, and one too short to
    // carry a reason still says the sign-up failed.
    void refusals_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("reason") << "0|Email already registered."
                                << "Email already registered.";
        QTest::newRow("markup") << "0|Taken::<icall>deletecontact</icall>"
                                << "Taken";
        QTest::newRow("empty") << ""
                               << "Error - Please try again.";
        QTest::newRow("one character") << "0"
                                       << "Error - Please try again.";
    }
    void refusals() {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        SignupFixture f;
        f.s.pending.clear();
        registerSuccessful(f.s, answer);
        QCOMPARE(f.shownTexts(), QStringList{shown});
        QVERIFY(visible(f.s.RegisterTab));
        QVERIFY(visible(f.s.RegisterTab->ButRRegister));
        QVERIFY(f.alerts.pressOk(f.alerts.last()->id));
        QVERIFY(f.s.pending.calls().isEmpty()); // its Ok runs nothing the server named
        QVERIFY(!f.s.firstrun);
        QCOMPARE(f.server.requestCount(), 0);
    }

    void aPositiveAnswerLogsTheNewUserIn() {
        SignupFixture f;
        f.server.answer(QStringLiteral("reguser.php"), QStringLiteral("1"));
        f.server.hold(QStringLiteral("clientlogin.php"));
        f.fillValid(QStringLiteral("newuser"));
        f.clickRegister();
        QTRY_COMPARE(f.requestsTo(QStringLiteral("clientlogin.php")).size(), 1);
        QCOMPARE(f.shownTexts(),
                 (QStringList{kRegistering,
                              QStringLiteral("You are registered! You will now be logged in.")}));
        QCOMPARE(f.s.LoginTab->lusername->text(), QStringLiteral("newuser"));
        QCOMPARE(f.s.LoginTab->lpassword->text(), QStringLiteral("secret1"));
        QVERIFY(f.s.firstrun);
        QVERIFY(!visible(f.s.RegisterTab));
        QVERIFY(visible(f.s.LoginTab));
        const FakeRequest login = f.requestsTo(QStringLiteral("clientlogin.php")).first();
        QCOMPARE(login.formValue(QStringLiteral("u")), QStringLiteral("newuser"));
        QCOMPARE(login.formValue(QStringLiteral("p")), QStringLiteral("secret1"));
        f.server.releaseAll();
    }

    void aRefusedConnectionBringsTheButtonBack() {
        SignupFixture f;
        f.s.homeurls = QStringLiteral("http://127.0.0.1:%1/client/").arg(closedPort());
        f.fillValid();
        f.clickRegister();
        QVERIFY(!visible(f.s.RegisterTab->ButRRegister));
        QTRY_COMPARE(f.shown().size(), 2);
        QCOMPARE(f.shownTexts().last(),
                 QStringLiteral("Error connecting to network. Check your network connection, "
                                "then try again"));
        QVERIFY(visible(f.s.RegisterTab->ButRRegister));
        QVERIFY(visible(f.s.RegisterTab));
    }

    // The typed password is masked, goes only over https to a real host and is never logged.
    void thePasswordIsMaskedSentSecurelyAndNeverLogged() {
        SignupFixture f;
        QVERIFY(f.s.RegisterTab->rpassword->isMasked());
        QVERIFY(!f.s.RegisterTab->rusername->isMasked());
        RecordingNetwork network;
        f.fp.bundle.network = &network;
        makeMainRequestSlots(f.s);
        f.s.homeurls = QStringLiteral("http://www.operator.test/client/");
        QStringList logged;
        g_logged = &logged;
        const QtMessageHandler previous = qInstallMessageHandler(captureMessages);
        f.fill(QStringLiteral("alice1"), QStringLiteral("Hunter22x"),
               QStringLiteral("a@example.com"), QStringLiteral("5551234"));
        f.clickRegister();
        QTRY_COMPARE(network.seen.size(), 1);
        f.s.activationTab->anumber->setText(QStringLiteral("AB12"));
        saveactivation(f.s);
        QTRY_COMPARE(network.seen.size(), 2);
        QTRY_COMPARE(f.shown().size(), 4); // both failed locally
        qInstallMessageHandler(previous);
        g_logged = nullptr;
        for (const QUrl& url : network.seen)
            QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(network.seen.first().path(), QStringLiteral("/client/reguser.php"));
        QCOMPARE(network.seen.first().query(), QStringLiteral("refid=OZLET"));
        for (const QString& line : logged)
            QVERIFY2(!line.contains(QLatin1String("Hunter22x")), qPrintable(line));
    }

    void cancelReturnsToTheLoginScreen() {
        SignupFixture f;
        f.fillValid();
        f.s.RegisterTab->ButRCancel->click();
        QVERIFY(!visible(f.s.RegisterTab));
        QVERIFY(visible(f.s.LoginTab));
        QCOMPARE(f.server.requestCount(), 0);
        QVERIFY(f.shown().isEmpty());
    }

    // The captions move the focus into their inputs; the nickname row never shows.
    void captionsFocusTheirInputs() {
        SignupFixture f;
        f.stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.stage));
        RegisterPanel* p = f.s.RegisterTab;
        const QList<std::pair<ui::Label*, ui::TextInput*>> pairs = {
            {p->rpasswordTxt, p->rpassword},
            {p->actCode2Txt, p->remail},
            {p->actCodeTxt, p->rnumber},
            {p->rusernameTxt, p->rusername},
        };
        for (const auto& [caption, input] : pairs) {
            Q_EMIT caption->pressed();
            QTRY_VERIFY2(input->hasFocus(), qPrintable(input->objectName()));
        }
        QVERIFY(!visible(p->rnickname));
        QVERIFY(!visible(p->rnnameTxt));
        QCOMPARE(p->actCode2Txt->text(), QStringLiteral("Email Address:"));
    }

    // The licence link shows the agreement over the sign-up screen; OK leaves that screen as it
    // was, and the menu key does nothing meanwhile.
    void theLicenceOverTheSignUpScreen() {
        SignupFixture f;
        installKeyHandler(f.s);
        f.fillValid();
        Q_EMIT f.s.RegisterTab->license2Txt->pressed();
        QVERIFY(visible(f.s.licenseTab));
        QVERIFY(f.s.licenseTab->item()->zValue() > f.s.RegisterTab->item()->zValue());
        QVERIFY(f.s.licenseTab->findChild<QWidget*>(QStringLiteral("licenseCancel")) == nullptr);
        QVERIFY(onKeyPress(f.s, DeviceKey::Menu));
        QVERIFY(!visible(f.s.popuplistmc));

        f.s.licenseTab->licenseOK->click();
        QVERIFY(!visible(f.s.licenseTab));
        QVERIFY(visible(f.s.RegisterTab));
        QCOMPARE(f.s.RegisterTab->rusername->text(), QStringLiteral("alice1"));
        QCOMPARE(f.s.RegisterTab->rpassword->text(), QStringLiteral("secret1"));
        QCOMPARE(f.s.RegisterTab->rnumber->text(), QStringLiteral("5551234"));
        QCOMPARE(f.server.requestCount(), 0);

        Q_EMIT f.s.RegisterTab->licenseTxt->pressed();
        QVERIFY(visible(f.s.licenseTab));
    }

    // The whole road against the operator server: sign-up, a login refused for activation, the
    // code, and the second login.
    void signUpActivateAndLogIn() {
        SignupFixture f;
        f.server.answer(QStringLiteral("reguser.php"), QStringLiteral("1"));
        f.server.answer(QStringLiteral("clientlogin.php"),
                        QStringLiteral("act=9&atype=EMAIL&aemail=new%40example.com"));
        f.server.answer(QStringLiteral("activate.php"), QStringLiteral("1"));
        f.server.answer(QStringLiteral("clientlogin.php"), fullLoginAnswer());
        f.fillValid(QStringLiteral("newuser"));
        f.clickRegister();

        QTRY_VERIFY(visible(f.s.activationTab));
        QVERIFY(visible(f.s.LoginTab));
        QVERIFY(!f.s.loggedin);
        QCOMPARE(f.s.activationTab->actsentTxt->text(),
                 QStringLiteral("Activation code was sent by EMAIL.\nTo: new@example.com"));
        QVERIFY(f.s.activationTab->anumber->text().isEmpty());

        f.s.activationTab->anumber->setText(QStringLiteral("AB12"));
        f.s.activationTab->ButOK->click();
        QCOMPARE(f.shownTexts().last(), QStringLiteral("Validating Activation Code..."));
        QTRY_VERIFY(f.s.loggedin);
        QVERIFY(f.shownTexts().contains(QStringLiteral("Activation Code successfully processed.")));
        QVERIFY(!visible(f.s.activationTab));
        QVERIFY(f.s.activationTab->anumber->text().isEmpty());

        const QList<FakeRequest> activations = f.requestsTo(QStringLiteral("activate.php"));
        QCOMPARE(activations.size(), 1);
        QCOMPARE(activations.first().method, QByteArrayLiteral("POST"));
        const Pairs expected = {
            {QStringLiteral("v"), QStringLiteral("5341")},
            {QStringLiteral("u"), QStringLiteral("newuser")},
            {QStringLiteral("p"), QStringLiteral("secret1")},
            {QStringLiteral("pin"), QStringLiteral("AB12")},
            {QStringLiteral("deviceos"), QStringLiteral("ANDROID")},
        };
        QCOMPARE(activations.first().form, expected);
        const QList<FakeRequest> logins = f.requestsTo(QStringLiteral("clientlogin.php"));
        QCOMPARE(logins.size(), 2);
        QVERIFY(logins.first().index < activations.first().index);
        QVERIFY(activations.first().index < logins.last().index);
        QCOMPARE(logins.last().formValue(QStringLiteral("u")), QStringLiteral("newuser"));
    }

    // Anything but exactly "1" is a wrong code, and a transport failure the network message;
    // the screen stays with the code typed.
    void wrongCodes_data() {
        QTest::addColumn<QString>("reply"); // an answer, or "close"
        QTest::addColumn<QString>("message");
        const QString wrong = QStringLiteral("Invalid Activation Code, re-enter.");
        QTest::newRow("one and a line break") << "1\n" << wrong;
        QTest::newRow("zero") << "0" << wrong;
        QTest::newRow("empty") << "" << wrong;
        QTest::newRow("transport failure")
            << "close"
            << "Error connecting to network.\nMake sure you are connected to the network, then "
               "try again.";
    }
    void wrongCodes() {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        SignupFixture f(false);
        f.type(QStringLiteral("newuser"), QStringLiteral("secret1"));
        if (reply == QLatin1String("close"))
            f.server.setStanding(QStringLiteral("activate.php"), FakeReply::close());
        else
            f.server.answer(QStringLiteral("activate.php"), reply);
        openactivation(f.s);
        f.s.activationTab->anumber->setText(QStringLiteral("AB12"));
        saveactivation(f.s);
        QTRY_COMPARE(f.shown().size(), 2);
        QCOMPARE(f.shownTexts().last(), message);
        QVERIFY(visible(f.s.activationTab));
        QCOMPARE(f.s.activationTab->anumber->text(), QStringLiteral("AB12"));
        QCOMPARE(f.requestsTo(QStringLiteral("clientlogin.php")).size(), 0);
    }

    void aCodeOfAnotherLengthSendsNothing_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("three") << "ABC";
        QTest::newRow("five") << "ABC12";
        QTest::newRow("empty") << "";
    }
    void aCodeOfAnotherLengthSendsNothing() {
        QFETCH(QString, code);
        SignupFixture f(false);
        openactivation(f.s);
        f.s.activationTab->anumber->setText(code);
        f.s.activationTab->ButOK->click();
        QCOMPARE(f.shownTexts(),
                 QStringList{QStringLiteral(
                     "Invalid Activation Code. Your Activation Code is in an email or text sent to "
                     "the email address or mobile phone you used when you registered.")});
        QVERIFY(visible(f.s.activationTab));
        QCOMPARE(f.server.requestCount(), 0);
    }

    void activationCancelEmptiesTheCode() {
        SignupFixture f(false);
        openactivation(f.s);
        f.s.activationTab->anumber->setText(QStringLiteral("AB"));
        f.s.activationTab->ButCancel->click();
        QVERIFY(!visible(f.s.activationTab));
        QVERIFY(f.s.activationTab->anumber->text().isEmpty());
        QVERIFY(visible(f.s.LoginTab));
        QCOMPARE(f.server.requestCount(), 0);
    }

    void resendMailsSupportAboutTheCode() {
        SignupFixture f(false);
        f.s.user = QStringLiteral("newuser");
        openactivation(f.s);
        f.s.activationTab->ButResend->click();
        QCOMPARE(f.fp.launcher.opened.size(), 1);
        const QUrlQuery query(f.fp.launcher.opened.first());
        QVERIFY(
            query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded)
                .endsWith(QLatin1String("My App version is: 3.41\r\nActivation Code Help\r\n")));
        QVERIFY(visible(f.s.activationTab));
    }

    // Suggest keeps the digits as the own and the mobile number and runs the suggestions again
    // with their auto-add flag; Cancel only empties the input.
    void theOwnNumberScreen_data() {
        QTest::addColumn<bool>("autoadd");
        QTest::newRow("auto-add") << true;
        QTest::newRow("no auto-add") << false;
    }
    void theOwnNumberScreen() {
        QFETCH(bool, autoadd);
        SignupFixture f(false);
        f.s.autoadd = autoadd;
        f.s.phonenumberTab->pnumber->setText(QStringLiteral("old"));
        openphonenumber(f.s);
        QVERIFY(visible(f.s.phonenumberTab));
        QVERIFY(f.s.phonenumberTab->pnumber->text().isEmpty());
        f.s.phonenumberTab->pnumber->setText(QStringLiteral("+1 (555) 123-4567"));
        f.s.phonenumberTab->ButSuggest->click();
        QCOMPARE(f.s.myphonenumber, QStringLiteral("15551234567"));
        QCOMPARE(f.s.umphone, QStringLiteral("15551234567"));
        QVERIFY(!visible(f.s.phonenumberTab));
        // The suggestions start again with the run's auto-add choice.
        QVERIFY(f.s.searching);
        QCOMPARE(f.s.autoadd, autoadd);
        const quint32 run = f.s.suggesttimer;
        QVERIFY(run != 0);

        openphonenumber(f.s);
        f.s.phonenumberTab->pnumber->setText(QStringLiteral("999"));
        f.s.phonenumberTab->ButCancel->click();
        QVERIFY(!visible(f.s.phonenumberTab));
        QVERIFY(f.s.phonenumberTab->pnumber->text().isEmpty());
        QCOMPARE(f.s.myphonenumber, QStringLiteral("15551234567"));
        QCOMPARE(f.s.suggesttimer, run);
    }

    void searchHelpExplainsTheSearch() {
        SignupFixture f(false);
        searchhelp(f.s);
        QCOMPARE(f.shown().size(), 1);
        QCOMPARE(f.shown().first().title, QStringLiteral("Find Friends"));
        QCOMPARE(f.shown().first().text,
                 QStringLiteral("Enter the username or email or phone number of the friend you "
                                "are searching for and tap Search.\nOr\ntap Suggest which will use "
                                "the Ozlet suggestion engine to find your friends."));
    }
};

QTEST_MAIN(SignupTest)
#include "signup_test.moc"
