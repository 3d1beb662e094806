/*
 * Follows message boxes from their text to what a pressed button does. The text may carry markup
 * after a "::": the title, the label of the second button, the action that Ok runs (icall) and the
 * link that the second button uses. Tests show a box with showmsg, press its buttons through the
 * recorded alerts, and read the effect from ran(), the launcher's list or the fake server's
 * requests. okmsglink and msglink are shared and hold the latest box's values, while each box also
 * has to keep its own. The origin of a text, App or Outside, decides which actions it may name,
 * and random texts at the end try the reader and the writer against the same rules.
 */
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include "calls/call_devices.h"
#include "media/location.h"
#include "model/contact_fields.h"
#include "screens/call_message_panel.h"
#include "screens/message_panel.h"
#include "screens/toast_panel.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/panels.h"
#include "shell/texts.h"
#include "support/app_fixture.h"
#include "support/fake_server.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/stage.h"

using namespace ozlet;
using ozlet::test::FakeOperatorServer;

namespace {

// The window as the message box sees it: every panel on a stage, alerts recorded.
// A shared location is remembered, so openlocation shows by its place page opening.
struct Fixture : test::PanelsFixture {
    Fixture() {
        s.sharelocationlat = QStringLiteral("50.08");
        s.sharelocationlong = QStringLiteral("14.42");
    }
    // Dereferences the newest recorded alert, so a box has to be shown first.
    const FakeAlerts::Shown& last() const { return *alerts.last(); }
    int lastId() const { return alerts.last()->id; }
    // A conversation log of bob's: its deletion shows that a deletion ran.
    void writeBobsLog() {
        QVERIFY(fp.files.write(FileStore::Root::AppStorage, bobsLog(), "x"));
        bobsLogWritten = true;
    }
    // The path contains the user name "me", so a test that expects this log to be deleted has to
    // set that user.
    static QString bobsLog() { return QStringLiteral("Quomar/logs/me/bob.log"); }
    // ran() takes the missing file as proof of a deletion. This flag keeps tests that never wrote
    // the log from reporting one.
    bool bobsLogWritten = false;
    // Gathers the effects from three places: the names in s.pending, the vanished log and the
    // opened place page. The order of the list is fixed by this method and not by time, so
    // "openlocation" comes last even if it ran first.
    QStringList ran() const {
        QStringList names = s.pending.names();
        if (bobsLogWritten && !fp.files.exists(FileStore::Root::AppStorage, bobsLog()))
            names.append(QStringLiteral("deleteim"));
        for (const QUrl& url : fp.launcher.opened) {
            if (url == placePage())
                names.append(QStringLiteral("openlocation"));
        }
        return names;
    }
    // URLs opened other than the place page.
    qsizetype othersOpened() const {
        return fp.launcher.opened.size() - fp.launcher.opened.count(placePage());
    }
    // Built by the app's own helper from the coordinates set in the constructor, so it equals the
    // URL that the action opens.
    QUrl placePage() const {
        return QUrl(placePageUrl(s, s.sharelocationlat, s.sharelocationlong));
    }
};

// Takes out the zero-width spaces that writing puts into a value to break up anything that looks
// like markup. They are invisible in the dialog but count in a comparison.
QString withoutBreaks(QString text) {
    return text.remove(QChar(0x200B));
}

} // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // "visible", "title" and "second" are what the dialog shows; "ok" and "link" are what
    // okmsglink and msglink must hold afterwards.
    void markupShapesTheDialog_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("visible");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("second"); // "" = one button
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("link");

        // With nothing after the separator there is no markup, and the separator is dropped from
        // the shown text.
        QTest::newRow("trailing separator gives one button") << "Saved::"
                                                             << "Saved"
                                                             << "Message"
                                                             << ""
                                                             << ""
                                                             << "";
        // Markup needs a text before it. With none, the message is shown as it stands, separator
        // included.
        QTest::newRow("leading separator shows whole") << "::Saved"
                                                       << "::Saved"
                                                       << "Message"
                                                       << ""
                                                       << ""
                                                       << "";
        QTest::newRow("no markup") << "Plain words"
                                   << "Plain words"
                                   << "Message"
                                   << ""
                                   << ""
                                   << "";
        QTest::newRow("markup starting with its title")
            << "Open shared location of bob?::<title>Shared Location</title><button>Cancel"
               "</button><icall>openlocation</icall>"
            << "Open shared location of bob?"
            << "Shared Location"
            << "Cancel"
            << "openlocation"
            << "";
        // Any markup brings a second button. Without a label of its own it reads "More Info ...",
        // even if there is no link behind it.
        QTest::newRow("markup without button or link") << "Hello::<icall>synccontactlist</icall>"
                                                       << "Hello"
                                                       << "Message"
                                                       << "More Info ..."
                                                       << "synccontactlist"
                                                       << "";
        // Only a part with both tags counts. The unclosed title is passed over, the button inside
        // its remains is still found, and the title falls back to the default.
        QTest::newRow("title without its closing tag is absent")
            << "Hello::<title>Broken<button>Go</button>"
            << "Hello"
            << "Message"
            << "Go"
            << ""
            << "";
        QTest::newRow("icall without its closing tag is absent")
            << "Hello::<icall>deletecontact<link>x</link>"
            << "Hello"
            << "Message"
            << "More Info ..."
            << ""
            << "x";
        QTest::newRow("first of each part counts")
            << "Hi::<link>a</link><link>b</link><title>T1</title><title>T2</title>"
            << "Hi"
            << "T1"
            << "More Info ..."
            << ""
            << "a";
        QTest::newRow("delete contacts question")
            << "Delete contact bob?::<link></link><title>Delete Contacts</title><button>Cancel"
               "</button><icall>deletecontact</icall>"
            << "Delete contact bob?"
            << "Delete Contacts"
            << "Cancel"
            << "deletecontact"
            << "";
    }
    void markupShapesTheDialog() {
        QFETCH(QString, text);
        QFETCH(QString, visible);
        QFETCH(QString, title);
        QFETCH(QString, second);
        QFETCH(QString, ok);
        QFETCH(QString, link);
        Fixture f;
        showmsg(f.s, text);
        // An empty and a null QString compare as equal, so "" in the table covers an empty part as
        // well as an absent one.
        QCOMPARE(f.alerts.shown.size(), 1);
        const Alerts::Alert& a = f.last().alert;
        QCOMPARE(a.text, visible);
        // The text is shown as plain text, so tags in it cannot format the dialog.
        QVERIFY(!a.html);
        QCOMPARE(a.title, title);
        QCOMPARE(a.okLabel, QStringLiteral("Ok"));
        QCOMPARE(a.secondLabel, second);
        QCOMPARE(f.s.okmsglink, ok);
        QCOMPARE(f.s.msglink, link);
    }

    // The title comes from the markup first, then from the argument, then from the default. Here
    // neither text has a title tag, so the argument counts for both, although the second one has
    // markup.
    void titleArgumentWhenMarkupHasNone() {
        Fixture f;
        showmsg(f.s, QStringLiteral("Could not connect."), QStringLiteral("0"),
                QStringLiteral("Network"));
        QCOMPARE(f.last().alert.title, QStringLiteral("Network"));
        showmsg(f.s, QStringLiteral("Again::<button>Retry</button>"), QStringLiteral("1"),
                QStringLiteral("Network"));
        QCOMPARE(f.last().alert.title, QStringLiteral("Network"));
        QCOMPARE(f.last().alert.secondLabel, QStringLiteral("Retry"));
    }

    void deleteQuestionButtons_data() {
        QTest::addColumn<bool>("pressOk");
        QTest::newRow("Ok deletes") << true;
        QTest::newRow("Cancel only closes") << false;
    }
    void deleteQuestionButtons() {
        QFETCH(bool, pressOk);
        Fixture f;
        FakeOperatorServer server;
        // Points the app's server addresses at the fake server, so that the deletion arrives there
        // and can be counted.
        f.s.homeurls = server.baseUrl();
        // The markup names just the action. Which contact it applies to is held in this row, so it
        // has to be set before the button is pressed.
        f.s.deletecontactrow = Record{{contactfield::RUserName, QStringLiteral("bob")},
                                      {contactfield::Name, QStringLiteral("bob ( bob )")}};
        showmsg(f.s, QStringLiteral("Delete contact bob?::<link></link><title>Delete Contacts"
                                    "</title><button>Cancel</button><icall>deletecontact</icall>"));
        QVERIFY(pressOk ? f.alerts.pressOk(f.lastId()) : f.alerts.pressSecond(f.lastId()));
        if (pressOk) {
            QTRY_COMPARE(server.requestsTo(QStringLiteral("delcontact.php")).size(), 1);
            QCOMPARE(server.requestsTo(QStringLiteral("delcontact.php"))
                         .first()
                         .queryValue(QStringLiteral("rid")),
                     QStringLiteral("bob"));
        }
        // Only the Ok uses up what the question named.
        QCOMPARE(f.s.deletecontactrow.str(contactfield::RUserName),
                 pressOk ? QString() : QStringLiteral("bob"));
        // The deletion sends its own request and leaves no name in s.pending, hence an empty list
        // in both rows.
        QCOMPARE(f.ran(), QStringList{});
        // Either button ends the question, so the action it named is gone from the shared field as
        // well.
        QCOMPARE(f.s.okmsglink, QString());
        QCOMPARE(f.othersOpened(), 0);
    }

    // The second box overwrites okmsglink while the first is still open. Ok on the first must run
    // "blockcontact", which that box kept, and may not clear the field, which by then belongs to
    // the second.
    void twoDialogsKeepTheirOwnOk() {
        Fixture f;
        showmsg(f.s, QStringLiteral("Delete?::<icall>blockcontact</icall>"));
        const int first = f.lastId();
        showmsg(f.s, QStringLiteral("Sync?::<icall>synccontactlist</icall>"));
        const int second = f.lastId();
        QCOMPARE(f.s.okmsglink, QStringLiteral("synccontactlist")); // the latest, for its readers

        QVERIFY(f.alerts.pressOk(first));
        QCOMPARE(f.ran(), QStringList{QStringLiteral("blockcontact")});
        // The older box closing leaves the newer one's pending action in place.
        QCOMPARE(f.s.okmsglink, QStringLiteral("synccontactlist"));
        QVERIFY(f.alerts.pressOk(second));
        QCOMPARE(f.ran(),
                 (QStringList{QStringLiteral("blockcontact"), QStringLiteral("synccontactlist")}));
        QCOMPARE(f.s.okmsglink, QString());
    }

    void olderDialogsSecondButtonUsesItsOwnLink() {
        Fixture f;
        showmsg(f.s, QStringLiteral("Read more::<link>https://example.org/help</link>"));
        const int first = f.lastId();
        // A link can hold an action name as well as a URL. Were the shared msglink used, pressing
        // the older box would run "synccontactlist" instead of opening its page.
        showmsg(f.s, QStringLiteral("Sync?::<link>synccontactlist</link>"));
        QVERIFY(f.alerts.pressSecond(first));
        QCOMPARE(f.fp.launcher.opened,
                 QList<QUrl>{QUrl(QStringLiteral("https://example.org/help"))});
        QCOMPARE(f.ran(), QStringList{});
    }

    // The call alert can be armed in two ways, through armCallMsg or by writing the two shared
    // fields. In both, boxes that arrive while it rings overwrite those fields, and the answer
    // must still be the alert's own.
    void alertWhileCallAlertKeepsTheAnswer_data() {
        QTest::addColumn<bool>("armedThroughHelper");
        QTest::newRow("armed by armCallMsg") << true;
        QTest::newRow("fields written by the alert") << false;
    }
    void alertWhileCallAlertKeepsTheAnswer() {
        QFETCH(bool, armedThroughHelper);
        Fixture f;
        FakeOperatorServer server;
        f.s.homeurls = server.baseUrl();
        // The prefix "silence" makes the link a quiet request to the server instead of a page to
        // open.
        const QString decline =
            QStringLiteral("silence") + server.url(QStringLiteral("jovjovend.php?u=me&wu=bob"));
        const QString prompt = QStringLiteral("Incoming call from bob, answer?::<link>") + decline +
                               QStringLiteral("</link><title>Incoming Call</title><button>Cancel"
                                              "</button><icall>openlocation</icall>");
        if (armedThroughHelper) {
            armCallMsg(f.s, prompt);
        } else {
            f.s.okmsglink = QStringLiteral("openlocation");
            f.s.msglink = decline;
        }
        f.s.callMessageTab->show();

        // An error box and a question arrive while the call alert rings.
        showmsg(f.s, QStringLiteral("Could not load the contact list."));
        showmsg(f.s, QStringLiteral("Delete?::<icall>deletecontact</icall>"));
        // This is the error box, which has no markup. Its Ok runs nothing, although the newer
        // question has left "deletecontact" in okmsglink.
        QVERIFY(f.alerts.pressOk(f.alerts.shown.at(0).id));
        QCOMPARE(f.ran(), QStringList{});
        QVERIFY(f.s.callMessageTab->isVisible()); // another box's Ok leaves the alert up

        answerCallMsg(f.s); // the alert's answer control
        QCOMPARE(f.ran(), QStringList{QStringLiteral("openlocation")});
        QVERIFY(!f.s.callMessageTab->isVisible());
        // Answering uses the icall alone; a request here would mean that the caller was also sent
        // the decline.
        QCOMPARE(server.requestCount(), 0);
    }

    // Declining sends the alert's own link, stops the ringing once and hides the alert. The later
    // box has put another link into msglink, and that page must not be opened.
    void callAlertDeclineUsesItsOwnLink() {
        Fixture f;
        playRing(f.s);
        FakeOperatorServer server;
        f.s.homeurls = server.baseUrl();
        armCallMsg(f.s, QStringLiteral("Incoming call from bob, answer?::<link>silence") +
                            server.url(QStringLiteral("jovjovend.php?wu=bob")) +
                            QStringLiteral("</link><icall>openlocation</icall>"));
        f.s.callMessageTab->show();
        showmsg(f.s, QStringLiteral("Open?::<link>https://example.org/</link>"));

        declineCallMsg(f.s);
        QTRY_COMPARE(server.requestCount(), 1);
        QCOMPARE(server.requests().at(0).path, QStringLiteral("/jovjovend.php"));
        QVERIFY(!f.ran().contains(QStringLiteral("openlocation")));
        QCOMPARE(f.fp.audio.sound(f.s.ringing)->stops, 1);
        QVERIFY(!f.s.callMessageTab->isVisible());
        QCOMPARE(f.othersOpened(), 0);
    }

    // The second button turns a "silence" link into a single GET and stops the ringing. The action
    // meant for Ok must not run along with it.
    void silenceLinkSendsOneGetAndNoOk() {
        Fixture f;
        playRing(f.s);
        FakeOperatorServer server;
        f.s.homeurls = server.baseUrl();
        showmsg(f.s, QStringLiteral("Group Call from ann, answer?::<link>silence") +
                         server.url(QStringLiteral("delconf.php?u=me&p=secret&cid=77")) +
                         QStringLiteral("</link><button>Cancel</button><icall>deletecontact"
                                        "</icall>"));
        QVERIFY(f.alerts.pressSecond(f.lastId()));

        QTRY_COMPARE(server.requestCount(), 1);
        const test::FakeRequest& r = server.requests().at(0);
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.path, QStringLiteral("/delconf.php"));
        QCOMPARE(r.queryValue(QStringLiteral("cid")), QStringLiteral("77"));
        // A later request is the marker that nothing else was sent before it.
        sendSilent(&f.fp.network, server.url(QStringLiteral("marker.php")), Method::Get, {});
        // Two requests in all, one of them the marker, leave exactly one for the link.
        QTRY_COMPARE(server.requestCount(), 2);
        QCOMPARE(server.requestsTo(QStringLiteral("delconf.php")).size(), 1);
        QVERIFY(!f.ran().contains(QStringLiteral("deletecontact")));
        QCOMPARE(f.fp.audio.sound(f.s.ringing)->stops, 1);
    }

    void silenceLinkOnlyToTableHosts_data() {
        QTest::addColumn<QString>("target"); // "%1" is the fake server's port
        // The name localhost leads to the same machine, and the port is the fake server's, so this
        // request would arrive if it were sent.
        QTest::newRow("host outside the table") << "http://localhost:%1/evil.php";
        QTest::newRow("other scheme") << "ftp://127.0.0.1:%1/evil.php";
        QTest::newRow("no host") << "http:///evil%1.php";
    }
    void silenceLinkOnlyToTableHosts() {
        QFETCH(QString, target);
        Fixture f;
        FakeOperatorServer server;
        f.s.homeurl = server.baseUrl();
        showmsg(f.s,
                QStringLiteral("Hi::<link>silence") + target.arg(server.port()) +
                    QStringLiteral("</link>"),
                QStringLiteral("0"), QStringLiteral("Message"), MsgOrigin::Outside);
        QVERIFY(f.alerts.pressSecond(f.lastId()));
        // The refused link gives nothing to wait for. Once the marker arrives as the first and
        // sole request, nothing was sent ahead of it.
        sendSilent(&f.fp.network, server.url(QStringLiteral("marker.php")), Method::Get, {});
        QTRY_COMPARE(server.requestCount(), 1);
        QCOMPARE(server.requests().at(0).path, QStringLiteral("/marker.php"));
    }

    void outsideTextMayNameOnlyHarmlessActions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("second");
        QTest::addColumn<int>("origin");
        QTest::addColumn<QStringList>("ran");
        // The origin travels through the table as an int, a type that test columns already know,
        // and is turned back into MsgOrigin for the call.
        const int app = int(MsgOrigin::App);
        const int outside = int(MsgOrigin::Outside);
        // The same action has opposite outcomes by origin: "deleteimfiles" is refused from outside
        // here and runs in the last row, where the app itself asks. "exitapp" is not on the list
        // at all and is refused even for the app.
        QTest::newRow("server icall deleting every chat")
            << "Update!::<icall>deleteimfiles</icall>" << false << outside << QStringList{};
        QTest::newRow("server link deleting the contact")
            << "Update!::<link>deletecontact</link>" << true << outside << QStringList{};
        QTest::newRow("server icall uploading the phone book")
            << "Hi::<icall>synccontactlist</icall>" << false << outside << QStringList{};
        QTest::newRow("server icall opening a location")
            << "Look::<icall>openlocation</icall>" << false << outside
            << QStringList{QStringLiteral("openlocation")};
        QTest::newRow("server link opening a location")
            << "Look::<link>openlocation</link>" << true << outside
            << QStringList{QStringLiteral("openlocation")};
        QTest::newRow("name off the list")
            << "Hi::<icall>exitapp</icall>" << false << app << QStringList{};
        // Deleting every chat deletes the conversation with the one contact.
        QTest::newRow("app's own destructive question")
            << "Delete all?::<icall>deleteimfiles</icall>" << false << app
            << QStringList{QStringLiteral("deleteim")};
    }
    void outsideTextMayNameOnlyHarmlessActions() {
        QFETCH(QString, text);
        QFETCH(bool, second);
        QFETCH(int, origin);
        QFETCH(QStringList, ran);
        Fixture f;
        // User, contact and log belong together: the action goes through the contact list of this
        // user, and the log of "bob" is what can be seen to vanish.
        f.s.user = QStringLiteral("me");
        f.s.dpclistControl.append(Record{{contactfield::RUserName, QStringLiteral("bob")}});
        f.s.contactlistanswered = true; // the list as the server gave it
        f.writeBobsLog();
        showmsg(f.s, text, QStringLiteral("0"), QStringLiteral("Message"), MsgOrigin(origin));
        // A forbidden action does not suppress the message. The box appears as always, and the
        // refusal takes effect when the button is pressed.
        QCOMPARE(f.alerts.shown.size(), 1); // the dialog shows as usual
        QVERIFY(second ? f.alerts.pressSecond(f.lastId()) : f.alerts.pressOk(f.lastId()));
        QCOMPARE(f.ran(), ran);
    }

    void outsideOkThroughTheOldPanelStaysRefused() {
        Fixture f;
        f.s.dpclistControl.append(Record{{contactfield::RUserName, QStringLiteral("bob")}});
        f.s.contactlistanswered = true;
        setupMessageTab(f.s);
        showmsg(f.s, QStringLiteral("Hi::<icall>deleteimfiles</icall>"), QStringLiteral("0"),
                QStringLiteral("Message"), MsgOrigin::Outside);
        f.s.messageTab->msgOK->click();
        QCOMPARE(f.ran(), QStringList{});
    }

    // Only https, http and mailto may leave the app, and http needs a host, which is why
    // "http:/nohost" is refused.
    void outsideUrls_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.org/terms" << true;
        QTest::newRow("http") << "http://example.org/" << true;
        QTest::newRow("mailto") << "mailto:support@example.org" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("app scheme") << "ozlet://logout" << false;
        QTest::newRow("unknown scheme") << "smb://server/share" << false;
        QTest::newRow("http without host") << "http:/nohost" << false;
    }
    void outsideUrls() {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        // The scheme rule holds for the app's own texts too, so both origins must give the same
        // result. Each gets a new Fixture, so the list of opened URLs starts empty.
        for (MsgOrigin origin : {MsgOrigin::App, MsgOrigin::Outside}) {
            Fixture f;
            showmsg(f.s, QStringLiteral("More::<link>") + link + QStringLiteral("</link>"),
                    QStringLiteral("0"), QStringLiteral("Message"), origin);
            QVERIFY(f.alerts.pressSecond(f.lastId()));
            QCOMPARE(f.fp.launcher.opened.size(), opened ? 1 : 0);
            if (opened)
                QCOMPARE(f.fp.launcher.opened.at(0), QUrl(link));
            QCOMPARE(f.ran(), QStringList{});
        }
    }

    // A link that no program here takes (no browser, no mail program), or that may not go out
    // at all, is not dropped in silence: a toast says so.
    void aLinkNothingOpensSaysSo_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("systemTakesIt");
        QTest::addColumn<bool>("handedOn");
        QTest::addColumn<bool>("toast");
        QTest::newRow("no browser") << "https://example.org/terms" << false << true << true;
        QTest::newRow("no mail program") << "mailto:support@example.org" << false << true << true;
        QTest::newRow("opened") << "https://example.org/terms" << true << true << false;
        // The system would take this link, but it is never handed on, so the toast here comes from
        // the refusal and not from a missing program.
        QTest::newRow("may not go out") << "file:///etc/passwd" << true << false << true;
    }
    void aLinkNothingOpensSaysSo() {
        QFETCH(QString, link);
        QFETCH(bool, systemTakesIt);
        QFETCH(bool, handedOn);
        QFETCH(bool, toast);
        Fixture f;
        // Sets what the fake launcher reports back; it records the URL in either case. That
        // separates "handed on" from "opened".
        f.fp.launcher.answer = systemTakesIt;
        showmsg(f.s, QStringLiteral("More::<link>") + link + QStringLiteral("</link>"));
        QVERIFY(f.alerts.pressSecond(f.lastId()));
        QCOMPARE(f.fp.launcher.opened.size(), handedOn ? 1 : 0);
        QCOMPARE(f.s.toastTab->isVisible(), toast);
        if (toast)
            QCOMPARE(f.s.toastTab->toastTitle->text(),
                     QStringLiteral("No program to open this link."));
        // Called directly, the function reports the same outcome: true just when the link was
        // really opened.
        QCOMPARE(openOutsideUrl(f.s, link), !toast);
    }

    // The values stand for names that other people choose. Each tries to end its place in the text
    // early, to start a part of its own or, with the trailing colon, to run into the separator.
    void insertedValueNeverBecomesMarkup_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("separator and icall") << "x::<icall>deleteimfiles</icall>";
        QTest::newRow("closing the title") << "bob</title><icall>deleteimfiles</icall>";
        QTest::newRow("trailing colon") << "bob:";
        QTest::newRow("empty") << "";
        QTest::newRow("html") << "<b>bob</b>";
    }
    void insertedValueNeverBecomesMarkup() {
        QFETCH(QString, name);
        Fixture f;
        // Fills in the app's texts, among them delcontact and cancel, which are used below.
        setlanguage(f.s);
        MessageMarkup q;
        q.text = fillMsg(f.s.delcontact, name);
        q.hasMarkup = true;
        q.link = QStringLiteral("");
        q.title = fillMsg(QStringLiteral("Delete %1"), name);
        q.button = f.s.cancel;
        q.icall = QStringLiteral("blockcontact");

        // The harder way, through one stored string. The writer has to break up markup inside the
        // values, and the reader has to find just the parts that were meant.
        const QString stored = writeMarkup(q);
        const MessageMarkup back = readMarkup(stored);
        QCOMPARE(withoutBreaks(back.text), q.text);
        QCOMPARE(withoutBreaks(back.title), q.title);
        QCOMPARE(back.button, q.button);
        QCOMPARE(back.icall, QStringLiteral("blockcontact"));
        QCOMPARE(back.link, QStringLiteral(""));

        showmsg(f.s, stored);
        QCOMPARE(withoutBreaks(f.last().alert.text), q.text);
        QVERIFY(f.alerts.pressOk(f.lastId()));
        // "blockcontact" is the action the question was built with; "deleteimfiles" from the name
        // must not take its place.
        QCOMPARE(f.ran(), QStringList{QStringLiteral("blockcontact")});

        // Shown from its parts, the same holds without a stored text.
        showmsg(f.s, q);
        // Compared without removing breaks: a box shown from its parts never becomes a string, so
        // its values arrive unchanged.
        QCOMPARE(f.last().alert.text, q.text);
        QCOMPARE(f.last().alert.title, q.title);
        // The link is empty, so this button runs nothing and the list keeps its single entry from
        // before.
        QVERIFY(f.alerts.pressSecond(f.lastId()));
        QCOMPARE(f.ran(), QStringList{QStringLiteral("blockcontact")});
    }

    // In a link a zero-width space would spoil the address, so "<" is percent-encoded instead:
    // "wu=a<b" is read back as "wu=a%3Cb", and the closing tag stays the only one.
    void writtenLinkStaysAWorkingUrl() {
        MessageMarkup m;
        m.text = QStringLiteral("Call from bob");
        m.hasMarkup = true;
        m.link = QStringLiteral("silencehttps://host.example/jovjovend.php?wu=a<b");
        const MessageMarkup back = readMarkup(writeMarkup(m));
        QCOMPARE(back.link, QStringLiteral("silencehttps://host.example/jovjovend.php?wu=a%3Cb"));
        // With no part left, the question must still count as markup, or it would lose its second
        // button.
        m.link = QString();
        QCOMPARE(readMarkup(writeMarkup(m)).hasMarkup, true); // still two buttons
    }

    // Random and cut-off texts from outside: the reader keeps to its rules and nothing but a
    // harmless action ever runs.
    void outsideGarbageKeepsToTheRules() {
        const QStringList tags = {"title", "button", "icall", "link"};
        const QStringList values = {"",
                                    "deleteimfiles",
                                    "deletecontact",
                                    "synccontactlist",
                                    "openlocation",
                                    "butactreq",
                                    "exitapp",
                                    "file:/etc/passwd",
                                    "javascript:alert(1)",
                                    "silencehttp://evil.example/x.php",
                                    "a::b",
                                    "<icall>deleteim",
                                    "</link>"};
        const QString prompt = QStringLiteral(
            "Call from bob::<link>silencehttps://h.example/jovjovend.php?wu=bob</link><title>"
            "Incoming Call</title><button>Cancel</button><icall>butactjcall</icall>");
        QStringList texts;
        // Takes each beginning of the prompt, from the empty string to the whole text, so the cut
        // falls once at each position.
        for (qsizetype n = 0; n <= prompt.size(); ++n)
            texts.append(prompt.left(n));
        // Well-formed and broken markup alike: random parts, then a cut or a lost character.
        QRandomGenerator rng(20240611);
        // The generator has a fixed seed, so a failing text comes up again on each run. One text
        // in four starts with the separator and so has no visible part in front; each then gets 0
        // to 5 random parts.
        for (int i = 0; i < 600; ++i) {
            QString t = rng.bounded(4) == 0 ? QStringLiteral("::") : QStringLiteral("Hi::");
            const int count = rng.bounded(0, 6);
            for (int k = 0; k < count; ++k) {
                const QString tag = tags.at(rng.bounded(int(tags.size())));
                t += u'<' + tag + u'>' + values.at(rng.bounded(int(values.size()))) +
                     QLatin1String("</") + tag + u'>';
            }
            // One text in three loses a character, which can break a tag or the separator; the
            // check for an empty string is there because there must be a character to remove.
            if (!t.isEmpty() && rng.bounded(3) == 0)
                t.remove(rng.bounded(int(t.size())), 1);
            // The + 1 lets the cut also fall at the very end, which leaves the text whole.
            if (rng.bounded(3) == 0)
                t.truncate(rng.bounded(int(t.size()) + 1));
            texts.append(t);
        }
        // The actions among these texts that outside text may name; "butactjcall" comes from the
        // prompt, the other two from the values.
        const QStringList harmless = {"openlocation", "butactjcall", "butactreq"};
        Fixture f;
        for (const QString& message : texts) {
            const MessageMarkup m = readMarkup(message);
            // Together these checks say that the visible text is everything before the first "::"
            // and is not empty. "Hi::<link>a::b</link>" has to give "Hi", since the later "::"
            // belongs to the link.
            if (m.hasMarkup) {
                QVERIFY2(!m.text.isEmpty() && !m.text.contains(QLatin1String("::")),
                         qPrintable(message));
                QVERIFY2(message.startsWith(m.text + QLatin1String("::")), qPrintable(message));
            } else {
                // Nothing after the separator is no markup; the separator itself is not shown.
                QVERIFY2(m.text == message || m.text + QLatin1String("::") == message,
                         qPrintable(message));
            }
            const QList<QPair<const char*, QString>> parts = {
                {"title", m.title}, {"button", m.button}, {"icall", m.icall}, {"link", m.link}};
            for (const auto& [tag, value] : parts) {
                // Null means that the part is absent, whereas an empty value is a part that is
                // present and is checked like the others.
                if (value.isNull())
                    continue;
                // A value ends at the first closing tag of its kind, so it cannot contain that tag
                // and must stand in the message between its two tags, letter for letter.
                const QString close = QLatin1String("</") + QLatin1String(tag) + u'>';
                QVERIFY2(m.hasMarkup && !value.contains(close), qPrintable(message));
                QVERIFY2(message.contains(u'<' + QLatin1String(tag) + u'>' + value + close),
                         qPrintable(message));
            }

            for (bool second : {false, true}) {
                // One Fixture serves all the texts, so the records of the previous press are
                // emptied before the next.
                f.s.pending.clear();
                f.fp.launcher.opened.clear();
                showmsg(f.s, message, QStringLiteral("0"), QStringLiteral("Message"),
                        MsgOrigin::Outside);
                // A box without markup has just the Ok button, so the second one is pressed only
                // where the reader found markup.
                QVERIFY(second && m.hasMarkup ? f.alerts.pressSecond(f.lastId())
                                              : f.alerts.pressOk(f.lastId()));
                for (const QString& ran : f.ran())
                    QVERIFY2(harmless.contains(ran), qPrintable(message + " ran " + ran));
                QCOMPARE(f.othersOpened(), 0); // no scheme here may open
            }
        }
    }

    // Whatever the values hold, the written text reads back into the same parts.
    void writtenPartsReadBackWhateverTheyHold() {
        const QStringList pieces = {"::",      ":",        "<",        ">",         "/",
                                    "x",       "<title>",  "</title>", "<link>",    "</link>",
                                    "<icall>", "</icall>", "<button>", "</button>", "%1"};
        QRandomGenerator rng(7);
        // Gives null in one of four calls where that is allowed, otherwise 0 to 5 pieces joined
        // together. Pieces can form whole tags, halves of them or a separator across their
        // borders, such as ":" next to ":".
        const auto value = [&](bool mayBeNull) {
            if (mayBeNull && rng.bounded(4) == 0)
                return QString();
            QString v = QStringLiteral("");
            const int count = rng.bounded(0, 6);
            for (int k = 0; k < count; ++k)
                v += pieces.at(rng.bounded(int(pieces.size())));
            return v;
        };
        for (int i = 0; i < 500; ++i) {
            MessageMarkup m;
            m.text = value(false);
            // One message in five has no markup. A text containing "::" must then still come back
            // as plain text.
            m.hasMarkup = rng.bounded(5) != 0;
            if (m.hasMarkup) {
                m.title = value(true);
                m.button = value(true);
                m.icall = value(true);
                m.link = value(true);
            }
            const QString written = writeMarkup(m);
            const MessageMarkup back = readMarkup(written);
            const QString what = written + QLatin1String(" from ") + m.text;
            QVERIFY2(back.hasMarkup == m.hasMarkup, qPrintable(what));
            QVERIFY2(withoutBreaks(back.text) == m.text, qPrintable(what));
            QVERIFY2(withoutBreaks(back.title) == m.title, qPrintable(what));
            QVERIFY2(withoutBreaks(back.button) == m.button, qPrintable(what));
            QVERIFY2(withoutBreaks(back.icall) == m.icall, qPrintable(what));
            QString link = m.link;
            // A text followed by the bare separator reads as having no markup. The writer
            // therefore adds an empty link when all four parts are null, and that link comes back
            // as "" instead of null.
            if (m.hasMarkup && m.title.isNull() && m.button.isNull() && m.icall.isNull() &&
                link.isNull())
                link = QStringLiteral(""); // a question with no parts still has its empty link
            else if (!link.isNull())
                link.replace(u'<', QLatin1String("%3C"));
            QVERIFY2(back.link == link, qPrintable(what));
            // The comparisons above treat null and empty as equal, so whether a part was there at
            // all needs these separate checks.
            QVERIFY2(back.title.isNull() == m.title.isNull(), qPrintable(what));
            QVERIFY2(back.icall.isNull() == m.icall.isNull(), qPrintable(what));
        }
    }

    // Closing with the back key must not count as consent, so the named action stays undone. The
    // permission requests were waiting for the box to go away, whichever way that happens, and
    // begin in both rows.
    void closedWithoutButtonRunsNothingButGoesOnWithPermissions_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("back key") << false;
        QTest::newRow("Ok") << true;
    }
    void closedWithoutButtonRunsNothingButGoesOnWithPermissions() {
        QFETCH(bool, ok);
        Fixture f;
        // Both fields are set before the box is shown, since they are what links its closing to
        // the permission requests.
        f.s.permissionState = QStringLiteral("denied");
        f.s.showPermissionMessage = true;
        showmsg(f.s, QStringLiteral("Ozlet needs a few permissions.::<icall>synccontactlist"
                                    "</icall>"));
        QVERIFY(ok ? f.alerts.pressOk(f.lastId()) : f.alerts.closeTop());
        QCOMPARE(f.ran(), ok ? QStringList{QStringLiteral("synccontactlist")} : QStringList{});
        QVERIFY(!f.s.showPermissionMessage);
        QCOMPARE(f.fp.permissions.requests, QList<Permission>{Permission::Camera});
        QCOMPARE(f.s.okmsglink, QString());

        // The chain starts once.
        showmsg(f.s, QStringLiteral("Again"));
        // showPermissionMessage was taken down by the first box, so closing another one asks for
        // nothing more.
        QVERIFY(f.alerts.pressOk(f.lastId()));
        QCOMPARE(f.fp.permissions.requests.size(), 1);
    }

    void oldPanelButtons() {
        Fixture f;
        setupMessageTab(f.s);
        f.s.messageTab->show();
        f.s.callMessageTab->show();
        // Written after setupMessageTab: the old panel reads the shared field at the moment of the
        // click, not when it is set up. Its Ok hides the call panel as well.
        f.s.okmsglink = QStringLiteral("blockcontact");
        f.s.messageTab->msgOK->click();
        QCOMPARE(f.ran(), QStringList{QStringLiteral("blockcontact")});
        QVERIFY(!f.s.messageTab->isVisible());
        QVERIFY(!f.s.callMessageTab->isVisible());

        f.s.okmsglink = QStringLiteral("sendupdaterequest");
        f.s.msglink = QStringLiteral("mailto:help@example.org");
        // The link button opens msglink and drops the waiting action without running it, so
        // "blockcontact" from the first click remains the sole entry.
        f.s.messageTab->msgLink->click();
        QCOMPARE(f.fp.launcher.opened,
                 QList<QUrl>{QUrl(QStringLiteral("mailto:help@example.org"))});
        QCOMPARE(f.ran(), QStringList{QStringLiteral("blockcontact")});
        QCOMPARE(f.s.okmsglink, QString());
    }

    // Every name the app writes into markup, and the few of them outside text may name:
    // showing a shared place and answering the waiting event.
    void actionList() {
        // The comparison includes the order, which is alphabetical. A new action has to be entered
        // here in its place, and in the list below as well if outside text may name it.
        const QStringList all = {
            "addnetworkcontact",
            "blockcontact",
            "butactavmsg",
            "butactavmsgdel",
            "butacticonf",
            "butactim",
            "butactjcall",
            "butactjconf",
            "butactrecfile",
            "butactrecfiledel",
            "butactreq",
            "butactreqdel",
            "butactvcall",
            "butactvconf",
            "deletecontact",
            "deleteim",
            "deleteimfiles",
            "deleteimselected",
            "openlocation",
            "sendupdaterequest",
            "sendupdaterequestGroups",
            "sendupdaterequestVoice",
            "synccontactlist",
            "unblockcontact",
        };
        const QStringList outsideAllowed = {
            "butactavmsg", "butactavmsgdel", "butacticonf",      "butactim",  "butactjcall",
            "butactjconf", "butactrecfile",  "butactrecfiledel", "butactreq", "butactreqdel",
            "butactvcall", "butactvconf",    "openlocation",
        };
        QCOMPARE(msgActionNames(), all);
        QStringList outside;
        // Goes through the names in their given order, so the filtered list can be compared
        // directly with outsideAllowed.
        for (const QString& name : msgActionNames()) {
            QVERIFY(isMsgAction(name, MsgOrigin::App));
            if (isMsgAction(name, MsgOrigin::Outside))
                outside << name;
        }
        QCOMPARE(outside, outsideAllowed);
        // Names have to match exactly: an unlisted name, an empty one and one that differs just in
        // its capitals are all refused.
        QVERIFY(!isMsgAction(QStringLiteral("exitapp")));
        QVERIFY(!isMsgAction(QStringLiteral("")));
        QVERIFY(!isMsgAction(QStringLiteral("DeleteContact")));
    }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
