/*
 * Drives the invite screen and its SMS picker against a fake server, clock, phone book and
 * launcher, then checks the requests, alerts and URLs that come out. The free count from
 * getsmsfc.php lands in s.fci and opens the way to the picker, whose rows come from the phone book
 * a second of fake time later. Holds on rows set the checked flags in s.dpinvitelist and the count
 * in s.sendingto, which the send step turns into one request. So a picker test calls open() first,
 * then openPicker(), then hold().
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "contacts/invitations.h"
#include "contacts/phone_book.h"
#include "model/invite_fields.h"
#include "platform/device_layer.h"
#include "screens/invite_panel.h"
#include "screens/invite_sms_panel.h"
#include "screens/toast_panel.h"
#include "shell/app_state.h"
#include "shell/router.h"
#include "support/contacts_fixture.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/visibility.h"
#include "widgets/sms_invite_row.h"

using namespace ozlet;
namespace inf = invitefield;
using test::FakeReply;
using test::FakeRequest;

namespace {

// The base is built before these members, so fp and s already exist when book is bound and the
// constructor runs.
struct InviteFixture : test::ContactsFixture {
    FakePhoneBook& book = fp.phonebook;
    // Inside the fixture this name hides the free function invite() that the URL tests call.
    InvitePanel* invite = nullptr;
    InviteSMSPanel* picker = nullptr;

    // The name and country come back in what is sent: Ally as the nickname in the mail, CA as the
    // cn field. The two panel pointers are read after setupInviteScreens, which has to run first.
    InviteFixture() {
        s.unname = QStringLiteral("Ally");
        s.ucountry = QStringLiteral("CA");
        setupInviteScreens(s);
        invite = s.inviteTab;
        picker = s.inviteSMSTab;
    }

    // The invite screen with the server's free count (above 0).
    void open(const QString& count) {
        // The answer is queued before loadinvite sends its request. Because loadinvite puts fci
        // back to 0, the wait ends when the real count arrives; a count of 0 would match at once
        // and wait for nothing.
        server.answer(QStringLiteral("getsmsfc.php"), count);
        loadinvite(s);
        QTRY_COMPARE(s.fci, count.toInt());
    }
    // The picker over these phone-book numbers, read a second after it opens.
    void openPicker(const QList<QPair<QString, QString>>& numbers) {
        // The book is filled before the click, and with one number per entry the row index follows
        // the order of the list passed in.
        for (const auto& [name, number] : numbers)
            book.add(name, {number});
        invite->freesms->click();
        // The panel shows at once but its rows do not: they are read when the fake clock has moved
        // 1000 ms, so row() is of no use before that.
        QVERIFY(ui::isShown(picker));
        fp.clock.advance(1000);
    }
    // The cast is unchecked, so the index must belong to a row that has already been loaded.
    ScrollListItemSMSInvite* row(int i) const {
        return static_cast<ScrollListItemSMSInvite*>(s.inviteSmsList->row(i));
    }
    // A hold on a row of the picker at (x, y) of the row.
    void hold(int index, int x, int y) {
        // Rows are 90 high, so row 2 at y 45 is pressed at list y 2 * 90 + 45 = 225. The 200 ms
        // between press and release pass on the fake clock and make this a hold. The sum assumes a
        // list that is not scrolled.
        ScrollListSMSInvite* list = s.inviteSmsList;
        const QPoint at(x, index * 90 + y);
        QTest::mousePress(list, Qt::LeftButton, {}, at);
        fp.clock.advance(200);
        QTest::mouseRelease(list, Qt::LeftButton, {}, at);
    }
    QString toast() const { return s.toastTab->toastTitle->text(); }
    // Gives an empty text while no alert has been shown, so a test can wait on it from the start.
    QString message() const { return alerts.last() ? alerts.last()->alert.text : QString(); }
};

} // namespace

// Each test builds its own InviteFixture, so counts, rows and queued answers do not carry over.
// The clipboard does, as it belongs to the application.
class InvitationsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The free count asked for as the screen opens shows the free-SMS button.
    void freeCountRequest() {
        // Calls loadinvite directly instead of open(), since open() returns after the count is in
        // and the hidden button could no longer be seen.
        InviteFixture f;
        f.server.answer(QStringLiteral("getsmsfc.php"), QStringLiteral("5"));
        loadinvite(f.s);
        QVERIFY(ui::isShown(f.invite));
        QVERIFY(!ui::isShown(f.invite->freesms));
        // The wait runs the event loop, which lets the answer through; until then the button has
        // to stay hidden.
        QTRY_COMPARE(f.s.fci, 5);
        QVERIFY(ui::isShown(f.invite->freesms));
        QCOMPARE(f.invite->freesms->caption(), QStringLiteral("Send 5 Free SMS Texts"));
        const FakeRequest r = f.requestsTo(QStringLiteral("getsmsfc.php")).first();
        QStringList sent;
        for (const auto& [name, value] : r.form)
            sent << name + QLatin1Char('=') + value;
        // Comparing whole lists pins the order of the form fields as well as their values.
        QCOMPARE(sent, (QStringList{"v=5341", "u=alice", "p=0123456789abcdef0123456789abcdef",
                                    "deviceos=ANDROID"}));
        // Each opening starts from no count.
        loadinvite(f.s);
        // Read straight after the call with no event loop in between, so the 0 is the reset made
        // by loadinvite and not a new answer.
        QCOMPARE(f.s.fci, 0);
        QVERIFY(!ui::isShown(f.invite->freesms));
    }

    // Text that is no number and a negative number both end as 0, so fci never goes below zero
    // here and the button stays hidden.
    void freeCountAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("fci");
        QTest::newRow("none") << "0" << 0;
        QTest::newRow("five") << "5" << 5;
        QTest::newRow("no number") << "abc" << 0;
        QTest::newRow("below zero") << "-2" << 0;
    }
    void freeCountAnswers() {
        QFETCH(QString, answer);
        QFETCH(int, fci);
        InviteFixture f;
        // The starting state is set by hand because smsfcSuccess is called without loadinvite,
        // which would otherwise do the reset.
        f.s.fci = 0;
        f.invite->freesms->hide();
        smsfcSuccess(f.s, answer);
        QCOMPARE(f.s.fci, fci);
        QCOMPARE(ui::isShown(f.invite->freesms), fci > 0);
    }

    // Two free texts allow two checks; the row's box refuses a third.
    void checksUpToTheFreeCount() {
        InviteFixture f;
        f.open(QStringLiteral("2"));
        f.openPicker({{"Ann", "5550001"}, {"Bob", "5550002"}, {"Cy", "5550003"}});
        QCOMPARE(f.picker->title->text(), QStringLiteral("Send 2 Free SMS-Texts To Friends"));
        QCOMPARE(f.s.inviteSmsList->rowCount(), 3);
        // x 381 is the first position that counts as the box; 380, used further down, is just
        // outside it. y 45 is the middle of the row.
        f.hold(0, 381, 45);
        f.hold(1, 470, 45);
        // The title counts the places left, not the contacts chosen: 2 free less 2 checked is 0.
        QCOMPARE(f.picker->ctitle->text(), QStringLiteral("Choose 0 Contacts to send message to"));
        f.hold(2, 400, 45);
        QVERIFY(!f.row(2)->checked());
        // The row widget and its record each carry a checked flag, so both are looked at to be
        // sure they agree.
        QVERIFY(!f.s.dpinvitelist.at(2).value(inf::checked).toBool());
        // A hold left of the box only tints the row.
        f.hold(0, 380, 45);
        QVERIFY(f.row(0)->checked());
        // Unchecking Ann frees a place, taking the count from 2 to 1, which is why the same hold
        // on row 2 that was refused before now works.
        f.hold(0, 400, 45);
        QVERIFY(!f.row(0)->checked());
        f.hold(2, 400, 45);
        QVERIFY(f.row(2)->checked());
        QCOMPARE(f.s.sendingto, 2);
        QCOMPARE(f.picker->ctitle->text(), QStringLiteral("Choose 0 Contacts to send message to"));

        // Two picked numbers go as "a||b||" with the whole text.
        f.picker->smsmsg->setText(QStringLiteral("Hi!"));
        // The first character is the verdict and the rest is text for the alert: 102 splits into 1
        // for success and 02, shown with its leading zero.
        f.server.answer(QStringLiteral("sendsmsinvite.php"), QStringLiteral("102"));
        f.picker->send->click();
        QCOMPARE(f.toast(), QStringLiteral("..Sending Texts..."));
        QTRY_COMPARE(f.requestsTo(QStringLiteral("sendsmsinvite.php")).size(), 1);
        const FakeRequest r = f.requestsTo(QStringLiteral("sendsmsinvite.php")).first();
        QStringList sent;
        for (const auto& [name, value] : r.form)
            sent << name + QLatin1Char('=') + value;
        // Ann was unchecked, so the numbers are Bob's and Cy's, each followed by its own
        // separator, the last one too. The typed text gets the fixed ending with the user's id.
        QCOMPARE(sent, (QStringList{"v=5341", "u=alice", "p=0123456789abcdef0123456789abcdef",
                                    "msg=Hi! Download Ozlet. My id is: alice",
                                    "to=5550002||5550003||", "cn=CA", "deviceos=ANDROID"}));
        // The picker closes when the answer has been handled, so the alert and the emptied list
        // are checked after this wait.
        QTRY_VERIFY(!ui::isShown(f.picker));
        QCOMPARE(f.message(), QStringLiteral("02 SMS-Text invitations sent."));
        QVERIFY(f.s.dpinvitelist.isEmpty());
        QVERIFY(ui::isShown(f.invite));
    }

    // The selection count itself refuses to go past the free count.
    void moreThanAllowedIsRefused() {
        // The records are added by hand and selectsmsfromlist is called directly, past the row's
        // box, so the refusal seen here comes from the function's own limit.
        InviteFixture f;
        f.s.fci = 1;
        f.s.dpinvitelist.append(Record{{inf::checked, false}, {inf::User, "A"}, {inf::Msg, "1"}});
        f.s.dpinvitelist.append(Record{{inf::checked, false}, {inf::User, "B"}, {inf::Msg, "2"}});
        selectsmsfromlist(f.s, 0, 400, 40);
        selectsmsfromlist(f.s, 1, 400, 40);
        QCOMPARE(f.s.sendingto, 1);
        QVERIFY(!f.s.dpinvitelist.at(1).value(inf::checked).toBool());
        QCOMPARE(f.message(),
                 QStringLiteral("You can choose up to 1 contacts to send the message to."));
        // An index of -1 stands for no row and must leave the count alone.
        selectsmsfromlist(f.s, -1, 400, 40);
        QCOMPARE(f.s.sendingto, 1);
    }

    // A five-character user leaves 128 characters for the message.
    void messageLength() {
        InviteFixture f;
        f.s.user = QStringLiteral("alice");
        f.open(QStringLiteral("1"));
        f.openPicker({});
        QCOMPARE(f.picker->madd->text(), QStringLiteral(" Download Ozlet. My id is: alice"));
        // The counter includes the fixed ending, which is 32 characters long with alice in it, so
        // an empty message already shows 32 and 160 - 32 = 128 remain.
        QCOMPARE(f.picker->smsmsgcounter->text(), QStringLiteral("32/160"));
        f.picker->smsmsg->setFocus();
        // 200 characters are more than fit, so the paste has to be cut: 128 stay and 72 are
        // dropped.
        QGuiApplication::clipboard()->setText(QString(200, QLatin1Char('x')));
        f.picker->smsmsg->paste();
        QCOMPARE(f.picker->smsmsg->text().size(), 128);
        QCOMPARE(f.picker->smsmsgcounter->text(), QStringLiteral("160/160"));
    }

    // The server's refusal closes the picker with its text; no answer keeps it open.
    void sendAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("closes");
        const QString network = QStringLiteral(
            "Error connecting to network.\nMake sure you are connected to the network, then try "
            "again.");
        // The leading 0 marks a refusal and is cut off, leaving No as the alert text.
        QTest::newRow("refused") << 200 << "0No"
                                 << "No" << true;
        QTest::newRow("empty") << 200 << "" << network << false;
        // The body begins with 1 like a success, but the status 500 decides, so the user gets the
        // network text and the picker stays.
        QTest::newRow("server error") << 500 << "1 05" << network << false;
    }
    void sendAnswers() {
        QFETCH(int, status);
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        QFETCH(bool, closes);
        InviteFixture f;
        f.open(QStringLiteral("3"));
        f.openPicker({{"Ann", "5550001"}});
        f.hold(0, 400, 45);
        f.server.enqueue(QStringLiteral("sendsmsinvite.php"), FakeReply::answer(answer, status));
        invitesmssend(f.s);
        QTRY_COMPARE(f.message(), shown);
        QCOMPARE(ui::isShown(f.picker), !closes);
        // After a failed send the check is still there, so the user can send again without
        // choosing anew.
        if (!closes)
            QVERIFY(f.s.dpinvitelist.at(0).value(inf::checked).toBool());
    }

    void sendWithNothingCheckedDoesNothing() {
        InviteFixture f;
        f.open(QStringLiteral("3"));
        f.openPicker({{"Ann", "5550001"}});
        invitesmssend(f.s);
        // Gives a request that was merely queued the chance to go out, so the count of 0 means
        // that none was made.
        QCoreApplication::processEvents();
        QCOMPARE(f.requestsTo(QStringLiteral("sendsmsinvite.php")).size(), 0);
        QVERIFY(f.alerts.shown.isEmpty());
    }

    // Back closes the picker first, then the invite screen.
    void backKey() {
        InviteFixture f;
        f.open(QStringLiteral("3"));
        f.openPicker({{"Ann", "5550001"}});
        QVERIFY(onKeyPress(f.s, DeviceKey::Back));
        QVERIFY(!ui::isShown(f.picker));
        QVERIFY(ui::isShown(f.invite));
        QVERIFY(onKeyPress(f.s, DeviceKey::Back));
        QVERIFY(!ui::isShown(f.invite));
    }

    // Each way out of the app gets its own URL, the texts byte for byte.
    void outsideUrls_data() {
        // URLs are compared in encoded form, so a change in escaping fails too. The escaping
        // differs by kind: the twitter row has its page address percent-encoded, while the fb and
        // li rows carry theirs plain.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("url");
        QTest::newRow("sms") << "sms"
                             << "sms:?body=Download%20Ozlet%20today%20on%20mobile%20from%"
                                "20PlayStore%20or%20AppStore.%20Search%20for%20me%2C%20my%"
                                "20userID%20is%3A%20alice%2C%20thanks.";
        QTest::newRow("webmail") << "webmail"
                                 << "https://www.quomar.com/tellfriend/";
        QTest::newRow("fb")
            << "fb"
            << "https://www.facebook.com/sharer/sharer.php?u=https://www.quomar.com/ozlet-Im-on-"
               "Ozlet-the-most-secure-and-private-messaging-app.-Ozlet-is-free-on-iOS-and-"
               "Android.";
        QTest::newRow("twitter")
            << "twitter"
            << "https://twitter.com/intent/tweet?url=https%3A%2F%2Fwww.quomar.com%2Fozlet&text="
               "Ozlet%20Send%20Secure%20Text%20Images%20Voice%20and%20Video%20for%20free&via="
               "quomar";
        QTest::newRow("li") << "li"
                            << "https://www.linkedin.com/shareArticle?mini=true&url=https://"
                               "www.quomar.com/ozlet&title=Ozlet%20Secure%20and%20private%"
                               "20communications&summary=Ozlet%20Messenger%20Send%20secure%"
                               "20text%20images%20video,%20and%20calling&source=Ozlet";
    }
    void outsideUrls() {
        QFETCH(QString, kind);
        QFETCH(QString, url);
        InviteFixture f;
        invite(f.s, kind);
        QCOMPARE(f.fp.launcher.opened.size(), 1);
        QCOMPARE(QString::fromLatin1(f.fp.launcher.opened.first().toEncoded()), url);
    }

    void mailUrl() {
        InviteFixture f;
        f.invite->Email->click();
        QCOMPARE(f.fp.launcher.opened.size(), 1);
        const QString sent = QString::fromLatin1(f.fp.launcher.opened.first().toEncoded());
        const QString head = QStringLiteral("mailto:?subject=alice%20invites%20you%20to%20join%"
                                            "20Ozlet&body=");
        QVERIFY(sent.startsWith(head));
        // The subject is compared encoded, the body after decoding, which keeps the long text
        // readable. The greeting names nobody, the id signs the mail and the nickname comes from
        // s.unname.
        QCOMPARE(QUrl::fromPercentEncoding(sent.mid(head.size()).toLatin1()),
                 QStringLiteral(
                     "Hi,\n\nI\u2019ve registered for Ozlet, a new communications service on "
                     "mobiles that will let us text, talk, video and share pictures over the "
                     "internet.  There is no cost or obligation to download and register.  Go to "
                     "the PlayStore or the AppStore to download.\n\nOzlet won't use your mobile "
                     "to facilitate file transfers and communications of others.\n\nMy userID "
                     "is: alice\nMy Nickname is: Ally\n\nOnce Ozlet is installed, you can find "
                     "me on Ozlet's Directory when you Search and Add Contacts.\n\nLook forward "
                     "to talking with you!\n\nYours truly,\nalice\n\nDownload Ozlet from your "
                     "mobile store."));
    }

    // A page setting that is no web address opens nothing.
    void onlyWebPagesFromSettings() {
        InviteFixture f;
        // The webmail kind takes its page from this setting.
        f.fp.settings.setValue(QStringLiteral("invite/tellfriend"),
                               QStringLiteral("file:///etc/x"));
        invite(f.s, QStringLiteral("webmail"));
        // The refused address is not replaced by the usual page either; the launcher gets no call
        // at all.
        QVERIFY(f.fp.launcher.opened.isEmpty());
    }

    // With no SMS app the text waits on the clipboard.
    void smsWithoutAnApp() {
        InviteFixture f;
        f.fp.launcher.answer = false;
        // The clipboard is shared by the whole test run, and messageLength leaves its own text
        // there, so it is emptied to show that this click wrote the invitation.
        QGuiApplication::clipboard()->clear();
        f.invite->sms->click();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Download Ozlet today on mobile from PlayStore or AppStore. Search "
                                "for me, my userID is: alice, thanks."));
        QCOMPARE(f.toast(),
                 QStringLiteral("No SMS app here - the invitation is on the clipboard."));
    }

    void shareWritesTheShareFile() {
        InviteFixture f;
        loadinvite(f.s);
        f.invite->all->click();
        QVERIFY(ui::isShown(f.invite));
        // The text is read back from app storage and the share command is counted apart from it,
        // so both halves of sharing are covered.
        QCOMPARE(
            f.fp.files.read(FileStore::Root::AppStorage, QStringLiteral("sharefile.txt")),
            QByteArray("Get Ozlet the most Secure and Private messenger - my user id is alice. "
                       "Download from PlayStore or AppStore it's free."));
        QCOMPARE(f.fp.device.count(DeviceCommand::ShareText), 1);
    }

    // The picker lists each number of the book, a person with two numbers twice.
    void pickerRows() {
        InviteFixture f;
        f.open(QStringLiteral("3"));
        f.book.add(QStringLiteral("Pat"), {QStringLiteral("5550001"), QStringLiteral("5550002")});
        f.invite->freesms->click();
        QCOMPARE(f.toast(), QStringLiteral("Loading Contacts..."));
        // The rows are missing until the fake second has passed; the toast fills that gap.
        QCOMPARE(f.s.inviteSmsList->rowCount(), 0);
        f.fp.clock.advance(1000);
        QCOMPARE(f.s.inviteSmsList->rowCount(), 2);
        QCOMPARE(f.row(1)->user(), QStringLiteral("Pat"));
        QCOMPARE(f.row(1)->message(), QStringLiteral("5550002"));
        // The box is drawn from x 405, while a hold already counts from 381, so the touch area
        // reaches 24 further left than the picture.
        QCOMPARE(f.row(1)->boxRect().left(), 405);
        QCOMPARE(f.s.tmpclist, QStringLiteral(""));
    }
};

// Supplies main() with the application object that the clipboard and widgets need. The moc include
// after it is required because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(InvitationsTest)
#include "invitations_test.moc"
