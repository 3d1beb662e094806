/*
 * Checks how contact presence is requested, merged and redrawn, using a list that starts with one
 * contact, ann. Poll tests build entries from a base entry plus a few changes, wrap them as a
 * server answer and hand them to gotcontactstatus; datagram tests call updatecontactstatus
 * directly. Both then compare the stored record, the number of view builds and the requests sent.
 * The age of a contact's last direct sign of life is the difference between blinkercounter and the
 * record's KACounter, so the fixed starting tick matters to nearly all expected values.
 */
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include "contacts/contact_store.h"
#include "contacts/presence.h"
#include "model/contact_fields.h"
#include "shell/app_state.h"
#include "shell/device_bridge.h"
#include "shell/main_loop.h"
#include "support/contact_answers.h"
#include "support/contact_rows.h"
#include "support/contact_view_watch.h"
#include "support/contacts_fixture.h"

using namespace ozlet;
using test::ContactEntry;

namespace {

namespace cf = contactfield;

// The tables spell this value out: a renewed KACounter is expected as "1000", and 974 or 975 stand
// for 26 or 25 ticks of silence. Changing it means changing those rows too.
constexpr qint32 kNow = 1000;

// A presence entry that repeats what the list holds for ann (rid 17), with a transport key.
ContactEntry presenceOfAnn() {
    // The lasec of 10 is well under the 40 at which the server's silence starts to count, so a row
    // that leaves it alone describes a contact the server still hears.
    return ContactEntry()
        .set(QStringLiteral("rid"), QStringLiteral("17"))
        .set(QStringLiteral("status"), QStringLiteral("1"))
        .set(QStringLiteral("statustext"), QStringLiteral("Busy"))
        .set(QStringLiteral("secure"), QStringLiteral("T"))
        .set(QStringLiteral("platform"), QStringLiteral("A"))
        .set(QStringLiteral("swver"), QStringLiteral("5000"))
        .set(QStringLiteral("exip"), QStringLiteral("203.0.113.17"))
        .set(QStringLiteral("export"), QStringLiteral("40000"))
        .set(QStringLiteral("inip"), QStringLiteral("192.168.1.17"))
        .set(QStringLiteral("inport"), QStringLiteral("41000"))
        .set(QStringLiteral("lasec"), QStringLiteral("10"))
        .set(QStringLiteral("lldate"), QStringLiteral("2024-03-15 09:59:00"))
        .set(QStringLiteral("tos"), QStringLiteral("TK"));
}

// "name=value" pairs over an entry.
ContactEntry with(ContactEntry e, const QStringList& changes) {
    // Each change is split at its first equals sign, so the value may hold further ones, and
    // "EXIP=" gives an empty value. The entry is taken by value, so the caller's own copy stays as
    // it was.
    for (const QString& c : changes)
        e.set(c.section(u'=', 0, 0), c.section(u'=', 1));
    return e;
}

// The app at tick 1000 with ann loaded from the list, then given the fields of a test.
struct Presence : test::ContactsFixture {
    // Pairs are applied in order over the loaded record, so a later pair for the same field wins.
    // The datagram rows rely on this when they append a second EXIP or INIP to a shared list.
    explicit Presence(const QStringList& annFields = {}) {
        s.blinkercounter = kNow;
        // Loaded offline, so the load's own presence poll stays out of the tests.
        s.netconnected = false;
        load({test::listEntry(QStringLiteral("17"), QStringLiteral("Ann"), QStringLiteral("ann"))
                  .set(QStringLiteral("swver"), QStringLiteral("5000"))});
        // The record is edited as a copy, so the changes reach the list only through the replace
        // below.
        Record ann = s.dpclistControl.at(0);
        for (const QString& c : annFields)
            ann.set(c.section(u'=', 0, 0), c.section(u'=', 1));
        s.dpclistControl.replace(0, ann);
        // As the redraw after the load counted them.
        s.onlinecount = 1;
        s.offlinecount = 0;
        // The counting starts here. Clearing and resetting after the load and the replace keeps
        // the setup's own work out of what the tests count, and the connection is switched on
        // last, since getcontactstatus sends nothing without it.
        s.pending.clear();
        views.reset();
        s.netconnected = true;
    }
    // Returns a copy of row 0, so a "before" value taken from it is not touched by a later merge.
    // It is ann only as long as nothing is inserted in front of her.
    Record ann() const { return s.dpclistControl.at(0); }
    int redraws() const { return views.builds(); }
    // The state object belongs to the base class, so it is already built when this member attaches
    // to its tab, and it outlives the watch on destruction.
    test::ContactViewWatch views{s.contactTab};
};

} // namespace

// Qt Test runs each private slot as a test and calls a slot ending in _data first to supply the
// rows for the slot of the same name. Every test builds its own Presence, so no contact or counter
// carries over from one row to the next.
class PresenceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theRequestTheServerSees() {
        Presence f;
        f.s.smcount = 3;
        f.s.dbappversion = QStringLiteral("5341");
        getcontactstatus(f.s);
        QTRY_COMPARE(f.requestsTo(QStringLiteral("contactstatusxml.php")).size(), 1);
        const test::FakeRequest r = f.requestsTo(QStringLiteral("contactstatusxml.php")).first();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QStringLiteral("/client/contactstatusxml.php"));
        // The pattern is anchored at both ends: the query holds the number r and nothing else,
        // while the user name and password hash travel in the form body. The form is compared as a
        // list, so the order of its fields counts too.
        const auto m =
            QRegularExpression(QStringLiteral("^r=(\\d+)$")).match(QString::fromLatin1(r.rawQuery));
        QVERIFY2(m.hasMatch(), r.rawQuery.constData());
        QVERIFY(m.captured(1).toInt() <= 10000);
        QCOMPARE(r.form,
                 (QList<QPair<QString, QString>>{{QStringLiteral("u"), QStringLiteral("alice")},
                                                 {QStringLiteral("p"), f.s.epwd},
                                                 {QStringLiteral("tz"), QStringLiteral("-5")},
                                                 {QStringLiteral("smsg"), QStringLiteral("3")},
                                                 {QStringLiteral("v"), QStringLiteral("5341")}}));
    }

    // Off loopback the poll carries the password hash over https, to the status role's own
    // secure port.
    void theStatusHostIsUpgradedToItsSecurePort() {
        Presence f;
        f.fp.settings.setHost(Settings::Role::Status, QStringLiteral("st.example.com"), 80, 8445);
        f.s.statusurl = QStringLiteral("http://st.example.com/client/");
        // With this slot in place the request can be inspected after the call. The stored url is
        // still the http one; effectiveUrl combines it with the slot's httpsPort, which turns port
        // 80 into https on 8445.
        f.s.gcsxmlString =
            std::make_unique<RequestSlot>(nullptr, nullptr, nullptr); // sends nothing
        getcontactstatus(f.s);
        const RequestSlot& slot = *f.s.gcsxmlString;
        const QString url = effectiveUrl(slot.url, slot.method, slot.vars, slot.httpsPort);
        QVERIFY2(url.startsWith(
                     QStringLiteral("https://st.example.com:8445/client/contactstatusxml.php?r=")),
                 qPrintable(url));
    }

    void noRequestWhileNotConnected() {
        Presence f;
        f.s.netconnected = false;
        getcontactstatus(f.s);
        QCOMPARE(f.sent(QStringLiteral("contactstatusxml.php")), 0);
        // The same call now sends one request, which shows that the zero above came from the flag
        // and not from a setup that could not send at all.
        f.s.netconnected = true;
        getcontactstatus(f.s);
        QCOMPARE(f.sent(QStringLiteral("contactstatusxml.php")), 1);
    }

    // The first two columns are changes over ann's record and over the base entry; status, mode
    // and tick are the expected Status, KAType and KACounter. From version 4900 on, a contact
    // reached through the server (S) is offline once lasec exceeds 40, and a direct one (P) is
    // looked at again once its tick is more than 25 old.
    void merge_data() {
        QTest::addColumn<QStringList>("annFields");
        QTest::addColumn<QStringList>("entry");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("tick");
        QTest::addColumn<bool>("redraw");
        // Ten ticks old at tick 1000, so the check for direct silence stays out of the rows that
        // use it.
        const QString old = QStringLiteral("KACounter=990");
        QTest::newRow("through the server, silent 50 s: offline")
            << QStringList{"KAType=S", old} << QStringList{"lasec=50"} << "0"
            << "S"
            << "990" << true;
        QTest::newRow("through the server, silent 40 s: online")
            << QStringList{"KAType=S", old} << QStringList{"lasec=40"} << "1"
            << "S"
            << "990" << false;
        // Read as 0 the value is below the limit of 40, so a garbled number leaves the contact
        // online.
        QTest::newRow("unreadable lasec counts as 0")
            << QStringList{"KAType=S", old} << QStringList{"lasec=5x"} << "1"
            << "S"
            << "990" << false;
        QTest::newRow("a new public address renews the tick and keeps the mode")
            << QStringList{"KAType=P", old} << QStringList{"exip=203.0.113.99"} << "1"
            << "P"
            << "1000" << false;
        QTest::newRow("a new version renews the tick and redraws")
            << QStringList{"KAType=P", old} << QStringList{"swver=5341"} << "1"
            << "P"
            << "1000" << true;
        // A lasec of 900 would put a newer client offline; at version 4800 the status 1 is taken
        // unchanged.
        QTest::newRow("below 4900 the server's code comes as it is")
            << QStringList{"KAType=S", "SWVer=4800", "KACounter=100"}
            << QStringList{"swver=4800", "lasec=900"} << "1"
            << "S"
            << "100" << false;
        // The tick is 900 old and lasec is 10, which would move a newer direct contact to S. Here
        // mode and tick stay, and only the status changes.
        QTest::newRow("below 4900 offline from the server")
            << QStringList{"KAType=P", "SWVer=4800", "KACounter=100"}
            << QStringList{"swver=4800", "status=0"} << "0"
            << "P"
            << "100" << true;
        // The new key is stored, but a change in it alone does not rebuild the view.
        QTest::newRow("key part alone: no redraw")
            << QStringList{"KAType=P", old} << QStringList{"tos=NEW"} << "1"
            << "P"
            << "990" << false;
        QTest::newRow("status text: redraw")
            << QStringList{"KAType=P", old} << QStringList{"statustext=Out"} << "1"
            << "P"
            << "990" << true;
        QTest::newRow("secure flag: redraw")
            << QStringList{"KAType=P", old} << QStringList{"secure=F"} << "1"
            << "P"
            << "990" << true;
        // 1000 - 974 = 26 ticks is past the limit of 25, while the server heard the contact 10
        // seconds ago. It stays online, switches from P to S and gets a fresh tick.
        QTest::newRow("silent directly, alive on the server")
            << QStringList{"KAType=P", "KACounter=974"} << QStringList{} << "1"
            << "S"
            << "1000" << false;
        // Both paths are silent, 26 ticks directly and 41 on the server, so the contact goes
        // offline. The mode still becomes S, but the tick is not renewed.
        QTest::newRow("silent directly and on the server")
            << QStringList{"KAType=P", "KACounter=974"} << QStringList{"lasec=41"} << "0"
            << "S"
            << "974" << true;
        // The comparisons with 40 are strict on both sides. At exactly 40 the contact is neither
        // moved to the server nor put offline, even though it has been silent directly for 26
        // ticks.
        QTest::newRow("lasec equal to the timeout triggers neither")
            << QStringList{"KAType=P", "KACounter=974"} << QStringList{"lasec=40"} << "1"
            << "P"
            << "974" << false;
        // The limit on direct silence is strict as well: 1000 - 975 = 25 does not pass it, so a
        // lasec of 41 has no effect on a direct contact.
        QTest::newRow("25 ticks is not yet silent")
            << QStringList{"KAType=P", "KACounter=975"} << QStringList{"lasec=41"} << "1"
            << "P"
            << "975" << false;
        // The entry brings a usable address, yet the empty one stored before the merge decides:
        // offline for this poll, with the mode moved to S and the tick renewed.
        QTest::newRow("no stored public address")
            << QStringList{"KAType=P", "EXIP=", old} << QStringList{} << "0"
            << "S"
            << "1000" << true;
    }
    void merge() {
        QFETCH(QStringList, annFields);
        QFETCH(QStringList, entry);
        QFETCH(QString, status);
        QFETCH(QString, mode);
        QFETCH(QString, tick);
        QFETCH(bool, redraw);
        Presence f(annFields);
        const Record before = f.ann();
        const ContactEntry e = with(presenceOfAnn(), entry);
        gotcontactstatus(f.s, test::contactAnswer({e}, QStringLiteral("statuslist")));

        const Record r = f.ann();
        QCOMPARE(r.str(cf::Status), status);
        // Sort is the name behind a rank digit, so "0Ann ( ann )" comes before "9Ann ( ann )" and
        // online contacts sort ahead of offline ones. Status and Sort have to change together.
        QCOMPARE(r.str(cf::Sort), (status == "0" ? "9" : "0") + before.str(cf::Name));
        QCOMPARE(r.str(cf::KAType), mode);
        QCOMPARE(r.str(cf::KACounter), tick);
        QCOMPARE(f.redraws(), redraw ? 1 : 0);
        // Everything else the entry carries is taken as it comes; the rest is kept.
        const QString v = e.xml();
        // The expected values are read back from the entry's own XML, so a row that changes exip
        // or swver needs no extra column. Status is left out because the merge may overrule the
        // server's code.
        for (const auto& [field, attribute] :
             QList<QPair<QString, QString>>{{cf::StatusText, "statustext"},
                                            {cf::Secure, "secure"},
                                            {cf::Platform, "platform"},
                                            {cf::SWVer, "swver"},
                                            {cf::EXIP, "exip"},
                                            {cf::EXPORT, "export"},
                                            {cf::INIP, "inip"},
                                            {cf::INPORT, "inport"},
                                            {cf::TOS, "tos"},
                                            {cf::LLDate, "lldate"}}) {
            const auto m = QRegularExpression(attribute + QStringLiteral("=\"([^\"]*)\"")).match(v);
            QCOMPARE(r.str(field), m.captured(1));
        }
        // The entry has no attribute for this text, so it cannot be compared in the loop above.
        QCOMPARE(r.str(cf::Ago), QStringLiteral("About a minute ago"));
        for (const QString& kept :
             {cf::JovID, cf::RUserName, cf::Name, cf::Pic, cf::POS, cf::MobileNumber, cf::LastCall})
            QCOMPARE(r.value(kept), before.value(kept));
        // One entry against one counted contact, with a known id, gives no reason to reload the
        // list.
        QCOMPARE(f.sent(QStringLiteral("contactlistxml.php")), 0);
    }

    void anEntryLikeTheRecordLeavesItAlone() {
        // The tick is 997 old and lasec is 10, which in the merge table moves a direct contact to
        // S. With TOS set to match, the entry brings nothing new, and then mode and tick stay as
        // they are too.
        Presence f(
            {QStringLiteral("KAType=P"), QStringLiteral("KACounter=3"), QStringLiteral("TOS=TK")});
        const Record before = f.ann();
        gotcontactstatus(f.s, test::contactAnswer({presenceOfAnn()}));
        QCOMPARE(f.ann(), before);
        QCOMPARE(f.redraws(), 0);
    }

    // A stored "0.0.0.0" shows the contact offline once; the next poll takes the code.
    void anUnusableStoredAddressThenTheCode() {
        Presence f({QStringLiteral("KAType=P"), QStringLiteral("EXIP=0.0.0.0")});
        gotcontactstatus(f.s, test::contactAnswer({presenceOfAnn()}));
        QCOMPARE(f.ann().str(cf::Status), QStringLiteral("0"));
        QCOMPARE(f.ann().str(cf::KAType), QStringLiteral("S"));
        QCOMPARE(f.ann().str(cf::EXIP), QStringLiteral("203.0.113.17"));
        // The first poll stored the good address and left the contact on S, so the second one goes
        // by lasec, which is 10, and brings it back online. That makes two redraws, one for each
        // change of status.
        f.s.blinkercounter += 60;
        gotcontactstatus(f.s, test::contactAnswer({presenceOfAnn()}));
        QCOMPARE(f.ann().str(cf::Status), QStringLiteral("1"));
        QCOMPARE(f.ann().str(cf::Sort).left(1), QStringLiteral("0"));
        QCOMPARE(f.redraws(), 2);
    }

    // Each row isolates one cause of a reload. In the first, two entries meet two counted contacts
    // and only id 99 is unknown; in the second every id is known, 17 appearing twice, and only the
    // count of five against four disagrees.
    void reloadInsteadOfRedraw_data() {
        QTest::addColumn<QStringList>("rids");
        QTest::addColumn<int>("counted");
        QTest::newRow("an id the list lacks") << QStringList{"17", "99"} << 2;
        QTest::newRow("five entries, four counted")
            << QStringList{"17", "18", "19", "20", "17"} << 4;
    }
    void reloadInsteadOfRedraw() {
        QFETCH(QStringList, rids);
        QFETCH(int, counted);
        Presence f;
        for (const char* rid : {"18", "19", "20"})
            f.s.dpclistControl.append(test::ContactRow(QStringLiteral("u") + rid)
                                          .jovId(QString::fromLatin1(rid))
                                          .status(QStringLiteral("0")));
        // The two counters are set by hand so that their sum is the row's counted value, whatever
        // number of rows the list holds.
        f.s.onlinecount = 1;
        f.s.offlinecount = counted - 1;
        QList<ContactEntry> entries;
        for (const QString& rid : rids)
            entries.append(with(presenceOfAnn(), {QStringLiteral("rid=") + rid,
                                                  QStringLiteral("statustext=Changed")}));
        gotcontactstatus(f.s, test::contactAnswer(entries));
        // Known contacts are merged all the same; the reload redraws.
        QCOMPARE(f.ann().str(cf::StatusText), QStringLiteral("Changed"));
        // A changed status text alone would redraw, as the merge table shows, but a poll that asks
        // for a reload leaves the drawing to it.
        QCOMPARE(f.redraws(), 0);
        QCOMPARE(f.sent(QStringLiteral("contactlistxml.php")), 1);
    }

    // Ids found in one poll are found again in the next, wherever the list moved them between.
    void aPollAfterTheListChangedReachesEachContact() {
        Presence f;
        f.s.dpclistControl.append(
            test::ContactRow(QStringLiteral("bob")).jovId(QStringLiteral("18")).record());
        // Takes pairs such as "17:Ann one". The counters are set to add up to the number of
        // entries, so a reload in this test can only come from an id the list does not hold.
        const auto poll = [&f](const QStringList& idsAndTexts) {
            QList<ContactEntry> entries;
            for (const QString& pair : idsAndTexts)
                entries.append(
                    with(presenceOfAnn(), {QStringLiteral("rid=") + pair.section(u':', 0, 0),
                                           QStringLiteral("statustext=") + pair.section(u':', 1)}));
            f.s.onlinecount = 1;
            f.s.offlinecount = int(entries.size()) - 1;
            gotcontactstatus(f.s, test::contactAnswer(entries));
        };
        // Finds the row by user name on every call, because the insert below shifts ann to row 1
        // and bob to row 2.
        const auto textOf = [&f](const char* user) {
            const int row = f.s.dpclistControl.indexOf(cf::RUserName, QString::fromLatin1(user));
            return f.s.dpclistControl.at(row).str(cf::StatusText);
        };
        poll({"17:Ann one", "18:Bob one"});
        QCOMPARE(textOf("ann"), QStringLiteral("Ann one"));
        QCOMPARE(textOf("bob"), QStringLiteral("Bob one"));

        // Someone new in front of both.
        f.s.dpclistControl.insert(
            0, test::ContactRow(QStringLiteral("cy")).jovId(QStringLiteral("19")).record());
        poll({"17:Ann two", "18:Bob two", "19:Cy two"});
        QCOMPARE(textOf("ann"), QStringLiteral("Ann two"));
        QCOMPARE(textOf("bob"), QStringLiteral("Bob two"));
        QCOMPARE(textOf("cy"), QStringLiteral("Cy two"));

        // Bob's record now carries another id: his old one is someone the list lacks.
        const int bob = f.s.dpclistControl.indexOf(cf::RUserName, QStringLiteral("bob"));
        // Only the id changes and the row stays put, so a position remembered for id 18 would
        // still lead to bob.
        Record renamed = f.s.dpclistControl.at(bob);
        renamed.set(cf::JovID, QStringLiteral("20"));
        f.s.dpclistControl.replace(bob, renamed);
        poll({"17:Ann three", "20:Bob three", "19:Cy three"});
        QCOMPARE(textOf("bob"), QStringLiteral("Bob three"));
        QCOMPARE(f.sent(QStringLiteral("contactlistxml.php")), 0);
        // One entry against a count of one, so the unknown id alone causes the reload. Bob keeps
        // his text, which shows that 18 no longer leads to his record.
        poll({"18:Nobody"});
        QCOMPARE(textOf("bob"), QStringLiteral("Bob three"));
        QCOMPARE(f.sent(QStringLiteral("contactlistxml.php")), 1);
    }

    // The server's presence never matches its list: one reload per presence interval.
    void aServerThatKeepsDisagreeing() {
        Presence f;
        // The tick starts from 0 here, so the 60 second interval runs from the beginning rather
        // than from the usual 1000.
        f.s.blinkercounter = 0;
        f.s.statusint = 60;
        f.server.setStanding(
            QStringLiteral("contactlistxml.php"),
            test::FakeReply::answer(test::contactAnswer({test::listEntry(
                QStringLiteral("17"), QStringLiteral("Ann"), QStringLiteral("ann"))})));
        // Its presence also names someone its list never holds.
        f.server.setStanding(
            QStringLiteral("contactstatusxml.php"),
            test::FakeReply::answer(test::contactAnswer(
                {presenceOfAnn(), with(presenceOfAnn(), {QStringLiteral("rid=18")})})));
        const auto lists = [&f] {
            return int(f.requestsTo(QStringLiteral("contactlistxml.php")).size());
        };
        const auto polls = [&f] {
            return int(f.requestsTo(QStringLiteral("contactstatusxml.php")).size());
        };
        getcontactlist(f.s);
        // The load polls, the poll disagrees and reloads, that load polls again, and there it
        // stops.
        QTRY_COMPARE(polls(), 2);
        // Reaching the expected number of polls is not enough, since another request could still
        // be under way. The list loads are counted only once everything has come to rest.
        QTRY_VERIFY(f.settled());
        QCOMPARE(lists(), 2);

        startBlinker(f.s);
        f.fp.clock.advance(59 * 1000);
        QTRY_VERIFY(f.settled());
        QCOMPARE(polls(), 2);
        f.fp.clock.advance(1000);
        // The 60th second brings poll three, whose disagreement loads the list a third time, and
        // that load makes poll four, which may not reload again. Each further minute therefore
        // adds two polls and one list load.
        QTRY_COMPARE(polls(), 4);
        QTRY_VERIFY(f.settled());
        QCOMPARE(lists(), 3);
        f.fp.clock.advance(60 * 1000);
        QTRY_COMPARE(polls(), 6);
        QTRY_VERIFY(f.settled());
        QCOMPARE(lists(), 4);
    }

    void aBrokenAnswerOnlyMarksTheLinkConnected() {
        Presence f;
        f.s.netconnected = false;
        f.s.localIP = QStringLiteral("10.1.1.1");
        const Record before = f.ann();
        const QString cut = test::contactAnswer({with(presenceOfAnn(), {"status=0"})});
        // Losing five characters leaves the document unclosed. The entry says status 0, so an
        // unchanged record proves that nothing of it was merged, although the connection flag and
        // the local address were still updated.
        gotcontactstatus(f.s, cut.left(cut.size() - 5));
        QVERIFY(f.s.netconnected);
        QCOMPARE(f.s.localIP, findIPAddress(f.s));
        QCOMPARE(f.ann(), before);
        QCOMPARE(f.redraws(), 0);
        gotcontactstatus(f.s, QStringLiteral(""));
        QCOMPARE(f.ann(), before);
        QCOMPARE(f.sent(QStringLiteral("contactlistxml.php")), 0);
    }

    void aFailedPollChangesNothing() {
        Presence f;
        f.s.netconnected = true;
        const Record before = f.ann();
        f.server.fail(QStringLiteral("contactstatusxml.php"), 503);
        getcontactstatus(f.s);
        // Waiting for the request to arrive and then for things to settle makes sure the 503 has
        // been handled before the record is compared.
        QTRY_COMPARE(f.requestsTo(QStringLiteral("contactstatusxml.php")).size(), 1);
        QTRY_VERIFY(f.settled());
        QVERIFY(f.s.netconnected);
        QCOMPARE(f.ann(), before);
    }

    void randomAndCutOffAnswers() {
        Presence f;
        f.s.onlinecount = 1;
        // Two entries for the same contact with different status and address, so an answer cut
        // between them or altered in one has something to change in the record.
        const QString whole = test::contactAnswer(
            {with(presenceOfAnn(), {"status=3", "exip=198.18.0.1"}), presenceOfAnn()});
        const QStringList fields = f.ann().fieldNames();
        auto* rng = QRandomGenerator::global();
        for (int i = 0; i < 600; ++i) {
            // The length runs from 0 to the whole size, both included, so an empty and a complete
            // answer can occur. Odd rounds also overwrite three characters with printable ASCII;
            // the check for emptiness keeps the index valid.
            QString answer = whole.left(int(rng->bounded(whole.size() + 1)));
            if (i % 2 && !answer.isEmpty()) {
                for (int n = 0; n < 3; ++n)
                    answer[int(rng->bounded(answer.size()))] =
                        QChar(char16_t(rng->bounded(0x20, 0x7f)));
            }
            f.s.blinkercounter = 10000; // every reload allowed
            gotcontactstatus(f.s, answer);
            // The content is random, so only what must hold for any input is checked: the list
            // keeps its one row and the record gains or loses no field.
            QCOMPARE(f.s.dpclistControl.length(), 1);
            QCOMPARE(f.ann().fieldNames(), fields);
        }
    }

    // The payload is status, version and secure flag separated by bars: "1|5341|T" gives Status 1,
    // SWVer 5341 and Secure T. The redraw flag is true just where Status changes; unlike in a
    // poll, a new version alone does not redraw.
    void datagram_data() {
        QTest::addColumn<QStringList>("annFields");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("expected"); // changed fields; empty: nothing changes
        QTest::addColumn<bool>("redraw");
        const QStringList ann{"INIP=192.168.1.20", "INPORT=41000", "EXIP=203.0.113.5",
                              "EXPORT=40000",      "Status=1",     "Secure=F",
                              "KAType=S",          "KACounter=900"};
        // What an accepted "1|5341|T" changes in the record above, whose version is still 5000
        // from the load: version, secure flag, mode and a tick renewed from 900 to 1000.
        const QStringList fresh{"SWVer=5341", "Secure=T", "KAType=P", "KACounter=1000"};
        // Behind our own public address (198.51.100.7) the contact is reached inside.
        const QStringList behindUs = ann + QStringList{"EXIP=198.51.100.7"};
        // The contact shares our public address, so the sender is matched against INIP and the
        // port it used, 6000, replaces INPORT.
        QTest::newRow("ping from inside")
            << behindUs << "ann"
            << "1|5341|T"
            << "192.168.1.20" << 6000 << "P" << (QStringList{"INPORT=6000"} + fresh) << false;
        QTest::newRow("ping from inside, was offline")
            << (behindUs + QStringList{"Status=0", "Sort=9Ann ( ann )"}) << "ann"
            << "1|5341|T"
            << "192.168.1.20" << 6000 << "P"
            << (QStringList{"INPORT=6000", "Status=1", "Sort=0Ann ( ann )"} + fresh) << true;
        // The sender must equal the stored inside address; sharing the subnet is not enough, and
        // the whole datagram is dropped.
        QTest::newRow("ping from inside, another inside address")
            << (behindUs + QStringList{"INIP=192.168.1.21"}) << "ann"
            << "1|5341|T"
            << "192.168.1.20" << 6000 << "P" << QStringList{} << false;
        QTest::newRow("behind us on another subnet")
            << (behindUs + QStringList{"INIP=10.4.0.20"}) << "ann"
            << "1|5341|T"
            << "10.4.0.20" << 6000 << "P" << (QStringList{"INPORT=6000"} + fresh) << false;
        // For a contact behind our own public address that address is no valid sender; only the
        // inside one counts.
        QTest::newRow("behind us, from its public address")
            << behindUs << "ann"
            << "1|5341|T"
            << "198.51.100.7" << 6000 << "P" << QStringList{} << false;
        // The sender equals INIP, but the contact's public address is not ours, so the same
        // private address belongs to some other network and is not accepted.
        QTest::newRow("elsewhere, from an address in our subnet")
            << ann << "ann"
            << "1|5341|T"
            << "192.168.1.20" << 6000 << "P" << QStringList{} << false;
        // For a contact elsewhere the sender is matched against EXIP, and it is EXPORT that takes
        // the new port, 7000 in place of 40000.
        QTest::newRow("ping from the public address")
            << ann << "ann"
            << "1|5341|T"
            << "203.0.113.5" << 7000 << "P" << (QStringList{"EXPORT=7000"} + fresh) << false;
        QTest::newRow("ping from another public address")
            << ann << "ann"
            << "1|5341|T"
            << "203.0.113.6" << 7000 << "P" << QStringList{} << false;
        // Mode P arrives for a record on S, but with status 0 and nothing else new the record is
        // not written at all.
        QTest::newRow("offline, nothing different: not even the mode")
            << (ann + QStringList{"Status=0", "Sort=9Ann ( ann )"}) << "ann"
            << "0|5000|F"
            << "203.0.113.5" << 40000 << "P" << QStringList{} << false;
        // A status of 0 is no sign of life: version and mode are taken, while KACounter stays at
        // 900.
        QTest::newRow("offline with a new version keeps the tick")
            << ann << "ann"
            << "0|5341|F"
            << "203.0.113.5" << 40000 << "P"
            << QStringList{"Status=0", "Sort=9Ann ( ann )", "SWVer=5341", "KAType=P"} << true;
        QTest::newRow("phone code")
            << ann << "ann"
            << "10|5341|T"
            << "203.0.113.5" << 40000 << "P"
            << (QStringList{"Status=10", "Sort=1Ann ( ann )"} + fresh) << true;
        // The code is stored as it came, but it has no rank of its own, so Sort keeps its leading
        // 0.
        QTest::newRow("unknown code keeps the prefix")
            << ann << "ann"
            << "x|5341|T"
            << "203.0.113.5" << 40000 << "P" << (QStringList{"Status=x"} + fresh) << true;
        QTest::newRow("two fields") << ann << "ann"
                                    << "1|5341"
                                    << "203.0.113.5" << 40000 << "P" << QStringList{} << false;
        QTest::newRow("no fields") << ann << "ann"
                                   << ""
                                   << "203.0.113.5" << 40000 << "P" << QStringList{} << false;
        QTest::newRow("not a contact") << ann << "zoe"
                                       << "1|5341|T"
                                       << "203.0.113.5" << 40000 << "P" << QStringList{} << false;
        // The payload repeats what is stored; only the mode argument differs, and that alone
        // switches KAType and renews the tick.
        QTest::newRow("the keepalive moves it to the server")
            << (ann + QStringList{"KAType=P", "SWVer=5341", "Secure=T"}) << "ann"
            << "1|5341|T"
            << "203.0.113.5" << 40000 << "S" << QStringList{"KAType=S", "KACounter=1000"} << false;
    }
    void datagram() {
        QFETCH(QStringList, annFields);
        QFETCH(QString, user);
        QFETCH(QString, payload);
        QFETCH(QString, from);
        QFETCH(int, port);
        QFETCH(QString, mode);
        QFETCH(QStringList, expected);
        QFETCH(bool, redraw);
        Presence f(annFields);
        f.s.localIP = QStringLiteral("192.168.1.7");
        // Three hours pass so that the text in Ago would come out differently if rewritten. An
        // accepted datagram must refresh it, and a dropped one must leave the old text in place.
        f.fp.clock.setNow(f.fp.clock.now().addSecs(3 * 3600));
        Record want = f.ann();
        for (const QString& c : expected)
            want.set(c.section(u'=', 0, 0), c.section(u'=', 1));
        if (!expected.isEmpty())
            want.set(cf::Ago, QStringLiteral("About 4 hours ago"));

        updatecontactstatus(f.s, user, payload, from, port, mode, QStringLiteral("ignored"));

        // The whole record is compared, so a change to any field the row does not name fails the
        // test as well.
        QCOMPARE(f.ann(), want);
        QCOMPARE(f.redraws(), redraw ? 1 : 0);
    }

    void randomPayloadsNeverMoveAContact() {
        Presence f({QStringLiteral("INIP=192.168.1.20"), QStringLiteral("EXIP=203.0.113.5")});
        f.s.localIP = QStringLiteral("192.168.1.7");
        const QStringList fields = f.ann().fieldNames();
        auto* rng = QRandomGenerator::global();
        // Includes both stored addresses, so part of the payloads get past the sender check, along
        // with a stranger and texts that are not IPv4 addresses.
        const QStringList sources{"192.168.1.20", "203.0.113.5", "203.0.113.6", "", "::1", "x"};
        for (int i = 0; i < 2000; ++i) {
            QString payload;
            // Up to 15 characters, about one in four a bar, so payloads with three fields do turn
            // up. The ports below run from -5 to 69999, past both ends of the valid range.
            for (int n = int(rng->bounded(16)); n > 0; --n)
                payload +=
                    rng->bounded(4) == 0 ? QChar(u'|') : QChar(char16_t(rng->bounded(1, 0x7f)));
            updatecontactstatus(f.s, QStringLiteral("ann"), payload,
                                sources.at(int(rng->bounded(sources.size()))),
                                int(rng->bounded(-5, 70000)), QStringLiteral("P"));
            QCOMPARE(f.s.dpclistControl.length(), 1);
            QCOMPARE(f.ann().fieldNames(), fields);
            // A datagram may change the ports, never the addresses, since those decide which
            // senders are accepted next time.
            QCOMPARE(f.ann().str(cf::INIP), QStringLiteral("192.168.1.20"));
            QCOMPARE(f.ann().str(cf::EXIP), QStringLiteral("203.0.113.5"));
        }
    }

    void transportOfOneOrEveryContact() {
        Presence f({QStringLiteral("KAType=P")});
        f.s.dpclistControl.append(
            test::ContactRow(QStringLiteral("bob")).transport(QStringLiteral("P")));
        f.s.dpclistControl.append(
            test::ContactRow(QStringLiteral("bob")).transport(QStringLiteral("P")));
        // A copy of the three rows that is edited alongside the list, so each comparison also
        // covers the rows a call should have left alone.
        QList<Record> want = f.s.dpclistControl.rows();

        // Two rows carry the name bob, and only the first, at index 1, changes.
        updatecontactprotocol(f.s, QStringLiteral("bob"), QStringLiteral("S"));
        want[1].set(cf::KAType, QStringLiteral("S"));
        QCOMPARE(f.s.dpclistControl.rows(), want);

        updatecontactprotocol(f.s, QStringLiteral("zoe"));
        QCOMPARE(f.s.dpclistControl.rows(), want);

        updatecontactprotocol(f.s, QStringLiteral(""), QStringLiteral("S"));
        for (Record& r : want)
            r.set(cf::KAType, QStringLiteral("S"));
        QCOMPARE(f.s.dpclistControl.rows(), want);
        // The transport mode is not shown in the view, so none of these calls rebuilds it.
        QCOMPARE(f.redraws(), 0);
    }
};

// Supplies the main function that runs the slots. The include below brings in the meta-object code
// that Q_OBJECT needs, because the class is defined in this source file and not in a header.
QTEST_MAIN(PresenceTest)
#include "presence_test.moc"
