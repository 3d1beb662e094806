/*
 * Runs the live group chat against a fake server and a hand-moved clock: starting a room, polling
 * it, drawing its lines, sending, scrolling and leaving. The room id in s.confid ties these
 * together. A timer fetches confimget.php every two seconds, the answer is cut into lines that
 * become bubbles in s.gcBox, and a sent line shows up when a later poll returns it. Leaving clears
 * the id, stops the timer and requests delconf.php. Clock time and network time are separate, so
 * slots advance the one and then wait for the other.
 */
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QtTest>

#include "calls/progressive_stream.h"
#include "calls/video_view.h"
#include "messaging/chat_markup.h"
#include "messaging/chat_players.h"
#include "messaging/chat_popups.h"
#include "messaging/chat_screen.h"
#include "messaging/group_bubbles.h"
#include "messaging/group_chat.h"
#include "messaging/group_posts.h"
#include "messaging/groups.h"
#include "model/emoticon_fields.h"
#include "screens/contact_panel.h"
#include "screens/group_chat_panel.h"
#include "screens/group_more_panel.h"
#include "screens/group_panel.h"
#include "screens/group_post_panel.h"
#include "screens/smiley_panel.h"
#include "shell/navbar.h"
#include "shell/router.h"
#include "shell/startup.h"
#include "shell/text_styles.h"
#include "shell/text_table.h"
#include "support/chat_fixture.h"
#include "ui/animator.h"
#include "ui/list_view.h"
#include "ui/touch_pane.h"
#include "ui/visibility.h"
#include "widgets/keyboard_test_support.h"
#include "widgets/virtual_keyboard.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

using Pairs = QList<QPair<QString, QString>>;

// "me" in the live chat of group 7 ("Team", three members), in front, with the router wired so
// that leaving the room shows the contacts screen.
struct GroupChatFixture : ChatFixture {
    GroupChatFixture() {
        setupTextFormats(s);
        setupTints(s);
        setupnavbuttons(s);
        setupSearchIcon(s);
        setupNavbarHandlers(s);
        setupMenuPanels(s);
        setuppopupList(s);
        setupIM(s);
        s.contactTab->clist->bind(&s.dpclist);
        installKeyHandler(s);
        makeGroupChatSlots(s);
        setupgroups(s);
        setuppostgroups(s);
        setupchatgroups(s);
        loadsmileys(s);
        s.animator->setSpeed(0);
        // The poll fetches while the app is active, so without this flag the ticks would send
        // nothing.
        s.active = true;
        s.selgroupid = QStringLiteral("7");
        s.selgroupname = QStringLiteral("Team");
        // The member count includes the user: sending to a group of "3" counts two texts.
        s.selgroupmem = QStringLiteral("3");
    }

    // Opens room 42 and waits until its history fetch has been answered.
    void open(bool mygroup = true) {
        // The room id differs from the group id 7, so a request that mixed the two up would show.
        s.confid = QStringLiteral("42");
        s.conftype = QStringLiteral("IM");
        openchatgroups(s, mygroup);
        settle();
    }
    // Every fetch out answered and handled.
    void settle() {
        // Waits for the room fetch alone; keepalives, sends and media are separate requests, which
        // the slots wait for by their script names.
        QTRY_VERIFY(!s.conGet->busy());
        QCoreApplication::processEvents();
    }
    void tick() {
        // Two seconds is one poll interval. Moving the clock runs the timer, but the answers still
        // have to come through the event loop.
        fp.clock.advance(2000);
        QCoreApplication::processEvents();
    }
    // The counts that the tests compare are totals since the fixture was made.
    QList<FakeRequest> to(const char* script) const {
        return server.requestsTo(QString::fromLatin1(script));
    }
    QString lastText() const { return alerts.last() ? alerts.last()->alert.text : QString(); }

    QList<GroupChatBubble*> bubbles() const {
        QList<GroupChatBubble*> out;
        // qobject_cast gives null for a bubble that is deleted or of another class, so the entries
        // are meant to be used while the room's bubbles are alive.
        for (const QPointer<ChatBubble>& b : s.gcBox)
            out.append(qobject_cast<GroupChatBubble*>(b.data()));
        return out;
    }
    QStringList drawn() const {
        QStringList out;
        for (GroupChatBubble* b : bubbles())
            out << b->sender + u'|' + b->direction + u'|' + b->kind;
        return out;
    }
};

// PNG keeps colours exactly, which lets a test compare single pixels after the download.
QByteArray pngOf(const QColor& colour, int w = 60, int h = 40) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

FakeReply picture(const QColor& colour) {
    FakeReply r;
    r.body = pngOf(colour);
    r.contentType = QByteArrayLiteral("image/png");
    return r;
}

QImage rendered(QWidget* w) {
    QImage image(w->size(), QImage::Format_ARGB32);
    // With white behind the widget, unpainted parts differ from the bubbles' grey and blue.
    image.fill(Qt::white);
    w->render(&image);
    return image;
}

} // namespace

class GroupChatTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first character of the answer decides: "0" refuses, with an optional reason behind it,
    // and "x42" opens room "42", that character cut off. An empty answer and a failed transport
    // have messages of their own.
    void start_data() {
        QTest::addColumn<QString>("answer"); // null: a transport failure
        QTest::addColumn<QString>("shown");  // the message, or "" when the room opens
        QTest::addColumn<QString>("room");
        QTest::newRow("empty") << "" << fixedtext::groupChatStartError << "";
        QTest::newRow("refused") << "0" << fixedtext::groupChatRefused << "";
        QTest::newRow("refused with reason") << "0sorry"
                                             << "sorry"
                                             << "";
        QTest::newRow("reason with markup") << "0no::<icall>deleteim</icall>"
                                            << "no::<icall>deleteim</icall>"
                                            << "";
        QTest::newRow("transport") << QString() << fixedtext::groupChatStartFailed << "";
        QTest::newRow("room") << "x42"
                              << ""
                              << "42";
    }
    void start() {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        QFETCH(QString, room);
        GroupChatFixture f;
        // isNull() tells the failed transport from the empty answer, which is also an empty
        // string.
        if (answer.isNull())
            f.server.fail(QStringLiteral("savegroupconf.php"), 500);
        else
            f.server.answer(QStringLiteral("savegroupconf.php"), answer);
        opengroupchat(f.s);
        // The notice is up before the request is answered; the outcome follows as a later alert.
        QCOMPARE(f.lastText(), fixedtext::groupChatStarting);
        QCOMPARE(f.alerts.last()->alert.title, fixedtext::groupChatTitle);
        QTRY_COMPARE(f.to("savegroupconf.php").size(), 1);
        const FakeRequest r = f.to("savegroupconf.php").first();
        QCOMPARE(r.method, QByteArray("POST"));
        // The group id goes out in gid; the room id comes back in the answer.
        QCOMPARE(r.form, (Pairs{{"u", "me"},
                                {"p", f.s.epwd},
                                {"cname", ""},
                                {"cdesc", ""},
                                {"ctype", "2"},
                                {"sec", "T"},
                                {"gid", "7"}}));
        if (!shown.isEmpty()) {
            QTRY_COMPARE(f.lastText(), shown);
            QVERIFY(!ui::isShown(f.s.groupChatTab));
            QCOMPARE(f.s.confid, QStringLiteral(""));
            // Text of the server names no action.
            QVERIFY(f.alerts.last()->alert.secondLabel.isEmpty());
            QVERIFY(!f.alerts.last()->alert.html);
            return;
        }
        QTRY_VERIFY(ui::isShown(f.s.groupChatTab));
        QCOMPARE(f.s.confid, room);
        QCOMPARE(f.s.conftype, QStringLiteral("IM"));
        QCOMPARE(f.s.groupChatTab->gname->text(), QStringLiteral("Team"));
        QCOMPARE(f.s.groupChatTab->mem->text(), QStringLiteral("3 members"));
        QCOMPARE(f.s.groupChatTab->groupdate->text(), QStringLiteral("5 December 2025"));
        // Media of the room go to it.
        QCOMPARE(f.s.groupPostTab->gid->text(), room);
    }

    // A count of 1 is the user alone. Letting events run before the check gives a wrongly sent
    // request the chance to show.
    void aGroupOfOneStartsNothing() {
        GroupChatFixture f;
        f.s.selgroupmem = QStringLiteral("1");
        opengroupchat(f.s);
        QCOMPARE(f.lastText(), kGroupNeedsMembers);
        QCoreApplication::processEvents();
        QCOMPARE(f.server.requestCount(), 0);
    }

    void openingAsksThenPollsOnlyInFront() {
        GroupChatFixture f;
        f.open();
        // Opening sends two requests without waiting for the timer: the keepalive and the history,
        // marked h = 1. The polls after it carry h = 0.
        QTRY_COMPARE(f.to("kaclientconf.php").size(), 1);
        const FakeRequest ka = f.to("kaclientconf.php").first();
        QCOMPARE(ka.method, QByteArray("GET"));
        QCOMPARE(ka.query, (Pairs{{"u", "me"}, {"p", f.s.epwd}, {"cid", "42"}}));
        QCOMPARE(f.to("confimget.php").size(), 1);
        const FakeRequest history = f.to("confimget.php").first();
        QCOMPARE(history.method, QByteArray("POST"));
        QCOMPARE(history.form, (Pairs{{"h", "1"},
                                      {"u", "me"},
                                      {"p", f.s.epwd},
                                      {"cid", "42"},
                                      {"v", f.s.appversion},
                                      {"gid", "7"}}));
        QVERIFY(f.to("confimget.php").first().path.endsWith(QLatin1String("client/confimget.php")));
        QCOMPARE(f.to("getconfusers.php").size(), 0); // the user's own group

        // Stops one millisecond short of the interval to show that the poll doesn't start early.
        f.fp.clock.advance(1999);
        QCoreApplication::processEvents();
        QCOMPARE(f.s.conGet->busy(), false);
        f.fp.clock.advance(1);
        QTRY_COMPARE(f.to("confimget.php").size(), 2);
        QCOMPARE(f.to("confimget.php").last().formValue(QStringLiteral("h")), QStringLiteral("0"));
        f.settle();

        // In the background the poll runs on and fetches nothing.
        f.s.active = false;
        // Two fetches have been made by now. Back in front, the next tick makes the third, so
        // ticks passed in the background aren't made up for.
        f.tick();
        f.tick();
        QVERIFY(!f.s.conGet->busy());
        f.s.active = true;
        f.tick();
        QTRY_COMPARE(f.to("confimget.php").size(), 3);
    }

    void aHeldFetchGetsNoSecond() {
        GroupChatFixture f;
        f.server.hold(QStringLiteral("confimget.php"));
        // open() can't be used, because it waits for the fetch that is held here.
        f.s.confid = QStringLiteral("42");
        openchatgroups(f.s, true);
        QTRY_COMPARE(f.server.heldCount(), 1);
        // The history is out: the ticks send no "h" "0" that would replace it.
        f.tick();
        f.tick();
        QVERIFY(f.s.conGet->busy());
        QCOMPARE(f.to("confimget.php").size(), 1);
        QCOMPARE(f.server.heldCount(), 1);
        QVERIFY(f.server.release(f.server.heldRequests().first(),
                                 FakeReply::answer("bob at 5-DEC-25 9:01: first\r\n")));
        f.settle();
        f.server.answer(QStringLiteral("confimget.php"),
                        QStringLiteral("bob at 5-DEC-25 9:02: second\r\n"));
        f.tick();
        QTRY_COMPARE(f.to("confimget.php").size(), 2);
        QCOMPARE(f.to("confimget.php").last().formValue(QStringLiteral("h")), QStringLiteral("0"));
        // One line from the released history and one from the later poll; a poll that had replaced
        // the history would leave just one.
        QTRY_COMPARE(f.s.gcBox.size(), 2);
    }

    // The count is read from a pnum that stands somewhere after the start of the answer. With pnum
    // at position 0, with none, or with a failed request, the label reads 2 members.
    void invitedRoomCount_data() {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("count") << false << "<r pnum=\"4\" other=\"x\"/>"
                               << "4 members";
        QTest::newRow("failure") << true << ""
                                 << "2 members";
        QTest::newRow("no count") << false << "nothing"
                                  << "2 members";
        QTest::newRow("pnum first") << false << "pnum=\"9\""
                                    << "2 members";
    }
    void invitedRoomCount() {
        QFETCH(bool, fails);
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        GroupChatFixture f;
        f.s.selgroupname = QStringLiteral("bob's group");
        f.s.selgroupmem = QStringLiteral("");
        if (fails)
            f.server.fail(QStringLiteral("getconfusers.php"), 500);
        else
            f.server.answer(QStringLiteral("getconfusers.php"), answer);
        // Passing false marks a room of someone else's group, which makes the app ask
        // getconfusers.php for the count; for the user's own group that request isn't sent.
        f.open(false);
        QCOMPARE(f.s.groupChatTab->gname->text(), QStringLiteral("bob's group"));
        QTRY_COMPARE(f.to("getconfusers.php").size(), 1);
        QCOMPARE(f.to("getconfusers.php").first().query,
                 (Pairs{{"u", "me"}, {"p", f.s.epwd}, {"cid", "42"}}));
        QTRY_COMPARE(f.s.groupChatTab->mem->text(), shown);
    }

    // In "9:03: hey: you" the colon inside the time has no blank after it, so the first ": " ends
    // the stamp and the second stays in the text. "meg" shows that own lines are found by the full
    // name and not by the prefix "me". A media tag that points to another host is drawn as plain
    // text.
    void answerDrawing_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("drawn");
        QTest::newRow("history in order")
            << "me at 5-DEC-25 9:01: hello all\r\nbob at 5-DEC-25 9:02: hi\r\n"
               "cat at 5-DEC-25 9:03: hey: you\r\n"
            << QStringList{"me|O|TEXT", "bob|I|TEXT", "cat|I|TEXT"};
        QTest::newRow("a longer name") << "meg at 5-DEC-25 9:01: not me\r\n"
                                       << QStringList{"meg|I|TEXT"};
        QTest::newRow("no line end") << "bob at 5-DEC-25 9:01: one\r\nbob at 5-DEC-25 9:02: two"
                                     << QStringList{"bob|I|TEXT", "bob|I|TEXT"};
        QTest::newRow("empty lines") << "\r\n\r\n" << QStringList{};
        QTest::newRow("foreign video")
            << "bob at 5-DEC-25 9:01: <vid>http://elsewhere.test/v.flv</vid>\r\n"
            << QStringList{"bob|I|TEXT"};
        QTest::newRow("foreign picture")
            << "bob at 5-DEC-25 9:01: <pic>http://elsewhere.test/p.jpg</pic>\r\n"
            << QStringList{"bob|I|TEXT"};
    }
    void answerDrawing() {
        QFETCH(QString, answer);
        QFETCH(QStringList, drawn);
        GroupChatFixture f;
        f.server.answer(QStringLiteral("confimget.php"), answer);
        f.open();
        QCOMPARE(f.drawn(), drawn);
        const QList<GroupChatBubble*> b = f.bubbles();
        for (int i = 1; i < b.size(); ++i)
            QVERIFY(b[i]->y() > b[i - 1]->y()); // in answer order, downwards
        f.fp.clock.advance(1000);
        // bounds holds the drawn area relative to the bubble's origin, and the widget sits at its
        // left edge. It is the origin that comes to rest at 40 for own lines and at 20 for others.
        for (GroupChatBubble* bubble : b) // slid in to their places
            QCOMPARE(bubble->x(), (bubble->own() ? 40 : 20) + bubble->bounds.left());
        if (answer.startsWith(QLatin1String("me at"))) {
            // Own lines carry no name; other members' lines begin with the name on a line of its
            // own.
            QCOMPARE(b[0]->doc.toPlainText(), QStringLiteral("hello all"));
            QCOMPARE(b[2]->doc.toPlainText(), QStringLiteral("cat\nhey: you"));
            // The own line on its own side, the others' lines further left.
            QVERIFY(b[0]->geometry().right() > b[1]->geometry().right());
        }
        for (GroupChatBubble* bubble : b)
            QVERIFY(!bubble->doc.toPlainText().contains(QLatin1String("elsewhere")) ||
                    bubble->kind == QLatin1String("TEXT"));
        QCOMPARE(f.s.vplaying, 0); // no foreign video reached a player
    }

    void twoPicturesEachOnceWithTheirSender() {
        GroupChatFixture f;
        const QString a = f.server.url(QStringLiteral("client/getmedia.php?mname=a.png"));
        const QString b = f.server.url(QStringLiteral("client/getmedia.php?mname=b.png"));
        // Replies go out in the order of the requests, so red belongs to a.png, the first address
        // in the answer, and blue to b.png. A mix-up of sender and picture would show as a wrong
        // colour.
        f.server.enqueue(QStringLiteral("getmedia.php"), picture(Qt::red));
        f.server.enqueue(QStringLiteral("getmedia.php"), picture(Qt::blue));
        f.server.answer(QStringLiteral("confimget.php"),
                        QStringLiteral("bob at 5-DEC-25 9:01: <pic>") + a +
                            QStringLiteral("</pic>\r\ncat at 5-DEC-25 9:02: look\r\n"
                                           "me at 5-DEC-25 9:03: <pic>") +
                            b + QStringLiteral("</pic>\r\n"));
        f.open();
        QTRY_COMPARE(f.s.gcBox.size(), 3);
        // A picture bubble waits for its download, while the text between the two is drawn at
        // once.
        QCOMPARE(f.bubbles().first()->kind, QStringLiteral("TEXT")); // text first
        QStringList pics;
        for (GroupChatBubble* bubble : f.bubbles()) {
            if (bubble->kind != QLatin1String("PIC"))
                continue;
            pics << bubble->sender + u'|' + bubble->url;
            const QColor c = bubble->picture.pixelColor(1, 1);
            QCOMPARE(c,
                     bubble->sender == QLatin1String("bob") ? QColor(Qt::red) : QColor(Qt::blue));
        }
        // Sorted, as the two downloads may finish in either order.
        pics.sort();
        QCOMPARE(pics, (QStringList{"bob|" + a, "me|" + b}));
        QCOMPARE(f.to("getmedia.php").size(), 2);
        // Only other members' pictures open full screen.
        for (GroupChatBubble* bubble : f.bubbles())
            if (bubble->kind == QLatin1String("PIC"))
                QCOMPARE(bubble->fullscreenIcon != nullptr, !bubble->own());
    }

    void garbageAnswersDrawSafely() {
        GroupChatFixture f;
        f.open();
        // A fixed seed, so that a failure comes back with the same noise in the next run.
        QRandomGenerator random(36);
        // Separators without their neighbours, tags without their end, an end before its start,
        // and pieces of smiley and link marks: they would upset a parser that takes the next piece
        // for granted.
        QStringList answers = {QStringLiteral(" at "),
                               QStringLiteral(": "),
                               QStringLiteral("<pic></pic>"),
                               QStringLiteral("x at y: <pic>"),
                               QStringLiteral("x at y: </vid><vid>"),
                               QStringLiteral("bob at 5-DEC-25 9:01: <vid>"),
                               QStringLiteral("\r"),
                               QStringLiteral(":ani"),
                               QStringLiteral("a at b: :ani0003 www. http: mailto: @ @@ :@")};
        const QString whole =
            QStringLiteral("bob at 5-DEC-25 9:01: see www.example.org (B) :) <vid>x</vid>\r\n");
        for (int cut = 0; cut < whole.size(); cut += 7)
            answers << whole.left(cut);
        for (int i = 0; i < 40; ++i) {
            QString noise;
            // Characters from 1 to below 0x3000 leave out zero and surrogate halves, but line ends
            // can occur.
            for (int k = 0; k < 60; ++k)
                noise += QChar(char16_t(random.bounded(1, 0x3000)));
            answers << noise;
        }
        for (const QString& answer : answers)
            conGetSuccessful(f.s, answer);
        // Lets the slides and timers of the new bubbles run too, so trouble that comes after the
        // drawing still falls in this slot.
        f.fp.clock.advance(2000);
        QVERIFY(f.s.gcBox.size() > 10);
    }

    void bubbleMarkup_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QString>("htmlHolds");
        QTest::newRow("www mid-text")
            << "go to www.example.org now" << QStringList{"http://www.example.org"}
            << "<a href='http://www.example.org' target='newwin'><u>www.example.org</u></a>";
        QTest::newRow("web and mail")
            << "http://a.example/x or mailto:joe@b.example"
            << QStringList{"http://a.example/x", "mailto:joe@b.example"} << "";
        QTest::newRow("mail word")
            << "write joe@b.example today" << QStringList{"mailto://joe@b.example"} << "";
        QTest::newRow("web and mail word")
            << "www.a.example joe@b.example"
            << QStringList{"http://www.a.example", "mailto://joe@b.example"} << "";
        QTest::newRow("colon before at") << "x:@y" << QStringList{} << "";
        // The href stands in single quotes, so a raw ' would end it early. links keeps the address
        // as typed, while the html holds &#39; and &quot;.
        QTest::newRow("quote in the address")
            << "http://a.example/'x\"y" << QStringList{"http://a.example/'x\"y"}
            << "href='http://a.example/&#39;x&quot;y'";
        QTest::newRow("markup as typed")
            << "<b>bold</b> & *not*" << QStringList{} << "&lt;b&gt;bold&lt;/b&gt; &amp; *not*";
    }
    void bubbleMarkup() {
        QFETCH(QString, text);
        QFETCH(QStringList, links);
        QFETCH(QString, htmlHolds);
        const BubbleText t = bubbleText(text, {}, {}, LinkRules::Group);
        QCOMPARE(t.links, links);
        QVERIFY2(t.html.contains(htmlHolds), qPrintable(t.html));
        QVERIFY(!t.html.contains(QLatin1String("<b>")));
    }

    void bubbles() {
        GroupChatFixture f;
        f.open();
        const QString eight = QStringLiteral(":) :( :D ;) :) :( :D ;) left");
        addchatconmsg(f.s, QStringLiteral("bob"), eight, QStringLiteral("I"),
                      QStringLiteral("TEXT"));
        addchatconmsg(f.s, QStringLiteral("bob"), QStringLiteral("<b>hi</b> http://x.example/:)"),
                      QStringLiteral("I"), QStringLiteral("TEXT"));
        addchatconmsg(f.s, QStringLiteral("me"), QStringLiteral("mine"), QStringLiteral("O"),
                      QStringLiteral("TEXT"));
        f.fp.clock.advance(1000);
        const QList<GroupChatBubble*> b = f.bubbles();
        QCOMPARE(b.size(), 3);

        // Eight smileys taken out, seven drawn at the bubble's foot.
        QCOMPARE(b[0]->smileys.size(), 8);
        // Each smiley goes out of the text but the blank behind it stays: eight smileys leave
        // eight blanks before "left".
        QCOMPARE(b[0]->doc.toPlainText(), QStringLiteral("bob\n        left"));
        const QImage first = rendered(b[0]);
        // Turns bubble coordinates into pixels of the image: the widget's corner lies at
        // bounds.topLeft(), so the bubble's origin is at the negative of that.
        const QPoint origin = -b[0]->bounds.topLeft();
        // Places are 36 pixels apart. The probe sits at X0 + 26 for the first and at X0 + 10 + 252
        // + 16 = X0 + 278 for the eighth, at height H - 26 for all.
        const auto smileyAt = [&](int k) {
            return first.pixelColor(origin +
                                    QPoint(b[0]->X0 + 10 + 36 * k + 16, b[0]->H - 42 + 16));
        };
        const QColor ground = QColor::fromRgb(0xF1F1F1);
        for (int k = 0; k < 7; ++k)
            QVERIFY2(smileyAt(k) != ground, qPrintable(QString::number(k)));
        // The eighth smiley is kept in the list but not drawn, so its place still shows the
        // ground.
        QCOMPARE(smileyAt(7), ground);

        // A member's markup shows as typed; the smiley in the address stays in it.
        QCOMPARE(b[1]->doc.toPlainText(), QStringLiteral("bob\n<b>hi</b> http://x.example/:)"));
        QVERIFY(b[1]->smileys.isEmpty());

        // Own lines: white text on blue, no name.
        QCOMPARE(b[2]->doc.toPlainText(), QStringLiteral("mine"));
        const QImage own = rendered(b[2]);
        // This point lies away from the short text, so it shows the bubble's fill.
        QCOMPARE(own.pixelColor(-b[2]->bounds.topLeft() + QPoint(b[2]->X0 + 300, b[2]->H - 12)),
                 QColor::fromRgb(0x70B7E1));
        QVERIFY(b[2]->bounds.width() >= GroupChatBubble::Width);
    }

    void aMembersVideoPlaysInItsBubble() {
        GroupChatFixture f;
        // The clip's folder comes from the environment variable OZLET_TEST_DATA; without the clip
        // the slot ends at the open() check.
        QFile clip(qEnvironmentVariable("OZLET_TEST_DATA") +
                   QStringLiteral("/flv/flv1_nellymoser.flv"));
        QVERIFY(clip.open(QIODevice::ReadOnly));
        FakeReply flv;
        flv.body = clip.readAll();
        flv.contentType = QByteArrayLiteral("video/x-flv");
        // A standing reply serves repeated requests for the clip, which the replay below needs, as
        // it downloads again.
        f.server.setStanding(QStringLiteral("g.flv"), flv);
        f.open();
        addchatconmsg(f.s, QStringLiteral("bob"),
                      QStringLiteral("<vid>") + f.server.url(QStringLiteral("g.flv")) +
                          QStringLiteral("</vid>"),
                      QStringLiteral("I"), QStringLiteral("VID"));
        QTRY_COMPARE(f.to("g.flv").size(), 1);
        GroupChatBubble* b = f.bubbles().last();
        auto* pictures = b->videoHolder->findChild<SlotPictures*>();
        QVERIFY(pictures != nullptr);
        // The download runs in real time and the playback on the fixture's clock, so bytes have to
        // be there before the clock moves.
        QTRY_VERIFY(f.s.vns[b->slot]->queuedBytes() > 0);
        // Moves the clock one stream tick at a time up to 300 ms; the short wait in each round
        // lets the event loop pass on the pictures.
        for (int t = 0; t < 300; t += ProgressiveStream::TickMs) {
            f.fp.clock.advance(ProgressiveStream::TickMs);
            QTest::qWait(1);
        }
        QVERIFY(pictures->view()->framesShown() > 0);
        // Play again starts it over with a new download.
        b->playButton->click();
        QTRY_COMPARE(f.to("g.flv").size(), 2);
    }

    void aTappedLinkOpensOnlyWebAndMail_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opened");
        QTest::newRow("web") << "www.example.org"
                             << "http://www.example.org";
        QTest::newRow("mail word") << "joe@b.example"
                                   << "mailto:joe@b.example";
        // The text begins with "http:", but what follows is another scheme, so a tap on it must
        // open nothing.
        QTest::newRow("other scheme") << "http:javascript:alert(1)"
                                      << "";
    }
    void aTappedLinkOpensOnlyWebAndMail() {
        QFETCH(QString, text);
        QFETCH(QString, opened);
        GroupChatFixture f;
        f.open();
        // An own line has no name above it, so the link starts at the bubble's first character.
        addchatconmsg(f.s, QStringLiteral("me"), text, QStringLiteral("O"), QStringLiteral("TEXT"));
        f.fp.clock.advance(1000);
        GroupChatBubble* b = f.bubbles().first();
        ui::TouchPane* pane = f.s.groupChatTab->imOutput;
        // The first character of the link, in the pane.
        const QPointF inClip(b->X0 + 5 + 6, 5 + 12);
        // Goes from the widget's position back to the bubble's origin, on to the point inside the
        // text, and then takes off the column position of the pane's corner. Without that last
        // step the tap would miss in a scrolled room.
        const QPointF inPane = QPointF(b->pos()) - QPointF(b->bounds.topLeft()) + inClip -
                               (pane->toColumn(QPointF(0, 0)));
        // Begin and end at the same point make a tap; a move between them would scroll.
        onTouchBeginGCL(f.s, inPane);
        onTouchEndGCL(f.s, inPane);
        // value(0) gives an empty address when nothing was opened, which matches the row's empty
        // string.
        QCOMPARE(f.fp.launcher.opened.value(0).toString(), opened);
        QCOMPARE(f.fp.launcher.opened.size(), opened.isEmpty() ? 0 : 1);
    }

    // A text to the group counts once per other member: "3" gives 2. With an unknown count it adds
    // 1. A failed post counts too, as the counter moves before the answer is in.
    void send_data() {
        QTest::addColumn<QString>("members");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("counted");
        QTest::newRow("sent") << "3" << false << 2;
        QTest::newRow("count not known") << "" << false << 1;
        QTest::newRow("failed") << "3" << true << 2;
    }
    void send() {
        QFETCH(QString, members);
        QFETCH(bool, fails);
        QFETCH(int, counted);
        GroupChatFixture f;
        f.open();
        f.s.selgroupmem = members;
        f.s.smcount = 0;
        if (fails)
            f.server.fail(QStringLiteral("confimsend.php"), 500);
        f.s.groupChatTab->msg->setText(QStringLiteral("hello all"));
        f.s.groupChatTab->msg->setFocus();
        QTest::keyClick(f.s.groupChatTab->msg, Qt::Key_Return);
        QVERIFY(!f.s.groupChatTab->msg->hasFocus());
        QCOMPARE(f.s.smcount, counted);
        QTRY_COMPARE(f.to("confimsend.php").size(), 1);
        const FakeRequest r = f.to("confimsend.php").first();
        // The line carries its own sender and stamp, in the form in which the poll returns it.
        QCOMPARE(r.form, (Pairs{{"u", "me"},
                                {"p", f.s.epwd},
                                {"cid", "42"},
                                {"msg", "me at 5-DEC-25 9:05: hello all"},
                                {"v", f.s.appversion}}));
        // The field is emptied by the answer and not by the key press, so a failed post leaves the
        // text there to send again.
        if (fails) {
            QTRY_COMPARE(f.lastText(), fixedtext::groupChatSendFailed);
            QCOMPARE(f.s.groupChatTab->msg->text(), QStringLiteral("hello all"));
        } else {
            QTRY_COMPARE(f.s.groupChatTab->msg->text(), QStringLiteral(""));
        }
        // Nothing is drawn until the poll brings the line back.
        QCOMPARE(f.s.gcBox.size(), 0);
        f.server.answer(QStringLiteral("confimget.php"),
                        QStringLiteral("me at 5-DEC-25 9:05: hello all\r\n"));
        f.tick();
        QTRY_COMPARE(f.drawn(), QStringList{"me|O|TEXT"});
    }

    void theSendButtonAndAnEmptyInput() {
        GroupChatFixture f;
        f.open();
        // This must send nothing; had it made a request, first() below would not hold the "x"
        // line.
        mouseDownHandlerGCSend(f.s); // nothing typed
        f.s.groupChatTab->msg->setText(QStringLiteral("x"));
        f.s.groupChatTab->send->click();
        QTRY_COMPARE(f.to("confimsend.php").size(), 1);
        QCOMPARE(f.to("confimsend.php").first().formValue(QStringLiteral("msg")),
                 QStringLiteral("me at 5-DEC-25 9:05: x"));
    }

    // A media line goes from the input's place; what was typed stays, also after the answer.
    void anAnnouncedPictureKeepsTheTypedText() {
        GroupChatFixture f;
        f.open();
        f.s.groupChatTab->msg->setText(QStringLiteral("typed"));
        // The tag goes through the input field itself, as sendconchat() takes its text from there;
        // the typed text is put back before the answer is handled.
        f.s.groupChatTab->msg->setText(QStringLiteral("<pic>u</pic>"));
        sendconchat(f.s);
        f.s.groupChatTab->msg->setText(QStringLiteral("typed"));
        QTRY_COMPARE(f.to("confimsend.php").size(), 1);
        QTRY_VERIFY(f.to("confimsend.php").first().answered);
        // The answer to a plain text empties the field. This lets that handler run before the
        // check that the typed text is untouched.
        QCoreApplication::processEvents();
        QCOMPARE(f.s.groupChatTab->msg->text(), QStringLiteral("typed"));
    }

    void keepaliveEveryThirtiethTick() {
        GroupChatFixture f;
        f.open();
        QTRY_COMPARE(f.to("kaclientconf.php").size(), 1);
        f.server.setStanding(QStringLiteral("kaclientconf.php"), FakeReply::answer("5"));
        // 29 ticks are 58 seconds without a keepalive; the thirtieth, at 60, sends the second one.
        // Settling after each tick keeps the poll fetches from overlapping.
        for (int i = 0; i < 29; ++i) {
            f.tick();
            f.settle();
        }
        QCOMPARE(f.to("kaclientconf.php").size(), 1);
        f.tick();
        QTRY_COMPARE(f.to("kaclientconf.php").size(), 2);
        QTRY_COMPARE(f.s.groupChatTab->mem->text(), QStringLiteral("5 members"));
    }

    void leaving_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("screen");
        QTest::newRow("keepalive 0") << "keepalive"
                                     << "contactTab";
        QTest::newRow("back key") << "back"
                                  << "contactTab";
        QTest::newRow("routing to groups") << "groups"
                                           << "groupTab";
        QTest::newRow("routing home") << "home"
                                      << "contactTab";
    }
    void leaving() {
        QFETCH(QString, how);
        QFETCH(QString, screen);
        GroupChatFixture f;
        // A keepalive answer is the number of members, and with "0" the app leaves the room by
        // itself.
        if (how == "keepalive")
            f.server.answer(QStringLiteral("kaclientconf.php"), QStringLiteral("0"));
        f.s.confid = QStringLiteral("42");
        f.s.conftype = QStringLiteral("IM");
        openchatgroups(f.s, true);
        // Taken before settling, since in the keepalive row the answer may already close the room
        // and clear s.conuint.
        const quint32 poll = f.s.conuint;
        QVERIFY(poll != 0);
        f.settle();
        if (how == "back")
            QVERIFY(onKeyPress(f.s, DeviceKey::Back));
        else if (how == "groups" || how == "home")
            navigateto(f.s, how);
        QTRY_VERIFY(!ui::isShown(f.s.groupChatTab));
        QCOMPARE(f.s.confid, QStringLiteral(""));
        QCOMPARE(f.s.conuint, 0u);
        QVERIFY(!f.fp.clock.isActive(poll));
        QTRY_COMPARE(f.to("delconf.php").size(), 1);
        const FakeRequest del = f.to("delconf.php").first();
        QCOMPARE(del.method, QByteArray("GET"));
        QCOMPARE(del.query, (Pairs{{"u", "me"}, {"p", f.s.epwd}, {"cid", "42"}, {"ctype", "IM"}}));
        QCOMPARE(ui::isShown(f.s.contactTab), screen == "contactTab");
        QCOMPARE(ui::isShown(f.s.groupTab), screen == "groupTab");
        // Nothing more goes out for the room.
        const int fetches = int(f.to("confimget.php").size());
        // Two more poll intervals pass: a timer left running or a second delconf.php would show
        // here.
        f.tick();
        f.tick();
        QCoreApplication::processEvents();
        QCOMPARE(int(f.to("confimget.php").size()), fetches);
        QCOMPARE(f.to("delconf.php").size(), 1);
    }

    void morePanelAndSmileys() {
        GroupChatFixture f;
        setupChatPopups(f.s);
        f.open();
        GroupMorePanel* more = f.s.groupMoreTab;
        f.s.groupChatTab->media->click();
        f.fp.clock.advance(1000);
        QVERIFY(ui::isShown(more));
        // The clock has to pass the slide first; at y = 340 the panel is in place.
        QCOMPARE(ui::itemOf(more)->y(), 340.0);
        more->ssmiley->click();
        f.fp.clock.advance(500);
        QVERIFY(ui::isShown(f.s.smileyTab));
        // Puts the panel's right edge at 480, whatever its width.
        QCOMPARE(ui::itemOf(f.s.smileyTab)->x(), 480.0 - f.s.smileyTab->width());
        // A smiley goes into the input between blanks.
        f.s.groupChatTab->msg->setText(QStringLiteral("hi"));
        f.s.smileyTab->sm[0]->click();
        QCOMPARE(f.s.groupChatTab->msg->text(), QStringLiteral("hi :) "));
        // The media button again closes both.
        f.s.groupChatTab->media->click();
        QVERIFY(!ui::isShown(more));
        QVERIFY(!ui::isShown(f.s.smileyTab));
        // The field's focus closes the panel.
        f.s.groupChatTab->media->click();
        QVERIFY(ui::isShown(more));
        gcmsgFocusIn(f.s);
        QVERIFY(!ui::isShown(more));
        // The picture item asks for a picture for the group.
        f.s.groupChatTab->media->click();
        more->picTxt->released();
        QCOMPARE(f.s.sendfiletype, QStringLiteral("GROUP"));
    }

    void theKeyboardsEnterAndEmoteKeys() {
        GroupChatFixture f;
        f.open();
        f.s.groupChatTab->msg->setText(QStringLiteral("by keys"));
        VKEnterPressed(f.s);
        QTRY_COMPARE(f.to("confimsend.php").size(), 1);
        VKEmotePressed(f.s);
        QVERIFY(ui::isShown(f.s.smileyTab));
        // The chat field joins the private keyboard.
        toggleKeyboardType(f.s, true);
        QVERIFY(f.s.groupChatTab->msg->isReadOnly());
        toggleKeyboardType(f.s, false);
        QVERIFY(!f.s.groupChatTab->msg->isReadOnly());
        // With the private keyboard on, the field's focus brings it up on that field.
        f.s.useVK = true;
        gcmsgFocusIn(f.s);
        QVERIFY(f.s.isVKactive);
        QVERIFY(VirtualKeyBoard::getInstance(f.s).isActive());
    }

    // The keyboard's paste key offers what the clipboard held when it opened.
    void thePasteKeyInsertsTheClipboard() {
        GroupChatFixture f;
        f.open();
        QGuiApplication::clipboard()->setText(QStringLiteral("copied earlier"));
        f.s.useVK = true;
        toggleKeyboardType(f.s, true);
        gcmsgFocusIn(f.s);
        VirtualKeyBoard& vk = VirtualKeyBoard::getInstance(f.s);
        QCOMPARE(vk.targetField(), f.s.groupChatTab->msg);
        // Waits until the slide is over, so that the tap finds the paste key at its final place.
        f.fp.clock.advance(VirtualKeyBoard::SlideMs + 20);
        tapHeaderKey(vk.keyboard(), vk.keyboard().pasteKey());
        // The key's effect comes by way of the clock, so it takes one more step before the field
        // has the text.
        f.fp.clock.advance(1);
        // Into an empty field the paste comes after a blank.
        QCOMPARE(f.s.groupChatTab->msg->text(), QStringLiteral(" copied earlier"));
        toggleKeyboardType(f.s, false);
    }

    void touchScrolling() {
        GroupChatFixture f;
        f.open();
        // Twelve lines are more than the pane holds, so there is something to scroll.
        for (int i = 0; i < 12; ++i)
            addchatconmsg(f.s, QStringLiteral("bob"), QStringLiteral("line %1").arg(i),
                          QStringLiteral("I"), QStringLiteral("TEXT"));
        ui::TouchPane* pane = f.s.groupChatTab->imOutput;
        QVERIFY(pane->maxScrollPosition() > 0);
        QCOMPARE(pane->scrollPosition(), pane->maxScrollPosition()); // followed the new lines
        const double end = pane->scrollPosition();
        onTouchBeginGCL(f.s, QPointF(200, 300));
        onTouchMoveGCL(f.s, QPointF(200, 340)); // down: back up the room
        f.fp.clock.advance(60);
        // The pane moves three pixels for each one of the finger: 40 down scrolls back 120.
        QCOMPARE(pane->scrollPosition(), end - 120);
        onTouchMoveGCL(f.s, QPointF(200, 380));
        f.fp.clock.advance(60);
        onTouchEndGCL(f.s, QPointF(200, 380));
        f.fp.clock.advance(1000);
        // Both moves together scroll back 240, and the release glides on for 540 more but stops at
        // the top: with less than 780 to go, the expected value is 0.
        QCOMPARE(pane->scrollPosition(), qMax(0.0, end - 240 - 6 * 90));
        // A new line while scrolled up does not move the pane.
        const double at = pane->scrollPosition();
        addchatconmsg(f.s, QStringLiteral("bob"), QStringLiteral("late"), QStringLiteral("I"),
                      QStringLiteral("TEXT"));
        // New lines are followed only from the end of the room; elsewhere the reader keeps the
        // place.
        QCOMPARE(pane->scrollPosition(), at);
    }

    // A mouse drag is a finger on the pane; the wheel scrolls it too.
    void mouseAndWheelScrollThePane() {
        GroupChatFixture f;
        f.open();
        for (int i = 0; i < 12; ++i)
            addchatconmsg(f.s, QStringLiteral("bob"), QStringLiteral("line %1").arg(i),
                          QStringLiteral("I"), QStringLiteral("TEXT"));
        ui::TouchPane* pane = f.s.groupChatTab->imOutput;
        const double end = pane->scrollPosition();
        // buttons lists what is still held during the event, so it is empty for the release,
        // although the left button is the one that changed.
        const auto mouse = [pane](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, pane->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(pane, &e);
        };
        mouse(QEvent::MouseButtonPress, QPointF(200, 300), Qt::LeftButton);
        mouse(QEvent::MouseMove, QPointF(200, 320), Qt::LeftButton);
        f.fp.clock.advance(60);
        QCOMPARE(pane->scrollPosition(), end - 60);
        mouse(QEvent::MouseButtonRelease, QPointF(200, 320), Qt::NoButton);
        f.fp.clock.advance(1000);
        // The drag of 20 scrolled 60, the same ratio as for touch; the glide after the release
        // adds 6 * 30 = 180.
        QCOMPARE(pane->scrollPosition(), end - 60 - 6 * 30);
        const double before = pane->scrollPosition();
        // An angle delta of +120 is one notch away from the user, which scrolls toward older lines
        // and lowers the position.
        QWheelEvent wheel(QPointF(200, 300), pane->mapToGlobal(QPointF(200, 300)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(pane, &wheel);
        QVERIFY(pane->scrollPosition() < before);
    }
};

QTEST_MAIN(GroupChatTest)
#include "group_chat_test.moc"
