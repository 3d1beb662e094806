/*
 * Checks how the device's phone book becomes text, rows and server requests. loadcontactlist walks
 * the fake book and builds s.tmpclist as name::number pairs joined by ||; in contacts mode it also
 * fills s.dpphonelist for the PHONE tab, leaving out numbers that contacts already have. The same
 * text goes to the server as cl, and users found in the answer join the rows. Suggestions take a
 * delayed path through the fake clock to one of two scripts. The book, the own number and the
 * server's answers are set up before the call under test.
 */
#include <QTest>

#include "contacts/phone_book.h"
#include "model/contact_fields.h"
#include "model/phone_row_fields.h"
#include "screens/contact_panel.h"
#include "screens/no_contacts_panel.h"
#include "screens/phonenumber_panel.h"
#include "screens/toast_panel.h"
#include "shell/app_state.h"
#include "shell/utils.h"
#include "support/contacts_fixture.h"
#include "ui/label.h"
#include "ui/visibility.h"
#include "widgets/scroll_list_base.h"

using namespace ozlet;
namespace pf = phonefield;
using test::FakeRequest;

using BookEntries = QList<QPair<QString, QStringList>>;

namespace {

// Adds the PHONE tab to the contacts fixture. Tests that need no more than the text of the book
// use the plain AppFixture instead.
struct PhoneFixture : test::ContactsFixture {
    FakePhoneBook& book = fp.phonebook;

    PhoneFixture() {
        // The own number goes to the server as sc and the referring party as rp, so both values
        // turn up in the request checks.
        s.myphonenumber = QStringLiteral("15551230000");
        s.refparty = QStringLiteral("ref9");
        setupphonelist(s);
    }

    // Reads one field from the rows in list order, so a single comparison covers content and
    // sorting.
    QStringList rows(const QString& field) const {
        QStringList out;
        for (const Record& r : s.dpphonelist.rows())
            out << r.str(field);
        return out;
    }
    QString toast() const { return s.toastTab->toastTitle->text(); }
    QString message() const { return alerts.last() ? alerts.last()->alert.text : QString(); }
};

} // namespace

// Each test builds its own fixture, so books, rows and counts of requests start fresh every time.
class PhoneBookTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheBook_data() {
        QTest::addColumn<BookEntries>("entries");
        // The position of the entry at which the fake book fails; the rows without a failure pass
        // -1.
        QTest::addColumn<int>("failAt");
        QTest::addColumn<QString>("text");
        using E = BookEntries;
        // Both spellings come down to 15552013344, the second after a 1 is put before its ten
        // digits, so the number is listed once, as first written. The apostrophe is dropped from
        // the name.
        QTest::newRow("one number in two spellings")
            << E{{"O'Brien", {"+1 (555) 201-3344", "555 201 3344"}}} << -1 << "OBrien::15552013344";
        // The walk through the numbers stops at 66, so 77 and 88 are left out.
        QTest::newRow("six numbers at most")
            << E{{"Eight", {"11", "22", "33", "44", "55", "66", "77", "88"}}} << -1
            << "Eight::11||Eight::22||Eight::33||Eight::44||Eight::55||Eight::66";
        // Repeats are dropped across people, not just within one entry: 12 already belongs to Ann,
        // which leaves Bob with 34.
        QTest::newRow("empty and digitless numbers are skipped")
            << E{{"Ann", {"", "ext.", "12"}}, {"Bob", {"12", "34"}}} << -1 << "Ann::12||Bob::34";
        // The walk stops at the missing name instead of stepping over it, so Cy is not reached
        // although that entry is complete.
        QTest::newRow("a nameless entry ends the walk")
            << E{{"Ann", {"12"}}, {"", {"34"}}, {"Cy", {"56"}}} << -1 << "Ann::12";
        // Position 1 is Bob, counted from 0, so Ann has been read by then and is kept.
        QTest::newRow("a failing book keeps what came before")
            << E{{"Ann", {"12"}}, {"Bob", {"34"}}} << 1 << "Ann::12";
        // Doubled separators in a name shrink to single ones, so that || and :: in the text still
        // mark nothing but the borders between entries and fields.
        QTest::newRow("separators in a name") << E{{"A||B::C", {"12"}}} << -1 << "A|B:C::12";
    }
    void readsTheBook() {
        QFETCH(BookEntries, entries);
        QFETCH(int, failAt);
        QFETCH(QString, text);
        test::AppFixture f;
        for (const auto& [name, numbers] : entries)
            f.fp.phonebook.add(name, numbers);
        f.fp.phonebook.failAt = failAt;
        loadcontactlist(f.s, QStringLiteral("read"));
        QCOMPARE(f.s.tmpclist, text);
    }

    void noBookNoText() {
        test::AppFixture f;
        // The entry is there to be read, so the outcome depends on supported alone.
        f.fp.phonebook.add(QStringLiteral("Ann"), {QStringLiteral("12")});
        f.fp.phonebook.supported = false;
        loadcontactlist(f.s, QStringLiteral("read"));
        QCOMPARE(f.s.tmpclist, QStringLiteral(""));
    }

    // The PHONE tab keeps the numbers that are no contact's, matched by their normalised key.
    void phoneRowsLeaveOutContacts_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("contactMobile");
        QTest::addColumn<bool>("row");
        QTest::newRow("10 digits get 1") << "555 201 3344"
                                         << "15552013344" << false;
        QTest::newRow("leading 1 the same") << "1-555-201-3344"
                                            << "15552013344" << false;
        // A short number is matched without its leading 1, so 123 in the book meets a contact that
        // holds 23.
        QTest::newRow("123 gives 23") << "123"
                                      << "23" << false;
        // As plain digits the book's number is 00442071234567, and it still matches a contact
        // stored with 11 in front instead of 00.
        QTest::newRow("0044 and 10 digits") << "0044 2071 234567"
                                            << "11442071234567" << false;
        // Differs from the contact in the last digit, 5 against 4, so the row has to stay.
        QTest::newRow("another number") << "555 201 3345"
                                        << "15552013344" << true;
        QTest::newRow("zeros match no contact") << "000"
                                                << "" << true;
    }
    void phoneRowsLeaveOutContacts() {
        QFETCH(QString, number);
        QFETCH(QString, contactMobile);
        QFETCH(bool, row);
        PhoneFixture f;
        // The contact is in place before the load, as that is when its number is compared with
        // those of the book.
        f.s.dpclist.append(Record{{contactfield::JovID, QStringLiteral("ann")},
                                  {contactfield::MobileNumber, contactMobile}});
        f.book.add(QStringLiteral("Pat"), {number});
        loadcontactlist(f.s, QStringLiteral("contacts"));
        QCOMPARE(f.s.dpphonelist.length(), row ? 1 : 0);
        if (row) {
            // The row keeps the digits as they stand in the book. The normalised key with its
            // added 1 serves for matching and is not stored.
            const QString digits = numbersonly(number);
            // Type 10 marks a row from the phone book; users found by the server get 2.
            QCOMPARE(f.s.dpphonelist.at(0), (Record{{pf::data, digits},
                                                    {pf::label, QStringLiteral("Pat")},
                                                    {pf::Type, QStringLiteral("10")},
                                                    {pf::UserName, QStringLiteral("Pat")},
                                                    {pf::Ago, QStringLiteral("")},
                                                    {pf::Lastmessage, digits},
                                                    {pf::Pic, QStringLiteral("")}}));
        }
        // The widget must be refilled along with the records, or a tap would hit a different row
        // from the one shown.
        QCOMPARE(f.s.phoneList->rowCount(), f.s.dpphonelist.length());
    }

    // The phone-list request, then the users found join the rows, sorted by character code.
    void usersFoundJoinTheTab() {
        PhoneFixture f;
        f.s.avatarurlR = QStringLiteral("https://img.example/r/");
        f.book.add(QStringLiteral("adam"), {QStringLiteral("5552000001")});
        f.book.add(QStringLiteral("Zed"), {QStringLiteral("5552000002")});
        // The answer has text before its users element, which the reader has to get past.
        f.server.answer(QStringLiteral("getusersphonelist.php"),
                        QStringLiteral("ok<users><user id=\"kim\" nname=\"Kim\" pic=\"png\"/>"
                                       "<user id=\"al\" nname=\"Al\" pic=\"swf\"/></users>"));
        loadcontactlist(f.s, QStringLiteral("contacts"));
        // The book's rows are there before any answer, already sorted. Capitals come before small
        // letters by character code, so Zed (90 for Z) stands before adam (97 for a).
        QCOMPARE(f.rows(pf::UserName), (QStringList{"Zed", "adam"}));
        QTRY_COMPARE(f.s.dpphonelist.length(), 4);
        // A found user's label is built from nickname and id, as in Kim ( kim ), and the new rows
        // are sorted in among the old ones.
        QCOMPARE(f.rows(pf::UserName), (QStringList{"Al ( al )", "Kim ( kim )", "Zed", "adam"}));
        QCOMPARE(f.rows(pf::Type), (QStringList{"2", "2", "10", "10"}));
        // The picture address is the avatar base, the id and the pic value as its extension: kim
        // and png give kim.png. For swf the stock picture is used instead.
        QCOMPARE(f.rows(pf::Pic), (QStringList{"https://img.example/r/no-avatar2.jpg",
                                               "https://img.example/r/kim.png", "", ""}));
        QCOMPARE(f.s.phoneList->rowCount(), 4);

        const FakeRequest r = f.requestsTo(QStringLiteral("getusersphonelist.php")).first();
        QCOMPARE(r.method, QByteArray("POST"));
        QStringList names;
        for (const auto& [name, value] : r.form)
            names << name;
        QCOMPARE(names, (QStringList{"v", "sc", "u", "p", "rp", "deviceos", "cl"}));
        // The text keeps the order of the book, adam first, although the tab shows Zed first, and
        // its numbers carry no added 1.
        QCOMPARE(r.formValue(QStringLiteral("cl")),
                 QStringLiteral("adam::5552000001||Zed::5552000002"));
        QCOMPARE(r.formValue(QStringLiteral("sc")), QStringLiteral("15551230000"));

        // An answer without users changes nothing.
        f.server.answer(QStringLiteral("getusersphonelist.php"), QStringLiteral("<users/>"));
        suggestusersfromphone(f.s);
        QTRY_COMPARE(f.requestsTo(QStringLiteral("getusersphonelist.php")).size(), 2);
        // Three waits in a row: the request must be sent, then answered, and then the event loop
        // turns once more so the handler can run. Without them the count of 4 could be read before
        // the second answer had any effect.
        QTRY_VERIFY(f.requestsTo(QStringLiteral("getusersphonelist.php")).last().answered);
        QCoreApplication::processEvents();
        QCOMPARE(f.s.dpphonelist.length(), 4);
    }

    // The buttons of a row: SMS above y 45, mail below, on the right of x 360 only.
    void rowZones_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("url");
        // 361 and 44 are the last steps before the borders: x 360 already belongs to the left part
        // and y 45 to the mail button.
        QTest::newRow("sms") << 361 << 44
                             << "sms:5552013344?body=Download%20Ozlet%20today%20on%20mobile%20from%"
                                "20PlayStore%20or%20AppStore.%20Search%20for%20me%2C%20my%"
                                "20userID%20is%3A%20alice%2C%20thanks.";
        // A marker and not a full URL; rowZones checks this case in pieces because the mail text
        // is long.
        QTest::newRow("mail") << 361 << 45 << "mailto";
        QTest::newRow("left part") << 360 << 20 << "";
    }
    void rowZones() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, url);
        PhoneFixture f;
        f.s.unname = QStringLiteral("Ally");
        f.book.add(QStringLiteral("Pat"), {QStringLiteral("555-201-3344")});
        loadcontactlist(f.s, QStringLiteral("contacts"));
        selectcontactfromphonelist(f.s, 0, x, y);
        // An empty url in the data means that the tap must open nothing.
        if (url.isEmpty()) {
            QVERIFY(f.fp.launcher.opened.isEmpty());
        } else if (url == QLatin1String("mailto")) {
            QCOMPARE(f.fp.launcher.opened.size(), 1);
            const QString sent = QString::fromLatin1(f.fp.launcher.opened.first().toEncoded());
            // Unlike the general invitation, this mail greets the entry by name, so Pat has to
            // appear in the body.
            QVERIFY(sent.startsWith(QStringLiteral(
                "mailto:?subject=alice%20invites%20you%20to%20join%20Ozlet&body=Hi%20Pat%2C%0A%"
                "0AI%E2%80%99ve%20registered")));
            // The 6 skips the length of &body= itself, so decoding starts at the first character
            // of the text.
            const QString body =
                QUrl::fromPercentEncoding(sent.mid(sent.indexOf(u"&body=") + 6).toLatin1());
            QVERIFY(body.contains(QStringLiteral("\n\nMy userID is: alice\nMy Nickname is: Ally")));
            QVERIFY(body.endsWith(
                QStringLiteral("Yours truly,\nalice\n\nDownload Ozlet from your mobile store.")));
        } else {
            QCOMPARE(f.fp.launcher.opened.size(), 1);
            QCOMPARE(QString::fromLatin1(f.fp.launcher.opened.first().toEncoded()), url);
        }
    }

    // A user found asks to be a contact.
    void userRowSendsTheRequest() {
        PhoneFixture f;
        // The answer is handed straight to its handler, which gives a tab with one user row and no
        // request to count.
        gotuserlistphone(f.s, QStringLiteral("<users><user id=\"kim\" nname=\"Kim\"/></users>"));
        // The same row is chosen at x 400 and then at x 300, on either side of the border that
        // matters for phone-book rows.
        selectcontactfromphonelist(f.s, 0, 400, 60);
        selectcontactfromphonelist(f.s, 0, 300, 60);
        QTRY_COMPARE(f.requestsTo(QStringLiteral("addncontact.php")).size(), 1);
        // The id travels in the query string and not in the form.
        QCOMPARE(f.requestsTo(QStringLiteral("addncontact.php"))
                     .first()
                     .queryValue(QStringLiteral("wu")),
                 QStringLiteral("kim"));
    }

    // Without an own number the suggestions ask for one and send nothing.
    void suggestionsNeedTheOwnNumber_data() {
        QTest::addColumn<QString>("own");
        QTest::newRow("empty") << "";
        QTest::newRow("zeros") << "000";
    }
    void suggestionsNeedTheOwnNumber() {
        QFETCH(QString, own);
        PhoneFixture f;
        f.s.myphonenumber = own;
        // A profile number is present but must not stand in for the own one here; it is cleared as
        // well when the user is asked.
        f.s.umphone = QStringLiteral("5551234");
        f.book.add(QStringLiteral("Ann"), {QStringLiteral("12")});
        suggestusers(f.s);
        QVERIFY(ui::isShown(f.s.phonenumberTab));
        QCOMPARE(f.s.myphonenumber, QStringLiteral(""));
        QCOMPARE(f.s.umphone, QStringLiteral(""));
        // Goes well past the 2 s delay, so a search that had been scheduled anyway would show up
        // in the two counts below.
        f.fp.clock.advance(5000);
        QCoreApplication::processEvents();
        QCOMPARE(f.book.reads, 0);
        QCOMPARE(f.server.requestCount(), 0);
    }

    // The first run after sign-up: 2 s later the first-run script, then the count it added.
    void firstRunSuggestions() {
        PhoneFixture f;
        // Both the flag in the state and the second argument of suggestusers are set for the first
        // run.
        f.s.firstrun = true;
        f.book.add(QStringLiteral("Ann"), {QStringLiteral("12")});
        f.server.answer(QStringLiteral("getusersmatchingfr.php"),
                        QStringLiteral("<r num=\"0\" pnum=\"5\"/>"));
        suggestusers(f.s, true);
        QVERIFY(f.s.searching);
        QCOMPARE(f.toast(), QStringLiteral("Loading Engine..."));
        // 1999 ms and then 1 more pin the delay to exactly 2000: no read a moment before, one read
        // at the mark.
        f.fp.clock.advance(1999);
        QCOMPARE(f.book.reads, 0);
        f.fp.clock.advance(1);
        QCOMPARE(f.book.reads, 1);
        // The flag is dropped as the search starts, without waiting for the server's answer.
        QVERIFY(!f.s.firstrun);
        QCOMPARE(f.toast(), QStringLiteral("......searching......"));
        QTRY_COMPARE(f.requestsTo(QStringLiteral("getusersmatchingfr.php")).size(), 1);
        const FakeRequest r = f.requestsTo(QStringLiteral("getusersmatchingfr.php")).first();
        QStringList sent;
        for (const auto& [name, value] : r.form)
            sent << name + QLatin1Char('=') + value;
        // aa is T for the first run, where a later run sends F to the other script.
        QCOMPARE(sent, (QStringList{"v=5341", "sc=15551230000", "u=alice",
                                    "p=0123456789abcdef0123456789abcdef", "rp=ref9",
                                    "deviceos=ANDROID", "cl=Ann::12", "aa=T"}));
        // searching stays set until the answer has been handled, so the alert and the screens are
        // looked at after this wait.
        QTRY_VERIFY(!f.s.searching);
        QCOMPARE(f.message(),
                 QStringLiteral("Added 0 contacts to your list, awaiting their approval."));
        // With nobody added, the screen for an empty contact list is shown together with the
        // contact tab.
        QVERIFY(ui::isShown(f.s.noContactsTab));
        QVERIFY(ui::isShown(f.s.contactTab));
    }

    // The added count is read from num="...", a missing one counting as 0.
    void firstRunCount_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("count");
        QTest::newRow("three") << "<r num=\"3\" pnum=\"5\"/>"
                               << "3";
        // pnum contains the letters num, so a plain search for num= would stop inside it and give
        // 5 instead of 12.
        QTest::newRow("pnum first") << "<r pnum=\"5\" num=\"12\"/>"
                                    << "12";
        QTest::newRow("missing") << "<r/>"
                                 << "0";
        QTest::newRow("empty") << "num=\"\" pnum=\"\""
                               << "0";
    }
    void firstRunCount() {
        QFETCH(QString, answer);
        QFETCH(QString, count);
        PhoneFixture f;
        // Calls the handler directly, so the reading of the count is tested without clock, book or
        // request.
        gotuserlistfr(f.s, answer);
        QCOMPARE(
            f.message(),
            QStringLiteral("Added %1 contacts to your list, awaiting their approval.").arg(count));
        QCOMPARE(ui::isShown(f.s.noContactsTab), count == QLatin1String("0"));
    }

    // Later runs go to the matching script; its answer is the directory search's.
    void laterSuggestionsSearch() {
        PhoneFixture f;
        // The answer has the same form as the one for the phone list, but it ends up in the search
        // rows, s.dpslist.
        f.server.answer(QStringLiteral("getusersmatching.php"),
                        QStringLiteral("<users><user id=\"kim\" nname=\"Kim\"/></users>"));
        suggestusers(f.s);
        // The later run waits the same 2 s as the first one.
        f.fp.clock.advance(2000);
        QTRY_COMPARE(f.requestsTo(QStringLiteral("getusersmatching.php")).size(), 1);
        const FakeRequest r = f.requestsTo(QStringLiteral("getusersmatching.php")).first();
        QCOMPARE(r.formValue(QStringLiteral("aa")), QStringLiteral("F"));
        QCOMPARE(r.formValue(QStringLiteral("cl")), QStringLiteral(""));
        QCOMPARE(f.s.searchtype, QStringLiteral("SEARCH"));
        // The directory's answer fills the search rows.
        QTRY_COMPARE(f.s.dpslist.length(), 1);
    }

    // Without a number from the device the profile's mobile number goes as the own number.
    void ownNumberFallsBackToTheProfile() {
        PhoneFixture f;
        f.s.myphonenumber = QStringLiteral("");
        f.s.umphone = QStringLiteral("5559876");
        // Goes straight to the query, past suggestusers, which would ask for the number and clear
        // the profile's one.
        suggestusersquery(f.s);
        QTRY_COMPARE(f.requestsTo(QStringLiteral("getusersmatching.php")).size(), 1);
        // The profile's number is sent as it was entered, with no 1 put in front.
        QCOMPARE(f.requestsTo(QStringLiteral("getusersmatching.php")).first().formValue("sc"),
                 QStringLiteral("5559876"));
    }
};

QTEST_MAIN(PhoneBookTest)
#include "phone_book_test.moc"
