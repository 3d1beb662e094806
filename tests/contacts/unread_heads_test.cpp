/*
 * Drives the row of round heads that stand for unread chats and reads back both the lists behind
 * them and the places of their stage items. The tests add users with adduhead, then refresh, tap,
 * clear, open a chat or log out, and compare uheadpty, uheaduread and numuhead with the widgets in
 * uhead. The heads slide in on a fake clock, so a place is final only after the clock has been
 * advanced. All these lists count their slots from 1; entry 0 is skipped in most checks.
 */
#include <QBuffer>
#include <QGraphicsEllipseItem>
#include <QImage>
#include <QTest>

#include "contacts/avatars.h"
#include "contacts/contact_store.h"
#include "contacts/unread_heads.h"
#include "link/logout.h"
#include "model/contact_fields.h"
#include "platform/platform.h"
#include "screens/contact_panel.h"
#include "screens/fullscreen_panel.h"
#include "screens/group_chat_panel.h"
#include "screens/im_panel.h"
#include "screens/login_panel.h"
#include "screens/unread_head.h"
#include "shell/app_state.h"
#include "shell/main_loop.h"
#include "shell/navbar.h"
#include "shell/router.h"
#include "shell/startup.h"
#include "shell/text_styles.h"
#include "support/contacts_fixture.h"
#include "ui/animator.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/stage.h"

using namespace ozlet;
namespace cf = contactfield;

namespace {

QByteArray pngBytes() {
    // PNG keeps colours exactly, so the cache test can compare one pixel with pure red.
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The heads over the contacts screen of a logged-in app in front, with five contacts a to e
// that have pictures and one, nopic, without.
struct HeadsFixture : test::ContactsFixture {
    // The text formats, tints and button handlers are set up before the heads, and the contact
    // list is bound before it gets its rows. Tests start with the contacts screen shown and no
    // heads.
    HeadsFixture() {
        setupTextFormats(s);
        setupTints(s);
        setupnavbuttons(s);
        setupNavbarHandlers(s);
        setupIM(s);
        setupUheads(s);
        s.contactTab->clist->bind(&s.dpclist);
        QList<test::ContactEntry> entries;
        int rid = 20;
        // The ids run from 21 to 25 because the counter is raised before use, which keeps them
        // clear of the 30 given to nopic.
        for (const char* u : {"a", "b", "c", "d", "e"}) {
            const QString user = QLatin1String(u);
            entries.append(test::listEntry(QString::number(++rid), user.toUpper(), user));
        }
        entries.append(
            test::listEntry(QStringLiteral("30"), QStringLiteral("No Pic"), QStringLiteral("nopic"))
                .set(QStringLiteral("pic"), QString()));
        load(entries);
        // The loaded rows are copied into dpclist, the list the screen is bound to. Tests look up
        // the row to select there.
        for (const Record& r : s.dpclistControl.rows())
            s.dpclist.append(r);
        s.active = true;
        s.contactTab->show();
    }

    UnreadHead* head(int slot) const { return s.uhead.at(slot); }
    ui::StageItem* item(QWidget* w) const { return ui::itemOf(w); }
    // Where each shown head stands once the slides are over, slot by slot; hidden heads are
    // left out.
    QList<QPointF> placesAfterSlide() {
        // 1100 takes the clock past the end of a slide, so the places read below are resting
        // places.
        fp.clock.advance(1100);
        QList<QPointF> out;
        // Starts at 1 because entry 0 is the same widget as entry 1 and would be listed twice.
        for (int i = 1; i <= 4; ++i) {
            if (!head(i)->isHidden())
                out.append(item(head(i))->pos());
        }
        return out;
    }
    void addAll(const QStringList& users) {
        for (const QString& u : users)
            adduhead(s, u);
    }
};

// Points that share one height, in slot order, to compare with placesAfterSlide.
QList<QPointF> at(std::initializer_list<qreal> xs, qreal y) {
    QList<QPointF> out;
    for (qreal x : xs)
        out.append(QPointF(x, y));
    return out;
}

} // namespace

// Each test builds its own HeadsFixture, so no heads or clock time carry over from one test or
// data row to the next.
class UnreadHeadsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theHeadsAreMadeHiddenOnTheStage() {
        HeadsFixture f;
        QCOMPARE(f.s.uhead.size(), 5);
        // Entry 0 repeats the first head, so five entries hold four widgets and slot numbers can
        // be used as indexes directly.
        QCOMPARE(f.s.uhead.at(0), f.s.uhead.at(1));
        QList<UnreadHead*> all = f.s.uhead.mid(1);
        all.append(f.s.guhead1);
        for (UnreadHead* h : all) {
            QVERIFY(h->isHidden());
            QCOMPARE(h->size(), QSize(64, 64));
            // The white disc behind the picture.
            QList<QGraphicsItem*> kids = f.item(h)->childItems();
            QCOMPARE(kids.size(), 1);
            auto* disc = dynamic_cast<QGraphicsEllipseItem*>(kids.first());
            QVERIFY(disc != nullptr);
            // The disc stands out 2 on each side of the 64 wide picture: 64 + 2 + 2 = 68.
            // Neighbouring heads are also 68 apart, so their discs touch without overlapping.
            QCOMPARE(disc->rect(), QRectF(-2, -2, 68, 68));
            QCOMPARE(disc->brush().color(), QColor(Qt::white));
            // A child item is painted over its parent by default; without this flag the disc would
            // cover the picture.
            QVERIFY(disc->flags() & QGraphicsItem::ItemStacksBehindParent);
        }
        QVERIFY(f.s.guhead1->isGroupHead());
        QVERIFY(!f.s.uhead.at(1)->isGroupHead());
        QCOMPARE(f.s.uhead.at(1)->avatar->geometry(), QRect(0, 0, 64, 64));
    }

    void fourUsersGetHeadsAndTheFifthNone_data() {
        QTest::addColumn<bool>("onChat");
        QTest::newRow("contacts screen") << false;
        QTest::newRow("chat screen") << true;
    }
    void fourUsersGetHeadsAndTheFifthNone() {
        QFETCH(bool, onChat);
        HeadsFixture f;
        if (onChat) {
            f.s.contactTab->hide();
            f.s.IMTab->show();
        }
        // The fifth user finds all four slots taken and is dropped; nobody already shown is pushed
        // out.
        f.addAll({"a", "b", "c", "d", "e"});
        QCOMPARE(f.s.uheadpty.mid(1), (QStringList{"a", "b", "c", "d"}));
        QCOMPARE(f.s.uheaduread.mid(1), QStringList(4, QStringLiteral("1")));
        QCOMPARE(f.s.numuhead, 4);
        // Each slides in from beyond the right edge.
        QCOMPARE(f.item(f.head(4))->x(), 480.0);
        // From the right edge under the chat's title bar; left of the title bar's buttons on the
        // contacts screen.
        QCOMPARE(f.placesAfterSlide(),
                 onChat ? at({412, 344, 276, 208}, 48) : at({232, 164, 96, 28}, 2));
    }

    void aRepeatChangesNothing() {
        HeadsFixture f;
        f.addAll({"a", "b"});
        f.placesAfterSlide();
        // A count other than 1 shows whether the repeated add writes the slot again.
        f.s.uheaduread[1] = QStringLiteral("3");
        adduhead(f.s, QStringLiteral("a"));
        QCOMPARE(f.s.uheadpty.mid(1), (QStringList{"a", "b", "", ""}));
        QCOMPARE(f.s.uheaduread.at(1), QStringLiteral("3"));
        // No new slide-in.
        QCOMPARE(f.item(f.head(1))->x(), 232.0);
        // A restarted slide would put the head back at 480, and a running animation would show
        // even before it had moved.
        QVERIFY(!f.s.animator->isRunning(f.head(1), ui::Prop::X));
    }

    void openingAChatRemovesItsHeadAtOnce() {
        HeadsFixture f;
        f.addAll({"a", "b", "c", "d"});
        f.placesAfterSlide();
        // The chat that opens is the one selected in the contact list, so the selection has to
        // come before navigateto.
        f.s.contactTab->clist->setSelectedIndex(f.s.dpclist.indexOf(cf::RUserName, "a"));
        navigateto(f.s, QStringLiteral("im"));
        QCOMPARE(f.s.wuser, QStringLiteral("a"));
        // The lists close the gap at once, but the widgets do not move: b is now in slot 1 while
        // head 2 still stands for it at 164. Lists and heads agree again after refreshuhead.
        QCOMPARE(f.s.uheadpty.mid(1), (QStringList{"b", "c", "d", ""}));
        QCOMPARE(f.s.uheaduread.mid(1), (QStringList{"1", "1", "1", "0"}));
        QCOMPARE(f.s.numuhead, 3);
        // Only a's head went; the others keep their places until the next refresh.
        QVERIFY(f.head(1)->isHidden());
        QCOMPARE(f.item(f.head(2))->x(), 164.0);
        QCOMPARE(f.item(f.head(4))->x(), 28.0);
        refreshuhead(f.s);
        // The chat screen is in front now, so the three remaining users take its places from the
        // right, in heads 1 to 3, and head 4 is left over.
        QCOMPARE(f.placesAfterSlide(), at({412, 344, 276}, 48));
        QVERIFY(f.head(4)->isHidden());
    }

    void aTapOpensThatChatAndTheNextRefreshMovesTheRest() {
        HeadsFixture f;
        f.addAll({"a", "b", "c"});
        f.placesAfterSlide();
        // The click lands in the middle of the 64 by 64 head and goes through its real mouse
        // handling.
        QTest::mouseClick(f.head(2), Qt::LeftButton, {}, QPoint(32, 32));
        QCOMPARE(f.s.wuser, QStringLiteral("b"));
        QVERIFY(!f.s.IMTab->isHidden());
        QVERIFY(f.head(2)->isHidden());
        QCOMPARE(f.item(f.head(3))->x(), 96.0);
        refreshuhead(f.s);
        QCOMPARE(f.placesAfterSlide(), at({412, 344}, 48));
    }

    // The group head takes the next place in the row, 68 further left. After two heads at 232 and
    // 164 that is 96, and with none it is the first place, 232. After four it would be 28 - 68 =
    // -40, off the screen, so it stops at 0.
    void theGroupHeadStandsLeftOfTheLast_data() {
        QTest::addColumn<QStringList>("users");
        QTest::addColumn<qreal>("x");
        QTest::newRow("two heads") << QStringList{"a", "b"} << qreal(96);
        QTest::newRow("none") << QStringList() << qreal(232);
        QTest::newRow("four heads") << QStringList{"a", "b", "c", "d"} << qreal(0);
    }
    void theGroupHeadStandsLeftOfTheLast() {
        QFETCH(QStringList, users);
        QFETCH(qreal, x);
        HeadsFixture f;
        f.s.guheadname = QStringLiteral("a");
        f.s.guheadid = QStringLiteral("g7");
        f.addAll(users);
        // With no users addAll does nothing, so this refresh is what brings out the group head in
        // that row.
        refreshuhead(f.s);
        QVERIFY(!f.s.guhead1->isHidden());
        QCOMPARE(f.item(f.s.guhead1)->x(), 480.0);
        f.fp.clock.advance(1100);
        QCOMPARE(f.item(f.s.guhead1)->pos(), QPointF(x, 2));
    }

    // The carrier is the screen shown in place of the contacts, and the cover is a second one
    // shown as well. Heads are expected on the contacts and group chat screens when nothing covers
    // them.
    void coveringScreensHideEveryHead_data() {
        QTest::addColumn<QString>("cover"); // "" none
        QTest::addColumn<QString>("carrier");
        QTest::addColumn<bool>("shown");
        QTest::newRow("contacts") << ""
                                  << "contactTab" << true;
        QTest::newRow("live group chat") << ""
                                         << "groupChatTab" << true;
        QTest::newRow("viewer") << "fullscreenTab"
                                << "contactTab" << false;
        QTest::newRow("group post") << "groupPostTab"
                                    << "groupTab" << false;
        QTest::newRow("group manage") << "groupManageTab"
                                      << "groupTab" << false;
        QTest::newRow("no carrier") << ""
                                    << "callhistoryTab" << false;
    }
    void coveringScreensHideEveryHead() {
        QFETCH(QString, cover);
        QFETCH(QString, carrier);
        QFETCH(bool, shown);
        HeadsFixture f;
        f.s.guheadname = QStringLiteral("a");
        f.s.guheadid = QStringLiteral("g7");
        f.addAll({"a", "b"});
        f.s.contactTab->hide();
        f.stage.findByName(carrier)->show();
        if (!cover.isEmpty())
            f.stage.findByName(cover)->show();
        // The tick's refresh.
        f.s.blinkercounter = 19;
        // Starting from 19, this single tick reaches 20 and refreshes the heads.
        blinker(f.s);
        QCOMPARE(f.s.blinkercounter, 20);
        QCOMPARE(!f.head(1)->isHidden(), shown);
        QCOMPARE(!f.head(2)->isHidden(), shown);
        QCOMPARE(!f.s.guhead1->isHidden(), shown);
        // Hiding is only about display: both users keep their slots, so the heads can return when
        // the cover goes.
        QCOMPARE(f.s.numuhead, 2);
    }

    // A name stands in for the picture both when the contact has none and when the user is no
    // contact at all.
    void aHeadWithoutAPictureShowsTheName_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("named");
        QTest::newRow("picture") << "a" << false;
        QTest::newRow("no picture") << "nopic" << true;
        QTest::newRow("no contact") << "stranger" << true;
    }
    void aHeadWithoutAPictureShowsTheName() {
        QFETCH(QString, user);
        QFETCH(bool, named);
        HeadsFixture f;
        adduhead(f.s, user);
        UnreadHead* h = f.head(1);
        QVERIFY(!h->isHidden());
        QCOMPARE(h->uname->isHidden(), !named);
        QCOMPARE(h->uname->text(), named ? user : QString());
        QCOMPARE(h->avatar->isHidden(), named);
        // Only a head with a picture asks the network for it, once.
        QCOMPARE(f.sent(user + QStringLiteral(".jpg")), named ? 0 : 1);
    }

    void aCachedPictureNeedsNoNetwork() {
        HeadsFixture f;
        const QString url = getuserpic(f.s, QStringLiteral("a"), QStringLiteral("A"));
        QCOMPARE(avatarCachePath(url), QStringLiteral("Quomar/avatars/a.jpg"));
        // The file has to be in place before adduhead, which already looks for the picture.
        QVERIFY(f.fp.files.write(FileStore::Root::AppStorage, avatarCachePath(url), pngBytes()));
        adduhead(f.s, QStringLiteral("a"));
        QVERIFY(!f.head(1)->avatar->image().isNull());
        QCOMPARE(f.head(1)->avatar->image().pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(f.sent(QStringLiteral("a.jpg")), 0);
        // Without the file the picture comes over the network, once for all refreshes.
        adduhead(f.s, QStringLiteral("b"));
        // adduhead has refreshed once already, so this is a second refresh with the same picture
        // still wanted.
        refreshuhead(f.s);
        QCOMPARE(f.sent(QStringLiteral("b.jpg")), 1);
    }

    void clearingOneSlot() {
        HeadsFixture f;
        f.addAll({"a", "b", "c"});
        // Unlike opening a chat, clearing leaves a gap: c stays in slot 3 and slot 2 is free.
        clearuhead(f.s, 2);
        QCOMPARE(f.s.uheadpty.mid(1), (QStringList{"a", "", "c", ""}));
        QCOMPARE(f.s.numuhead, 2);
        QVERIFY(f.head(2)->isHidden());
        QVERIFY(!f.head(3)->isHidden());
        // The lists end at index 4, so slot 5 does not exist and the call must leave everything as
        // it was.
        clearuhead(f.s, 5);
        QCOMPARE(f.s.numuhead, 2);
    }

    void logoutHidesEveryHeadAndKeepsTheInvitation() {
        HeadsFixture f;
        f.s.guheadname = QStringLiteral("a");
        f.s.guheadid = QStringLiteral("g7");
        f.addAll({"a", "b"});
        QVERIFY(!f.s.guhead1->isHidden());
        logout(f.s, true);
        for (int i = 0; i <= 4; ++i)
            QVERIFY(f.head(i)->isHidden());
        QVERIFY(f.s.guhead1->isHidden());
        QCOMPARE(f.s.uheadpty, QStringList(5, QStringLiteral("")));
        QCOMPARE(f.s.numuhead, 0);
        // The name and id of the group invitation outlive the logout, although its head is hidden
        // and the user slots are emptied.
        QCOMPARE(f.s.guheadname, QStringLiteral("a"));
        QCOMPARE(f.s.guheadid, QStringLiteral("g7"));
        // The next login's first refresh shows the invitation again.
        f.s.loggedin = true;
        // The screens are switched by hand to what a login leaves: login hidden, contacts in
        // front.
        f.s.LoginTab->hide();
        f.s.contactTab->show();
        refreshuhead(f.s);
        f.fp.clock.advance(1100);
        // No user heads are left, so the group head gets the first place.
        QCOMPARE(f.item(f.s.guhead1)->pos(), QPointF(232, 2));
    }
};

// QTEST_MAIN creates the application object that widgets need. The moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(UnreadHeadsTest)
#include "unread_heads_test.moc"
