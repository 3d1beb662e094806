/*
 * Drives the chat screen as a user would, with presses, drags, wheel turns and keys, and checks
 * the pane, composer, popups and sent messages that result. The tests share no state: each test
 * body builds its own ChatScreenFixture, which carries the session `s`, the stage, and the fakes
 * for alerts, launcher, microphone and server. Most tests put bubbles in the pane with addimmsg,
 * send input through the fixture, let time pass with settle, then read session fields or widget
 * geometry. Where an animation or a press timer is involved, the settle between input and check
 * decides what the test sees.
 */
#include <QSignalSpy>
#include <QTest>

#include "media/fullscreen_viewer.h"
#include "screens/contact_panel.h"
#include "screens/fullscreen_panel.h"
#include "screens/im_select_panel.h"
#include "screens/smiley_panel.h"
#include "shell/router.h"
#include "shell/text_table.h"
#include "support/chat_screen_fixture.h"
#include "ui/list_view.h"
#include "ui/stage.h"
#include "ui/visibility.h"
#include "widgets/virtual_keyboard.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

// One fixed time text for the messages added here, so that no result depends on the clock.
const QString kNow = QStringLiteral("5-DEC-25 9:05");

void fillColumn(ChatScreenFixture& f, int count) {
    for (int i = 0; i < count; ++i)
        addimmsg(f.s, QStringLiteral("line %1").arg(i), QStringLiteral("O"), kNow,
                 QStringLiteral("TEXT"), false);
    f.settle(1100);
}

// The middle of a bubble, in the pane.
QPointF middleOf(ChatScreenFixture& f, int i) {
    // Bubble geometry is in the column's own coordinates; inPane turns the centre into the pane
    // point that press and mouse expect. A scroll after this call would make the returned point
    // stale.
    return f.inPane(QRectF(f.bubble(i)->geometry()).center());
}

} // namespace

// Qt Test runs the private slots as tests. A slot named with `_data` fills the table for the slot
// of the same name, which then runs once per row and reads its columns with QFETCH. The column
// names and types in both must match.
class ChatScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // From 100 to 400 the pane height is 667 - t, so 100 gives 567, and the field is t + 10 high,
    // so 110. Growth stops at 400: the 500 row expects the same numbers. In all rows the field
    // starts 92 above the pane height, for example 607 - 92 = 515.
    void composerGrowsWithTheText_data() {
        QTest::addColumn<int>("t");
        QTest::addColumn<int>("pane");
        QTest::addColumn<int>("fieldY");
        QTest::addColumn<int>("fieldH");
        QTest::newRow("one line") << 50 << 607 << 515 << 62;
        QTest::newRow("100") << 100 << 567 << 475 << 110;
        QTest::newRow("300") << 300 << 367 << 275 << 310;
        QTest::newRow("400") << 400 << 267 << 175 << 410;
        QTest::newRow("500") << 500 << 267 << 175 << 410;
    }
    void composerGrowsWithTheText() {
        QFETCH(int, t);
        QFETCH(int, pane);
        QFETCH(int, fieldY);
        QFETCH(int, fieldH);
        ChatScreenFixture f;
        layoutComposer(f.s, t);
        IMPanel& im = f.im();
        QCOMPARE(im.imOutput->height(), pane);
        QCOMPARE(IMPanel::frameY(im.IMmsg), fieldY);
        QCOMPARE(im.IMmsg->height(), fieldH);
        QCOMPARE(IMPanel::frameY(im.mbg), fieldY - 4);
        // The backdrop starts 4 px above the field. On one line it is 62 + 4 = 66 high, but once
        // grown it adds only 2, so t = 100 gives 112.
        QCOMPARE(im.mbg->height(), t > 60 ? fieldH + 2 : 66);
        QCOMPARE(IMPanel::frameY(im.mbar), fieldY - 11);
        // The bar grows upward from a fixed foot. For t = 100 its top is 475 - 11 = 464, so its
        // height must be 120. frameY and y() differ by a constant 120 here, which is why the same
        // foot reads 584 and then 704.
        QCOMPARE(IMPanel::frameY(im.mbar) + im.mbar->height(), 584);
        // The bar's foot meets the navigation bar.
        QCOMPARE(im.mbar->y() + im.mbar->height(), 704);
    }

    // No call to layoutComposer here: changing the text must trigger the layout by itself, and
    // emptying the field must bring back the one-line height of 607.
    void typingLinesGrowsTheComposer() {
        ChatScreenFixture f;
        f.im().IMmsg->setText(QStringLiteral("one\ntwo\nthree\nfour"));
        QVERIFY(f.im().imOutput->height() < 607);
        f.im().IMmsg->setText(QString());
        QCOMPARE(f.im().imOutput->height(), 607);
    }

    // The first character starts a turn of the send button and swaps the picture button for the
    // smiley button. After 1000 ms the button is about half way, and the 5 degrees of slack absorb
    // the animation's step size. After 1100 ms more the angle is back at exactly 0. The second
    // character must not start another turn, since the field was no longer empty.
    void firstCharacterSpinsSend() {
        ChatScreenFixture f;
        f.s.animator->setSpeed(1);
        f.im().IMmsg->setText(QStringLiteral("h"));
        f.settle(1000);
        QVERIFY2(qAbs(f.im().IMsend->paintRotation() - 180) < 5,
                 qPrintable(QString::number(f.im().IMsend->paintRotation())));
        QVERIFY(!f.im().smiley->isHidden());
        QVERIFY(f.im().picture->isHidden());
        f.settle(1100);
        QCOMPARE(f.im().IMsend->paintRotation(), 0.0);
        f.im().IMmsg->setText(QStringLiteral("hi"));
        QVERIFY(!f.s.animator->isRunning(f.im().IMsend, ui::Prop::Rotation));
    }

    void clearingShowsThePictureButton() {
        ChatScreenFixture f;
        f.im().IMmsg->setText(QStringLiteral("hi"));
        // The smiley tab is opened first so that emptying the field has something to close.
        opensmileyselect(f.s);
        QVERIFY(ui::isShown(f.s.smileyTab));
        f.im().IMmsg->setText(QString());
        QVERIFY(!f.im().picture->isHidden());
        QVERIFY(f.im().smiley->isHidden());
        QVERIFY(!ui::isShown(f.s.smileyTab));
    }

    // Return must send the text, leave no line break behind in the field and add one entry to
    // imMsg. The stored entry ends with a space after the text, so the comparison includes it.
    void enterSendsAndKeepsTheKey() {
        ChatScreenFixture f;
        f.stage.show();
        f.im().IMmsg->setText(QStringLiteral("by enter"));
        QTest::keyClick(f.im().IMmsg, Qt::Key_Return);
        QCOMPARE(f.im().IMmsg->text(), QString());
        QCOMPARE(f.s.imMsg.size(), 1);
        QVERIFY(f.s.imMsg.first().endsWith(QLatin1String("by enter ")));
    }

    // A finger may drift 5 px and still hold a long press; 6 px cancels it.
    void smallMoveCancelsTheLongPress_data() {
        QTest::addColumn<int>("move");
        QTest::addColumn<bool>("menu");
        QTest::newRow("still") << 0 << true;
        QTest::newRow("5 px") << 5 << true;
        QTest::newRow("6 px") << 6 << false;
    }
    void smallMoveCancelsTheLongPress() {
        QFETCH(int, move);
        QFETCH(bool, menu);
        ChatScreenFixture f;
        fillColumn(f, 3);
        const QPointF at = middleOf(f, 2);
        f.press(at);
        // The "still" row sends no move event at all, not a move of zero length.
        if (move != 0)
            f.moveTo(at - QPointF(0, move));
        // The two waits pin the delay to 750 ms: at 749 the menu must still be hidden, and the
        // last millisecond brings it up. The rows that cancel stay hidden at both points.
        f.settle(749);
        QVERIFY(!ui::isShown(f.s.imSelectTab));
        f.settle(1);
        QCOMPARE(ui::isShown(f.s.imSelectTab), menu);
        if (menu)
            QCOMPARE(f.s.imSelectTab->messageid->text(), QStringLiteral("2"));
    }

    void menuComesFromTheFarSide_data() {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // An incoming bubble sits on the left: the menu comes from the right edge.
        QTest::newRow("left") << "I" << 480 << 480 - 220;
        QTest::newRow("right") << "O" << 0 << 20;
    }
    void menuComesFromTheFarSide() {
        QFETCH(QString, direction);
        QFETCH(int, from);
        QFETCH(int, to);
        ChatScreenFixture f;
        // The slide has to run at speed 1 so that its starting position can still be read when the
        // long press fires. The later wait of 1100 ms lets it finish.
        f.s.animator->setSpeed(1);
        addimmsg(f.s, QStringLiteral("press me"), direction, kNow, QStringLiteral("TEXT"), false);
        f.settle(3100);
        ChatBubble* b = f.bubble(1);
        // The press point is measured from the side the bubble sits on: 60 px in from the left
        // edge for an incoming one, 20 px in from the right edge for an outgoing one.
        const QPointF at = f.inPane(QPointF(
            b->x() + (direction == QLatin1String("I") ? 60 : b->width() - 20), b->y() + 20));
        f.press(at);
        f.settle(750);
        QVERIFY(ui::isShown(f.s.imSelectTab));
        QCOMPARE(f.s.imSelectTab->item()->x(), double(from));
        f.settle(1100);
        QCOMPARE(f.s.imSelectTab->item()->x(), double(to));
    }

    // Same press as for a text bubble, held for 800 ms and so past the 750 ms delay, but a picture
    // bubble must not bring up the menu.
    void longPressOnAPictureDoesNothing() {
        ChatScreenFixture f;
        QImage picture(100, 100, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ui::ImageView loader;
        loader.setImage(picture);
        f.s.imuiloader = &loader;
        addimmsg(f.s, QStringLiteral("<pic>https://m/p.jpg</pic>"), QStringLiteral("I"), kNow,
                 QStringLiteral("PIC"), false);
        f.press(middleOf(f, 1));
        f.settle(800);
        QVERIFY(!ui::isShown(f.s.imSelectTab));
    }

    void doubleTapOpensTheViewer() {
        ChatScreenFixture f;
        setupFullscreen(f.s);
        QImage picture(100, 100, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ui::ImageView loader;
        loader.setImage(picture);
        // The loader is given the same address as the picture message below, and the load is
        // cancelled at once, so the test does not wait for a download.
        loader.load(*f.fp.platform().network, QUrl(QStringLiteral("http://127.0.0.1:9/p.jpg")));
        loader.cancel();
        f.s.imuiloader = &loader;
        addimmsg(f.s, QStringLiteral("<pic>http://127.0.0.1:9/p.jpg</pic>"), QStringLiteral("I"),
                 kNow, QStringLiteral("PIC"), false);
        addimmsg(f.s, QStringLiteral("<vid>https://m/v.flv</vid>"), QStringLiteral("O"), kNow,
                 QStringLiteral("VID"), false);
        f.mouse(QEvent::MouseButtonDblClick, middleOf(f, 1));
        QCOMPARE(f.s.fstype, QStringLiteral("PICTURE"));
        QVERIFY(ui::isShown(f.s.fullscreenTab));
        // The viewer is closed before the second double tap, so that the video opens from the chat
        // again. The video is bubble 2 yet fsvnum is 1, so that number is not the bubble's index.
        closefullscreen(f.s);
        f.mouse(QEvent::MouseButtonDblClick, middleOf(f, 2));
        QCOMPARE(f.s.fstype, QStringLiteral("VIDEO"));
        QCOMPARE(f.s.fsvnum, 1);
    }

    // The finger travels 130 px down from a scroll position of 200. At three pixels of scroll per
    // pixel of finger that is 390, well past the top, and the pane must come to rest at exactly 0.
    void flingPastTheTopEndsAtZero() {
        ChatScreenFixture f;
        fillColumn(f, 20);
        f.pane().setScrollPosition(200);
        f.press(QPointF(240, 200));
        f.moveTo(QPointF(240, 260));
        f.moveTo(QPointF(240, 330));
        f.release(QPointF(240, 330));
        f.settle(1100);
        QCOMPARE(f.pane().scrollPosition(), 0.0);
    }

    // Moving the finger 10 px up scrolls 30 px down the column: 100 + 30 = 130. The finger is
    // still down when the position is read, so no fling adds to it.
    void dragScrollsByThreeTimesTheFinger() {
        ChatScreenFixture f;
        fillColumn(f, 20);
        f.pane().setScrollPosition(100);
        f.press(QPointF(240, 300));
        f.moveTo(QPointF(240, 290));
        f.settle(60);
        QCOMPARE(f.pane().scrollPosition(), 130.0);
    }

    void wheelScrolls() {
        ChatScreenFixture f;
        fillColumn(f, 20);
        // The strict comparison below needs room above, so this relies on the filled column
        // leaving the pane scrolled away from 0. A positive wheel delta moves toward older
        // messages.
        const double end = f.pane().scrollPosition();
        f.wheel(120);
        QVERIFY(f.pane().scrollPosition() < end);
    }

    // The press alone must close the smiley tab; no release is sent.
    void touchClosesThePopups() {
        ChatScreenFixture f;
        opensmileyselect(f.s);
        f.press(QPointF(240, 300));
        QVERIFY(!ui::isShown(f.s.smileyTab));
    }

    // The `opened` column is the address handed to the launcher, which can differ from the text: a
    // bare mail address gains "mailto:", and a link ends at the first space.
    void tapOnALinkOpensOnlyWebAndMail_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opened");
        QTest::newRow("web") << "see http://example.org/x"
                             << "http://example.org/x";
        QTest::newRow("mail") << "ann@example.org"
                              << "mailto:ann@example.org";
        QTest::newRow("other scheme") << "mailto:x javascript:alert(1)"
                                      << "mailto:x";
        // Only the address, subject, body and cc reach the mail program.
        QTest::newRow("mail attachment") << "mailto:a@b?attach=/etc/passwd&subject=x"
                                         << "mailto:a@b?subject=x";
        // Field names match whatever their case and keep their spelling, so "Body" passes as
        // written. They are compared whole: "bcc" is dropped although it ends in "cc", and "cc"
        // stays.
        QTest::newRow("mail fields") << "mailto:a@b?Body=hi&bcc=c@d&cc=e@f&attachment=x"
                                     << "mailto:a@b?Body=hi&cc=e@f";
    }
    void tapOnALinkOpensOnlyWebAndMail() {
        QFETCH(QString, text);
        QFETCH(QString, opened);
        ChatScreenFixture f;
        addimmsg(f.s, text, QStringLiteral("O"), kNow, QStringLiteral("TEXT"), false);
        ChatBubble* b = f.bubble(1);
        // Find a point on the underlined address.
        QPointF hit;
        // The scan goes column by column from the left in 2 px steps, so it finds the leftmost
        // link. A null point means "not found yet", and testing it in both loop conditions ends
        // both loops at the first hit.
        for (int x = b->x(); x < b->x() + b->width() && hit.isNull(); x += 2)
            for (int y = b->y(); y < b->y() + b->height() && hit.isNull(); y += 2)
                if (!b->anchorAt(QPointF(x, y)).isEmpty())
                    hit = QPointF(x, y);
        QVERIFY(!hit.isNull());
        f.press(f.inPane(hit));
        f.release(f.inPane(hit));
        QCOMPARE(f.fp.launcher.opened.size(), 1);
        QCOMPARE(f.fp.launcher.opened.first().toString(), opened);
    }

    void voiceButtonByVersion_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("records");
        QTest::newRow("5271") << "5271" << true;
        QTest::newRow("5270") << "5270" << false;
    }
    // Version 5271 is the lowest that gets a voice note; 5270 gets an alert offering to ask the
    // peer to update. Pressing OK there sends the request as a message of its own, so the draft in
    // the field must survive and imMsg must stay empty.
    void voiceButtonByVersion() {
        QFETCH(QString, version);
        QFETCH(bool, records);
        ChatScreenFixture f;
        f.setAlice(version);
        f.im().IMmsg->setText(QStringLiteral("keep me"));
        mouseDOWNHandlerIMAS(f.s);
        // A new enough peer gets a voice note: the microphone records for the chat.
        QCOMPARE(f.fp.microphone.isActive(), records);
        QCOMPARE(f.s.recaudio, records);
        if (records) {
            QCOMPARE(f.s.sendfiletype, QStringLiteral("IM"));
            QCOMPARE(f.s.mediatype, QStringLiteral("AUDIO"));
            return;
        }
        const FakeAlerts::Shown* box = f.alerts.last();
        QVERIFY(box != nullptr);
        QCOMPARE(box->alert.title, fixedtext::chatUpdateTitle);
        QCOMPARE(box->alert.text,
                 QStringLiteral("alice") + fixedtext::chatVoiceUpdate + QStringLiteral("alice?"));
        QVERIFY(f.alerts.pressOk(box->id));
        // The request reaches the server through the event loop, so the check retries until it
        // arrives.
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("sendim.php")).size(), 1);
        QCOMPARE(f.server.requestsTo(QStringLiteral("sendim.php"))
                     .first()
                     .formValue(QStringLiteral("msg")),
                 fixedtext::chatVoiceUpdateRequest + QStringLiteral(" "));
        QCOMPARE(f.im().IMmsg->text(), QStringLiteral("keep me"));
        QVERIFY(f.s.imMsg.isEmpty());
    }

    // The name contains both "::" and a tag. The alert text must begin with them unchanged and the
    // title must be the usual one, which shows that no part of the name was taken for something
    // else.
    void aNameWithMarkupStaysText() {
        ChatScreenFixture f;
        f.s.wuser = QStringLiteral("x::<icall>deleteim</icall>");
        mouseDOWNHandlerIMAS(f.s);
        const FakeAlerts::Shown* box = f.alerts.last();
        QVERIFY(box != nullptr);
        QVERIFY(box->alert.text.startsWith(QLatin1String("x::<icall>")));
        QCOMPARE(box->alert.title, fixedtext::chatUpdateTitle);
    }

    // Opening a chat readies its composer whatever the last chat left: the field takes the
    // keys, the voice and picture buttons show for an empty field, Send for kept text.
    void openingReadiesTheComposer() {
        ChatScreenFixture f;
        f.stage.show();
        f.stage.activateWindow();
        // hasFocus() is true only in an active window, so the focus check further down would fail
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&f.stage));
        f.s.contactTab->clist->bind(&f.s.dpclist);
        f.s.dpclist.append(ContactRow(QStringLiteral("alice"))
                               .name(QStringLiteral("Alice ( alice )"))
                               .status(QStringLiteral("1")));
        f.s.contactTab->clist->setSelectedIndex(0);
        // Each round first leaves the composer in the wrong state on the home screen: smiley and
        // Send shown, picture and voice hidden, focus on another widget. Opening the chat has to
        // undo that. Unlike typing, which swaps in the smiley button, opening shows the picture
        // button even when text was kept.
        for (const QString& kept : {QString(), QStringLiteral("kept text")}) {
            navigateto(f.s, QStringLiteral("home"));
            ui::show(f.im().smiley);
            ui::hide(f.im().picture);
            ui::show(f.im().IMsend);
            ui::hide(f.im().AUDIOsend);
            f.im().IMmsg->setText(kept);
            f.im().IMwusr->setFocus();
            navigateto(f.s, QStringLiteral("im"));
            QVERIFY(ui::isShown(f.s.IMTab));
            // focusWidget() is the panel's own record of its focus child and is set at once; the
            // real keyboard focus may follow later, so the next check retries.
            QCOMPARE(f.im().focusWidget(), f.im().IMmsg);
            QTRY_VERIFY(f.im().IMmsg->hasFocus());
            QVERIFY(ui::isShown(f.im().picture));
            QVERIFY(!ui::isShown(f.im().smiley));
            QCOMPARE(ui::isShown(f.im().AUDIOsend), kept.isEmpty());
            QCOMPARE(ui::isShown(f.im().IMsend), !kept.isEmpty());
        }
        // The key goes to the viewport, not to the field, so it arrives only if focus really leads
        // there. The last round left "kept text", and the "!" must land at its end.
        QTest::keyClicks(f.stage.viewport(), QStringLiteral("!"));
        QCOMPARE(f.im().IMmsg->text(), QStringLiteral("kept text!"));
    }

    // A long name ends in an ellipsis on its one line instead of wrapping over the date.
    void aLongNameStaysOnOneLine() {
        ChatScreenFixture f;
        ui::Label* name = f.im().IMwusr;
        const QString text = QStringLiteral("Maximiliane Wolkenstein-Rodeneck (maxwr)");
        QCOMPARE(text.size(), 40);
        name->setText(text);
        // Without this the test would prove nothing: a name that fits its label has no reason to
        // wrap.
        QVERIFY(name->fontMetrics().horizontalAdvance(text) > name->width());
        const QImage shot = name->grab().toImage();
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb px = shot.pixel(x, y);
                // A pixel counts as ink when it is more than half opaque and fairly dark. One such
                // pixel marks the row, so the inner loop stops there; `top` keeps the first marked
                // row and `bottom` ends on the last.
                if (qAlpha(px) > 128 && qGray(px) < 160) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                    break;
                }
            }
        }
        // With no ink at all both stay -1, their difference is 0 and the next check would pass on
        // a blank label.
        QVERIFY(top >= 0);
        QVERIFY2(bottom - top < name->fontMetrics().height(),
                 qPrintable(QStringLiteral("%1 to %2").arg(top).arg(bottom)));
        QCOMPARE(name->text(), text); // the whole name stays the label's text
    }

    // With the on-screen keyboard chosen, the field turns read-only to the system but still takes
    // text set by code. The keyboard must be aimed at this field, and its Enter must send as the
    // Return key does. Switching back makes the field editable again.
    void privateKeyboardOnTheField() {
        ChatScreenFixture f;
        f.s.stage = &f.stage;
        f.s.useVK = true;
        toggleKeyboardType(f.s, true);
        QVERIFY(f.im().IMmsg->isReadOnly());
        toggleVKKeyboard(f.s);
        QVERIFY(f.s.isVKactive);
        QCOMPARE(VirtualKeyBoard::getInstance(f.s).targetField(), f.im().IMmsg);
        f.im().IMmsg->setText(QStringLiteral("typed"));
        VKEnterPressed(f.s);
        QCOMPARE(f.s.imMsg.size(), 1);
        toggleKeyboardType(f.s, false);
        QVERIFY(!f.im().IMmsg->isReadOnly());
    }

    // The first press puts a space in the empty field and opens the smileys; the second closes
    // them. An emptied field closes the smiley tab, so the space matters as well as the toggle.
    void emoteKeyTogglesTheSmileys() {
        ChatScreenFixture f;
        VKEmotePressed(f.s);
        QCOMPARE(f.im().IMmsg->text(), QStringLiteral(" "));
        QVERIFY(ui::isShown(f.s.smileyTab));
        VKEmotePressed(f.s);
        QVERIFY(!ui::isShown(f.s.smileyTab));
    }
};

// The class with Q_OBJECT lives in a .cpp file, so its moc output has to be included here, after
// the class definition, or the test would not link.
QTEST_MAIN(ChatScreenTest)
#include "chat_screen_test.moc"
