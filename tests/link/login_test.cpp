/*
 * Drives the login from typed name and password through the request, the answer and its follow-ups
 * to the saved login file and the restart that reads it. Tests queue answers on a fake server by
 * script name, start a login, then wait with the QTRY macros, since replies arrive through the
 * event loop. Others hand an answer text straight to loginSuccessful(), which needs no server.
 * Restart tests give AppRun a FakePlatform that already holds a saved file. Answers have to be
 * queued before the login that is to receive them.
 */
#include <QNetworkAccessManager>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTest>
#include <functional>

#include "link/cipher.h"
#include "link/login.h"
#include "link/saved_login_store.h"
#include "screens/about_panel.h"
#include "screens/activation_panel.h"
#include "screens/contact_panel.h"
#include "screens/jov_out_dial_panel.h"
#include "screens/profile_panel.h"
#include "screens/register_panel.h"
#include "screens/sh_splash_panel.h"
#include "support/file_checks.h"
#include "support/held_peak.h"
#include "support/login_fixture.h"
#include "support/probes.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/stage.h"
#include "ui/text_input.h"

using namespace ozlet;
using namespace ozlet::test;

using ozlet::test::captureMessages;
using ozlet::test::closedPort;
using ozlet::test::g_logged;

namespace {

using Pairs = QList<QPair<QString, QString>>;

// The value the login answers carry as pwd. It lands in epwd, is sent as p by updregid.php and by
// a restart, and must not be readable in the saved file or the log.
const QString kHash = QStringLiteral("0123456789abcdef0123456789abcdef");

// Sends everything on to the real network and notes each script asked for, so the order of
// requests can be put beside the order of calls into neighbours.
class SequenceNetwork : public QNetworkAccessManager {
public:
    // Not owned. While it is null, requests pass through without being noted.
    QStringList* sequence = nullptr;
    std::function<void()> beforeEach; // runs before each request is noted

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* data) override {
        // The hook runs before the script name is added, so whatever it notes about work done
        // since the last request lands ahead of this request in the list.
        if (beforeEach)
            beforeEach();
        // Keeps the part after the last slash: /client/clientlogin.php is noted as
        // clientlogin.php, whatever base the request went to.
        if (sequence)
            sequence->append(request.url().path().section(QLatin1Char('/'), -1));
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

// Everything a secret could leak through: Qt's message handler.
bool visible(const QWidget* w) {
    // This is the widget's own flag, not what is seen on screen: a button of a hidden panel still
    // counts as visible. After a login the tests rely on that, with LoginTab hidden but ButLogin
    // ready for the next time.
    return w && !w->isHidden();
}

} // namespace

class LoginTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aLoginByHandSendsTheTenVariablesInOrder() {
        LoginFixture f;
        // Holding the answer back keeps the request open, so the waiting state of the screen can
        // be checked without a race against the reply.
        f.server.hold(QStringLiteral("clientlogin.php"),
                      FakeReply::answer(QStringLiteral("act=0")));
        // The password contains &, =, +, % and a blank, which all have a meaning in a form body.
        // It must come out of the decoded form exactly as typed.
        f.type(QStringLiteral("alice"), QStringLiteral("p&ss=w+rd %"));
        f.s.LoginTab->ButLogin->click();

        // While the request is out the buttons make way for the logging text.
        QVERIFY(!visible(f.s.LoginTab->ButLogin));
        QVERIFY(!visible(f.s.LoginTab->ButRegister));
        QVERIFY(visible(f.s.LoginTab->loggingtext));
        // Name and password are in the state as soon as the button is pressed, before the server
        // has said anything.
        QCOMPARE(f.s.user, QStringLiteral("alice"));
        QCOMPARE(f.s.pwd, QStringLiteral("p&ss=w+rd %"));
        QCOMPARE(f.s.blinkercounter, 0);

        QTRY_COMPARE(f.server.heldCount(), 1);
        const FakeRequest request = f.server.requests().first();
        QCOMPARE(request.method, QByteArrayLiteral("POST"));
        QCOMPARE(request.path, QStringLiteral("/client/clientlogin.php"));
        // The number differs from run to run, so its range is checked here and the form is then
        // compared with the value the state holds.
        QVERIFY(f.s.lognum >= 0 && f.s.lognum <= 1000000);
        const Pairs expected = {
            {QStringLiteral("u"), QStringLiteral("alice")},
            {QStringLiteral("p"), QStringLiteral("p&ss=w+rd %")},
            {QStringLiteral("v"), QStringLiteral("5341")},
            {QStringLiteral("nport"), QStringLiteral("31234")},
            {QStringLiteral("nip"), QStringLiteral("192.168.1.20")},
            {QStringLiteral("os"),
             QStringLiteral("Android OS 13 on Acme Phone 9 by Telco using OZLET")},
            {QStringLiteral("deviceos"), QStringLiteral("ANDROID")},
            {QStringLiteral("lnum"), QString::number(qint64(f.s.lognum))},
            {QStringLiteral("disp"), QStringLiteral("mobi")},
            {QStringLiteral("rid"), QStringLiteral("")},
        };
        // Comparing lists of pairs fixes the order and the count as well as the values: a swapped,
        // additional or dropped variable fails.
        QCOMPARE(request.form, expected);

        f.server.releaseAll();
        // act=0 is a refusal, so the login screen comes back with its buttons in place of the
        // logging text.
        QTRY_VERIFY(visible(f.s.LoginTab->ButLogin));
        QVERIFY(!visible(f.s.LoginTab->loggingtext));
    }

    void enterInThePasswordInputLogsIn() {
        LoginFixture f;
        f.type(QStringLiteral("alice"), QStringLiteral("pw"));
        QVERIFY(f.s.LoginTab->lpassword->isMasked());
        f.s.LoginTab->lpassword->setFocus();
        QTest::keyClick(f.s.LoginTab->lpassword, Qt::Key_Return);
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("clientlogin.php")).size(), 1);
        // Another key is typed as usual and sends nothing.
        QTest::keyClick(f.s.LoginTab->lpassword, Qt::Key_X);
        QCOMPARE(f.s.LoginTab->lpassword->text(), QStringLiteral("pwx"));
        // Called directly with a key other than Enter, the handler has to return false.
        QVERIFY(!keyDownHandlerPWLogin(f.s, 'x'));
    }

    // The keyboard alone logs in from the first screen: typing goes into the user name, Enter
    // moves on to the password, Tab reaches Login and Space presses it.
    void aLoginByKeyboardFromTheStart() {
        FakeOperatorServer server;
        FakePlatform fp;
        LoginFixture::pointBasesAt(fp.settings, server);
        server.hold(QStringLiteral("clientlogin.php"), FakeReply::answer(QStringLiteral("act=0")));
        AppState s(fp.platform());
        ui::Stage stage;
        createPanels(s, stage);
        // Key events need an active window to find the focused widget, so the stage is shown and
        // waited for before startup() brings up the login screen.
        stage.show();
        stage.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&stage));
        startup(s);
        QVERIFY(visible(s.LoginTab));

        // The letters go to the stage and not to the input. They arrive in the user name only if
        // the login screen has given that input the focus.
        QTest::keyClicks(&stage, QStringLiteral("alice"));
        QCOMPARE(s.LoginTab->lusername->text(), QStringLiteral("alice"));
        // Enter and Tab are sent to the native window, so they take the same route as real keys,
        // through the focus widget and the focus chain.
        QTest::keyClick(stage.windowHandle(), Qt::Key_Return);
        QVERIFY(s.LoginTab->lpassword->hasFocus());
        QTest::keyClicks(&stage, QStringLiteral("pw"));
        QCOMPARE(s.LoginTab->lpassword->text(), QStringLiteral("pw"));
        QCOMPARE(s.LoginTab->lusername->text(), QStringLiteral("alice"));
        QTest::keyClick(stage.windowHandle(), Qt::Key_Tab);
        QVERIFY(s.LoginTab->ButLogin->hasFocus());
        // Enter in the user name moves on and must not submit; up to here nothing may have been
        // sent.
        QVERIFY(server.requests().isEmpty());

        QTest::keyClick(stage.windowHandle(), Qt::Key_Space);
        QTRY_COMPARE(server.heldCount(), 1);
        const FakeRequest request = server.requests().first();
        QCOMPARE(request.formValue(QStringLiteral("u")), QStringLiteral("alice"));
        QCOMPARE(request.formValue(QStringLiteral("p")), QStringLiteral("pw"));
        server.releaseAll();
    }

    // Tab walks the login screen top to bottom, each stop with its ring; the forgot link is
    // one of them and Enter on it opens the forgot screen.
    void tabWalksTheLoginScreen() {
        LoginFixture f;
        LoginPanel* login = f.s.LoginTab;
        // Hidden first and shown again once the window is active, so the check below sees the
        // focus that showing the screen sets.
        f.s.LoginTab->hide();
        f.stage.show();
        f.stage.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.stage));
        f.s.LoginTab->show();
        QVERIFY(login->lusername->hasFocus());

        // The user name, where the walk starts, is also the last stop: one more Tab after the
        // forgot link wraps round to it.
        const QList<QWidget*> stops = {login->lpassword, login->ButLogin, login->ButRegister,
                                       login->forgottext, login->lusername};
        for (QWidget* stop : stops) {
            // A picture taken before the Tab is compared with one taken after it; a difference in
            // the drawing stands for the focus ring. Text inputs are left out of that comparison.
            const QImage before = stop->grab().toImage();
            QTest::keyClick(f.stage.windowHandle(), Qt::Key_Tab);
            QVERIFY2(stop->hasFocus(), qPrintable(stop->objectName()));
            // The ring shows on the buttons and the link.
            if (qobject_cast<ui::TextInput*>(stop) == nullptr)
                QVERIFY2(stop->grab().toImage() != before, qPrintable(stop->objectName()));
        }
        // From the user name, Shift+Tab goes backwards round the same ring and ends on the forgot
        // link.
        QTest::keyClick(f.stage.windowHandle(), Qt::Key_Backtab);
        QVERIFY(login->forgottext->hasFocus());
        QTest::keyClick(f.stage.windowHandle(), Qt::Key_Return);
        QVERIFY(visible(f.stage.findByName(QStringLiteral("forgotTab"))));
    }

    void signUpOpensTheSignUpScreen() {
        LoginFixture f;
        // The progress bar is shown and the Register button hidden on purpose, so the checks below
        // prove that opening sign-up sets both right.
        f.s.SHSplash->lprogress->show();
        f.s.myphonenumber = QStringLiteral("5551234567");
        f.s.RegisterTab->ButRRegister->hide();
        f.s.LoginTab->ButRegister->click();
        QVERIFY(!visible(f.s.LoginTab));
        QVERIFY(visible(f.s.RegisterTab));
        QVERIFY(f.s.RegisterTab->item()->zValue() > f.s.LoginTab->item()->zValue());
        QVERIFY(!visible(f.s.SHSplash->lprogress));
        // Prepared in the e-mail mode, with the own number and the Register button.
        QVERIFY(visible(f.s.RegisterTab->ButRRegister));
        QCOMPARE(f.s.activationtype, QStringLiteral("EMAIL"));
        QVERIFY(visible(f.s.RegisterTab->remail));
        QVERIFY(!visible(f.s.RegisterTab->remailTxt));
        QCOMPARE(f.s.RegisterTab->rnumber->text(), QStringLiteral("5551234567"));
        // Opening the sign-up screen must not start a login request.
        QVERIFY(!f.s.loginRequest->busy());
    }

    void emptyFieldsSendNothing_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("no password") << QStringLiteral("alice") << QString();
        QTest::newRow("no user") << QString() << QStringLiteral("pw");
        QTest::newRow("neither") << QString() << QString();
    }
    void emptyFieldsSendNothing() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        LoginFixture f;
        f.type(user, password);
        // login() looks at the fields before it sends. With either one empty it only shows the
        // message, and the screen stays as it was, with no splash over it.
        login(f.s);
        QVERIFY(!f.s.loginRequest->busy());
        QCOMPARE(f.shownTexts(), QStringList{QStringLiteral("Enter username and password.")});
        QVERIFY(visible(f.s.LoginTab));
        QVERIFY(visible(f.s.LoginTab->ButLogin));
        QVERIFY(!visible(f.s.SHSplash));
    }

    void anAct1AnswerFillsEveryField() {
        LoginFixture f;
        f.server.answer(QStringLiteral("clientlogin.php"), fullLoginAnswer());
        f.type(QStringLiteral("alice"), QStringLiteral("typed pw"));
        login(f.s);
        QTRY_VERIFY(f.s.loggedin);
        const QString avatar = f.s.avatarurl;
        const QString avatarR = f.s.avatarurlR;
        QCOMPARE(f.s.streamout, QStringLiteral("48213"));
        // The answer's spelling replaces what was typed: alice went out and Alice is kept from
        // here on.
        QCOMPARE(f.s.user, QStringLiteral("Alice"));
        QCOMPARE(f.s.epwd, kHash);
        // sepwd is the beginning of the hash, cut somewhere between 20 and 28 characters. Any
        // length in that range passes, so the test does not rely on an exact one.
        QVERIFY(f.s.sepwd.size() >= 20 && f.s.sepwd.size() <= 28);
        QVERIFY(kHash.startsWith(f.s.sepwd));
        QCOMPARE(f.s.mkey, QStringLiteral("POSKEY77"));
        QCOMPARE(f.s.mtkey, QStringLiteral("TOSKEY88"));
        QVERIFY(f.s.andsec);
        QCOMPARE(f.s.ustatus, QStringLiteral("1"));
        QCOMPARE(f.s.ustatustext, QStringLiteral("At work"));
        QCOMPARE(f.s.refparty, QStringLiteral("900"));
        QVERIFY(f.s.profileTab->cbexdir->isChecked());
        // The picture address is the base, the user name from the answer and the extension it
        // gives, here Alice and png. upicR is built the same way on the second base.
        QCOMPARE(f.s.upic, avatar + QStringLiteral("Alice.png"));
        QCOMPARE(f.s.upicR, avatarR + QStringLiteral("Alice.png"));
        QCOMPARE(f.s.uphone, QStringLiteral("+420777")); // phone empty: the mobile number
        QCOMPARE(f.s.uhphone, QStringLiteral("555-1"));
        QCOMPARE(f.s.uophone, QStringLiteral("555-2"));
        QCOMPARE(f.s.umphone, QStringLiteral("+420777"));
        // The fixture knows no number of its own for the device, so the mobile number from the
        // answer is taken.
        QCOMPARE(f.s.myphonenumber, QStringLiteral("+420777"));
        QCOMPARE(f.s.ucountry, QStringLiteral("Czechia"));
        QCOMPARE(f.s.ufname, QStringLiteral("Alice"));
        QCOMPARE(f.s.ulname, QStringLiteral("Liddell"));
        QCOMPARE(f.s.unname, QStringLiteral("Al"));
        QCOMPARE(f.s.uemail, QStringLiteral("alice@example.com"));
        QCOMPARE(f.s.ucallerid, QStringLiteral("777"));
        QCOMPARE(f.s.uaccount, QStringLiteral("AC-1"));
        QCOMPARE(f.s.externalIP, QStringLiteral("203.0.113.9"));
        QCOMPARE(f.s.SServer->text(), QStringLiteral("sip.example"));
        QCOMPARE(f.s.SRealm->text(), QStringLiteral("realm1"));
        QCOMPARE(f.s.SUser->text(), QStringLiteral("gwuser"));
        QCOMPARE(f.s.SPassword->text(), QStringLiteral("gwsecret"));
        // The gateway password is held in a text widget like its neighbours, but that widget must
        // stay hidden.
        QVERIFY(!visible(f.s.SPassword));
        QCOMPARE(f.s.ncvcallin, QStringLiteral("rtmp://m.example/vc"));
        QCOMPARE(f.s.ncsip, QStringLiteral("rtmp://m.example/sip"));
        // These three differ from the start values 0.0005, 50 and 0.3 that
        // aMissingTunableKeepsItsStartValue() expects, so they can only have come from the answer.
        QCOMPARE(f.s.echoSensitivity, 0.002);
        QCOMPARE(f.s.micgainup, 64);
        QCOMPARE(f.s.nsst, 0.75);
        // The typed password stays in pwd, next to the hash in epwd; one does not overwrite the
        // other.
        QCOMPARE(f.s.pwd, QStringLiteral("typed pw"));
        QVERIFY(f.s.netconnected);
        QVERIFY(f.s.sendloginupdate);
        QCOMPARE(f.s.blinkercounter, 0);
        QCOMPARE(f.s.contactTab->cuser->text(), QStringLiteral("Alice"));
        QCOMPARE(f.s.JovOutDial->ccounter->text(), QStringLiteral("Enter Number to Call"));
        QCOMPARE(f.s.avatarloadinguser, avatar + QStringLiteral("no-avatar2.jpg"));
        QVERIFY(!visible(f.s.LoginTab));
        // The panel is hidden but its buttons are already back and the logging text is gone, so a
        // later logout finds the screen ready for use.
        QVERIFY(visible(f.s.LoginTab->ButLogin));
        QVERIFY(!visible(f.s.LoginTab->loggingtext));
        QVERIFY(f.shown().isEmpty()); // msg was empty
    }

    void theFollowUpsRunInOrder_data() {
        // Entries ending in .php or .jpg are requests. The others name steps that send nothing;
        // the test body adds each of them when it first sees the step's effect.
        QTest::addColumn<QString>("token");
        QTest::addColumn<QStringList>("expected");
        // "lfile" marks the moment the saved login is on disk.
        QTest::newRow("with a token") << QStringLiteral("tok-1")
                                      << QStringList{QStringLiteral("clientlogin.php"),
                                                     QStringLiteral("loadncind"),
                                                     QStringLiteral("lfile"),
                                                     QStringLiteral("updregid.php"),
                                                     QStringLiteral("contactlistxml.php"),
                                                     QStringLiteral("urls.php"),
                                                     QStringLiteral("getgroups.php"),
                                                     QStringLiteral("no-avatar2.jpg"),
                                                     QStringLiteral("encryptlocalfiles"),
                                                     QStringLiteral("loadanimotes")};
        // Without a token updregid.php is left out, and the order of everything else stays the
        // same.
        QTest::newRow("first login of a run")
            << QString()
            << QStringList{QStringLiteral("clientlogin.php"), QStringLiteral("loadncind"),
                           QStringLiteral("lfile"),           QStringLiteral("contactlistxml.php"),
                           QStringLiteral("urls.php"),        QStringLiteral("getgroups.php"),
                           QStringLiteral("no-avatar2.jpg"),  QStringLiteral("encryptlocalfiles"),
                           QStringLiteral("loadanimotes")};
    }
    void theFollowUpsRunInOrder() {
        QFETCH(QString, token);
        QFETCH(QStringList, expected);
        LoginFixture f;
        QStringList sequence;
        SequenceNetwork network;
        network.sequence = &sequence;
        f.fp.bundle.network = &network;
        makeMainRequestSlots(f.s); // the slots now use this network
        makeContactSlots(f.s);
        // The connection indicators in their place at the top right mark loadncind.
        const auto noteIndicators = [&f, &sequence] {
            // The name is added once only, at the first look that finds the indicators with both
            // their size and their place.
            if (!sequence.contains(QStringLiteral("loadncind")) &&
                f.s.ncindO->size() == QSize(32, 32) &&
                ui::itemOf(f.s.ncindO)->pos() == QPointF(443, 15))
                sequence.append(QStringLiteral("loadncind"));
        };
        // Indicators are looked at first, so when both effects turn up between the same two
        // requests, loadncind is listed ahead of lfile.
        const auto noteSavedLogin = [&f, &sequence, noteIndicators] {
            noteIndicators();
            if (!sequence.contains(QStringLiteral("lfile")) &&
                f.fp.files.exists(FileStore::Root::AppStorage, f.s.lfile))
                sequence.append(QStringLiteral("lfile"));
        };
        // An old plain chat log: the login's migration moves it into the user's folder.
        const QString plainLog = QStringLiteral("Quomar/logs/zed.log");
        QVERIFY(f.fp.files.write(FileStore::Root::AppStorage, plainLog, "hi"));
        // The step is recognised by what disappears: once the plain log is gone from its old
        // place, the migration has run.
        const auto noteMigrated = [&f, &sequence, plainLog] {
            if (!sequence.contains(QStringLiteral("encryptlocalfiles")) &&
                !f.fp.files.exists(FileStore::Root::AppStorage, plainLog))
                sequence.append(QStringLiteral("encryptlocalfiles"));
        };
        // In the row with a token the list holds only clientlogin.php when updregid.php is about
        // to go out. The hook then adds loadncind and lfile, and createRequest() adds updregid.php
        // after them.
        network.beforeEach = [noteSavedLogin, noteMigrated] {
            noteSavedLogin();
            noteMigrated();
        };
        // The null token of the row becomes an empty text that is not null, since a null here only
        // tells the test that no updregid.php is expected.
        f.s.regid = token.isNull() ? QStringLiteral("") : token;
        // A reseller's help line from before; the login puts the support address back.
        f.s.businessversion = true;
        f.s.aboutTab->aboutHelpContentTxt->setText(QStringLiteral("Email: reseller@x.test"));
        f.server.answer(QStringLiteral("clientlogin.php"), fullLoginAnswer());
        f.type(QStringLiteral("alice"), QStringLiteral("pw"));
        login(f.s);
        QTRY_VERIFY(f.s.loggedin);
        // The hook runs only when a request goes out, so the probes are called once more for what
        // happened after the last one. In the expected order that is the migration, which follows
        // no-avatar2.jpg.
        noteSavedLogin();
        noteMigrated();
        // Read from a flag once the login is over, so this entry tells that the step ran, not
        // when.
        if (f.s.animotesloaded)
            sequence.append(QStringLiteral("loadanimotes"));
        QCOMPARE(sequence, expected);
        QVERIFY(!f.s.businessversion);
        QCOMPARE(f.s.aboutTab->aboutHelpContentTxt->text(),
                 QStringLiteral("Email customer service at: help@quomar.test"));
        QCOMPARE(f.s.aboutTab->aboutButEmailHelp->caption(), QStringLiteral("email"));
        // The home screen, the contact list, opened in place of the login screen.
        QVERIFY(visible(f.s.contactTab));
        QVERIFY(!visible(f.s.LoginTab));
        // The default picture's download went out (in the order above) from the full-size base.
        QCOMPARE(f.s.avatarloadinguser, f.s.avatarurl + QStringLiteral("no-avatar2.jpg"));
        if (!token.isNull()) {
            // The sequence notes a request when it is sent; the server sees it a little later, so
            // its content has to be waited for.
            QTRY_COMPARE(f.server.requestsTo(QStringLiteral("updregid.php")).size(), 1);
            // The follow-up already uses the answer's values: the name as the server spells it and
            // the hash as p, not the typed alice and pw.
            const Pairs sent = {{QStringLiteral("u"), QStringLiteral("Alice")},
                                {QStringLiteral("p"), kHash},
                                {QStringLiteral("t"), QStringLiteral("G")},
                                {QStringLiteral("rid"), token}};
            QCOMPARE(f.server.requestsTo(QStringLiteral("updregid.php")).first().form, sent);
        }
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("urls.php")).size(), 1);
    }

    void aMissingTunableKeepsItsStartValue_data() {
        QTest::addColumn<QString>("tunables");
        QTest::newRow("missing") << QString();
        QTest::newRow("empty") << QStringLiteral("&es=&mg=&st=");
        // Qt's number parser accepts nan as a valid double, so a successful conversion alone is
        // not enough for st: 0.3 has to survive.
        QTest::newRow("not numbers") << QStringLiteral("&es=loud&mg=x1&st=nan");
    }
    void aMissingTunableKeepsItsStartValue() {
        QFETCH(QString, tunables);
        LoginFixture f;
        for (QString* text : {&f.s.ufname, &f.s.uaccount, &f.s.externalIP, &f.s.ustatustext})
            *text = QString(); // absent before, so the answer alone makes them empty
        loginSuccessful(f.s, QStringLiteral("act=1&user=bob&pwd=") + kHash + tunables);
        QVERIFY(f.s.loggedin);
        QCOMPARE(f.s.echoSensitivity, 0.0005);
        QCOMPARE(f.s.micgainup, 50);
        QCOMPARE(f.s.nsst, 0.3);
        // Missing texts become empty, not absent.
        for (const QString* text :
             {&f.s.ufname, &f.s.streamout, &f.s.uaccount, &f.s.externalIP, &f.s.ustatustext}) {
            // QString tells null from empty, and isEmpty() is true for both, so only the first
            // check shows that the answer has written the field.
            QVERIFY(!text->isNull());
            QVERIFY(text->isEmpty());
        }
        QVERIFY(!f.s.andsec);
        QVERIFY(!f.s.profileTab->cbexdir->isChecked());
    }

    // The own key opens the local files and the media URL carries the calls: a later answer
    // that lacks one, or gives it empty, keeps the value held.
    void theKeyAndTheCallServerAreKeptWhenMissing_data() {
        QTest::addColumn<QString>("more");
        QTest::addColumn<QString>("mkey");
        QTest::addColumn<QString>("ncvcallin");
        // The same values that fullLoginAnswer() gives in the first login; a row that expects them
        // again expects the second login to change nothing.
        const QString key = QStringLiteral("POSKEY77");
        const QString server = QStringLiteral("rtmp://m.example/vc");
        QTest::newRow("both missing") << QString() << key << server;
        QTest::newRow("both empty") << QStringLiteral("&pos=&fvs=") << key << server;
        // %3A and %2F decode to a colon and a slash, so the new server address is taken while the
        // key from the first login stays.
        QTest::newRow("key missing") << QStringLiteral("&fvs=rtmp%3A%2F%2Fn.example%2Fvc") << key
                                     << QStringLiteral("rtmp://n.example/vc");
        QTest::newRow("call server missing")
            << QStringLiteral("&pos=NEWKEY") << QStringLiteral("NEWKEY") << server;
    }
    void theKeyAndTheCallServerAreKeptWhenMissing() {
        QFETCH(QString, more);
        QFETCH(QString, mkey);
        QFETCH(QString, ncvcallin);
        LoginFixture f;
        // Two answers for one script are served in the order they were queued: the first login
        // gets the full answer, the second the row's own.
        f.server.answer(QStringLiteral("clientlogin.php"), fullLoginAnswer());
        f.server.answer(QStringLiteral("clientlogin.php"),
                        QStringLiteral("act=1&uid=2&user=Alice&pwd=") + kHash + more);
        f.type(QStringLiteral("alice"), QStringLiteral("pw"));
        login(f.s);
        // streamout takes the uid of each answer, 48213 and then 2, which tells the test whose
        // answer has been handled before it logs in again or compares.
        QTRY_COMPARE(f.s.streamout, QStringLiteral("48213"));
        login(f.s);
        QTRY_COMPARE(f.s.streamout, QStringLiteral("2"));
        QCOMPARE(f.requestsTo(QStringLiteral("clientlogin.php")).size(), 2);
        QCOMPARE(f.s.mkey, mkey);
        QCOMPARE(f.s.ncvcallin, ncvcallin);
    }

    // The options file's licence entry names the user who last wrote it. Every login reads
    // it: the licence counts as accepted for the user logging in only when it names them, and
    // the login goes on either way.
    void theLicenceEntryOfTheOptionsFile_data() {
        QTest::addColumn<QString>("entry"); // null: no options file, nothing changes
        QTest::addColumn<bool>("accepted");
        QTest::newRow("names the user") << QStringLiteral("alice") << true;
        QTest::newRow("names another user") << QStringLiteral("bob") << false;
        // The entry is compared with the name as typed, and by exact case: alice was typed, so
        // Alice does not match, although the server spells it that way.
        QTest::newRow("another case") << QStringLiteral("Alice") << false;
        // An empty literal is not a null QString, so this row does write an options file, with an
        // empty licence entry. Only the next row has no file.
        QTest::newRow("empty") << QStringLiteral("") << false;
        QTest::newRow("no options file") << QString() << false;
    }
    void theLicenceEntryOfTheOptionsFile() {
        QFETCH(QString, entry);
        QFETCH(bool, accepted);
        LoginFixture f;
        if (entry.isNull()) {
            // With no file to read, the expected value is whatever the state held before the
            // login.
            accepted = f.s.acceptedlicense;
        } else {
            const QString file = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                                "<options><language>EN</language><license>") +
                                 entry + QStringLiteral("</license></options>");
            QVERIFY(f.fp.files.write(FileStore::Root::AppStorage, f.s.ofile, file.toUtf8()));
        }
        f.server.answer(QStringLiteral("clientlogin.php"), fullLoginAnswer());
        f.type(QStringLiteral("alice"), QStringLiteral("pw"));
        login(f.s);
        // Checked before the answer can have arrived and again after the login: the entry is read
        // when the login starts, and the Alice in the answer does not change the result.
        QCOMPARE(f.s.acceptedlicense, accepted);
        QTRY_VERIFY(f.s.loggedin);
        QCOMPARE(f.s.acceptedlicense, accepted);
        QVERIFY(f.shown().isEmpty());
    }

    // An extension of swf, or none at all, gives the default picture. Otherwise the file is the
    // user name plus the extension: bob and jpg make bob.jpg.
    void thePicture_data() {
        QTest::addColumn<QString>("pic");
        QTest::addColumn<QString>("file");
        QTest::newRow("swf") << QStringLiteral("swf") << QStringLiteral("no-avatar2.jpg");
        QTest::newRow("none") << QString() << QStringLiteral("no-avatar2.jpg");
        QTest::newRow("jpg") << QStringLiteral("jpg") << QStringLiteral("bob.jpg");
    }
    void thePicture() {
        QFETCH(QString, pic);
        QFETCH(QString, file);
        LoginFixture f;
        loginSuccessful(f.s, QStringLiteral("act=1&user=bob&pwd=") + kHash +
                                 QStringLiteral("&pic=") + pic);
        QCOMPARE(f.s.upic, f.s.avatarurl + file);
        QCOMPARE(f.s.upicR, f.s.avatarurlR + file);
    }

    // A number already known from the device wins, then the mobile number, then the main one.
    // uphone is separate and keeps the main number 1 in the first three rows, whichever becomes
    // the own number.
    void theOwnNumber_data() {
        QTest::addColumn<QString>("known");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("uphone");
        QTest::newRow("from the device stays")
            << QStringLiteral("+1555") << QStringLiteral("&phone=1&mphone=2") << "+1555"
            << "1";
        QTest::newRow("mobile first") << QString() << QStringLiteral("&phone=1&mphone=2") << "2"
                                      << "1";
        QTest::newRow("main number without a mobile")
            << QString() << QStringLiteral("&phone=1&mphone=") << "1"
            << "1";
        QTest::newRow("none") << QString() << QString() << ""
                              << "";
    }
    void theOwnNumber() {
        QFETCH(QString, known);
        QFETCH(QString, numbers);
        QFETCH(QString, own);
        QFETCH(QString, uphone);
        LoginFixture f;
        f.s.myphonenumber = known.isNull() ? QStringLiteral("") : known;
        loginSuccessful(f.s, QStringLiteral("act=1&user=bob&pwd=") + kHash + numbers);
        QCOMPARE(f.s.myphonenumber, own);
        QCOMPARE(f.s.uphone, uphone);
    }

    void theServersMessageShowsAfterTheLogin() {
        LoginFixture f;
        // The text decodes to Welcome back::<icall>logout</icall>. Only the part before the double
        // colon is shown, and what follows must not be carried out when the message is confirmed.
        loginSuccessful(
            f.s, QStringLiteral("act=1&user=bob&pwd=") + kHash +
                     QStringLiteral("&msg=Welcome+back%3A%3A%3Cicall%3Elogout%3C%2Ficall%3E"));
        QCOMPARE(f.shownTexts(), QStringList{QStringLiteral("Welcome back")});
        // The server's text may not log the user out through Ok.
        f.shown().first().onOk();
        QVERIFY(f.s.loggedin);
    }

    void aRefusedLoginBringsTheButtonsBack() {
        LoginFixture f;
        makeContactSlots(f.s);
        // A login saved earlier is put in place first: a refused password must leave that file
        // unchanged, byte for byte.
        writeSavedLoginFile(f.s, QStringLiteral("alice||") + encpwd(kHash));
        const QByteArray before = f.fp.files.read(FileStore::Root::AppStorage, f.s.lfile);
        f.server.answer(QStringLiteral("clientlogin.php"), QStringLiteral("act=0&msg=Locked"));
        f.type(QStringLiteral("alice"), QStringLiteral("bad"));
        login(f.s);
        QTRY_COMPARE(f.shown().size(), 2);
        // The fixed error text comes first and the server's own msg follows as a second message.
        QCOMPARE(f.shownTexts(),
                 (QStringList{QStringLiteral("Error logging in.\nPlease enter valid username and "
                                             "password.\nIf you are not registered, use the "
                                             "register button."),
                              QStringLiteral("Locked")}));
        QVERIFY(!f.s.loggedin);
        // A refusal is still an answer, so the network counts as connected even though the login
        // failed.
        QVERIFY(f.s.netconnected);
        QVERIFY(visible(f.s.LoginTab));
        QVERIFY(visible(f.s.LoginTab->ButLogin));
        QVERIFY(visible(f.s.LoginTab->ButRegister));
        QVERIFY(!visible(f.s.LoginTab->loggingtext));
        QVERIFY(!visible(f.s.SHSplash));
        QCOMPARE(f.fp.files.read(FileStore::Root::AppStorage, f.s.lfile), before);
        QVERIFY(!f.s.gcxmlString->busy()); // no contact-list request went out
        QCOMPARE(f.requestsTo(QStringLiteral("contactlistxml.php")).size(), 0);
    }

    // Only an answer that carries act is the login service's word on the password; anything
    // else (an error page, an empty body) is a failed attempt that keeps the saved login.
    void answersWithAndWithoutAnAct_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("refused");
        QTest::newRow("an HTML page") << "<html><body>502 Bad Gateway</body></html>" << false;
        QTest::newRow("an empty body") << "" << false;
        // The name act is there, so this is a refusal although its value is empty; what decides is
        // whether the variable is present, not what it holds.
        QTest::newRow("an empty act") << "act=&msg=" << true;
        QTest::newRow("a refusal") << "act=0" << true;
    }
    void answersWithAndWithoutAnAct() {
        QFETCH(QString, answer);
        QFETCH(bool, refused);
        LoginFixture f;
        makeContactSlots(f.s);
        writeSavedLoginFile(f.s, QStringLiteral("alice||") + encpwd(kHash));
        const QByteArray before = f.fp.files.read(FileStore::Root::AppStorage, f.s.lfile);
        // Set to true beforehand, so that rows without act can be seen to clear it.
        f.s.netconnected = true;
        f.server.answer(QStringLiteral("clientlogin.php"), answer);
        f.type(QStringLiteral("alice"), QStringLiteral("good"));
        f.s.LoginTab->ButLogin->click();
        QTRY_COMPARE(f.shown().size(), 1);
        QCOMPARE(f.shownTexts(),
                 QStringList{refused ? QStringLiteral("Error logging in.\nPlease enter valid "
                                                      "username and password.\nIf you are not "
                                                      "registered, use the register button.")
                                     : QStringLiteral("Error - Please try again.")});
        // The flag follows the kind of answer: a refusal proves the service was reached, while a
        // page without act counts as a failed connection.
        QCOMPARE(f.s.netconnected, refused);
        QVERIFY(!f.s.loggedin);
        QVERIFY(visible(f.s.LoginTab));
        QVERIFY(visible(f.s.LoginTab->ButLogin));
        QVERIFY(visible(f.s.LoginTab->ButRegister));
        QVERIFY(!visible(f.s.LoginTab->loggingtext));
        QVERIFY(!visible(f.s.activationTab));
        // The typed password stays in its field after either kind of failure, and the second press
        // of the button below depends on it.
        QCOMPARE(f.s.LoginTab->lpassword->text(), QStringLiteral("good"));
        QCOMPARE(f.fp.files.read(FileStore::Root::AppStorage, f.s.lfile), before);
        QCOMPARE(f.requestsTo(QStringLiteral("contactlistxml.php")).size(), 0);

        // Login again at once: the buttons are back and the next answer logs in.
        f.server.answer(QStringLiteral("clientlogin.php"), fullLoginAnswer());
        f.s.LoginTab->ButLogin->click();
        QTRY_VERIFY(f.s.loggedin);
    }

    void act9OpensTheActivationScreen_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("email") << QStringLiteral("act=9&atype=EMAIL&aemail=al%40x.com")
                               << QStringLiteral(
                                      "Activation code was sent by EMAIL.\nTo: al@x.com");
        QTest::newRow("sms") << QStringLiteral(
                                    "act=9&atype=SMS&aemail=420777%40sms.example&acarrier=Telco")
                             << QStringLiteral("Activation code was sent by SMS.\nTo mobile: "
                                               "420777, on carrier/operator: Telco");
        QTest::newRow("sms without an at sign")
            << QStringLiteral("act=9&atype=SMS&aemail=420777&acarrier=T")
            << QStringLiteral("Activation code was sent by SMS.\nTo mobile: 420777, on "
                              "carrier/operator: T");
    }
    void act9OpensTheActivationScreen() {
        QFETCH(QString, answer);
        QFETCH(QString, text);
        LoginFixture f;
        // An old code is left in the input, so finding it empty later shows that opening the
        // screen clears it.
        f.s.activationTab->anumber->setText(QStringLiteral("OLD1"));
        loginSuccessful(f.s, answer);
        QVERIFY(!f.s.loggedin);
        QCOMPARE(f.s.activationTab->actsentTxt->text(), text);
        // The activation screen over the login screen, its code input empty.
        QVERIFY(visible(f.s.activationTab));
        QVERIFY(visible(f.s.LoginTab));
        QVERIFY(f.s.activationTab->item()->zValue() > f.s.LoginTab->item()->zValue());
        QVERIFY(f.s.activationTab->anumber->text().isEmpty());
        QCOMPARE(f.shown().size(), 1);
        // act=9 does not log in, so the usual login error is shown as well, as the only message.
        QVERIFY(f.shown().first().text.startsWith(QLatin1String("Error logging in.")));
    }

    void transportFailures_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString network = QStringLiteral(
            "Error connecting to network.\nMake sure you are connected to the network, then try "
            "again.");
        QTest::newRow("refused") << QStringLiteral("refused") << network;
        QTest::newRow("server error") << QStringLiteral("500") << network;
        QTest::newRow("closed") << QStringLiteral("close") << network;
        QTest::newRow("tls") << QStringLiteral("tls")
                             << QStringLiteral("Error - Please try again.");
        // A base that sends the password on to a host that is not loopback, in plain text.
        QTest::newRow("307 elsewhere") << QStringLiteral("307") << network;
        QTest::newRow("308 elsewhere") << QStringLiteral("308") << network;
        QTest::newRow("an answer without end") << QStringLiteral("endless") << network;
    }
    void transportFailures() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        LoginFixture f;
        FakeOperatorServer elsewhere;
        // The probe shows that the other host can be reached. The count of one at the end
        // therefore means that the redirect was not followed, and not that it could not have been.
        QVERIFY(routeAndProbe(f.fp.network, elsewhereHost(), elsewhere));
        // Watches how much of the answer the login request holds while it runs, so it is set up
        // before the request goes out.
        HeldPeak held(*f.s.loginRequest);
        f.s.netconnected = true;
        // Covers 307 and 308, the row's name doubling as the status code. Both codes ask a client
        // to repeat the POST, body and password included, at the new address.
        if (kind.startsWith(QLatin1String("30")))
            f.server.enqueue(QStringLiteral("clientlogin.php"),
                             FakeReply::redirect(
                                 kind.toInt(), elsewhere.urlAs(elsewhereHost(),
                                                               QStringLiteral("client/"
                                                                              "clientlogin.php"))));
        else if (kind == QLatin1String("endless"))
            f.server.enqueue(QStringLiteral("clientlogin.php"), FakeReply::endlessAnswer());
        else if (kind == QLatin1String("refused"))
            f.s.homeurls = QStringLiteral("http://127.0.0.1:%1/client/").arg(closedPort());
        else if (kind == QLatin1String("tls"))
            f.s.homeurls = f.server.url(QStringLiteral("client/"))
                               .replace(QStringLiteral("http:"), QStringLiteral("https:"));
        else if (kind == QLatin1String("500"))
            f.server.fail(QStringLiteral("clientlogin.php"), 500);
        else
            f.server.setStanding(QStringLiteral("clientlogin.php"), FakeReply::close());
        // The three rows that need no scripted error on the server work through the base address:
        // a closed port, and https against a server that speaks plain HTTP.
        f.type(QStringLiteral("alice"), QStringLiteral("pw"));
        login(f.s);
        QTRY_COMPARE(f.shown().size(), 1);
        QCOMPARE(f.shownTexts(), QStringList{message});
        QVERIFY(!f.s.netconnected);
        QVERIFY(!f.s.loggedin);
        QVERIFY(visible(f.s.LoginTab));
        QVERIFY(visible(f.s.LoginTab->ButLogin));
        QVERIFY(visible(f.s.LoginTab->ButRegister));
        QVERIFY(!visible(f.s.LoginTab->loggingtext));
        QVERIFY(!visible(f.s.SHSplash->lprogress));
        QCOMPARE(elsewhere.requestCount(), 1); // the probe alone
        QVERIFY(held.peak() <= kAnswerLimit);
        // Only the endless row sends more than the limit. The server having sent more than
        // kAnswerLimit while the peak stayed within it shows that the request was cut off and not
        // just short.
        if (kind == QLatin1String("endless"))
            QVERIFY(f.requestsTo(QStringLiteral("clientlogin.php")).first().bodyBytesSent >
                    kAnswerLimit);

        // The user can try again at once.
        f.s.homeurls = f.server.url(QStringLiteral("client/"));
        // Takes the place of the standing close that the closed row set up; without it the second
        // attempt would fail there too.
        f.server.setStanding(QStringLiteral("clientlogin.php"),
                             FakeReply::answer(fullLoginAnswer()));
        f.s.LoginTab->ButLogin->click();
        QTRY_VERIFY(f.s.loggedin);
    }

    // Cut-off and random answers never crash the handler.
    void garbageAnswers() {
        LoginFixture f;
        const QString answer = fullLoginAnswer();
        // Cuts the full answer after 0, 3, 6 and so on characters, which lands inside names,
        // values and percent escapes alike.
        for (int cut = 0; cut <= answer.size(); cut += 3)
            loginSuccessful(f.s, answer.left(cut));
        QRandomGenerator random(11);
        for (int i = 0; i < 200; ++i) {
            QString noise;
            const int size = int(random.bounded(80));
            // The upper bound is exclusive, so the noise is printable ASCII from the blank to the
            // tilde, and contains &, =, % and @ now and then.
            for (int c = 0; c < size; ++c)
                noise.append(QChar(ushort(random.bounded(0x20, 0x7f))));
            loginSuccessful(f.s, noise);
            // The same noise goes in as an SMS address, to reach the code that splits it at the @.
            loginSuccessful(f.s, QStringLiteral("act=9&atype=SMS&aemail=") + noise);
        }
        // Getting here is the whole test; the state left behind by the answers is not looked at.
        QVERIFY(true);
    }

    void aFailureOfAnotherSlotLeavesTheUserLoggedIn() {
        LoginFixture f;
        loginSuccessful(f.s, fullLoginAnswer());
        QVERIFY(f.s.loggedin);
        // Called while the user is logged in, the error handler clears netconnected and shows one
        // message, but neither logs the user out nor brings the login screen back.
        handleLoginLoadError(f.s, TransportError::Stream);
        QVERIFY(f.s.loggedin);
        QVERIFY(!f.s.netconnected);
        QVERIFY(!visible(f.s.LoginTab));
        QCOMPARE(f.shown().size(), 1);
    }

    void onlyTheLaterOfTwoLoginsIsHandled() {
        LoginFixture f;
        // The first request would log in if its answer counted. It is held until the second one
        // has been refused, so its success arrives late.
        f.server.hold(QStringLiteral("clientlogin.php"), FakeReply::answer(fullLoginAnswer()));
        f.server.answer(QStringLiteral("clientlogin.php"), QStringLiteral("act=0"));
        f.type(QStringLiteral("alice"), QStringLiteral("pw"));
        login(f.s);
        QTRY_COMPARE(f.server.heldCount(), 1);
        login(f.s); // Enter again while the first is out
        QTRY_COMPARE(f.shown().size(), 1);
        f.server.releaseAll();
        // The first request has to be over, answered or dropped, before loggedin is read; checked
        // earlier, a late success could still come in unseen.
        QTRY_VERIFY(f.server.requests().first().answered || f.server.requests().first().abandoned);
        QVERIFY(!f.s.loggedin);
    }

    void theSavedLoginIsSealedOnDisk() {
        LoginFixture f;
        loginSuccessful(f.s, fullLoginAnswer());
        const QByteArray onDisk = f.fp.files.read(FileStore::Root::AppStorage, f.s.lfile);
        QVERIFY(!onDisk.isEmpty());
        // The first 20 digits of the hash are looked for on their own as well, because sepwd
        // starts with them whatever length it was cut to.
        for (const QString& secret : {kHash, encpwd(kHash), kHash.left(20),
                                      QStringLiteral("POSKEY77"), QStringLiteral("Alice||")})
            QVERIFY2(!onDisk.contains(secret.toUtf8()), qPrintable(secret));
        QVERIFY(!onDisk.toBase64().contains(kHash.toUtf8().toBase64().left(20)));
        // Nor the key that seals it, in any of the usual spellings.
        const QByteArray key = f.fp.keystore.appKey();
        for (const QByteArray& spelling : {key, key.toBase64(), key.toHex()})
            QVERIFY(!onDisk.contains(spelling));
        // Reading the file back shows that it is sealed and not damaged: the text inside is the
        // user name, two bars and encpwd() of the hash.
        const SavedLoginFile file = readSavedLoginFile(f.s);
        QVERIFY(file.found);
        QVERIFY(file.protectedForm);
        QCOMPARE(file.text, QStringLiteral("Alice||") + encpwd(kHash));

        const QString path = f.fp.files.absolutePath(FileStore::Root::AppStorage, f.s.lfile);
        // The file can be read and written by its owner alone, and its folder can be opened by
        // that owner alone.
        QCOMPARE(test::fileMode(path), 0600u);
        QCOMPARE(test::fileMode(QFileInfo(path).path()), 0700u);
    }

    void noSavedLoginWithoutAUserOrHash() {
        LoginFixture f;
        // A saved login needs both halves, the name and the hash. With either one empty no file is
        // written at all; savedLoginsThatDoNotLogIn() shows that such a file would not log in
        // anyway.
        loginSuccessful(f.s, QStringLiteral("act=1&user=&pwd=") + kHash);
        QVERIFY(!f.fp.files.exists(FileStore::Root::AppStorage, f.s.lfile));
        loginSuccessful(f.s, QStringLiteral("act=1&user=bob&pwd="));
        QVERIFY(!f.fp.files.exists(FileStore::Root::AppStorage, f.s.lfile));
    }

    void secretsAreNeverLogged() {
        QStringList logged;
        // The list is set before the handler is installed and cleared after the old handler is
        // back, so it is there for as long as messages are being caught.
        g_logged = &logged;
        const QtMessageHandler old = qInstallMessageHandler(captureMessages);
        {
            // The fixture lives in an inner block, so that whatever is logged while it is being
            // destroyed is caught too.
            LoginFixture f;
            f.server.answer(QStringLiteral("clientlogin.php"), fullLoginAnswer());
            f.type(QStringLiteral("alice"), QStringLiteral("typed-secret"));
            login(f.s);
            QTRY_VERIFY(f.s.loggedin);
            // The error path and the logout are run after the login because each has its own
            // chance to log a secret.
            handleLoginLoadError(f.s, TransportError::Stream);
            logout(f.s, true);
        }
        qInstallMessageHandler(old);
        g_logged = nullptr;
        const QString all = logged.join(QLatin1Char('\n'));
        // Only the first 16 digits of the hash are searched for, so a shortened hash in a message
        // is found as well.
        for (const char* secret :
             {"typed-secret", "0123456789abcdef", "POSKEY77", "TOSKEY88", "gwsecret"})
            QVERIFY2(!all.contains(QLatin1String(secret)), secret);
    }

    void aLaterLoginGoesToTheNewSecureBase() {
        LoginFixture f;
        FakeOperatorServer moved;
        f.server.answer(QStringLiteral("clientlogin.php"), fullLoginAnswer());
        // The list of addresses keeps home on the first server and moves homes, the base that
        // logins use, to the second one under /moved/.
        f.server.answer(
            QStringLiteral("urls.php"),
            QStringLiteral("<urls><url home=\"%1\" homes=\"%2\"/></urls>")
                .arg(f.server.url(QStringLiteral("client/")), moved.url(QStringLiteral("moved/"))));
        f.type(QStringLiteral("alice"), QStringLiteral("pw"));
        login(f.s);
        // urls.php is fetched after the login, so the new base has to be waited for before the
        // logout can go to it.
        QTRY_COMPARE(f.s.homeurls, moved.url(QStringLiteral("moved/")));
        logout(f.s, false);
        QTRY_COMPARE(moved.requestsTo(QStringLiteral("clientlogout.php")).size(), 1);
        f.type(QStringLiteral("alice"), QStringLiteral("pw"));
        login(f.s);
        QTRY_COMPARE(moved.requestsTo(QStringLiteral("clientlogin.php")).size(), 1);
        QCOMPARE(moved.requestsTo(QStringLiteral("clientlogin.php")).first().path,
                 QStringLiteral("/moved/clientlogin.php"));
        // The first server has seen the first login only; the second went to the new base alone.
        QCOMPARE(f.server.requestsTo(QStringLiteral("clientlogin.php")).size(), 1);
    }
    // The first run logs in by hand; each case then starts the app again on the same files.
    void aRestartLogsInWithoutATap() {
        // Server and platform are created outside the inner block, so they outlive the first app
        // and its files are still there for the second.
        FakeOperatorServer server;
        FakePlatform fp;
        LoginFixture::pointBasesAt(fp.settings, server);
        server.setStanding(QStringLiteral("clientlogin.php"), FakeReply::answer(fullLoginAnswer()));
        {
            AppRun first(fp);
            // There is no saved login yet, so starting the app must not send anything by itself.
            QVERIFY(!first.s.loginRequest->busy());
            first.s.LoginTab->lusername->setText(QStringLiteral("alice"));
            first.s.LoginTab->lpassword->setText(QStringLiteral("typed pw"));
            login(first.s);
            QTRY_VERIFY(first.s.loggedin);
        }
        const QByteArray sealed =
            fp.files.read(FileStore::Root::AppStorage, QStringLiteral("Quomar/lfile.log"));
        QVERIFY(!sealed.contains(kHash.toUtf8()));
        QVERIFY(!sealed.contains(encpwd(kHash).toUtf8()));

        AppRun second(fp);
        // The name comes from the saved file, in the server's spelling, and is filled in during
        // start-up.
        QCOMPARE(second.s.LoginTab->lusername->text(), QStringLiteral("Alice"));
        // The first request is the login by hand; the second was sent by the start-up without any
        // call from the test.
        QTRY_COMPARE(server.requestsTo(QStringLiteral("clientlogin.php")).size(), 2);
        const FakeRequest again = server.requestsTo(QStringLiteral("clientlogin.php")).last();
        QCOMPARE(again.formValue(QStringLiteral("u")), QStringLiteral("Alice"));
        // A restart sends the hash as p, because the typed password is not in the saved file.
        QCOMPARE(again.formValue(QStringLiteral("p")), kHash);
        QTRY_VERIFY(second.s.loggedin);
    }

    void aPlainSavedLoginIsReadAndRewrittenSealed() {
        FakeOperatorServer server;
        FakePlatform fp;
        LoginFixture::pointBasesAt(fp.settings, server);
        // The answer is held so that the file can be checked between reading at start-up and the
        // end of the login, which writes it again.
        server.hold(QStringLiteral("clientlogin.php"), FakeReply::answer(fullLoginAnswer()));
        const QString lfile = QStringLiteral("Quomar/lfile.log");
        // Writes the same layout that a login saves, but as plain text: the name, two bars and
        // encpwd() of the hash.
        fp.files.write(FileStore::Root::AppStorage, lfile,
                       (QStringLiteral("Alice||") + encpwd(kHash)).toUtf8());

        AppRun run(fp);
        // Sealed as soon as the start-up has read it, not only after the login answer.
        QVERIFY(
            !fp.files.read(FileStore::Root::AppStorage, lfile).contains(kHash.left(16).toUtf8()));
        QVERIFY(readSavedLoginFile(run.s).protectedForm);
        QCOMPARE(fileMode(fp.files.absolutePath(FileStore::Root::AppStorage, lfile)), 0600u);
        QTRY_COMPARE(server.heldCount(), 1);
        QVERIFY(server.releaseNext());
        QTRY_COMPARE(server.requestsTo(QStringLiteral("clientlogin.php")).size(), 1);
        // The plain file serves for the login as a sealed one would: the hash is recovered from it
        // and sent as p.
        QCOMPARE(server.requestsTo(QStringLiteral("clientlogin.php"))
                     .first()
                     .formValue(QStringLiteral("p")),
                 kHash);
        QTRY_VERIFY(run.s.loggedin);
        const QByteArray onDisk = fp.files.read(FileStore::Root::AppStorage, lfile);
        QVERIFY(!onDisk.contains(kHash.left(16).toUtf8()));
        const SavedLoginFile file = readSavedLoginFile(run.s);
        QVERIFY(file.found);
        QVERIFY(file.protectedForm);
        // Read again after the login, the file holds the same text as the plain one did, now in
        // sealed form.
        QCOMPARE(file.text, QStringLiteral("Alice||") + encpwd(kHash));
    }

    void savedLoginsThatDoNotLogIn_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("no bar") << QByteArrayLiteral("Alice0123456789abcdef");
        QTest::newRow("no user") << (QStringLiteral("||") + encpwd(kHash)).toUtf8();
        QTest::newRow("no hash") << QByteArrayLiteral("Alice||");
        // Properly sealed, but with a key of 32 letters k and not the one in the platform's key
        // store, so it cannot be opened.
        QTest::newRow("sealed under another key")
            << sealSavedLogin(QByteArray(32, 'k'), QStringLiteral("Alice||") + encpwd(kHash));
        QTest::newRow("empty") << QByteArray("");
    }
    void savedLoginsThatDoNotLogIn() {
        QFETCH(QByteArray, content);
        FakeOperatorServer server;
        FakePlatform fp;
        LoginFixture::pointBasesAt(fp.settings, server);
        fp.files.write(FileStore::Root::AppStorage, QStringLiteral("Quomar/lfile.log"), content);
        AppRun run(fp);
        // Checked right after the start: a file that lacks a name, a hash or a readable form must
        // not lead to a request.
        QVERIFY(!run.s.loginRequest->busy());
        QVERIFY(!run.s.loggedin);
        QVERIFY(visible(run.s.LoginTab));
        // At least one of the two inputs stays empty, so a file with only half a login never fills
        // in a complete one.
        QVERIFY(run.s.LoginTab->lusername->text().isEmpty() ||
                run.s.LoginTab->lpassword->text().isEmpty());
        // A plain text is sealed all the same; a file that does not open, or holds nothing,
        // is left as it was.
        const QByteArray onDisk =
            fp.files.read(FileStore::Root::AppStorage, QStringLiteral("Quomar/lfile.log"));
        // The row's own content is opened with the platform's key to decide what to expect: plain
        // text that is not empty must now be sealed, and anything else must be unchanged.
        const SavedLoginFile plain = openSavedLogin(fp.keystore.key, content);
        if (plain.found && !plain.protectedForm && !content.isEmpty()) {
            const SavedLoginFile now = openSavedLogin(fp.keystore.key, onDisk);
            QVERIFY(now.protectedForm);
            // Sealing keeps the text as it was, even where it is no use for a login: the row
            // without a bar comes back whole.
            QCOMPARE(now.text, QString::fromUtf8(content));
        } else {
            QCOMPARE(onDisk, content);
        }
    }
};

// The panels are widgets, so the tests run under the QApplication that this macro creates.
QTEST_MAIN(LoginTest)
#include "login_test.moc"
