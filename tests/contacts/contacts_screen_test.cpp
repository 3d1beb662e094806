/*
 * Checks the contacts screen from its stored records to the rows, counts, tabs and timers a user
 * meets. Tests fill the master store dpclistControl; a redraw or a tab choice then derives the
 * shown list dpclist, the pick list dpclistpopup and the row widgets in contactList. That order
 * matters, because contactList is null until the first redraw or tab choice. Time moves only when
 * a test advances the fixture's clock, so delays can be pinned to the millisecond, while server
 * replies are waited for with the QTRY macros.
 */
#include <QImage>
#include <QTest>
#include <algorithm>

#include "contacts/contacts_screen.h"
#include "contacts/presence.h"
#include "model/contact_fields.h"
#include "screens/contact_panel.h"
#include "screens/contact_select_panel.h"
#include "screens/im_panel.h"
#include "screens/invite_panel.h"
#include "screens/no_contacts_panel.h"
#include "screens/search_panel.h"
#include "screens/toast_panel.h"
#include "shell/app_state.h"
#include "support/contact_answers.h"
#include "support/contact_rows.h"
#include "support/contact_view_watch.h"
#include "support/contacts_fixture.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/visibility.h"
#include "widgets/contact_row.h"

using namespace ozlet;
namespace cf = contactfield;

namespace {

// The record is keyed by the lower-cased name, which is how theLastActivity finds "Ann" by asking
// for "ann". Both last-activity texts start empty, so any text found later was put there by the
// test or by the code under test.
Record person(const QString& name, qint64 lastText = 0, qint64 lastCall = 0) {
    return test::ContactRow(name.toLower())
        .with(cf::RName, name)
        .with(cf::Pic, QStringLiteral("http://127.0.0.1:1/no-avatar"))
        .with(cf::Status, QStringLiteral("1"))
        .with(cf::LastText, lastText)
        .with(cf::LastCall, lastCall)
        .with(cf::LastTextText, QStringLiteral(""))
        .with(cf::LastCallText, QStringLiteral(""));
}

// A contact as the list load keeps it: its sort key, display text and presence.
Record listed(const QString& nick, const QString& user, const QString& status, qint64 lastText = 0,
              qint64 lastCall = 0) {
    // The display text joins nick and user, so listed("N3", "u3", "3") reads "N3 ( u3 )". The pick
    // list's labels are compared with this exact spacing.
    const QString display = nick + QStringLiteral(" ( ") + user + QStringLiteral(" )");
    Record r = person(nick, lastText, lastCall);
    r.set(cf::RUserName, user);
    r.set(cf::Status, status);
    // Only status "0" gets the leading 9, so a plain text sort puts offline contacts last: "0ann (
    // a1 )" comes before "9Abe ( a0 )". Any other code, the empty one included, gets the leading
    // 0.
    r.set(cf::Sort,
          (status == QLatin1String("0") ? QStringLiteral("9") : QStringLiteral("0")) + display);
    r.set(cf::label, display);
    r.set(cf::Name, display);
    return r;
}

// The contacts screen wired as the start-up leaves it, over a logged-in app.
struct ScreenFixture : test::ContactsFixture {
    // Leaves the CONTACTS tab chosen but no list built, so a test has to redraw or choose a tab
    // before it reads s.contactList.
    ScreenFixture() {
        setupcontactlist(s);
        setupContactScreens(s);
    }
    // Reads the users from the row widgets, not from the records, so it proves what is on screen.
    // It dereferences s.contactList and therefore needs a redraw first.
    QStringList shownUsers() const {
        QStringList users;
        for (int i = 0; i < s.contactList->rowCount(); ++i)
            users << s.contactList->item(i)->_cellUser;
        return users;
    }
    // One field of each record in list order, so a single comparison checks both which records are
    // there and how they are sorted.
    QStringList column(const RecordList& list, const QString& field) const {
        QStringList out;
        for (const Record& r : list.rows())
            out << r.str(field);
        return out;
    }
    // Where the highlight stands once its slide is over, and which labels are white.
    int highlightX() {
        // This moves the shared clock, so other timers due within 1100 ms fire too. Call it only
        // where that does no harm; thePhoneTab calls it after the phone book's 1000 ms delay has
        // been tested.
        fp.clock.advance(1100);
        return s.contactTab->actSelect->x();
    }
    // The names come in the fixed order recents, contacts, phone. Comparing with a one-name list
    // fails both when no label is white and when a second one stayed white.
    QStringList whiteLabels() const {
        QStringList out;
        for (const ui::Label* l :
             {s.contactTab->recents, s.contactTab->contacts, s.contactTab->phone})
            if (l->format().color == Qt::white)
                out << l->objectName();
        return out;
    }
    // Replaces the store without redrawing, so the screen shows the change only after the next
    // redraw. The number is padded to two digits (Nick02 before Nick10), which keeps text order
    // equal to number order for up to 100 contacts.
    void many(int count) {
        s.dpclistControl.clear();
        for (int i = 0; i < count; ++i)
            s.dpclistControl.append(listed(QStringLiteral("Nick%1").arg(i, 2, 10, QLatin1Char('0')),
                                           QStringLiteral("u%1").arg(i), QStringLiteral("1")));
    }
    // A hidden toast gives an empty string, so comparing with a text also proves that the toast is
    // visible.
    QString toast() const {
        return ui::isShown(s.toastTab) ? s.toastTab->toastTitle->text() : QString();
    }
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table first, and the
// slot of the same name then runs once per row with a new fixture, so no state passes from one row
// to the next.
class ContactsScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theRecentsOrder() {
        // Bob, Abe and Amy have no activity and are ranked by name alone. Zed has only a call and
        // Ann only a text, so both kinds of time are covered.
        const QList<Record> people = {person(QStringLiteral("Bob")), person(QStringLiteral("Abe")),
                                      person(QStringLiteral("Zed"), 0, 1500),
                                      person(QStringLiteral("Amy")),
                                      person(QStringLiteral("Ann"), 1700000000000)};
        QStringList keys;
        for (const Record& r : people)
            keys << recencyKey(r);
        // Without any activity the time part is a small number padded to 13 digits, as wide as a
        // present-day time in milliseconds. Bob gets 984 and Abe 1000, so the earlier initial has
        // the larger number and comes first in a descending sort.
        QCOMPARE(keys.at(0), QStringLiteral("0000000000984Bob"));
        QCOMPARE(keys.at(1), QStringLiteral("0000000001000Abe"));
        QCOMPARE(keys.at(4), QStringLiteral("1700000000000Ann"));
        // The sort is descending, newest first. Amy and Abe share the number 1000, so the name
        // decides between them, also descending, and Amy lands before Abe.
        std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) > 0;
        });
        QStringList order;
        // The last three characters are the name only because each name here has three letters.
        for (const QString& k : keys)
            order << k.right(3);
        QCOMPARE(order, (QStringList{"Ann", "Zed", "Amy", "Abe", "Bob"}));
        // A leading digit gives 1250, above the 1000 of an A, so such a name comes before the
        // lettered ones among contacts without activity. An empty name gives 13 zeros and nothing
        // after them, the lowest key here.
        QCOMPARE(recencyKey(person(QStringLiteral("4x"))), QStringLiteral("00000000012504x"));
        QCOMPARE(recencyKey(person(QStringLiteral(""))), QStringLiteral("0000000000000"));
        // Equal times take the text's.
        QCOMPARE(recencyKey(person(QStringLiteral("Eve"), 7, 7)), QStringLiteral("7Eve"));
    }

    void theLastActivity_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("date");
        QTest::addColumn<qint64>("lastCall");
        QTest::addColumn<qint64>("lastText");
        QTest::addColumn<QString>("callText"); // what the record keeps afterwards
        QTest::addColumn<QString>("textText");
        QTest::addColumn<QString>("line"); // what the row shows afterwards
        // The same instant the test sets on its clock, so each kept time below is earlier than,
        // equal to or later than the moment of the update.
        const qint64 now = QDateTime(QDate(2026, 6, 1), QTime(12, 0)).toMSecsSinceEpoch();
        QTest::newRow("a call, newest")
            << "JCALL" << QString() << qint64(0) << qint64(0) << "Voice Call 00:42"
            << ""
            << "Voice Call 00:42";
        // The call is stored, but the kept text is 1000 ms newer, so the row goes on showing
        // "old". Storing a line and showing it are separate decisions.
        QTest::newRow("a video call older than the text")
            << "VCALL" << QString() << qint64(0) << now + 1000 << "Video Call 00:42"
            << "old"
            << "old";
        // The new time has to be strictly later than the kept one. Here both are 12:00, so nothing
        // is stored.
        QTest::newRow("a call at the kept time") << "JCALL" << QString() << now << qint64(0) << ""
                                                 << ""
                                                 << "";
        // A given date replaces the clock: 2020 is older than the kept time, so the text is
        // dropped although it arrives now.
        QTest::newRow("a dated text, older than kept")
            << "TEXT" << QStringLiteral("2020-01-01 10:00:00") << qint64(0) << now - 1 << ""
            << "old"
            << "old";
        QTest::newRow("a dated text, newer")
            << "TEXT" << QStringLiteral("2026-06-01 11:00:00") << qint64(0) << qint64(5) << ""
            << "00:42"
            << "00:42";
        // A date that can't be parsed drops the update; it doesn't fall back to the current time.
        QTest::newRow("an unreadable date")
            << "TEXT" << QStringLiteral("soon") << qint64(0) << qint64(0) << ""
            << ""
            << "";
        QTest::newRow("another kind") << "SMS" << QString() << qint64(0) << qint64(0) << ""
                                      << ""
                                      << "";
    }
    void theLastActivity() {
        QFETCH(QString, kind);
        QFETCH(QString, date);
        QFETCH(qint64, lastCall);
        QFETCH(qint64, lastText);
        QFETCH(QString, callText);
        QFETCH(QString, textText);
        QFETCH(QString, line);
        test::ContactsFixture f;
        f.fp.clock.setNow(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
        Record ann = person(QStringLiteral("Ann"), lastText, lastCall);
        // "old" is set only when there is a kept text time, so the rows with a zero lastText
        // expect an empty text instead.
        if (lastText != 0)
            ann.set(cf::LastTextText, QStringLiteral("old"));
        f.s.dpclistControl.append(ann);
        QWidget panel;
        // Built by hand because this fixture doesn't set up the screen. It is declared after its
        // panel and so destroyed before it; a list on the stack must not be left for a parent
        // widget to delete.
        ScrollList list(f.s, 480, 592, 90, f.s.dpclistControl, {});
        list.placeIn(&panel, 0, 0);
        f.s.contactList = &list;
        updaterecentcontact(f.s, QStringLiteral("ann"), QStringLiteral("00:42"), kind, date);
        const Record r = f.s.dpclistControl.at(0);
        QCOMPARE(r.str(cf::LastCallText), callText);
        QCOMPARE(r.str(cf::LastTextText), textText);
        QCOMPARE(list.item(0)->tfseen(), line);
        // Nobody of that name, or nothing said: nothing happens.
        updaterecentcontact(f.s, QStringLiteral("zed"), QStringLiteral("hi"),
                            QStringLiteral("TEXT"));
        updaterecentcontact(f.s, QStringLiteral("ann"), QString(), QStringLiteral("TEXT"));
        // The whole record is compared with the copy taken above, so a change to any field by
        // either call would show, not just a change to the texts.
        QCOMPARE(f.s.dpclistControl.at(0), r);
        // Locals are destroyed in reverse order, so the list goes before the fixture. Clearing the
        // pointer keeps it from dangling while the fixture is torn down.
        f.s.contactList = nullptr;
    }

    // Online codes 1 to 9 and offline 0 are shown; phone entries are only counted; other codes
    // are neither.
    void theCountsAndTheShownRows() {
        ScreenFixture f;
        // Five records go in, three are counted and two become rows: "3" as online and "0" as
        // offline. Of the other three codes one counts as a phone entry and two count nowhere.
        for (const char* code : {"3", "0", "10", "12", ""})
            f.s.dpclistControl.append(listed(QStringLiteral("N") + QLatin1String(code),
                                             QStringLiteral("u") + QLatin1String(code),
                                             QLatin1String(code)));
        redrawcontactlist(f.s);
        QCOMPARE(f.s.onlinecount, 1);
        QCOMPARE(f.s.offlinecount, 1);
        QCOMPARE(f.s.phonecount, 1);
        QCOMPARE(f.column(f.s.dpclist, cf::RUserName), (QStringList{"u3", "u0"}));
        QCOMPARE(f.column(f.s.dpclistpopup, rowfield::data), (QStringList{"u3", "u0"}));
        QCOMPARE(f.column(f.s.dpclistpopup, rowfield::label),
                 (QStringList{"N3 ( u3 )", "N0 ( u0 )"}));
        QCOMPARE(f.shownUsers(), (QStringList{"u3", "u0"}));
        // The hidden selection list follows the rows.
        QCOMPARE(f.s.contactTab->clist->length(), 2);
    }

    void theOrderOfEachTab_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QStringList>("order");
        // The keys are "0ann ( a1 )", "0Bob ( b1 )" and "9Abe ( a0 )". A case-sensitive sort would
        // put Bob before ann, and ignoring presence would put Abe first.
        QTest::newRow("CONTACTS") << "CONTACTS" << QStringList{"ann", "Bob", "Abe"};
        QTest::newRow("RECENTS") << "RECENTS" << QStringList{"Ann", "Zed", "Amy", "Abe", "Bob"};
    }
    void theOrderOfEachTab() {
        QFETCH(QString, tab);
        QFETCH(QStringList, order);
        ScreenFixture f;
        const qint64 text = 1700000000000;
        if (tab == QLatin1String("CONTACTS")) {
            // Online before offline, then the display text without regard to case.
            f.s.dpclistControl.append(listed("Bob", "b1", "1"));
            f.s.dpclistControl.append(listed("Abe", "a0", "0"));
            f.s.dpclistControl.append(listed("ann", "a1", "2"));
        } else {
            f.s.dpclistControl.append(listed("Bob", "bob", "1"));
            f.s.dpclistControl.append(listed("Abe", "abe", "0"));
            // The call is 5 seconds older than Ann's text, so Zed comes second. Ann is offline and
            // still leads, which shows that presence plays no part in the RECENTS order.
            f.s.dpclistControl.append(listed("Zed", "zed", "1", 0, text - 5000));
            f.s.dpclistControl.append(listed("Amy", "amy", "1"));
            f.s.dpclistControl.append(listed("Ann", "ann", "0", text));
        }
        // Created after the records are in and just before the tab is chosen, so the count of 1
        // means that one choice builds the list exactly once.
        test::ContactViewWatch views(f.s.contactTab);
        showcontacts(f.s, tab);
        QCOMPARE(views.builds(), 1);
        QCOMPARE(f.column(f.s.dpclist, cf::RName), order);
        QStringList names;
        for (int i = 0; i < f.s.contactList->rowCount(); ++i)
            names << f.s.contactList->item(i)->tf();
        QCOMPARE(names, order);
        if (tab == QLatin1String("RECENTS")) {
            QCOMPARE(f.s.contactsort, QStringLiteral("R"));
            QCOMPARE(f.s.dpclist.at(3).str(cf::RSort), QStringLiteral("0000000001000Abe"));
            QCOMPARE(f.s.dpclist.at(4).str(cf::RSort), QStringLiteral("0000000000984Bob"));
            QCOMPARE(f.s.dpclist.at(0).str(cf::RSort), QString::number(text) + "Ann");
            QCOMPARE(f.highlightX(), ContactPanel::RecentsX);
            QCOMPARE(f.whiteLabels(), QStringList{"recents"});
        } else {
            QCOMPARE(f.s.contactsort, QStringLiteral("C"));
            QCOMPARE(f.highlightX(), ContactPanel::ContactsX);
            QCOMPARE(f.whiteLabels(), QStringList{"contacts"});
        }
        // The forward pick list keeps the display order whatever the tab.
        QCOMPARE(f.s.dpclistpopup.at(0).str(rowfield::label).left(3).toLower(),
                 tab == QLatin1String("CONTACTS") ? QStringLiteral("ann") : QStringLiteral("amy"));
    }

    // The marker's end opens the contact actions at once; the rest opens the chat 200 ms later.
    void aTapOnARow_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("actions");
        // The rows sit on the edges of the hot area: x has to be above 400, and y above 0 and
        // below 90, the row's height.
        QTest::newRow("401,45") << 401 << 45 << true;
        QTest::newRow("400,45") << 400 << 45 << false;
        QTest::newRow("450,0") << 450 << 0 << false;
        QTest::newRow("450,89") << 450 << 89 << true;
        QTest::newRow("450,90") << 450 << 90 << false;
    }
    void aTapOnARow() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, actions);
        ScreenFixture f;
        f.s.dpclistControl.append(listed("Ann", "ann", "1"));
        f.s.dpclistControl.append(listed("Bob", "bob", "1"));
        redrawcontactlist(f.s);
        // Through the row itself: a press and a release at the same point.
        ScrollListItem* row = f.s.contactList->item(1);
        // The fractions prove that coordinates are cut to whole pixels before the test of the
        // area. 400.4 has to count as 400 and miss, and 89.6 as 89 and hit; rounding would turn
        // the latter into 90 and miss.
        const QPointF in(x + 0.4, y + 0.6);
        // The second point is the same spot measured from the panel: the list's top plus one
        // 90-pixel row, because the tapped row has index 1.
        row->press({row, in, in + QPointF(0, ContactPanel::ListTop + 90)});
        row->release({row, in, in + QPointF(0, ContactPanel::ListTop + 90)}, true);
        QCOMPARE(f.s.contactTab->clist->selectedIndex(), 1);
        // Advancing by 0 runs what is due now, which is enough for the actions to open. The chat
        // must still be closed at 199 ms and open at 200.
        f.fp.clock.advance(0);
        QCOMPARE(!f.s.contactSelectTab->isHidden(), actions);
        f.fp.clock.advance(199);
        QVERIFY(!ui::isShown(f.s.IMTab));
        f.fp.clock.advance(1);
        QCOMPARE(ui::isShown(f.s.IMTab), !actions);
        // The chat partner is set only when the chat opens; the way to the actions leaves it
        // empty.
        QCOMPARE(f.s.wuser, actions ? QString() : QStringLiteral("bob"));
        QCOMPARE(!f.s.contactSelectTab->isHidden(), actions);
    }

    void aTapPastTheRowsOpensNothing() {
        ScreenFixture f;
        f.s.dpclistControl.append(listed("Ann", "ann", "1"));
        redrawcontactlist(f.s);
        // With one row, index 3 lies past the end and -1 means no row. Both have to leave the
        // selection at -1, and the 1000 ms wait outlasts the chat's 200 ms delay.
        selectcontactfromlist(f.s, 3, 100, 45);
        selectcontactfromlist(f.s, -1, 100, 45);
        f.fp.clock.advance(1000);
        QCOMPARE(f.s.contactTab->clist->selectedIndex(), -1);
        QVERIFY(!ui::isShown(f.s.IMTab));
        QVERIFY(f.s.contactSelectTab->isHidden());
    }

    // Ten thousand contacts: row objects exist only for the rows in view and a few beyond, also
    // after a long scroll, and a datagram that flips one contact rebuilds none of the others:
    // each keeps its object and moves up into the place the flipped one left.
    void tenThousandContactsMakeFewRows() {
        ScreenFixture f;
        QList<test::ContactEntry> entries;
        for (int i = 0; i < 10000; ++i)
            entries.append(test::listEntry(QString::number(100 + i),
                                           QStringLiteral("Nick %1").arg(i),
                                           QStringLiteral("u%1").arg(i)));
        f.load(entries);
        ScrollList* list = f.s.contactList;
        QImage screen(480, ContactPanel::ListHeight, QImage::Format_ARGB32_Premultiplied);
        // Rendering into an image makes the list lay out and paint its visible rows without a
        // window on the screen.
        list->render(&screen);
        QCOMPARE(list->rowCount(), 10000);
        QVERIFY2(list->liveRows() <= 20, qPrintable(QString::number(list->liveRows())));
        QVERIFY(list->rowsMade() <= 20);
        // Nick 0, Nick 1, Nick 10, Nick 100, ... in the case-blind order of their names.
        QList<ScrollListRow*> before;
        // madeRow gives null where no row object exists, so the loop collects the unbroken run of
        // made rows from the top.
        for (int i = 0; list->madeRow(i) != nullptr; ++i)
            before << list->madeRow(i);
        QCOMPARE(static_cast<ScrollListItem*>(before.at(1))->_cellUser, QStringLiteral("u1"));
        const int made = list->rowsMade();

        // The status starting with 0 takes u1 offline. Its sort key now begins with 9, so it moves
        // from index 1 to 9999 and the rows from index 2 on each move up by one.
        updatecontactstatus(f.s, QStringLiteral("u1"), QStringLiteral("0|5341|T"),
                            QStringLiteral("203.0.113.101"), 40000, QStringLiteral("P"));
        list->render(&screen);
        QCOMPARE(f.s.contactList, list);
        QCOMPARE(f.s.onlinecount, 9999);
        QCOMPARE(f.s.offlinecount, 1);
        QCOMPARE(list->madeRow(0), before.at(0));
        // Compares object addresses: the row that was at index 2 has to be the same object at
        // index 1, not an equal copy made anew.
        for (int i = 2; i < before.size(); ++i)
            QCOMPARE(list->madeRow(i - 1), before.at(i));
        // One new row comes into the margin below; the flipped one is last now.
        QCOMPARE(list->rowsMade(), made + 1);
        QCOMPARE(list->item(9999)->_cellUser, QStringLiteral("u1"));
        QCOMPARE(f.s.dpclist.at(9999).str(cf::RUserName), QStringLiteral("u1"));
        QCOMPARE(f.s.dpclistpopup.at(9999).str(rowfield::data), QStringLiteral("u1"));

        // Far down the list the rows in view are made, and the ones at the top have gone.
        list->scrollTo(-90 * 5000);
        list->render(&screen);
        QVERIFY(list->liveRows() <= 21);
        QVERIFY(list->madeRow(0) == nullptr);
        QCOMPARE(list->item(5000)->_cellUser, f.s.dpclist.at(5000).str(cf::RUserName));
        QCOMPARE(list->rowAt(QPointF(100, 45)), list->madeRow(5000));
    }

    // A contact's live last-activity line stays on its row when the row scrolls out of the
    // list and back in (rows are made only near the view), and after a redraw.
    void aLiveLineOutlivesItsRow() {
        ScreenFixture f;
        QList<test::ContactEntry> entries;
        for (int i = 0; i < 200; ++i) {
            // Padding to three digits keeps text order equal to number order, so row 0 is u0 and
            // row 1 is u1 in the checks below.
            const QString nick = QStringLiteral("Nick %1").arg(i, 3, 10, QLatin1Char('0'));
            // Pictureless, so each row is laid out at once.
            entries.append(
                test::listEntry(QString::number(100 + i), nick, QStringLiteral("u%1").arg(i))
                    .set(QStringLiteral("pic"), QStringLiteral("no-avatar.png")));
        }
        f.load(entries);
        ScrollList* list = f.s.contactList;
        QImage screen(480, ContactPanel::ListHeight, QImage::Format_ARGB32_Premultiplied);
        list->render(&screen);
        QCOMPARE(list->item(0)->_cellUser, QStringLiteral("u0"));
        updaterecentcontact(f.s, QStringLiteral("u0"), QStringLiteral("see you at noon"),
                            QStringLiteral("TEXT"));
        const QString line = list->item(0)->tfseen();
        // Only the start is checked here; later checks compare with the whole line as it was first
        // shown.
        QVERIFY(line.startsWith(QStringLiteral("see you")));

        list->scrollTo(-90 * 150);
        list->render(&screen);
        // Proves that the row object is really gone. Without this the next check could pass just
        // because the old widget still held its text.
        QVERIFY(list->madeRow(0) == nullptr);
        list->scrollTo(0);
        list->render(&screen);
        QCOMPARE(list->item(0)->tfseen(), line);

        // A line that comes while the row is out of the list, then the list redrawn.
        list->scrollTo(-90 * 150);
        list->render(&screen);
        updaterecentcontact(f.s, QStringLiteral("u1"), QStringLiteral("on my way"),
                            QStringLiteral("TEXT"));
        // The update must not create a row for a contact out of view; the line has to wait in the
        // data until the row is made again.
        QVERIFY(list->madeRow(1) == nullptr);
        redrawcontactlist(f.s);
        // The redraw keeps the list object, so the local pointer stays valid for the checks that
        // follow.
        QCOMPARE(f.s.contactList, list);
        QCOMPARE(list->item(0)->tfseen(), line);
        QVERIFY(list->item(1)->tfseen().startsWith(QStringLiteral("on my way")));
    }

    // A redraw keeps the scroll offset while the list is still long enough for it.
    void theOffsetSurvivesARedraw_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("at");
        QTest::newRow("still long enough") << 20 << 20 << -500;
        // Eight rows are 720 pixels high, too few to fill the view from 500 down. The offset goes
        // back to 0 and isn't trimmed to the furthest one possible, while 20 rows (1800 pixels)
        // keep it.
        QTest::newRow("too short now") << 20 << 8 << 0;
        QTest::newRow("never scrolled") << 20 << 20 << 0;
    }
    void theOffsetSurvivesARedraw() {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(int, at);
        ScreenFixture f;
        f.many(before);
        redrawcontactlist(f.s);
        // The row's name decides whether the list is scrolled, so renaming that data row means
        // changing this text too.
        if (QByteArray(QTest::currentDataTag()) != "never scrolled")
            f.s.contactList->scrollTo(-500);
        f.many(after);
        redrawcontactlist(f.s);
        QCOMPARE(f.s.contactList->contentY(), double(at));
        QCOMPARE(f.s.contactList->rowCount(), after);
        QCOMPARE(f.s.contactList->geometry(),
                 QRect(0, ContactPanel::ListTop, 480, ContactPanel::ListHeight));
        QCOMPARE(ContactPanel::ListTop + ContactPanel::ListHeight, 704);
    }

    // On PHONE a presence redraw rebuilds the contact list hidden; the phone book is read once
    // until a refresh.
    void thePhoneTab() {
        ScreenFixture f;
        f.many(3);
        redrawcontactlist(f.s);
        showcontacts(f.s, QStringLiteral("PHONE"));
        QVERIFY(!ui::isShown(f.s.contactList));
        QCOMPARE(f.toast(), QStringLiteral("...loading..."));
        // The read waits 1000 ms after the tab is chosen: none at 999, one a millisecond later.
        f.fp.clock.advance(999);
        QCOMPARE(f.fp.phonebook.reads, 0);
        f.fp.clock.advance(1);
        // The phone book is read for the phone tab's rows.
        QCOMPARE(f.fp.phonebook.reads, 1);

        test::ContactViewWatch views(f.s.contactTab);
        redrawcontactlist(f.s);
        QCOMPARE(views.builds(), 1);
        QVERIFY(!ui::isShown(f.s.contactList));
        QCOMPARE(f.highlightX(), ContactPanel::PhoneX);
        QCOMPARE(f.whiteLabels(), QStringList{"phone"});

        // A second choice reads nothing more; after a refresh the next one does.
        f.fp.clock.advance(10000);
        // The clock runs 2000 ms past this second choice, twice the delay, so a repeated read
        // would have shown up by then.
        showcontacts(f.s, QStringLiteral("PHONE"));
        f.fp.clock.advance(2000);
        QCOMPARE(f.fp.phonebook.reads, 1);
        mouseUpHandlerCRefresh(f.s);
        showcontacts(f.s, QStringLiteral("PHONE"));
        f.fp.clock.advance(1000);
        QCOMPARE(f.fp.phonebook.reads, 2);

        // Back to a contact tab, the list shows again; "Ozlet" shows it without a redraw.
        showcontacts(f.s, QStringLiteral("RECENTS"));
        QVERIFY(ui::isShown(f.s.contactList));
        showcontacts(f.s, QStringLiteral("PHONE"));
        // Drops the builds counted so far, so the zero below speaks for the "Ozlet" choice alone.
        views.reset();
        showcontacts(f.s, QStringLiteral("Ozlet"));
        QVERIFY(ui::isShown(f.s.contactList));
        QCOMPARE(views.builds(), 0);
        QCOMPARE(f.s.contactsort, QStringLiteral("R"));
    }

    // The refresh control: its toast, the reload, and one avatar pass once the list is in.
    void theRefresh() {
        ScreenFixture f;
        f.server.setStanding(
            QStringLiteral("contactlistxml.php"),
            test::FakeReply::answer(test::contactAnswer({test::listEntry(
                QStringLiteral("5"), QStringLiteral("Ann"), QStringLiteral("ann"))})));
        // A presence poll that fails leaves the list as it came.
        f.server.setStanding(QStringLiteral("contactstatusxml.php"), test::FakeReply::failure(500));
        f.server.setStanding(QStringLiteral("ann.jpg"),
                             test::FakeReply::answer(QStringLiteral("jpeg bytes")));
        // Both flags start as true so that the refresh has something to clear; phonelistloaded has
        // to be false right after the release, before any reply arrives.
        f.s.phonelistloaded = true;
        f.s.avatarsloaded = true;
        Q_EMIT f.s.contactTab->Refresh->released();
        QCOMPARE(f.toast(), QStringLiteral("...refreshing contacts..."));
        QVERIFY(f.s.contactrefresh);
        QVERIFY(!f.s.phonelistloaded);
        // Replies come through the event loop, so the checks poll until the list is in. The
        // refresh flag has to be down by the time the contact is stored.
        QTRY_COMPARE(f.s.dpclistControl.length(), 1);
        QVERIFY(!f.s.contactrefresh);
        QTRY_VERIFY(f.s.avatarsloaded);
        int pictures = 0;
        // Counts the requests for Ann's picture; a second avatar pass would make it two.
        for (const test::FakeRequest& r : f.server.requests())
            pictures += r.path.endsWith(QStringLiteral("/ann.jpg")) ? 1 : 0;
        QCOMPARE(pictures, 1);
        QCOMPARE(f.requestsTo(QStringLiteral("contactlistxml.php")).size(), 1);
        QCOMPARE(f.shownUsers(), QStringList{"ann"});
    }

    // After the start-up's set-up: CONTACTS chosen, the selection list bound and hidden, the
    // empty-contacts screen and the sphere hidden.
    void theScreenAsTheStartLeavesIt() {
        ScreenFixture f;
        QCOMPARE(f.highlightX(), ContactPanel::ContactsX);
        QCOMPARE(f.whiteLabels(), QStringList{"contacts"});
        QCOMPARE(f.s.contactsort, QStringLiteral("C"));
        QVERIFY(f.s.contactList == nullptr);
        QVERIFY(!ui::isShown(f.s.noContactsTab));
        QVERIFY(!ui::isShown(f.s.contactTab->ozletSphere));
        QVERIFY(!ui::isShown(f.s.contactTab->clist));
        // Compares addresses: the selection list is bound to dpclist itself, so its indexes are
        // those of the shown rows.
        QCOMPARE(f.s.contactTab->clist->list(), &f.s.dpclist);
        QCOMPARE(f.s.contactTab->clist->rowHeight(), 110);
        // The tabs answer the keyboard as well.
        f.many(2);
        f.s.contactTab->recents->setFocus();
        // A space key on the focused label has to choose the tab just as a release of the mouse
        // does.
        QTest::keyClick(f.s.contactTab->recents, Qt::Key_Space);
        QCOMPARE(f.s.contactsort, QStringLiteral("R"));
    }

    void theTabLabelsChooseOnRelease() {
        ScreenFixture f;
        f.many(2);
        // Sends the signal directly, without a press, so this tests the wiring of the labels and
        // not their mouse handling.
        Q_EMIT f.s.contactTab->recents->released();
        QCOMPARE(f.s.contactsort, QStringLiteral("R"));
        Q_EMIT f.s.contactTab->phone->released();
        QVERIFY(!ui::isShown(f.s.contactList));
        Q_EMIT f.s.contactTab->contacts->released();
        QCOMPARE(f.s.contactsort, QStringLiteral("C"));
        QVERIFY(ui::isShown(f.s.contactList));
        QCOMPARE(f.highlightX(), ContactPanel::ContactsX);
    }

    // The empty-contacts screen: each button hides it; search and share lead on, the others
    // choose a tab.
    void theNoContactsButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("leadsTo");
        QTest::addColumn<QString>("tab");
        QTest::newRow("search") << "search"
                                << "searchforfriends"
                                << "contacts";
        // For search and share the tab column only says that the contact list stays visible; the
        // white label expected for them is recents, the tab chosen before the click.
        QTest::newRow("share") << "share"
                               << "loadinvite"
                               << "contacts";
        QTest::newRow("close") << "close"
                               << ""
                               << "contacts";
        QTest::newRow("ozlet") << "ozlet"
                               << ""
                               << "contacts";
        QTest::newRow("phone") << "phone"
                               << ""
                               << "phone";
    }
    void theNoContactsButtons() {
        QFETCH(QString, button);
        QFETCH(QString, leadsTo);
        QFETCH(QString, tab);
        ScreenFixture f;
        // Starts on RECENTS, which no button chooses, so a button that switches to contacts or
        // phone can be told from one that leaves the tab alone. The store is empty here, and the
        // list is still built and shown.
        showcontacts(f.s, QStringLiteral("RECENTS"));
        ui::show(f.s.noContactsTab);
        // Buttons are found by object name, so the first column of the table has to match the
        // names set in the panel.
        auto* b = f.s.noContactsTab->findChild<ui::Button*>(button);
        QVERIFY(b != nullptr);
        b->click();
        QVERIFY(!ui::isShown(f.s.noContactsTab));
        // The search leads to the directory search, the share to the invite screen.
        QCOMPARE(ui::isShown(f.s.searchTab), leadsTo == QLatin1String("searchforfriends"));
        QCOMPARE(ui::isShown(f.s.inviteTab), leadsTo == QLatin1String("loadinvite"));
        QCOMPARE(f.whiteLabels(),
                 leadsTo.isEmpty() ? QStringList{tab} : QStringList{QStringLiteral("recents")});
        QCOMPARE(ui::isShown(f.s.contactList), tab != QLatin1String("phone"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class.
QTEST_MAIN(ContactsScreenTest)
#include "contacts_screen_test.moc"
