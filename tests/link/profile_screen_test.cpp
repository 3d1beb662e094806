/*
 * Runs the profile screen against a fake server and checks that its fields are filled from the
 * account state, that Save posts them to updprofile.php, and that the state takes the new values
 * only when an answer arrives. Every test builds its own AccountFixture, so no state passes from
 * one test to another. The usual path is to script the server's reply, log in, open the screen
 * with navigateto, edit the widgets and click. Answers come in through the event loop, so their
 * effects are awaited with the QTRY_ macros, while effects of the click itself are compared at
 * once.
 */
#include <QBuffer>
#include <QImage>
#include <QTest>

#include "media/upload.h"
#include "model/country_fields.h"
#include "screens/contact_panel.h"
#include "screens/group_panel.h"
#include "screens/password_panel.h"
#include "screens/profile_panel.h"
#include "screens/sendfile_panel.h"
#include "support/account_fixture.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/text_input.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

using Pairs = QList<QPair<QString, QString>>;

// Gives a solid 8 by 8 picture as PNG data. PNG is lossless, so a test can compare a pixel of the
// loaded picture with this exact colour.
QByteArray pngBytes(const QColor& colour) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save needs a device that is open for writing. The buffer writes straight into bytes,
    // which must therefore outlive it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Types a profile the server will take.
void typeProfile(ProfilePanel* p) {
    // Four characters is the shortest nickname that Save lets through, and the e-mail must not be
    // empty. The country is left alone, so a save after this still sends the account's own.
    p->nickname->setText(QStringLiteral("Ally"));
    p->fname->setText(QStringLiteral("Alicia"));
    // The plus and ampersand here, and the equals sign in the status text, have a meaning in form
    // encoding, so they show whether the values are escaped on the way out.
    p->lname->setText(QStringLiteral("Lid+dell & Co"));
    p->pnumber->setText(QStringLiteral("+1 555 0100"));
    p->mnumber->setText(QStringLiteral("+420 777 000"));
    p->email->setText(QStringLiteral("ally@example.com"));
    p->statustext->setText(QStringLiteral("Back at 5=ok"));
}

// Gives the index of the first country with this name, or -1 if there is none. The index doubles
// as the row to choose in the pick list, so check it for -1 before using it.
int countryRow(const AppState& s, const QString& name) {
    for (int i = 0; i < s.dpsmsctylist.length(); ++i) {
        if (s.dpsmsctylist.at(i).str(countryfield::data) == name)
            return i;
    }
    return -1;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once for each row.
class ProfileScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensFilledFromTheAccount() {
        AccountFixture f;
        f.logIn();
        navigateto(f.s, QStringLiteral("profile"));
        ProfilePanel* p = f.s.profileTab;
        QVERIFY(f.shows(p));
        QCOMPARE(p->nickname->text(), QStringLiteral("Al"));
        QCOMPARE(p->fname->text(), QStringLiteral("Alice"));
        QCOMPARE(p->lname->text(), QStringLiteral("Liddell"));
        QCOMPARE(p->pnumber->text(), QStringLiteral("+420777"));
        QCOMPARE(p->mnumber->text(), QStringLiteral("+420777"));
        QCOMPARE(p->email->text(), QStringLiteral("alice@example.com"));
        QCOMPARE(p->country->text(), QStringLiteral("Czechia"));
        QCOMPARE(p->statustext->text(), QStringLiteral("At work"));
        QCOMPARE(p->callerid->text(), QStringLiteral("777"));
        QCOMPARE(p->ptitle->text(), QStringLiteral("Profile Edit"));
        // Both labels must have the word and also the colour held in the state's format, so a
        // change of that format needs no change here.
        for (ui::Label* yes : {p->encrypted, p->sharing}) {
            QCOMPARE(yes->text(), QStringLiteral("YES"));
            QCOMPARE(yes->format().color, f.s.sectG_fmt.color);
        }
        // The casts give the braced list one element type, without which the loop would not
        // compile. isHidden looks at the widget's own flag, not at whether its parents are on
        // screen. The caller id is hidden but still filled, as checked above, and a save sends it.
        for (QWidget* hidden :
             {static_cast<QWidget*>(p->ButBack), static_cast<QWidget*>(p->picklistCOUNTRY),
              static_cast<QWidget*>(p->callerid), static_cast<QWidget*>(p->calleridTxt),
              static_cast<QWidget*>(p->cbexdir), static_cast<QWidget*>(p->excludeTxt)})
            QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    }

    // The inputs lie one under another, 48 pixels apart, as the keyboard lifts of the status,
    // e-mail, mobile, primary and last-name inputs (0, 48, 96, 144, 192) count on; the home
    // country below them; the icons above, Save and Cancel at the foot.
    void theLayout() {
        AccountFixture f;
        const ProfilePanel* p = f.s.profileTab;
        // The order is top to bottom, and the loop below relies on it because it compares each
        // input with the one before.
        const QList<ui::TextInput*> rows = {p->nickname, p->fname, p->lname,     p->pnumber,
                                            p->mnumber,  p->email, p->statustext};
        // Starts at 1 because the first input has none above it. The last name is four rows above
        // the status text, which gives 4 * 48 = 192, the largest of the lifts.
        for (int i = 1; i < rows.size(); ++i)
            QCOMPARE(rows[i]->y() - rows[i - 1]->y(), 48);
        // QRect::bottom() is y + height - 1, so a widget at y 100 with height 40 ends at 139 and
        // the next may start at 140. The strict comparison thus allows touching but no overlap.
        QVERIFY(p->country->y() > p->statustext->geometry().bottom());
        QVERIFY(p->ButPSave->y() > p->country->geometry().bottom());
        QCOMPARE(p->ButPCancel->y(), p->ButPSave->y());
        for (const QWidget* top :
             {static_cast<const QWidget*>(p->aloader), static_cast<const QWidget*>(p->ButPAvatar),
              static_cast<const QWidget*>(p->ButPPassword)})
            QVERIFY(top->geometry().bottom() < p->nickname->y());
        QCOMPARE(p->aloader->size(), QSize(160, 160));
        // Above the navigation bar.
        QVERIFY(p->ButPSave->geometry().bottom() < 704);
        QCOMPARE(p->avatarTxt->text(), QStringLiteral("Change Picture"));
        QCOMPARE(p->paswordTxt->text(), QStringLiteral("Change Password"));
    }

    // The first two rows sit on either side of the length limit: three characters are refused,
    // four are sent. The last row has a nickname that is long enough, so only the empty e-mail can
    // stop it.
    void nicknameAndEmailAreChecked_data() {
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("sent");
        QTest::newRow("3 characters") << "Bob"
                                      << "bob@example.com" << false;
        QTest::newRow("4 characters") << "Bobb"
                                      << "bob@example.com" << true;
        QTest::newRow("no e-mail") << "Bobby"
                                   << "" << false;
    }
    void nicknameAndEmailAreChecked() {
        QFETCH(QString, nickname);
        QFETCH(QString, email);
        QFETCH(bool, sent);
        AccountFixture f;
        f.logIn();
        navigateto(f.s, QStringLiteral("profile"));
        f.s.profileTab->nickname->setText(nickname);
        f.s.profileTab->email->setText(email);
        f.s.profileTab->ButPSave->click();
        if (sent) {
            QTRY_COMPARE(f.requestsTo(QStringLiteral("updprofile.php")).size(), 1);
            QVERIFY(f.shownTexts().isEmpty());
            return;
        }
        // Compared without waiting, so the refusal has to appear during the click itself. The form
        // stays open for the user to correct it.
        QCOMPARE(f.shownTexts(),
                 QStringList{QStringLiteral("Please enter the nickname and email.")});
        QCOMPARE(f.net.count(QStringLiteral("updprofile.php")), 0);
        QVERIFY(f.shows(f.s.profileTab));
    }

    void aSaveSendsTheProfileAndKeepsItOnAnswer() {
        AccountFixture f;
        // Holding the reply leaves a gap between request and answer, in which the test can look at
        // the form data and at the still unchanged state.
        f.server.hold(QStringLiteral("updprofile.php"), FakeReply::answer(QStringLiteral("x")));
        f.logIn();
        navigateto(f.s, QStringLiteral("profile"));
        ProfilePanel* p = f.s.profileTab;
        typeProfile(p);
        p->ButPSave->click();
        QCOMPARE(f.toast(), QStringLiteral("Saving Profile..."));

        // Wait for the request to reach the server before taking first() from the list, which must
        // not be empty.
        QTRY_COMPARE(f.server.heldCount(), 1);
        const FakeRequest request = f.requestsTo(QStringLiteral("updprofile.php")).first();
        QCOMPARE(request.method, QByteArrayLiteral("POST"));
        QCOMPARE(request.path, QStringLiteral("/client/updprofile.php"));
        // Comparing lists checks the order and number of the fields as well as their values, so
        // adding, dropping or moving one in the request fails here. A raw ampersand would end a
        // form value early, so the last name arrives whole only if it was escaped. The country and
        // ci were not typed and come from the account.
        const Pairs expected = {
            {QStringLiteral("rid"), QStringLiteral("48213")},
            {QStringLiteral("u"), QStringLiteral("Alice")},
            {QStringLiteral("ep"), AccountFixture::hash()},
            {QStringLiteral("acid"), QStringLiteral("AC-1")},
            {QStringLiteral("nn"), QStringLiteral("Ally")},
            {QStringLiteral("pn"), QStringLiteral("+1 555 0100")},
            {QStringLiteral("mn"), QStringLiteral("+420 777 000")},
            {QStringLiteral("fn"), QStringLiteral("Alicia")},
            {QStringLiteral("ln"), QStringLiteral("Lid+dell & Co")},
            {QStringLiteral("em"), QStringLiteral("ally@example.com")},
            {QStringLiteral("hc"), QStringLiteral("Czechia")},
            {QStringLiteral("ci"), QStringLiteral("777")},
            {QStringLiteral("stext"), QStringLiteral("Back at 5=ok")},
            {QStringLiteral("exdir"), QStringLiteral("1")}, // as the login answer gave it
        };
        QCOMPARE(request.form, expected);
        // Nothing is kept before the server has it.
        QCOMPARE(f.s.unname, QStringLiteral("Al"));

        f.server.releaseAll();
        // Only the first value is awaited. The others are compared straight after it, so the
        // answer has to store them all in one go before control returns to the event loop.
        QTRY_COMPARE(f.s.unname, QStringLiteral("Ally"));
        QCOMPARE(f.s.ufname, QStringLiteral("Alicia"));
        QCOMPARE(f.s.ulname, QStringLiteral("Lid+dell & Co"));
        QCOMPARE(f.s.uphone, QStringLiteral("+1 555 0100"));
        QCOMPARE(f.s.umphone, QStringLiteral("+420 777 000"));
        QCOMPARE(f.s.uemail, QStringLiteral("ally@example.com"));
        QCOMPARE(f.s.ucountry, QStringLiteral("Czechia"));
        QCOMPARE(f.s.ucallerid, QStringLiteral("777"));
        QCOMPARE(f.s.ustatustext, QStringLiteral("Back at 5=ok"));
        QVERIFY(!f.shows(f.s.profileTab));
        QVERIFY(f.shows(f.s.contactTab));
        QCOMPARE(f.toast(), QStringLiteral("Profile Updated."));
        QVERIFY(f.shownTexts().isEmpty());
    }

    void anUncheckedBoxSendsZero() {
        AccountFixture f;
        f.logIn();
        navigateto(f.s, QStringLiteral("profile"));
        f.s.profileTab->cbexdir->setChecked(false);
        // The account's nickname "Al" is shorter than the three characters already refused, so
        // Save would send nothing without a longer one.
        f.s.profileTab->nickname->setText(QStringLiteral("Ally"));
        f.s.profileTab->ButPSave->click();
        QTRY_COMPARE(f.requestsTo(QStringLiteral("updprofile.php")).size(), 1);
        QCOMPARE(f.requestsTo(QStringLiteral("updprofile.php"))
                     .first()
                     .formValue(QStringLiteral("exdir")),
                 QStringLiteral("0"));
    }

    // A failure keeps the screen with what was typed; Cancel then drops it.
    void aFailedSaveKeepsTheTypingUntilCancel_data() {
        QTest::addColumn<int>("status"); // 0: the connection closes without an answer
        QTest::newRow("HTTP 500") << 500;
        QTest::newRow("HTTP 400") << 400;
        QTest::newRow("no answer") << 0;
    }
    void aFailedSaveKeepsTheTypingUntilCancel() {
        QFETCH(int, status);
        AccountFixture f;
        // A closed connection has no HTTP status to pass to fail(), so the value 0 selects a reply
        // of its own kind. All three rows must end in the same message.
        if (status == 0)
            f.server.setStanding(QStringLiteral("updprofile.php"), FakeReply::close());
        else
            f.server.fail(QStringLiteral("updprofile.php"), status);
        f.logIn();
        navigateto(f.s, QStringLiteral("profile"));
        ProfilePanel* p = f.s.profileTab;
        typeProfile(p);
        p->ButPSave->click();
        QTRY_COMPARE(f.shownTexts(), QStringList{QStringLiteral(
                                         "Unable to update profile. Make sure you are connected "
                                         "to the network and try again.")});
        QVERIFY(f.shows(p));
        QCOMPARE(p->nickname->text(), QStringLiteral("Ally"));
        QCOMPARE(f.s.unname, QStringLiteral("Al"));

        p->ButPCancel->click();
        QVERIFY(!f.shows(p));
        QVERIFY(f.shows(f.s.contactTab));
        // Opening the screen again fills the same panel from the state. The failed save never
        // changed that state, so the typed values are gone.
        navigateto(f.s, QStringLiteral("profile"));
        QCOMPARE(p->nickname->text(), QStringLiteral("Al"));
        QCOMPARE(p->lname->text(), QStringLiteral("Liddell"));
    }

    // The server's words are not read: a refusal in a 200 answer still counts as saved.
    void anyAnswerCountsAsSaved() {
        AccountFixture f;
        f.server.answer(QStringLiteral("updprofile.php"), QStringLiteral("0Error"));
        f.logIn();
        navigateto(f.s, QStringLiteral("profile"));
        typeProfile(f.s.profileTab);
        f.s.profileTab->ButPSave->click();
        // Together with the failed saves above, this shows that the HTTP result decides whether
        // the values are kept, not the body.
        QTRY_COMPARE(f.s.unname, QStringLiteral("Ally"));
    }

    // An answer that comes after the user left the screen keeps the values but leaves the user
    // where they went.
    void aLateAnswerDoesNotRouteAway() {
        AccountFixture f;
        f.server.hold(QStringLiteral("updprofile.php"), FakeReply::answer(QString()));
        f.logIn();
        navigateto(f.s, QStringLiteral("profile"));
        typeProfile(f.s.profileTab);
        f.s.profileTab->ButPSave->click();
        // The request must be at the server before the user leaves, or the test would not cover an
        // answer that arrives on another screen.
        QTRY_COMPARE(f.server.heldCount(), 1);
        navigateto(f.s, QStringLiteral("groups"));
        f.server.releaseAll();
        QTRY_COMPARE(f.s.unname, QStringLiteral("Ally"));
        QVERIFY(f.shows(f.s.groupTab));
        // The contacts are where a save normally leads, so their absence shows that the late
        // answer did not navigate.
        QVERIFY(!f.shows(f.s.contactTab));
    }

    void anAnswerAfterALogoutChangesNothing() {
        AccountFixture f;
        f.logIn();
        navigateto(f.s, QStringLiteral("profile"));
        ProfileEdit sent;
        // The user is copied before the logout, so the edit still names the account that sent it.
        // The answer's handler is then called directly, with no request involved.
        sent.user = f.s.user;
        sent.unname = QStringLiteral("Ally");
        sent.uemail = QStringLiteral("ally@example.com");
        logout(f.s);
        updatedprofile(f.s, sent);
        QCOMPARE(f.s.unname, QStringLiteral(""));
        QCOMPARE(f.s.uemail, QStringLiteral(""));
        QVERIFY(f.shows(f.s.LoginTab));
    }

    // The pick list puts the name into the field; only a Save makes it the home country.
    void theHomeCountry_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("picked, then Cancel") << false;
        QTest::newRow("picked, then saved") << true;
    }
    void theHomeCountry() {
        QFETCH(bool, save);
        AccountFixture f;
        f.logIn();
        navigateto(f.s, QStringLiteral("profile"));
        ProfilePanel* p = f.s.profileTab;
        QTest::mouseClick(p->country, Qt::LeftButton);
        // The pointer is tested before isPickList is read, as no alert may have been shown.
        const FakeAlerts::Shown* list = f.alerts.last();
        QVERIFY(list != nullptr && list->isPickList);
        QCOMPARE(list->list.title, QStringLiteral("Your Home Country"));
        QCOMPARE(list->list.rows.size(), f.s.dpsmsctylist.length());
        // The list has as many rows as the state has countries, and the index found in the state
        // is used as the row to choose.
        const int germany = countryRow(f.s, QStringLiteral("Germany"));
        QVERIFY(germany >= 0);
        QVERIFY(f.alerts.choose(list->id, germany));
        QCOMPARE(p->country->text(), QStringLiteral("Germany"));
        // Choosing changes only the text of the field. The state keeps the old country until a
        // save is answered, which is why Cancel needs no undo.
        QCOMPARE(f.s.ucountry, QStringLiteral("Czechia"));

        if (!save) {
            p->ButPCancel->click();
            QCOMPARE(f.s.ucountry, QStringLiteral("Czechia"));
            navigateto(f.s, QStringLiteral("profile"));
            QCOMPARE(p->country->text(), QStringLiteral("Czechia"));
            return;
        }
        p->nickname->setText(QStringLiteral("Ally"));
        p->ButPSave->click();
        QTRY_COMPARE(f.s.ucountry, QStringLiteral("Germany"));
        QCOMPARE(
            f.requestsTo(QStringLiteral("updprofile.php")).first().formValue(QStringLiteral("hc")),
            QStringLiteral("Germany"));
    }

    void theCountryCaptionAndSignOpenTheListToo() {
        AccountFixture f;
        f.logIn();
        navigateto(f.s, QStringLiteral("profile"));
        QTest::mouseClick(f.s.profileTab->countryTxt, Qt::LeftButton);
        QTest::mouseClick(f.s.profileTab->countrySelect, Qt::LeftButton);
        // Neither list is answered, so the count of two means that each click opened one.
        QCOMPARE(f.alerts.shown.size(), 2);
        QCOMPARE(f.s.plfrom, QStringLiteral("profilecountry"));
        // A name other than the country's opens no list, so the count stays at two.
        profilepicklist(f.s, QStringLiteral("language"));
        QCOMPARE(f.alerts.shown.size(), 2);
    }

    void thePictureLoadsOnlyOnline_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("picture"); // "" keeps the one the login named
        QTest::newRow("online") << true << "";
        QTest::newRow("offline") << false << "";
        // This row is online, so only the kind of address can keep the picture from loading.
        QTest::newRow("not a web address") << true << "file:///etc/passwd";
    }
    void thePictureLoadsOnlyOnline() {
        QFETCH(bool, online);
        QFETCH(QString, picture);
        AccountFixture f;
        // Starts as a text answer, whose body and content type are then replaced with those of a
        // picture.
        FakeReply png = FakeReply::answer(QString());
        png.body = pngBytes(Qt::red);
        png.contentType = QByteArrayLiteral("image/png");
        f.server.setStanding(QStringLiteral("Alice.png"), png);
        f.logIn();
        QCOMPARE(f.s.upic, f.s.avatarurl + QStringLiteral("Alice.png"));
        // Done after the login because the login sets the picture's address and would overwrite
        // this one.
        if (!picture.isEmpty())
            f.s.upic = picture;
        f.s.netconnected = online;
        ui::ImageView* loader = f.s.profileTab->aloader;
        navigateto(f.s, QStringLiteral("profile"));
        if (online && picture.isEmpty()) {
            QTRY_VERIFY(!loader->image().isNull());
            QCOMPARE(loader->image().pixelColor(4, 4), QColor(Qt::red));
            // Opening the screen once must fetch the picture once.
            QCOMPARE(f.requestsTo(QStringLiteral("Alice.png")).size(), 1);
            return;
        }
        // Nothing is being loaded when navigateto returns, so the zero counts and the empty image
        // can be checked without waiting.
        QVERIFY(!loader->isLoading());
        QCOMPARE(f.net.count(QStringLiteral("Alice.png")), 0);
        QCOMPARE(f.net.count(QStringLiteral("passwd")), 0);
        QVERIFY(loader->image().isNull());
    }

    void thePictureIconsStartTheUpload() {
        AccountFixture f;
        f.logIn();
        navigateto(f.s, QStringLiteral("profile"));
        // Either opens the send-file window for the profile picture.
        for (int tap = 0; tap < 2; ++tap) {
            // Closes the window left by the first pass, which would otherwise satisfy the check on
            // the second. The type and size limit are also set to other values, so that each tap
            // has to set them itself.
            CloseSendFile(f.s);
            f.s.sendfiletype = QStringLiteral("FILE");
            f.s.maxsendfilesize = 30000000;
            if (tap == 0)
                f.s.profileTab->ButPAvatar->click();
            else
                QTest::mousePress(f.s.profileTab->aloader, Qt::LeftButton);
            QVERIFY(f.shows(f.s.sendfileTab));
            QCOMPARE(f.s.sendfileTab->sendTo->text(), QStringLiteral("Avatar"));
            QCOMPARE(f.s.sendfiletype, QStringLiteral("AVATAR"));
            QCOMPARE(f.s.maxsendfilesize, 250000);
        }
    }

    void thePasswordIconOpensThePasswordScreenOnTop() {
        AccountFixture f;
        f.logIn();
        navigateto(f.s, QStringLiteral("profile"));
        f.s.profileTab->ButPPassword->click();
        QVERIFY(f.shows(f.s.passwordTab));
        // Among sibling items the higher z value is drawn on top. The profile stays shown beneath
        // and is not closed.
        QVERIFY(f.s.passwordTab->item()->zValue() > f.s.profileTab->item()->zValue());
        QVERIFY(f.shows(f.s.profileTab));
    }

    void theBackKeyClosesTheProfile() {
        AccountFixture f;
        f.logIn();
        navigateto(f.s, QStringLiteral("profile"));
        // The key must be reported as handled, and it leads to the contacts just as Cancel does.
        QVERIFY(onKeyPress(f.s, DeviceKey::Back));
        QVERIFY(!f.shows(f.s.profileTab));
        QVERIFY(f.shows(f.s.contactTab));
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// because a Q_OBJECT class defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(ProfileScreenTest)
#include "profile_screen_test.moc"
