/*
 * Checks the rows of the group list and of the member list with its tick boxes: what they show,
 * where long texts are cut, and which presses lead to a report or a tick. A test adds records,
 * calls build, then presses, moves the fixture's clock on and releases. A finger's press is
 * reported once it has been held for 200 ms of that clock, so no test depends on real time. Heard
 * notes the arguments of the reports, and MembersFixture also passes them to the app's own
 * handler, which changes the record behind the row.
 */
#include <QTest>

#include "model/contact_fields.h"
#include "model/group_row_fields.h"
#include "model/member_fields.h"
#include "row_list_fixture.h"
#include "screens/jjcon_panel.h"
#include "support/contact_rows.h"
#include "widgets/group_rows.h"

using namespace ozlet;
namespace gf = grouprowfield;
namespace mf = memberfield;

namespace {

const QString White = QStringLiteral("buttonWhite");
const QString Blue = QStringLiteral("buttonBlue");
// These two names say at the point of use which selection a test means; they do not filter
// anything, see reports.
const QString SelectGroup = QStringLiteral("selectgroupfromlist");
const QString SelectMember = QStringLiteral("selectgroupmanagefromlist");

// The rows' reports, each as its arguments.
template <typename List> struct Heard : test::RowListFixture<List> {
    QList<QStringList> heard;
    void build(int height = 625) {
        test::RowListFixture<List>::build(height);
        // Set after the base has built, because the handler belongs to the list which that step
        // makes. The base depends on a template argument, so its list can be reached only through
        // this.
        this->list->onSelect = [this](AppState&, qint32 index, double x, double y) {
            // QString::number writes a double without trailing zeros: 450.0 becomes "450", which
            // the tests can compare with their whole numbers.
            heard.append({QString::number(index), QString::number(x), QString::number(y)});
        };
    }
    // The argument is ignored. A list has one onSelect, so heard already holds that handler's
    // calls and no others.
    QList<QStringList> reports(const QString&) const { return heard; }
};

struct GroupsFixture : Heard<ScrollListGroups> {
    void addGroup(const QString& name, int members = 3) {
        records.append(Record{{gf::Pic, QString()},
                              {gf::UserName, name},
                              {gf::Ago, QString()},
                              {gf::Lastmessage, QStringLiteral("%1 members in group").arg(members)},
                              {gf::data, QStringLiteral("g1")},
                              {gf::Num, QString::number(members)}});
    }
};

// The member rows over dpglist, reporting to the app's own handler, which turns the record.
struct MembersFixture : Heard<ScrollListGroupsManage> {
    void build(int height = 625) {
        // The app's handler receives an index and not a record, so dpglist must hold the same
        // members in the same order as the rows. Add members before calling build.
        s.dpglist = records;
        Heard<ScrollListGroupsManage>::build(height);
        // Replaces the handler that Heard has just set. The report is noted before the app's
        // handler runs, so a press counts as reported even where no tick comes of it.
        list->onSelect = [this](AppState& st, qint32 index, double x, double y) {
            heard.append({QString::number(index), QString::number(x), QString::number(y)});
            selectgroupmanagefromlist(st, index, x, y);
        };
    }

    void addMember(const QString& user, bool checked, const QString& version = QString()) {
        // Null and empty differ here: a null version leaves the user out of the contacts
        // altogether, while an empty one would still add a contact.
        if (!version.isNull())
            s.dpclistControl.append(test::ContactRow(user).version(version).record());
        records.append(Record{{mf::User, user + QStringLiteral(" (") + user + u')'},
                              {mf::Msg, user},
                              {mf::checked, checked},
                              {mf::RUserName, user}});
    }
};

} // namespace

class GroupRowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aGroupRowOfThreeMembers() {
        GroupsFixture f;
        f.addGroup(QStringLiteral("Climbing club"));
        f.build();
        QCOMPARE(f.row(0)->name(), QStringLiteral("Climbing club"));
        // The leading line break is part of the text and moves the count one line down, which the
        // check at y 60 below confirms in the picture.
        QCOMPARE(f.row(0)->secondText(), QStringLiteral("\n3 members in group"));
        QCOMPARE(f.row(0)->chatSkin(), White);
        QCOMPARE(f.row(0)->postSkin(), White);
        const QImage shot = f.shot();
        // Lower limits and not exact amounts, since the drawing of letters varies with font and
        // platform.
        QVERIFY(test::inkIn(shot, QRect(25, 15, 64, 64)) > 1000); // the icon
        QVERIFY(test::inkIn(shot, QRect(99, 15, 200, 28)) > 50);  // the name
        QVERIFY(test::inkIn(shot, QRect(99, 60, 200, 20)) > 30);  // the count, a line lower
        QVERIFY(test::inkIn(shot, QRect(372, 12, 60, 24)) > 50);  // "CHAT"
        QVERIFY(test::inkIn(shot, QRect(372, 57, 60, 24)) > 50);  // "POST"
    }

    void theGroupNameIsCutAfter30_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("shown");
        // The limit is exact: 30 letters stay as they are, and the 31st is replaced by a tail of
        // six characters, so the cut name is the longer one.
        QTest::newRow("31") << 31 << QString(30, u'g') + QStringLiteral(" ... )");
        QTest::newRow("30") << 30 << QString(30, u'g');
    }
    void theGroupNameIsCutAfter30() {
        QFETCH(int, length);
        QFETCH(QString, shown);
        GroupsFixture f;
        f.addGroup(QString(length, u'g'));
        f.build();
        QCOMPARE(f.row(0)->name(), shown);
    }

    void aHeldButtonTurnsBlueUntilTheSelection_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("chat"); // the skins while pressed
        QTest::addColumn<QString>("post");
        // CHAT and POST share the same x and differ in y, 20 against 60; a press on the name turns
        // neither blue.
        QTest::newRow("CHAT") << 450 << 20 << Blue << White;
        QTest::newRow("POST") << 450 << 60 << White << Blue;
        QTest::newRow("the name") << 200 << 40 << White << White;
    }
    void aHeldButtonTurnsBlueUntilTheSelection() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, chat);
        QFETCH(QString, post);
        GroupsFixture f;
        f.addGroup(QStringLiteral("Climbing club"));
        f.build();
        ScrollListItemGroups* r = f.row(0);
        f.press(x, y);
        QCOMPARE(r->chatSkin(), chat);
        QCOMPARE(r->postSkin(), post);
        if (chat == Blue)
            QVERIFY(f.shot().pixelColor(440, 40).blue() > f.shot().pixelColor(440, 40).red());
        // 199 ms are one short of the hold, so nothing may be reported yet; the next millisecond
        // completes it.
        f.fp.clock.advance(199);
        QVERIFY(f.reports(SelectGroup).isEmpty());
        f.fp.clock.advance(1);
        // A group row reports wherever it is held, the name included, and passes on the point of
        // the press.
        QCOMPARE(f.reports(SelectGroup),
                 (QList<QStringList>{{"0", QString::number(x), QString::number(y)}}));
        // The finger is still down at this moment. The buttons turn white with the report, but the
        // row's tint waits for the release.
        QVERIFY(r->tinted());
        QCOMPARE(r->chatSkin(), White);
        QCOMPARE(r->postSkin(), White);
        f.release(x, y);
        QVERIFY(!r->tinted());
    }

    // However a press ends without a selection, no button stays blue.
    void aPressWithoutASelectionRestoresWhite_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("released early") << "early";
        QTest::newRow("turned into a drag") << "drag";
        QTest::newRow("released outside the row") << "outside";
    }
    void aPressWithoutASelectionRestoresWhite() {
        QFETCH(QString, how);
        GroupsFixture f;
        f.addGroup(QStringLiteral("Climbing club"));
        f.addGroup(QStringLiteral("Choir"));
        f.build();
        ScrollListItemGroups* r = f.row(0);
        f.press(450, 60);
        QCOMPARE(r->postSkin(), Blue);
        if (how == "early") {
            // Half the time a hold needs, so the release comes before any report.
            f.fp.clock.advance(100);
            f.release(450, 60);
        } else if (how == "drag") {
            QTest::mouseMove(f.list.get(), QPoint(450, 90));
            // Together with the move this goes well past 200 ms: the drag has to cancel the
            // waiting hold and not merely delay it.
            f.fp.clock.advance(300);
            f.release(450, 90);
        } else {
            // No time has passed since the press, and y 150 is beyond the first row, so the row
            // has to clean up after a release that did not happen on it.
            f.release(450, 150);
        }
        // Long enough for a forgotten hold to go off after the release; it would show up as a
        // report in the next check.
        f.fp.clock.advance(500);
        QVERIFY(f.reports(SelectGroup).isEmpty());
        QCOMPARE(r->chatSkin(), White);
        QCOMPARE(r->postSkin(), White);
        QVERIFY(r->listensForPresses());
    }

    void aMemberRowReportsOnlyInItsBoxColumn_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("flips");
        QTest::newRow("at the box") << 450 << true;
        QTest::newRow("on the name") << 300 << false;
    }
    void aMemberRowReportsOnlyInItsBoxColumn() {
        QFETCH(int, x);
        QFETCH(bool, flips);
        MembersFixture f;
        f.addMember(QStringLiteral("annlee"), false);
        f.build();
        // The full 200 ms in both cases, so the column alone makes the difference: x 450 is at the
        // box, x 300 is not.
        f.hold(x, 40, 200);
        QCOMPARE(f.row(0)->checked(), flips);
        const QList<QStringList> expected =
            flips ? QList<QStringList>{{"0", "450", "40"}} : QList<QStringList>{};
        QCOMPARE(f.reports(SelectMember), expected);
        // The tick shows at the box's place inside the row.
        const QImage shot = f.shot();
        // The box starts at (405, 30) within the row, and the point read is 5 to the right and 15
        // down inside it. It is blue only when the tick is drawn.
        const QColor box = shot.pixelColor(405 + 5, 30 + 15);
        QCOMPARE(box.blue() > 200 && box.red() < 100, flips);
    }

    void onTheConferenceScreenOldVersionsCannotBeTicked_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("conference");
        QTest::addColumn<bool>("after");
        // With the next row this marks the limit: 5270 is refused and 5271 accepted.
        QTest::newRow("5270 stays clear") << "5270" << false << true << false;
        QTest::newRow("5271 ticks") << "5271" << false << true << true;
        // The version stands in the way of setting a tick, not of taking one off.
        QTest::newRow("a ticked 5270 clears") << "5270" << true << true << false;
        // The null version keeps bob out of the contacts, so there is no version to go by and the
        // tick is refused.
        QTest::newRow("not a contact") << QString() << false << true << false;
        // The same 5270 can be ticked here, because the limit applies only while jjconTab is
        // visible.
        QTest::newRow("5270 in group management") << "5270" << false << false << true;
    }
    void onTheConferenceScreenOldVersionsCannotBeTicked() {
        QFETCH(QString, version);
        QFETCH(bool, before);
        QFETCH(bool, conference);
        QFETCH(bool, after);
        MembersFixture f;
        f.s.jjconTab->setVisible(conference);
        f.addMember(QStringLiteral("bob"), before, version);
        f.build();
        f.hold(450, 40, 250);
        QCOMPARE(f.row(0)->checked(), after);
        // A refused tick is reported as well: the row hands the press on, and whether it ticks is
        // settled afterwards.
        QCOMPARE(f.reports(SelectMember).size(), 1);
    }

    // Choosing members to call with a desktop mouse: a click on a box ticks it at once, a finger
    // still holds, and a drag that starts on a row ticks nothing.
    void membersToCallByMouse_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("mouse click, 80 ms") << "click" << true;
        QTest::newRow("finger, 80 ms") << "finger" << false;
        QTest::newRow("mouse drag from the row") << "drag" << false;
    }
    void membersToCallByMouse() {
        QFETCH(QString, how);
        QFETCH(bool, ticked);
        MembersFixture f;
        f.s.jjconTab->setVisible(true);
        for (const QString& user :
             {QStringLiteral("bob"), QStringLiteral("carol"), QStringLiteral("dave")})
            f.addMember(user, false, QStringLiteral("5341"));
        f.build(575);
        // y 130 falls on the second row, carol; bob and dave on either side must stay clear.
        if (how == QLatin1String("finger"))
            f.press(450, 130);
        else
            f.mousePress(450, 130);
        if (how == QLatin1String("drag")) {
            // Three moves of 20 ms and one more before the release make 80 ms, as long as the
            // click lasts, so the movement and not the time keeps the drag from ticking.
            for (int y : {150, 170, 190}) {
                f.fp.clock.advance(20);
                QTest::mouseMove(f.list.get(), QPoint(450, y));
            }
            f.fp.clock.advance(20);
            f.mouseRelease(450, 190);
        } else {
            f.fp.clock.advance(80);
            if (how == QLatin1String("finger"))
                f.release(450, 130);
            else
                f.mouseRelease(450, 130);
        }
        // A hold still waiting, or a second report that undid the tick, would come out within this
        // second.
        f.fp.clock.advance(1000);
        QCOMPARE(f.row(1)->checked(), ticked);
        // Row and record have to agree: the row shows the tick, while dpglist is what the app goes
        // on to use.
        QCOMPARE(f.s.dpglist.at(1).value(mf::checked).toBool(), ticked);
        QCOMPARE(f.reports(SelectMember).size(), ticked ? 1 : 0);
        for (int i : {0, 2})
            QVERIFY(!f.row(i)->checked());
    }

    void theUserNameIsCut_data() {
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QString>("shown");
        // 110 letters are the most that are shown whole; the 111th gives way to the dots.
        QTest::newRow("111 letters") << QString(111, u'm') << QString(110, u'm') + " ...";
        QTest::newRow("110 letters") << QString(110, u'm') << QString(110, u'm');
    }
    void theUserNameIsCut() {
        QFETCH(QString, msg);
        QFETCH(QString, shown);
        MembersFixture f;
        // Made by hand, because addMember would use one name for both fields, and here the user
        // and the message differ in length.
        f.records.append(
            Record{{mf::User, QString(60, u'U')}, {mf::Msg, msg}, {mf::checked, false}});
        f.build();
        QCOMPARE(f.row(0)->message(), shown);
        QCOMPARE(f.row(0)->user(), QString(60, u'U')); // never cut
    }
};

QTEST_MAIN(GroupRowsTest)
#include "group_rows_test.moc"
