/*
 * Drives the group post composer with a fake server and a clock moved by hand. Each test builds
 * its own PostFixture, which selects group 7 and opens the composer; the posting tests then send a
 * text and look at the request form, the alerts and the members' log files. A server answer or
 * failure has to be set before the post, because the reply comes back later through the event
 * loop, and so results are awaited with the QTRY macros.
 */
#include <QtTest>

#include "media/drawing.h"
#include "media/upload.h"
#include "messaging/chat_log.h"
#include "messaging/chat_screen.h"
#include "messaging/group_posts.h"
#include "messaging/groups.h"
#include "screens/drawing_panel.h"
#include "screens/group_post_panel.h"
#include "shell/texts.h"
#include "shell/utils.h"
#include "support/chat_fixture.h"
#include "ui/button.h"
#include "ui/text_input.h"
#include "ui/visibility.h"
#include "widgets/keyboard_test_support.h"
#include "widgets/virtual_keyboard.h"

using namespace ozlet;
using namespace ozlet::test;
using Root = FileStore::Root;

namespace {

const QString kLog = QStringLiteral("Quomar/logs/me/%1.log");

// The composer open on group 7 with bob and cat (and the user) as its members.
struct PostFixture : ChatFixture {
    // The panel is set up first and the selection filled in before opengrouppost, so the composer
    // opens on group 7. The member count is a string and is kept apart from the list of names.
    PostFixture(const QString& count = QStringLiteral("3")) {
        setuppostgroups(s);
        s.selgroupid = QStringLiteral("7");
        s.selgroupname = QStringLiteral("Team");
        s.selgroupmem = count;
        // The names are split by spaces, and the list holds a double gap, the user's own name and
        // an entry that is no plain name. A post has to work through all of these;
        // textPostIsSentAndLogged expects copies for bob and cat and none for me.
        s.selgroupmembers = QStringLiteral("bob  me cat ../x ");
        opengrouppost(s);
    }

    void post(const QString& text) {
        s.groupPostTab->msg->setText(text);
        sendpostgroups(s);
    }

    QStringList logOf(const QString& peer) const {
        const QByteArray data = fp.files.read(Root::AppStorage, kLog.arg(peer));
        // A null read gives an empty list, so isEmpty on the result holds both for a log that
        // could not be read and for one without lines. Otherwise the file is decrypted as a whole
        // and then split, and empty lines are dropped.
        if (data.isNull())
            return {};
        return decryptimfile(s, QString::fromUtf8(data)).split(u'\n', Qt::SkipEmptyParts);
    }

    QString lastText() const { return alerts.last() ? alerts.last()->alert.text : QString(); }

    // Buttons are found by object name. QVERIFY2 returns from this helper only: a wrong name marks
    // the test as failed, but the calling test runs on.
    void click(const QString& button) {
        auto* b = s.groupPostTab->findChild<ui::Button*>(button);
        QVERIFY2(b != nullptr, qPrintable(button));
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

} // namespace

class GroupPostsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With the private keyboard on, the read-only post field opens it on a tap, and its keys
    // type into the post.
    void privateKeyboardTypesThePost() {
        PostFixture f;
        f.s.useVK = true;
        toggleKeyboardType(f.s, true);
        ui::TextInput* field = f.s.groupPostTab->msg;
        QVERIFY(field->isReadOnly());
        QTest::mouseClick(field, Qt::LeftButton);
        VirtualKeyBoard& vk = VirtualKeyBoard::getInstance(f.s);
        QVERIFY(f.s.isVKactive);
        QCOMPARE(vk.targetField(), field);
        // The clock is moved past the slide-in, so the key is tapped with the keyboard at rest and
        // no real time is spent.
        f.fp.clock.advance(VirtualKeyBoard::SlideMs + 20);
        QVERIFY(tapKey(vk.keyboard(), QStringLiteral("a")));
        f.fp.clock.advance(1);
        QCOMPARE(field->text(), QStringLiteral("a"));
        // Without the option a tap opens nothing.
        tapHeaderKey(vk.keyboard(), vk.keyboard().closeKey());
        f.fp.clock.advance(VirtualKeyBoard::SlideMs + 20);
        f.s.useVK = false;
        toggleKeyboardType(f.s, false);
        QVERIFY(!f.s.isVKactive);
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(!f.s.isVKactive);
    }

    void textPostIsSentAndLogged() {
        PostFixture f;
        QVERIFY(ui::isShown(f.s.groupPostTab));
        // bob is a member with an older line in his log and alice is not a member, so the test can
        // tell adding to a log from replacing it and can show that a log outside the group stays
        // untouched.
        f.fp.files.write(Root::AppStorage, kLog.arg(QStringLiteral("bob")),
                         encryptLogLine(f.s, QStringLiteral("bob: earlier")).toUtf8());
        f.fp.files.write(Root::AppStorage, kLog.arg(QStringLiteral("alice")),
                         encryptLogLine(f.s, QStringLiteral("alice: hi")).toUtf8());
        const QByteArray aliceBefore =
            f.fp.files.read(Root::AppStorage, kLog.arg(QStringLiteral("alice")));
        f.server.answer(QStringLiteral("sendgrouppost.php"), QStringLiteral("ok"));
        f.post(QStringLiteral("hello"));
        QCOMPARE(f.lastText(), QStringLiteral("Posting message to group ..."));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("sendgrouppost.php")).size(), 1);
        const FakeRequest r = f.server.requestsTo(QStringLiteral("sendgrouppost.php")).first();
        // The lists are compared in order, so a moved, missing or extra field fails. The typed
        // hello goes out with a space added at its end, and the logged copy below keeps that
        // space.
        QCOMPARE(
            r.form,
            (QList<QPair<QString, QString>>{
                {"u", "me"}, {"p", f.s.epwd}, {"lang", "en"}, {"wu", "7"}, {"msg", "hello "}}));
        QTRY_COMPARE(f.lastText(), QStringLiteral("Post sent to group members."));
        const QString copy = QStringLiteral("me: (at ") + getDate(f.s, f.fp.clock.now()) +
                             QStringLiteral(") hello ");
        // Two separate entries are expected although bob's old text was written with no newline
        // added after it, so the copy must begin on a new line.
        QCOMPARE(f.logOf(QStringLiteral("bob")), (QStringList{"bob: earlier", copy}));
        QCOMPARE(f.logOf(QStringLiteral("cat")), QStringList{copy});
        QVERIFY(!f.fp.files.exists(Root::AppStorage, kLog.arg(QStringLiteral("me"))));
        QCOMPARE(f.fp.files.read(Root::AppStorage, kLog.arg(QStringLiteral("alice"))), aliceBefore);
        QCOMPARE(f.s.groupPostTab->msg->text(), QStringLiteral("hello"));
        QCOMPARE(f.s.smcount, 2);
    }

    void picturePostIsNotLogged() {
        PostFixture f;
        const QString tag = QStringLiteral("<pic>http://127.0.0.1/x.jpg</pic>");
        f.server.answer(QStringLiteral("sendgrouppost.php"), QStringLiteral("ok"));
        f.post(tag);
        QTRY_COMPARE(f.lastText(), QStringLiteral("Post sent to group members."));
        // Unlike hello in the text post, a picture tag is sent exactly as typed, with no space
        // added.
        QCOMPARE(f.server.requestsTo(QStringLiteral("sendgrouppost.php"))
                     .first()
                     .formValue(QStringLiteral("msg")),
                 tag);
        QVERIFY(f.logOf(QStringLiteral("bob")).isEmpty());
    }

    void failedPost_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << 500;
    }
    void failedPost() {
        QFETCH(int, status);
        PostFixture f;
        // A message to alice waits in the queue beforehand. It must come out of the failed post
        // unchanged, and the group post must not join it.
        f.s.imDMsg = {{QStringLiteral("alice"), QStringLiteral("queued ")}};
        f.server.fail(QStringLiteral("sendgrouppost.php"), status);
        f.post(QStringLiteral("hello"));
        QTRY_COMPARE(f.lastText(), messageOr(f.s, &TextTable::errorloginnetwork));
        QVERIFY(!f.s.netconnected);
        QVERIFY(f.logOf(QStringLiteral("bob")).isEmpty());
        QCOMPARE(f.s.imDMsg,
                 (QList<QueuedChatMessage>{{QStringLiteral("alice"), QStringLiteral("queued ")}}));
        QCOMPARE(f.server.requestCount(), 1);
    }

    void nothingSent_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("message");
        QTest::newRow("one member") << "1"
                                    << "hello" << true << QString();
        QTest::newRow("empty text") << "3"
                                    << "" << true << QString();
        QTest::newRow("offline") << "3"
                                 << "hello" << false << "errorloginnetwork";
    }
    void nothingSent() {
        QFETCH(QString, count);
        QFETCH(QString, text);
        QFETCH(bool, online);
        // Only its being empty matters: empty means no new alert, anything else means that the
        // network error text is expected.
        QFETCH(QString, message);
        PostFixture f(QStringLiteral("3"));
        f.s.selgroupmem = count;
        f.s.netconnected = online;
        const int shown = int(f.alerts.shown.size());
        f.post(text);
        if (message.isEmpty())
            QCOMPARE(int(f.alerts.shown.size()), shown);
        else
            QCOMPARE(f.lastText(), messageOr(f.s, &TextTable::errorloginnetwork));
        QCoreApplication::processEvents();
        QCOMPARE(f.server.requestsTo(QStringLiteral("sendgrouppost.php")).size(), 0);
    }

    void noCopyWithoutHistory() {
        PostFixture f;
        f.s.keephistory = false;
        f.server.answer(QStringLiteral("sendgrouppost.php"), QStringLiteral("ok"));
        f.post(QStringLiteral("hello"));
        // The missing log proves something only once the post has gone through, hence the wait for
        // the success alert.
        QTRY_COMPARE(f.lastText(), QStringLiteral("Post sent to group members."));
        QVERIFY(!f.fp.files.exists(Root::AppStorage, kLog.arg(QStringLiteral("bob"))));
    }

    void smileyButtonsAddTheirCode_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("code");
        QTest::newRow("s1") << "s1"
                            << ":)";
        QTest::newRow("s6") << "s6"
                            << ":((";
        QTest::newRow("s12") << "s12"
                             << "(D)";
    }
    void smileyButtonsAddTheirCode() {
        QFETCH(QString, button);
        QFETCH(QString, code);
        PostFixture f;
        f.s.groupPostTab->msg->setText(QStringLiteral("hi"));
        f.click(button);
        // The code is set off by a space on both sides: hi and the button s1 give hi :) with one
        // more space at the end.
        QCOMPARE(f.s.groupPostTab->msg->text(), QStringLiteral("hi ") + code + u' ');
        QCoreApplication::processEvents();
        QCOMPARE(f.server.requestCount(), 0);
    }

    // An animation goes out alone at once; the typed text stays.
    void animatedButtonsPostTheirCode() {
        PostFixture f;
        f.server.answer(QStringLiteral("sendgrouppost.php"), QStringLiteral("ok"));
        f.s.groupPostTab->msg->setText(QStringLiteral("typed"));
        f.click(QStringLiteral("a3"));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("sendgrouppost.php")).size(), 1);
        // The button a3 posts :ani0003 followed by a space, and nothing of the typed text goes
        // with it.
        QCOMPARE(f.server.requestsTo(QStringLiteral("sendgrouppost.php"))
                     .first()
                     .formValue(QStringLiteral("msg")),
                 QStringLiteral(":ani0003 "));
        QCOMPARE(f.s.groupPostTab->msg->text(), QStringLiteral("typed"));
    }

    void drawOpensTheBoardForTheGroup() {
        PostFixture f;
        setupFileScreens(f.s);
        startdrawing(f.s);
        f.click(QStringLiteral("draw"));
        QVERIFY(ui::isShown(f.s.drawingTab));
        QCOMPARE(f.s.drawingKind, QStringLiteral("GROUP"));
        QVERIFY2(f.s.imfilesendname.contains(QStringLiteral("GRP-7")),
                 qPrintable(f.s.imfilesendname));
    }

    void closing() {
        PostFixture f;
        mouseUpHandlerGPCancel(f.s);
        QVERIFY(!ui::isShown(f.s.groupPostTab));
    }
};

QTEST_MAIN(GroupPostsTest)
#include "group_posts_test.moc"
