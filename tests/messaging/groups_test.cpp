/*
 * Tests the group screens, from loading the list through managing, saving and deleting a group to
 * choosing members for a group call. GroupsFixture puts the contacts in place and then sets up the
 * screens; its helpers set a server answer, act on the screen and wait for the reply. Member rows
 * live in s.dpglist and are drawn by s.groupManageList, and both saving and deleting go through
 * updgroup.php. Rows are tapped by pixel position, which ties the tests to the row height and to
 * the sort order of the contacts.
 */
#include <QtTest>

#include "messaging/group_chat.h"
#include "messaging/group_posts.h"
#include "messaging/groups.h"
#include "model/group_fields.h"
#include "model/member_fields.h"
#include "screens/group_manage_panel.h"
#include "screens/group_new_panel.h"
#include "screens/group_panel.h"
#include "screens/group_post_panel.h"
#include "screens/im_panel.h"
#include "screens/jjcon_panel.h"
#include "shell/text_table.h"
#include "shell/texts.h"
#include "support/chat_fixture.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/visibility.h"
#include "widgets/group_rows.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

// The text before the root and the space after the last name are part of the case. num does not
// have to match the names: Team says 3 and lists two, and the label takes num, giving Team (3).
const QString kTwoGroups = QStringLiteral(
    "junk before <groups><group gid=\"7\" gname=\"Team\" num=\"3\" memunames=\"bob cat \"/>"
    "<group gid=\"9\" gname=\"Solo\" num=\"1\" memunames=\"bob \"/></groups>");

// "me" with three contacts whose sort keys put cat (online) first, then Bob and ann.
struct GroupsFixture : ChatFixture {
    GroupsFixture() {
        s.dpclistControl.clear();
        // The order of adding is not the row order. Ignoring case, the keys give cat, ann, bob as
        // rows 0, 1 and 2; with case counted, 9Bob would come before 9ann, as B has a lower code
        // than a. The tapMember calls rely on these row numbers.
        addContact(QStringLiteral("ann"), QStringLiteral("9ann"), QStringLiteral("5341"));
        addContact(QStringLiteral("bob"), QStringLiteral("9Bob"), QStringLiteral("5341"));
        addContact(QStringLiteral("cat"), QStringLiteral("0cat"), QStringLiteral("5270"));
        setupgroups(s);
        setupmanagegroups(s);
        setupnewgroup(s);
        setuppostgroups(s);
    }

    // The version decides whether a contact can be ticked for a group call:
    // conferenceNeedsUpdatedMembers sees 5270 refused and 5341 taken.
    void addContact(const QString& user, const QString& sort, const QString& version) {
        s.dpclistControl.append(ContactRow(user)
                                    .version(version)
                                    .status(QStringLiteral("1"))
                                    .transport(QStringLiteral("S"))
                                    .with(contactfield::Sort, sort)
                                    .with(contactfield::label, user.toUpper())
                                    .with(contactfield::JovID, QStringLiteral("1")));
    }

    void loadGroups(const QString& answer = kTwoGroups) {
        const int before = int(server.requestsTo(QStringLiteral("getgroups.php")).size());
        server.answer(QStringLiteral("getgroups.php"), answer);
        getgroups(s);
        QTRY_VERIFY(server.requestsTo(QStringLiteral("getgroups.php")).size() > before);
        // The server has replied once answered is set; the extra round of events then gives the
        // client a turn to handle the reply before the caller looks at s.dpgroups.
        QTRY_VERIFY(server.requests().last().answered);
        QCoreApplication::processEvents();
    }

    // Opens the manage screen on group 7 with bob as its only member.
    void editTeam() {
        loadGroups();
        // Has to be set before the tap, because the tap itself leads to the request for the
        // details.
        server.answer(QStringLiteral("getgroupdetail.php"),
                      QStringLiteral("<m><member pid=\"2\" pname=\"bob\"/></m>"));
        // x 100 is in the left part of the row, which opens the manage screen. dpglist gets a row
        // for each contact, with the members ticked, so 3 is expected although the answer names
        // only bob.
        tapGroup(0, 100, 20);
        QTRY_COMPARE(s.dpglist.length(), 3);
        QCoreApplication::processEvents(); // the emptied list makes way for the filled one
    }

    // A hold on a row of a touch list at (x, y) inside the row, lifted when the hold selects.
    template <typename List> void hold(List* list, int index, int x, int y) {
        // Rows are 90 pixels high and the list is taken to be at its top: row 2 with y 40 is
        // pressed at 220.
        const QPoint at(x, index * 90 + y);
        QTest::mousePress(list, Qt::LeftButton, {}, at);
        // The clock has to move while the button is down, or the press would have no length.
        // rowTaps counts its further 200 ms from the end of this step.
        fp.clock.advance(200);
        QTest::mouseRelease(list, Qt::LeftButton, {}, at);
    }
    void tapGroup(int index, int x, int y) { hold(s.groupList, index, x, y); }
    // A tap on a member row's check box.
    void tapMember(int index) { hold(s.groupManageList, index, 450, 40); }

    // Looks through the whole history of alerts, as lastText sees only the newest: Group updated,
    // for example, is soon followed by a pick list or a network error. Pick lists are skipped.
    bool wasShown(const QString& text) const {
        for (const FakeAlerts::Shown& shown : alerts.shown) {
            if (!shown.isPickList && shown.alert.text == text)
                return true;
        }
        return false;
    }

    QString lastText() const { return alerts.last() ? alerts.last()->alert.text : QString(); }

    // Keeps the row order and marks ticked rows with a plus, so one comparison covers both: cat,
    // ann, bob+ means that only bob is ticked.
    QStringList memberNames() const {
        QStringList out;
        for (const Record& r : s.dpglist.rows())
            out << r.str(memberfield::RUserName) +
                       (r.value(memberfield::checked).toBool() ? QStringLiteral("+") : QString());
        return out;
    }
};

QList<QPair<QString, QString>> names(const FakeRequest& r) {
    return r.form;
}

} // namespace

class GroupsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupList_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("leading junk") << kTwoGroups << QStringList{"Team (3)", "Solo (1)"};
        QTest::newRow("empty") << "<groups></groups>" << QStringList{};
        // The group element is never closed, so the answer as a whole must be dropped, including
        // the group that was already begun.
        QTest::newRow("malformed") << "<groups><group gid=\"1\"></groups>" << QStringList{};
        // The first 60 characters end in the middle of the attribute name memunames, before the
        // first group is complete.
        QTest::newRow("cut off") << kTwoGroups.left(60) << QStringList{};
        QTest::newRow("no xml") << "0" << QStringList{};
        QTest::newRow("random") << QString::fromLatin1(QByteArray("<\x01\xff<<&;>\"'", 11))
                                << QStringList{};
    }
    void groupList() {
        QFETCH(QString, answer);
        QFETCH(QStringList, labels);
        GroupsFixture f;
        opengroups(f.s);
        f.loadGroups(answer);
        const FakeRequest r = f.server.requestsTo(QStringLiteral("getgroups.php")).last();
        QCOMPARE(
            r.form,
            (QList<QPair<QString, QString>>{
                {"v", f.s.dbappversion}, {"u", "me"}, {"p", f.s.epwd}, {"deviceos", "ANDROID"}}));
        QStringList shown;
        for (const Record& g : f.s.dpgroups.rows())
            shown << g.str(groupfield::label);
        QCOMPARE(shown, labels);
        QCOMPARE(ui::isShown(f.s.groupTab->nogroups), labels.isEmpty());
        QCOMPARE(f.s.groupTab->nogroups->text(), QStringLiteral("... no groups ..."));
        if (!labels.isEmpty()) {
            QCOMPARE(f.s.dpgroups.at(0).str(groupfield::Lastmessage),
                     QStringLiteral("3 members in group"));
            QCOMPARE(f.s.dpgroups.at(0).str(groupfield::Members), QStringLiteral("bob cat "));
        }
        QCOMPARE(f.s.selgroupid, QStringLiteral("0"));
    }

    void transportFailure() {
        GroupsFixture f;
        f.server.fail(QStringLiteral("getgroups.php"), 500);
        getgroups(f.s);
        QTRY_COMPARE(f.lastText(), messageOr(f.s, &TextTable::errorloginnetwork));
    }

    void rowTaps_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("opens"); // chat, post, manage, refused
        // These rows sit on the edges of the touch areas. At x 361, y 44 starts a chat and y 45,
        // where the lower half of the 90 pixels begins, opens a post; x 360 still belongs to
        // manage. Row 1 is Solo with num 1, which is refused for both chat and post.
        QTest::newRow("chat") << 0 << 361 << 44 << "chat";
        QTest::newRow("post") << 0 << 361 << 45 << "post";
        QTest::newRow("manage") << 0 << 360 << 20 << "manage";
        QTest::newRow("one member chat") << 1 << 400 << 10 << "refused";
        QTest::newRow("one member post") << 1 << 400 << 60 << "refused";
    }
    void rowTaps() {
        QFETCH(int, row);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, opens);
        GroupsFixture f;
        opengroups(f.s);
        f.loadGroups();
        const int before = f.server.requestCount();
        f.tapGroup(row, x, y);
        QCOMPARE(f.s.groupTab->gname->text(), f.s.dpgroups.at(row).str(groupfield::UserName));
        if (opens == QLatin1String("manage")) {
            QVERIFY(ui::isShown(f.s.groupManageTab));
            QCOMPARE(f.s.groupManageTab->gname->text(), QStringLiteral("Team"));
            QCOMPARE(f.s.selgid, 7);
            QTRY_COMPARE(f.server.requestsTo(QStringLiteral("getgroupdetail.php")).size(), 1);
            QCOMPARE(f.server.requestsTo(QStringLiteral("getgroupdetail.php"))
                         .first()
                         .formValue(QStringLiteral("gid")),
                     QStringLiteral("7"));
            return;
        }
        // The chat and the post open 200 ms after the tap: at 199 nothing has happened yet, and
        // the last millisecond sets it off.
        f.fp.clock.advance(199);
        QVERIFY(!ui::isShown(f.s.groupPostTab));
        QVERIFY(!f.wasShown(fixedtext::groupChatStarting));
        f.fp.clock.advance(1);
        QCOMPARE(f.wasShown(fixedtext::groupChatStarting), opens == "chat");
        if (opens == QLatin1String("chat")) {
            QTRY_COMPARE(f.server.requestsTo(QStringLiteral("savegroupconf.php")).size(), 1);
            QCOMPARE(f.server.requestsTo(QStringLiteral("savegroupconf.php"))
                         .first()
                         .formValue(QStringLiteral("gid")),
                     QStringLiteral("7"));
        }
        QCOMPARE(ui::isShown(f.s.groupPostTab), opens == QLatin1String("post"));
        QVERIFY(!ui::isShown(f.s.groupManageTab));
        if (opens == QLatin1String("post")) {
            QCOMPARE(f.s.groupPostTab->gid->text(), QStringLiteral("7"));
            QCOMPARE(f.s.groupPostTab->groupname->text(), QStringLiteral("Team"));
            QCOMPARE(f.s.groupPostTab->groupmembers->text(), QStringLiteral("bob cat "));
        }
        if (opens == QLatin1String("refused"))
            QCOMPARE(f.lastText(), kGroupNeedsMembers);
        QCoreApplication::processEvents();
        // Only the chat's start request goes out.
        QCOMPARE(f.server.requestCount(), before + (opens == QLatin1String("chat") ? 1 : 0));
    }

    void detailRowsTickedAndSaved() {
        GroupsFixture f;
        f.editTeam();
        // Sorted by the sort key without case: 0cat, 9ann, 9Bob; bob is a member.
        QCOMPARE(f.memberNames(), (QStringList{"cat", "ann", "bob+"}));
        f.tapMember(0); // version 5270 ticks on the manage screen
        f.tapMember(1);
        QCOMPARE(f.memberNames(), (QStringList{"cat+", "ann+", "bob+"}));
        f.server.answer(QStringLiteral("updgroup.php"), QStringLiteral("1"));
        // A successful save fetches the list again, so this answer is needed too; together with
        // the load in editTeam that makes two getgroups requests at the end.
        f.server.answer(QStringLiteral("getgroups.php"), kTwoGroups);
        savegroupname(f.s);
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("updgroup.php")).size(), 1);
        const FakeRequest r = f.server.requestsTo(QStringLiteral("updgroup.php")).first();
        // m joins the ticked user names with commas in row order: bob was ticked from the start
        // and still comes last.
        QCOMPARE(names(r), (QList<QPair<QString, QString>>{{"v", f.s.dbappversion},
                                                           {"u", "me"},
                                                           {"p", f.s.epwd},
                                                           {"deviceos", "ANDROID"},
                                                           {"gid", "7"},
                                                           {"gname", "Team"},
                                                           {"m", "cat,ann,bob"}}));
        QTRY_COMPARE(f.lastText(), QStringLiteral("Group updated"));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("getgroups.php")).size(), 2);
    }

    // The record owns the tick and the box shows it: one tap ticks once, a second unticks.
    void aTapTicksOnceAndASecondUnticks() {
        GroupsFixture f;
        f.editTeam();
        ScrollListGroupsManage* list = f.s.groupManageList;
        QVERIFY(list->item(2)->checked()); // bob, a member
        f.tapMember(1);
        QCOMPARE(f.memberNames(), (QStringList{"cat", "ann+", "bob+"}));
        QVERIFY(list->item(1)->checked());
        const QImage ticked = list->grab().toImage();
        f.tapMember(1);
        QCOMPARE(f.memberNames(), (QStringList{"cat", "ann", "bob+"}));
        QVERIFY(!list->item(1)->checked());
        // The box of ann's row is drawn ticked, then clear again.
        const QImage clear = list->grab().toImage();
        // A point in the box of row 1: 90 pixels for row 0 above it plus 45 for the middle of the
        // row. The last check compares it with the same point in row 0, where cat was never
        // ticked, so clearing must bring back the unticked look.
        const QPoint box(410, 90 + 45);
        QVERIFY(ticked.pixelColor(box) != clear.pixelColor(box));
        QCOMPARE(clear.pixelColor(box), list->grab().toImage().pixelColor(QPoint(410, 45)));
    }

    void saveRefusals_data() {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QString>("message");
        QTest::newRow("new group without a name")
            << true << "Enter group name, choose friends, then tap Save to save your group.";
        QTest::newRow("nothing ticked")
            << false << "Enter group name, choose members, then tap Save to save your group.";
    }
    void saveRefusals() {
        QFETCH(bool, isNew);
        QFETCH(QString, message);
        GroupsFixture f;
        if (isNew) {
            openmanagegroups(f.s);
        } else {
            f.editTeam();
            // bob is the only ticked member, so this leaves none, while the name Team is still
            // there.
            f.tapMember(2); // bob off
        }
        savegroupname(f.s);
        QCOMPARE(f.lastText(), message);
        QCoreApplication::processEvents();
        QCOMPARE(f.server.requestsTo(QStringLiteral("updgroup.php")).size(), 0);
    }

    void newGroupSavedOnce() {
        GroupsFixture f;
        openmanagegroups(f.s);
        QVERIFY(ui::isShown(f.s.groupNewTab));
        QCOMPARE(f.s.groupManageTab->gname->text(), QStringLiteral("Enter GroupName"));
        QVERIFY(!ui::isShown(f.s.groupManageTab->Delete));
        f.s.groupNewTab->groupname->setText(QStringLiteral("Hikers"));
        // closenewgroup moves on from entering the name to choosing members, and the name is kept
        // for the save, where it appears as gname.
        closenewgroup(f.s);
        QCOMPARE(f.s.groupManageTab->gname->text(), QStringLiteral("Select Members"));
        QVERIFY(!ui::isShown(f.s.groupNewTab));
        f.tapMember(1);
        f.server.answer(QStringLiteral("updgroup.php"), QStringLiteral("1"));
        f.server.answer(QStringLiteral("getgroups.php"), kTwoGroups);
        savegroupname(f.s);
        QTRY_VERIFY(f.wasShown(QStringLiteral("Group updated")));
        const FakeRequest r = f.server.requestsTo(QStringLiteral("updgroup.php")).first();
        // A gid of 0 asks for a new group; an existing one sends its own number, as Team does with
        // 7.
        QCOMPARE(r.formValue(QStringLiteral("gid")), QStringLiteral("0"));
        QCOMPARE(r.formValue(QStringLiteral("gname")), QStringLiteral("Hikers"));
        QCOMPARE(r.formValue(QStringLiteral("m")), QStringLiteral("ann"));
        // Back to choosing: a second Save cannot make the group again.
        QCOMPARE(f.s.groupManageTab->gname->text(), QStringLiteral("Tap to Select"));
        QCOMPARE(f.s.selgid, 0);
        QVERIFY(ui::isShown(f.s.groupManageTab->Delete));
        QTRY_VERIFY(f.alerts.last()->isPickList); // the fresh list opens the pick list
        // Deleting uses updgroup.php too. With selgid 0 there is nothing to delete, so the count
        // must stay at the one save.
        deletegroup(f.s);
        QCoreApplication::processEvents();
        QCOMPARE(f.server.requestsTo(QStringLiteral("updgroup.php")).size(), 1);
    }

    // The list that would send the screen back to choosing cannot be had: a second Save still
    // finds no name to make the group with.
    void newGroupSavedOnceWithoutTheList() {
        GroupsFixture f;
        openmanagegroups(f.s);
        f.s.groupNewTab->groupname->setText(QStringLiteral("Hikers"));
        closenewgroup(f.s);
        f.tapMember(1);
        f.server.answer(QStringLiteral("updgroup.php"), QStringLiteral("1"));
        // The save succeeds but the fetch after it fails, so the return to choosing, which comes
        // with the fresh list, does not happen.
        f.server.fail(QStringLiteral("getgroups.php"), 500);
        savegroupname(f.s);
        QTRY_VERIFY(f.wasShown(QStringLiteral("Group updated")));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("getgroups.php")).size(), 1);
        QTRY_COMPARE(f.lastText(), messageOr(f.s, &TextTable::errorloginnetwork));
        // The name is cleared although no list arrived, and this is what stops the second
        // savegroupname. With the name still there, a gid of 0 would ask for another group called
        // Hikers.
        QCOMPARE(f.s.groupManageTab->egroupname->text(), QString());
        savegroupname(f.s);
        QCOMPARE(f.lastText(),
                 QStringLiteral("Enter group name, choose friends, then tap Save to save your "
                                "group."));
        QCoreApplication::processEvents();
        const QList<FakeRequest> saves = f.server.requestsTo(QStringLiteral("updgroup.php"));
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves.first().formValue(QStringLiteral("gid")), QStringLiteral("0"));
    }

    void saveAnswerRefused() {
        GroupsFixture f;
        f.editTeam();
        // The request itself succeeds; it is the body 0 that means refused. The screen stays on
        // Team, so the user can try again from there.
        f.server.answer(QStringLiteral("updgroup.php"), QStringLiteral("0"));
        savegroupname(f.s);
        QTRY_COMPARE(f.lastText(), QStringLiteral("Error updating/creating group. Try again."));
        QCOMPARE(f.s.groupManageTab->gname->text(), QStringLiteral("Team"));
    }

    void deleteAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("deleted") << "1"
                                 << "Group deleted";
        QTest::newRow("refused") << "0"
                                 << "Error deleting group. Try again.";
    }
    void deleteAnswers() {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        GroupsFixture f;
        f.editTeam();
        f.server.answer(QStringLiteral("updgroup.php"), answer);
        mouseUpHandlerGDelete(f.s);
        QTRY_COMPARE(f.lastText(), message);
        const FakeRequest r = f.server.requestsTo(QStringLiteral("updgroup.php")).first();
        QCOMPARE(r.formValue(QStringLiteral("gid")), QStringLiteral("7"));
        // t with the value D is what makes this a delete; the save in detailRowsTickedAndSaved
        // sends the same script no t.
        QCOMPARE(r.formValue(QStringLiteral("t")), QStringLiteral("D"));
        const bool deleted = answer == QLatin1String("1");
        // After a delete the screen goes back to entering a new group, with selgid 0; after a
        // refusal group 7 stays open.
        QCOMPARE(ui::isShown(f.s.groupNewTab), deleted);
        QCOMPARE(f.s.selgid, deleted ? 0 : 7);
        QCOMPARE(f.s.groupManageTab->gname->text(),
                 deleted ? QStringLiteral("Enter GroupName") : QStringLiteral("Team"));
    }

    void pickGroup() {
        GroupsFixture f;
        openmanagegroups(f.s);
        pickgroup(f.s);
        QCOMPARE(f.lastText(),
                 QStringLiteral("You have no groups. To create a new group, tap New."));
        f.loadGroups();
        pickgroup(f.s);
        QVERIFY(f.alerts.last()->isPickList);
        QCOMPARE(f.alerts.last()->list.rows, (QStringList{"Team (3)", "Solo (1)"}));
        f.server.answer(QStringLiteral("getgroupdetail.php"), QStringLiteral("<m/>"));
        // Row 0 of the pick list is Team, and choosing it has the same effect as opening Team from
        // the group list: selgid becomes 7 and the details are fetched.
        QVERIFY(f.alerts.choose(f.alerts.last()->id, 0));
        QCOMPARE(f.s.groupManageTab->gname->text(), QStringLiteral("Team"));
        QCOMPARE(f.s.selgid, 7);
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("getgroupdetail.php")).size(), 1);
    }

    void conferenceNeedsUpdatedMembers() {
        GroupsFixture f;
        ui::show(f.s.jjconTab);
        // Called directly with an empty answer, so no request is needed and no row starts out
        // ticked. With jjconTab visible, the member list is placed there.
        gotgroupdetailSuccess(f.s, QString());
        QCOMPARE(f.s.groupManageList->parentWidget(), static_cast<QWidget*>(f.s.jjconTab));
        QCOMPARE(f.s.groupManageList->height(), 575);
        // The update request goes out through sendim.php like a chat message, and the text being
        // typed in IMmsg must survive it.
        f.s.IMTab->IMmsg->setText(QStringLiteral("typed"));
        f.tapMember(0); // cat, 5270
        // No plus: the tap brings up the question and leaves cat unticked. On the manage screen
        // the same version does tick.
        QCOMPARE(f.memberNames().first(), QStringLiteral("cat"));
        QCOMPARE(f.lastText(),
                 QStringLiteral("cat is not running an updated version of Ozlet. To participate "
                                "in a group call, they need to update. Send update request to "
                                "cat?"));
        QCOMPARE(f.alerts.last()->alert.title, QStringLiteral("Send Update"));
        QVERIFY(f.alerts.pressOk(f.alerts.last()->id));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("sendim.php")).size(), 1);
        const FakeRequest r = f.server.requestsTo(QStringLiteral("sendim.php")).first();
        QCOMPARE(r.formValue(QStringLiteral("msg")),
                 QStringLiteral("Update Ozlet so we can group call.  "));
        QVERIFY(f.s.imMsg.isEmpty());
        QCOMPARE(f.s.IMTab->IMmsg->text(), QStringLiteral("typed"));
        f.tapMember(1); // ann, 5341
        QCOMPARE(f.memberNames(), (QStringList{"cat", "ann+", "bob"}));
    }

    void closingFetchesGroups() {
        GroupsFixture f;
        openmanagegroups(f.s);
        // closemanagegroups fetches the list by itself, so the answer has to be in place before
        // the call; the two groups at the end come from that fetch.
        f.server.answer(QStringLiteral("getgroups.php"), kTwoGroups);
        closemanagegroups(f.s);
        QVERIFY(!ui::isShown(f.s.groupManageTab));
        QCOMPARE(f.s.groupManageTab->gname->text(), QStringLiteral("Tap to Select"));
        QTRY_COMPARE(f.s.dpgroups.length(), 2);
    }
};

// The class with Q_OBJECT is defined in this cpp file, so the output of moc has to be included
// after it; without that include the test does not link.
QTEST_MAIN(GroupsTest)
#include "groups_test.moc"
