/*
 * Runs the logout and the username/password reset against a fake server and an in-process session,
 * and checks what is sent, what is cleared, what stays on disk and what the user sees. Most tests
 * log in first, change session state directly, call the function under test and then wait with the
 * QTRY macros, because requests and answers travel through the event loop. Server answers are set
 * up before the call that triggers the request. Late or odd answers are also handed straight to
 * the got... handlers, which leaves the network out of the check. The next-start test instead runs
 * two application sessions one after the other over the same platform and server.
 */
#include <QTest>

#include "contacts/contact_store.h"
#include "contacts/presence.h"
#include "link/cipher.h"
#include "link/logout.h"
#include "link/saved_login_store.h"
#include "model/chat_row_fields.h"
#include "model/notification_fields.h"
#include "model/row_fields.h"
#include "screens/contact_panel.h"
#include "screens/forgot_panel.h"
#include "screens/no_contacts_panel.h"
#include "shell/message_box.h"
#include "shell/startup.h"
#include "support/contact_answers.h"
#include "support/contact_rows.h"
#include "support/login_fixture.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/visibility.h"
#include "widgets/contact_row.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

using Pairs = QList<QPair<QString, QString>>;

// The value expected in the p field, both in the logout form and in the automatic login of a
// second start. The tests type "pw", so a form carrying the typed text would fail the comparison.
const QString kHash = QStringLiteral("0123456789abcdef0123456789abcdef");

// isHidden() looks at the widget's own state, so a child screen counts as visible even when its
// parent window has not been shown; isVisible() would also depend on the ancestors. A null pointer
// gives false, so !visible(w) also holds for a screen that does not exist.
bool visible(const QWidget* w) {
    return w && !w->isHidden();
}

// The answer has to be queued before login() sends its request. The typed name is "alice" while
// the session afterwards holds "Alice", the spelling from the server's answer, and that is the one
// the later checks expect.
void loginAs(LoginFixture& f) {
    f.server.answer(QStringLiteral("clientlogin.php"), fullLoginAnswer());
    f.type(QStringLiteral("alice"), QStringLiteral("pw"));
    login(f.s);
    QTRY_VERIFY(f.s.loggedin);
}

// The files a logout may touch, and one it never does.
void writeFiles(LoginFixture& f) {
    // Only the existence of these files is checked later, so the content "x" has no meaning.
    for (const QString& path :
         {f.s.chfile, f.s.sharefile, QStringLiteral("Quomar/logs/Alice/Alicedelay.log"),
          QStringLiteral("Quomar/confile.xml")})
        QVERIFY(f.fp.files.write(FileStore::Root::AppStorage, path, "x"));
}

bool exists(LoginFixture& f, const QString& path) {
    return f.fp.files.exists(FileStore::Root::AppStorage, path);
}

} // namespace

// Qt Test runs each slot once per row of the _data slot with the same name, and once if there is
// none. Every test builds its own server, platform and session, so no state passes from one row to
// the next.
class LogoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bothLogoutsTellTheServerAndClearTheUser_data() {
        QTest::addColumn<bool>("clearfile");
        QTest::newRow("full") << true;
        QTest::newRow("exit or another device") << false;
    }
    // Fills lists, flags, counters and unread slots with non-default values first, so that an
    // empty value after the logout shows it was cleared and not merely never set. The checks then
    // fall into three groups: cleared in both modes, kept in both modes, and files that depend on
    // clearfile.
    void bothLogoutsTellTheServerAndClearTheUser() {
        QFETCH(bool, clearfile);
        LoginFixture f;
        loginAs(f);
        writeFiles(f);
        // Checked twice below: the field must be empty in memory, yet the options file must
        // contain mc-7.
        f.s.maxcfile = QStringLiteral("mc-7");
        f.s.dpclistControl.append(ContactRow(QStringLiteral("bob")));
        f.s.dpclist.append(ContactRow(QStringLiteral("bob")));
        f.s.dpnotification.append(Record{{notificationfield::label, QStringLiteral("n")}});
        f.s.dpchlist.append(Record{{chatrowfield::data, QStringLiteral("c")}});
        f.s.dpphonelist.append(Record{{rowfield::label, QStringLiteral("p")}});
        f.s.imDMsg = {QueuedChatMessage{QStringLiteral("bob"), QStringLiteral("queued ")}};
        f.s.delaymsgcount = 1;
        f.s.phonelistloaded = true;
        f.s.chloadedinit = true;
        f.s.thloadedinit = true;
        f.s.regid = QStringLiteral("tok");
        // Only slot 1 of the unread heads is filled, with the matching count in numuhead. After
        // the logout all five slots must be back at their defaults.
        f.s.uheadpty[1] = QStringLiteral("bob");
        f.s.uheaduread[1] = QStringLiteral("2");
        f.s.numuhead = 1;
        f.s.guheadname = QStringLiteral("bob");
        f.s.guheadid = QStringLiteral("g9");
        // A copy taken before the logout, since the later check is that the value did not change,
        // whatever it is.
        const QString homeurls = f.s.homeurls;

        logout(f.s, clearfile);

        // The request reaches the server only once the event loop runs, hence the wait.
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("clientlogout.php")).size(), 1);
        const FakeRequest request = f.server.requestsTo(QStringLiteral("clientlogout.php")).first();
        QCOMPARE(request.method, QByteArrayLiteral("POST"));
        // The list comparison is sensitive to order, so u, p and disp must be sent in this
        // sequence. The name is still "Alice" here although the session's user field is empty
        // after the logout, so the form has to take its values before the fields are cleared.
        const Pairs sent = {{QStringLiteral("u"), QStringLiteral("Alice")},
                            {QStringLiteral("p"), kHash},
                            {QStringLiteral("disp"), QStringLiteral("mobi")}};
        QCOMPARE(request.form, sent);

        QVERIFY(!f.s.loggedin);
        QCOMPARE(f.s.ustatus, QStringLiteral("0"));
        QVERIFY(visible(f.s.LoginTab));
        QVERIFY(f.s.LoginTab->lusername->text().isEmpty());
        QVERIFY(f.s.LoginTab->lpassword->text().isEmpty());
        for (const QString* field :
             {&f.s.pwd, &f.s.streamout, &f.s.user, &f.s.epwd, &f.s.uaccount, &f.s.upic, &f.s.uphone,
              &f.s.uhphone, &f.s.uophone, &f.s.umphone, &f.s.ucountry, &f.s.ufname, &f.s.ulname,
              &f.s.unname, &f.s.uemail, &f.s.ncvcallin, &f.s.ncsip, &f.s.maxcfile}) {
            // A default QString() is both null and empty, so isEmpty() alone would accept it. This
            // line demands that cleared fields hold an empty but non-null string.
            QVERIFY(!field->isNull());
            QVERIFY(field->isEmpty());
        }
        for (const ui::Label* hidden : {f.s.SServer, f.s.SRealm, f.s.SUser, f.s.SPassword})
            QVERIFY(hidden->text().isEmpty());
        // What the next login replaces stays until then.
        QCOMPARE(f.s.mkey, QStringLiteral("POSKEY77"));
        QCOMPARE(f.s.mtkey, QStringLiteral("TOSKEY88"));
        QVERIFY(!f.s.sepwd.isEmpty());
        QCOMPARE(f.s.refparty, QStringLiteral("900"));
        QCOMPARE(f.s.externalIP, QStringLiteral("203.0.113.9"));
        QCOMPARE(f.s.homeurls, homeurls);
        QCOMPARE(f.s.regid, QStringLiteral("tok"));

        QVERIFY(f.s.dpclistControl.isEmpty());
        QVERIFY(f.s.dpclist.isEmpty());
        QVERIFY(f.s.dpnotification.isEmpty());
        QVERIFY(f.s.dpchlist.isEmpty());
        QVERIFY(f.s.dpphonelist.isEmpty());
        QVERIFY(f.s.imDMsg.isEmpty());
        QCOMPARE(f.s.delaymsgcount, 0);
        QVERIFY(!f.s.phonelistloaded);
        QVERIFY(!f.s.chloadedinit);
        QVERIFY(!f.s.thloadedinit);
        // The contacts screen shows an empty list again.
        QVERIFY(f.s.contactList != nullptr);
        // The list widget must still exist and sit in the contacts tab; a logout that only deleted
        // it would leave later code without a list to fill.
        QCOMPARE(f.s.contactList->parentWidget(), f.s.contactTab);
        QCOMPARE(f.s.contactList->rowCount(), 0);
        // The unread heads are emptied; a pending group invitation stays for the next login.
        QCOMPARE(f.s.uheadpty, QStringList(5, QStringLiteral("")));
        QCOMPARE(f.s.uheaduread, QStringList(5, QStringLiteral("0")));
        QCOMPARE(f.s.numuhead, 0);
        QCOMPARE(f.s.guheadid, QStringLiteral("g9"));

        // The files: the saved login and the call history go only with the full logout.
        QCOMPARE(exists(f, f.s.lfile), !clearfile);
        QCOMPARE(exists(f, f.s.chfile), !clearfile);
        QVERIFY(!exists(f, f.s.sharefile));
        QVERIFY(exists(f, QStringLiteral("Quomar/logs/Alice/Alicedelay.log")));
        QVERIFY(exists(f, QStringLiteral("Quomar/confile.xml")));

        // The options file was written before the name was cleared.
        const QString options =
            QString::fromUtf8(f.fp.files.read(FileStore::Root::AppStorage, f.s.ofile));
        // Alice and mc-7 are empty in memory by now, so finding them in the file proves the order:
        // save the options first, clear the session second. Reversed, the file would hold empty
        // elements. The file's text is printed if the check fails.
        QVERIFY2(options.contains(QLatin1String("<license>Alice</license>")), qPrintable(options));
        QVERIFY(options.contains(QLatin1String("<maxcfile>mc-7</maxcfile>")));
        QVERIFY(f.shown().isEmpty());
    }

    // The old account's list or presence, arriving after the logout, never fills the list again
    // nor raises anything over the login screen; the next user starts from an empty list.
    void aLateListOrPresenceStaysWithTheOldAccount_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("list held over the logout") << QStringLiteral("held");
        QTest::newRow("list answer after the logout") << QStringLiteral("list");
        QTest::newRow("empty list answer after the logout") << QStringLiteral("empty");
        QTest::newRow("presence answer after the logout") << QStringLiteral("presence");
    }
    // Each row has a contact list request in flight at the logout. The "held" row lets the real
    // reply go afterwards, while the other rows call the answer handlers directly, as if an answer
    // had got past the cancelled request. The second half logs in another user on the same session
    // to show that nothing of the first is left.
    void aLateListOrPresenceStaysWithTheOldAccount() {
        QFETCH(QString, how);
        LoginFixture f;
        makeContactSlots(f.s);
        const QString bobList = contactAnswer(
            {listEntry(QStringLiteral("21"), QStringLiteral("Bob"), QStringLiteral("bob"))});
        if (how == QLatin1String("held"))
            f.server.hold(QStringLiteral("contactlistxml.php"), FakeReply::answer(bobList));
        else
            f.server.hold(QStringLiteral("contactlistxml.php"));
        loginAs(f);
        f.s.netconnected = true;
        // Makes sure the list request has reached the server before the logout; otherwise the test
        // would not cover a request in flight.
        QTRY_COMPARE(f.server.heldCount(), 1);

        logout(f.s, true);
        // Checked before the event loop runs again, so the logout itself must end the request and
        // not leave that to a reply.
        QVERIFY(!f.s.gcxmlString->busy());
        if (how == QLatin1String("held")) {
            f.server.releaseAll();
        } else if (how == QLatin1String("list")) {
            gotcontactlist(f.s, bobList);
        } else if (how == QLatin1String("empty")) {
            gotcontactlist(f.s, contactAnswer({}));
        } else {
            // Set to false so that a change would show: a presence answer handled after the logout
            // must not mark the session as connected again.
            f.s.netconnected = false;
            gotcontactstatus(
                f.s, contactAnswer({ContactEntry()
                                        .set(QStringLiteral("rid"), QStringLiteral("21"))
                                        .set(QStringLiteral("status"), QStringLiteral("1"))}));
            QVERIFY(!f.s.netconnected);
        }
        // Only the "held" row calls releaseAll(), so in the other rows the held count has to reach
        // 0 without a release.
        QTRY_VERIFY(f.server.requestsTo(QStringLiteral("clientlogout.php")).size() == 1 &&
                    f.server.heldCount() == 0);
        // Gives queued events one more turn, so that the checks for things that must not happen
        // are not made too early.
        QCoreApplication::processEvents();
        QVERIFY(f.s.dpclistControl.isEmpty());
        QCOMPARE(f.s.contactList->rowCount(), 0);
        // Matters for the empty list row: an answer without contacts must not raise this screen
        // over the login screen.
        QVERIFY(!ui::isShown(f.s.noContactsTab));
        QVERIFY(visible(f.s.LoginTab));
        // A late list must not start a presence request either, neither one that reached the
        // server nor one still pending.
        QVERIFY(f.server.requestsTo(QStringLiteral("contactstatusxml.php")).isEmpty());
        QVERIFY(!f.s.gcsxmlString->busy());

        // Carol logs in on the same desktop and sees her own contact only.
        f.server.answer(
            QStringLiteral("clientlogin.php"),
            fullLoginAnswer().replace(QStringLiteral("user=Alice"), QStringLiteral("user=Carol")));
        // Carol's list is held so that the screen can be read before it comes.
        f.server.hold(QStringLiteral("contactlistxml.php"),
                      FakeReply::answer(contactAnswer({listEntry(
                          QStringLiteral("31"), QStringLiteral("Dan"), QStringLiteral("dan"))})));
        // As with Alice, the typed name is lower case and the session takes "Carol" from the
        // answer. Both answers are set up before this point because the list request follows the
        // login without further action by the test.
        f.type(QStringLiteral("carol"), QStringLiteral("pw"));
        login(f.s);
        QTRY_VERIFY(f.s.loggedin);
        QCOMPARE(f.s.user, QStringLiteral("Carol"));
        QTRY_COMPARE(f.server.heldCount(), 1);
        QVERIFY(f.s.dpclistControl.isEmpty()); // nothing of Alice's until Carol's list comes
        QCOMPARE(f.s.contactList->rowCount(), 0);
        f.server.releaseAll();
        // The data list and the visible rows are separate, so both are checked: one entry for dan
        // in each. A leftover from Alice would make the count 2.
        QTRY_COMPARE(f.s.dpclistControl.length(), 1);
        QCOMPARE(f.s.dpclistControl.at(0).str(contactfield::RUserName), QStringLiteral("dan"));
        QCOMPARE(f.s.contactList->rowCount(), 1);
        QCOMPARE(f.s.contactList->item(0)->_cellUser, QStringLiteral("dan"));
        // The server's record also holds Alice's earlier list request, so the last one is Carol's.
        const QList<FakeRequest> lists = f.server.requestsTo(QStringLiteral("contactlistxml.php"));
        QCOMPARE(lists.last().formValue(QStringLiteral("u")), QStringLiteral("Carol"));
    }

    void theLogoutAnswerIsIgnored_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("refused by the server") << 500;
        // 0 is not an HTTP status; it selects the branch that closes the connection without an
        // answer.
        QTest::newRow("closed") << 0;
    }
    void theLogoutAnswerIsIgnored() {
        QFETCH(int, status);
        LoginFixture f;
        loginAs(f);
        if (status)
            f.server.fail(QStringLiteral("clientlogout.php"), status);
        else
            f.server.closeWithoutAnswer(QStringLiteral("clientlogout.php"));
        logout(f.s);
        QTRY_VERIFY(!f.server.requestsTo(QStringLiteral("clientlogout.php")).isEmpty());
        // Arrival at the server is not enough: the failure must also have come back to the client,
        // or the check for no message would pass before anything could be shown.
        QTRY_VERIFY(!f.s.logoutRequest->busy());
        QVERIFY(f.shown().isEmpty());
        QVERIFY(!f.s.loggedin);
        // A failed logout request must not count as a lost network connection.
        QVERIFY(f.s.netconnected);
    }

    // After a full logout the next start waits for the user; after Exit it logs in again.
    void theNextStart_data() {
        QTest::addColumn<bool>("clearfile");
        QTest::addColumn<bool>("logsIn");
        QTest::newRow("full logout") << true << false;
        QTest::newRow("exit") << false << true;
    }
    // Both runs share one platform object and one server, so the second start can only know what
    // the first left in them. The standing login answer serves both runs, since the exit row logs
    // in twice.
    void theNextStart() {
        QFETCH(bool, clearfile);
        QFETCH(bool, logsIn);
        FakeOperatorServer server;
        FakePlatform fp;
        LoginFixture::pointBasesAt(fp.settings, server);
        server.setStanding(QStringLiteral("clientlogin.php"), FakeReply::answer(fullLoginAnswer()));
        {
            AppRun first(fp);
            first.s.LoginTab->lusername->setText(QStringLiteral("alice"));
            first.s.LoginTab->lpassword->setText(QStringLiteral("pw"));
            login(first.s);
            QTRY_VERIFY(first.s.loggedin);
            logout(first.s, clearfile);
            // The first run is destroyed at the end of this block, so the logout request has to
            // arrive before that.
            QTRY_COMPARE(server.requestsTo(QStringLiteral("clientlogout.php")).size(), 1);
        }
        AppRun second(fp);
        // Read right after construction, without waiting, so the automatic login must already have
        // been started by the startup itself.
        QCOMPARE(second.s.loginRequest->busy(), logsIn);
        QCOMPARE(second.s.LoginTab->lusername->text().isEmpty(), !logsIn);
        QCOMPARE(second.s.LoginTab->lpassword->text().isEmpty(), !logsIn);
        if (logsIn) {
            QTRY_COMPARE(server.requestsTo(QStringLiteral("clientlogin.php")).size(), 2);
            QCOMPARE(server.requestsTo(QStringLiteral("clientlogin.php"))
                         .last()
                         .formValue(QStringLiteral("p")),
                     kHash);
        }
    }

    // The field is filled with an old address before the screen opens, so that finding it empty
    // shows that opening clears it. The z value comparison checks that the forgot screen is
    // stacked above the login screen, which stays in place beneath it.
    void theForgotScreen() {
        LoginFixture f;
        // The login screen's forgot text opens it over everything, with an empty field.
        f.s.forgotTab->remail->setText(QStringLiteral("old@x.com"));
        QTest::mouseClick(f.s.LoginTab->forgottext, Qt::LeftButton);
        QVERIFY(visible(f.s.forgotTab));
        QVERIFY(f.s.forgotTab->remail->text().isEmpty());
        QVERIFY(f.s.forgotTab->item()->zValue() > f.s.LoginTab->item()->zValue());
        f.s.forgotTab->cancel->click();
        QVERIFY(!visible(f.s.forgotTab));
    }

    void anAddressIsSentAsItStands_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("7 characters, at sign second") << QStringLiteral("a@b.com");
        QTest::newRow("signs and a blank") << QStringLiteral("a&b+c=d e@x.org");
        QTest::newRow("percent and hash") << QStringLiteral("50%#off@x.org");
        QTest::newRow("two at signs") << QStringLiteral("@a@b.com");
    }
    void anAddressIsSentAsItStands() {
        QFETCH(QString, address);
        LoginFixture f;
        // Holding the reply keeps the screen open and the waiting notice as the only message while
        // the request is examined.
        f.server.hold(QStringLiteral("resetpwd.php"));
        forgot(f.s);
        f.s.forgotTab->remail->setText(address);
        f.s.forgotTab->reset->click();
        QCOMPARE(f.shownTexts(),
                 QStringList{QStringLiteral("Accessing username/password reset. Please wait.")});
        QVERIFY(visible(f.s.forgotTab));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("resetpwd.php")).size(), 1);
        const FakeRequest request = f.server.requestsTo(QStringLiteral("resetpwd.php")).first();
        QCOMPARE(request.method, QByteArrayLiteral("GET"));
        QCOMPARE(request.path, QStringLiteral("/client/resetpwd.php"));
        QCOMPARE(request.query, (Pairs{{QStringLiteral("email"), address}}));
        f.server.releaseAll();
    }

    void anAddressThatIsRefused_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("at sign first") << QStringLiteral("@bc.com");
        QTest::newRow("6 characters") << QStringLiteral("a@b.co");
        QTest::newRow("no at sign") << QStringLiteral("abcdefgh");
        QTest::newRow("empty") << QString();
    }
    // A refused address leaves the screen open and raises a single message whose second button
    // offers email; msglink must then hold the matching mailto link, with the blank in the subject
    // written as %20.
    void anAddressThatIsRefused() {
        QFETCH(QString, address);
        LoginFixture f;
        forgot(f.s);
        f.s.forgotTab->remail->setText(address);
        resetPassword(f.s);
        QCOMPARE(f.shown().size(), 1);
        const Alerts::Alert alert = f.shown().first();
        QCOMPARE(alert.text,
                 QStringLiteral("Please enter your email address you used when you registered, or "
                                "tap on the email button below to email for help."));
        QCOMPARE(alert.title, QStringLiteral("Forgot Username/Password"));
        QCOMPARE(alert.secondLabel, QStringLiteral("Email"));
        QCOMPARE(f.s.msglink,
                 QStringLiteral("mailto:help@quomar.test?subject=Forgot%20Username-Password"));
        QVERIFY(visible(f.s.forgotTab));
        // Nothing went out: a valid address sent next is the only request.
        f.s.forgotTab->remail->setText(QStringLiteral("ok@x.com"));
        resetPassword(f.s);
        QTRY_COMPARE(f.server.requestCount(), 1);
        // The wait above ends the moment the count is 1, so the count is taken again once the
        // request has been answered. A request from the refused address would make it 2.
        QTRY_VERIFY(f.server.requests().first().answered);
        QCOMPARE(f.server.requestCount(), 1);
    }

    // The rows fit two rules. The screen closes when the character at index 4 is '1', as in
    // "res=1...", "abcd1 done" and "msg=1111". The text shown starts 4 places after the position
    // of "msg="; when that is not found the position is -1, so the text starts at index 3: "abcd1
    // done" gives "d1 done", "abcd" gives "d", and "ab" gives nothing.
    void theResetAnswer_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("done") << QStringLiteral("res=1&msg=Password sent.") << true
                              << QStringLiteral("Password sent.");
        QTest::newRow("refused") << QStringLiteral("res=0&msg=No such address") << false
                                 << QStringLiteral("No such address");
        QTest::newRow("no msg") << QStringLiteral("abcd1 done") << true
                                << QStringLiteral("d1 done");
        QTest::newRow("four characters") << QStringLiteral("abcd") << false << QStringLiteral("d");
        QTest::newRow("short") << QStringLiteral("ab") << false << QString();
        QTest::newRow("empty") << QString() << false << QString();
        QTest::newRow("msg first") << QStringLiteral("msg=1111") << true << QStringLiteral("1111");
    }
    void theResetAnswer() {
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        QFETCH(QString, shown);
        LoginFixture f;
        // The screen has to be open first, or its being hidden afterwards would say nothing about
        // the answer.
        forgot(f.s);
        gotforgot(f.s, answer);
        QCOMPARE(visible(f.s.forgotTab), !closes);
        // Even the short and empty answers raise exactly one message, with an empty text.
        QCOMPARE(f.shown().size(), 1);
        QCOMPARE(f.shown().first().text, shown.isNull() ? QStringLiteral("") : shown);
    }

    void theResetOverTheNetwork_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("answered") << QStringLiteral("res=1&msg=Check your mail") << true
                                  << QStringLiteral("Check your mail");
        QTest::newRow("failed") << QString() << false
                                << QStringLiteral("Error connecting to network. Check your "
                                                  "network connection, then try again");
    }
    // Covers the whole way from the entered address to the final message. A null reply marks the
    // failing row and makes the server close every attempt.
    void theResetOverTheNetwork() {
        QFETCH(QString, reply);
        QFETCH(bool, closes);
        QFETCH(QString, shown);
        LoginFixture f;
        if (reply.isNull())
            f.server.setStanding(QStringLiteral("resetpwd.php"), FakeReply::close());
        else
            f.server.answer(QStringLiteral("resetpwd.php"), reply);
        forgot(f.s);
        f.s.forgotTab->remail->setText(QStringLiteral("al@example.com"));
        resetPassword(f.s);
        // Two messages are expected: the waiting notice raised when the request starts, then the
        // result, which is why the last one is compared. After a network failure the screen stays
        // open, so the user can try again.
        QTRY_COMPARE(f.shown().size(), 2);
        QCOMPARE(f.shown().last().text, shown);
        QCOMPARE(visible(f.s.forgotTab), !closes);
    }
};

// The widgets used here need the application object this macro creates. The .moc include after it
// is required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(LogoutTest)
#include "logout_test.moc"
