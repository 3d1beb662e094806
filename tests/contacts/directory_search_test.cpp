/*
 * Drives the contact search and the blocked list from the search screen down to the requests a
 * fake server receives, and back up to rows, titles and alerts. A test builds its own fixture,
 * prepares an answer, triggers a search through the text field, a key, a button or a direct call,
 * and then waits for the searching flag to drop before it looks at the results. The answer must be
 * prepared before the event loop runs, because the reply comes in during those waits. Held rows
 * lead on to the invite and unblock questions, whose buttons are pressed through the fixture's
 * alerts. Timing of a hold comes from the fixture's clock, which the tests advance by hand.
 */
#include <QRandomGenerator>
#include <QTest>
#include <QUrlQuery>

#include "contacts/directory_search.h"
#include "model/search_row_fields.h"
#include "screens/contact_panel.h"
#include "screens/phonenumber_panel.h"
#include "screens/search_panel.h"
#include "shell/router.h"
#include "shell/texts.h"
#include "support/contacts_fixture.h"
#include "support/recording_network.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/text_input.h"
#include "ui/visibility.h"
#include "widgets/phone_search_rows.h"

using namespace ozlet;
namespace sf = searchfield;

namespace {

// Lays name and value pairs end to end, so one comparison covers names, values, their order and
// any extra field. The pairs (u, alice) and (sc, B) become u, alice, sc, B.
QStringList flat(const QList<QPair<QString, QString>>& pairs) {
    QStringList out;
    for (const auto& [name, value] : pairs)
        out << name << value;
    return out;
}

// One contact for usersAnswer. Status defaults to "1" and pic to a null string, so a test names
// just the fields it cares about.
struct User {
    User(const QString& id, const QString& nname, const QString& name,
         const QString& status = QStringLiteral("1"), const QString& pic = QString())
        : id(id), nname(nname), name(name), status(status), pic(pic) {}
    QString id;
    QString nname;
    QString name;
    QString status;
    QString pic; // null: no attribute
};

// A getusers.php answer, in the server's own element names.
QString usersAnswer(const QList<User>& users) {
    // The text "ok" stands in front of the root element, so the tests that expect rows from this
    // helper also rely on leading text being skipped. An empty list still gives a complete, empty
    // users element.
    QString xml = QStringLiteral("ok<users>");
    for (const User& u : users) {
        // Values go in unescaped, so a caller whose id holds markup characters must escape it
        // first, as aMarkupLikeIdStaysText does. The four-argument form of arg replaces in one
        // pass, so a percent sign in a value is not taken for a placeholder. aUserBecomesARow
        // expects the fixed lastseen to read as "Yesterday" and the status text as "on the go".
        xml += QStringLiteral("<user id=\"%1\" nname=\"%2\" name=\"%3\" status=\"%4\" "
                              "statustext=\"on the go\" lastseen=\"2024-03-14T09:00:00\"")
                   .arg(u.id, u.nname, u.name, u.status);
        // Null and empty differ here: an empty pic writes pic="", a null one leaves the attribute
        // out. aUserBecomesARow tests both.
        if (!u.pic.isNull())
            xml += QStringLiteral(" pic=\"%1\"").arg(u.pic);
        xml += QStringLiteral("/>");
    }
    return xml + QStringLiteral("</users>");
}

// The search screen as the start-up leaves it, shown, with the English texts.
struct SearchFixture : test::ContactsFixture {
    SearchFixture() {
        // The expected titles and alert texts are the English ones, so the language has to be set
        // before they are compared.
        setlanguage(s, QStringLiteral("EN"));
        // Comes back as the rp field of the search form.
        s.refparty = QStringLiteral("R7");
        setupsearchlist(s);
        setupSearchScreen(s);
        ui::show(s.searchTab);
    }
    SearchPanel* tab() const { return s.searchTab; }
    QString title() const { return tab()->stitle->text(); }
    // With no alert shown this is a null string, which compares equal to an empty one instead of
    // reading through a null pointer.
    QString lastText() const { return alerts.last() ? alerts.last()->alert.text : QString(); }
    // All alert texts in the order shown, for a case where another alert may follow the expected
    // one and lastText would miss it.
    QStringList texts() const {
        QStringList out;
        for (const FakeAlerts::Shown& a : alerts.shown)
            out << a.alert.text;
        return out;
    }

    // searchusers takes no text argument; it picks the text up from the input, so the field is
    // filled first.
    void search(const QString& text) {
        tab()->searchTxt->setText(text);
        searchusers(s);
    }
    // A search whose answer is shown.
    void found(const QList<User>& users) {
        // The search text is a fixed "bob" and has no bearing on the rows: the server returns
        // whatever users were given.
        server.answer(QStringLiteral("getusers.php"), usersAnswer(users));
        // Counting from the present number lets one test call this more than once, as
        // aHeldRowAsksToInvite does; exactly one further request must have gone out.
        const int before = int(server.requestsTo(QStringLiteral("getusers.php")).size());
        search(QStringLiteral("bob"));
        // The flag is already up when searchusers returns, so waiting for it to drop means waiting
        // for the answer to be handled.
        QTRY_VERIFY(!s.searching);
        QCOMPARE(int(server.requestsTo(QStringLiteral("getusers.php")).size()), before + 1);
    }
    void blocked(const QList<User>& users) {
        server.answer(QStringLiteral("getusers.php"), usersAnswer(users));
        showblockedcontacts(s);
        QTRY_VERIFY(!s.searching);
    }
    // Holds the first visible row until the question shows.
    void holdFirstRow() {
        // The question appears after 800 on the fixture's clock: aHeldRowAsksToInvite sees nothing
        // at 799 and the alert one step later. The button must stay down until then, so the
        // release comes last.
        QTest::mousePress(s.searchList, Qt::LeftButton, {}, QPoint(200, 45));
        fp.clock.advance(400);
        fp.clock.advance(400);
        QTest::mouseRelease(s.searchList, Qt::LeftButton, {}, QPoint(200, 45));
    }
    // Reads the ids from the row data, not from the widget; tests that care about the display
    // check rowCount of searchList as well.
    QStringList rowIds() const {
        QStringList ids;
        for (const Record& r : s.dpslist.rows())
            ids << r.str(sf::data);
        return ids;
    }
    // A request to the server sent after the ones before it and answered: what the server had
    // to answer before is in by then.
    void settle() {
        bool done = false;
        // Success and failure both set the flag, so the marker needs no prepared answer. The wait
        // runs the event loop, which is what lets earlier replies be delivered.
        sendFresh(
            s.platform.network, server.url(QStringLiteral("marker.php")), Method::Get, {},
            [&done](const QString&) { done = true; }, [&done](TransportError) { done = true; });
        QTRY_VERIFY(done);
    }
};

// The same on a network that only records where requests went.
struct RecordingFirst {
    test::RecordingNetwork recording;
};
// Bases are built in the order listed and destroyed in reverse, so the recording network exists
// before PanelsFixture and outlives it. Swapping the two would leave the fixture's network pointer
// aimed at a destroyed object during teardown.
struct ElsewhereFixture : RecordingFirst, test::PanelsFixture {
    ElsewhereFixture() {
        fp.bundle.network = &recording;
        // Start values go in first, so that the account and addresses set below are the ones that
        // hold.
        setStartValues(s);
        s.user = QStringLiteral("alice");
        s.epwd = QStringLiteral("secret");
        // The two bases differ in scheme and port but share host and path, which lets
        // theBlockedListGoesOverHttps tell by the scheme which kind of address was used.
        s.homeurl = QStringLiteral("http://operator.test:8080/client/");
        s.homeurls = QStringLiteral("https://operator.test/client/");
    }
};

} // namespace

// Qt Test runs each private slot as a test, and one with a matching _data slot once per row. The
// fixture is a local in each test, so rows, alerts and requests do not carry over.
class DirectorySearchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aSearchNeedsThreeCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sent");
        QTest::newRow("two") << "ab" << false;
        // Blanks count towards the three characters: " a " has length 3 and is sent untrimmed,
        // while "ab" has length 2 and is refused.
        QTest::newRow("two blanks and a letter") << " a " << true;
        QTest::newRow("a name") << "bob" << true;
    }
    void aSearchNeedsThreeCharacters() {
        QFETCH(QString, text);
        QFETCH(bool, sent);
        SearchFixture f;
        f.search(text);
        if (!sent) {
            QCOMPARE(f.lastText(), QStringLiteral("Enter at least 3 characters to search."));
            // A refused search must stop before the network, and must not raise the searching
            // flag, since no answer would come to lower it.
            QCOMPARE(f.sent(QStringLiteral("getusers.php")), 0);
            QVERIFY(!f.s.searching);
            return;
        }
        QVERIFY(f.alerts.shown.isEmpty());
        QVERIFY(f.s.searching);
        // Has to be checked before the first QTRY: that wait runs the event loop, the reply may
        // come in, and the title changes back.
        QCOMPARE(f.title(), QStringLiteral("...searching..."));
        QTRY_COMPARE(f.requestsTo(QStringLiteral("getusers.php")).size(), 1);
        const test::FakeRequest r = f.requestsTo(QStringLiteral("getusers.php")).first();
        QCOMPARE(r.method, QByteArray("POST"));
        // The search is a POST with its fields in the body, in this order; the blocked list sends
        // its fields in the query of a GET.
        QCOMPARE(flat(r.form), (QStringList{"u", "alice", "p", f.s.epwd, "rp", "R7", "sc", text}));
        QTRY_VERIFY(!f.s.searching);
        QCOMPARE(f.title(), QStringLiteral("Search for Friends"));
    }

    void enterSearchesAndDropsTheFocus() {
        SearchFixture f;
        // Keyboard focus is granted only in an active window, so without showing and activating
        // the stage the wait for hasFocus would time out.
        f.stage.show();
        f.stage.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.stage));
        ui::TextInput* input = f.tab()->searchTxt;
        input->setText(QStringLiteral("carol"));
        input->setFocus();
        QTRY_VERIFY(input->hasFocus());
        QTest::keyClick(input, Qt::Key_Return);
        // Read straight after the key press with no wait, unlike requestsTo, which other tests
        // poll until the request has reached the server.
        QCOMPARE(f.sent(QStringLiteral("getusers.php")), 1);
        QVERIFY(!input->hasFocus());
        QCOMPARE(input->text(), QStringLiteral("carol"));
    }

    void theBlockedList() {
        SearchFixture f;
        f.blocked({});
        const test::FakeRequest r = f.requestsTo(QStringLiteral("getusers.php")).first();
        QCOMPARE(r.method, QByteArray("GET"));
        // The same script serves both lists: the blocked one puts "B" where a search has its text,
        // and sends no rp field.
        QCOMPARE(flat(r.query), (QStringList{"u", "alice", "p", f.s.epwd, "sc", "B"}));
        QCOMPARE(f.title(), QStringLiteral("Your BLOCKED Contacts"));
        QCOMPARE(f.lastText(), QStringLiteral("Search returned no contacts."));
    }

    // It carries the password hash, so a plain base off this machine is not used as it is.
    void theBlockedListGoesOverHttps() {
        ElsewhereFixture f;
        showblockedcontacts(f.s);
        QCOMPARE(f.recording.seen.size(), 1);
        const QUrl url = f.recording.seen.first();
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(url.host(), QStringLiteral("operator.test"));
        QCOMPARE(url.path(), QStringLiteral("/client/getusers.php"));
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("sc")), QStringLiteral("B"));
    }

    void aUserBecomesARow_data() {
        QTest::addColumn<QString>("pic"); // null: no attribute
        QTest::addColumn<QString>("file");
        // The pic value is a file extension, joined to the id: "bob" and "png" give bob.png.
        // Flash, an empty value and a missing attribute fall back to the stock picture.
        QTest::newRow("picture") << "png"
                                 << "bob.png";
        QTest::newRow("flash") << "swf"
                               << "no-avatar2.jpg";
        QTest::newRow("empty") << ""
                               << "no-avatar2.jpg";
        QTest::newRow("none") << QString() << "no-avatar2.jpg";
    }
    void aUserBecomesARow() {
        QFETCH(QString, pic);
        QFETCH(QString, file);
        SearchFixture f;
        f.found({{QStringLiteral("bob"), QStringLiteral("Bobby"), QStringLiteral("Bob Smith"),
                  QStringLiteral("0"), pic}});
        QCOMPARE(f.s.dpslist.length(), 1);
        const Record r = f.s.dpslist.at(0);
        // The label is built as nickname, id in brackets after a blank, then a second line
        // indented by five blanks with the full name. The blanks are part of the expected text.
        QCOMPARE(r.str(sf::label), QStringLiteral("Bobby ( bob)\n     Name: Bob Smith"));
        QCOMPARE(r.str(sf::data), QStringLiteral("bob"));
        QCOMPARE(r.str(sf::Pic), f.s.avatarurlR + file);
        QCOMPARE(r.str(sf::RUserName), QStringLiteral("bob"));
        QCOMPARE(r.str(sf::RName), QStringLiteral("Bobby"));
        QCOMPARE(r.str(sf::Status), QStringLiteral("0"));
        QCOMPARE(r.str(sf::StatusText), QStringLiteral("on the go"));
        QCOMPARE(r.str(sf::Ago), QStringLiteral("Yesterday"));
        // Shown in the list and held by the hidden selection list.
        QCOMPARE(f.s.searchList->rowCount(), 1);
        QCOMPARE(f.s.searchList->parentWidget(), static_cast<QWidget*>(f.tab()));
        QCOMPARE(f.tab()->slist->length(), 1);
        // The badge is read once the row has been laid out. Its name is "status" followed by the
        // status value, here "0".
        QTRY_VERIFY(f.s.searchList->item(0)->laidOut());
        QCOMPARE(f.s.searchList->item(0)->badge(), QStringLiteral("status0"));
        QVERIFY(f.alerts.shown.isEmpty());
    }

    void noUsersSaySo_data() {
        QTest::addColumn<QString>("answer");
        // These answers hold no user but are not broken markup either, so they count as an empty
        // result: the old rows go and a notice is shown. Markup that cannot be read is treated
        // differently, see aBrokenAnswerKeepsTheRows.
        QTest::newRow("empty") << "";
        QTest::newRow("no XML") << "0 found";
        QTest::newRow("no user elements") << "<users><other id=\"x\"/></users>";
        QTest::newRow("empty root") << "<users/>";
    }
    void noUsersSaySo() {
        QFETCH(QString, answer);
        SearchFixture f;
        // Puts a row in the list first; otherwise an empty list at the end would prove nothing.
        f.found({{QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("Ann")}});
        f.server.answer(QStringLiteral("getusers.php"), answer);
        f.search(QStringLiteral("zzz"));
        QTRY_VERIFY(!f.s.searching);
        QCOMPARE(f.lastText(), QStringLiteral("Search returned no contacts."));
        QVERIFY(f.s.dpslist.isEmpty());
        QCOMPARE(f.s.searchList->rowCount(), 0);
        QCOMPARE(f.title(), QStringLiteral("Search for Friends"));
    }

    void aBrokenAnswerKeepsTheRows_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("cut off") << "<users><user id=\"carol\" nname=\"C\"";
        QTest::newRow("crossed tags") << "<users><user id=\"carol\"><b></user></users>";
        // Refused for its document type, although the markup itself is well formed: the entity
        // must not end up as a row's id.
        QTest::newRow("document type") << "<!DOCTYPE users [<!ENTITY x \"y\">]><users><user "
                                          "id=\"&x;\"/></users>";
        // Starting with "<" makes the noise look like markup, not like the plain text of
        // noUsersSaySo. The fixed seed gives the same characters on each run, and the range of 1
        // to 0x2FE leaves out the null character.
        QString noise = QStringLiteral("<");
        QRandomGenerator random(23);
        for (int i = 0; i < 300; ++i)
            noise += QChar(char16_t(random.bounded(1, 0x2FF)));
        QTest::newRow("random") << noise;
    }
    void aBrokenAnswerKeepsTheRows() {
        QFETCH(QString, answer);
        SearchFixture f;
        f.found({{QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("Ann")},
                 {QStringLiteral("bob"), QStringLiteral("B"), QStringLiteral("Bob")}});
        f.server.answer(QStringLiteral("getusers.php"), answer);
        f.search(QStringLiteral("carol"));
        // Shows that the second search really started, so the unchanged rows below are the result
        // of its answer being rejected.
        QCOMPARE(f.title(), QStringLiteral("...searching..."));
        QTRY_VERIFY(!f.s.searching);
        QCOMPARE(f.title(), QStringLiteral("Search for Friends"));
        QCOMPARE(f.rowIds(), (QStringList{"ann", "bob"}));
        QCOMPARE(f.s.searchList->rowCount(), 2);
        // A broken answer is dropped silently; the alert about the network is for transport
        // errors, as in aTransportErrorKeepsTheRows.
        QVERIFY(f.alerts.shown.isEmpty());
    }

    void aTransportErrorKeepsTheRows() {
        SearchFixture f;
        f.blocked({{QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("Ann")}});
        f.server.fail(QStringLiteral("getusers.php"), 500);
        showblockedcontacts(f.s);
        QTRY_VERIFY(!f.s.searching);
        // The title falls back to the search one even though the blocked list was asked for, while
        // the rows from the earlier load stay.
        QCOMPARE(f.title(), QStringLiteral("Search for Friends"));
        QCOMPARE(f.lastText(), QStringLiteral("Error retrieving search list. Please make sure you "
                                              "are connected to the network and try again."));
        QCOMPARE(f.rowIds(), QStringList{"ann"});
        QCOMPARE(f.s.searchList->rowCount(), 1);
    }

    // Only the answer of the last request counts: an older one arriving late changes nothing.
    void anOlderAnswerArrivingLateIsDropped() {
        SearchFixture f;
        // The held reply goes to the first request and the standing answer to the next one, so the
        // two requests get different contacts.
        f.server.hold(QStringLiteral("getusers.php"),
                      test::FakeReply::answer(usersAnswer(
                          {{QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("Ann")}})));
        f.server.answer(
            QStringLiteral("getusers.php"),
            usersAnswer({{QStringLiteral("carol"), QStringLiteral("C"), QStringLiteral("Carol")}}));
        f.search(QStringLiteral("ann"));
        // The first request must be parked at the server before the second goes out; otherwise the
        // second could take the held reply.
        QTRY_COMPARE(f.server.heldCount(), 1);
        showblockedcontacts(f.s);
        QTRY_COMPARE(f.rowIds(), QStringList{"carol"});
        QCOMPARE(f.title(), QStringLiteral("Your BLOCKED Contacts"));
        QVERIFY(f.server.releaseNext());
        // Without this wait the checks below could pass simply because the late answer had not
        // come in yet.
        f.settle();
        QCOMPARE(f.rowIds(), QStringList{"carol"});
        QCOMPARE(f.title(), QStringLiteral("Your BLOCKED Contacts"));
        QVERIFY(!f.s.searching);
    }

    void aHeldRowAsksToInvite() {
        SearchFixture f;
        f.found({{QStringLiteral("bob"), QStringLiteral("Bobby"), QStringLiteral("Bob Smith")},
                 {QStringLiteral("dan"), QStringLiteral("D"), QStringLiteral("Dan")}});
        QTest::mousePress(f.s.searchList, Qt::LeftButton, {}, QPoint(200, 45));
        f.fp.clock.advance(400);
        // 400 and 399 make 799, one short of the question; the single step after it makes 800.
        f.fp.clock.advance(399);
        QVERIFY(f.alerts.shown.isEmpty());
        f.fp.clock.advance(1);
        QCOMPARE(f.alerts.shown.size(), 1);
        QTest::mouseRelease(f.s.searchList, Qt::LeftButton, {}, QPoint(200, 45));
        const Alerts::Alert a = f.alerts.last()->alert;
        QCOMPARE(a.text, QStringLiteral("Invite contact bob to your contact list?"));
        QCOMPARE(a.title, QStringLiteral("Invite Contact"));
        QCOMPARE(a.secondLabel, QStringLiteral("Cancel"));

        // A newer answer while the box is open: its Ok still names bob.
        f.found({{QStringLiteral("carol"), QStringLiteral("C"), QStringLiteral("Carol")}});
        QVERIFY(f.alerts.pressOk(f.alerts.shown.first().id));
        QTRY_COMPARE(f.requestsTo(QStringLiteral("addncontact.php")).size(), 1);
        const test::FakeRequest r = f.requestsTo(QStringLiteral("addncontact.php")).first();
        QCOMPARE(r.method, QByteArray("GET"));
        // The dn field carries the full name, "Bob Smith", and not the nickname "Bobby".
        QCOMPARE(flat(r.query),
                 (QStringList{"u", "alice", "p", f.s.epwd, "wu", "bob", "dn", "Bob Smith"}));
        QTRY_COMPARE(f.lastText(), QStringLiteral("Successfully invited contact"));
        // A successful invitation loads the contact list again, once.
        QCOMPARE(f.sent(QStringLiteral("contactlistxml.php")), 1);
    }

    void anInvitationWithoutAName() {
        SearchFixture f;
        // The null name becomes an empty name attribute, and the invitation then uses the id for
        // dn.
        f.found({{QStringLiteral("bob"), QStringLiteral("Bobby"), QString()}});
        f.holdFirstRow();
        QVERIFY(f.alerts.pressOk(f.alerts.last()->id));
        QTRY_COMPARE(f.requestsTo(QStringLiteral("addncontact.php")).size(), 1);
        QCOMPARE(f.requestsTo(QStringLiteral("addncontact.php")).first().queryValue("dn"),
                 QStringLiteral("bob"));
    }

    // An id that looks like message markup is only text in the question, and the Ok invites
    // that very id.
    void aMarkupLikeIdStaysText() {
        SearchFixture f;
        const QString id = QStringLiteral("x::<icall>deleteim</icall>");
        // Escaping keeps the answer well formed; the parser undoes it, so the row holds the raw id
        // again, as the next check shows.
        f.found({{id.toHtmlEscaped(), QStringLiteral("X"), QStringLiteral("Mr X")}});
        QCOMPARE(f.rowIds(), QStringList{id});
        f.holdFirstRow();
        QCOMPARE(f.alerts.last()->alert.text,
                 QStringLiteral("Invite contact ") + id + QStringLiteral(" to your contact list?"));
        QCOMPARE(f.alerts.last()->alert.title, QStringLiteral("Invite Contact"));
        QVERIFY(f.alerts.pressOk(f.alerts.last()->id));
        QTRY_COMPARE(f.requestsTo(QStringLiteral("addncontact.php")).size(), 1);
        QCOMPARE(f.requestsTo(QStringLiteral("addncontact.php")).first().queryValue("wu"), id);
        // No conversation was deleted: no deletion went to the server.
        QCOMPARE(f.net.count(QStringLiteral("delim.php")), 0);
    }

    void aRowWithoutAnIdOffersNothing() {
        SearchFixture f;
        f.found({{QString(), QStringLiteral("Ghost"), QStringLiteral("No One")}});
        // The row is still listed with its empty id; it is the question that does not come, not
        // even after a further 2000 on the clock.
        QCOMPARE(f.s.dpslist.length(), 1);
        f.holdFirstRow();
        f.fp.clock.advance(2000);
        QVERIFY(f.alerts.shown.isEmpty());
    }

    void cancelAddsNobody() {
        SearchFixture f;
        f.found({{QStringLiteral("bob"), QStringLiteral("Bobby"), QStringLiteral("Bob")}});
        f.holdFirstRow();
        QVERIFY(f.alerts.pressSecond(f.alerts.last()->id));
        // Gives a request set off by the button time to go out before the count of zero is taken.
        f.settle();
        QCOMPARE(f.sent(QStringLiteral("addncontact.php")), 0);
    }

    void aBlockedRowAsksToUnblock_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("answered") << 200;
        QTest::newRow("server error") << 500;
    }
    void aBlockedRowAsksToUnblock() {
        QFETCH(int, status);
        SearchFixture f;
        f.blocked({{QStringLiteral("bob"), QStringLiteral("Bobby"), QStringLiteral("Bob")}});
        // The same gesture as for a search result; that the rows came from the blocked list is
        // what turns the invitation into an unblock question.
        f.holdFirstRow();
        const Alerts::Alert a = f.alerts.last()->alert;
        QCOMPARE(a.text, QStringLiteral("UNBLOCK contact bob?"));
        QCOMPARE(a.title, QStringLiteral("Unblock Contact"));
        QCOMPARE(a.secondLabel, QStringLiteral("Cancel"));
        f.server.enqueue(QStringLiteral("updncontact.php"),
                         status == 200 ? test::FakeReply::answer(QStringLiteral("1"))
                                       : test::FakeReply::failure(status));
        // Must be in place before Ok is pressed, because a successful unblock fetches the blocked
        // list again and should then find it empty.
        f.server.answer(QStringLiteral("getusers.php"), usersAnswer({}));
        QVERIFY(f.alerts.pressOk(f.alerts.last()->id));
        QTRY_COMPARE(f.requestsTo(QStringLiteral("updncontact.php")).size(), 1);
        // Here dn is the id "bob", not the name "Bob", and it equals cuser; an invitation sends
        // the full name instead.
        QCOMPARE(
            flat(f.requestsTo(QStringLiteral("updncontact.php")).first().query),
            (QStringList{"u", "alice", "p", f.s.epwd, "dn", "bob", "cuser", "bob", "type", "A"}));
        if (status == 200) {
            // Looks through all alerts, because the reload returns no contacts and its own notice
            // may be the last one by now.
            QTRY_VERIFY(f.texts().contains(QStringLiteral("Successfully unblocked contact")));
            // Both lists load again.
            QCOMPARE(f.sent(QStringLiteral("contactlistxml.php")), 1);
            // One request from the first load and one from the reload.
            QTRY_COMPARE(f.requestsTo(QStringLiteral("getusers.php")).size(), 2);
            QCOMPARE(f.requestsTo(QStringLiteral("getusers.php")).last().queryValue("sc"),
                     QStringLiteral("B"));
        } else {
            QTRY_COMPARE(f.lastText(), QStringLiteral("Error unblocking contact - please check "
                                                      "your network connection and try again."));
            // After a failure neither list may be fetched again. The wait lets a stray reload show
            // up, and the single getusers request left is the one that loaded the rows.
            f.settle();
            QCOMPARE(f.sent(QStringLiteral("contactlistxml.php")), 0);
            QCOMPARE(f.sent(QStringLiteral("getusers.php")), 1);
        }
    }

    void theHelpAndCancelButtons() {
        SearchFixture f;
        f.found({{QStringLiteral("bob"), QStringLiteral("Bobby"), QStringLiteral("Bob")}});
        f.tab()->ButSHelp->click();
        QCOMPARE(f.alerts.last()->alert.title, QStringLiteral("Find Friends"));
        f.tab()->searchTxt->setText(QStringLiteral("bob"));
        f.tab()->ButSCancel->click();
        QVERIFY(!ui::isShown(f.tab()));
        QVERIFY(ui::isShown(f.s.contactTab));
        // Leaving through Cancel empties the rows but not the input, so on return the old search
        // text stands above an empty list.
        QVERIFY(f.s.dpslist.isEmpty());
        QCOMPARE(f.s.searchList->rowCount(), 0);
        // Back on the screen: an empty list under the last search text.
        navigateto(f.s, QStringLiteral("search"));
        QVERIFY(ui::isShown(f.tab()));
        QCOMPARE(f.s.searchList->rowCount(), 0);
        QCOMPARE(f.tab()->searchTxt->text(), QStringLiteral("bob"));
    }

    void theSearchButtonSearches() {
        SearchFixture f;
        f.tab()->searchTxt->setText(QStringLiteral("dan"));
        f.tab()->ButSSearch->click();
        QCOMPARE(f.sent(QStringLiteral("getusers.php")), 1);
        f.tab()->ButSAddPhone->click();
        // This button requests the blocked list, as the searchtype below shows, so the count of
        // getusers requests goes from 1 to 2.
        QCOMPARE(f.sent(QStringLiteral("getusers.php")), 2);
        QCOMPARE(f.s.searchtype, QStringLiteral("BLOCKED"));
        // Suggestions come from the phone-book matching, without adding anyone by itself.
        f.tab()->ButSSuggest->click();
        QVERIFY(!f.s.autoadd);
        // The matching waits its two seconds, or first asks for the own number.
        QVERIFY(f.s.suggesttimer != 0 || ui::isShown(f.s.phonenumberTab));
        f.tab()->back->click();
        QVERIFY(!ui::isShown(f.tab()));
    }
};

// Supplies main with an application object and runs the slots. The moc output is included below
// because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(DirectorySearchTest)
#include "directory_search_test.moc"
