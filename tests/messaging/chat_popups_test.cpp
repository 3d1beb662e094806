/*
 * Drives the menus and panels that open over the chat: smileys, media, sharing and the menu of a
 * single message. Most tests open a panel through the program's own function, press an item, then
 * look at the shared AppState, the visible widgets, the fake server's requests and the alerts.
 * Effects inside the program are compared at once, while requests are waited for because they pass
 * through the event loop. Tests that touch the conversation log first write a real enciphered one
 * and read it back afterwards.
 */
#include <QTest>

#include "link/escape.h"
#include "media/drawing.h"
#include "messaging/chat_log.h"
#include "model/emoticon_fields.h"
#include "screens/contact_panel.h"
#include "screens/contact_select_panel.h"
#include "screens/drawing_panel.h"
#include "screens/im_select_panel.h"
#include "screens/media_popup_panel.h"
#include "screens/sharing_select_panel.h"
#include "screens/smiley_panel.h"
#include "shell/text_table.h"
#include "support/chat_screen_fixture.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/stage.h"
#include "ui/visibility.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

const QString kNow = QStringLiteral("5-DEC-25 9:05");
// The user "me" is part of the path, so this is that user's log with alice.
const QString kAliceLog = QStringLiteral("Quomar/logs/me/alice.log");

// Alice's conversation log of these plain lines; its bytes.
QByteArray aliceLog(ChatScreenFixture& f, const QStringList& lines) {
    QStringList enc;
    // Lines are enciphered one by one and joined without a newline at the end, the form the log
    // has on disk. The bytes are returned so that a test can show the file was not touched.
    for (const QString& line : lines)
        enc.append(encryptLogLine(f.s, line));
    const QByteArray bytes = enc.join(u'\n').toUtf8();
    f.fp.files.write(FileStore::Root::AppStorage, kAliceLog, bytes);
    return bytes;
}

// Names the panel for a test row; whatever is neither "sharing" nor "media" means the smiley
// panel. It must be kept in step with toggle below.
QWidget* popup(AppState& s, const QString& name) {
    if (name == QLatin1String("sharing"))
        return s.sharingSelectTab;
    if (name == QLatin1String("media"))
        return s.mediaPopupTab;
    return s.smileyTab;
}

// The same call opens and closes a panel, which is why the tests use it for both.
void toggle(AppState& s, const QString& name) {
    if (name == QLatin1String("sharing"))
        opensharingselect(s);
    else if (name == QLatin1String("media"))
        openmediapopup(s);
    else
        opensmileyselect(s);
}

} // namespace

class ChatPopupsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The tables are addressed by position elsewhere, in the smiley panel for example, so a
    // changed order would show wrong pictures. The first, the last and one entry in between are
    // checked along with the lengths.
    void smileyTableInOrder() {
        ChatScreenFixture f;
        QCOMPARE(f.s.dpsmiley.length(), 21);
        QCOMPARE(f.s.dpsmiley.at(0).str(emoticonfield::Code), QStringLiteral("(B)"));
        QCOMPARE(f.s.dpsmiley.at(17).str(emoticonfield::Code), QStringLiteral("B)"));
        QCOMPARE(f.s.dpsmiley.at(20).str(emoticonfield::Image), QStringLiteral("smiley10"));
        QCOMPARE(f.s.dpanimote.length(), 11);
        QCOMPARE(f.s.dpanimote.at(10).str(emoticonfield::Code), QStringLiteral(":ani0010"));
        // Once per run: the players stay the same.
        QMovie* first = f.s.gifPlayer[4];
        loadanimotes(f.s);
        QCOMPARE(f.s.gifPlayer[4].data(), first);
        QVERIFY(first->isValid());
        QCOMPARE(first->frameCount(), 8);
    }

    void popupsToggleAndCloseEachOther_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("media then smiley") << "media"
                                           << "smiley";
        QTest::newRow("smiley then media") << "smiley"
                                           << "media";
        QTest::newRow("sharing then media") << "sharing"
                                            << "media";
        QTest::newRow("media then sharing") << "media"
                                            << "sharing";
    }
    void popupsToggleAndCloseEachOther() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        ChatScreenFixture f;
        toggle(f.s, first);
        QVERIFY(ui::isShown(popup(f.s, first)));
        // A second call on an open panel closes it.
        toggle(f.s, first);
        QVERIFY(!ui::isShown(popup(f.s, first)));
        // Opened once more so that the second panel has something to close. The two may not be
        // visible together.
        toggle(f.s, first);
        toggle(f.s, second);
        QVERIFY(ui::isShown(popup(f.s, second)));
        QVERIFY(!ui::isShown(popup(f.s, first)));
    }

    void popupsSlideIn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("ms");
        QTest::newRow("media") << "media" << 0 << 230 << 1000;
        // The end position is 480 - 328 = 152, so this panel moves 52 to the right in a tenth of a
        // second.
        QTest::newRow("smiley") << "smiley" << 100 << 480 - 328 << 100;
        QTest::newRow("sharing") << "sharing" << -250 << 12 << 1000;
    }
    void popupsSlideIn() {
        QFETCH(QString, name);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, ms);
        ChatScreenFixture f;
        // At speed 1 the slide takes its stated time, so the start position can still be read
        // right after opening.
        f.s.animator->setSpeed(1);
        toggle(f.s, name);
        ui::StageItem* item = ui::itemOf(popup(f.s, name));
        QCOMPARE(item->x(), double(from));
        // Waits 100 ms longer than the slide lasts, so that the end position is settled when it is
        // read.
        f.settle(ms + 100);
        QCOMPARE(item->x(), double(to));
        if (name == QLatin1String("media"))
            QCOMPARE(item->y(), 390.0);
    }

    // The sharing menu works on the peer of the open chat. It passes that peer's key on through
    // the contact panel, and the call is then started from there.
    void sharingActsOnThePeer() {
        ChatScreenFixture f;
        // The fixture's own row is replaced by one with a known key, so the 777 read below can
        // come from nowhere else.
        f.s.dpclistControl.clear();
        f.s.dpclistControl.append(ContactRow(QStringLiteral("alice")).jovId(QStringLiteral("777")));
        // Alice on the contact list too, reachable, where the call finds its peer.
        f.s.dpclist.clear();
        f.s.dpclist.append(ContactRow(QStringLiteral("alice"))
                               .jovId(QStringLiteral("777"))
                               .status(QStringLiteral("1")));
        // The visible list is bound to the new row, since the call looks for its peer there.
        f.s.contactTab->clist->bind(&f.s.dpclist);
        opensharingselect(f.s);
        // The key goes where the contact's actions read it.
        QCOMPARE(f.s.contactSelectTab->userID->text(), QStringLiteral("777"));
        f.s.sharingSelectTab->scall->click();
        // A voice call to alice is up.
        QVERIFY(f.s.injjcall);
        QCOMPARE(f.s.wuser, QStringLiteral("alice"));
    }

    void smileyGoesIntoTheComposer() {
        ChatScreenFixture f;
        f.im().IMmsg->setText(QStringLiteral("hi"));
        f.s.smileyTab->sm[4]->click();
        // The code is set off from the typed text by a blank and followed by another, so that
        // typing can go on directly.
        QCOMPARE(f.im().IMmsg->text(), QStringLiteral("hi ;) "));
        QVERIFY(!f.im().IMsend->isHidden());
    }

    // The two rows sit on either side of the limit: 5232 is the first version that gets
    // animations, 5231 the last that does not.
    void animatedByVersion_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("sent");
        QTest::newRow("5232") << "5232" << true;
        QTest::newRow("5231") << "5231" << false;
    }
    void animatedByVersion() {
        QFETCH(QString, version);
        QFETCH(bool, sent);
        ChatScreenFixture f;
        f.setAlice(version, QStringLiteral("1"), QStringLiteral("S"));
        f.im().IMmsg->setText(QStringLiteral("typed"));
        opensmileyselect(f.s);
        f.s.smileyTab->ani[3]->click();
        QVERIFY(!ui::isShown(f.s.smileyTab));
        // What was typed stays in the composer in both cases, because an animation is sent as a
        // message of its own.
        QCOMPARE(f.im().IMmsg->text(), QStringLiteral("typed"));
        if (sent) {
            // The animation appears as a bubble at once, before the server has the request.
            QCOMPARE(f.s.imMsg.size(), 1);
            QCOMPARE(f.bubble(1)->animation, 3);
            QTRY_COMPARE(f.server.requestsTo(QStringLiteral("sendim.php")).size(), 1);
            QCOMPARE(f.server.requestsTo(QStringLiteral("sendim.php"))
                         .first()
                         .formValue(QStringLiteral("mtype")),
                     QStringLiteral("TEXTSE"));
            return;
        }
        const FakeAlerts::Shown* box = f.alerts.last();
        QVERIFY(box != nullptr);
        QCOMPARE(box->alert.text, QStringLiteral("alice") + fixedtext::chatAnimatedUpdate +
                                      QStringLiteral("alice?"));
        QCOMPARE(box->alert.secondLabel, QStringLiteral("Cancel"));
        // With an older version the user is asked first. OK then sends the peer a request to
        // update in place of the animation.
        QVERIFY(f.alerts.pressOk(box->id));
        // The text goes out as an ordinary chat message, with a blank added at its end. The user's
        // own chat shows no bubble for it, as checked next.
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("sendim.php")).size(), 1);
        QCOMPARE(f.server.requestsTo(QStringLiteral("sendim.php"))
                     .first()
                     .formValue(QStringLiteral("msg")),
                 fixedtext::chatAnimatedUpdateRequest + QStringLiteral(" "));
        QVERIFY(f.s.imMsg.isEmpty()); // no bubble
        QCOMPARE(f.im().IMmsg->text(), QStringLiteral("typed"));
    }

    void searchOpensTheAnswer_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("opened");
        // The answer is a pattern: %1 takes the latitude and %2 the longitude. The blanks at its
        // end are removed before the address is opened.
        QTest::newRow("map") << "https://maps.example/?q=%1,%2  "
                             << "https://maps.example/?q=52.5,13.4";
        QTest::newRow("empty") << ""
                               << "";
        // An answer that is not a web address is treated like an empty one and must not reach the
        // launcher.
        QTest::newRow("not a web page") << "javascript:alert(1)"
                                        << "";
    }
    void searchOpensTheAnswer() {
        QFETCH(QString, answer);
        QFETCH(QString, opened);
        ChatScreenFixture f;
        f.s.my_lat = QStringLiteral("52.5");
        f.s.my_long = QStringLiteral("13.4");
        f.s.language = QStringLiteral("EN");
        f.server.answer(QStringLiteral("getinfo.php"), answer);
        // The message carries its sender and date in front. The search below must send just "pizza
        // near me", without that prefix.
        addimmsg(f.s, QStringLiteral("alice: (at 5-DEC-25 9:00) pizza near me"),
                 QStringLiteral("I"), QString(), QStringLiteral("TEXT"), false);
        openimpopup(f.s, 1, 300, 300);
        Q_EMIT f.s.imSelectTab->searchTxt->pressed();
        QVERIFY(!ui::isShown(f.s.imSelectTab));
        // The position the refresh finds by the time the answer comes.
        f.s.my_lat = QStringLiteral("52.5");
        f.s.my_long = QStringLiteral("13.4");
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("getinfo.php")).size(), 1);
        const FakeRequest r = f.server.requestsTo(QStringLiteral("getinfo.php")).first();
        QVERIFY(r.path.endsWith(QLatin1String("client/search/getinfo.php")));
        QCOMPARE(r.formValue(QStringLiteral("m")), QStringLiteral("pizza near me"));
        QCOMPARE(r.formValue(QStringLiteral("lang")), QStringLiteral("EN"));
        if (opened.isEmpty()) {
            // The alert depends on the server's answer, so it is waited for. Once it is up, the
            // launcher must still have opened nothing.
            QTRY_VERIFY(f.alerts.last() != nullptr);
            QCOMPARE(f.alerts.last()->alert.text, fixedtext::chatNoInformation);
            QCOMPARE(f.alerts.last()->alert.title, fixedtext::chatNoInformationTitle);
            QVERIFY(f.fp.launcher.opened.isEmpty());
        } else {
            QTRY_COMPARE(f.fp.launcher.opened.size(), 1);
            QCOMPARE(f.fp.launcher.opened.first().toString(), opened);
        }
    }

    void deleteNeedsTheNetwork_data() {
        QTest::addColumn<bool>("all");
        QTest::newRow("delete") << false;
        QTest::newRow("delete all") << true;
    }
    // Both ways of deleting must stop before they change anything when offline: the bubble, the
    // message count and the log stay as they were.
    void deleteNeedsTheNetwork() {
        QFETCH(bool, all);
        ChatScreenFixture f;
        addimmsg(f.s, QStringLiteral("mine"), QStringLiteral("O"), kNow, QStringLiteral("TEXT"),
                 false);
        // Bubble numbers start at 1 but the stored messages at 0, so this is the text of bubble 1.
        const QByteArray log = aliceLog(f, {f.s.imMsg[0]});
        f.s.netconnected = false;
        openimpopup(f.s, 1, 300, 300);
        if (all)
            mouseDownHandlerIMSelDeleteAll(f.s);
        else
            mouseDownHandlerIMSelDelete(f.s);
        QCOMPARE(f.alerts.last()->alert.text, fixedtext::chatDeleteOffline);
        QVERIFY(!f.bubble(1)->isHidden());
        QCOMPARE(f.s.immsgcount, 1);
        // Nothing was deleted.
        QCOMPARE(f.fp.files.read(FileStore::Root::AppStorage, kAliceLog), log);
    }

    void deleteAllEmptiesTheColumn() {
        ChatScreenFixture f;
        for (int i = 0; i < 3; ++i)
            addimmsg(f.s, QStringLiteral("mine"), QStringLiteral("O"), kNow, QStringLiteral("TEXT"),
                     false);
        aliceLog(f, {f.s.imMsg[0]});
        f.im().IMunread->setText(QStringLiteral("2 of yours unread"));
        // Opened on the second of three bubbles, to show that deleting everything does not depend
        // on which one was pressed.
        openimpopup(f.s, 2, 300, 300);
        mouseDownHandlerIMSelDeleteAll(f.s);
        // The chat itself stays open with the same peer; only its content goes.
        QCOMPARE(f.s.wuser, QStringLiteral("alice"));
        // The conversation goes here and at alice's.
        QVERIFY(!f.fp.files.exists(FileStore::Root::AppStorage, kAliceLog));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("delim.php")).size(), 1);
        QCOMPARE(f.server.requestsTo(QStringLiteral("delim.php"))
                     .value(0)
                     .formValue(QStringLiteral("wu")),
                 QStringLiteral("alice"));
        // Count, column height, bubble list and the child widgets have to be reset together. A
        // height left over, for instance, would push the next message down in an empty column.
        QCOMPARE(f.s.immsgcount, 0);
        QCOMPARE(f.s.immcheight, 0);
        QVERIFY(f.s.imBox.isEmpty());
        QVERIFY(f.im().immc->findChildren<ChatBubble*>().isEmpty());
        // The unread note refers to messages that no longer exist, so it is cleared too.
        QCOMPARE(f.im().IMunread->text(), QString());
    }

    // Deleting one message hides its bubble, takes its line out of the log and asks the server to
    // remove it at the peer's.
    void deleteUnsendsTheBubble() {
        ChatScreenFixture f;
        addimmsg(f.s, QStringLiteral("oops"), QStringLiteral("O"), kNow, QStringLiteral("TEXT"),
                 false);
        const QString oops = f.s.imMsg[0];
        // The log gets a second line from alice, so that removing one line can be told apart from
        // removing the file.
        aliceLog(f, {QStringLiteral("alice: (at 5-DEC-25 9:00) hi"), oops});
        openimpopup(f.s, 1, 100, 300);
        Q_EMIT f.s.imSelectTab->deleteTxt->pressed();
        QVERIFY(f.bubble(1)->isHidden());
        // Out of the log, and the peer is asked to take it out of hers.
        QCOMPARE(decryptimfile(f.s, QString::fromUtf8(
                                        f.fp.files.read(FileStore::Root::AppStorage, kAliceLog))),
                 QStringLiteral("alice: (at 5-DEC-25 9:00) hi"));
        // The line is sent exactly as it was logged, but escaped, so that the peer's side can find
        // it by its text.
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("delimmsg.php")).size(), 1);
        QCOMPARE(f.server.requestsTo(QStringLiteral("delimmsg.php"))
                     .value(0)
                     .formValue(QStringLiteral("m")),
                 QStringLiteral("<msg>") + escape(oops) + QStringLiteral("</msg>"));
    }

    // Position 700 is too low for the menu to fit, so it is placed at 390. At 200 it opens where
    // it was pressed.
    void menuLowOnTheScreenMovesUp() {
        ChatScreenFixture f;
        openimpopup(f.s, 1, 300, 700);
        QCOMPARE(f.s.imSelectTab->item()->y(), 390.0);
        // Opening the menu again for the same bubble closes it, and the third call then shows it
        // afresh.
        openimpopup(f.s, 1, 300, 700);
        QVERIFY(!ui::isShown(f.s.imSelectTab));
        openimpopup(f.s, 1, 300, 200);
        QCOMPARE(f.s.imSelectTab->item()->y(), 200.0);
    }

    void mediaItemsStartTheirFeatures() {
        ChatScreenFixture f;
        startdrawing(f.s);
        // Leaves a kind from another use of the drawing panel behind. Opening it from the chat has
        // to set it back to "IM", or the drawing would keep the wrong kind.
        f.s.drawingKind = QStringLiteral("GROUP");
        f.s.mediaPopupTab->mdraw->click();
        QVERIFY(ui::isShown(f.s.drawingTab));
        QCOMPARE(f.s.drawingKind, QStringLiteral("IM"));
        // The video item hands over to the system's picker, which the fake records instead of
        // opening.
        f.s.mediaPopupTab->mvideo->click();
        QCOMPARE(f.fp.picker.opened, QStringList{QStringLiteral("video")});
    }
};

QTEST_MAIN(ChatPopupsTest)
#include "chat_popups_test.moc"
