/*
 * Tests how the server's contact answer becomes the master list dpclistControl, and how the
 * lookups read that list. A test either sends the request through the fake server with
 * getcontactlist or hands an answer text to gotcontactlist, and then reads the records and what
 * followed the load: panels, presence poll, avatar pass and options file. A reload builds the
 * records anew but carries the last call and last text of a known contact over. A broken answer
 * must leave the list as it was, while a readable one without contacts empties it.
 */
#include <QGraphicsScene>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "contacts/contact_store.h"
#include "contacts/presence.h"
#include "model/contact_fields.h"
#include "net/request_slot.h"
#include "platform/platform.h"
#include "screens/login_panel.h"
#include "screens/message_panel.h"
#include "screens/no_contacts_panel.h"
#include "screens/phonenumber_panel.h"
#include "screens/search_panel.h"
#include "screens/sh_splash_panel.h"
#include "shell/app_state.h"
#include "support/contact_answers.h"
#include "support/contact_rows.h"
#include "support/contact_view_watch.h"
#include "support/contacts_fixture.h"
#include "ui/stage.h"
#include "ui/visibility.h"

using namespace ozlet;
using test::ContactEntry;
using test::listEntry;

namespace {

namespace cf = contactfield;

// The fields that complete() asks for. A field that is added to loaded records must be added here
// too, or no test notices a record without it.
const QList<QString> kAllFields = {
    cf::Sort,         cf::label,     cf::JovID,      cf::RUserName,    cf::RName,
    cf::Name,         cf::Pic,       cf::LLDate,     cf::Ago,          cf::PhoneNumber,
    cf::MobileNumber, cf::SMSNumber, cf::HomeNumber, cf::OfficeNumber, cf::Status,
    cf::StatusText,   cf::EXIP,      cf::EXPORT,     cf::INIP,         cf::INPORT,
    cf::Secure,       cf::Platform,  cf::SWVer,      cf::POS,          cf::TOS,
    cf::KACounter,    cf::KAType,    cf::LastCall,   cf::LastCallText, cf::LastText,
    cf::LastTextText,
};

// A field counts as present even when its value is empty. The two times must also be of a type
// that converts to qint64, because the code reads them as numbers.
bool complete(const Record& r) {
    for (const QString& f : kAllFields) {
        if (!r.has(f))
            return false;
    }
    return r.value(cf::LastCall).canConvert<qint64>() && r.value(cf::LastText).canConvert<qint64>();
}

// The nickname starts with two blanks on purpose: the loaded record must hold "Ann Lee" without
// them, as namesAndSortKey checks.
ContactEntry annLee(const QString& status) {
    return listEntry(QStringLiteral("17"), QStringLiteral("  Ann Lee"), QStringLiteral("annlee"),
                     status);
}

} // namespace

class ContactStoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theRequestTheServerSees() {
        test::ContactsFixture f;
        // A standing answer serves all three loads of the loop.
        f.server.setStanding(QStringLiteral("contactlistxml.php"),
                             test::FakeReply::answer(test::contactAnswer({annLee("3")})));
        // Each load is finished before the next one begins, so the number of requests goes up by
        // exactly one in each round.
        for (int i = 0; i < 3; ++i) {
            getcontactlist(f.s);
            QTRY_COMPARE(f.requestsTo(QStringLiteral("contactlistxml.php")).size(), i + 1);
            QTRY_VERIFY(f.settled());
        }
        for (const test::FakeRequest& r : f.requestsTo(QStringLiteral("contactlistxml.php"))) {
            QCOMPARE(r.method, QByteArray("POST"));
            QCOMPARE(r.path, QStringLiteral("/client/contactlistxml.php"));
            // The query is a lone r made of digits. Its value isn't predictable, so only its form
            // and its upper limit of 10000 are checked.
            const auto m = QRegularExpression(QStringLiteral("^r=(\\d+)$"))
                               .match(QString::fromLatin1(r.rawQuery));
            QVERIFY2(m.hasMatch(), r.rawQuery.constData());
            QVERIFY(m.captured(1).toInt() <= 10000);
            // Compared as an ordered list, so an added, missing or moved form field fails.
            QCOMPARE(r.form, (QList<QPair<QString, QString>>{
                                 {QStringLiteral("u"), QStringLiteral("alice")},
                                 {QStringLiteral("p"), f.s.epwd},
                                 {QStringLiteral("tz"), QStringLiteral("-5")},
                                 {QStringLiteral("refid"), QStringLiteral("OZLET")}}));
        }
        // The answer went through the slot into the list.
        QCOMPARE(f.field(QStringLiteral("annlee"), cf::JovID), QStringLiteral("17"));
    }

    // Ten thousand contacts make answers past the limit of ordinary ones; the list and the
    // presence poll still take them whole.
    void tenThousandContactsFitTheListAndPresenceSlots() {
        test::ContactsFixture f;
        QList<ContactEntry> list;
        QList<ContactEntry> presence;
        // The text has more than 200 characters, so ten thousand copies come to over two million,
        // which takes both answers past the limit.
        const QString away = QStringLiteral(
            "Out of the office until Monday the 18th, at the trade fair in Brno with the whole "
            "sales team; for anything urgent please call the front desk, who can reach me "
            "between the talks, or write and I will answer in the evening");
        for (int i = 1; i <= 10000; ++i) {
            const QString rid = QString::number(i);
            const QString user = QStringLiteral("user") + rid;
            list.append(listEntry(rid, QStringLiteral("Nick number ") + rid, user)
                            .set(QStringLiteral("statustext"), away));
            // Presence entries carry no name, and each status text ends in the contact's own id.
            // That ending tells a text set by the presence answer from the one the list answer
            // brought.
            presence.append(
                listEntry(rid, QString(), user)
                    .drop(QStringLiteral("name"))
                    .set(QStringLiteral("statustext"), away + QStringLiteral(", back at ") + rid)
                    .set(QStringLiteral("lasec"), QStringLiteral("10")));
        }
        const QString listAnswer = test::contactAnswer(list);
        const QString presenceAnswer = test::contactAnswer(presence, QStringLiteral("statuslist"));
        // Checked first, because with answers below the limit the rest of the test would pass
        // without proving anything.
        QVERIFY(listAnswer.toUtf8().size() > kAnswerLimit);
        QVERIFY(presenceAnswer.toUtf8().size() > kAnswerLimit);
        f.server.setStanding(QStringLiteral("contactlistxml.php"),
                             test::FakeReply::answer(listAnswer));
        f.server.setStanding(QStringLiteral("contactstatusxml.php"),
                             test::FakeReply::answer(presenceAnswer));
        // One call sets off both requests: the loaded list leads to the presence poll, whose
        // answer then overwrites the status texts.
        getcontactlist(f.s);
        // Thirty seconds, as reading ten thousand entries may take longer than the macro's usual
        // wait.
        QTRY_COMPARE_WITH_TIMEOUT(f.s.dpclistControl.length(), 10000, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(f.field(QStringLiteral("user10000"), cf::StatusText),
                                  away + QStringLiteral(", back at 10000"), 30000);
        // The last entry was waited for above; the first one shows that the start of the long
        // answer was applied too.
        QCOMPARE(f.field(QStringLiteral("user1"), cf::StatusText),
                 away + QStringLiteral(", back at 1"));
    }

    void aFailedRequestKeepsTheList() {
        test::ContactsFixture f;
        f.load({annLee("1")});
        const RecordList before = f.s.dpclistControl;
        f.server.fail(QStringLiteral("contactlistxml.php"), 500);
        getcontactlist(f.s);
        QTRY_COMPARE(f.requestsTo(QStringLiteral("contactlistxml.php")).size(), 1);
        // Before the request has settled, the list would be unchanged simply because the failure
        // had not been handled yet.
        QTRY_VERIFY(f.settled());
        QCOMPARE(f.s.dpclistControl.rows(), before.rows());
    }

    void namesAndSortKey_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sort");
        // The sort key is the display name behind one digit: 0 for online, 1 for a phone entry, 9
        // for offline. Sorted as text, online contacts therefore come first and offline ones last.
        QTest::newRow("online") << QStringLiteral("3") << QStringLiteral("Ann Lee ( annlee )")
                                << QStringLiteral("0Ann Lee ( annlee )");
        QTest::newRow("offline") << QStringLiteral("0") << QStringLiteral("Ann Lee ( annlee )")
                                 << QStringLiteral("9Ann Lee ( annlee )");
        // With status 10 the display name is the nickname alone, although this entry has the user
        // name annlee, so "Ann Lee" gives the key "1Ann Lee".
        QTest::newRow("phone entry")
            << QStringLiteral("10") << QStringLiteral("Ann Lee") << QStringLiteral("1Ann Lee");
        // A code the app doesn't know sorts with the offline contacts, yet the record keeps the
        // code as it came.
        QTest::newRow("unknown code")
            << QStringLiteral("12") << QStringLiteral("Ann Lee ( annlee )")
            << QStringLiteral("9Ann Lee ( annlee )");
    }
    void namesAndSortKey() {
        QFETCH(QString, status);
        QFETCH(QString, name);
        QFETCH(QString, sort);
        test::ContactsFixture f;
        f.load({annLee(status)});
        const Record r = f.s.dpclistControl.at(0);
        QCOMPARE(r.str(cf::RUserName), QStringLiteral("annlee"));
        QCOMPARE(r.str(cf::RName), QStringLiteral("Ann Lee"));
        QCOMPARE(r.str(cf::Name), name);
        QCOMPARE(r.str(cf::label), name);
        QCOMPARE(r.str(cf::Sort), sort);
        QCOMPARE(r.str(cf::Status), status);
    }

    void nameWithoutBrackets() {
        test::ContactsFixture f;
        // These entries have just a name and a status, so they also show that a load copes with
        // the other attributes missing.
        f.load({ContactEntry()
                    .set(QStringLiteral("name"), QStringLiteral("  Corner Shop"))
                    .set(QStringLiteral("status"), QStringLiteral("10")),
                ContactEntry()
                    .set(QStringLiteral("name"), QStringLiteral("Bob ( bob )"))
                    .set(QStringLiteral("status"), QStringLiteral("10"))});
        const Record shop = f.s.dpclistControl.at(0);
        // Without brackets in the name there is nothing to take a user name from, and the field
        // stays empty.
        QCOMPARE(shop.str(cf::RUserName), QStringLiteral(""));
        QCOMPARE(shop.str(cf::RName), QStringLiteral("Corner Shop"));
        QCOMPARE(shop.str(cf::Name), QStringLiteral("Corner Shop"));
        // A phone entry's display text is its nickname alone, so it is the whole nickname.
        QCOMPARE(getusername(f.s, QStringLiteral("bob")), QStringLiteral("Bob"));
        // The shop's record has an empty user name, but asking for the empty name must not find
        // it; the answer is the "0" that a stranger gets.
        QCOMPARE(getusername(f.s, QStringLiteral("")), QStringLiteral("0"));
    }

    void everyFieldOfALoadedRecord() {
        test::ContactsFixture f;
        // A value no default would have, so that the 321 found in KACounter below must have come
        // from this counter at the time of the load.
        f.s.blinkercounter = 321;
        f.s.avatarurlR = QStringLiteral("https://img.example/r/");
        f.load({listEntry(QStringLiteral("8"), QStringLiteral("Bo"), QStringLiteral("bo"))});
        const Record r = f.s.dpclistControl.at(0);
        QVERIFY(complete(r));
        QCOMPARE(r.str(cf::JovID), QStringLiteral("8"));
        // The picture address is put together from the base set above, the user name and the
        // extension that the entry's pic attribute gives.
        QCOMPARE(r.str(cf::Pic), QStringLiteral("https://img.example/r/bo.jpg"));
        QCOMPARE(r.str(cf::LLDate), QStringLiteral("2024-03-15 09:00:00"));
        QCOMPARE(r.str(cf::Ago), QStringLiteral("About an hour ago"));
        QCOMPARE(r.str(cf::MobileNumber), QStringLiteral("12125550101"));
        QCOMPARE(r.str(cf::SMSNumber), QStringLiteral("12125550101"));
        QCOMPARE(r.str(cf::PhoneNumber), QStringLiteral(""));
        QCOMPARE(r.str(cf::StatusText), QStringLiteral("Busy"));
        QCOMPARE(r.str(cf::EXIP), QStringLiteral("203.0.113.8"));
        QCOMPARE(r.str(cf::EXPORT), QStringLiteral("40000"));
        QCOMPARE(r.str(cf::INIP), QStringLiteral("192.168.1.8"));
        QCOMPARE(r.str(cf::INPORT), QStringLiteral("41000"));
        QCOMPARE(r.str(cf::Secure), QStringLiteral("T"));
        QCOMPARE(r.str(cf::Platform), QStringLiteral("A"));
        QCOMPARE(r.str(cf::SWVer), QStringLiteral("5341"));
        QCOMPARE(r.str(cf::POS), QStringLiteral("POS-bo"));
        QCOMPARE(r.str(cf::TOS), QStringLiteral(""));
        QCOMPARE(r.str(cf::KACounter), QStringLiteral("321"));
        QCOMPARE(r.str(cf::KAType), QStringLiteral("S"));
        // No earlier record of this contact exists, so both times start at 0 and both texts empty.
        QCOMPARE(r.value(cf::LastCall).toLongLong(), 0);
        QCOMPARE(r.str(cf::LastCallText), QStringLiteral(""));
        QCOMPARE(r.value(cf::LastText).toLongLong(), 0);
        QCOMPARE(r.str(cf::LastTextText), QStringLiteral(""));
    }

    void avatarSecureAndVersion_data() {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("value"); // null: the attribute is missing
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        const QString base = QStringLiteral("https://img.example/r/");
        QTest::newRow("pic png") << "pic"
                                 << "png" << cf::Pic << base + "annlee.png";
        // An empty and an unusable picture type both lead to the shared placeholder, not to a file
        // under the user's name.
        QTest::newRow("pic empty") << "pic"
                                   << "" << cf::Pic << base + "no-avatar2.jpg";
        QTest::newRow("pic swf") << "pic"
                                 << "swf" << cf::Pic << base + "no-avatar2.jpg";
        // Just an exact capital "T" counts as secure. A small "t", another letter or a missing
        // attribute gives "F".
        QTest::newRow("secure t") << "secure"
                                  << "t" << cf::Secure << "F";
        QTest::newRow("secure F") << "secure"
                                  << "F" << cf::Secure << "F";
        QTest::newRow("secure missing") << "secure" << QString() << cf::Secure << "F";
        QTest::newRow("secure T") << "secure"
                                  << "T" << cf::Secure << "T";
        // An empty version and a missing one are both stored as "0", so code that reads the field
        // from a loaded record needn't tell them apart.
        QTest::newRow("swver empty") << "swver"
                                     << "" << cf::SWVer << "0";
        QTest::newRow("swver missing") << "swver" << QString() << cf::SWVer << "0";
    }
    void avatarSecureAndVersion() {
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        test::ContactsFixture f;
        f.s.avatarurlR = QStringLiteral("https://img.example/r/");
        ContactEntry e = annLee("1");
        // Null and empty are different cases here: null takes the attribute out of the entry,
        // while an empty string leaves it there without a value.
        value.isNull() ? e.drop(attribute) : e.set(attribute, value);
        f.load({e});
        QCOMPARE(f.field(QStringLiteral("annlee"), field), expected);
    }

    void numbers_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("stored");
        // Signs, blanks and brackets go and the digits stay: "+1 (212) 555-0199" becomes
        // 12125550199.
        QTest::newRow("plus one, brackets") << "+1 (212) 555-0199"
                                            << "12125550199";
        // The digits are 00420777123456; the two leading zeros come out as 11 and the rest is
        // kept.
        QTest::newRow("00 and a country code") << "00 420 777 123 456"
                                               << "11420777123456";
        QTest::newRow("seven-digit local") << "555-0199"
                                           << "5550199";
        // The digits 10100 are nothing but ones and zeros, which makes no number, so the field
        // ends up empty.
        QTest::newRow("only ones and zeros") << "1-010 0"
                                             << "";
    }
    void numbers() {
        QFETCH(QString, written);
        QFETCH(QString, stored);
        test::ContactsFixture f;
        ContactEntry e = annLee("1");
        // Four attributes fill the five fields checked below, since the mobile number is stored a
        // second time as the SMS number.
        for (const char* a : {"mphone", "pphone", "hphone", "ophone"})
            e.set(QString::fromLatin1(a), written);
        f.load({e});
        for (const QString& field :
             {cf::MobileNumber, cf::SMSNumber, cf::PhoneNumber, cf::HomeNumber, cf::OfficeNumber})
            QCOMPARE(f.field(QStringLiteral("annlee"), field), stored);
    }

    void aReloadKeepsTheLastCallAndText() {
        test::ContactsFixture f;
        f.load({annLee("1"),
                listEntry(QStringLiteral("5"), QStringLiteral("Bob"), QStringLiteral("bob"))});
        Record ann = f.s.dpclistControl.at(0);
        ann.set(cf::LastCall, qint64(1710496800000));
        ann.set(cf::LastCallText, QStringLiteral("Video Call 2 min"));
        ann.set(cf::LastText, qint64(1710496900000));
        ann.set(cf::LastTextText, QStringLiteral("see you"));
        // The record edited above is a copy, so the call and text data reach the list only with
        // this replace.
        f.s.dpclistControl.replace(0, ann);

        // Ann moves from index 0 to index 1 and changes her status text, so her call and text data
        // can survive only if the reload matches contacts and not positions.
        f.load({listEntry(QStringLiteral("9"), QStringLiteral("Cy"), QStringLiteral("cy")),
                annLee("0").set(QStringLiteral("statustext"), QStringLiteral("Away"))});
        QCOMPARE(f.s.dpclistControl.length(), 2);
        const Record kept = f.contact(QStringLiteral("annlee"));
        QCOMPARE(kept.str(cf::StatusText), QStringLiteral("Away"));
        QCOMPARE(kept.value(cf::LastCall).toLongLong(), 1710496800000);
        QCOMPARE(kept.str(cf::LastCallText), QStringLiteral("Video Call 2 min"));
        QCOMPARE(kept.value(cf::LastText).toLongLong(), 1710496900000);
        QCOMPARE(kept.str(cf::LastTextText), QStringLiteral("see you"));
        const Record fresh = f.contact(QStringLiteral("cy"));
        // Cy now stands at the index where ann's data was and must not inherit it.
        QCOMPARE(fresh.value(cf::LastCall).toLongLong(), 0);
        QCOMPARE(fresh.str(cf::LastTextText), QStringLiteral(""));
        // Bob isn't in the second answer, so he is dropped, and looking him up gives an empty
        // record.
        QCOMPARE(f.contact(QStringLiteral("bob")), Record());
    }

    // Two records of one user name: lookups and the reload answer from the first.
    void duplicatesAnswerFromTheFirst() {
        test::ContactsFixture f;
        f.load({listEntry(QStringLiteral("1"), QStringLiteral("First"), QStringLiteral("dup")),
                listEntry(QStringLiteral("2"), QStringLiteral("Second"), QStringLiteral("dup"), "0")
                    .set(QStringLiteral("platform"), QStringLiteral("I"))});
        // The lookups by user name stop at the first record: id 1, "First", status 1, platform A.
        // The second record can still be reached through its own id.
        QCOMPARE(getuserid(f.s, QStringLiteral("dup")), QStringLiteral("1"));
        QCOMPARE(getusername(f.s, QStringLiteral("dup")), QStringLiteral("First"));
        QCOMPARE(getuserstatus(f.s, QStringLiteral("dup")), QStringLiteral("1"));
        QCOMPARE(getuserplatform(f.s, QStringLiteral("dup")), QStringLiteral("A"));
        QCOMPARE(getusernamefromid(f.s, QStringLiteral("2")), QStringLiteral("dup"));

        // The text is written to the second record alone. The reload takes over data from the
        // first one, whose text is empty, so the new record has none.
        Record second = f.s.dpclistControl.at(1);
        second.set(cf::LastTextText, QStringLiteral("from the second"));
        f.s.dpclistControl.replace(1, second);
        f.load({listEntry(QStringLiteral("1"), QStringLiteral("First"), QStringLiteral("dup"))});
        QCOMPARE(f.field(QStringLiteral("dup"), cf::LastTextText), QStringLiteral(""));
    }

    void noTransportKeyBeforePresence() {
        test::ContactsFixture f;
        f.load({annLee("1")});
        // The two answers differ: a known contact without a key gives an empty string, while an
        // unknown user gives "0".
        QCOMPARE(getusertkey(f.s, QStringLiteral("annlee")), QStringLiteral(""));
        QCOMPARE(getusertkey(f.s, QStringLiteral("nobody")), QStringLiteral("0"));
        // The entry has neither a name nor a user name, so the presence answer must find the
        // contact by its rid, 17.
        gotcontactstatus(f.s, test::contactAnswer({ContactEntry()
                                                       .set(QStringLiteral("rid"), "17")
                                                       .set(QStringLiteral("status"), "1")
                                                       .set(QStringLiteral("tos"), "K9")}));
        QCOMPARE(getusertkey(f.s, QStringLiteral("annlee")), QStringLiteral("K9"));
        // The next load starts without it again.
        f.load({annLee("1")});
        QCOMPARE(getusertkey(f.s, QStringLiteral("annlee")), QStringLiteral(""));
    }

    void followUpsOfALoad() {
        test::ContactsFixture f;
        // Both panels are shown first, so that the load has something to hide and the checks below
        // can't pass by default.
        ui::show(f.s.SHSplash);
        ui::show(f.s.messageTab);
        f.s.autolocationupdate = true; // something the options file carries
        // The file must be missing beforehand; only then does finding it later prove that the load
        // wrote it.
        QVERIFY(!f.fp.files.exists(FileStore::Root::AppStorage, f.s.ofile));
        // Has to exist before the load, because it counts the redraws that happen while it
        // watches.
        test::ContactViewWatch views(f.s.contactTab);
        f.load({annLee("1")});
        QCOMPARE(views.builds(), 1);
        QCOMPARE(f.s.contactList->rowCount(), 1);
        const QString options =
            QString::fromUtf8(f.fp.files.read(FileStore::Root::AppStorage, f.s.ofile));
        QVERIFY2(options.contains(QStringLiteral("<options>")), qPrintable(options));
        QVERIFY(!ui::isShown(f.s.SHSplash));
        QVERIFY(!ui::isShown(f.s.messageTab));
        QVERIFY(!ui::isShown(f.s.noContactsTab));
        QCOMPARE(f.sent(QStringLiteral("annlee.jpg")), 0); // no avatar pass
    }

    void avatarPassOnlyAfterARefresh_data() {
        QTest::addColumn<bool>("refresh");
        QTest::newRow("after the refresh control") << true;
        QTest::newRow("any other load") << false;
    }
    void avatarPassOnlyAfterARefresh() {
        QFETCH(bool, refresh);
        test::ContactsFixture f;
        f.s.contactrefresh = refresh;
        // The avatar pass shows itself by the download of the one contact's picture.
        f.load({annLee("1")});
        QCOMPARE(f.sent(QStringLiteral("annlee.jpg")), refresh ? 1 : 0);
        // The load uses the flag up, so the second load adds no download: the count stays at 1
        // after a refresh and at 0 otherwise.
        QVERIFY(!f.s.contactrefresh);
        f.load({annLee("1")});
        QCOMPARE(f.sent(QStringLiteral("annlee.jpg")), refresh ? 1 : 0);
    }

    void whatAnEmptyOrFullListLeadsTo_data() {
        QTest::addColumn<bool>("firstrun");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("search");
        QTest::addColumn<bool>("panel");
        QTest::addColumn<bool>("firstrunAfter");
        // A first run that finds nobody opens the search and leaves the flag set, so the next load
        // is still treated as a first run. Once contacts arrive the flag is cleared, and from then
        // on an empty list shows the panel instead.
        QTest::newRow("first run, nobody") << true << true << true << false << true;
        QTest::newRow("first run, contacts") << true << false << false << false << false;
        QTest::newRow("nobody") << false << true << false << true << false;
        QTest::newRow("contacts") << false << false << false << false << false;
    }
    void whatAnEmptyOrFullListLeadsTo() {
        QFETCH(bool, firstrun);
        QFETCH(bool, empty);
        QFETCH(bool, search);
        QFETCH(bool, panel);
        QFETCH(bool, firstrunAfter);
        test::ContactsFixture f;
        f.s.firstrun = firstrun;
        f.s.autoadd = true; // the first run's suggestions never add on their own
        // Another panel is raised to the top first, so the empty-list panel has to be lifted above
        // it and can't merely happen to be there.
        QWidget* other = f.s.LoginTab;
        ui::show(other);
        ui::raise(other);
        f.load(empty ? QList<ContactEntry>{} : QList<ContactEntry>{annLee("1")});
        QCOMPARE(ui::isShown(f.s.searchTab), search);
        // The suggestions run without auto-add; with no own number they ask for it first.
        QCOMPARE(f.s.autoadd, !search);
        QCOMPARE(ui::isShown(f.s.phonenumberTab), search);
        QCOMPARE(ui::isShown(f.s.noContactsTab), panel);
        if (panel) {
            const ui::StageItem* item = ui::itemOf(f.s.noContactsTab);
            QVERIFY(item != nullptr);
            for (const QGraphicsItem* other : f.stage.designScene()->items()) {
                // Items from OverlayZ upwards are left out, since overlays may lie above the
                // panel. Each other item on the stage must lie below it.
                if (other != item && other->zValue() < ui::Stage::OverlayZ)
                    QVERIFY(other->zValue() < item->zValue());
            }
        }
        QCOMPARE(f.s.firstrun, firstrunAfter);
    }

    void aPushMessagePollsTheActivityOnce() {
        test::ContactsFixture f;
        f.s.recoffline = true;
        f.load({annLee("1")});
        // The flag works for one load: that load clears it and polls the activity, and the second
        // load finds it cleared and leaves the count at 1.
        QVERIFY(!f.s.recoffline);
        QCOMPARE(f.sent(QStringLiteral("activity.php")), 1);
        QTRY_COMPARE(f.requestsTo(QStringLiteral("activity.php")).size(), 1);
        f.load({annLee("1")});
        QCOMPARE(f.sent(QStringLiteral("activity.php")), 1);
    }

    void presencePollAfterANonEmptyLoad_data() {
        QTest::addColumn<bool>("empty");
        QTest::newRow("contacts") << false;
        QTest::newRow("nobody") << true;
    }
    void presencePollAfterANonEmptyLoad() {
        QFETCH(bool, empty);
        test::ContactsFixture f;
        f.load(empty ? QList<ContactEntry>{} : QList<ContactEntry>{annLee("1")});
        // One contact is enough to start the poll, and an empty list must not send any.
        QCOMPARE(f.sent(QStringLiteral("contactstatusxml.php")), empty ? 0 : 1);
        if (!empty)
            QTRY_COMPARE(f.requestsTo(QStringLiteral("contactstatusxml.php")).size(), 1);
    }

    void brokenOrEmptyAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("emptied");
        // The emptied column parts two kinds of answer: markup that can't be read keeps the old
        // list, while an answer that holds no contacts clears it.
        QTest::newRow("cut off") << QStringLiteral("<contacts><contact name=\"x ( x )\" rid")
                                 << false;
        QTest::newRow("two roots") << QStringLiteral("<a/><b/>") << false;
        // This is well-formed XML, yet an answer that defines an entity of its own is refused and
        // the list kept.
        QTest::newRow("entity") << QStringLiteral("<!DOCTYPE c [<!ENTITY e \"x\">]>"
                                                  "<c><contact name=\"&e;\"/></c>")
                                << false;
        // A declaration without a root element counts as broken, unlike an answer with no text at
        // all.
        QTest::newRow("xml declaration only") << QStringLiteral("<?xml version=\"1.0\"?>") << false;
        QTest::newRow("empty") << QStringLiteral("") << true;
        // Text without any markup is taken as a list of nobody, not as a broken answer.
        QTest::newRow("no xml") << QStringLiteral("no contacts") << true;
        QTest::newRow("no entries") << QStringLiteral("<contacts></contacts>") << true;
        // Contacts count only as direct children of the root: the one inside x is not taken, so
        // the list ends up empty.
        QTest::newRow("other children")
            << QStringLiteral("<c><person/><x><contact/></x></c>") << true;
    }
    void brokenOrEmptyAnswers() {
        QFETCH(QString, answer);
        QFETCH(bool, emptied);
        test::ContactsFixture f;
        f.load({annLee("1")});
        // The first load has already polled once. The last check of the test wants the same count,
        // so neither a refused nor an emptied list may poll again.
        QCOMPARE(f.sent(QStringLiteral("contactstatusxml.php")), 1);
        const QList<Record> before = f.s.dpclistControl.rows();
        f.s.pending.clear();
        ui::show(f.s.SHSplash);
        test::ContactViewWatch views(f.s.contactTab);

        gotcontactlist(f.s, answer);

        QCOMPARE(f.s.dpclistControl.isEmpty(), emptied);
        if (!emptied)
            QCOMPARE(f.s.dpclistControl.rows(), before);
        // A refused answer must not even redraw the list; an emptied one redraws it once.
        QCOMPARE(views.builds(), emptied ? 1 : 0);
        QCOMPARE(f.s.contactList->rowCount(), emptied ? 0 : 1);
        // The splash stays up after a broken answer and goes away after an empty one, which counts
        // as a finished load.
        QCOMPARE(ui::isShown(f.s.SHSplash), !emptied);
        QCOMPARE(ui::isShown(f.s.noContactsTab), emptied);
        QCOMPARE(f.sent(QStringLiteral("contactstatusxml.php")), 1);
    }

    void randomAndCutOffAnswers() {
        test::ContactsFixture f;
        QList<ContactEntry> entries;
        for (int i = 0; i < 6; ++i)
            entries.append(listEntry(QString::number(i), QStringLiteral("N") + QString::number(i),
                                     QStringLiteral("u") + QString::number(i),
                                     QString::number(i % 3)));
        const QString whole = test::contactAnswer(entries);
        auto* rng = QRandomGenerator::global();
        for (int i = 0; i < 600; ++i) {
            // The upper bound is exclusive, so adding one lets the uncut answer turn up as well.
            QString answer = whole.left(int(rng->bounded(whole.size() + 1)));
            // The rounds take turns: a third of them just cut the answer, a third also overwrite
            // four places with printable characters, and the last third use up to 79 random
            // characters.
            if (i % 3 == 1 && !answer.isEmpty()) {
                for (int n = 0; n < 4; ++n)
                    answer[int(rng->bounded(answer.size()))] =
                        QChar(char16_t(rng->bounded(0x20, 0x7f)));
            } else if (i % 3 == 2) {
                answer.clear();
                for (int n = int(rng->bounded(80)); n > 0; --n)
                    answer += QChar(char16_t(rng->bounded(1, 0xd7ff)));
            }
            // A copy, since the list itself is changed by the next call.
            const QList<Record> before = f.s.dpclistControl.rows();
            gotcontactlist(f.s, answer);
            const QList<Record>& after = f.s.dpclistControl.rows();
            // An unchanged list means that the answer was refused. If it did change, each record
            // in it must be complete, so no half-read contact may get in.
            if (after == before)
                continue;
            for (const Record& r : after)
                QVERIFY2(complete(r), qPrintable(answer));
        }
        // After 600 damaged answers a whole one must still load all six contacts, which shows that
        // no earlier one left the loader stuck.
        gotcontactlist(f.s, whole);
        QCOMPARE(f.s.dpclistControl.length(), 6);
    }

    // The function to call is given by name and its result as text, so that one table covers
    // lookups returning strings, numbers and booleans.
    void lookups_data() {
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("arg");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, const char* lookup, const QString& arg,
                            const QString& expected) {
            QTest::newRow(name) << QString::fromLatin1(lookup) << arg << expected;
        };
        row("katype", "getuserkatype", "ann", "P");
        // An unknown user gets a fixed default that depends on the lookup, such as "S" here, "P"
        // for the platform and "0" for the status. Callers can't take one value as the mark of a
        // stranger.
        row("katype stranger", "getuserkatype", "zoe", "S");
        row("status", "getuserstatus", "ann", "4");
        row("status stranger", "getuserstatus", "zoe", "0");
        row("platform", "getuserplatform", "ann", "I");
        row("platform stranger", "getuserplatform", "zoe", "P");
        row("id", "getuserid", "ann", "31");
        row("id stranger", "getuserid", "zoe", "0");
        // User names are matched with their case, so "Ann" is a stranger although "ann" is in the
        // list.
        row("id other case", "getuserid", "Ann", "0");
        row("name", "getusername", "ann", "Ann Lee");
        row("name stranger", "getusername", "zoe", "0");
        row("name from id", "getusernamefromid", "31", "ann");
        row("name from unknown id", "getusernamefromid", "99", "");
        row("key", "getuserkey", "ann", "P0S");
        row("key stranger", "getuserkey", "zoe", "0");
        row("tkey", "getusertkey", "ann", "T0S");
        row("tkey stranger", "getusertkey", "zoe", "0");
        row("secure", "getusersecure", "ann", "true");
        row("secure not T", "getusersecure", "bob", "false");
        row("secure stranger", "getusersecure", "zoe", "false");
        // The plain call gives the address stored in the record. With "A" it is built anew from
        // the current base, keeping the file name ann.png, so only the host differs.
        row("pic", "getuserpic", "ann", "https://old.example/r/ann.png");
        row("pic A", "getuserpicA", "ann", "https://new.example/r/ann.png");
        // A stranger's placeholder comes from the full-size base in avatarurl and not from
        // avatarurlR, in both forms of the call.
        row("pic stranger", "getuserpic", "zoe", "https://full.example/no-avatar2.jpg");
        row("pic A stranger", "getuserpicA", "zoe", "https://full.example/no-avatar2.jpg");
        row("ip public", "getuserip", "ann", "203.0.113.4");
        row("port public", "getuserport", "ann", "40004");
        row("ip behind our address", "getuserip", "bob", "192.168.1.5");
        row("port behind our address", "getuserport", "bob", "41005");
        // The port is returned as a number, so an empty text in the record comes out as 0, the
        // same as for a stranger.
        row("empty port", "getuserport", "cy", "0");
        row("ip stranger", "getuserip", "zoe", "");
        row("port stranger", "getuserport", "zoe", "0");
        row("local, same three parts", "islocalIP", "192.168.1.20", "true");
        row("local, third part differs", "islocalIP", "192.168.2.20", "false");
        row("parts joined alike", "islocalIP", "1.21.68.4", "false");
        // An address with fewer than three parts to compare is not local, even if the parts it has
        // agree.
        row("too few parts", "islocalIP", "192.168", "false");
        // The first digit says how many characters to skip after it, and the key is the run of
        // digits that follows. In "2ab731x" the 2 skips "ab", "731" is taken and the x ends it.
        row("key 2ab731x", "getkey", "2ab731x", "731");
        row("key 0731x", "getkey", "0731x", "731");
        row("key 3abc123", "getkey", "3abc123", "123");
        row("key to the end", "getkey", "1x90210", "90210");
        row("key not a digit first", "getkey", "x123", "");
        // The 9 asks to skip more characters than there are, which gives an empty key.
        row("key past the end", "getkey", "9ab", "");
        // One character, the x, is skipped and the next is the letter y, so the run of digits is
        // empty and the later 12 is not looked for.
        row("key letter after skip", "getkey", "1xy12", "");
        row("key empty", "getkey", "", "");
    }
    void lookups() {
        QFETCH(QString, lookup);
        QFETCH(QString, arg);
        QFETCH(QString, expected);
        test::ContactsFixture f;
        f.s.avatarurl = QStringLiteral("https://full.example/");
        // The bases and the stored picture use different hosts, so the result shows which of them
        // a lookup took.
        f.s.avatarurlR = QStringLiteral("https://new.example/r/");
        f.s.localIP = QStringLiteral("192.168.1.7");
        f.s.externalIP = QStringLiteral("198.51.100.7");
        f.s.dpclistControl.append(
            test::ContactRow(QStringLiteral("ann"))
                .jovId(QStringLiteral("31"))
                .name(QStringLiteral("Ann Lee (ann)"))
                .status(QStringLiteral("4"))
                .secure(QStringLiteral("T"))
                .transport(QStringLiteral("P"))
                .external(QStringLiteral("203.0.113.4"), QStringLiteral("40004"))
                .internal(QStringLiteral("10.0.0.4"), QStringLiteral("41004"))
                .with(cf::Platform, QStringLiteral("I"))
                .with(cf::POS, QStringLiteral("P0S"))
                .with(cf::TOS, QStringLiteral("T0S"))
                .with(cf::Pic, QStringLiteral("https://old.example/r/ann.png")));
        // Bob has a small "t" for secure and our own external address, so he serves both the
        // "secure not T" row and the rows behind our address.
        f.s.dpclistControl.append(
            test::ContactRow(QStringLiteral("bob"))
                .secure(QStringLiteral("t"))
                .external(QStringLiteral("198.51.100.7"), QStringLiteral("40005"))
                .internal(QStringLiteral("192.168.1.5"), QStringLiteral("41005")));
        f.s.dpclistControl.append(test::ContactRow(QStringLiteral("cy"))
                                      .external(QStringLiteral("203.0.113.6"), QStringLiteral("")));
        const QHash<QString, std::function<QString(const QString&)>> run = {
            {"getuserkatype", [&](const QString& a) { return getuserkatype(f.s, a); }},
            {"getuserstatus", [&](const QString& a) { return getuserstatus(f.s, a); }},
            {"getuserplatform", [&](const QString& a) { return getuserplatform(f.s, a); }},
            {"getuserid", [&](const QString& a) { return getuserid(f.s, a); }},
            {"getusername", [&](const QString& a) { return getusername(f.s, a); }},
            {"getusernamefromid", [&](const QString& a) { return getusernamefromid(f.s, a); }},
            {"getuserkey", [&](const QString& a) { return getuserkey(f.s, a); }},
            {"getusertkey", [&](const QString& a) { return getusertkey(f.s, a); }},
            {"getusersecure",
             [&](const QString& a) { return QVariant(getusersecure(f.s, a)).toString(); }},
            {"getuserpic", [&](const QString& a) { return getuserpic(f.s, a); }},
            {"getuserpicA",
             [&](const QString& a) { return getuserpic(f.s, a, QStringLiteral("A")); }},
            {"getuserip", [&](const QString& a) { return getuserip(f.s, a); }},
            {"getuserport", [&](const QString& a) { return QString::number(getuserport(f.s, a)); }},
            {"islocalIP", [&](const QString& a) { return QVariant(islocalIP(f.s, a)).toString(); }},
            {"getkey", [](const QString& a) { return getkey(a); }},
        };
        // A misspelled lookup name would otherwise give an empty std::function, and calling that
        // throws instead of failing the row with a message.
        QVERIFY(run.contains(lookup));
        QCOMPARE(run.value(lookup)(arg), expected);
    }

    void islocalIPAgainstAnotherLocalAddress() {
        test::ContactsFixture f;
        f.s.localIP = QStringLiteral("12.1.68.9");
        // The first three parts joined without dots are "12168" for both addresses, 12.1.68 and
        // 1.21.68. They must still count as different networks, so the parts have to be compared
        // one by one.
        QVERIFY(!islocalIP(f.s, QStringLiteral("1.21.68.4")));
        QVERIFY(islocalIP(f.s, QStringLiteral("12.1.68.200")));
    }

    void systemTransport_data() {
        QTest::addColumn<QStringList>("modes");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("expected");
        // One contact that is both direct ("P") and online is enough to make the whole system "P".
        // Code 9 counts as online here.
        QTest::newRow("one direct online") << QStringList{"S", "P"} << QStringList{"1", "9"} << "P";
        // A direct contact that is offline, or a phone entry with code 10 in the next row, doesn't
        // count, and the result falls back to "S".
        QTest::newRow("direct but offline") << QStringList{"P"} << QStringList{"0"} << "S";
        QTest::newRow("direct phone entry") << QStringList{"P"} << QStringList{"10"} << "S";
        QTest::newRow("online through the server") << QStringList{"S"} << QStringList{"3"} << "S";
        QTest::newRow("nobody") << QStringList{} << QStringList{} << "S";
    }
    void systemTransport() {
        QFETCH(QStringList, modes);
        QFETCH(QStringList, codes);
        QFETCH(QString, expected);
        test::ContactsFixture f;
        // The two lists are read in step, one mode and one code for each contact, so a row must
        // give both the same length.
        for (int i = 0; i < modes.size(); ++i)
            f.s.dpclistControl.append(test::ContactRow(QStringLiteral("u") + QString::number(i))
                                          .transport(modes[i])
                                          .status(codes[i]));
        QCOMPARE(checksystemkatype(f.s), expected);
    }
};

QTEST_MAIN(ContactStoreTest)
#include "contact_store_test.moc"
