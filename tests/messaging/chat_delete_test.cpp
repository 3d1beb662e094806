/*
 * Tests that deleting chat lines, or a whole conversation, changes the local log and what is sent
 * to the other party. Tests that need app state build their own fixture, write logs into it and
 * call the deletion functions or drive the delete screen, then compare the remaining log lines
 * with the recorded requests. The user's own deletions go out as delimmsg.php for single lines or
 * delim.php for a conversation. Deletions asked for by a peer arrive through processdelimmsg,
 * gotactivity or deleteim with "auto". Request counts are compared straight after a call, while
 * the received form is awaited with the QTRY macros, because it needs the event loop.
 */
#include <QRandomGenerator>
#include <QtTest>

#include "link/activity.h"
#include "link/escape.h"
#include "model/log_pick_fields.h"
#include "recents_fixture.h"
#include "screens/logsdelete_panel.h"
#include "screens/toast_panel.h"
#include "shell/router.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/visibility.h"
#include "widgets/picker_rows.h"

using namespace ozlet;
using namespace ozlet::test;
namespace lf = logpickfield;

namespace {

// The trailing spaces, blank line and indent are deliberate: the list shows this text tidied,
// while the log must keep it exactly as written. It is one entry although it contains newlines.
const QString kOld = QStringLiteral("me: (at 5-DEC-25 9:00) hello  \n\n   there  ");
// The head is "alice (at", without the colon that the sender's own form "alice: (at" has. Matching
// has to accept both heads for the same writer.
const QString kMid = QStringLiteral("alice (at 5-DEC-25 9:01) hi");
const QString kNew = QStringLiteral("alice (at 5-DEC-25 9:02) third");

// Builds one entry of a peer's deletion list, such as "<msg>alice::" followed by the escaped line
// and "</msg>". Only the line is escaped, so the tags and the "::" stay readable as separators;
// entries are joined by plain concatenation.
QString item(const QString& sender, const QString& line) {
    return QStringLiteral("<msg>") + sender + QStringLiteral("::") + escape(line) +
           QStringLiteral("</msg>");
}

// Adds the two texts that the confirmation shows as its title and second button. They are set here
// because nothingCheckedSendsNothing compares the alert with these exact words.
struct Fixture : RecentsFixture {
    Fixture() {
        s.delimhistorytitle = QStringLiteral("Delete Chat Files");
        s.cancel = QStringLiteral("Cancel");
    }

    // Alice's conversation of three lines, the two newest unread, on the delete screen.
    void openAlice() {
        // The list is written oldest first, the reverse of the order in which the screen shows it,
        // so index 0 here is row 2 there.
        writeLog(QStringLiteral("alice"),
                 {kOld, QStringLiteral("<unread>") + kMid, QStringLiteral("<unread>") + kNew});
        openlogdelete(s, QStringLiteral("alice"));
    }

    // Asks as the screen's button does and says Ok.
    void confirm(const QString& kind) {
        // Counting first proves that the call raised exactly one new question; otherwise last()
        // could be an earlier alert and the wrong one would be answered. QtTest's check macros
        // return from the function they stand in, so a failure here leaves this helper and the
        // calling test carries on.
        const int before = int(alerts.shown.size());
        deletelogdeleteASK(s, kind);
        QCOMPARE(int(alerts.shown.size()), before + 1);
        QVERIFY(alerts.pressOk(alerts.last()->id));
    }

    QString toast() const { return s.toastTab->toastTitle->text(); }
};

} // namespace

// QtTest runs each private slot as a test, except that a slot ending in _data supplies rows to the
// slot of the same name. No state is kept in the class, so the order of the tests does not matter.
class ChatDeleteTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openingListsTheLinesNewestFirst() {
        Fixture f;
        f.openAlice();
        QVERIFY(ui::isShown(f.s.logsdeleteTab));
        QCOMPARE(f.s.logsdeleteTab->dcname->text(), QStringLiteral("alice"));
        QCOMPARE(f.s.dploglist.length(), 3);
        const auto row = [&f](int i) { return f.s.dploglist.at(i); };
        QCOMPARE(row(0).str(lf::User), QStringLiteral("alice (at 5-DEC-25 9:02)"));
        QCOMPARE(row(0).str(lf::Msg), QStringLiteral("third"));
        // The raw form includes the newline that separates this line from the one before it. It
        // marks the start of the entry, so deletion can take the separator along and cannot hit
        // the middle of another line.
        QCOMPARE(row(0).str(lf::EMsg), escape(QStringLiteral("\n") + kNew));
        QCOMPARE(row(1).str(lf::Msg), QStringLiteral("hi"));
        QCOMPARE(row(2).str(lf::User), QStringLiteral("me: (at 5-DEC-25 9:00)"));
        // Each part is trimmed and the blank line dropped: "hello  \n\n   there  " is shown as
        // "hello\nthere".
        QCOMPARE(row(2).str(lf::Msg), QStringLiteral("hello\nthere"));
        // The oldest line has nothing before it, so its raw form has no leading newline. Its inner
        // and trailing blanks are kept, because the tidied text would no longer match the log.
        QCOMPARE(row(2).str(lf::EMsg), escape(kOld));
        for (int i = 0; i < 3; ++i)
            QVERIFY(!row(i).value(lf::checked).toBool());
        // The widget is checked as well as the model behind it, since a filled model alone would
        // not prove that the rows are on the screen.
        QCOMPARE(f.s.msgList->rowCount(), 3);
        QCOMPARE(f.s.msgList->item(0)->user(), QStringLiteral("alice (at 5-DEC-25 9:02)"));
        // Opening reads the conversation: the marks are gone, the lines stay.
        QVERIFY(!f.fileBytes(f.logPath(QStringLiteral("alice"))).contains("<unread>"));
        QCOMPARE(f.logLines(QStringLiteral("alice")), (QStringList{kOld, kMid, kNew}));
    }

    // The question is asked even with no line ticked, and Ok then changes nothing: the log is
    // whole, neither script is requested and the screen stays open.
    void nothingCheckedSendsNothing() {
        Fixture f;
        f.openAlice();
        f.confirm(QStringLiteral("SELECTED"));
        QCOMPARE(f.alerts.last()->alert.title, QStringLiteral("Delete Chat Files"));
        QCOMPARE(f.alerts.last()->alert.secondLabel, QStringLiteral("Cancel"));
        QCOMPARE(f.alerts.last()->alert.text,
                 QStringLiteral("Are you sure you want to delete the selected messages? (This "
                                "will also delete these messages on alice's device.)"));
        QCOMPARE(f.logLines(QStringLiteral("alice")), (QStringList{kOld, kMid, kNew}));
        QCOMPARE(f.net.count(QStringLiteral("delimmsg.php")), 0);
        QCOMPARE(f.net.count(QStringLiteral("delim.php")), 0);
        QVERIFY(ui::isShown(f.s.logsdeleteTab));
    }

    void checkedLinesGoBothWays() {
        Fixture f;
        f.openAlice();
        // The newest ticked as the user does it: a hold in its box column.
        QTest::mousePress(f.s.msgList, Qt::LeftButton, {}, QPoint(440, 45));
        // The clock is moved by hand between press and release, so the gesture counts as a hold
        // without the test having to wait.
        f.fp.clock.advance(200);
        QTest::mouseRelease(f.s.msgList, Qt::LeftButton, {}, QPoint(440, 45));
        // The tick has to reach both places: the deletion works from the list's data, and the user
        // sees the widget's row.
        QVERIFY(f.s.dploglist.at(0).value(lf::checked).toBool());
        QVERIFY(f.s.msgList->item(0)->checked());
        // Row 2 is ticked once and row 1 twice, so the second call on row 1 clears it again. With
        // row 0 ticked by mouse, rows 0 and 2 are deleted and kMid is left.
        selectmsgfromlist(f.s, 2, 420, 40);
        selectmsgfromlist(f.s, 1, 420, 40);
        selectmsgfromlist(f.s, 1, 420, 40); // and back off
        Q_EMIT f.s.logsdeleteTab->DeleteSelected->released();
        QVERIFY(f.alerts.pressOk(f.alerts.last()->id));
        QCOMPARE(f.logLines(QStringLiteral("alice")), QStringList{kMid});
        // Two ticked lines make one request, not one for each line.
        QCOMPARE(f.net.count(QStringLiteral("delimmsg.php")), 1);
        QTRY_COMPARE(f.sentTo(QStringLiteral("delimmsg.php")).size(), 1);
        const FakeRequest r = f.sentTo(QStringLiteral("delimmsg.php")).value(0);
        QCOMPARE(r.formValue(QStringLiteral("u")), QStringLiteral("me"));
        QCOMPARE(r.formValue(QStringLiteral("p")), f.s.epwd);
        QCOMPARE(r.formValue(QStringLiteral("wu")), QStringLiteral("alice"));
        // The entries follow the order on the screen, newest first. kNew is sent without the
        // leading newline its row holds, because that belongs to this log's layout. No sender is
        // named either; bothSidesLoseTheSameLine shows the name being put in on the way to the
        // peer.
        QCOMPARE(r.formValue(QStringLiteral("m")), QStringLiteral("<msg>") + escape(kNew) +
                                                       QStringLiteral("</msg><msg>") +
                                                       escape(kOld) + QStringLiteral("</msg>"));
        // The answer closes the screen.
        QTRY_VERIFY(!ui::isShown(f.s.logsdeleteTab));
        QVERIFY(f.s.dploglist.isEmpty());
    }

    // Ticking every line has the same effect as deleting the conversation: the log file goes and
    // delim.php is requested in place of a list of lines. The screen is already closed when
    // confirm returns, unlike after a partial deletion, which waits for the answer.
    void everyLineCheckedDeletesTheConversation() {
        Fixture f;
        f.openAlice();
        for (int i = 0; i < 3; ++i)
            selectmsgfromlist(f.s, i, 420, 40);
        f.confirm(QStringLiteral("SELECTED"));
        // A null check is stricter than an empty one: a log that was merely emptied to non-null,
        // zero-length bytes would fail here.
        QVERIFY(f.fileBytes(f.logPath(QStringLiteral("alice"))).isNull());
        QVERIFY(!ui::isShown(f.s.logsdeleteTab));
        QCOMPARE(f.net.count(QStringLiteral("delim.php")), 1);
        QCOMPARE(f.net.count(QStringLiteral("delimmsg.php")), 0);
        QTRY_COMPARE(f.sentTo(QStringLiteral("delim.php")).size(), 1);
        QCOMPARE(f.sentTo(QStringLiteral("delim.php")).value(0).formValue(QStringLiteral("wu")),
                 QStringLiteral("alice"));
    }

    void deleteAllAsksWithTheName() {
        Fixture f;
        f.openAlice();
        // Bob gets a log so that a deletion aimed at the wrong party would show up as a lost line.
        f.writeLog(QStringLiteral("bob"), {QStringLiteral("bob: (at 5-DEC-25 9:00) keep")});
        Q_EMIT f.s.logsdeleteTab->DeleteAll->released();
        // While the question is open a peer's event names another party.
        f.s.rwuser = QStringLiteral("bob");
        QVERIFY(f.alerts.pressOk(f.alerts.last()->id));
        // The shared rwuser named bob when Ok was pressed, yet his log is untouched. The answer
        // must act on the party the question was about, not on whatever rwuser holds by then.
        QCOMPARE(f.logLines(QStringLiteral("bob")).size(), 1);
        QCOMPARE(f.alerts.last()->alert.text,
                 QStringLiteral("Are you sure you want to delete ALL the conversation with "
                                "alice? (This will also delete your conversation on alice's "
                                "device.)"));
        QVERIFY(f.fileBytes(f.logPath(QStringLiteral("alice"))).isNull());
        QVERIFY(!ui::isShown(f.s.logsdeleteTab));
        QTRY_COMPARE(f.sentTo(QStringLiteral("delim.php")).size(), 1);
        const FakeRequest r = f.sentTo(QStringLiteral("delim.php")).value(0);
        QCOMPARE(r.formValue(QStringLiteral("u")), QStringLiteral("me"));
        QCOMPARE(r.formValue(QStringLiteral("p")), f.s.epwd);
        QCOMPARE(r.formValue(QStringLiteral("wu")), QStringLiteral("alice"));
    }

    // The connection is dropped after the screen is open and a line is ticked, so the refusal
    // comes from the delete step itself. Its alert replaces the confirmation, and pressing Ok on
    // it must not start the deletion.
    void offlineIsRefused() {
        Fixture f;
        f.openAlice();
        f.s.netconnected = false;
        selectmsgfromlist(f.s, 0, 420, 40);
        deletelogdeleteASK(f.s, QStringLiteral("SELECTED"));
        QCOMPARE(f.alerts.last()->alert.text,
                 QStringLiteral("You must be connected to the network to delete messages."));
        QVERIFY(f.alerts.pressOk(f.alerts.last()->id));
        QCOMPARE(f.logLines(QStringLiteral("alice")), (QStringList{kOld, kMid, kNew}));
        QCOMPARE(f.net.scripts.size(), 0);
    }

    void failedRequestKeepsTheLocalDeletion() {
        Fixture f;
        f.writeLog(QStringLiteral("alice"), {kOld});
        // The failure is arranged before the call, so the request meets a 503 answer.
        f.server.fail(QStringLiteral("delim.php"), 503);
        // deleteim is given no name; it takes the party from rwuser, which therefore has to be set
        // first.
        f.s.rwuser = QStringLiteral("alice");
        deleteim(f.s);
        // This is checked before the answer has been waited for: the local log goes at once and a
        // failed request does not bring it back. The toast then tells the user that only the other
        // device still has the conversation.
        QVERIFY(f.fileBytes(f.logPath(QStringLiteral("alice"))).isNull());
        QTRY_COMPARE(f.toast(),
                     QStringLiteral("Not deleted on alice's device: the network could not be "
                                    "reached."));
    }

    void wholeLinesOnly_data() {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("left");
        // The wanted text also opens the first line, "hi there". The leading newline rules that
        // place out, so only the second line goes.
        QTest::newRow("prefix of a longer line") << "a: (at 1) hi there\na: (at 1) hi"
                                                 << "\na: (at 1) hi"
                                                 << "a: (at 1) hi there";
        // Without a leading newline the match is at the start of the log. The newline after the
        // entry has to go too, or the remaining log would begin with an empty line.
        QTest::newRow("oldest") << "a: (at 1) x\na: (at 2) y\na: (at 3) z"
                                << "a: (at 1) x"
                                << "a: (at 2) y\na: (at 3) z";
        QTest::newRow("newest") << "a: (at 1) x\na: (at 2) y\na: (at 3) z"
                                << "\na: (at 3) z"
                                << "a: (at 1) x\na: (at 2) y";
        // The entry's own leading newline is removed with it, and the one after it stays to
        // separate the two neighbours.
        QTest::newRow("middle") << "a: (at 1) x\na: (at 2) y\na: (at 3) z"
                                << "\na: (at 2) y"
                                << "a: (at 1) x\na: (at 3) z";
        QTest::newRow("one line") << "a: (at 1) x"
                                  << "a: (at 1) x"
                                  << "";
        // "a: (at 1)" starts the log but is followed by " x", not by the end of a line, so it
        // counts as no match and the log comes back unchanged.
        QTest::newRow("not there") << "a: (at 1) x"
                                   << "a: (at 1)"
                                   << "a: (at 1) x";
        QTest::newRow("empty") << "a: (at 1) x"
                               << ""
                               << "a: (at 1) x";
    }
    void wholeLinesOnly() {
        QFETCH(QString, log);
        QFETCH(QString, line);
        QFETCH(QString, left);
        QCOMPARE(deletemsgentry(log, line), left);
    }

    // The line a prefix of another: deleting it from the screen leaves the longer one whole.
    void prefixLineOnTheScreen() {
        Fixture f;
        const QString longer = QStringLiteral("alice (at 5-DEC-25 9:01) hi there");
        // kMid is the newer line and so becomes row 0, the one ticked below. Its whole text,
        // ending in "hi", is also the beginning of the older line.
        f.writeLog(QStringLiteral("alice"), {longer, kMid});
        openlogdelete(f.s, QStringLiteral("alice"));
        selectmsgfromlist(f.s, 0, 420, 40);
        f.confirm(QStringLiteral("SELECTED"));
        QCOMPARE(f.logLines(QStringLiteral("alice")), QStringList{longer});
    }

    // One line of the open chat: out of the log, and to the peer without the zero fill.
    void chatScreenLine() {
        Fixture f;
        const QString mine = QStringLiteral("me: (at 5-DEC-25 9:03) oops");
        f.writeLog(QStringLiteral("alice"), {QStringLiteral("<unread>") + kMid, mine});
        // deleteimselected receives only the line; the party and the kind of deletion come from
        // these two fields, so they must be set before the call.
        f.s.delmsguser = QStringLiteral("alice");
        f.s.deletetype = QStringLiteral("SELECTED");
        // Two zero characters are appended as fill. They have to be cut before the log is
        // searched, where the stored line has none, and before escaping, which would send them as
        // %00.
        deleteimselected(f.s, QStringLiteral("im"), mine + QChar(0) + QChar(0));
        QCOMPARE(f.logLines(QStringLiteral("alice")), QStringList{kMid});
        QTRY_COMPARE(f.sentTo(QStringLiteral("delimmsg.php")).size(), 1);
        const QString m =
            f.sentTo(QStringLiteral("delimmsg.php")).value(0).formValue(QStringLiteral("m"));
        QCOMPARE(m, QStringLiteral("<msg>") + escape(mine) + QStringLiteral("</msg>"));
        QVERIFY(!m.contains(QStringLiteral("%00")));
    }

    // Removing the only line left takes the conversation route even though the kind is "SELECTED":
    // the file is deleted and delim.php is requested, as when every line is ticked on the delete
    // screen.
    void chatScreenLastLineDeletesTheConversation() {
        Fixture f;
        f.writeLog(QStringLiteral("alice"), {kMid});
        f.s.delmsguser = QStringLiteral("alice");
        f.s.deletetype = QStringLiteral("SELECTED");
        deleteimselected(f.s, QStringLiteral("im"), kMid);
        QVERIFY(f.fileBytes(f.logPath(QStringLiteral("alice"))).isNull());
        QCOMPARE(f.net.count(QStringLiteral("delim.php")), 1);
        QCOMPARE(f.net.count(QStringLiteral("delimmsg.php")), 0);
    }

    // Three items of two senders, worked off one at a time, with one rebuild of the shown chats.
    void peersItemsWorkedOff() {
        Fixture f;
        const QString aliceOne = QStringLiteral("alice: (at 5-DEC-25 9:00) one");
        const QString aliceTwo = QStringLiteral("alice (at 5-DEC-25 9:01) two");
        // Has the same text as aliceTwo but another writer, so it must survive the item that
        // deletes alice's "two".
        const QString mineTwo = QStringLiteral("me: (at 5-DEC-25 9:02) two");
        const QString bobThree = QStringLiteral("bob: (at 5-DEC-25 9:03) three");
        const QString bobFour = QStringLiteral("bob: (at 5-DEC-25 9:04) four");
        f.writeLog(QStringLiteral("alice"),
                   {aliceOne, QStringLiteral("<unread>") + aliceTwo, mineTwo});
        f.writeLog(QStringLiteral("bob"), {bobThree, bobFour});
        f.s.chloadedinit = true;
        navigateto(f.s, QStringLiteral("callhistory"));
        int changes = 0;
        const int listening = f.s.dpchlist.bind([&changes] { ++changes; });
        getimfilelist(f.s);
        // The number of notifications for one rebuild is measured, not assumed. Three items must
        // afterwards cause the same number, which shows that the list is rebuilt once at the end
        // and not after each item.
        const int oneRebuild = changes;
        changes = 0;
        // The sender's own forms: a sent line and a received one, with the zero fill.
        processdelimmsg(
            f.s, item(QStringLiteral("alice"), aliceOne) + item(QStringLiteral("bob"), bobThree) +
                     item(QStringLiteral("alice"), QStringLiteral("alice: (at "
                                                                  "5-DEC-25 9:01) two") +
                                                       QChar(0)));
        QCOMPARE(changes, oneRebuild);
        // The listener writes to the local counter, which is destroyed before the fixture, so it
        // is removed while both still exist.
        f.s.dpchlist.unbind(listening);
        QCOMPARE(f.logLines(QStringLiteral("alice")), QStringList{mineTwo});
        QCOMPARE(f.logLines(QStringLiteral("bob")), QStringList{bobFour});
        QCOMPARE(f.s.delimmsg, QStringLiteral(""));
    }

    void theDatedLineGoes_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("left");
        // Both stored lines have the same writer and text, so only the date can tell them apart:
        // 9:30 removes the second and leaves the 9:00 one.
        QTest::newRow("its date") << "5-DEC-25 9:30"
                                  << "alice: (at 5-DEC-25 9:00) ok";
        // A date that matches neither line does not void the request, since the two phones may
        // have dated the line differently. Writer and text then decide, and one line goes, not
        // both; here it is the 9:00 one.
        QTest::newRow("no such date") << "4-DEC-25 8:00"
                                      << "alice: (at 5-DEC-25 9:30) ok";
    }
    void theDatedLineGoes() {
        QFETCH(QString, date);
        QFETCH(QString, left);
        Fixture f;
        f.writeLog(QStringLiteral("alice"), {QStringLiteral("alice: (at 5-DEC-25 9:00) ok"),
                                             QStringLiteral("alice: (at 5-DEC-25 9:30) ok")});
        processdelimmsg(f.s, item(QStringLiteral("alice"),
                                  QStringLiteral("alice: (at ") + date + QStringLiteral(") ok")));
        QCOMPARE(f.logLines(QStringLiteral("alice")), QStringList{left});
    }

    // Only the sender's own line goes, and only a contact's request counts.
    void othersLinesStay() {
        Fixture f;
        const QString mine = QStringLiteral("me: (at 5-DEC-25 9:00) same");
        const QString hers = QStringLiteral("alice: (at 5-DEC-25 9:00) same");
        // Same date and same text, so the writer's name is the only difference between the two
        // lines.
        f.writeLog(QStringLiteral("alice"), {mine, hers});
        f.writeLog(QStringLiteral("zed"), {QStringLiteral("zed: (at 5-DEC-25 9:00) same")});
        // Three requesters in one list: zed is no contact and his item is dropped, the item in the
        // user's own name removes nothing, and alice's removes her line. The refused items do not
        // stop the later one from being handled.
        processdelimmsg(
            f.s, item(QStringLiteral("zed"), QStringLiteral("zed: (at 5-DEC-25 9:00) same")) +
                     item(QStringLiteral("me"), mine) + item(QStringLiteral("alice"), hers));
        QCOMPARE(f.logLines(QStringLiteral("alice")), QStringList{mine});
        QCOMPARE(f.logLines(QStringLiteral("zed")).size(), 1);
        // A whole-conversation request of a stranger is dropped too.
        f.s.rwuser = QStringLiteral("zed");
        // "auto" marks a deletion asked for by the peer. It passes the same contact check: zed's
        // log stays, while the same call for alice deletes hers.
        deleteim(f.s, QStringLiteral("auto"));
        QCOMPARE(f.logLines(QStringLiteral("zed")).size(), 1);
        f.s.rwuser = QStringLiteral("alice");
        deleteim(f.s, QStringLiteral("auto"));
        QVERIFY(f.fileBytes(f.logPath(QStringLiteral("alice"))).isNull());
        // Deletions made at a peer's request are not sent back to that peer; otherwise the two
        // sides would go on asking each other.
        QCOMPARE(f.net.scripts.size(), 0);
    }

    // An item names the line's writer: the requester's own line or the user's line to it, each
    // removing exactly its own line even when both say the same.
    void itemsNameTheirWriter_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("left");
        const QString mine = QStringLiteral("me: (at 5-DEC-25 9:00) ok");
        const QString hers = QStringLiteral("alice: (at 5-DEC-25 9:01) ok");
        // The name before "::" is who asks, the one after it is who wrote the line. Alice may ask
        // for a line the user wrote to her, and her own line with the same text stays.
        QTest::newRow("the user's line") << "alice::" + mine << QStringList{hers};
        QTest::newRow("her line") << "alice::" + hers << QStringList{mine};
        // The test adds only the outermost tags, so the row supplies the closing and opening tag
        // between its two items itself.
        QTest::newRow("both") << "alice::" + mine + "</msg><msg>alice::" + hers << QStringList{};
        // The log has her line at 9:01 and the item says 9:03. Writer and text still find it, and
        // the user's line with the same text is not taken instead.
        QTest::newRow("her line, her own date")
            << "alice::alice: (at 5-DEC-25 9:03) ok" << QStringList{mine};
        // Bob is neither the requester nor the user, so his name matches no line here, although
        // date and text equal those of the user's line.
        QTest::newRow("a third writer")
            << "alice::bob: (at 5-DEC-25 9:00) ok" << QStringList{mine, hers};
        QTest::newRow("another text")
            << "alice::me: (at 5-DEC-25 9:00) ok?" << QStringList{mine, hers};
    }
    void itemsNameTheirWriter() {
        // This local hides the helper function of the same name, so the tags are put on by hand
        // below.
        QFETCH(QString, item);
        QFETCH(QStringList, left);
        Fixture f;
        f.writeLog(QStringLiteral("alice"), {QStringLiteral("me: (at 5-DEC-25 9:00) ok"),
                                             QStringLiteral("alice: (at 5-DEC-25 9:01) ok")});
        processdelimmsg(f.s, QStringLiteral("<msg>") + item + QStringLiteral("</msg>"));
        QCOMPARE(f.logLines(QStringLiteral("alice")), left);
    }

    // Alice's app deletes lines on her side; the server hands her list to us, and each of her
    // items takes the same line out of our copy, dated and headed as our phone wrote it.
    void bothSidesLoseTheSameLine() {
        Fixture f;
        const QString mine = QStringLiteral("me: (at 5-DEC-25 9:00) ok");
        // Every line here has a partner in alice's log further down. The first two are dated a
        // minute apart from hers and share the text "ok", so neither the date nor the text alone
        // identifies them.
        f.writeLog(QStringLiteral("alice"), {mine, QStringLiteral("alice (at 5-DEC-25 9:02) ok"),
                                             QStringLiteral("me: (at 5-DEC-25 9:04) later")});

        // A second app state in the same process plays the other phone. It is pointed at the same
        // fake server, which is how the test gets hold of what she sends.
        PanelsFixture alice;
        pointOperatorBasesAt(alice.fp.settings, f.server);
        setStartValues(alice.s);
        alice.s.user = QStringLiteral("alice");
        alice.s.epwd = QStringLiteral("alice-hash");
        alice.s.mkey = ChatFixture::aliceKey();
        alice.s.loggedin = true;
        alice.s.netconnected = true;
        alice.s.dpclistControl.append(ContactRow(QStringLiteral("me")));
        const QString mineAtHers = QStringLiteral("me: (at 5-DEC-25 9:01) ok");
        const QString hersAtHers = QStringLiteral("alice: (at 5-DEC-25 9:01) ok");
        QStringList hers;
        // The third line is never deleted. Without it her second deletion would empty the log and
        // go out through delim.php, and there would be no second list to relay.
        for (const QString& line :
             {mineAtHers, hersAtHers, QStringLiteral("me: (at 5-DEC-25 9:04) later")})
            hers.append(encryptLogLine(alice.s, line));
        // Her log is written directly, with each line encrypted under her own state, because the
        // first fixture's log belongs to the other user.
        QVERIFY(alice.fp.files.write(FileStore::Root::AppStorage,
                                     QStringLiteral("Quomar/logs/alice/me.log"),
                                     hers.join(u'\n').toUtf8()));

        // The server names the requester in front of each of her items.
        const auto relay = [&f](int request) {
            const QString m = f.server.requestsTo(QStringLiteral("delimmsg.php"))
                                  .at(request)
                                  .formValue(QStringLiteral("m"));
            // Each opening tag gains the requester's name, so "<msg>me..." becomes
            // "<msg>alice::me...". Closing tags are untouched, because "</msg>" does not contain
            // "<msg>".
            gotactivity(f.s, QStringLiteral("x<delimmsg>") +
                                 QString(m).replace(QStringLiteral("<msg>"),
                                                    QStringLiteral("<msg>alice::")) +
                                 QStringLiteral("</delimmsg>"));
        };
        for (const QString& line : {mineAtHers, hersAtHers}) {
            alice.s.delmsguser = QStringLiteral("me");
            alice.s.deletetype = QStringLiteral("SELECTED");
            deleteimselected(alice.s, QStringLiteral("im"), line);
        }
        // Both requests must have arrived before relaying starts, since relay picks them by their
        // position in the server's list.
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("delimmsg.php")).size(), 2);
        relay(0);
        QCOMPARE(f.logLines(QStringLiteral("alice")),
                 (QStringList{QStringLiteral("alice (at 5-DEC-25 9:02) ok"),
                              QStringLiteral("me: (at 5-DEC-25 9:04) later")}));
        relay(1);
        QCOMPARE(f.logLines(QStringLiteral("alice")),
                 QStringList{QStringLiteral("me: (at 5-DEC-25 9:04) later")});
    }

    void garbageListsDoNotCrash() {
        Fixture f;
        const QString line = QStringLiteral("alice: (at 5-DEC-25 9:00) ok");
        const QString whole =
            item(QStringLiteral("alice"), line) + item(QStringLiteral("bob"), line);
        // Feeds every proper beginning of a valid two-item list, from nothing up to one character
        // short. The log is rewritten each time because the longer cuts contain a complete first
        // item, which really deletes the line.
        for (int cut = 0; cut < whole.size(); ++cut) {
            f.writeLog(QStringLiteral("alice"), {line, kMid});
            processdelimmsg(f.s, whole.left(cut));
        }
        // The fixed seed gives the same inputs on each run, so a failure can be repeated.
        QRandomGenerator random(112);
        // Real separators and unfinished escapes are mixed in because plain random characters
        // would seldom get past the search for the first tag.
        const QStringList pieces = {"<msg>", "</msg>", "::", "alice", ") ", "(at ", "%", "%u"};
        for (int i = 0; i < 300; ++i) {
            QString junk;
            // Joins 0 to 11 parts, each with an even chance of being a listed piece or a single
            // character from 1 to 0x7FF; the upper bounds are exclusive.
            for (int k = random.bounded(12); k > 0; --k)
                junk += random.bounded(2) ? pieces.at(random.bounded(pieces.size()))
                                          : QString(QChar(char16_t(random.bounded(1, 0x800))));
            processdelimmsg(f.s, junk);
        }
        QCOMPARE(f.s.delimmsg, QStringLiteral(""));
    }
};

// Provides main with the application object that the widgets and simulated mouse events need. The
// moc include after it is required because a class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(ChatDeleteTest)
#include "chat_delete_test.moc"
