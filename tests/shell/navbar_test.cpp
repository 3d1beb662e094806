/*
 * Drives the menu, the button bar and the navigation functions against the AppState of a
 * RouterFixture that each test builds for itself, so nothing carries over from one test or data
 * row to the next. Some tests send real mouse and key events through a shown stage; others call a
 * handler or click a control directly. The slide and the delayed quit run on the fixture's clock,
 * which moves when a test advances it. Data-driven tests mostly name the outcome as a string, and
 * wentTo turns that string into a check on screens, panels, the send-file form or recorded calls.
 */
#include <QTest>

#include "model/menu_fields.h"
#include "screens/contact_panel.h"
#include "screens/im_panel.h"
#include "screens/menu_panel.h"
#include "screens/popuplistbg_panel.h"
#include "screens/popuplistmc_panel.h"
#include "screens/sendfile_panel.h"
#include "shell/texts.h"
#include "support/router_fixture.h"
#include "ui/animator.h"
#include "ui/image_view.h"
#include "ui/label.h"

using namespace ozlet;
using ozlet::test::RouterFixture;

namespace {

// A point of a control, on the stage itself or inside a panel, in window pixels.
QPoint windowPointOf(ui::Stage& stage, const QWidget* w, const QPointF& inside) {
    // The stage holds top-level widgets as scene items, so a control inside a panel is first
    // mapped to that panel. For a control placed on the stage itself, window() is the control and
    // the mapping changes nothing.
    const QWidget* top = w->window();
    const QPointF inTop = w->mapTo(top, inside.toPoint());
    return stage.mapFromScene(ui::itemOf(top)->mapToScene(inTop));
}

QPoint centreOf(ui::Stage& stage, const QWidget* w) {
    // For a 160x60 button the inside point is (80, 30). With GroupBut at x 160, y 740 that is
    // scene point (240, 770), before the stage scales it to the window.
    return windowPointOf(stage, w, QPointF(w->width() / 2.0, w->height() / 2.0));
}

void clickAt(ui::Stage& stage, const QPoint& windowPoint) {
    // A graphics view takes mouse input through its viewport, so the click goes there and the
    // scene picks the item under it. A control that is covered or misplaced therefore fails the
    // test, which calling click() would not show.
    QTest::mouseClick(stage.viewport(), Qt::LeftButton, {}, windowPoint);
}

// Opens the menu as a logged-in user and lets the slide finish.
void openMenu(RouterFixture& f) {
    // Set before opening: the icon and F10 tests show that neither opens the menu while this is
    // false.
    f.s.loggedin = true;
    displaymenu(f.s);
    // Longer than the slide, which menuSlidesInFromTheRight finds at rest after 250 + 300 = 550.
    // Row positions computed after this call are final; computed earlier, a click could miss its
    // row.
    f.fp.clock.advance(600);
}

// Where a menu choice or action went: "screens:a,b" for the main screens that show afterwards,
// "shows:panel" for a panel shown over them, or "op(args)" for a neighbour called exactly once.
bool wentTo(RouterFixture& f, const QString& expected) {
    // The prefix is six characters, so "shows:locationTab" asks for locationTab. Other screens may
    // be showing as well; they do not affect this form.
    if (expected.startsWith(QLatin1String("shows:")))
        return f.shows(expected.mid(6));
    // A further form, "sendfile:anna": the send-file panel must be open with that recipient filled
    // in, and the transfer type and size limit must be set too.
    if (expected.startsWith(QLatin1String("sendfile:"))) {
        const QString to = f.s.sendfileTab->sendTo->text();
        if (to != expected.mid(9))
            qWarning("recipient: %s", qPrintable(to));
        return !f.s.sendfileTab->isHidden() && to == expected.mid(9) &&
               f.s.sendfiletype == QLatin1String("FILE") && f.s.maxsendfilesize == 30000000;
    }
    if (expected.startsWith(QLatin1String("screens:"))) {
        // The whole list is compared, so an extra screen fails as much as a missing one. With no
        // main screen showing, the join yields a bare "screens:", which is how rows expect that
        // nothing is left on show.
        const QString shown = QStringLiteral("screens:") + f.shownScreens().join(u',');
        if (shown != expected)
            qWarning("shown: %s", qPrintable(shown));
        return shown == expected;
    }
    // Read by the neighbour's name: the log aborts once the neighbour is built.
    QStringList calls;
    // "synccontactlistAsk()" is cut at the bracket to look up its calls, and each call is then
    // written back as name(args) to compare with the full string.
    for (const PendingCall& c : f.s.pending.calls(expected.section(u'(', 0, 0)))
        calls << c.name + u'(' + c.args.join(u',') + u')';
    // Zero matches and two matches both fail, so a handler that runs twice is caught. Calls to the
    // same neighbour with other arguments are printed here but do not fail the check by
    // themselves.
    if (calls.count(expected) != 1)
        qWarning("calls: %s", qPrintable(calls.join(u' ')));
    return calls.count(expected) == 1;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table for the slot of the same name, which then runs once per row.
class NavbarTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void barButtonsArePlacedAndHidden() {
        RouterFixture f;
        AppState& s = f.s;
        const QList<ui::Button*> placed = {s.HomeBut,    s.GroupBut,  s.AddBut,       s.RecentsBut,
                                           s.OptionsBut, s.JovOutBut, s.JovWebBut,    s.SMSBut,
                                           s.IMBut,      s.JovJovBut, s.VideoCallBut, s.MenuBut};
        for (ui::Button* b : placed) {
            // Size and y together put the bar at the bottom edge of the 800-high design: 740 + 60
            // = 800.
            QCOMPARE(b->size(), QSize(160, 60));
            QCOMPARE(ui::itemOf(b)->y(), 740.0);
            QCOMPARE(b->caption(), QString());
            QVERIFY(b->isHidden());
        }
        QCOMPARE(ui::itemOf(s.HomeBut)->x(), 0.0);
        QCOMPARE(ui::itemOf(s.GroupBut)->x(), 160.0);
        QCOMPARE(ui::itemOf(s.RecentsBut)->x(), 320.0);
        // Home is highlighted from the start, before any navigation.
        QCOMPARE(f.highlighted(), QStringList{QStringLiteral("HomeBut")});

        navbuttonson(s, true);
        QStringList shown;
        // ExitBut joins the visibility check here but not the list above, because the bar's size
        // and position do not apply to it.
        for (ui::Button* b : placed + QList<ui::Button*>{s.ExitBut}) {
            if (!b->isHidden())
                shown << b->objectName();
        }
        QCOMPARE(shown, (QStringList{"HomeBut", "GroupBut", "RecentsBut"}));
        QVERIFY(s.navbarbg->isHidden());
        // With a lower z value the contact panel would be drawn over the buttons and take their
        // clicks.
        for (ui::Button* b : {s.HomeBut, s.GroupBut, s.RecentsBut})
            QVERIFY(ui::itemOf(b)->zValue() > ui::itemOf(s.contactTab)->zValue());

        navbuttonson(s, false);
        QVERIFY(s.HomeBut->isHidden() && s.GroupBut->isHidden() && s.RecentsBut->isHidden());
    }

    // A real click on the Groups button, at its place in a window of any shape.
    void groupsButtonClickShowsGroups_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("480x800") << QSize(480, 800);
        // Twice the width at the same height, so window and design coordinates no longer agree and
        // the click depends on the mapping.
        QTest::newRow("960x800") << QSize(960, 800);
    }
    void groupsButtonClickShowsGroups() {
        QFETCH(QSize, window);
        RouterFixture f;
        AppState& s = f.s;
        f.stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.stage));
        f.stage.resize(window);
        // The window system may apply a resize later, so this waits for it. The click point has to
        // be computed after the size has settled.
        QTRY_COMPARE(f.stage.viewport()->size(), window);
        s.loggedin = true;
        navbuttonson(s, true);
        navigateto(s, QStringLiteral("home"));

        const QPoint at = centreOf(f.stage, s.GroupBut);
        // Checks the mapping back to design coordinates before clicking, so a wrong point is
        // reported as such and not as a button that failed to react: 160 + 80 = 240 and 740 + 30 =
        // 770.
        QCOMPARE(f.stage.toDesign(at), QPointF(240, 770));
        clickAt(f.stage, at);

        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("groupTab")});
        QCOMPARE(s.titleText->text(), QStringLiteral("Groups"));
        QCOMPARE(f.highlighted(), QStringList{QStringLiteral("GroupBut")});

        clickAt(f.stage, centreOf(f.stage, s.RecentsBut));
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("callhistoryTab")});
        clickAt(f.stage, centreOf(f.stage, s.HomeBut));
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("contactTab")});
    }

    void menuSlidesInFromTheRight() {
        RouterFixture f;
        AppState& s = f.s;
        s.loggedin = true;
        // Called directly instead of through openMenu, which would advance the clock past the
        // slide that is measured here.
        displaymenu(s);
        QVERIFY(!s.popuplistmc->isHidden());
        QVERIFY(!s.popuplistbg->isHidden());
        QCOMPARE(s.popuplistmc->item()->x(), 480.0);
        QCOMPARE(s.popuplistmc->item()->y() + s.popuplistmc->height(), 800.0 - 132.0);
        // Stacking from the top: menu, shade, contact panel. The shade has to cover the screen yet
        // leave the menu clickable.
        QVERIFY(s.popuplistmc->item()->zValue() > s.popuplistbg->item()->zValue());
        QVERIFY(s.popuplistbg->item()->zValue() > s.contactTab->item()->zValue());
        f.fp.clock.advance(250);
        const qreal midway = s.popuplistmc->item()->x();
        // Tests a range and not an exact x, so the test does not depend on the easing curve.
        QVERIFY(midway < 480 && midway > 114);
        f.fp.clock.advance(300);
        QCOMPARE(s.popuplistmc->item()->x(), 114.0);

        // Closing has no animation; opening again starts from the edge.
        showpopuplist(s);
        QVERIFY(s.popuplistmc->isHidden());
        QVERIFY(s.popuplistbg->isHidden());
        // The same function opens and closes, depending on whether the menu is showing. The x of
        // 480 is read without advancing the clock, which proves the panel did not stay at its
        // resting place of 114.
        showpopuplist(s);
        QCOMPARE(s.popuplistmc->item()->x(), 480.0);
    }

    void menuIconNeedsALogin() {
        RouterFixture f;
        AppState& s = f.s;
        s.moreMenu->click();
        QVERIFY(s.popuplistmc->isHidden());
        s.loggedin = true;
        s.moreMenu->click();
        QVERIFY(!s.popuplistmc->isHidden());
        // MenuBut is a toggle as well: with the menu open, its click closes it.
        s.MenuBut->click();
        QVERIFY(s.popuplistmc->isHidden());
    }

    // The keyboard works the open menu: the first Down lights the first row, Enter chooses it.
    void menuByKeys_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Down Enter")
            << QList<int>{Qt::Key_Down, Qt::Key_Return} << "shows:locationTab";
        QTest::newRow("Down Down Enter")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter} << "shows:avmessageTab";
        // With nothing lit, the first Up lights row 8, the last. Two more reach rows 7 and 6, and
        // row 6 is Help About.
        QTest::newRow("Up starts at the last")
            << QList<int>{Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Return} << "shows:aboutTab";
        // End lights row 8 and Down stays there, so two Ups reach row 6. If Down wrapped round to
        // the top, the keys would end on another row and the test would fail. Space chooses just
        // as Enter does.
        QTest::newRow("Down past the end")
            << QList<int>{Qt::Key_End, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Space}
            << "shows:aboutTab";
    }
    void menuByKeys() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, expected);
        RouterFixture f;
        AppState& s = f.s;
        setlanguage(s);
        setuppopupList(s);
        f.show({QStringLiteral("contactTab")});
        f.stage.show();
        f.stage.activateWindow();
        // Key events reach a focused widget only in an active window, so being exposed is not
        // enough here as it is in the mouse tests.
        QVERIFY(QTest::qWaitForWindowActive(&f.stage));
        // Keys go to the native window and not to the list, so they take the same route through
        // focus as real typing.
        QTest::keyClick(f.stage.window()->windowHandle(), Qt::Key_F10);
        QVERIFY(!f.shows(QStringLiteral("popuplistmc"))); // logged out: nothing opens
        openMenu(f);
        // Drops whatever opening the menu recorded, so that wentTo sees just the calls made by the
        // choice.
        s.pending.clear();
        ui::ListView* list = s.popuplistmc->popupList;
        QVERIFY(list->hasFocus());
        // Focus alone lights no row, which is why the first Down lands on row 0 and not on row 1.
        QCOMPARE(list->highlightedIndex(), -1);

        for (int key : keys)
            QTest::keyClick(f.stage.window()->windowHandle(), Qt::Key(key));
        QVERIFY(wentTo(f, expected));
        QVERIFY(s.popuplistmc->isHidden());
        // The closed menu must give up the focus, or later keys would still go to a hidden list.
        QVERIFY(!list->hasFocus());
    }

    // The row under the pointer lights up, and a click on it chooses it.
    void menuRowsLightUnderThePointer() {
        RouterFixture f;
        AppState& s = f.s;
        setlanguage(s);
        setuppopupList(s);
        f.stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.stage));
        f.stage.resize(960, 1000); // through the letterbox
        QTRY_COMPARE(f.stage.viewport()->size(), QSize(960, 1000));
        openMenu(f);
        ui::ListView* list = s.popuplistmc->popupList;
        // Taken before the pointer moves, as the unlit picture to compare with.
        const QImage before = list->grab().toImage();
        QTest::mouseMove(f.stage.viewport(),
                         windowPointOf(f.stage, list, QRectF(list->rowRect(3)).center()));
        QTRY_COMPARE(list->highlightedIndex(), 3);
        const QImage lit = list->grab().toImage();
        // A point just inside the row's corner, where the highlight should show as a change of
        // colour against the earlier picture.
        const QPoint inRow3 = list->rowRect(3).topLeft() + QPoint(4, 4);
        QVERIFY(lit.pixel(inRow3) != before.pixel(inRow3));
        QTest::mouseMove(f.stage.viewport(),
                         windowPointOf(f.stage, list, QRectF(list->rowRect(5)).center()));
        QTRY_COMPARE(list->highlightedIndex(), 5);
        s.pending.clear();
        clickAt(f.stage, windowPointOf(f.stage, list, QRectF(list->rowRect(5)).center()));
        QVERIFY(wentTo(f, QStringLiteral("screens:optionsTab")));
    }

    void openingTheMenuClosesTheNotificationsList() {
        RouterFixture f;
        f.show({QStringLiteral("notificationTab")});
        openMenu(f);
        QVERIFY(!f.shows(QStringLiteral("notificationTab")));
        // Closing the notifications list must leave no recorded call behind.
        QCOMPARE(f.s.pending.names(), QStringList());
        // Closing the menu leaves the list alone.
        f.show({QStringLiteral("notificationTab")});
        showpopuplist(f.s);
        QVERIFY(f.shows(QStringLiteral("notificationTab")));
    }

    void rowsAndCaptions() {
        RouterFixture f;
        AppState& s = f.s;
        // Before the texts are set the rows carry no caption.
        QCOMPARE(s.dppulist.length(), 9);
        for (const Record& r : s.dppulist.rows())
            QVERIFY(r.str(menufield::label).isEmpty());

        setlanguage(s);
        setuppopupList(s);
        QStringList labels, data, values;
        for (const Record& r : s.dppulist.rows()) {
            labels << r.str(menufield::label);
            data << r.str(menufield::data);
            values << r.str(menufield::value);
        }
        QCOMPARE(labels,
                 (QStringList{"Who's Near", "Attachments", "Search for friends", "Invite/Share",
                              "Profile", "Settings", "Help About", "Logout Clear", "Exit"}));
        QCOMPARE(data, (QStringList{"Near", "AVMessage", "Add", "Invite", "Profile", "Settings",
                                    "HelpAbout", "Logout", "Exit"}));
        // Values do not follow row order: row 0 carries 16, row 2 carries 1. The value picks the
        // destination, as unlistedValues shows by changing it in row 0, so a row can move as long
        // as it keeps its value.
        QCOMPARE(values, (QStringList{"16", "0", "1", "2", "5", "7", "9", "10", "8"}));
        QCOMPARE(s.popuplistmc->popupList->rowHeight(), 48);
        QCOMPARE(s.popuplistmc->popupList->selectedIndex(), -1);
    }

    // A real click on each row of the open menu.
    void eachEntryGoesWhereItSays_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Who's Near") << 0 << "shows:locationTab";
        QTest::newRow("Attachments") << 1 << "shows:avmessageTab";
        QTest::newRow("Search for friends") << 2 << "screens:searchTab";
        QTest::newRow("Invite/Share") << 3 << "shows:inviteTab";
        QTest::newRow("Profile") << 4 << "screens:profileTab";
        QTest::newRow("Settings") << 5 << "screens:optionsTab";
        QTest::newRow("Help About") << 6 << "shows:aboutTab";
        // "logout" and "exit" are not forms that wentTo knows; the test body handles these two
        // itself.
        QTest::newRow("Logout Clear") << 7 << "logout";
        QTest::newRow("Exit") << 8 << "exit";
    }
    void eachEntryGoesWhereItSays() {
        QFETCH(int, row);
        QFETCH(QString, expected);
        RouterFixture f;
        AppState& s = f.s;
        setlanguage(s);
        setuppopupList(s);
        setuppopupList(s); // after a login: still one click handler
        f.stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.stage));
        openMenu(f);
        s.pending.clear();
        // Stores a login first, so that the two ways out can be told apart by whether it survives.
        f.saveLogin();

        ui::ListView* list = s.popuplistmc->popupList;
        clickAt(f.stage, windowPointOf(f.stage, list, QRectF(list->rowRect(row)).center()));

        if (expected == "logout") {
            // Logs out and deletes the saved login; the logout shows the login screen.
            QVERIFY(!f.loginSaved());
            QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("LoginTab")});
        } else if (expected == "exit") {
            // Exit logs out too but keeps the saved login.
            QVERIFY(f.loginSaved());
            QCOMPARE(f.shownScreens(), QStringList());
            // Quitting is delayed, so the clock must move before the exit code appears. Comparing
            // the whole list also proves that quit was requested once.
            f.fp.clock.advance(1500);
            QCOMPARE(f.fp.process.quitCodes, QList<int>{0});
        } else {
            QVERIFY(wentTo(f, expected));
        }
        QVERIFY(s.popuplistmc->isHidden());
        QVERIFY(s.popuplistbg->isHidden());
    }

    // Values that none of the nine rows carries but selmenuevent is still tried with. For 14 and 3
    // the menu closes and no main screen is left showing.
    void unlistedValues_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("6") << "6"
                           << "screens:callhistoryTab";
        QTest::newRow("11") << "11"
                            << "screens:smsTab";
        QTest::newRow("12") << "12"
                            << "synccontactlistAsk()";
        QTest::newRow("14") << "14"
                            << "screens:";
        QTest::newRow("17") << "17"
                            << "screens:groupTab";
        QTest::newRow("3") << "3"
                           << "screens:";
    }
    void unlistedValues() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        RouterFixture f;
        AppState& s = f.s;
        openMenu(f);
        s.pending.clear();
        // Plants the value in row 0 and selects that row, then calls the handler directly, so no
        // stage or real click is needed.
        s.dppulist.setField(0, menufield::value, value);
        s.popuplistmc->popupList->setSelectedIndex(0);
        selmenuevent(s);
        QVERIFY(wentTo(f, expected));
        QVERIFY(s.popuplistmc->isHidden());
    }

    void clickWithoutARowDoesNothing() {
        RouterFixture f;
        AppState& s = f.s;
        openMenu(f);
        s.pending.clear();
        s.popuplistmc->popupList->clearSelection();
        selmenuevent(s);
        // Without a selected row the handler returns early and leaves the menu open, unlike the
        // unlisted values above, which close it.
        QVERIFY(!s.popuplistmc->isHidden());
        QVERIFY(s.pending.names().isEmpty());
    }

    void releaseOnTheShadeClosesTheMenu() {
        RouterFixture f;
        AppState& s = f.s;
        f.stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.stage));
        openMenu(f);
        // x 50 lies left of 114, where the open menu comes to rest, so the click lands on the
        // shade and not on a row.
        clickAt(f.stage, f.stage.mapFromScene(QPointF(50, 400)));
        QVERIFY(s.popuplistmc->isHidden());
        QVERIFY(s.popuplistbg->isHidden());
    }

    void navigateActions_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");
        QTest::newRow("avmessage") << "avmessage"
                                   << "shows:avmessageTab";
        QTest::newRow("addcontacts") << "addcontacts"
                                     << "screens:searchTab";
        QTest::newRow("profile") << "profile"
                                 << "screens:profileTab";
        QTest::newRow("settings") << "settings"
                                  << "screens:optionsTab";
        QTest::newRow("callrecords") << "callrecords"
                                     << "screens:callhistoryTab";
        // A known action that leaves no main screen showing, in contrast to the unknown ones
        // below, which leave IMTab as it was.
        QTest::newRow("account") << "account"
                                 << "screens:";
        QTest::newRow("sms") << "sms"
                             << "screens:smsTab";
        QTest::newRow("groups") << "groups"
                                << "screens:groupTab";
        QTest::newRow("unknown") << "search"
                                 << "screens:IMTab";
        // Actions are matched by exact case: "Profile" counts as unknown although "profile" opens
        // a screen.
        QTest::newRow("wrong case") << "Profile"
                                    << "screens:IMTab";
    }
    void navigateActions() {
        QFETCH(QString, action);
        QFETCH(QString, expected);
        RouterFixture f;
        // Put on show first so that an ignored action can be told from one that hides the screens:
        // the first gives "screens:IMTab", the second "screens:".
        f.s.IMTab->show();
        navigate(f.s, action);
        QVERIFY(wentTo(f, expected));
    }

    void sendFile_data() {
        QTest::addColumn<QString>("status"); // null: nothing selected
        QTest::addColumn<bool>("inCall");
        QTest::addColumn<QString>("expected");
        QTest::newRow("online contact") << "1" << false << "sendfile:anna";
        // An empty status is not a null one, so the contact is still selected and still accepted
        // as recipient.
        QTest::newRow("no presence") << "" << false << "sendfile:anna";
        // In a call the file goes to the other name, carl, even though anna is selected.
        QTest::newRow("during a call") << "1" << true << "sendfile:carl";
        QTest::newRow("phone-book row") << "10" << false << "message";
        QTest::newRow("nothing selected") << QString() << false << "message";
    }
    void sendFile() {
        QFETCH(QString, status);
        QFETCH(bool, inCall);
        QFETCH(QString, expected);
        RouterFixture f;
        AppState& s = f.s;
        setStartupTexts(s);
        f.addContact(QStringLiteral("anna"), status);
        if (!status.isNull())
            f.select(0);
        s.injjcall = inCall;
        // Set for all rows, in a call or not, so the rows expecting anna also prove that this name
        // is ignored outside a call.
        s.wuser = QStringLiteral("carl");

        navigate(s, QStringLiteral("sendfile"));

        if (expected == "message") {
            QVERIFY(s.pending.names().isEmpty());
            // Checked before the next line reads through the pointer; QVERIFY leaves the test when
            // it fails.
            QVERIFY(f.alerts.last() != nullptr);
            QCOMPARE(f.alerts.last()->alert.text,
                     QStringLiteral("Select contact, then select Share File."));
        } else {
            QVERIFY(wentTo(f, expected));
            QVERIFY(f.alerts.shown.isEmpty());
        }
    }

    void barAndTitleBarHandlers() {
        RouterFixture f;
        AppState& s = f.s;
        s.OptionsBut->click();
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("optionsTab")});
        s.searchIcon->click();
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("searchTab")});
        QCOMPARE(s.searchIcon->tint(), QColor::fromRgb(s.butcolor));
        s.loggedin = true;
        f.saveLogin();
        // Unlike the Exit row of the menu, this button deletes the saved login and brings up the
        // login screen, as Logout Clear does.
        s.ExitBut->click();
        QVERIFY(!s.loggedin);
        QVERIFY(!f.loginSaved());
        QCOMPARE(f.shownScreens(), QStringList{QStringLiteral("LoginTab")});
    }

    // The older menu panel is never shown, but its buttons are wired.
    void oldMenuPanel_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("expected");
        QTest::newRow("menuBut1") << "menuBut1"
                                  << "screens:searchTab";
        QTest::newRow("menuBut3") << "menuBut3"
                                  << "screens:optionsTab";
        QTest::newRow("menuBut4") << "menuBut4"
                                  << "screens:profileTab";
        QTest::newRow("menuBut5") << "menuBut5"
                                  << "screens:callhistoryTab";
        QTest::newRow("menuBut6") << "menuBut6"
                                  << "screens:";
    }
    void oldMenuPanel() {
        QFETCH(QString, button);
        QFETCH(QString, expected);
        RouterFixture f;
        QVERIFY(f.s.menuTab->isHidden());
        // Looked up by object name and clicked in code, because a button on a hidden panel cannot
        // receive a real mouse click.
        f.stage.find<ui::Button>(button)->click();
        QVERIFY(wentTo(f, expected));
        QVERIFY(f.s.menuTab->isHidden());
    }
};

// Supplies main() with an application object and runs the slots. The .moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(NavbarTest)
#include "navbar_test.moc"
