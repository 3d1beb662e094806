/*
 * Puts the app's screens into chosen states through the app's own set-up functions, over a fake
 * platform, and checks layout, captions and pixels. init and cleanup give each test and each data
 * row a fresh platform, state and stage; several tests work on a RouterFixture of their own
 * instead. The rendering tests share one path: set up, show, wait for the window, bring it to a
 * known size, grab it, save the picture, compare. Animations follow the fake clock, so a test
 * advances it past a fade or slide before it looks.
 */
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "calls/call_alert.h"
#include "calls/call_flow.h"
#include "calls/call_screens.h"
#include "calls/conference.h"
#include "calls/conference_media.h"
#include "calls/video_view.h"
#include "contacts/avatars.h"
#include "contacts/contact_actions.h"
#include "contacts/contact_changes.h"
#include "contacts/contacts_screen.h"
#include "contacts/directory_search.h"
#include "contacts/invitations.h"
#include "contacts/phone_book.h"
#include "contacts/unread_heads.h"
#include "link/activity.h"
#include "link/info_screens.h"
#include "link/login.h"
#include "link/logout.h"
#include "link/media_link.h"
#include "link/notifications_list.h"
#include "link/options_screen.h"
#include "link/password_screen.h"
#include "link/profile_screen.h"
#include "link/signup.h"
#include "media/attachments.h"
#include "media/drawing.h"
#include "media/fullscreen_viewer.h"
#include "media/nearby_map.h"
#include "media/received_files.h"
#include "media/upload.h"
#include "media/upload_request.h"
#include "messaging/chat_bubbles.h"
#include "messaging/chat_delete.h"
#include "messaging/chat_log.h"
#include "messaging/chat_popups.h"
#include "messaging/chat_screen.h"
#include "messaging/chat_send.h"
#include "messaging/group_bubbles.h"
#include "messaging/group_chat.h"
#include "messaging/group_posts.h"
#include "messaging/groups.h"
#include "messaging/recents.h"
#include "model/contact_fields.h"
#include "model/member_fields.h"
#include "platform/platform.h"
#include "rtmp/media_connection.h"
#include "rtmp/media_stream.h"
#include "screens/about_panel.h"
#include "screens/activation_panel.h"
#include "screens/avmessage_panel.h"
#include "screens/background_panel.h"
#include "screens/call_message_panel.h"
#include "screens/contact_panel.h"
#include "screens/contact_select_panel.h"
#include "screens/drawing_panel.h"
#include "screens/forgot_panel.h"
#include "screens/fullscreen_panel.h"
#include "screens/group_chat_panel.h"
#include "screens/group_new_panel.h"
#include "screens/group_panel.h"
#include "screens/group_post_panel.h"
#include "screens/im_panel.h"
#include "screens/im_select_panel.h"
#include "screens/invite_panel.h"
#include "screens/invite_sms_panel.h"
#include "screens/jj_panel.h"
#include "screens/jjcon_panel.h"
#include "screens/license_panel.h"
#include "screens/location_panel.h"
#include "screens/login_panel.h"
#include "screens/network_contact_panel.h"
#include "screens/no_contacts_panel.h"
#include "screens/notification_panel.h"
#include "screens/options_panel.h"
#include "screens/password_panel.h"
#include "screens/phonenumber_panel.h"
#include "screens/popuplistmc_panel.h"
#include "screens/profile_panel.h"
#include "screens/receivefile_panel.h"
#include "screens/recording_panel.h"
#include "screens/register_panel.h"
#include "screens/search_panel.h"
#include "screens/sendfile_panel.h"
#include "screens/sh_splash_panel.h"
#include "screens/unread_head.h"
#include "shell/app_state.h"
#include "shell/navbar.h"
#include "shell/panels.h"
#include "shell/router.h"
#include "shell/startup.h"
#include "shell/text_styles.h"
#include "shell/text_table.h"
#include "shell/texts.h"
#include "shell/toast.h"
#include "shell/utils.h"
#include "support/contact_rows.h"
#include "support/fake_media_server.h"
#include "support/fake_platform.h"
#include "support/fake_server.h"
#include "support/router_fixture.h"
#include "support/screen_contacts.h"
#include "support/screen_row_lists.h"
#include "ui/animator.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/progress_bar.h"
#include "ui/stage.h"
#include "ui/stage_alerts.h"
#include "ui/text_input.h"
#include "ui/touch_pane.h"
#include "ui/visibility.h"
#include "widgets/contact_row.h"
#include "widgets/group_rows.h"
#include "widgets/keyboard_types.h"
#include "widgets/phone_search_rows.h"
#include "widgets/picker_rows.h"
#include "widgets/row_paint.h"
#include "widgets/scroll_list_base.h"
#include "widgets/virtual_keyboard.h"

using namespace ozlet;
using ozlet::test::FakeOperatorServer;
using ozlet::test::FakeReply;

namespace {

// Object names under which the panels are looked up on the stage. The number of entries is
// compared with the number of different panels in allPanels, so a panel added to the state needs a
// name here, and a name listed twice breaks the count.
const char* const kPanels[] = {
    "SHSplash",       "backgroundTab",     "messageTab",      "toastTab",
    "picklistTab",    "popuplistmc",       "popuplistbg",     "menuTab",
    "LoginTab",       "forgotTab",         "RegisterTab",     "activationTab",
    "phonenumberTab", "profileTab",        "passwordTab",     "optionsTab",
    "settingsTab",    "aboutTab",          "licenseTab",      "webviewTab",
    "welcomeTab",     "notificationTab",   "contactTab",      "contactSelectTab",
    "noContactsTab",  "networkContactTab", "phonecontactTab", "searchTab",
    "inviteTab",      "inviteSMSTab",      "IMTab",           "imSelectTab",
    "smileyTab",      "sharingSelectTab",  "mediaPopupTab",   "groupTab",
    "groupManageTab", "groupPostTab",      "groupChatTab",    "groupMoreTab",
    "groupNewTab",    "callhistoryTab",    "logsdeleteTab",   "jjTab",
    "jjconTab",       "callMessageTab",    "JovOutDial",      "jwcTab",
    "smsTab",         "sendfileTab",       "receivefileTab",  "avTab",
    "avmessageTab",   "recordingTab",      "drawingTab",      "fullscreenTab",
    "locationTab",
};

// Object names of controls that stand on the stage by themselves, outside a panel. No count is
// compared for this table, so a new control is covered only once its name is added.
const char* const kMainWindowControls[] = {
    "appTitleTxt",
    "titleText",
    "secureText",
    "secureIcon",
    "searchIcon",
    "searchText",
    "moreMenu",
    "navbarbg",
    "ButActivity",
    "HomeBut",
    "GroupBut",
    "RecentsBut",
    "AddBut",
    "OptionsBut",
    "JovOutBut",
    "JovWebBut",
    "SMSBut",
    "IMBut",
    "JovJovBut",
    "VideoCallBut",
    "ExitBut",
    "MenuBut",
    "tx1",
    "tx2",
    "msg",
    "SServer",
    "SRealm",
    "SUser",
    "SPassword",
    "contactlistcb",
    "VCallBackGround",
    "VCallTitleTxt",
    "VCallTitleTxt2",
    "VCallccounter",
    "VCallccounterText",
    "VsecureText",
    "VsecureIcon",
    "Startvcall",
    "Endvcall",
    "SecMicvc",
    "micOn",
    "micOff",
    "Vidsize",
    "Switchcam",
    "ncindO",
    "ncindF",
    "video_rout",
    "avatar1",
    "avatar2",
    "avatar3",
    "avatar4",
};

// More than a handful of colours: something was drawn.
int colourCount(const QImage& image) {
    // Looks at every fourth pixel of every fourth row, which for a 480 by 800 picture is at most
    // 120 x 200 = 24000 samples. Small details can fall between the samples, so the result is a
    // lower bound for the number of colours. A null image has no rows and gives 0.
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            seen.insert(image.pixel(x, y));
            // Stops at the sixty-fifth colour, so the result never goes above 65. A caller's
            // threshold has to stay below that; those used here are 2, 8 and 16.
            if (seen.size() > 64)
                return int(seen.size());
        }
    }
    return int(seen.size());
}

QString shotPath(const QString& name) {
    // The pictures go into a folder beside the test program, not into the current directory.
    // mkpath also succeeds when the folder is already there, and the .png ending of the path tells
    // QImage::save which format to write.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name + QStringLiteral(".png");
}

// A widget that takes a press itself rather than letting it through to what lies below.
bool takesPresses(const QWidget* w) {
    // Asked first, because the attribute makes a widget pass presses on whatever its class is:
    // even a button that carries it does not count.
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    if (qobject_cast<const QAbstractButton*>(w) != nullptr ||
        qobject_cast<const UnreadHead*>(w) != nullptr)
        return true;
    // An image counts only while it is tappable. Labels, panels and plain widgets end up here with
    // a null cast and give false, which makes pressTarget go on searching behind them.
    const auto* image = qobject_cast<const ui::ImageView*>(w);
    return image != nullptr && image->tappable();
}

// The widget a press at the design point reaches: the topmost shown one there that takes it.
const QWidget* pressTarget(ui::Stage& stage, QPointF at) {
    // Descending order puts the topmost item first, so the first widget found to take the press is
    // the one a user would hit.
    const QList<QGraphicsItem*> items =
        stage.designScene()->items(at, Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem* item : items) {
        auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item);
        // Items that hold no widget, and hidden ones, cannot take a press and are skipped; the
        // search goes on with the next item below.
        if (proxy == nullptr || !proxy->isVisible() || proxy->widget() == nullptr)
            continue;
        const QWidget* top = proxy->widget();
        // childAt works in the widget's own coordinates, hence the mapping from the scene. It
        // gives the deepest visible child at the point, or null where only the bare top widget
        // lies there.
        const QWidget* hit = top->childAt(proxy->mapFromScene(at).toPoint());
        // Climbs from the widget hit towards the top of this item. A label lying on a button does
        // not take presses itself, so the step to its parent finds the button. The climb ends at
        // top, and if nothing on the way takes the press, the next item below is tried.
        for (const QWidget* w = hit != nullptr ? hit : top; w != nullptr;
             w = w == top ? nullptr : w->parentWidget()) {
            if (takesPresses(w))
                return w;
        }
    }
    return nullptr;
}

// A screen that a full background or screen above it hides whole, as the video layer hides
// the conference screen, is out of view.
bool hiddenWhole(ui::Stage& stage, const ui::StageItem* panel) {
    // Only whole screens can be excused this way. For a single control on the stage the answer is
    // false at once, so a covered button still shows up in the press check.
    if (qobject_cast<const ui::ScreenPanel*>(panel->widget()) == nullptr)
        return false;
    const QRectF area = panel->sceneBoundingRect();
    // The items at the panel's centre come from the top down. Those met before the panel itself
    // lie above it, and reaching the panel means that nothing has hidden it.
    const QList<QGraphicsItem*> items =
        stage.designScene()->items(area.center(), Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem* item : items) {
        if (item == panel)
            return false;
        auto* above = dynamic_cast<ui::StageItem*>(item);
        // A cover has to contain the panel's whole rectangle. One that leaves a strip free does
        // not count, since the controls in that strip could still be reached.
        if (above == nullptr || !above->isVisible() || above->widget() == nullptr ||
            !above->sceneBoundingRect().contains(area))
            continue;
        if (qobject_cast<const ui::ImageView*>(above->widget()) != nullptr ||
            qobject_cast<const ui::ScreenPanel*>(above->widget()) != nullptr)
            return true;
    }
    return false;
}

// Every shown control on the stage lies inside the 480 by 800 design, and a press at the
// centre of each shown button reaches that button, not another control over it.
void checkControlsInDesign(ui::Stage& stage) {
    // Half a unit of slack on each side, so from -0.5 to 480.5 across and to 800.5 down. A
    // rectangle that was scaled or turned on its way to the scene may miss the edge by a rounding
    // error.
    const QRectF design(-0.5, -0.5, 481, 801);
    for (QGraphicsItem* item : stage.designScene()->items()) {
        auto* proxy = dynamic_cast<ui::StageItem*>(item);
        // An item can be faded out and still count as visible, so one below one percent opacity is
        // treated as not shown.
        if (proxy == nullptr || !proxy->isVisible() || proxy->widget() == nullptr ||
            proxy->effectiveOpacity() < 0.01)
            continue;
        QWidget* top = proxy->widget();
        // Comes before the test for hidden screens, so a screen under a full cover still has to
        // lie inside the window. A failed QVERIFY2 returns from this helper only; a caller that
        // has to stop as well asks QTest::currentTestFailed() afterwards.
        QVERIFY2(design.contains(proxy->sceneBoundingRect()),
                 qPrintable(top->objectName() + QStringLiteral(" reaches past the window")));
        if (hiddenWhole(stage, proxy))
            continue;
        // findChildren lists descendants only. A button that is an item of its own has itself as
        // top, so top is put in front of the list to be checked too.
        QList<QWidget*> controls = top->findChildren<QWidget*>();
        controls.prepend(top);
        for (QWidget* w : controls) {
            // isVisibleTo(top) asks whether the control shows within its panel, leaving aside
            // whether the window is up. For top itself the proxy's visibility has already settled
            // that.
            if (!takesPresses(w) || (w != top && !w->isVisibleTo(top)))
                continue;
            // Two steps: mapTo gives the place inside the item, and mapRectToScene adds the item's
            // own position, scale or turn. Using only the widget's geometry would be wrong for
            // nested controls and for turned items.
            const QRectF box =
                proxy->mapRectToScene(QRectF(w->mapTo(top, QPoint(0, 0)), QSizeF(w->size())));
            QVERIFY2(design.contains(box),
                     qPrintable(w->objectName() + QStringLiteral(" reaches past the window")));
            // Only the centre is pressed, so a neighbour that overlaps the edge of a control
            // without reaching its middle passes.
            const QWidget* reached = pressTarget(stage, box.center());
            QVERIFY2(reached == w,
                     qPrintable(top->objectName() + QLatin1Char('/') + w->objectName() +
                                QStringLiteral(" is covered by ") +
                                (reached ? reached->objectName() : QStringLiteral("nothing"))));
        }
    }
}

} // namespace

class ScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row. The order is fixed by
    // the dependencies: the state takes its platform from fp, and createPanels needs both the
    // state, whose panel pointers it fills, and the stage that shows the panels.
    void init() {
        fp = new FakePlatform;
        s = new AppState(fp->platform());
        stage = new ui::Stage;
        createPanels(*s, *stage);
    }
    // Runs after each row, also after a failed one. The objects go in the reverse order of init,
    // so the stage goes while the state still exists, and the state goes while its platform does.
    void cleanup() {
        delete stage;
        delete s;
        delete fp;
    }

    void everyPanelExistsHiddenByName() {
        const QList<ui::ScreenPanel*> panels = allPanels(*s);
        // The set drops repeated pointers, so two fields of the state holding the same panel would
        // make it too small. With equal sizes and each named panel found in the set, the table and
        // the state describe the same panels.
        const QSet<ui::ScreenPanel*> fromState(panels.cbegin(), panels.cend());
        QCOMPARE(int(fromState.size()), int(std::size(kPanels)));
        for (const char* name : kPanels) {
            auto* panel = stage->find<ui::ScreenPanel>(QString::fromLatin1(name));
            QVERIFY2(panel != nullptr, name);
            QVERIFY2(panel->isHidden(), name);
            QVERIFY2(ui::itemOf(panel) != nullptr, name); // its own item on the stage
            QVERIFY2(fromState.contains(panel), name);
        }
    }

    void everyMainWindowControlExistsHiddenByName() {
        for (const char* name : kMainWindowControls) {
            QWidget* w = stage->findByName(QString::fromLatin1(name));
            QVERIFY2(w != nullptr, name);
            QVERIFY2(w->isHidden(), name);
            QVERIFY2(ui::itemOf(w) != nullptr, name);
        }
        // Finding a widget by name does not prove that the state points at it, so two fields of
        // different types are compared with the widgets found.
        QCOMPARE(s->HomeBut, stage->find<ui::Button>(QStringLiteral("HomeBut")));
        QCOMPARE(s->VCallBackGround, stage->find<ui::ImageView>(QStringLiteral("VCallBackGround")));
    }

    void orderInTheWindow() {
        const qreal background = ui::itemOf(s->backgroundTab)->zValue();
        const qreal splash = ui::itemOf(s->SHSplash)->zValue();
        const qreal search = ui::itemOf(s->searchIcon)->zValue();
        // The background is the floor of the window. Each other panel has to lie strictly above
        // it; an equal z value fails too, as it would leave the order to chance.
        for (ui::ScreenPanel* p : allPanels(*s)) {
            if (p != s->backgroundTab)
                QVERIFY2(ui::itemOf(p)->zValue() > background, qPrintable(p->objectName()));
            if (p != s->SHSplash && p != s->backgroundTab)
                QVERIFY2(ui::itemOf(p)->zValue() < splash || search > splash,
                         qPrintable(p->objectName()));
        }
        QVERIFY(search > splash);
        // The landscape video background, turned, covers the portrait window.
        QCOMPARE(ui::itemOf(s->VCallBackGround)->sceneBoundingRect(), QRectF(0, 0, 480, 800));
    }

    void loginControls() {
        LoginPanel* login = s->LoginTab;
        QCOMPARE(login->objectName(), QStringLiteral("LoginTab"));
        // Pairs each object name with the field that should hold the control. The lookup by name
        // has to return that very pointer, so a swapped name or a field that was never set fails
        // here.
        const QList<std::pair<const char*, QWidget*>> named = {
            {"ltitle", login->ltitle},
            {"lusernamecap", login->lusernamecap},
            {"lpasswordcap", login->lpasswordcap},
            {"lusername", login->lusername},
            {"lpassword", login->lpassword},
            {"ButLogin", login->ButLogin},
            {"ButRegister", login->ButRegister},
            {"ButForgot", login->ButForgot},
            {"forgottext", login->forgottext},
            {"loggingtext", login->loggingtext},
        };
        for (const auto& [name, w] : named) {
            QVERIFY2(w != nullptr, name);
            QCOMPARE(login->findChild<QWidget*>(QString::fromLatin1(name)), w);
            const QRect r = w->geometry();
            QVERIFY2(QRect(0, 0, 480, 800).contains(r), name);
        }
        QCOMPARE(login->ltitle->text(), QStringLiteral("Enter Username and Password"));
        QCOMPARE(login->lusernamecap->text(), QStringLiteral("Username:"));
        QCOMPARE(login->lpasswordcap->text(), QStringLiteral("Password:"));
        QCOMPARE(login->ButLogin->caption(), QStringLiteral("Login"));
        QCOMPARE(login->ButRegister->caption(), QStringLiteral("Sign Up"));
        QCOMPARE(login->ButForgot->caption(), QStringLiteral("Forgot Username/Password"));
        QVERIFY(login->lpassword->isMasked());
        QVERIFY(!login->lusername->isMasked());
        QVERIFY(login->lusername->softKeyboard());
        QVERIFY(login->ButForgot->isHidden());
        QVERIFY(login->loggingtext->isHidden());
        QVERIFY(!login->forgottext->text().isEmpty());
        QVERIFY(!login->loggingtext->text().isEmpty());
        // The inputs and buttons do not overlap one another.
        const QList<QWidget*> stack = {login->lusername, login->lpassword, login->ButLogin,
                                       login->ButRegister, login->forgottext};
        // Each control is compared with the next one only, four pairs for the five of them, so the
        // list has to stay in the order in which they follow one another on the screen.
        for (int i = 0; i + 1 < stack.size(); ++i)
            QVERIFY(!stack[i]->geometry().intersects(stack[i + 1]->geometry()));
    }

    void splashControls() {
        SHSplashPanel* splash = s->SHSplash;
        // Looked up as plain QWidget, so the classes of these children are left open. Only the
        // progress bar is checked further, for its class and for being the one the field holds.
        for (const char* name : {"lprogress", "lprogressTxt", "sli1", "sli2", "sli3", "secdotline"})
            QVERIFY2(splash->findChild<QWidget*>(QString::fromLatin1(name)) != nullptr, name);
        QCOMPARE(splash->findChild<ui::ProgressBar*>(QStringLiteral("lprogress")),
                 splash->lprogress);
    }

    void rendersTheBuiltScreens_data() {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QSize>("window");
        QTest::newRow("SHSplash") << QStringLiteral("SHSplash") << QSize(480, 800);
        QTest::newRow("LoginTab") << QStringLiteral("LoginTab") << QSize(480, 800);
        // A second row for the same panel, in a window twice as wide. The row name also names the
        // saved picture, so it has to be different from the other rows for the login screen not to
        // overwrite its picture.
        QTest::newRow("LoginTab-wide") << QStringLiteral("LoginTab") << QSize(960, 800);
        QTest::newRow("RegisterTab") << QStringLiteral("RegisterTab") << QSize(480, 800);
        QTest::newRow("activationTab") << QStringLiteral("activationTab") << QSize(480, 800);
        QTest::newRow("phonenumberTab") << QStringLiteral("phonenumberTab") << QSize(480, 800);
        QTest::newRow("aboutTab") << QStringLiteral("aboutTab") << QSize(480, 800);
        QTest::newRow("licenseTab") << QStringLiteral("licenseTab") << QSize(480, 800);
    }
    void rendersTheBuiltScreens() {
        QFETCH(QString, panel);
        QFETCH(QSize, window);
        // Fills the panel before it is shown, so that texts the app sets while running are in the
        // picture. Panels without a branch of their own there get just the general start values.
        fillLikeTheApp(panel);
        s->backgroundTab->show();
        auto* shown = stage->find<ui::ScreenPanel>(panel);
        QVERIFY(shown != nullptr);
        shown->show();
        stage->show();
        QVERIFY(QTest::qWaitForWindowExposed(stage));
        // Resized once the window is up, and then waited for, because the new size can arrive with
        // a later event. A picture taken at once could still have the old size.
        stage->resize(window);
        QTRY_COMPARE(stage->viewport()->size(), window);

        const QImage shot = stage->viewport()->grab().toImage();
        // A grab is as large as the widget times the screen's pixel ratio, so this holds at a
        // ratio of 1. The tests that read single pixels depend on the same thing.
        QCOMPARE(shot.size(), window);
        QVERIFY2(colourCount(shot) > 16, "the screen came out blank");
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(shot.save(shotPath(name)));

        // The panel alone, as its own picture.
        const QImage alone = shown->grab().toImage();
        // Grabbing the panel draws it without the stage, its background or its scaling. The size
        // is therefore the design's 480 by 800 also for the row with the wide window.
        QCOMPARE(alone.size(), QSize(480, 800));
        QVERIFY2(colourCount(alone) > 16, "the panel came out blank");
    }

    // In a window of another shape the design keeps its proportions, centred with the
    // background beside it: the round logo stays round, and a click on the login button
    // through the letterbox presses it.
    void theLetterboxedLogin_data() {
        QTest::addColumn<QSize>("window");
        // One window with room at the sides and one with room above and below. At 960 by 1000 the
        // scale is the smaller of 960/480 = 2 and 1000/800 = 1.25, so the design is 600 wide with
        // 180 left free on each side. At 300 by 900 the scale is 0.625, the design is 500 high and
        // 200 stay free above it.
        QTest::newRow("960x1000") << QSize(960, 1000);
        QTest::newRow("300x900") << QSize(300, 900);
    }
    void theLetterboxedLogin() {
        QFETCH(QSize, window);
        s->backgroundTab->show();
        s->LoginTab->show();
        stage->show();
        QVERIFY(QTest::qWaitForWindowExposed(stage));
        stage->resize(window);
        QTRY_COMPARE(stage->viewport()->size(), window);

        const QImage shot = stage->viewport()->grab().toImage();
        QCOMPARE(shot.size(), window);
        QVERIFY(shot.save(shotPath(QStringLiteral("letterbox-") + QTest::currentDataTag())));

        // The logo's drawn extent: its blue disc, found in the grabbed window.
        const QRect around = stage->mapFromScene(QRectF(s->LoginTab->logo->geometry()))
                                 .boundingRect()
                                 .adjusted(-4, -4, 4, 4);
        // Starts as a null rectangle. Uniting that with the first matching pixel gives just this
        // pixel, and each further one stretches the extent, so no special first step is needed.
        QRect disc;
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Strong blue, little red and not too much green: 0x1E, 0x88, 0xE5 passes, while
                // white fails on its red and green parts. Softened pixels at the edge of the disc
                // may drop out, on both axes alike.
                if (c.blue() > 0xC0 && c.red() < 0x70 && c.green() < 0xD0)
                    disc |= QRect(x, y, 1, 1);
            }
        }
        // When no pixel matched, the rectangle is still null and its width is 0. Without this
        // check the comparison of width and height would then pass for a logo that was never
        // drawn.
        QVERIFY(disc.width() > 40);
        QVERIFY2(qAbs(disc.width() - disc.height()) <= 1,
                 qPrintable(QStringLiteral("logo %1x%2").arg(disc.width()).arg(disc.height())));
        // Beside the design the window shows the background, not white or black.
        const QRectF design = stage->designRectInWindow();
        // Picks a point in the middle of the free strip, at the side when there is one and else
        // above. With 180 free at the left of a 960 by 1000 window it is (90, 500); with 200 free
        // above in a 300 by 900 window it is (150, 100).
        const QPoint margin = design.left() > 1
                                  ? QPoint(int(design.left()) / 2, window.height() / 2)
                                  : QPoint(window.width() / 2, int(design.top()) / 2);
        // Compares the strip with a point two pixels inside the design next to it, so (90, 500)
        // with (182, 500), or (150, 100) with (150, 202). The background has to go on across the
        // design's edge without a change of colour.
        QCOMPARE(shot.pixelColor(margin),
                 shot.pixelColor(margin.x() < design.left()
                                     ? QPoint(int(design.left()) + 2, margin.y())
                                     : QPoint(margin.x(), int(design.top()) + 2)));

        QSignalSpy pressed(s->LoginTab->ButLogin, &ui::Button::clicked);
        // The button's centre goes from the panel to the scene and from there to window
        // coordinates. The click then travels back through the view's own mapping, and exactly one
        // signal shows that both ways agree at this scale.
        const QPointF centre =
            ui::itemOf(s->LoginTab)->mapToScene(QRectF(s->LoginTab->ButLogin->geometry()).center());
        QTest::mouseClick(stage->viewport(), Qt::LeftButton, {}, stage->mapFromScene(centre));
        QCOMPARE(pressed.size(), 1);
    }

    // The profile of a logged-in user, the password screen over it and the options sheet, each
    // as the start-up sets it up and the router shows it.
    void rendersTheAccountScreens_data() {
        QTest::addColumn<QString>("screen");
        // The row name is the panel's object name, used further down to find the panel and to name
        // the picture; the column is what the router or the branches below are asked for.
        QTest::newRow("profileTab") << QStringLiteral("profile");
        QTest::newRow("passwordTab") << QStringLiteral("password");
        QTest::newRow("optionsTab") << QStringLiteral("options");
    }
    void rendersTheAccountScreens() {
        QFETCH(QString, screen);
        AppState& st = *s;
        setStartValues(st);
        setupTextFormats(st);
        setupTints(st);
        setStartupTexts(st);
        setlanguage(st, QStringLiteral("EN"));
        setupnavbuttons(st);
        setupprofilescreen(st);
        setuppasswordscreen(st);
        setupoptionsscreen(st);
        // The account's values are in the state before the router opens the screen, as they would
        // be after a login.
        st.user = QStringLiteral("alice");
        st.unname = QStringLiteral("Ally");
        st.ufname = QStringLiteral("Alice");
        st.ulname = QStringLiteral("Liddell");
        st.uphone = QStringLiteral("+1 555 0100");
        st.umphone = QStringLiteral("+420 777 123 456");
        st.uemail = QStringLiteral("alice@example.com");
        st.ustatustext = QStringLiteral("Available");
        st.ucountry = QStringLiteral("Czech Republic");
        st.loggedin = true;
        navbuttonson(st, true);
        s->backgroundTab->show();
        stage->show();
        QVERIFY(QTest::qWaitForWindowExposed(stage));

        // The own picture, as the picture server would send it.
        QImage picture(320, 320, QImage::Format_RGB32);
        picture.fill(QColor(0xF2, 0xB0, 0x66));
        {
            // The block ends the painter before the picture is handed on, so the drawing is
            // finished by then.
            QPainter paint(&picture);
            paint.setRenderHint(QPainter::Antialiasing);
            paint.setBrush(QColor(0x7A, 0x4A, 0x2A));
            paint.setPen(Qt::NoPen);
            paint.drawEllipse(QRectF(100, 60, 120, 130));
            paint.drawEllipse(QRectF(50, 200, 220, 200));
        }
        // The password screen is not opened by the router here. The profile comes first and its
        // password button is pressed below, which puts the password screen over the profile as it
        // happens for a user.
        navigateto(st, screen == QLatin1String("options") ? screen : QStringLiteral("profile"));
        // Put straight into the view, so that the screen has its picture without a server that
        // sends one.
        st.profileTab->aloader->setImage(picture);
        if (screen == QLatin1String("password")) {
            st.profileTab->ButPPassword->click();
            st.passwordTab->cpassword->setText(QStringLiteral("current"));
        }
        if (screen == QLatin1String("options")) {
            optselect(st, QStringLiteral("location"));
            st.optionsTab->statusint->setText(QStringLiteral("120"));
        }

        const QImage shot = stage->viewport()->grab().toImage();
        QVERIFY2(colourCount(shot) > 16, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QString::fromLatin1(QTest::currentDataTag()))));

        // No two shown controls of the screen overlap.
        auto* panel = stage->find<ui::ScreenPanel>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(panel != nullptr);
        QList<QWidget*> shown;
        // Only direct children are compared, because their geometry is relative to the panel. A
        // grandchild's geometry is relative to another widget and would be compared in the wrong
        // coordinates.
        for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isHidden()) {
                QVERIFY2(panel->rect().contains(w->geometry()), qPrintable(w->objectName()));
                shown.append(w);
            }
        }
        // Each pair is looked at once. Rectangles that only touch do not intersect: one 100 wide
        // at x = 0 and another starting at x = 100 pass, while a start at 99 fails.
        for (int i = 0; i < shown.size(); ++i) {
            for (int j = i + 1; j < shown.size(); ++j)
                QVERIFY2(
                    !shown[i]->geometry().intersects(shown[j]->geometry()),
                    qPrintable(shown[i]->objectName() + QLatin1Char('/') + shown[j]->objectName()));
        }
    }

    // The nearby map with three contacts in range and the counts below.
    void rendersTheNearbyMap() {
        setlanguage(*s, QStringLiteral("EN"));
        setupTextFormats(*s);
        setupLocationScreen(*s);
        s->loggedin = true;
        // ann and bob_r have pictures in the cache; carol99's is not there yet.
        const QColor colours[] = {QColor(0xF2, 0xB0, 0x66), QColor(0x8E, 0xC5, 0xFC)};
        int n = 0;
        for (const char* u : {"ann", "bob_r", "carol99"}) {
            const QString pic = QStringLiteral("http://127.0.0.1:1/avatars/") + QLatin1String(u) +
                                QStringLiteral(".jpg");
            s->dpclistControl.append(test::ContactRow(QLatin1String(u))
                                         .jovId(QStringLiteral("1"))
                                         .name(QLatin1String(u))
                                         .status(QStringLiteral("1"))
                                         .with(contactfield::Pic, pic)
                                         .record());
            // Only the first two contacts get a cached picture, each in its own colour. For the
            // third n is already 2, so the colour table is not read past its end.
            if (n < 2)
                QVERIFY(cachePicture(*fp, pic, colours[n++]));
        }
        s->onlinecount = 4;
        s->offlinecount = 2;
        openlocationTab(*s);
        // The own position is set before the answer with the other positions arrives, since the
        // map places the contacts around it.
        s->my_lat = QStringLiteral("50.08");
        s->my_long = QStringLiteral("14.42");
        getlocationSuccessful(
            *s, QStringLiteral("<r><contact user=\"ann\" lat=\"50.12\" long=\"14.35\"/>"
                               "<contact user=\"bob_r\" lat=\"50.03\" long=\"14.5\"/>"
                               "<contact user=\"carol99\" lat=\"50.1\" long=\"14.52\"/>"
                               "<contact user=\"dave\" lat=\"51\" long=\"14\"/></r>"));
        // The answer has four users but the map has three markers. dave is 0.92 degrees further
        // north, about 100 km away and far outside a map whose scale mark stands for 16 km, and he
        // is the one counted as out of range below.
        QCOMPARE(s->locationTab->markers.size(), 3);
        QCOMPARE(s->locationTab->scaleText->text(), QStringLiteral("10 miles\n16 km"));
        // Every name is whole inside the window.
        for (const ui::Label* name : s->locationTab->names) {
            const int advance = name->fontMetrics().horizontalAdvance(name->text());
            // Works out where the text itself begins, not the label. With right alignment the text
            // ends at the label's right edge, so a label at x = 300, 100 wide, with 130 of text
            // begins at 270. Otherwise it starts at x, and a label at 400 with 90 of text would
            // end at 490 and fail.
            const int left = name->alignment() & Qt::AlignRight
                                 ? name->x() + name->width() - advance
                                 : name->x();
            QVERIFY2(left >= 0 && left + advance <= 480, qPrintable(name->text()));
        }
        QCOMPARE(s->locationTab->contactsText->text(),
                 QStringLiteral("1 out of range\n2 not sharing location"));
        stage->show();
        QVERIFY(QTest::qWaitForWindowExposed(stage));
        stage->resize(480, 800);
        QTRY_COMPARE(stage->viewport()->size(), QSize(480, 800));
        const QImage shot = stage->viewport()->grab().toImage();
        QVERIFY2(colourCount(shot) > 16, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QStringLiteral("locationTab"))));
    }

    // The send-file window over the contacts, part of the way through an upload.
    void rendersTheSendFileWindowMidUpload() {
        setlanguage(*s, QStringLiteral("EN"));
        setupTextFormats(*s);
        setupFileScreens(*s);
        s->backgroundTab->show();
        s->contactTab->show();
        loadSendFile(*s, QStringLiteral("dave_k"));
        SendfilePanel* p = s->sendfileTab;
        p->sendFileName->setText(QStringLiteral("medave_kIMG2026259733.jpg"));
        UploadJob job;
        // The job carries the state's current uploadSerial. The comparison of the two halves of
        // the bar at the end shows that the progress reported for it is drawn.
        job.serial = s->uploadSerial;
        progressHandler(*s, job, 4200, 10000);
        QCOMPARE(p->sendToCap->text(), QStringLiteral("Send File To:"));
        QCOMPARE(p->sendFileCap->text(), QStringLiteral("Sending File:"));
        QCOMPARE(p->getFile->caption(), QStringLiteral("Choose File"));
        QCOMPARE(p->closeFile->caption(), QStringLiteral("Close"));
        QVERIFY(p->cancelFile->isHidden());
        // Every control lies inside the window, the shown ones clear of each other.
        QList<QWidget*> shown;
        // The cancel button was found hidden just above and is left out. Each control is compared
        // with those already in shown and then added, so each pair is checked once.
        for (QWidget* w :
             {static_cast<QWidget*>(p->sendToCap), static_cast<QWidget*>(p->sendTo),
              static_cast<QWidget*>(p->sendFileCap), static_cast<QWidget*>(p->sendFileName),
              static_cast<QWidget*>(p->sendfileProgress), static_cast<QWidget*>(p->getFile),
              static_cast<QWidget*>(p->closeFile)}) {
            QVERIFY2(QRect(0, 0, 480, 800).contains(w->geometry()), qPrintable(w->objectName()));
            for (QWidget* other : shown)
                QVERIFY2(!w->geometry().intersects(other->geometry()),
                         qPrintable(w->objectName() + u'/' + other->objectName()));
            shown.append(w);
        }
        stage->show();
        QVERIFY(QTest::qWaitForWindowExposed(stage));
        stage->resize(480, 800);
        QTRY_COMPARE(stage->viewport()->size(), QSize(480, 800));
        const QImage shot = stage->viewport()->grab().toImage();
        QVERIFY2(colourCount(shot) > 16, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QStringLiteral("sendfileTab"))));
        // The bar is drawn 42 percent of its way along.
        const QRect bar = p->sendfileProgress->geometry();
        // The progress was 4200 of 10000, so 42 percent. One sample at 30 percent and one at 70
        // percent lie on either side of that with room to spare: on a bar 300 wide, at 90 and 210
        // with the edge at 126. The test does not depend on the exact edge or on the two colours.
        const QPoint done = bar.topLeft() + QPoint(bar.width() * 3 / 10, bar.height() / 2);
        const QPoint left = bar.topLeft() + QPoint(bar.width() * 7 / 10, bar.height() / 2);
        QVERIFY(shot.pixelColor(done) != shot.pixelColor(left));
    }

    // The receive-file window showing a received picture.
    void rendersTheReceiveFileWindowWithAPicture() {
        setlanguage(*s, QStringLiteral("EN"));
        setupTextFormats(*s);
        setupFileScreens(*s);
        s->contactTab->show();
        s->receivefileID = QStringLiteral("7");
        s->receivefile = QStringLiteral("files.example/getmedia.php?mname=notes.pdf");
        loadReceiveFile(*s, QStringLiteral("dave_k"));
        ReceivefilePanel* p = s->receivefileTab;
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(QColor(30, 140, 90));
        // Set directly in place of a download, so no server has to answer. The picture has one
        // colour only, which stays the same however far the view scales it.
        p->immc->setImage(picture);
        p->receiveFileName->setText(QStringLiteral("Viewing File"));
        QCOMPARE(p->receiveFromCap->text(), QStringLiteral("Receive File From:"));
        QCOMPARE(p->downloadFile->caption(), QStringLiteral("Download"));
        QCOMPARE(p->immc->size(), QSize(480, 515));
        stage->show();
        QVERIFY(QTest::qWaitForWindowExposed(stage));
        stage->resize(480, 800);
        QTRY_COMPARE(stage->viewport()->size(), QSize(480, 800));
        const QImage shot = stage->viewport()->grab().toImage();
        QVERIFY(shot.save(shotPath(QStringLiteral("receivefileTab"))));
        // The picture fills its area.
        const QPoint mid = p->rfOutput->geometry().center();
        // The centre of rfOutput is used as a pixel position as it stands. That works because the
        // window has the size of the design, so one unit of the panel is one pixel of the picture.
        QCOMPARE(shot.pixelColor(mid), QColor(30, 140, 90));
    }

    // The Attachments screen with its rows and a video message playing below.
    void rendersTheAttachmentsScreenPlaying() {
        setlanguage(*s, QStringLiteral("EN"));
        setupTextFormats(*s);
        setupavmessage(*s);
        ui::show(s->avmessageTab);
        gotavmessages(*s, QStringLiteral("<r><avrec id=\"1\" type=\"V\" from=\"dave_k\" "
                                         "status=\"U\" date=\"5 Dec 09:05\"/><avrec id=\"2\" "
                                         "type=\"A\" from=\"ann\" status=\"R\" "
                                         "date=\"4 Dec 18:40\"/></r>"));
        QCOMPARE(s->dpavlist.length(), 2);
        // Row 0 is the video message of the answer above, and playavmessageBut works on the
        // selected row. Row 1 is of the other type and would not bring up a picture.
        s->avmessageTab->avlist->setSelectedIndex(0);
        playavmessageBut(*s);
        QVERIFY(s->playingavmessage);
        QImage frame(160, 120, QImage::Format_RGB32);
        frame.fill(QColor(200, 60, 40));
        // No stream delivers pictures here, so one frame is handed to the view. Its single colour
        // is then looked for in the lower part of the window.
        s->avVideo->showFrame(frame);
        stage->show();
        QVERIFY(QTest::qWaitForWindowExposed(stage));
        stage->resize(480, 800);
        QTRY_COMPARE(stage->viewport()->size(), QSize(480, 800));
        const QImage shot = stage->viewport()->grab().toImage();
        QVERIFY2(colourCount(shot) > 16, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QStringLiteral("avmessageTab"))));
        QCOMPARE(shot.pixelColor(240, 600), QColor(200, 60, 40));
        // Ends the playing before cleanup takes the stage and the state apart.
        stopavmessage(*s);
    }

    // The recording banner over the chat, clear of the composer and its voice button.
    void rendersTheRecordingBanner() {
        setlanguage(*s, QStringLiteral("EN"));
        setupTextFormats(*s);
        setupFileScreens(*s);
        s->backgroundTab->show();
        s->IMTab->show();
        s->IMTab->AUDIOsend->show();
        s->recordingTab->recTitle->setText(QStringLiteral("recording 7/30 s"));
        s->recordingTab->show();
        // The banner is measured in the scene because it is an item of its own. The chat's
        // controls below are taken with their geometry inside IMTab, which is the same thing as
        // long as that panel stands at the design's origin.
        const QRectF banner = ui::itemOf(s->recordingTab)->sceneBoundingRect();
        QVERIFY(QRectF(0, 0, 480, 800).contains(banner));
        for (QWidget* w :
             {static_cast<QWidget*>(s->IMTab->IMmsg), static_cast<QWidget*>(s->IMTab->AUDIOsend)})
            QVERIFY2(!banner.intersects(QRectF(w->geometry())), qPrintable(w->objectName()));
        stage->show();
        QVERIFY(QTest::qWaitForWindowExposed(stage));
        stage->resize(480, 800);
        QTRY_COMPARE(stage->viewport()->size(), QSize(480, 800));
        const QImage shot = stage->viewport()->grab().toImage();
        QVERIFY2(colourCount(shot) > 16, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QStringLiteral("recordingTab"))));
    }

    // The notifications list over the home screen with three entries, the badge counting them.
    void rendersTheNotificationsList() {
        setlanguage(*s, QStringLiteral("EN"));
        setupTextFormats(*s);
        setupSearchIcon(*s);
        setupactivitybutton(*s);
        setupNotifications(*s);
        s->loggedin = true;
        addNotification(*s, QStringLiteral("AVMSG"), QStringLiteral("erin"),
                        activityPrompt(*s, ActivityKind::AvMessage, QStringLiteral("erin")));
        // The three notifications come a second apart on the fake clock, so they do not share one
        // moment.
        fp->clock.advance(1000);
        addNotification(*s, QStringLiteral("FILE"), QStringLiteral("dave_k"),
                        activityPrompt(*s, ActivityKind::RecFile, QStringLiteral("dave_k")),
                        QStringLiteral(""), QStringLiteral("991"),
                        QStringLiteral("up.example/files/a.jpg"));
        fp->clock.advance(1000);
        addNotification(*s, QStringLiteral("LOC"), QStringLiteral("carol99"),
                        QStringLiteral("51.5|-0.12"));
        s->backgroundTab->show();
        s->contactTab->show();
        s->titleText->setText(QStringLiteral("Contacts"));
        s->titleText->show();
        s->searchIcon->show();
        s->moreMenu->show();
        openNotifications(*s);
        QVERIFY(!s->notificationTab->isHidden());
        // The badge has to show the number of entries added above, one of each kind.
        QCOMPARE(s->ButActivity->caption(), QStringLiteral("3"));

        stage->show();
        QVERIFY(QTest::qWaitForWindowExposed(stage));
        stage->resize(480, 800);
        QTRY_COMPARE(stage->viewport()->size(), QSize(480, 800));
        const QImage shot = stage->viewport()->grab().toImage();
        QVERIFY2(colourCount(shot) > 16, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QStringLiteral("notificationTab"))));
        // The rows start below the title bar, where the badge stays in reach.
        const QRect badge = ui::itemOf(s->ButActivity)->sceneBoundingRect().toRect();
        QVERIFY(!ui::itemOf(s->notificationTab)->sceneBoundingRect().intersects(badge));
        // 704 is where the navigation bar begins, so the list has to end before it and leave the
        // bar in reach.
        QVERIFY(ui::itemOf(s->notificationTab)->sceneBoundingRect().bottom() <= 704);
    }

    // The directory search with results over the navigation bar, and the contact-name editor
    // over the contacts screen.
    void rendersTheSearchScreens() {
        // The fixture brings its own state, stage and platform with the router connected. The ones
        // from init are left alone, so the calls below go to st and f.stage and not to s and
        // stage.
        test::RouterFixture f;
        AppState& st = f.s;
        FakeOperatorServer server;
        // The server answers with bytes, so the one-colour image is encoded as PNG first. The
        // buffer has to be open for writing before save can use it.
        const auto picture = [](const QColor& colour) {
            QImage image(64, 64, QImage::Format_ARGB32);
            image.fill(colour);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            FakeReply r;
            r.body = bytes;
            r.contentType = QByteArrayLiteral("image/png");
            return r;
        };
        server.setStanding(QStringLiteral("bob_r.png"), picture(QColor(0xE0, 0x90, 0x40)));
        server.setStanding(QStringLiteral("no-avatar2.jpg"), picture(QColor(0xB8, 0xC4, 0xCC)));
        // This picture fails to load. The wait further down asks for the row of the same user as
        // well, so a missing picture must not keep a row from being laid out.
        server.setStanding(QStringLiteral("carol99.jpg"), FakeReply::failure(404));
        setlanguage(st);
        st.loggedin = true;
        st.avatarurlR = server.url(QStringLiteral("avatars/"));
        setupsearchlist(st);
        setupSearchScreen(st);
        st.backgroundTab->show();
        navbuttonson(st, true);
        navigateto(st, QStringLiteral("search"));
        st.searchTab->searchTxt->setText(QStringLiteral("bob"));
        // The four users stand for different cases: a normal one, one with a very long id and
        // status text and no picture type, one with an empty status text and a picture that fails,
        // and one with an empty name, escaped markup in the status and an unusual picture type.
        gotuserlist(
            st, QStringLiteral("<users>"
                               "<user id=\"bob_r\" nname=\"Bobby\" name=\"Bob Ray\" status=\"1\" "
                               "statustext=\"At the lake all week\" pic=\"png\" "
                               "lastseen=\"2024-03-15T09:20:00\"/>"
                               "<user id=\"bobcat_longer_than_twenty_eight\" nname=\"Cat\" "
                               "name=\"B. Cat\" status=\"0\" statustext=\"Busy (in meetings "
                               "until Friday, then away)\" lastseen=\"2024-03-10T10:00:00\"/>"
                               "<user id=\"carol99\" nname=\"Carol\" name=\"Carol B\" status=\"2\" "
                               "statustext=\"\" pic=\"jpg\" lastseen=\"2024-03-15T09:59:30\"/>"
                               "<user id=\"bobo\" nname=\"Bo\" name=\"\" status=\"0\" "
                               "statustext=\"&lt;b&gt;literal&lt;/b&gt;\" pic=\"swf\" "
                               "lastseen=\"2024-03-14T08:00:00\"/>"
                               "</users>"));
        QCOMPARE(st.dpslist.length(), 4);
        // The pictures come over a real local connection, which the fake clock does not drive.
        // QTRY keeps the event loop running until the four rows are laid out.
        QTRY_VERIFY(st.searchList->item(0)->laidOut() && st.searchList->item(1)->laidOut() &&
                    st.searchList->item(2)->laidOut() && st.searchList->item(3)->laidOut());
        QVERIFY(!st.searchList->item(0)->avatar().isNull());
        f.fp.clock.advance(2500);
        f.stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.stage));
        f.stage.resize(480, 800);
        QTRY_COMPARE(f.stage.viewport()->size(), QSize(480, 800));
        QImage shot = f.stage.viewport()->grab().toImage();
        QVERIFY2(colourCount(shot) > 16, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QStringLiteral("searchTab"))));
        // The list ends at the navigation bar; the controls above it stay clear of it.
        const QRect list = st.searchList->geometry();
        // QRect::bottom() is the last row inside the rectangle, so bottom + 1 is the first row
        // below it: a list whose last row is 703 ends where the bar starts, at 704.
        QCOMPARE(list.bottom() + 1, 704);
        for (const char* name : {"stitle", "searchTxt", "ButSSearch", "ButSSuggest", "ButSAddPhone",
                                 "ButSHelp", "ButSCancel"}) {
            QWidget* w = st.searchTab->findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(w != nullptr && !w->isHidden(), name);
            QVERIFY2(!w->geometry().intersects(list), name);
        }

        navigateto(st, QStringLiteral("home"));
        f.fp.clock.advance(2500);
        // Goes straight into the list that is on show. The row is then selected because
        // opencontactedit is called without naming a contact.
        st.dpclist.append(test::ContactRow(QStringLiteral("bob_r"))
                              .name(QStringLiteral("Bobby ( bob_r )"))
                              .status(QStringLiteral("1")));
        st.contactTab->clist->setSelectedIndex(0);
        setupNetworkContactScreen(st);
        opencontactedit(st);
        QVERIFY(!st.networkContactTab->isHidden());
        shot = f.stage.viewport()->grab().toImage();
        QVERIFY2(colourCount(shot) > 16, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QStringLiteral("networkContactTab"))));
    }

    void rendersAnAlertOverTheLogin() {
        // Declared in the test, so the alerts are gone before cleanup deletes the stage they refer
        // to.
        StageAlerts alerts(*stage);
        s->backgroundTab->show();
        s->LoginTab->show();
        stage->show();
        stage->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(stage)); // the keyboard's ring shows on Ok
        Alerts::Alert a;
        a.title = QStringLiteral("Message");
        a.text = QStringLiteral("Error logging in.\nPlease enter valid username and password.\n"
                                "If you are not registered, use the register button.");
        a.secondLabel = QStringLiteral("More Info ...");
        alerts.alert(a);
        const QImage shot = stage->viewport()->grab().toImage();
        QVERIFY(colourCount(shot) > 16);
        QVERIFY(shot.save(shotPath(QStringLiteral("alert"))));

        Alerts::PickList list;
        list.title = QStringLiteral("Choose Language");
        list.rows = {QStringLiteral("English"), QStringLiteral("Czech")};
        // Opened while the alert above is still up, so the picture shows the list on top of it.
        alerts.pickList(list);
        // Sent to the window, not to a widget, so the key takes the way a real one does and has to
        // find its own way to the list.
        QTest::keyClick(stage->windowHandle(), Qt::Key_Down); // the highlight on the second row
        QVERIFY(stage->viewport()->grab().toImage().save(shotPath(QStringLiteral("picklist"))));
    }

    // A login answer that is not the login service's (an error page) asks to try again, and the
    // forgot screen opens with its e-mail field ready for typing.
    void rendersTheFirstRunScreens() {
        StageAlerts alerts(*stage);
        AppState& st = *s;
        Alerts* const fake = st.platform.alerts;
        // For this test the state gets alerts that are drawn on the stage in place of the fake
        // ones, since the picture and the keyboard focus are what is tested.
        st.platform.alerts = &alerts;
        // Puts the fake alerts back however the function ends, also when a QVERIFY returns early.
        // The guard is declared after alerts and runs before it is destroyed, so the state is
        // never left pointing at a dead object when cleanup deletes it.
        const auto restore = qScopeGuard([&st, fake] { st.platform.alerts = fake; });
        setStartValues(st);
        setupTextFormats(st);
        setStartupTexts(st);
        setupLoginScreen(st);
        setupForgotScreen(st);
        s->backgroundTab->show();
        stage->show();
        stage->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(stage));
        st.LoginTab->lusername->setText(QStringLiteral("alice"));
        st.LoginTab->lpassword->setText(QStringLiteral("secret"));
        // The answer is the HTML of an error page. It has to lead to exactly one alert and not to
        // a login.
        loginSuccessful(st, QStringLiteral("<html><body>502 Bad Gateway</body></html>"));
        QCOMPARE(alerts.openCount(), 1);
        QVERIFY(
            stage->viewport()->grab().toImage().save(shotPath(QStringLiteral("login_no_answer"))));

        alerts.closeTop();
        // With the alert closed the focus has to be back in the user name, so that typing can go
        // on. QTRY leaves time for focus changes that come with later events.
        QTRY_VERIFY(st.LoginTab->lusername->hasFocus());
        forgot(st);
        QTRY_VERIFY(st.forgotTab->remail->hasFocus());
        // The keys go to the stage and not to the field, so the text arrives there only if the
        // field really has the focus. The last comparison proves it.
        QTest::keyClicks(stage, QStringLiteral("alice@exa"));
        const QImage shot = stage->viewport()->grab().toImage();
        QVERIFY(colourCount(shot) > 16);
        QVERIFY(shot.save(shotPath(QStringLiteral("forgot_typing"))));
        QCOMPARE(st.forgotTab->remail->text(), QStringLiteral("alice@exa"));
    }

    // The title bar over the contacts screen, the menu open with a row lit by the keyboard, and
    // toasts of one and of four lines.
    void rendersTheBarsTheMenuAndToasts() {
        test::RouterFixture f;
        AppState& st = f.s;
        setlanguage(st);
        setuppopupList(st);
        st.loggedin = true;
        st.backgroundTab->show();
        navbuttonson(st, true);
        navigateto(st, QStringLiteral("home"));
        f.fp.clock.advance(2500); // the screen's fade-in
        f.stage.show();
        f.stage.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.stage));
        QVERIFY(f.shows(QStringLiteral("titleText")));
        QVERIFY(f.shows(QStringLiteral("moreMenu")));

        QImage shot = f.stage.viewport()->grab().toImage();
        QVERIFY(colourCount(shot) > 16);
        QVERIFY(shot.save(shotPath(QStringLiteral("titlebar"))));

        QTest::keyClick(f.stage.windowHandle(), Qt::Key_F10);
        f.fp.clock.advance(600); // the slide
        QTest::keyClick(f.stage.windowHandle(), Qt::Key_Down);
        QTest::keyClick(f.stage.windowHandle(), Qt::Key_Down);
        // Two steps down end on index 1, so the first step lights row 0: a freshly opened menu has
        // no row lit.
        QCOMPARE(st.popuplistmc->popupList->highlightedIndex(), 1);
        shot = f.stage.viewport()->grab().toImage();
        QVERIFY(shot.save(shotPath(QStringLiteral("menu"))));
        // The menu has to be closed again before the toasts are drawn, as they would otherwise be
        // pictured over it.
        QTest::keyClick(f.stage.windowHandle(), Qt::Key_Escape);
        QVERIFY(!f.shows(QStringLiteral("popuplistmc")));

        const struct {
            const char* name;
            // The second text is long on purpose, so that the toast has to wrap it and grow. The
            // name of each entry becomes the file name of its picture.
            const char* text;
        } toasts[] = {
            {"toast-1", "No program to open this link."},
            {"toast-4", "Error connecting to network. Check your network connection, then try "
                        "again later or ask your operator for help."},
        };
        for (const auto& one : toasts) {
            displaytoast(st, QString::fromUtf8(one.text));
            f.fp.clock.advance(2000); // faded in
            shot = f.stage.viewport()->grab().toImage();
            QVERIFY(shot.save(shotPath(QString::fromLatin1(one.name))));
        }
    }

    // The contacts screen over twelve contacts, on each of its contact tabs.
    void rendersTheContactsScreen_data() {
        QTest::addColumn<QString>("tab");
        QTest::newRow("contactTab-CONTACTS") << QStringLiteral("CONTACTS");
        QTest::newRow("contactTab-RECENTS") << QStringLiteral("RECENTS");
    }
    void rendersTheContactsScreen() {
        QFETCH(QString, tab);
        test::RouterFixture f;
        AppState& st = f.s;
        setlanguage(st);
        setupcontactlist(st);
        setupContactScreens(st);
        st.loggedin = true;
        st.backgroundTab->show();
        navbuttonson(st, true);
        // The contacts are given the fake clock's present time, so their ages on the screen do not
        // depend on the day the test runs.
        test::addScreenContacts(st, f.fp.clock.nowMs());
        navigateto(st, QStringLiteral("home"));
        // The tab is chosen after the router has opened the screen. The highlight then slides to
        // it, which the advance of the clock below has to cover.
        showcontacts(st, tab);
        f.fp.clock.advance(2500); // the fade-in and the highlight's slide
        f.stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.stage));
        f.stage.resize(480, 800);
        QTRY_COMPARE(f.stage.viewport()->size(), QSize(480, 800));

        const QImage shot = f.stage.viewport()->grab().toImage();
        QVERIFY2(colourCount(shot) > 16, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QString::fromLatin1(QTest::currentDataTag()))));

        ContactPanel* panel = st.contactTab;
        // Both tabs have to show the same twelve contacts in the one contactList, inside the panel
        // and not beside it on the stage.
        QCOMPARE(st.contactList->rowCount(), 12);
        QCOMPARE(st.contactList->parentWidget(), panel);
        // The list fills the band from the tabs down to the navigation bar.
        const QRect list = st.contactList->geometry();
        QCOMPARE(list.top(), ContactPanel::ListTop);
        QCOMPARE(list.bottom() + 1, ui::itemOf(st.navbarbg)->sceneBoundingRect().top());
        // Every row in view is drawn whole, its avatar in place.
        for (int i = 0; i < 7; ++i)
            QVERIFY(st.contactList->item(i)->laidOut());
        // The tabs and the refresh control lie side by side in their band, over the highlight.
        const QList<QWidget*> band = {panel->recents, panel->contacts, panel->phone,
                                      panel->Refresh};
        // The four controls share one top edge, end above the list and do not overlap. The
        // highlight is not in this list because it is meant to lie behind the chosen tab.
        for (int i = 0; i < band.size(); ++i) {
            QVERIFY(!band[i]->isHidden());
            QCOMPARE(band[i]->geometry().top(), ContactPanel::TabTop);
            QVERIFY(band[i]->geometry().bottom() < ContactPanel::ListTop);
            for (int j = i + 1; j < band.size(); ++j)
                QVERIFY2(
                    !band[i]->geometry().intersects(band[j]->geometry()),
                    qPrintable(band[i]->objectName() + QLatin1Char('/') + band[j]->objectName()));
        }
        ui::Label* chosen = tab == QLatin1String("RECENTS") ? panel->recents : panel->contacts;
        // Equal geometry means that the slide has ended exactly on the chosen tab. Without the
        // 2500 ms on the clock the highlight could still be on its way.
        QCOMPARE(panel->actSelect->geometry(), chosen->geometry());
        // The title bar stays above the tabs.
        QVERIFY(ui::itemOf(st.titleText)->sceneBoundingRect().bottom() <= ContactPanel::TabTop);
    }

    // A contact whose name fills the row: the name gives way, and the user id after it ends
    // before the ">" marker.
    void rendersALongContactName() {
        test::RouterFixture f;
        AppState& st = f.s;
        setlanguage(st);
        setupcontactlist(st);
        setupContactScreens(st);
        st.loggedin = true;
        st.backgroundTab->show();
        navbuttonson(st, true);
        const QString nick = QStringLiteral("Maximilian Alexander Worthington-Smythes");
        // Checks what the test is built on: a shorter name might fit into the row, and nothing
        // would have to give way.
        QCOMPARE(nick.size(), 40);
        st.dpclistControl.append(
            test::ContactRow(QStringLiteral("max_worthington"))
                .name(nick + QStringLiteral(" ( max_worthington )"))
                .status(QStringLiteral("1"))
                .with(contactfield::Sort, QStringLiteral("0") + nick)
                .with(contactfield::RName, nick)
                .with(contactfield::Pic, QStringLiteral("http://avatars.example/r/no-avatar2.jpg"))
                .with(contactfield::StatusText, QStringLiteral("Around"))
                .with(contactfield::LastCall, qint64(0))
                .with(contactfield::LastText, qint64(0)));
        navigateto(st, QStringLiteral("home"));
        showcontacts(st, QStringLiteral("CONTACTS"));
        f.fp.clock.advance(2500);
        f.stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.stage));
        f.stage.resize(480, 800);
        QTRY_COMPARE(f.stage.viewport()->size(), QSize(480, 800));
        const QImage shot = f.stage.viewport()->grab().toImage();
        QVERIFY(shot.save(shotPath(QStringLiteral("contactTab-long-name"))));

        ScrollListItem* row = st.contactList->item(0);
        QVERIFY(row->laidOut());
        // The rectangles of the name and the id are in the row's own coordinates, like the
        // marker's, so they can be compared directly.
        const ScrollListItem::NameLine line = row->nameLine();
        QVERIFY2(
            line.userId.right() < row->markerRect().left(),
            qPrintable(
                QStringLiteral("%1 %2").arg(line.userId.right()).arg(row->markerRect().left())));
        // The whole id fits: the name is what gave way.
        QCOMPARE(line.userId.width(),
                 QFontMetrics(rowFont(16)).horizontalAdvance(QStringLiteral("max_worthington")));
        // Name first, then the id, with no overlap. The shown text being shorter than the full
        // name proves that the name was cut and did not just happen to fit.
        QVERIFY(line.name.right() < line.userId.left());
        QVERIFY(line.nameText.size() < row->displayName().size());
        // Nothing but white between the id and the marker in the row's picture.
        const QRect rowInScene(0, ContactPanel::ListTop, 480, 90);
        const QImage rowShot = shot.copy(rowInScene);
        int ink = 0;
        for (int y = line.userId.top(); y <= line.userId.bottom(); ++y)
            for (int x = line.userId.right() + 2; x < row->markerRect().left(); ++x)
                if (qGray(rowShot.pixel(x, y)) < 200)
                    ++ink;
        QCOMPARE(ink, 0);
    }

    // The Groups screen under its title bar, with a name too long for the row: the name ends
    // before the buttons, and the buttons stand clear of the edge.
    void rendersTheGroupsScreenWithALongName() {
        test::RouterFixture f;
        AppState& st = f.s;
        setlanguage(st);
        setupgroups(st);
        st.loggedin = true;
        st.backgroundTab->show();
        navbuttonson(st, true);
        const QString name = QStringLiteral("Climbing club with a very long name 2026");
        QCOMPARE(name.size(), 40);
        navigateto(st, QStringLiteral("groups"));
        // The answer is handed over once the screen is open. The group with the long name comes
        // first, which makes it row 0, the row examined below.
        gotgroupsSuccess(st, QStringLiteral("<g><group gid=\"7\" gname=\"") + name +
                                 QStringLiteral("\" num=\"3\" memunames=\"ann bob \"/>"
                                                "<group gid=\"8\" gname=\"Family\" num=\"2\" "
                                                "memunames=\"cat \"/></g>"));
        f.fp.clock.advance(2500);
        f.stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.stage));
        f.stage.resize(480, 800);
        QTRY_COMPARE(f.stage.viewport()->size(), QSize(480, 800));
        const QImage shot = f.stage.viewport()->grab().toImage();
        QVERIFY(shot.save(shotPath(QStringLiteral("groupTab-long-name"))));

        // The title bar shows above the panel, as on the contacts and Recents screens.
        QVERIFY(ui::isShown(st.titleText));
        QCOMPARE(st.titleText->text(), QStringLiteral("Groups"));
        // Equal or lower would let the groups panel cover the title, which stands on the stage as
        // an item of its own.
        QVERIFY(ui::itemOf(st.titleText)->zValue() > ui::itemOf(st.groupTab)->zValue());
        // The three controls at the top of the panel have to start at or below the lower edge of
        // the title bar, or it would cover them.
        for (QWidget* w : std::initializer_list<QWidget*>{st.groupTab->newSel, st.groupTab->callSel,
                                                          st.groupTab->manage})
            QVERIFY2(w->geometry().top() >= ui::itemOf(st.titleText)->sceneBoundingRect().bottom(),
                     qPrintable(w->objectName()));
        ScrollListItemGroups* row = st.groupList->item(0);
        QVERIFY(row->nameRect().right() < row->chatRect().left());
        QVERIFY(row->nameRect().right() < row->postRect().left());
        QVERIFY(row->chatRect().right() < 480 - 5);
        // Measured with the font of the row's name, since the rectangle alone does not show
        // whether the letters fit in it. The next check makes sure that the name was really
        // shortened, so the comparison is not passed by a name that fits anyway.
        QVERIFY(QFontMetrics(rowFont(26, true)).horizontalAdvance(row->shownName()) <=
                row->nameRect().width());
        QVERIFY(row->shownName() != row->name());
    }

    // The empty-contacts screen over the contacts screen.
    void rendersTheGroupScreens_data() {
        // Panel name, row name and picture name are the same here. The rows go through the list of
        // groups, managing one, making a new one and posting to one.
        QTest::addColumn<QString>("panel");
        QTest::newRow("groupTab") << "groupTab";
        QTest::newRow("groupManageTab") << "groupManageTab";
        QTest::newRow("groupNewTab") << "groupNewTab";
        QTest::newRow("groupPostTab") << "groupPostTab";
    }
    void rendersTheGroupScreens() {
        QFETCH(QString, panel);
        setStartValues(*s);
        setupgroups(*s);
        setupmanagegroups(*s);
        setupnewgroup(*s);
        setuppostgroups(*s);
        // Three contacts for the member lists. Their ids match the member names in the groups
        // answer below: ann and bob belong to Team, cat to Family.
        for (const char* user : {"ann", "bob", "cat"}) {
            Record contact;
            contact.set(contactfield::RUserName, QString::fromLatin1(user));
            contact.set(contactfield::label, QString::fromLatin1(user).toUpper());
            contact.set(contactfield::Sort, QStringLiteral("0") + QString::fromLatin1(user));
            s->dpclistControl.append(contact);
        }
        opengroups(*s);
        gotgroupsSuccess(
            *s,
            QStringLiteral("<g><group gid=\"7\" gname=\"Team\" num=\"3\" memunames=\"ann bob \"/>"
                           "<group gid=\"8\" gname=\"Family\" num=\"2\" memunames=\"cat \"/></g>"));
        // The list of groups is loaded for each of the rows, and the branches go on from there.
        // groupTab needs no branch, as the list itself is its screen.
        if (panel == QLatin1String("groupManageTab")) {
            s->selgroupname = QStringLiteral("Team");
            openmanagegroups(*s, QStringLiteral("7"));
            gotgroupdetailSuccess(*s, QStringLiteral("<m><member pid=\"1\" pname=\"bob\"/></m>"));
        } else if (panel == QLatin1String("groupNewTab")) {
            // Called without a group id, which opens the screen for a new group; the branch above
            // passes an id to manage an existing one.
            openmanagegroups(*s);
            s->groupNewTab->groupname->setText(QStringLiteral("Hikers"));
        } else if (panel == QLatin1String("groupPostTab")) {
            openpostgroups(*s, QStringLiteral("7"), QStringLiteral("Team"), QStringLiteral("3"),
                           QStringLiteral("ann bob "));
            s->groupPostTab->msg->setText(QStringLiteral("See you at eight"));
        }
        QImage shot;
        shoot(shot);
        // When shoot fails it returns without filling shot. The null image then counts 0 colours,
        // so this check fails as well and no picture is saved.
        QVERIFY2(colourCount(shot) > 2, "the screen came out blank");
        QVERIFY(shot.save(shotPath(panel)));
    }

    // A live group chat with own and others' lines, a picture and a video; and its more panel.
    void rendersTheGroupChat_data() {
        QTest::addColumn<bool>("more");
        QTest::newRow("groupChatTab") << false;
        QTest::newRow("groupMoreTab") << true;
    }
    void rendersTheGroupChat() {
        QFETCH(bool, more);
        setStartValues(*s);
        s->user = QStringLiteral("me");
        setupgroups(*s);
        setuppostgroups(*s);
        setupchatgroups(*s);
        loadsmileys(*s);
        loadanimotes(*s);
        s->animator->setSpeed(0);
        s->backgroundTab->show();
        GroupChatPanel* p = s->groupChatTab;
        p->gname->setText(QStringLiteral("Climbers"));
        p->mem->setText(QStringLiteral("4 members"));
        p->groupdate->setText(QStringLiteral("5 December 2025"));
        ui::show(p);
        ui::raise(p);
        newGroupChatColumn(*s);
        QImage picture(360, 170, QImage::Format_RGB32);
        // A colour gradient, so that scaling and cropping can be seen in the saved picture. The
        // hue has to stay below 360: the largest value here is 359 / 2 + 169 = 348, and the
        // remainder keeps it valid for larger pictures too.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixelColor(x, y, QColor::fromHsv((x / 2 + y) % 360, 150, 230));
        addchatconmsg(*s, QStringLiteral("bob"), QStringLiteral("Who is in for Saturday? :)"), "I",
                      "TEXT");
        addchatconmsg(*s, QStringLiteral("me"),
                      QStringLiteral("Count me in, details at www.example.org ;)"), "O", "TEXT");
        addchatconmsg(*s, QStringLiteral("cat"), QStringLiteral("https://m.example/p.jpg"), "I",
                      "PIC", picture);
        addchatconmsg(*s, QStringLiteral("me"),
                      QStringLiteral("<vid>https://m.example/v.flv</vid>"), "O", "VID");
        addchatconmsg(*s, QStringLiteral("cat"), QStringLiteral("<b>as typed</b> & (B) (D) :D"),
                      "I", "TEXT");
        // The plain row shows the beginning of the chat and the row with the more panel its end,
        // so the two pictures together cover more of the bubbles than one could.
        p->imOutput->setScrollPosition(more ? p->imOutput->maxScrollPosition() : 0);
        p->msg->setText(QStringLiteral("See you there"));
        if (more)
            opengroupmore(*s);
        fp->clock.advance(1100);
        // Handles the events that the clock's timers and the new bubbles have left in the queue
        // before the picture is taken.
        QCoreApplication::processEvents();
        QImage shot;
        shoot(shot);
        QVERIFY2(colourCount(shot) > 16, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QString::fromLatin1(QTest::currentDataTag()))));
    }

    // The Recents with three conversations, the call history, and the delete screen with two
    // lines ticked by hand.
    void rendersTheRecents_data() {
        QTest::addColumn<QString>("view");
        QTest::newRow("recentsChats") << "chats";
        QTest::newRow("recentsCalls") << "calls";
        QTest::newRow("logsdeleteTab") << "delete";
    }
    void rendersTheRecents() {
        QFETCH(QString, view);
        test::RouterFixture f;
        AppState& st = f.s;
        setlanguage(st);
        // The clock is pinned to one moment. The dates in the log lines and calls below and the
        // file times are all chosen to fit it.
        f.fp.clock.setNow(QDateTime(QDate(2025, 12, 5), QTime(9, 5)));
        st.user = QStringLiteral("me");
        // Set before the logs are written, because encryptLogLine works with the state.
        st.mkey = QStringLiteral("me-own-key-of-thirty-seven-characters");
        st.loggedin = true;
        st.netconnected = true;
        st.chloadedinit = true; // no call-history load from the chats
        st.backgroundTab->show();
        navbuttonson(st, true);
        const QList<QColor> faces = {QColor(0xE0, 0x90, 0x40), QColor(0x40, 0x90, 0xE0),
                                     QColor(0x60, 0xB0, 0x60)};
        for (const char* user : {"alice", "bob", "carol"}) {
            const QString name = QString::fromLatin1(user);
            // Each avatar in the cache on disk, a face of its own colour.
            const QString pic =
                QStringLiteral("https://a.example/avatars/") + name + QStringLiteral(".png");
            QImage face(64, 64, QImage::Format_ARGB32);
            // The number of contacts so far picks the colour: it is 0, 1 and 2 in the three
            // rounds, so each face is different.
            face.fill(faces.value(int(st.dpclistControl.length()) % 3));
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            face.save(&buffer, "PNG");
            // Stored under the path that avatarCachePath gives for the address, so the picture is
            // found on disk without a server.
            QVERIFY(f.fp.files.write(FileStore::Root::AppStorage, avatarCachePath(pic), png));
            // The length of the name ends the phone number. alice has five letters and gets
            // 15550005, the number in the oldest entry of the call history below.
            st.dpclistControl.append(
                Record{{contactfield::RUserName, name},
                       {contactfield::Pic, pic},
                       {contactfield::Name, name.left(1).toUpper() + name.mid(1) +
                                                QStringLiteral(" Example (") + name + u')'},
                       {contactfield::PhoneNumber,
                        QStringLiteral("1555000") + QString::number(name.size())}});
        }
        // Writes one conversation as a log file and gives it an age. A failed QVERIFY in here
        // returns from the lambda only, but it still marks the test as failed.
        const auto writeLog = [&](const QString& peer, const QStringList& lines, int minutesAgo) {
            QStringList enc;
            // Each line is encrypted by itself, and a leading <unread> stays readable in front of
            // it. The marker has 8 characters, so mid(8) is the text after it.
            for (const QString& line : lines)
                enc.append(line.startsWith(QLatin1String("<unread>"))
                               ? QStringLiteral("<unread>") + encryptLogLine(st, line.mid(8))
                               : encryptLogLine(st, line));
            const QString path = QStringLiteral("Quomar/logs/me/") + peer + QStringLiteral(".log");
            QVERIFY(f.fp.files.write(FileStore::Root::AppStorage, path, enc.join(u'\n').toUtf8()));
            QFile file(f.fp.files.absolutePath(FileStore::Root::AppStorage, path));
            QVERIFY(file.open(QIODevice::ReadWrite));
            // The file gets a time in the past by the fake clock, which setFileTime can do only on
            // an open file. The calls below pass 3, 900 and 6000 minutes, so the logs are 3
            // minutes, 15 hours and 100 hours old.
            QVERIFY(file.setFileTime(f.fp.clock.now().addSecs(-60 * minutesAgo),
                                     QFileDevice::FileModificationTime));
        };
        writeLog(QStringLiteral("alice"),
                 {QStringLiteral("me: (at 5-DEC-25 8:30) Are we still on for tonight?"),
                  QStringLiteral("<unread>alice (at 5-DEC-25 9:01) Yes! Seven at the usual place"),
                  QStringLiteral("<unread>alice (at 5-DEC-25 9:02) Bring the tickets please")},
                 3);
        writeLog(QStringLiteral("bob"),
                 {QStringLiteral("bob: (at 4-DEC-25 18:00) Here is the clip"),
                  QStringLiteral("me: (at 4-DEC-25 18:10) Thanks, watching it now")},
                 900);
        writeLog(QStringLiteral("carol"),
                 {QStringLiteral("carol (at 1-DEC-25 10:00) see you<vid>https://m/v.flv</vid>")},
                 6000);
        // The logs are on disk by now, which the drawing of the chats list depends on.
        setupcallhistory(st);
        setupRecents(st);
        drawchatslist(st);
        drawcallslist(st);
        setuplogdelete(st);
        applyCaptions(st);
        navigateto(st, QStringLiteral("callhistory"));
        // The chats view has no branch, as it is what the router opens. The calls view needs both
        // the marker moved and the choice set.
        if (view == QLatin1String("calls")) {
            moveLogsActSelection(st, QStringLiteral("CALLS"));
            setrecentschoice(st, QStringLiteral("calls"));
            QVERIFY(loadcallhistlist(
                st,
                QStringLiteral("<callhistory>"
                               "<chrec id=\"3\" chfnumber=\"me\" chtnumber=\"alice\" "
                               "chdate=\"Dec 5 2025 8:40\" chduration=\"75\" chstatus=\"JCALL\" />"
                               "<chrec id=\"2\" chfnumber=\"me\" chtnumber=\"bob\" "
                               "chdate=\"Dec 4 2025 19:02\" chduration=\"45\" chstatus=\"VCALL\" />"
                               "<chrec id=\"1\" chfnumber=\"me\" chtnumber=\"15550005\" "
                               "chdate=\"Dec 3 2025 12:15\" chduration=\"320\" chstatus=\"O\" />"
                               "</callhistory>")));
        }
        f.fp.clock.advance(2500); // the fade-in and the marker's slide
        if (view == QLatin1String("delete")) {
            openlogdelete(st, QStringLiteral("alice"));
            // Two boxes ticked as the user does: a hold in the box column.
            for (int row : {0, 2}) {
                // Rows are 90 high and y is the middle of one: 45 for row 0 and 225 for row 2. x =
                // 440 is in the column of the boxes at the right. alice has three lines, so row 2
                // is the last.
                const QPoint at(440, row * 90 + 45);
                QTest::mousePress(st.msgList, Qt::LeftButton, {}, at);
                // The time between press and release is what makes this a hold. It has to pass on
                // the fake clock, since the list does not follow real time.
                f.fp.clock.advance(200);
                QTest::mouseRelease(st.msgList, Qt::LeftButton, {}, at);
            }
        }
        f.stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.stage));
        f.stage.resize(480, 800);
        QTRY_COMPARE(f.stage.viewport()->size(), QSize(480, 800));
        const QImage shot = f.stage.viewport()->grab().toImage();
        QVERIFY2(colourCount(shot) > 16, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QString::fromLatin1(QTest::currentDataTag()))));
    }

    // The empty-contacts screen over the contacts screen.
    void rendersTheNoContactsScreen() {
        test::RouterFixture f;
        AppState& st = f.s;
        setlanguage(st);
        setupcontactlist(st);
        setupContactScreens(st);
        st.loggedin = true;
        st.backgroundTab->show();
        navbuttonson(st, true);
        navigateto(st, QStringLiteral("home"));
        // No contact was added, so this draws an empty list. The panel that stands for it is shown
        // by hand below.
        cleanandredrawcontactlist(st);
        f.fp.clock.advance(2500);
        ui::show(st.noContactsTab);
        ui::raise(st.noContactsTab);
        f.stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.stage));
        f.stage.resize(480, 800);
        QTRY_COMPARE(f.stage.viewport()->size(), QSize(480, 800));
        const QImage shot = f.stage.viewport()->grab().toImage();
        QVERIFY2(colourCount(shot) > 16, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QStringLiteral("noContactsTab"))));

        NoContactsPanel* p = st.noContactsTab;
        const QList<QWidget*> controls = {p->close,       p->title1, p->title2, p->search,
                                          p->invitetitle, p->share,  p->ozlet,  p->phone};
        for (int i = 0; i < controls.size(); ++i) {
            QVERIFY2(QRect(0, 0, 480, 800).contains(controls[i]->geometry()),
                     qPrintable(controls[i]->objectName()));
            // The list mixes labels and buttons, so both casts are tried. A control that is
            // neither would leave button null and must not be added to the list without changing
            // the next check.
            const auto* label = qobject_cast<const ui::Label*>(controls[i]);
            const auto* button = qobject_cast<const ui::Button*>(controls[i]);
            QVERIFY2(!(label ? label->text() : button->caption()).isEmpty(),
                     qPrintable(controls[i]->objectName()));
            // Starting at i + 1 compares each pair once and never a control with itself.
            for (int j = i + 1; j < controls.size(); ++j)
                QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                         qPrintable(controls[i]->objectName() + QLatin1Char('/') +
                                    controls[j]->objectName()));
        }
    }

    // The sign-up, activation and own-number screens: every named control inside the window, the
    // shown ones clear of one another.
    void accountScreensControls_data() {
        QTest::addColumn<QString>("panel");
        // Names of the controls that have to be on show. Controls of the panel that are not listed
        // may be hidden, and they are only checked for lying inside the window.
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("sign-up") << QStringLiteral("RegisterTab")
                                 << QStringList{"aboutTitleTxt", "rtitle",       "rusernameTxt",
                                                "rusername",     "rpasswordTxt", "rpassword",
                                                "actCode2Txt",   "remail",       "actCodeTxt",
                                                "rnumber",       "licenseTxt",   "license2Txt",
                                                "ButRRegister",  "ButRCancel"};
        QTest::newRow("activation") << QStringLiteral("activationTab")
                                    << QStringList{"pntitle", "pncap",     "actsentTxt", "anumber",
                                                   "ButOK",   "ButResend", "ButCancel"};
        QTest::newRow("own number")
            << QStringLiteral("phonenumberTab")
            << QStringList{"pntitle", "pncap", "pnumber", "ButSuggest", "ButCancel"};
        QTest::newRow("about") << QStringLiteral("aboutTab")
                               << QStringList{"aboutTitleTxt",       "versionTxt",
                                              "aboutCreditTxt1",     "aboutTxt",
                                              "InternalIPCap",       "ExternalIPCap",
                                              "aboutCreditTxt4",     "aboutHelpTitleTxt",
                                              "aboutHelpContentTxt", "aboutButEmailHelp",
                                              "aboutClose"};
        QTest::newRow("licence") << QStringLiteral("licenseTab")
                                 << QStringList{"licenseTxt", "licenseOK"};
    }
    void accountScreensControls() {
        QFETCH(QString, panel);
        QFETCH(QStringList, shown);
        fillLikeTheApp(panel);
        auto* p = stage->find<ui::ScreenPanel>(panel);
        QVERIFY(p != nullptr);
        // Children without a name, such as decoration, are passed over: they may reach past the
        // window's edge.
        for (QWidget* w : p->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!w->objectName().isEmpty())
                QVERIFY2(QRect(0, 0, 480, 800).contains(w->geometry()),
                         qPrintable(w->objectName()));
        }
        QList<QWidget*> controls;
        for (const QString& name : shown) {
            QWidget* w = p->findChild<QWidget*>(name);
            // A name that does not exist gives null, so this comes before the first use of the
            // control.
            QVERIFY2(w != nullptr, qPrintable(name));
            QVERIFY2(!w->isHidden(), qPrintable(name));
            controls.append(w);
        }
        // controls was filled in the order of shown, so the same index gives a control and its
        // name for the message.
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j)
                QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                         qPrintable(shown[i] + QLatin1String(" and ") + shown[j]));
    }

    // The chat with its bubbles, the composer grown, and each of its pop-ups open.
    void rendersTheChat_data() {
        QTest::addColumn<QString>("open");
        QTest::newRow("chat-bubbles") << "";
        QTest::newRow("chat-composer") << "composer";
        QTest::newRow("chat-menu") << "menu";
        QTest::newRow("chat-smileys") << "smileys";
        QTest::newRow("chat-media") << "media";
        QTest::newRow("chat-sharing") << "sharing";
        QTest::newRow("chat-queued") << "queued";
        QTest::newRow("chat-scrolled") << "scrolled";
    }
    void rendersTheChat() {
        QFETCH(QString, open);
        setStartValues(*s);
        s->user = QStringLiteral("me");
        s->wuser = QStringLiteral("alice");
        s->dpclistControl.append(test::ContactRow(QStringLiteral("alice")).version("5341"));
        setupIM(*s);
        setupnavbuttons(*s);
        navbuttonson(*s, true);
        setupChatPopups(*s);
        setupImScreen(*s);
        loadsmileys(*s);
        loadanimotes(*s);
        s->animator->setSpeed(0);
        s->backgroundTab->show();
        IMPanel* im = s->IMTab;
        im->show();
        im->IMwusr->setText(QStringLiteral("Alice Archer (alice)"));
        im->IMTitleTxt->setText(fixedtext::chatEncrypted);
        im->IMdate->setText(QStringLiteral("5 December 2025"));
        im->IMunread->setText(QStringLiteral("2 of yours unread"));
        newChatColumn(*s);

        const QDateTime now = fp->clock.now();
        // The messages are ten minutes old by the fake clock, written in the app's own date form.
        const QString date = getDate(*s, now.addSecs(-600));
        QImage picture(320, 200, QImage::Format_RGB32);
        // Here the sum can go past the last hue: at the lower right corner 319 + 199 = 518, which
        // the remainder brings back to 158.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixelColor(x, y, QColor::fromHsv((x + y) % 360, 160, 230));
        // A view without a parent, which holds a picture ready for the state's imuiloader so that
        // nothing has to be loaded.
        ui::ImageView loader;
        loader.setImage(picture);
        s->imuiloader = &loader;
        // An incoming text carries the sender and the time inside itself, in front of the words,
        // and goes with an empty date. The user's own texts and the media pass the date as an
        // argument.
        const QString in = QStringLiteral("alice: (at ") + date + QStringLiteral(") ");
        addimmsg(*s, in + QStringLiteral("Hi! Are you *coming* tonight? :)"), "I", QString(),
                 "TEXT", false);
        addimmsg(*s, QStringLiteral("Yes, see www.example.org for _directions_ ;)"), "O", date,
                 "TEXT", false);
        addimmsg(*s, in + QStringLiteral(":ani0004"), "I", QString(), "TEXT", false);
        addimmsg(*s, QStringLiteral("<pic>https://m.example/p.jpg</pic>"), "I", date, "PIC", false);
        addimmsg(*s, QStringLiteral("<vid>https://m.example/v.flv</vid>"), "O", date, "VID", false);
        addimmsg(*s, QStringLiteral("<aud>https://m.example/a.flv</aud>"), "I", date, "AUD", false);
        // Has the same kind of tag once escaped and once typed plainly, next to an ampersand and
        // smileys, to show in the picture how each of them comes out.
        addimmsg(*s, QStringLiteral("A &lt;b&gt; <b>literal</b> & (B) (D) :D"), "O", date, "TEXT",
                 false);
        fp->clock.advance(1100);
        QCoreApplication::processEvents();

        // The plain row matches none of these branches. The scrolled one does not either: it
        // compares pixels and so can only be handled once the window is up.
        if (open == QLatin1String("composer")) {
            im->IMmsg->setText(QStringLiteral(
                "A longer message that wraps over several lines of the composer so that it "
                "grows upwards over the bubbles"));
        } else if (open == QLatin1String("menu")) {
            s->IMTab->imOutput->setScrollPosition(0);
            openimpopup(*s, 1, 100, 260);
        } else if (open == QLatin1String("smileys")) {
            im->IMmsg->setText(QStringLiteral("hi"));
            opensmileyselect(*s);
        } else if (open == QLatin1String("media")) {
            openmediapopup(*s);
        } else if (open == QLatin1String("sharing")) {
            opensharingselect(*s);
        } else if (open == QLatin1String("queued")) {
            // Offline, the text waits in the queue: the clock in place of the ticks.
            s->netconnected = false;
            im->IMmsg->setText(QStringLiteral("Running late, there by eight"));
            sendim(*s);
            // Checked before the next line looks into the bubble.
            QVERIFY(s->imBox.last() != nullptr);
            QCOMPARE(s->imBox.last()->sendMark, ChatBubble::SendMark::Pending);
        }
        fp->clock.advance(1100);
        QCoreApplication::processEvents();

        stage->show();
        QVERIFY(QTest::qWaitForWindowExposed(stage));
        if (open == QLatin1String("scrolled")) {
            // Bubbles scrolled under the title do not show through it: its rows look as they do
            // with nothing under them.
            ui::TouchPane* pane = im->imOutput;
            // With at least 300 to scroll, going half way moves the bubbles by 150 or more. In a
            // shorter chat they might never get under the title, and the comparison would prove
            // nothing.
            QVERIFY(pane->maxScrollPosition() > 300);
            pane->setScrollPosition(0);
            const QRect title =
                stage->mapFromScene(ui::itemOf(im)->mapToScene(QRectF(im->titleBlock->geometry())))
                    .boundingRect()
                    .adjusted(0, 0, -1, -1); // the polygon's corners include the far edges
            // The first picture is taken at the top position and serves as the reference. The
            // images are compared pixel by pixel, so even a faint shimmer of a bubble through the
            // title fails.
            const QImage clear = stage->viewport()->grab().toImage().copy(title);
            pane->setScrollPosition(pane->maxScrollPosition() / 2);
            const QImage under = stage->viewport()->grab().toImage().copy(title);
            QCOMPARE(under, clear);
        }
        const QImage shot = stage->viewport()->grab().toImage();
        QVERIFY(colourCount(shot) > 16);
        QVERIFY(shot.save(shotPath(QString::fromLatin1(QTest::currentDataTag()))));
        // The loader is a local and dies with this function, so the state must not keep pointing
        // at it.
        s->imuiloader = nullptr;
    }

    // The private keyboard up over the chat, one key held down.
    void rendersTheKeyboardOverTheChat_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("held");
        // One row for each of three layouts, with a key that exists in it. The key is the one
        // shown pressed in the picture.
        QTest::newRow("keyboard-alphabets_lower") << KeyBoardTypes::ALPHABETS_LOWER << "g";
        QTest::newRow("keyboard-numeric") << KeyBoardTypes::NUMERIC << "$";
        QTest::newRow("keyboard-number_pad") << KeyBoardTypes::NUMBER_PAD << "5";
    }
    void rendersTheKeyboardOverTheChat() {
        QFETCH(QString, layout);
        QFETCH(QString, held);
        s->backgroundTab->show();
        s->IMTab->show();
        auto* input = new ui::TextInput(s->IMTab);
        input->setGeometry(64, 640, 352, 56);
        input->setText(QStringLiteral("See you at the station at half past"));
        stage->show();
        QVERIFY(QTest::qWaitForWindowExposed(stage));
        VirtualKeyBoard& vk = VirtualKeyBoard::getInstance(*s);
        vk.init(*stage);
        vk.target({input, QStringLiteral("PrivateKeys: Enter Message"), QStringLiteral("copied"),
                   layout});
        // A little longer than the slide takes, so that the keyboard stands in its final place and
        // the key's rectangle is right.
        fp->clock.advance(VirtualKeyBoard::SlideMs + 20);
        KeyBoardUI& view = vk.keyboard();
        const IKey* key = view.findKey(held);
        // findKey gives null for a key the layout does not have; the next line would follow that
        // pointer.
        QVERIFY(key != nullptr);
        const QPointF at = view.rectInView(*key).center();
        // A press with no release after it, so the key is still held down when the picture is
        // taken. It is sent to the keyboard itself and does not go through the stage.
        QMouseEvent press(QEvent::MouseButtonPress, at, view.mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &press);

        const QImage shot = stage->viewport()->grab().toImage();
        QVERIFY(colourCount(shot) > 16);
        // The keyboard's black block reaches the bottom edge.
        QCOMPARE(shot.pixelColor(2, 798), QColor(Qt::black));
        QVERIFY(shot.save(shotPath(QString::fromLatin1(QTest::currentDataTag()))));
    }

    // The contact actions over the contacts screen, for a contact online with a picture and
    // one offline without.
    void rendersTheContactActions_data() {
        QTest::addColumn<QString>("status");
        QTest::newRow("contactSelectTab-online") << QStringLiteral("1");
        QTest::newRow("contactSelectTab-offline") << QStringLiteral("0");
    }
    void rendersTheContactActions() {
        QFETCH(QString, status);
        AppState& st = *s;
        setStartValues(st);
        setupTextFormats(st);
        setupTints(st);
        setStartupTexts(st);
        setlanguage(st, QStringLiteral("EN"));
        setupnavbuttons(st);
        setupContactSelect(st);
        st.loggedin = true;
        navbuttonson(st, true);
        const bool online = status == QLatin1String("1");
        const QString user = online ? QStringLiteral("annlee") : QStringLiteral("bob_r");
        const QString pic = online ? st.avatarurlR + QStringLiteral("annlee.jpg")
                                   : st.avatarurl + QStringLiteral("no-avatar2.jpg");
        st.dpclistControl.append(test::ContactRow(user)
                                     .jovId(QStringLiteral("17"))
                                     .name(online ? QStringLiteral("Ann Lee ( annlee )")
                                                  : QStringLiteral("Bob Ray ( bob_r )"))
                                     .status(status)
                                     .with(contactfield::Pic, pic)
                                     .record());
        // A copy of the contact with the text about its last visit added. The full list keeps the
        // plain record, and the list on show gets the copy.
        Record row = st.dpclistControl.at(0);
        row.set(contactfield::Ago,
                online ? QStringLiteral("Just now") : QStringLiteral("3 days ago"));
        st.dpclist.append(row);
        // opencontactselect is not told which contact to take, so the row has to be bound and
        // selected before it is called.
        st.contactTab->clist->bind(&st.dpclist);
        st.contactTab->clist->setSelectedIndex(0);
        // Put into the cache in memory under the contact's own address, so no request is needed
        // and the picture is there at once.
        if (online)
            addImageToMemCache(st, pic, portrait(QColor(0x8E, 0xC5, 0xFC)));
        s->backgroundTab->show();
        navigateto(st, QStringLiteral("home"));
        opencontactselect(st);
        fp->clock.advance(2000);
        // The fade has to be complete, since a half transparent panel would change the colours
        // compared below.
        QCOMPARE(ui::itemOf(st.contactSelectTab)->alpha(), 1.0);

        QImage shot;
        shoot(shot);
        // A failed check in shoot returns from shoot only. Without this the test would go on with
        // a null image and report errors that only follow from the first one.
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(colourCount(shot) > 16, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QString::fromLatin1(QTest::currentDataTag()))));
        // The action icons are drawn (the Chat icon's disc).
        QCOMPARE(shot.pixelColor(62, 436), QColor(0x1E, 0x88, 0xE5));
        // Every caption is whole inside its control.
        for (ui::Label* l : st.contactSelectTab->findChildren<ui::Label*>()) {
            if (l->isHidden() || l->text().isEmpty())
                continue;
            // The room the wrapped text needs within the label's width. When the words take more
            // lines than fit, the rectangle is higher than the label: three lines of 20 need 60
            // and fail in a label of 40.
            const QRect need = l->fontMetrics().boundingRect(
                l->rect(), int(l->alignment()) | Qt::TextWordWrap, l->text());
            QVERIFY2(l->rect().contains(need), qPrintable(l->objectName()));
        }
    }

    // The contacts screen with four unread heads, one of them a stranger shown by name, and
    // the group head of an invitation.
    void rendersTheUnreadHeads() {
        AppState& st = *s;
        setStartValues(st);
        setupTextFormats(st);
        setupTints(st);
        setStartupTexts(st);
        setlanguage(st, QStringLiteral("EN"));
        setupnavbuttons(st);
        setupUheads(st);
        st.loggedin = true;
        st.active = true;
        navbuttonson(st, true);
        const QColor colours[] = {QColor(0xF2, 0xB0, 0x66), QColor(0x8E, 0xC5, 0xFC),
                                  QColor(0xB5, 0xE3, 0x9E)};
        int n = 0;
        // The first three are contacts with a cached picture. The fourth user added as a head
        // below is in no list, so only the name can be shown for it.
        for (const char* u : {"annlee", "bob_r", "carol99"})
            QVERIFY(addContactWithCachedPicture(st, *fp, QLatin1String(u), colours[n++]));
        st.guheadname = QStringLiteral("annlee");
        st.guheadid = QStringLiteral("g7");
        s->backgroundTab->show();
        navigateto(st, QStringLiteral("home"));
        for (const char* u : {"annlee", "bob_r", "carol99", "stranger5"})
            adduhead(st, QLatin1String(u));
        fp->clock.advance(2000);
        // Five heads close up left of the title bar's buttons.
        QCOMPARE(ui::itemOf(st.guhead1)->pos(), QPointF(0, 2));
        QCOMPARE(ui::itemOf(st.uhead.at(4))->pos(), QPointF(58, 2));

        QImage shot;
        shoot(shot);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(colourCount(shot) > 16, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QStringLiteral("unreadHeads"))));
        // The white ring stands around each picture, and the picture inside it.
        const QPoint ring(232 + 32, 2 + 32 - 33);
        QCOMPARE(shot.pixelColor(ring), QColor(Qt::white));
        // 12 across and 20 down in a head 64 wide match about (30, 50) in the portrait of 160.
        // That is left of the drawn face, which starts at 52, so the plain background colour has
        // to be there.
        QCOMPARE(shot.pixelColor(232 + 12, 2 + 20), colours[0]);
        // The group head shows its icon.
        QCOMPARE(shot.pixelColor(0 + 4, 2 + 32), QColor(0x1E, 0x88, 0xE5));
    }

    // With two unread heads and a notification on the contacts screen, the title bar's
    // buttons stay within reach: a click on the menu button opens the menu.
    void theTitleBarStaysWithinReachOfTheHeads() {
        test::RouterFixture f;
        AppState& st = f.s;
        setlanguage(st);
        setuppopupList(st);
        setupactivitybutton(st);
        setupUheads(st);
        st.loggedin = true;
        st.active = true;
        st.backgroundTab->show();
        navbuttonson(st, true);
        const QColor colours[] = {QColor(0xF2, 0xB0, 0x66), QColor(0x8E, 0xC5, 0xFC)};
        int n = 0;
        for (const char* u : {"annlee", "bob_r"})
            QVERIFY(addContactWithCachedPicture(st, f.fp, QLatin1String(u), colours[n++]));
        navigateto(st, QStringLiteral("home"));
        // Gives the activity button something to show; that it is visible is checked before the
        // heads are tested against it.
        addNotification(st, QStringLiteral("REQ"), QStringLiteral("carol99"),
                        QStringLiteral("carol99 wants to add you"), QStringLiteral(""),
                        QStringLiteral(""), QStringLiteral(""));
        for (const char* u : {"annlee", "bob_r"})
            adduhead(st, QLatin1String(u));
        f.fp.clock.advance(2500); // the fade-in and the heads' slide
        // Indexes 1 and 2 are the two contacts. The heads have to be up, or the test would show
        // nothing about what they cover.
        QVERIFY(st.uhead.at(1)->isVisible() && st.uhead.at(2)->isVisible());
        QVERIFY(f.shows(QStringLiteral("moreMenu")) && f.shows(QStringLiteral("ButActivity")));
        f.stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.stage));
        f.stage.resize(480, 800);
        QTRY_COMPARE(f.stage.viewport()->size(), QSize(480, 800));
        const QImage shot = f.stage.viewport()->grab().toImage();
        QVERIFY(shot.save(shotPath(QStringLiteral("unreadHeadsTitleBar"))));

        checkControlsInDesign(f.stage);
        if (QTest::currentTestFailed())
            return;
        const QPointF centre = ui::itemOf(st.moreMenu)->sceneBoundingRect().center();
        // Goes through the window at the button's place, so whatever lies on top there receives
        // it. A head over the button would take the click, and the menu would stay closed.
        QTest::mouseClick(f.stage.viewport(), Qt::LeftButton, {}, f.stage.mapFromScene(centre));
        f.fp.clock.advance(600); // the menu's slide
        QVERIFY(f.shows(QStringLiteral("popuplistmc")));
    }

    // The drawing board with two strokes, and its swatches and buttons.
    void rendersTheDrawingBoard() {
        setStartValues(*s);
        s->netconnected = true;
        s->user = QStringLiteral("me");
        s->wuser = QStringLiteral("alice");
        startdrawing(*s);
        opendrawing(*s);
        swatchClickHandler(*s, 9);
        // A stroke is startDraw, any number of drawLine calls and stopDraw. This one is a wave
        // from x = 60 to 380 that swings 60 up and down around y = 120.
        startDraw(*s, QPointF(60, 120));
        for (int i = 1; i <= 40; ++i)
            drawLine(*s, QPointF(60 + 8 * i, 120 + 60 * std::sin(i / 6.0)));
        stopDraw(*s);
        swatchClickHandler(*s, 1);
        startDraw(*s, QPointF(400, 300));
        // A curve that runs to the left and falls faster and faster: at i = 30 it ends at (100,
        // 600).
        for (int i = 1; i <= 30; ++i)
            drawLine(*s, QPointF(400 - 10 * i, 300 + i * i / 3.0));
        stopDraw(*s);
        // Two strokes lead to three entries, so one entry is there before the first stroke.
        QCOMPARE(s->drawingUndo.size(), 3);
        stage->show();
        QVERIFY(QTest::qWaitForWindowExposed(stage));
        stage->resize(480, 800);
        QTRY_COMPARE(stage->viewport()->size(), QSize(480, 800));
        const QImage shot = stage->viewport()->grab().toImage();
        QVERIFY2(colourCount(shot) > 16, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QStringLiteral("drawingTab"))));
    }

    // The viewer with a landscape picture lying across the window.
    void rendersTheViewerWithALandscapePicture() {
        setStartValues(*s);
        setupFullscreen(*s);
        s->fullscreenTab->show();
        // Twice as wide as high, in a window that is higher than wide. Red grows from left to
        // right and green from top to bottom, so the saved picture shows which way it was turned.
        // x / 4 and y / 2 both end at 249 and stay within a byte.
        QImage picture(1000, 500, QImage::Format_RGB32);
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 1000; ++x)
                picture.setPixel(x, y, qRgb(x / 4, y / 2, 160));
        fspicloadcomplete(*s, picture);
        stage->show();
        QVERIFY(QTest::qWaitForWindowExposed(stage));
        stage->resize(480, 800);
        QTRY_COMPARE(stage->viewport()->size(), QSize(480, 800));
        const QImage shot = stage->viewport()->grab().toImage();
        QVERIFY2(colourCount(shot) > 16, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QStringLiteral("fullscreenTab"))));
    }

    // The voice-call screen and the video call in both layouts, a minute into the call.
    void rendersTheCallScreens_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("version");
        QTest::newRow("callVoice") << QStringLiteral("jovjovIN") << QStringLiteral("5341");
        // The two video rows differ only in the other side's version. It decides which way round
        // the call screen is laid out, as the names of the rows say.
        QTest::newRow("callVideoPortrait")
            << QStringLiteral("videocallIN") << QStringLiteral("5341");
        QTest::newRow("callVideoLandscape")
            << QStringLiteral("videocallIN") << QStringLiteral("5334");
    }
    void rendersTheCallScreens() {
        QFETCH(QString, destination);
        QFETCH(QString, version);
        AppState& st = *s;
        setStartValues(st);
        setupTextFormats(st);
        setupTints(st);
        setStartupTexts(st);
        setlanguage(st, QStringLiteral("EN"));
        setupnavbuttons(st);
        setupjovjov(st);
        setupvideocall(st);
        setupCallScreens(st);
        st.loggedin = true;
        st.user = QStringLiteral("alice01");
        st.micAccess = true;
        st.dpclistControl.append(test::ContactRow(QStringLiteral("bob02"))
                                     .name(QStringLiteral("Bob Ray"))
                                     .jovId(QStringLiteral("2002"))
                                     .status(QStringLiteral("1"))
                                     .version(version)
                                     .with(contactfield::Platform, QStringLiteral("A"))
                                     .record());
        // The other party of the call, whose record was just added to the contact list. It has to
        // be known before the router opens the call.
        st.rwuser = QStringLiteral("bob02");
        // Two cameras, so the camera switch shows.
        fp->cameras.add(QStringLiteral("front0"), QStringLiteral("FRONT"));
        fp->cameras.add(QStringLiteral("back0"), QStringLiteral("BACK"));
        s->backgroundTab->show();
        navigateto(st, destination);
        const bool video = destination == QLatin1String("videocallIN");
        // Exactly one of the two flags may be set: the video one for a video call and the other
        // for a voice call.
        QCOMPARE(st.invcall, video);
        QCOMPARE(st.injjcall, !video);
        if (!video)
            st.jjTab->avatar->setImage(portrait(QColor(0x8E, 0xC5, 0xFC)));
        // callcount adds one second and writes the time, so 64 becomes 65, shown as 1:05.
        st.callcounter = 64;
        callcount(st);
        fp->clock.advance(2000);
        // The controls as a tap on the picture shows them, the camera switch among them.
        if (video) {
            // The toggle turns the controls over. When they are already showing, the first call
            // hides them and the second brings them back; when they are hidden, the second call
            // alone shows them. Both ways end with the controls on show.
            if (st.Endvcall->isVisible())
                videoCallControlToggle(st, true);
            videoCallControlToggle(st, true);
            QVERIFY(st.Switchcam->isVisible());
        }

        QImage shot;
        shoot(shot);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(colourCount(shot) > 8, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QString::fromLatin1(QTest::currentDataTag()))));
        checkControlsInDesign(*stage);
        if (!video) {
            QCOMPARE(st.jjTab->ccounter->text(), QStringLiteral("1:05 m:s"));
            QCOMPARE(st.jjTab->ccounterText->text(), QStringLiteral("INCALL"));
            QVERIFY(!st.jjTab->micOff->isVisible() && st.jjTab->micOn->isVisible());
            QVERIFY(st.jjTab->Endjjcall->isVisible());
            QCOMPARE(st.jjTab->Endjjcall->text(), QStringLiteral("End Call"));
            // The avatar is masked to a circle: the corner shows the screen, not the picture.
            const QPoint corner = ui::itemOf(st.jjTab)->mapToScene(QPointF(162, 162)).toPoint();
            QVERIFY(shot.pixelColor(corner) != QColor(0x8E, 0xC5, 0xFC));
        } else {
            QCOMPARE(st.VCallTitleTxt2->text(), QStringLiteral("bob02\nCall Time: 1:05 m:s"));
            QVERIFY(st.video_in->isVisible() && st.video_out->isVisible());
            QVERIFY(st.Endvcall->isVisible());
        }
    }

    // The incoming-call alert of a voice and of a video call, its pictures at rest.
    void rendersTheCallAlert_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("alertVoice") << QStringLiteral("jcall");
        QTest::newRow("alertVideo") << QStringLiteral("vcall");
    }
    void rendersTheCallAlert() {
        QFETCH(QString, kind);
        AppState& st = *s;
        setStartValues(st);
        setupTextFormats(st);
        setStartupTexts(st);
        setlanguage(st, QStringLiteral("EN"));
        setupCallMessage(st);
        st.loggedin = true;
        st.user = QStringLiteral("alice01");
        st.dpclistControl.append(test::ContactRow(QStringLiteral("bob02"))
                                     .name(QStringLiteral("Bob Ray"))
                                     .jovId(QStringLiteral("2002"))
                                     .status(QStringLiteral("1"))
                                     .record());
        const bool video = kind == QLatin1String("vcall");
        // The caller and the prompt are put into the state first. The text checked at the end is
        // the one that activityPrompt made for the kind of call.
        st.butactid = QStringLiteral("bob02");
        st.butactmsg = activityPrompt(st, video ? ActivityKind::Vcall : ActivityKind::Jcall,
                                      QStringLiteral("bob02"));
        s->backgroundTab->show();
        opencallmessagetab(st, kind);
        CallMessagePanel* p = st.callMessageTab;
        p->avatar->setImage(portrait(QColor(0x8E, 0xC5, 0xFC)));
        // Long enough for the moving pictures of the alert to come to rest. Their end positions
        // are compared with the panel's constants at the end.
        fp->clock.advance(6000);

        QImage shot;
        shoot(shot);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(colourCount(shot) > 8, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QString::fromLatin1(QTest::currentDataTag()))));
        QCOMPARE(p->msg->text(), video ? QStringLiteral("Incoming video call from bob02, answer?")
                                       : QStringLiteral("Incoming call from bob02, answer?"));
        QCOMPARE(p->videocall1->isVisible(), video);
        QCOMPARE(p->voicecall1->isVisible(), !video);
        QCOMPARE(p->answer->caption(), QStringLiteral("Answer"));
        // Turns a point inside a control into a pixel: first to the panel, then to the scene. The
        // result is a pixel position because the window has the size of the design.
        const auto at = [&](QWidget* w, int x, int y) {
            return shot.pixelColor(ui::itemOf(p)->mapToScene(w->mapTo(p, QPoint(x, y))).toPoint());
        };
        // The caller's picture is masked to a circle; Answer is green with its white caption
        // beside; Decline white.
        QVERIFY(at(p->avatar, 2, 2) != QColor(0x8E, 0xC5, 0xFC));
        QCOMPARE(at(p->avatar, 30, 80), QColor(0x8E, 0xC5, 0xFC));
        QCOMPARE(at(p->answer, 12, 36), QColor(0x2E, 0x9E, 0x44));
        QCOMPARE(at(p->cancel, 12, 36), QColor(Qt::white));
        // The pictures are back in their places.
        QCOMPARE(p->voicecall1->pos(),
                 QPoint(CallMessagePanel::kPicture1X, CallMessagePanel::kPictureY));
        QCOMPARE(p->videocall2->pos(),
                 QPoint(CallMessagePanel::kPicture2X, CallMessagePanel::kPictureY));
    }

    // The conference screen while the owner chooses members, and on the joiner's phone.
    void rendersTheConferenceScreen_data() {
        QTest::addColumn<bool>("joining");
        QTest::newRow("conferenceChoosing") << false;
        QTest::newRow("conferenceJoining") << true;
    }
    void rendersTheConferenceScreen() {
        QFETCH(bool, joining);
        AppState& st = *s;
        setStartValues(st);
        setupTextFormats(st);
        setupTints(st);
        setStartupTexts(st);
        setlanguage(st, QStringLiteral("EN"));
        setupnavbuttons(st);
        setupjovjov(st);
        setupvideocall(st);
        setupCallScreens(st);
        st.loggedin = true;
        st.netconnected = true;
        st.user = QStringLiteral("alice01");
        // Nothing answers here: the keepalive is refused at once.
        st.confurl = QStringLiteral("http://127.0.0.1:1/");
        for (const char* name : {"Ann Lee", "Ben Okafor", "Cat Ruiz", "Dan Wu"}) {
            const QString label = QString::fromLatin1(name);
            // The first word in small letters becomes the user id, so Ann Lee gives ann. The
            // length of the name serves as a number for the contact; 7, 10, 8 and 6 are all
            // different.
            const QString user = label.section(u' ', 0, 0).toLower();
            st.dpclistControl.append(test::ContactRow(user)
                                         .name(label)
                                         .jovId(QString::number(label.size()))
                                         .status(QStringLiteral("1"))
                                         .version(QStringLiteral("5341"))
                                         .with(contactfield::Sort, label)
                                         .with(contactfield::label, label + QStringLiteral(" (") +
                                                                        user + QStringLiteral(")"))
                                         .record());
        }
        s->backgroundTab->show();
        JjconPanel* p = st.jjconTab;
        if (joining) {
            st.contype = QStringLiteral("VOICE");
            st.confid = QStringLiteral("c7");
            showJoiningConference(st);
            // Makes this phone a joiner and not the owner, and has to be set before the call
            // starts.
            st.myconference = false;
            startjjcon(st);
            // 65 seconds of the call, which the counter has to show as 1:05 at the end.
            fp->clock.advance(65000);
        } else {
            openconcall(st);
            // Ticks the second member of the list, so the picture shows both a chosen row and ones
            // that are not.
            st.dpglist.setField(1, memberfield::checked, true);
        }

        QImage shot;
        shoot(shot);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(colourCount(shot) > 8, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QString::fromLatin1(QTest::currentDataTag()))));
        checkControlsInDesign(*stage);
        QCOMPARE(p->groupName->text(), joining ? QStringLiteral("Joining group call")
                                               : QStringLiteral("Choose members to call"));
        QCOMPARE(p->StartCall->isVisible(), !joining);
        QCOMPARE(p->bar2->isVisible(), !joining);
        QCOMPARE(p->Endjjcall->isVisible(), joining);
        QCOMPARE(p->micOn->isVisible(), joining);
        QVERIFY(!p->Close->isVisible());
        QVERIFY(!p->secureIcon->isVisible());
        // On the joiner's phone the list of members may never have been made, so the pointer is
        // tested before it is followed. A missing list counts as not visible.
        QCOMPARE(st.groupManageList != nullptr && st.groupManageList->isVisible(), !joining);
        if (joining)
            QCOMPARE(p->ccounter->text(), QStringLiteral("1:05 m:s"));
    }

    // A voice conference of five on the conference screen (four tiles, the lamps of three
    // lit), and a video conference of four on the video layer (three cells).
    void rendersTheConference_data() {
        QTest::addColumn<QString>("contype");
        // The number of other members. The user is one more, which makes five in the voice
        // conference and four in the video one.
        QTest::addColumn<int>("others");
        QTest::newRow("conferenceVoice") << QStringLiteral("VOICE") << 4;
        QTest::newRow("conferenceVideo") << QStringLiteral("VIDEO") << 3;
    }
    void rendersTheConference() {
        QFETCH(QString, contype);
        QFETCH(int, others);
        test::FakeMediaServer media;
        // The address of the local server has to be in the settings before connectnc looks for a
        // media server.
        fp->settings.setHost(Settings::Role::Media, QStringLiteral("127.0.0.1"), media.port(),
                             8443);
        AppState& st = *s;
        setStartValues(st);
        setupTextFormats(st);
        setupTints(st);
        setStartupTexts(st);
        setlanguage(st, QStringLiteral("EN"));
        setupnavbuttons(st);
        setupjovjov(st);
        setupvideocall(st);
        setupConferenceMedia(st);
        setupCallScreens(st);
        st.loggedin = true;
        st.user = QStringLiteral("alice01");
        st.streamout = QStringLiteral("1001");
        st.micAccess = true;
        const QStringList names{QStringLiteral("bob02"), QStringLiteral("carol03"),
                                QStringLiteral("dave04"), QStringLiteral("erin05")};
        // Entry 0 stays empty, so that the members are at 1 to 4, the same numbers that
        // gconfparton takes.
        st.cptyid = QStringList{QString()};
        for (int k = 0; k < 4; ++k) {
            const QString id = QString::number(2002 + k);
            st.dpclistControl.append(test::ContactRow(names[k])
                                         .name(names[k])
                                         .jovId(id)
                                         .status(QStringLiteral("1"))
                                         .version(QStringLiteral("5341"))
                                         .with(contactfield::Platform, QStringLiteral("P"))
                                         .record());
            // An entry is the number and the name with two bars between them, such as 2002||bob02.
            // Places with no member get an empty text, so the list has five entries in both rows.
            st.cptyid << (k < others ? id + QStringLiteral("||") + names[k] : QString());
        }
        // Kept aside and put back after startjjcon, so the roster is right whatever starting the
        // conference did to the list.
        const QStringList roster = st.cptyid;
        st.confid = QStringLiteral("c77");
        st.contype = contype;
        st.netconnected = true;
        // Nothing answers here: the keepalive is refused at once.
        st.confurl = QStringLiteral("http://127.0.0.1:1/");
        s->backgroundTab->show();
        const bool video = contype == QLatin1String("VIDEO");
        showJoiningConference(st);
        startjjcon(st);
        // The roster of a keepalive answer, secure, and the media server it names.
        st.cptyid = roster;
        st.numinconf = others;
        st.securecall = true;
        st.jjconTab->groupName->setText(QStringLiteral("5 members in call"));
        connectnc(st, QString());
        // The connection is a real one on this machine, so it takes real time and a running event
        // loop. The null test comes first because the stream does not exist until the connection
        // has made it.
        QTRY_VERIFY(st.nsout != nullptr && st.nsout->isOpen());
        const QList<QColor> tints{QColor(0x8E, 0xC5, 0xFC), QColor(0xF7, 0xB2, 0x8C),
                                  QColor(0xA8, 0xE0, 0x9A), QColor(0xD8, 0xB4, 0xF0)};
        const QList<VideoView*> cells{st.video_in_1, st.video_in_2, st.video_in_3, st.video_in_4};
        for (int k = 0; k < others; ++k) {
            if (video) {
                // What the cells show once pictures arrive.
                cells[k]->showFrame(portrait(tints[k]).scaled(240, 400));
                cells[k]->show();
            } else {
                st.jjconTab->avatar[k]->setImage(portrait(tints[k]));
                // Parties count from 1 while k counts from 0. Only the third one, k = 2, gets
                // false, so three lamps are lit and one is not.
                gconfparton(st, k + 1, k != 2);
            }
        }
        if (video)
            st.video_out->showFrame(portrait(QColor(0xFF, 0xE0, 0x90)));
        fp->clock.advance(1000);
        st.jjconTab->ccounter->setText(QStringLiteral("1:05 m:s"));

        QImage shot;
        shoot(shot);
        // Saved before the controls are checked, so that there is a picture to look at when one of
        // the checks fails.
        if (!QTest::currentTestFailed())
            QVERIFY(shot.save(shotPath(QString::fromLatin1(QTest::currentDataTag()))));
        checkControlsInDesign(*stage);
        // The streams and then the connection are closed before the test can return on a failure.
        // The media server is a local and goes with this function, while the state lives on until
        // cleanup. The loop runs over the addresses of the fields, so dropStream gets the fields
        // themselves and not copies.
        for (rtmp::MediaStream** stream : {&st.ns1, &st.ns2, &st.ns3, &st.ns4, &st.nsout})
            dropStream(*stream);
        closenc(st);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(colourCount(shot) > 8, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QString::fromLatin1(QTest::currentDataTag()))));
        if (video) {
            // The cells' backgrounds, side by side over the top half.
            QCOMPARE(shot.pixelColor(15, 25), tints[0]);
            QCOMPARE(shot.pixelColor(255, 25), tints[1]);
            QCOMPARE(shot.pixelColor(15, 425), tints[2]);
            QVERIFY(st.Endvcall->isVisible() && st.video_out->isVisible());
        } else {
            // The voice row has four others, so each of the four tiles is in use. The lamp of the
            // third has to be off, with the picture for off in its place.
            for (int k = 0; k < 4; ++k) {
                QCOMPARE(st.jjconTab->user[k]->text(), names[k]);
                QVERIFY(st.jjconTab->bg[k]->isVisible());
                QCOMPARE(st.jjconTab->csOn[k]->isVisible(), k != 2);
                QCOMPARE(st.jjconTab->csOff[k]->isVisible(), k == 2);
            }
            QVERIFY(st.jjconTab->secureIcon->isVisible());
        }
    }

    // The PHONE tab with phone-book numbers and users found, the invite screen with its free
    // texts and the free-SMS picker with two rows checked.
    void rendersTheInvitations_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("phoneTab") << QStringLiteral("phoneTab");
        QTest::newRow("inviteTab") << QStringLiteral("inviteTab");
        QTest::newRow("inviteSMSTab") << QStringLiteral("inviteSMSTab");
    }
    void rendersTheInvitations() {
        QFETCH(QString, screen);
        AppState& st = *s;
        setStartValues(st);
        setupTextFormats(st);
        setupTints(st);
        setStartupTexts(st);
        setlanguage(st, QStringLiteral("EN"));
        setupnavbuttons(st);
        setupInviteScreens(st);
        st.loggedin = true;
        st.user = QStringLiteral("alice");
        navbuttonson(st, true);
        s->backgroundTab->show();
        navigateto(st, QStringLiteral("home"));
        // Three people with four numbers, one of them with two. The forms differ on purpose: with
        // country code, with and without brackets, with dashes, and with leading zeros.
        fp->phonebook.add(QStringLiteral("Pat O'Neil"),
                          {QStringLiteral("+1 (555) 201-3344"), QStringLiteral("555 201 9000")});
        fp->phonebook.add(QStringLiteral("Zed"), {QStringLiteral("0044 20 7946 0000")});
        fp->phonebook.add(QStringLiteral("adam"), {QStringLiteral("555-0142")});
        QWidget* shown = nullptr;
        if (screen == QLatin1String("phoneTab")) {
            st.tmpclist = readPhoneBookText(st);
            gotphonecontacts(st);
            gotuserlistphone(st, QStringLiteral("<users><user id=\"kim7\" nname=\"Kim\" "
                                                "pic=\"\"/></users>"));
            st.phoneList->show();
            // Four numbers from the phone book and one user found in the directory make five rows.
            QCOMPARE(st.phoneList->rowCount(), 5);
            shown = st.phoneList;
        } else if (screen == QLatin1String("inviteTab")) {
            st.inviteTab->show();
            ui::itemOf(st.inviteTab)->raiseToTop();
            smsfcSuccess(st, QStringLiteral("5"));
            shown = st.inviteTab;
        } else {
            st.inviteTab->show();
            // The count of free texts arrives before the picker opens. Three are free and two rows
            // get ticked below, so the choice stays inside the limit.
            smsfcSuccess(st, QStringLiteral("3"));
            openinvitesms(st);
            fp->clock.advance(1000);
            st.inviteSMSTab->smsmsg->setText(QStringLiteral("Join me on Ozlet!"));
            // 420 across is in the column of the boxes and 40 down is inside the row. Rows 0 and 3
            // are the first and the last of the four numbers.
            selectsmsfromlist(st, 0, 420, 40);
            selectsmsfromlist(st, 3, 420, 40);
            cleanandredrawsmslist(st);
            QCOMPARE(st.sendingto, 2);
            shown = st.inviteSMSTab;
        }
        fp->clock.advance(6000);

        QImage shot;
        shoot(shot);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(colourCount(shot) > 16, "the screen came out blank");
        QVERIFY(shot.save(shotPath(screen)));
        // Every caption is whole inside its control.
        for (ui::Label* l : shown->findChildren<ui::Label*>()) {
            if (l->isHidden() || l->text().isEmpty())
                continue;
            const QRect need = l->fontMetrics().boundingRect(
                l->rect(), int(l->alignment()) | Qt::TextWordWrap, l->text());
            QVERIFY2(l->rect().contains(need), qPrintable(l->objectName()));
        }
    }

    // The Recents, groups and picker lists with sample rows, each on its screen.
    void rendersTheRowLists_data() {
        QTest::addColumn<QString>("kind");
        // The kind goes to sampleRowList as it is and becomes part of the picture's name, so both
        // have to know the same words.
        for (const char* k : {"chats", "calls", "groups", "members", "logLines"})
            QTest::newRow(k) << QString::fromLatin1(k);
    }
    void rendersTheRowLists() {
        QFETCH(QString, kind);
        setStartValues(*s);
        test::SampleRowList sample = test::sampleRowList(*s, fp->files, kind);
        // Checked first, since the lines below use the list and its panel without asking again.
        QVERIFY(sample.list != nullptr);
        s->backgroundTab->show();
        sample.panel->show();
        sample.list->placeIn(sample.panel, 0, sample.y);
        QImage shot;
        shoot(shot);
        // Removed before the check for a failure, so the list is taken down on both ways out.
        sample.list->destroy();
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(colourCount(shot) > 16, "the screen came out blank");
        QVERIFY(shot.save(shotPath(QStringLiteral("list_") + kind)));
    }

private:
    // The avatar cache already holds the picture of pic, as an earlier pass left it.
    static bool cachePicture(FakePlatform& platform, const QString& pic, const QColor& colour) {
        // The bytes are PNG whatever the address ends in. The result is false when the file could
        // not be written, and the callers test it with QVERIFY.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        portrait(colour).save(&buffer, "PNG");
        return platform.files.write(FileStore::Root::AppStorage, avatarCachePath(pic), bytes);
    }
    // An online contact whose picture is in the avatar cache.
    static bool addContactWithCachedPicture(AppState& st, FakePlatform& platform,
                                            const QString& user, const QColor& colour) {
        // The same address goes into the contact and into the cache. They have to match, because
        // the cache's path is made from the address.
        const QString pic = st.avatarurlR + user + QStringLiteral(".jpg");
        st.dpclistControl.append(test::ContactRow(user)
                                     .name(user)
                                     .status(QStringLiteral("1"))
                                     .with(contactfield::Pic, pic)
                                     .record());
        return cachePicture(platform, pic, colour);
    }
    // A head-and-shoulders picture as the picture server would send one.
    static QImage portrait(const QColor& background) {
        // Most of the left and right edges and the upper corners keep the plain background.
        // Several tests read pixels there and compare them with the colour passed in, so the
        // shapes must not grow into those places.
        QImage picture(160, 160, QImage::Format_RGB32);
        picture.fill(background);
        QPainter paint(&picture);
        paint.setRenderHint(QPainter::Antialiasing);
        // darker(220) divides the brightness by 2.2, so a brightest part of 252 becomes about 114.
        // The figure stands out from any light background without a second colour to pass in.
        paint.setBrush(background.darker(220));
        paint.setPen(Qt::NoPen);
        paint.drawEllipse(QRectF(52, 26, 56, 62));
        // The shoulders reach down to 98 + 110 = 208, past the picture's height of 160, so the
        // lower part of the ellipse is cut off.
        paint.drawEllipse(QRectF(22, 98, 116, 110));
        return picture;
    }
    // Shows the stage at the size of the design, where one design unit is one pixel, and hands
    // back the picture. The result is a parameter because the checks inside return without a
    // value. On a failure shot stays as it was, so callers that go on to read pixels ask
    // QTest::currentTestFailed() first.
    void shoot(QImage& shot) {
        stage->show();
        QVERIFY(QTest::qWaitForWindowExposed(stage));
        stage->resize(480, 800);
        QTRY_COMPARE(stage->viewport()->size(), QSize(480, 800));
        shot = stage->viewport()->grab().toImage();
    }

    // What the app puts into a screen before it shows it.
    void fillLikeTheApp(const QString& panel) {
        // Comes first, so that the values set below are not overwritten by the general start
        // values.
        setStartValues(*s);
        s->myosversion = QStringLiteral("13");
        s->nettype = QStringLiteral("WiFi");
        s->externalIP = QStringLiteral("203.0.113.9");
        // Each branch makes just the calls that its panel needs. A panel named in none of them,
        // such as the login or the splash screen, is shown with the start values.
        if (panel == QLatin1String("RegisterTab")) {
            setupregisterscreen(*s);
            loadregister(*s);
        } else if (panel == QLatin1String("activationTab")) {
            s->activationTab->actsentTxt->setText(
                QStringLiteral("Activation code was sent by EMAIL.\nTo: alice@example.com"));
        } else if (panel == QLatin1String("aboutTab")) {
            loadabout(*s);
        } else if (panel == QLatin1String("licenseTab")) {
            setuplicense(*s);
        }
    }

    // Made by init and deleted by cleanup, so the three are valid only while a test function runs
    // and nothing may be kept in them from one row to the next.
    FakePlatform* fp = nullptr;
    AppState* s = nullptr;
    ui::Stage* stage = nullptr;
};

// Brings up a full application with widgets and windows, which the stage and the grabbed pictures
// need.
QTEST_MAIN(ScreensTest)
#include "screens_test.moc"
