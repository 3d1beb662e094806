/*
 * Drives the shell's router through navigateto and onKeyPress and compares the resulting widget
 * visibility, AppState fields and timers with what each destination or key must leave behind. The
 * routing tests build their own RouterFixture, which supplies the panels, a contact list and a
 * hand-driven clock, so no state passes from one test to the next. They prime the state with
 * values the router must overwrite or must leave alone, make the call, then read the same fields
 * back. Animations and delayed quits move only when a test advances the fixture's clock. The last
 * tests send real key events through a shown window, to cover the path from the window to the
 * router.
 */
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include "contacts/avatars.h"
#include "contacts/contact_store.h"
#include "contacts/directory_search.h"
#include "model/row_fields.h"
#include "screens/callhistory_panel.h"
#include "screens/group_chat_panel.h"
#include "screens/group_panel.h"
#include "screens/im_panel.h"
#include "screens/jj_panel.h"
#include "screens/jov_out_dial_panel.h"
#include "screens/jwc_panel.h"
#include "screens/login_panel.h"
#include "screens/options_panel.h"
#include "screens/popuplistmc_panel.h"
#include "screens/search_panel.h"
#include "screens/sms_panel.h"
#include "screens/toast_panel.h"
#include "shell/utils.h"
#include "support/router_fixture.h"
#include "ui/animator.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "widgets/phone_search_rows.h"
#include "widgets/virtual_keyboard.h"

using namespace ozlet;
using ozlet::test::RouterFixture;

namespace {

// Reads the widget's own hide flag, not isVisible(), which would be false for every child as long
// as the stage window has not been shown. Most tests here never show that window.
bool visible(const QWidget* w) {
    return !w->isHidden();
}

// The panels every routing hides.
QList<QWidget*> alwaysHidden(const RouterFixture& f) {
    // Looked up by object name through the fixture; the same names come back in the failure
    // message, since the checks print objectName().
    QList<QWidget*> out;
    for (const char* n : {"menuTab", "networkContactTab", "phonecontactTab", "aboutTab",
                          "messageTab", "recordingTab", "sharingSelectTab"})
        out.append(f.panel(QLatin1String(n)));
    return out;
}

// The controls that a video destination shows and the other destinations hide. SecMicvc, Vidsize,
// Switchcam and VsecureIcon are kept out because they must end up hidden for video destinations
// too, and the call counter because showEverything does not show it beforehand.
QList<QWidget*> videoControls(const AppState& s) {
    return {s.VCallBackGround, s.VCallTitleTxt, s.VCallTitleTxt2,
            s.VsecureText,     s.Endvcall,      s.micOn};
}

// Everything a routing decides shows before it, so the test sees what it hides.
void showEverything(RouterFixture& f) {
    // Without this step a check that something is hidden would also pass if the router had never
    // touched it.
    for (const QString& n : RouterFixture::mainScreenNames())
        f.panel(n)->show();
    for (QWidget* w : alwaysHidden(f))
        w->show();
    for (QWidget* w : videoControls(f.s))
        w->show();
    // The casts give the braced list a single element type. A range-for cannot deduce one from a
    // mix of pointer types.
    for (QWidget* w : {static_cast<QWidget*>(f.s.SecMicvc), static_cast<QWidget*>(f.s.Vidsize),
                       static_cast<QWidget*>(f.s.Switchcam), static_cast<QWidget*>(f.s.VsecureIcon),
                       static_cast<QWidget*>(f.s.titleText), static_cast<QWidget*>(f.s.searchIcon),
                       static_cast<QWidget*>(f.s.moreMenu), static_cast<QWidget*>(f.s.searchText)})
        w->show();
    // The chat screen stays when it already shows; start elsewhere for the chat rows.
    f.s.IMTab->hide();
    f.s.jjTab->hide();
    // A visible Endvcall marks a video screen that is already up, and routing to it again starts
    // no new call, as the second half of videoCallStarts shows. Hidden here, the video rows take
    // the path that starts a call.
    f.s.Endvcall->hide();
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name plus _data first to
// fill its table. The test slot then runs once for each row, so a row must not count on anything
// an earlier row did.
class RouterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyDestination_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("status"); // selected contact's status; null = no selection
        QTest::addColumn<QStringList>("screens");
        QTest::addColumn<QString>("title"); // null: the title bar stays hidden
        QTest::addColumn<bool>("searchIcon");
        QTest::addColumn<QStringList>("highlight");
        QTest::addColumn<bool>("video");

        // A null string, which the test tells apart from an empty one. As a status, null leaves
        // the contact unselected, while "" selects a contact that has no presence. As a title,
        // null means that the bar is hidden.
        const QString none;
        const QStringList noScreen;
        auto one = [](const char* n) { return QStringList{QLatin1String(n)}; };
        auto bar = [](const char* n) { return QStringList{QLatin1String(n)}; };
        QTest::newRow("home") << "home" << none << one("contactTab") << "Contacts" << true
                              << bar("HomeBut") << false;
        QTest::newRow("groups") << "groups" << none << one("groupTab") << "Groups" << false
                                << bar("GroupBut") << false;
        QTest::newRow("callhistory") << "callhistory" << none << one("callhistoryTab") << "Recents"
                                     << true << bar("RecentsBut") << false;
        // The outgoing destinations need a selected contact with a usable status, so these rows
        // carry one. The destinations ending in IN take their peer from rwuser and pass with
        // nothing selected.
        QTest::newRow("im") << "im"
                            << "1" << one("IMTab") << none << false << QStringList() << false;
        QTest::newRow("imIN") << "imIN" << none << one("IMTab") << none << false << QStringList()
                              << false;
        QTest::newRow("jovjov") << "jovjov"
                                << "3" << one("jjTab") << none << false << QStringList() << false;
        QTest::newRow("jovjovIN") << "jovjovIN" << none << one("jjTab") << none << false
                                  << QStringList() << false;
        // A video call has no panel among the main screens. It shows as a set of separate
        // controls, hence an empty screen list together with video set to true.
        QTest::newRow("videocall") << "videocall"
                                   << "1" << noScreen << none << false << QStringList() << true;
        QTest::newRow("videocallIN")
            << "videocallIN" << none << noScreen << none << false << QStringList() << true;
        QTest::newRow("jovout") << "jovout" << none << one("JovOutDial") << none << false
                                << QStringList() << false;
        QTest::newRow("jovweb") << "jovweb" << none << one("jwcTab") << none << false
                                << QStringList() << false;
        QTest::newRow("sms") << "sms" << none << one("smsTab") << none << false << QStringList()
                             << false;
        QTest::newRow("search") << "search" << none << one("searchTab") << none << false
                                << QStringList() << false;
        QTest::newRow("profile") << "profile" << none << one("profileTab") << none << false
                                 << QStringList() << false;
        QTest::newRow("options") << "options" << none << one("optionsTab") << none << false
                                 << QStringList() << false;
        QTest::newRow("settings") << "settings" << none << one("settingsTab") << none << false
                                  << QStringList() << false;
        QTest::newRow("login") << "login" << none << one("LoginTab") << none << false
                               << QStringList() << false;
        // No main screen is left showing for these destinations, although showEverything had
        // nearly all of them up. Hiding the old screens therefore does not depend on a new one
        // taking their place.
        QTest::newRow("account") << "account" << none << noScreen << none << false << QStringList()
                                 << false;
        QTest::newRow("exit") << "exit" << none << noScreen << none << false << QStringList()
                              << false;
        QTest::newRow("nowhere") << "nowhere" << none << noScreen << none << false << QStringList()
                                 << false;
        // Destination names are matched with case: "home" opens the contacts screen, "Home" counts
        // as unknown and opens nothing.
        QTest::newRow("unknown name")
            << "Home" << none << noScreen << none << false << QStringList() << false;
        // A refused chat or call ends on the contacts screen but is not the same as routing
        // "home": the title bar stays hidden and no navigation button is lit. Status "10" is a
        // phone-book row, which can be neither chatted with nor called this way.
        QTest::newRow("im, nothing selected")
            << "im" << none << one("contactTab") << none << false << QStringList() << false;
        QTest::newRow("im, phone-book row")
            << "im"
            << "10" << one("contactTab") << none << false << QStringList() << false;
        QTest::newRow("im, no presence")
            << "im"
            << "" << one("contactTab") << none << false << QStringList() << false;
        QTest::newRow("jovjov, phone-book row")
            << "jovjov"
            << "10" << one("contactTab") << none << false << QStringList() << false;
        QTest::newRow("videocall, nothing selected")
            << "videocall" << none << one("contactTab") << none << false << QStringList() << false;
    }
    void everyDestination() {
        QFETCH(QString, destination);
        QFETCH(QString, status);
        QFETCH(QStringList, screens);
        QFETCH(QString, title);
        QFETCH(bool, searchIcon);
        QFETCH(QStringList, highlight);
        QFETCH(bool, video);

        RouterFixture f;
        AppState& s = f.s;
        s.rwuser = QStringLiteral("rita");
        // The contact is in the list for each row, also when the status is null. The rows with
        // nothing selected thus test a missing selection and not an empty list.
        f.addContact(QStringLiteral("anna"), status);
        if (!status.isNull())
            f.select(0);
        // Comes last in the setup, so that nothing before navigateto can hide again what the
        // checks below expect the router to hide.
        showEverything(f);

        navigateto(s, destination);

        QCOMPARE(f.shownScreens(), screens);
        QCOMPARE(visible(s.titleText), !title.isNull());
        if (!title.isNull())
            QCOMPARE(s.titleText->text(), title);
        // The menu icon goes with the title bar, so the presence of a title stands for both. The
        // search icon has its own column because "groups" has a title but no search icon.
        QCOMPARE(visible(s.moreMenu), !title.isNull());
        QCOMPARE(visible(s.searchIcon), searchIcon);
        QVERIFY(!visible(s.searchText));
        QCOMPARE(f.highlighted(), highlight);
        for (QWidget* w : alwaysHidden(f))
            QVERIFY2(!visible(w), qPrintable(w->objectName()));
        for (QWidget* w : videoControls(s))
            QVERIFY2(visible(w) == video, qPrintable(w->objectName()));
        // Hidden in the video rows as well: a call that has just been routed to does not show
        // these yet.
        for (QWidget* w :
             {static_cast<QWidget*>(s.SecMicvc), static_cast<QWidget*>(s.Vidsize),
              static_cast<QWidget*>(s.Switchcam), static_cast<QWidget*>(s.VsecureIcon)})
            QVERIFY2(!visible(w), qPrintable(w->objectName()));
        // Not shown by showEverything. In the rows without video this checks that routing does not
        // bring the counter up, not that it hides it.
        QCOMPARE(visible(s.VCallccounter), video);
        QCOMPARE(visible(s.VCallccounterText), video);
    }

    // A name that matches no destination still runs the work that every routing does before it
    // picks a screen. Whatever changes here comes from that shared part, so this test shows what
    // it has to clean up.
    void unknownDestinationRunsThePrologue() {
        RouterFixture f;
        AppState& s = f.s;
        s.injjcall = true;
        f.show({QStringLiteral("smileyTab"), QStringLiteral("mediaPopupTab"),
                QStringLiteral("notificationTab"), QStringLiteral("IMTab"),
                QStringLiteral("groupChatTab"), QStringLiteral("searchTab"),
                QStringLiteral("recordingTab"), QStringLiteral("sharingSelectTab")});
        // Must be set before displaymenu: logged out, the menu does not open, and the check that
        // routing closes it would then prove nothing.
        s.loggedin = true;
        displaymenu(s);
        QVERIFY(f.shows(QStringLiteral("popuplistmc")));
        s.pending.clear();
        // A real repeating timer and not just a made-up number, so the test can check both that
        // the field went back to 0 and that the timer itself was stopped. The id is copied because
        // the router clears the field.
        s.imgetint = s.platform.timers->startRepeating(4000, [] {});
        const quint32 poll = s.imgetint;
        s.immsgcount = 2; // the open chat's bubbles
        // One found entry, drawn as one row, gives the router both a record list and a drawn list
        // to empty.
        s.dpslist.append(Record{{rowfield::label, QStringLiteral("found")}});
        drawsearchlist(s);
        QCOMPARE(s.searchList->rowCount(), 1);
        s.conuint = s.platform.timers->startRepeating(2000, [] {});
        const quint32 roomPoll = s.conuint;

        // Cleared so that the "T" found afterwards can only have been written during the routing.
        // backKeyTable uses the same trick to tell whether a navigation ran.
        s.multitouchmode = QString();
        navigateto(s, QStringLiteral("nowhere"));

        // The call's end comes first; it routes home on the way.
        QVERIFY(!s.injjcall);
        QCOMPARE(s.callcounterint, 0u);
        // The group chat was closed: its poll stopped and its screen hidden.
        QCOMPARE(s.conuint, 0u);
        // Checked next to the cleared field: a field set to 0 while its timer ran on would leave a
        // poll that nothing could stop any more.
        QVERIFY(!s.platform.timers->isActive(roomPoll));
        QVERIFY(!visible(s.groupChatTab));
        QCOMPARE(s.multitouchmode, QStringLiteral("T"));
        // The chat was ended: its poll stopped.
        QCOMPARE(s.imgetint, 0u);
        QVERIFY(!s.platform.timers->isActive(poll));
        QVERIFY(s.dpslist.isEmpty());
        // The result list is built again, empty, on the search screen.
        QCOMPARE(s.searchList->rowCount(), 0);
        // An empty list must still hang under the search screen, otherwise the next search would
        // draw its rows somewhere else.
        QCOMPARE(s.searchList->parentWidget(), static_cast<QWidget*>(s.searchTab));
        QVERIFY(!f.shows(QStringLiteral("popuplistmc")));
        QVERIFY(!f.shows(QStringLiteral("popuplistbg")));
        QVERIFY(!f.shows(QStringLiteral("notificationTab")));
        QVERIFY(!f.shows(QStringLiteral("recordingTab")));
        QVERIFY(!f.shows(QStringLiteral("sharingSelectTab")));
        QVERIFY(!f.shows(QStringLiteral("smileyTab")));
        QVERIFY(!f.shows(QStringLiteral("mediaPopupTab")));
        QCOMPARE(s.immsgcount, 0); // the chat was ended
        // The call's end showed the contacts screen on the way, and the outer routing has hidden
        // it again by now.
        QCOMPARE(f.shownScreens(), QStringList());
    }

    void chatOpensForTheSelectedContact_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("peer");
        QTest::newRow("im") << "im"
                            << "anna";
        QTest::newRow("imIN") << "imIN"
                              << "rita";
    }
    void chatOpensForTheSelectedContact() {
        QFETCH(QString, destination);
        QFETCH(QString, peer);
        RouterFixture f;
        AppState& s = f.s;
        s.rwuser = QStringLiteral("rita");
        f.addContact(QStringLiteral("bob"), QStringLiteral("1"));
        f.addContact(QStringLiteral("anna"), QStringLiteral("2"));
        // Selects the second contact, so taking the first row by mistake would give "bob". The
        // selection also stands in the "imIN" row, where the peer must be "rita" from rwuser: an
        // incoming chat ignores what is selected.
        f.select(1);
        s.user = QStringLiteral("me");
        // The peer has an unread head, and so has someone else.
        s.uheadpty[1] = QStringLiteral("zed");
        // The unread heads are counted from slot 1. Here "zed" has slot 1 and the peer slot 2,
        // with numuhead at 2 to match.
        s.uheadpty[2] = peer;
        s.uheaduread[2] = QStringLiteral("2");
        s.numuhead = 2;

        navigateto(s, destination);

        QCOMPARE(s.wuser, peer);
        // The chat's heading is the display name with the user name in brackets. The voice and
        // video call tests expect the same text in this label, so calls fill in the chat screen's
        // heading too.
        QCOMPARE(s.IMTab->IMwusr->text(), getusername(s, peer) + " (" + peer + ")");
        QCOMPARE(s.IMTab->IMdate->text(), QStringLiteral("15 March 2024"));
        QCOMPARE(s.IMTab->IMTitleTxt->text(), QStringLiteral("Encrypted Text"));
        QVERIFY(visible(s.IMTab->secureIcon));
        QVERIFY(s.imgetint != 0);
        QCOMPARE(s.toastTab->toastTitle->text(), QStringLiteral("Loading ") + peer);
        // The chat has started; only the peer's head went.
        QCOMPARE(s.uheadpty.mid(1), (QStringList{"zed", "", "", ""}));
        QCOMPARE(s.numuhead, 1);
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("IMTab")});
    }

    void chatRefusedLeavesTheContactsScreenAsItWas_data() {
        QTest::addColumn<QString>("status"); // null: nothing selected
        QTest::newRow("nothing selected") << QString();
        QTest::newRow("phone-book row") << QStringLiteral("10");
        QTest::newRow("no presence") << QStringLiteral("");
    }
    void chatRefusedLeavesTheContactsScreenAsItWas() {
        QFETCH(QString, status);
        RouterFixture f;
        AppState& s = f.s;
        f.addContact(QStringLiteral("anna"), status);
        if (!status.isNull())
            f.select(0);
        s.wuser = QStringLiteral("before");
        s.contactTab->show();
        // Routing "home" fades the contacts screen from 0 to 1. A value of 0.5 is one that neither
        // the start nor the end of that fade would leave, so finding it afterwards shows that no
        // entrance was played.
        s.contactTab->item()->setX(0);
        s.contactTab->item()->setAlpha(0.5);

        navigateto(s, QStringLiteral("im"));

        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("contactTab")});
        QCOMPARE(s.contactTab->item()->alpha(), 0.5); // no fade-in
        QVERIFY(!s.animator->isRunning(s.contactTab, ui::Prop::Alpha));
        QVERIFY(!visible(s.titleText));
        QCOMPARE(f.highlighted(), QStringList());
        // The refusal must come before the peer is stored. Otherwise the state would name a
        // partner for a chat that was never opened.
        QCOMPARE(s.wuser, QStringLiteral("before"));
        QCOMPARE(s.imgetint, 0u); // no chat started
    }

    void chatOrCallWhilePhoneCallIsUpShowsNothing_data() {
        QTest::addColumn<QString>("destination");
        QTest::newRow("im") << "im";
        QTest::newRow("jovjov") << "jovjov";
        QTest::newRow("videocall") << "videocall";
    }
    void chatOrCallWhilePhoneCallIsUpShowsNothing() {
        QFETCH(QString, destination);
        RouterFixture f;
        AppState& s = f.s;
        // With a phone call up the refusal differs from the one for an unusable contact: it does
        // not even fall back to the contacts screen. The contact itself is selected and has status
        // "1", so the running call is the only reason to refuse.
        s.incall = true;
        f.addContact(QStringLiteral("anna"), QStringLiteral("1"));
        f.select(0);
        navigateto(s, destination);
        QCOMPARE(f.shownScreens(), QStringList());
        QVERIFY(!visible(s.Endvcall));
        // QString's comparison treats a null and an empty string as equal, so this holds for
        // either start value.
        QCOMPARE(s.wuser, QStringLiteral("")); // still its start value
    }

    void chatAlreadyShowingStays() {
        RouterFixture f;
        AppState& s = f.s;
        s.IMTab->show();
        s.wuser = QStringLiteral("anna");
        // rwuser names someone other than the open chat's peer. If the router started a new chat
        // here, wuser would change from "anna" to "rita" and a new poll would be running.
        s.rwuser = QStringLiteral("rita");
        s.user = QStringLiteral("me");
        s.imgetint = s.platform.timers->startRepeating(4000, [] {});
        const quint32 poll = s.imgetint;
        s.immsgcount = 2;
        navigateto(s, QStringLiteral("imIN"));
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("IMTab")});
        // The chat was ended (its poll stopped) and none was started.
        QVERIFY(!s.platform.timers->isActive(poll));
        // Routing to a chat that already shows is not without effect: the shared clean-up still
        // ends the conversation, but the screen and wuser stay as they were.
        QCOMPARE(s.imgetint, 0u);
        QCOMPARE(s.immsgcount, 0); // its conversation ended
        QCOMPARE(s.wuser, QStringLiteral("anna"));
    }

    void voiceCallStarts_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("peer");
        QTest::addColumn<bool>("dialing");
        QTest::addColumn<bool>("inbound");
        QTest::newRow("outgoing") << "jovjov"
                                  << "anna" << true << false;
        QTest::newRow("incoming") << "jovjovIN"
                                  << "rita" << false << true;
    }
    void voiceCallStarts() {
        QFETCH(QString, destination);
        QFETCH(QString, peer);
        QFETCH(bool, dialing);
        QFETCH(bool, inbound);
        RouterFixture f;
        AppState& s = f.s;
        s.rwuser = QStringLiteral("rita");
        // Both flags start as the opposite of what is expected, so each check passes only if the
        // route really wrote the flag. The outgoing call must clear inboundcall just as it sets
        // jjdialing, and the incoming one the other way round.
        s.jjdialing = !dialing;
        s.inboundcall = !inbound;
        f.addContact(QStringLiteral("anna"), QStringLiteral("1"));
        f.select(0);

        navigateto(s, destination);

        QCOMPARE(s.wuser, peer);
        QCOMPARE(s.jjdialing, dialing);
        QCOMPARE(s.inboundcall, inbound);
        QCOMPARE(s.jjTab->JJcallwith->text(), peer);
        // The call's start turns the router's "Initiating call" into its connecting text.
        QCOMPARE(s.jjTab->ccounter->text(), QStringLiteral("... Connecting ..."));
        // The chat's heading is filled in for a voice call as well, although the chat screen
        // itself stays hidden.
        QCOMPARE(s.IMTab->IMwusr->text(), getusername(s, peer) + " (" + peer + ")");
        // Not in the master list: not secure.
        QVERIFY(!visible(s.jjTab->secureIcon));
        QCOMPARE(s.jjTab->JJsecure->text(), QString());
        QCOMPARE(s.jjTab->JJuser->text(), s.user);
        QCOMPARE(s.jjTab->JJwuser->text(), peer);
        QVERIFY(s.injjcall);
        // The peer is in the view list only, so the master list has the default avatar for it:
        // the placeholder, at the call screen's size, in the call screen's slot.
        QCOMPARE(s.jjTab->avatar->source(), noavatarSkin());
        QCOMPARE(s.jjTab->avatar->size(), QSize(160, 160));
        // The avatar is entered in a list of those that show the placeholder, the call screen's
        // under index 13. Changing that index in the router means changing it here.
        QCOMPARE(s.memnoavatar.value(13).data(), s.jjTab->avatar);
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("jjTab")});
    }

    void videoCallStarts() {
        RouterFixture f;
        AppState& s = f.s;
        s.rwuser = QStringLiteral("rita");
        // The incoming route needs no contact, neither in the list nor selected. The peer comes
        // from rwuser alone.
        navigateto(s, QStringLiteral("videocallIN"));
        QCOMPARE(s.wuser, QStringLiteral("rita"));
        QVERIFY(s.inboundcall);
        QVERIFY(!s.jjdialing);
        const QString label = getusername(s, QStringLiteral("rita")) + QStringLiteral(" (rita)");
        // The call's start replaces the router's question with its connecting title.
        QCOMPARE(s.VCallTitleTxt2->text(), QStringLiteral("...connecting to video service..."));
        QCOMPARE(s.IMTab->IMwusr->text(), label);
        QCOMPARE(s.VsecureText->text(), QString());
        QVERIFY(s.invcall);
        QVERIFY(visible(s.VCallccounter));

        // A video call screen whose call is over keeps its controls, but not its counter.
        s.invcall = false;
        // An outgoing video call with nothing selected would normally be refused. Here the screen
        // is already up, so it is kept, no call is started and invcall stays false.
        navigateto(s, QStringLiteral("videocall"));
        QVERIFY(visible(s.Endvcall));
        QVERIFY(visible(s.VCallBackGround));
        QVERIFY(!visible(s.VCallccounter));
        QVERIFY(!s.invcall);
    }

    void phoneScreensTakeTheFirstNumber_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QStringList>("numbers"); // mobile, phone, office, home
        QTest::addColumn<bool>("dialing");
        QTest::addColumn<QString>("expected");
        // The first number that is not empty wins, in the order mobile, phone, office, home. With
        // {"", "222", "333", "444"} the mobile number is skipped and "222" is taken; with {"", "",
        // "", "444"} the search gets as far as home.
        const QStringList all = {"111", "222", "333", "444"};
        QTest::newRow("jovout mobile") << "jovout" << all << false << "111";
        QTest::newRow("jovweb phone")
            << "jovweb" << QStringList{"", "222", "333", "444"} << false << "222";
        QTest::newRow("sms office") << "sms" << QStringList{"", "", "333", "444"} << false << "333";
        QTest::newRow("sms home") << "sms" << QStringList{"", "", "", "444"} << false << "444";
        // A selected contact without numbers empties the field, so "kept" must be gone. That is
        // not the same as having no selection, which leaves the field alone.
        QTest::newRow("sms none") << "sms" << QStringList{"", "", "", ""} << false << "";
        // While a number is being dialled the dial field must not be overwritten, although the
        // contact has all four numbers.
        QTest::newRow("jovout while dialling") << "jovout" << all << true << "kept";
    }
    void phoneScreensTakeTheFirstNumber() {
        QFETCH(QString, destination);
        QFETCH(QStringList, numbers);
        QFETCH(bool, dialing);
        QFETCH(QString, expected);
        RouterFixture f;
        AppState& s = f.s;
        s.dialing = dialing;
        f.addContact(QStringLiteral("anna"), QStringLiteral("10"), numbers[0], numbers[1],
                     numbers[2], numbers[3]);
        f.select(0);
        // All three fields get a marker, so that a field left alone ("kept") can be told from one
        // that was cleared ("").
        for (ui::TextInput* t : {s.JovOutDial->callto, s.jwcTab->callto, s.smsTab->smsto})
            t->setText(QStringLiteral("kept"));

        navigateto(s, destination);

        ui::TextInput* field = destination == "jovout"   ? s.JovOutDial->callto
                               : destination == "jovweb" ? s.jwcTab->callto
                                                         : s.smsTab->smsto;
        QCOMPARE(field->text(), expected);
    }

    // The counterpart of the "sms none" row: with no contact selected there is nothing to take a
    // number from, and what was already in the field stays.
    void phoneScreenWithoutSelectionKeepsItsNumber() {
        RouterFixture f;
        f.s.smsTab->smsto->setText(QStringLiteral("555"));
        navigateto(f.s, QStringLiteral("sms"));
        QCOMPARE(f.s.smsTab->smsto->text(), QStringLiteral("555"));
    }

    void entrances() {
        RouterFixture f;
        AppState& s = f.s;
        navigateto(s, QStringLiteral("home"));
        // The fade has set its start value by the time navigateto returns. It goes no further
        // until the clock is advanced, which is why exact values can be compared.
        QCOMPARE(s.contactTab->item()->alpha(), 0.0);
        f.fp.clock.advance(2000);
        QCOMPARE(s.contactTab->item()->alpha(), 1.0);
        QCOMPARE(s.contactTab->item()->x(), 0.0);

        navigateto(s, QStringLiteral("settings"));
        // Routing to the settings moves the contacts screen's item: it is put at x 480 and slides
        // back to 0. After 500 ms it is somewhere in between, after 1050 ms in all it has arrived,
        // and the screen stays hidden throughout.
        QCOMPARE(s.contactTab->item()->x(), 480.0);
        f.fp.clock.advance(500);
        QVERIFY(s.contactTab->item()->x() > 0 && s.contactTab->item()->x() < 480);
        f.fp.clock.advance(550);
        QCOMPARE(s.contactTab->item()->x(), 0.0);
        QVERIFY(!visible(s.contactTab));

        navigateto(s, QStringLiteral("options"));
        // Read before the clock moves, so 170 is where the options screen starts and not where it
        // comes to rest.
        QCOMPARE(s.optionsTab->item()->y(), 170.0);
    }

    void searchIconStaysBelowTheActivityButton() {
        RouterFixture f;
        AppState& s = f.s;
        s.ButActivity->show();
        // Puts the button above everything first, so the icon must be placed with regard to it and
        // cannot end up below it through the order in which the two were made.
        ui::itemOf(s.ButActivity)->raiseToTop();
        navigateto(s, QStringLiteral("home"));
        QVERIFY(ui::itemOf(s.searchIcon)->zValue() < ui::itemOf(s.ButActivity)->zValue());

        // With the button hidden there is nothing to stay below, and the icon goes above it.
        s.ButActivity->hide();
        navigateto(s, QStringLiteral("callhistory"));
        QVERIFY(ui::itemOf(s.searchIcon)->zValue() > ui::itemOf(s.ButActivity)->zValue());
        // The Recents open on Chats: that tab lit and the chats listed under "Texts".
        QCOMPARE(s.callhistoryTab->chatsSel->format().color, QColor(Qt::white));
        QCOMPARE(s.callhistoryTab->chtitle->text(), QStringLiteral("Texts"));
    }

    // Ending the call routes home on the way; the outer destination decides the screen.
    void routingDuringACallEndsItAndTheOuterDestinationWins_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QStringList>("screens");
        QTest::addColumn<QStringList>("highlight");
        QTest::newRow("groups") << "groups" << QStringList{"groupTab"} << QStringList{"GroupBut"};
        // The old video call is ended first and then the new voice call starts. That is why
        // injjcall is true at the end for this row and false for the other two.
        QTest::newRow("jovjov") << "jovjov" << QStringList{"jjTab"} << QStringList();
        QTest::newRow("nowhere") << "nowhere" << QStringList() << QStringList();
    }
    void routingDuringACallEndsItAndTheOuterDestinationWins() {
        QFETCH(QString, destination);
        QFETCH(QStringList, screens);
        QFETCH(QStringList, highlight);
        RouterFixture f;
        AppState& s = f.s;
        // A running video call that holds the microphone. Ending it must clear both, whatever the
        // destination.
        s.invcall = true;
        s.mic = true;
        f.addContact(QStringLiteral("anna"), QStringLiteral("1"));
        f.select(0);

        navigateto(s, destination);

        // The call ended: it let the microphone go.
        QVERIFY(!s.mic);
        QVERIFY(!s.invcall);
        QCOMPARE(f.shownScreens(), screens);
        QCOMPARE(f.highlighted(), highlight);
        // "home" shows the search icon and lights its own button. Neither may be left over from
        // the nested routing once the outer one is done.
        QCOMPARE(visible(s.searchIcon), false);
        QCOMPARE(visible(s.titleText), destination == "groups");
        // The nested "home" fade goes on over a hidden screen; nothing shows it again.
        f.fp.clock.advance(2000);
        QVERIFY(!visible(s.contactTab));
        QCOMPARE(s.injjcall, destination == "jovjov");
    }

    void groupsWhileTheGroupChatIsOpen() {
        RouterFixture f;
        AppState& s = f.s;
        // The poll is set together with the screen, because an open group chat has both and
        // leaving must undo both.
        s.groupChatTab->show();
        s.conuint = s.platform.timers->startRepeating(2000, [] {});
        navigateto(s, QStringLiteral("groups"));
        QVERIFY(!visible(s.groupChatTab));
        QCOMPARE(s.conuint, 0u);
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("groupTab")});
        QCOMPARE(s.titleText->text(), QStringLiteral("Groups"));
        QVERIFY(visible(s.moreMenu));
        QVERIFY(!visible(s.searchIcon));
        QCOMPARE(f.highlighted(), QStringList{QStringLiteral("GroupBut")});
        // The fixture adds no groups, so the list shows its text for the empty case. The manage
        // button must be there even then.
        QCOMPARE(s.groupTab->nogroups->text(), QStringLiteral("... no groups ..."));
        QVERIFY(visible(s.groupTab->manage));
    }

    void exitLeavesNoScreenAndQuitsLater() {
        RouterFixture f;
        AppState& s = f.s;
        s.loggedin = true;
        // Turns the navigation buttons on, so that the check on HomeBut further down has something
        // to see disappear.
        navbuttonson(s, true);
        f.saveLogin();

        navigateto(s, QStringLiteral("exit"));

        // Logged out, but the saved login stays for the next start.
        QVERIFY(!s.loggedin);
        QVERIFY(f.loginSaved());
        QCOMPARE(f.shownScreens(), QStringList()); // the logout's "login" is overridden
        QVERIFY(!visible(s.HomeBut));
        QVERIFY(f.fp.process.quitCodes.isEmpty());
        // Pins the delay to the millisecond: at 1499 ms nothing has quit, the next one brings the
        // total to 1500 and gives exactly one quit with code 0.
        f.fp.clock.advance(1499);
        QVERIFY(f.fp.process.quitCodes.isEmpty());
        f.fp.clock.advance(1);
        QCOMPARE(f.fp.process.quitCodes, QList<int>{0});
    }

    // Back key: each row acts on its screen, also when the next row's screen shows too.
    void backKeyTable_data() {
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("flag"); // "vk", "conf", "video" or ""
        QTest::addColumn<bool>("consumed");
        QTest::addColumn<QString>("first");  // the first neighbour call, "" for none; "call ended":
                                             // the screen may sleep again
        QTest::addColumn<QString>("hidden"); // a panel hidden afterwards, "" for none
        QTest::addColumn<QStringList>("screens"); // main screens afterwards; {"*"}: as before

        // A marker for "nothing changed", not a panel name. The test compares with the screens
        // noted before the key press when it finds it.
        const QStringList same{QStringLiteral("*")};
        const QStringList home{QStringLiteral("contactTab")};
        auto row = [&](const char* name, QStringList shown, const char* flag, bool consumed,
                       const char* first, const char* hidden, QStringList screens) {
            QTest::newRow(name) << shown << QString::fromLatin1(flag) << consumed
                                << QString::fromLatin1(first) << QString::fromLatin1(hidden)
                                << screens;
        };
        // The menu shows too and must stay open: the keyboard goes first and takes one key press
        // for itself.
        row("1 keyboard", {"popuplistmc", "IMTab"}, "vk", true, "", "", same);
        row("2 menu", {"popuplistmc", "webviewTab"}, "", true, "", "popuplistmc", same);
        row("3 web view", {"webviewTab", "avTab"}, "", true, "", "webviewTab", same);
        // Nothing shows the recorder; the back key leaves it to the screens above.
        row("4 recorder", {"avmessageTab", "avTab"}, "", true, "", "avmessageTab", same);
        row("5 attachments", {"avmessageTab", "contactSelectTab"}, "", true, "", "avmessageTab",
            same);
        row("6 contact actions", {"contactSelectTab", "locationTab"}, "", true, "",
            "contactSelectTab", same);
        row("7 map", {"locationTab", "forgotTab"}, "", true, "", "locationTab", same);
        row("8 forgot", {"forgotTab", "passwordTab"}, "", true, "", "forgotTab", same);
        row("9 password", {"passwordTab", "profileTab"}, "", true, "", "passwordTab", same);
        // Leaving the profile is a real navigation home, so "touch" is expected and the contacts
        // screen shows. Most rows above only hide a panel and leave the main screens as they were.
        row("10 profile", {"profileTab", "LoginTab"}, "", true, "touch", "", home);
        // Back on the login screen exits and does not go home, hence no screens afterwards.
        // backOnLoginExits follows the same path on to the quit.
        row("11 login", {"LoginTab", "logsdeleteTab"}, "", true, "touch", "", QStringList());
        row("12 log delete", {"logsdeleteTab", "inviteSMSTab"}, "", true, "", "logsdeleteTab",
            same);
        row("13 SMS invite", {"inviteSMSTab", "inviteTab"}, "", true, "", "inviteSMSTab", same);
        row("14 invite", {"inviteTab", "noContactsTab"}, "", true, "", "inviteTab", same);
        row("15 no contacts", {"noContactsTab", "groupChatTab"}, "", true, "", "noContactsTab",
            same);
        // The group chat is closed and the user is taken home, unlike the panels around it, which
        // just uncover what lies below.
        row("16 group chat", {"groupChatTab", "groupManageTab"}, "", true, "touch", "groupChatTab",
            home);
        row("17 group manage", {"groupManageTab", "groupPostTab"}, "", true, "", "groupManageTab",
            same);
        row("18 group post", {"groupPostTab", "jjconTab"}, "", true, "", "groupPostTab", same);
        // This row and the next show the same panels and differ only in the flag. With a
        // conference up the key is swallowed and jjconTab stays; without one the screen is closed.
        row("19 conference up", {"jjconTab", "groupTab"}, "conf", true, "", "", same);
        row("20 conference screen", {"jjconTab", "groupTab"}, "", true, "", "jjconTab", same);
        row("21 groups", {"groupTab", "drawingTab"}, "", true, "touch", "", home);
        row("22 drawing", {"drawingTab", "fullscreenTab"}, "", true, "", "drawingTab", same);
        row("23 viewer", {"fullscreenTab", "IMTab"}, "", true, "", "fullscreenTab", same);
        // The last case takes in whatever no earlier row claimed, so even with no panel showing
        // the key leads home. A running video call goes the same way but is ended first.
        row("24 video call", {"searchTab"}, "video", true, "call ended", "", home);
        row("24 chat", {"IMTab"}, "", true, "touch", "", home);
        row("24 nothing", {}, "", true, "touch", "", home);
        // The two screens where the key is not consumed: onKeyPress returns false and changes
        // nothing, which leaves the key to whoever called it. The second panel shows that these
        // screens are checked before the fallback to home.
        row("25 contacts", {"contactTab", "IMTab"}, "", false, "", "", same);
        row("25 sign-up", {"RegisterTab", "callhistoryTab"}, "", false, "", "", same);
    }
    void backKeyTable() {
        QFETCH(QStringList, shown);
        QFETCH(QString, flag);
        QFETCH(bool, consumed);
        QFETCH(QString, first);
        QFETCH(QString, hidden);
        QFETCH(QStringList, screens);
        RouterFixture f;
        AppState& s = f.s;
        f.show(shown);
        s.isVKactive = flag == "vk";
        s.injjconf = flag == "conf";
        // A conference also counts as a voice call, so both flags are set for it.
        s.injjcall = flag == "conf";
        s.invcall = flag == "video";
        // Has to exist before the key press, because a spy records only signals sent after it was
        // made.
        QSignalSpy keyboardClosed(&VirtualKeyBoard::getInstance(s),
                                  &VirtualKeyBoard::VKClosePressed);
        const QStringList before = f.shownScreens();
        // The screens that belong to later rows. The index starts at 1 to skip the row's own
        // screen, and for the row with no panels the loop simply does not run.
        const QStringList others = [&] {
            QStringList l;
            for (int i = 1; i < shown.size(); ++i)
                l << shown[i];
            return l;
        }();

        s.multitouchmode = QString();
        QCOMPARE(onKeyPress(s, DeviceKey::Back), consumed);

        // Turns the row's word into a check. "touch" is seen by multitouchmode changing to "T",
        // the ended call by exactly one switch of the keep-awake setting to false, and an empty
        // word means that no neighbour call was recorded.
        if (first == QLatin1String("touch"))
            QCOMPARE(s.multitouchmode, QStringLiteral("T")); // the navigation home ran
        else if (first == QLatin1String("call ended"))
            QCOMPARE(f.fp.device.keepAwakeSwitches, QList<bool>{false}); // the screen may sleep
        else if (first.isEmpty())
            QVERIFY(s.pending.calls().isEmpty());
        else
            QCOMPARE(s.pending.indexOf(first), 0);
        if (!hidden.isEmpty())
            QVERIFY(!f.shows(hidden));
        // Only the rows that stay put look at the other screens. Where the key navigates, all main
        // screens are decided anew and the full list is compared instead.
        if (screens == QStringList{QStringLiteral("*")}) {
            QCOMPARE(f.shownScreens(), before);
            // The lower row's screen was left alone.
            for (const QString& n : others)
                QVERIFY2(f.shows(n), qPrintable(n));
        } else {
            QCOMPARE(f.shownScreens(), screens);
        }
        // Swallowing the key must not hang up: nothing may have been called while the conference
        // is up.
        if (flag == "conf")
            QVERIFY(s.pending.names().isEmpty());
        if (flag == "video")
            QVERIFY(!s.invcall);
        // The keyboard is told to close once in its own row and never in the others, so a later
        // case cannot close it by accident.
        QCOMPARE(keyboardClosed.count(), flag == "vk" ? 1 : 0);
    }

    void backTwiceOnAChatWithTheKeyboardUp() {
        RouterFixture f;
        AppState& s = f.s;
        s.IMTab->show();
        s.isVKactive = true;
        s.immsgcount = 2;
        // The chat counts the keyboard as down once it hears of the closing.
        QObject::connect(&VirtualKeyBoard::getInstance(s), &VirtualKeyBoard::VKClosePressed,
                         [&s] { s.isVKactive = false; });
        QVERIFY(onKeyPress(s, DeviceKey::Back));
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("IMTab")});
        // Started only after the first press, so it is the second one that must stop it.
        s.imgetint = s.platform.timers->startRepeating(4000, [] {});
        const quint32 poll = s.imgetint;
        QVERIFY(onKeyPress(s, DeviceKey::Back));
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("contactTab")});
        QVERIFY(!s.platform.timers->isActive(poll)); // the chat was ended
        QCOMPARE(s.immsgcount, 0);                   // the chat was ended
    }

    // The key slides an open keyboard away, and the chat's input keeps what was typed.
    void backKeyHidesTheKeyboard() {
        RouterFixture f;
        AppState& s = f.s;
        s.IMTab->show();
        auto* input = new ui::TextInput(s.IMTab);
        input->setText(QStringLiteral("hi"));
        VirtualKeyBoard& vk = VirtualKeyBoard::getInstance(s);
        vk.init(f.stage);
        vk.target({input, QStringLiteral("PrivateKeys: Enter Message"), QString(), QString()});
        s.isVKactive = true;
        // The slide takes SlideMs, and the extra 20 ms make sure its last step has run. The
        // keyboard then rests at y 210, and after the slide out below at y 850.
        f.fp.clock.advance(VirtualKeyBoard::SlideMs + 20);
        ui::StageItem* item = ui::itemOf(&vk.keyboard());
        QCOMPARE(item->y(), 210.0);
        // Created after the opening, so the single signal counted below is the one that the key
        // caused.
        QSignalSpy closed(&vk, &VirtualKeyBoard::VKClosePressed);

        QVERIFY(onKeyPress(s, DeviceKey::Back));

        QCOMPARE(closed.count(), 1);
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("IMTab")});
        f.fp.clock.advance(VirtualKeyBoard::SlideMs + 20);
        QCOMPARE(item->y(), 850.0);
        QVERIFY(!vk.isActive());
        QCOMPARE(input->text(), QStringLiteral("hi"));
    }

    void backOnLoginExits() {
        RouterFixture f;
        // The login screen is up although nobody is logged in. The key must still lead out of the
        // app by the same 1500 ms delay as the "exit" destination.
        f.s.LoginTab->show();
        QVERIFY(onKeyPress(f.s, DeviceKey::Back));
        QCOMPARE(f.shownScreens(), QStringList());
        f.fp.clock.advance(1500);
        QCOMPARE(f.fp.process.quitCodes, QList<int>{0});
    }

    void menuKey_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("toggles");
        // These three screens refuse the menu even when logged in. The sign-up screen is not one
        // of them, which is why it appears both with and without a login.
        QTest::newRow("login") << "LoginTab" << true << false;
        QTest::newRow("licence") << "licenseTab" << true << false;
        QTest::newRow("forgot") << "forgotTab" << true << false;
        QTest::newRow("sign-up") << "RegisterTab" << true << true;
        QTest::newRow("contacts") << "contactTab" << true << true;
        QTest::newRow("chat") << "IMTab" << true << true;
        // Logged out the key opens nothing, as the menu icon does not.
        QTest::newRow("sign-up logged out") << "RegisterTab" << false << false;
        QTest::newRow("contacts logged out") << "contactTab" << false << false;
    }
    void menuKey() {
        QFETCH(QString, screen);
        QFETCH(bool, loggedIn);
        QFETCH(bool, toggles);
        RouterFixture f;
        f.show({screen});
        f.s.loggedin = loggedIn;
        QVERIFY(onKeyPress(f.s, DeviceKey::Menu));
        QCOMPARE(f.shows(QStringLiteral("popuplistmc")), toggles);
        QCOMPARE(f.shows(QStringLiteral("popuplistbg")), toggles);
        // The second press closes the menu where the first one opened it. Where it did not open,
        // this checks that the key does not start working on the second try.
        QVERIFY(onKeyPress(f.s, DeviceKey::Menu));
        QVERIFY(!f.shows(QStringLiteral("popuplistmc")));
    }

    void searchKeyRoutesToSearch_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("login") << "LoginTab";
        QTest::newRow("chat") << "IMTab";
        QTest::newRow("contacts") << "contactTab";
    }
    void searchKeyRoutesToSearch() {
        QFETCH(QString, screen);
        RouterFixture f;
        // No login is set, so the search key works from the login screen and logged out as well,
        // unlike the menu key.
        f.show({screen});
        QVERIFY(onKeyPress(f.s, DeviceKey::Search));
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("searchTab")});
    }

    void desktopKeys_data() {
        QTest::addColumn<int>("key");
        // Modifiers and expected key travel as plain int because a test column of another type
        // would have to be known to Qt's meta-type system.
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expected");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << int(DeviceKey::Escape);
        QTest::newRow("Back") << int(Qt::Key_Back) << 0 << int(DeviceKey::Back);
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier)
                                  << int(DeviceKey::Back);
        // Without Alt the arrow must stay an ordinary key, or moving the cursor in a text input
        // would leave the screen.
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << int(DeviceKey::None);
        QTest::newRow("F10") << int(Qt::Key_F10) << 0 << int(DeviceKey::Menu);
        QTest::newRow("Menu") << int(Qt::Key_Menu) << 0 << int(DeviceKey::Menu);
        QTest::newRow("Ctrl+F") << int(Qt::Key_F) << int(Qt::ControlModifier)
                                << int(DeviceKey::Search);
        QTest::newRow("F") << int(Qt::Key_F) << 0 << int(DeviceKey::None);
        // An additional modifier rules the shortcut out: holding Ctrl is not enough when Alt is
        // held as well.
        QTest::newRow("Ctrl+Alt+F")
            << int(Qt::Key_F) << int(Qt::ControlModifier | Qt::AltModifier) << int(DeviceKey::None);
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << int(DeviceKey::None);
    }
    void desktopKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, expected);
        QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(int(deviceKeyOf(e)), expected);
    }

    // Keys typed into the window reach the router, also while a text input has the focus.
    void keysThroughTheWindow() {
        RouterFixture f;
        AppState& s = f.s;
        // Needed for F10 further down, since the menu does not open when logged out.
        s.loggedin = true;
        f.stage.show();
        // Key events go to a native window here, so the stage must really be on screen first. The
        // other routing tests call the router directly and can do without.
        QVERIFY(QTest::qWaitForWindowExposed(&f.stage));
        s.IMTab->show();
        auto* input = s.IMTab->make<ui::TextInput>(QStringLiteral("typing"), 20, 600, 300, 50);
        input->show();
        input->setFocus();

        // Sent to the window handle and not to a widget, so Qt passes the event on by focus as it
        // would a typed key. The focused input gets it first and must not keep the router from
        // seeing it.
        QTest::keyClick(f.stage.window()->windowHandle(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("searchTab")});

        QTest::keyClick(f.stage.window()->windowHandle(), Qt::Key_F10);
        QVERIFY(f.shows(QStringLiteral("popuplistmc")));
        // Escape acts as a back key here: it closes the menu, and the search screen below must
        // stay. Only the next back key, Alt+Left, leaves that screen.
        QTest::keyClick(f.stage.window()->windowHandle(), Qt::Key_Escape);
        QVERIFY(!f.shows(QStringLiteral("popuplistmc")));
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("searchTab")});

        QTest::keyClick(f.stage.window()->windowHandle(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("contactTab")});

        // Over the contacts screen the key goes on unconsumed and nothing happens.
        s.pending.clear();
        // The contacts screen does not consume the key, so this also covers the way of an
        // unconsumed key through the window.
        QTest::keyClick(f.stage.window()->windowHandle(), Qt::Key_Escape);
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("contactTab")});
        QVERIFY(s.pending.names().isEmpty());
    }

    void anOpenDialogTakesTheKeys() {
        RouterFixture f;
        AppState& s = f.s;
        f.stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.stage));
        s.IMTab->show();
        bool closed = false;
        Alerts::Alert a;
        a.text = QStringLiteral("Hello");
        a.onClosed = [&closed] { closed = true; };
        f.alerts.alert(a);

        // While the dialog is open the search shortcut must not get through, and Escape closes the
        // dialog and nothing else. That the chat still shows afterwards proves both.
        QTest::keyClick(f.stage.window()->windowHandle(), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClick(f.stage.window()->windowHandle(), Qt::Key_Escape);
        QVERIFY(closed);
        QCOMPARE(f.alerts.openCount(), 0);
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("IMTab")});

        // The same key again, now with no dialog open: it reaches the router and leads home. The
        // dialog therefore held the keys back only while it was open.
        QTest::keyClick(f.stage.window()->windowHandle(), Qt::Key_Escape);
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("contactTab")});
    }
};

// Supplies main() with an application object, which widgets need before they can be created. The
// moc include that follows is required because the class with Q_OBJECT is defined in a source file
// and not in a header.
QTEST_MAIN(RouterTest)
#include "router_test.moc"
