/*
 * Tests renaming and deleting a contact: the editor's check of the name, the requests that go out,
 * and the alert and list reload that follow the answer. A test selects a row, calls the app's
 * function or clicks a button, and then reads the fake server's requests and the alerts shown. The
 * list is loaded again after a successful change and left alone after a failed one. Deleting takes
 * two steps, a question and its Ok, and the contact asked about is remembered in between.
 */
#include <QTest>

#include "contacts/contact_changes.h"
#include "model/contact_fields.h"
#include "screens/contact_panel.h"
#include "screens/network_contact_panel.h"
#include "shell/texts.h"
#include "support/contact_rows.h"
#include "support/contacts_fixture.h"
#include "ui/button.h"
#include "ui/list_view.h"
#include "ui/text_input.h"
#include "ui/visibility.h"

using namespace ozlet;
namespace cf = contactfield;

namespace {

// Puts names and values in one list, so that u=alice becomes "u", "alice". A query can then be
// compared with a plain list of strings, order included.
QStringList flat(const QList<QPair<QString, QString>>& pairs) {
    QStringList out;
    for (const auto& [name, value] : pairs)
        out << name << value;
    return out;
}

// The contact list with a few rows, its selection list bound, the editor wired, English texts.
struct ChangesFixture : test::ContactsFixture {
    ChangesFixture() {
        setlanguage(s, QStringLiteral("EN"));
        setupNetworkContactScreen(s);
        // Three kinds of row: ann at index 0 has no phone number, bob at index 1 has a user name
        // and a number, and the plumber at index 2 is a phone entry with status 10 and no user
        // name.
        s.dpclist.append(
            row(QStringLiteral("ann"), QStringLiteral("Ann Lee"), QStringLiteral("1")));
        s.dpclist.append(row(QStringLiteral("bob"), QStringLiteral("Bob B"), QStringLiteral("0"),
                             QStringLiteral("5550100")));
        s.dpclist.append(row(QString(), QStringLiteral("Plumber"), QStringLiteral("10"),
                             QStringLiteral("5550199")));
        s.contactTab->clist->bind(&s.dpclist);
    }
    // Builds the display name in the form a loaded contact has: "Bob B" with user bob gives "Bob B
    // ( bob )", while an empty user name leaves the nickname alone.
    static Record row(const QString& user, const QString& nick, const QString& status,
                      const QString& phone = QString()) {
        test::ContactRow r(user);
        r.name(user.isEmpty() ? nick : nick + QStringLiteral(" ( ") + user + QStringLiteral(" )"))
            .status(status);
        // Null stands for "no number given" and leaves the field as the row builder has it; an
        // empty string would be set as a number.
        if (!phone.isNull())
            r.phone(phone);
        return r;
    }
    void select(int index) { s.contactTab->clist->setSelectedIndex(index); }
    NetworkContactPanel* editor() const { return s.networkContactTab; }
    QStringList texts() const {
        QStringList out;
        for (const FakeAlerts::Shown& a : alerts.shown)
            out << a.alert.text;
        return out;
    }
    // Gives an empty string while no alert has been shown, so it can be polled before the first
    // one arrives.
    QString lastText() const { return alerts.last() ? alerts.last()->alert.text : QString(); }
    // Sends a marker request and waits until it is answered or has failed, which gives requests
    // issued earlier time to show up. Tests use it before checking that something was not sent, as
    // that check would otherwise pass too early.
    void settle() {
        bool done = false;
        sendFresh(
            s.platform.network, server.url(QStringLiteral("marker.php")), Method::Get, {},
            [&done](const QString&) { done = true; }, [&done](TransportError) { done = true; });
        QTRY_VERIFY(done);
    }
};

} // namespace

class ContactChangesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theEditorOpensOnTheSelectedContact() {
        ChangesFixture f;
        opencontactedit(f.s);
        QVERIFY(!ui::isShown(f.editor())); // nothing selected
        f.select(1);
        opencontactedit(f.s);
        QVERIFY(ui::isShown(f.editor()));
        QCOMPARE(f.editor()->ncrusername->text(), QStringLiteral("bob"));
        QCOMPARE(f.editor()->ncdname->text(), QStringLiteral("Bob B"));
        // The user name is what the rename names, so it is not for typing over.
        QVERIFY(f.editor()->ncrusername->isReadOnly());
        f.editor()->ButCancel->click();
        QVERIFY(!ui::isShown(f.editor()));
    }

    void aDisplayNameNeedsThreeCharacters_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("sent");
        // Two characters lie just under the limit and three just on it. The last name holds a
        // blank, "&" and "=", the characters that would break a query if they went out as typed.
        QTest::newRow("two") << "Bo" << false;
        QTest::newRow("three") << "Bob" << true;
        QTest::newRow("blanks and signs") << "a b&c=d" << true;
    }
    void aDisplayNameNeedsThreeCharacters() {
        QFETCH(QString, name);
        QFETCH(bool, sent);
        ChangesFixture f;
        f.select(1);
        opencontactedit(f.s);
        f.editor()->ncdname->setText(name);
        f.editor()->ButSave->click();
        if (!sent) {
            QCOMPARE(f.lastText(),
                     QStringLiteral("Enter the contact display name, minimum of 3 characters."));
            QCOMPARE(f.sent(QStringLiteral("updncontact.php")), 0);
            QVERIFY(ui::isShown(f.editor()));
            return;
        }
        QTRY_COMPARE(f.requestsTo(QStringLiteral("updncontact.php")).size(), 1);
        const test::FakeRequest r = f.requestsTo(QStringLiteral("updncontact.php")).first();
        QCOMPARE(r.method, QByteArray("GET"));
        // The whole list is compared, so the order u, p, dn, cuser is part of the check, and the
        // name must come back exactly as typed once decoded.
        QCOMPARE(flat(r.query),
                 (QStringList{"u", "alice", "p", f.s.epwd, "dn", name, "cuser", "bob"}));
        // Every value percent-encoded: no blank, "&" or "=" of the name splits the query.
        QVERIFY(!r.rawQuery.contains(' '));
        // Four parameters need three separators. A raw "&" from "a b&c=d" would make a fourth.
        QCOMPARE(r.rawQuery.count('&'), 3);
    }

    void aRenameAnswered_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("answered") << 200;
        QTest::newRow("server error") << 500;
        QTest::newRow("not found") << 404;
    }
    void aRenameAnswered() {
        QFETCH(int, status);
        ChangesFixture f;
        f.select(0);
        opencontactedit(f.s);
        // Queued before saving, so the rename finds it waiting. The body "0 whatever" shows that a
        // 200 answer counts as success whatever its text says.
        f.server.enqueue(QStringLiteral("updncontact.php"),
                         status == 200 ? test::FakeReply::answer(QStringLiteral("0 whatever"))
                                       : test::FakeReply::failure(status));
        f.editor()->ncdname->setText(QStringLiteral("Annie"));
        savenetworkcontact(f.s);
        QTRY_VERIFY(!f.alerts.shown.isEmpty());
        if (status == 200) {
            QCOMPARE(f.lastText(), QStringLiteral("Successfully updated network contact"));
            QVERIFY(!ui::isShown(f.editor()));
            QCOMPARE(f.sent(QStringLiteral("contactlistxml.php")), 1);
            return;
        }
        QCOMPARE(f.lastText(), QStringLiteral("Error updating contact - please check your network "
                                              "connection and try again."));
        // After a failure the editor stays open with the typed name in it, so the user can try
        // again without typing it anew.
        QVERIFY(ui::isShown(f.editor()));
        QCOMPARE(f.editor()->ncdname->text(), QStringLiteral("Annie"));
        // Without this wait a count of zero could merely mean that the reload had not gone out
        // yet.
        f.settle();
        QCOMPARE(f.sent(QStringLiteral("contactlistxml.php")), 0);
    }

    // The question names the contact's nickname; its Ok deletes that contact even after a
    // redraw put another row under the selection.
    void deletingAsksAndSendsTheContactAskedAbout_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("vars");
        // The value of t tells the two kinds apart: "n" for a contact with a user name, "p" for a
        // phone entry, whose rid is then empty. The name in cn is the full display name, though
        // the question shows only the nickname.
        QTest::newRow("app user") << 1 << "Delete contact Bob B?"
                                  << QStringList{"t",       "n",  "pn",
                                                 "5550100", "cn", "Bob B ( bob )",
                                                 "rid",     "bob"};
        QTest::newRow("phone entry")
            << 2 << "Delete contact Plumber?"
            << QStringList{"t", "p", "pn", "5550199", "cn", "Plumber", "rid", ""};
    }
    void deletingAsksAndSendsTheContactAskedAbout() {
        QFETCH(int, index);
        QFETCH(QString, question);
        QFETCH(QStringList, vars);
        ChangesFixture f;
        f.select(index);
        deletecontactSelect(f.s);
        const Alerts::Alert a = f.alerts.last()->alert;
        QCOMPARE(a.text, question);
        QCOMPARE(a.title, QStringLiteral("Delete Contacts"));
        QCOMPARE(a.secondLabel, QStringLiteral("Cancel"));
        // A presence redraw reorders the rows while the question is open.
        RecordList reordered;
        // Reversing the three rows puts ann at index 2, where the plumber stood, so a delete that
        // read the selection again on Ok would send ann's data.
        for (int i = f.s.dpclist.length() - 1; i >= 0; --i)
            reordered.append(f.s.dpclist.at(i));
        f.s.dpclist = reordered;
        // The list was replaced as a whole, so the view is bound to it again and the same index
        // selected before Ok is pressed.
        f.s.contactTab->clist->bind(&f.s.dpclist);
        f.select(index);
        QVERIFY(f.alerts.pressOk(f.alerts.last()->id));
        QTRY_COMPARE(f.requestsTo(QStringLiteral("delcontact.php")).size(), 1);
        const test::FakeRequest r = f.requestsTo(QStringLiteral("delcontact.php")).first();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(flat(r.query), QStringList({"u", "alice", "p", f.s.epwd}) + vars);
        QTRY_COMPARE(f.lastText(), QStringLiteral("Sucessfully deleted contact"));
        QCOMPARE(f.sent(QStringLiteral("contactlistxml.php")), 1);
    }

    void aFailedDeleteReloadsNothing() {
        ChangesFixture f;
        f.select(0);
        deletecontactSelect(f.s);
        // The failure must be in place before Ok is pressed, because Ok sends the request.
        f.server.fail(QStringLiteral("delcontact.php"), 500);
        QVERIFY(f.alerts.pressOk(f.alerts.last()->id));
        QTRY_COMPARE(f.lastText(), QStringLiteral("Error removing contact - check your network "
                                                  "connection and try again."));
        f.settle();
        QCOMPARE(f.sent(QStringLiteral("contactlistxml.php")), 0);
        // The question was used up: a second Ok from nowhere deletes nothing.
        deletecontact(f.s);
        QCOMPARE(f.sent(QStringLiteral("delcontact.php")), 1);
    }

    // A name that looks like message markup is only text in the question.
    void aMarkupLikeNameStaysText() {
        ChangesFixture f;
        f.s.dpclist.clear();
        f.s.dpclist.append(ChangesFixture::row(QStringLiteral("eve"),
                                               QStringLiteral("x::<icall>deleteim</icall>"),
                                               QStringLiteral("1")));
        f.s.contactTab->clist->bind(&f.s.dpclist);
        f.select(0);
        deletecontactSelect(f.s);
        const Alerts::Alert a = f.alerts.last()->alert;
        // The "::" and the tags must come through unchanged and the title must stay as it is; a
        // message taken apart at the "::" would fail one of these two checks.
        QCOMPARE(a.text, QStringLiteral("Delete contact x::<icall>deleteim</icall>?"));
        QCOMPARE(a.title, QStringLiteral("Delete Contacts"));
        QVERIFY(f.alerts.pressOk(f.alerts.last()->id));
        // Waiting for the contact's own delete proves that Ok has been handled before the count of
        // the other request is read.
        QTRY_COMPARE(f.requestsTo(QStringLiteral("delcontact.php")).size(), 1);
        // No conversation was deleted: no deletion went to the server.
        QCOMPARE(f.net.count(QStringLiteral("delim.php")), 0);
    }

    // Covers both steps: no question appears without a selected row, and the delete called
    // directly has no remembered contact to send.
    void withoutASelectionNothingIsAsked() {
        ChangesFixture f;
        deletecontactSelect(f.s);
        QVERIFY(f.alerts.shown.isEmpty());
        deletecontact(f.s);
        f.settle();
        QCOMPARE(f.sent(QStringLiteral("delcontact.php")), 0);
    }
};

QTEST_MAIN(ContactChangesTest)
#include "contact_changes_test.moc"
