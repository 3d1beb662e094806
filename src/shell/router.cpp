#include "shell/router.h"

#include <QEvent>
#include <QKeyEvent>

#include "calls/call_flow.h"
#include "calls/call_screens.h"
#include "calls/conference_media.h"
#include "contacts/avatars.h"
#include "contacts/contact_actions.h"
#include "contacts/contact_store.h"
#include "contacts/directory_search.h"
#include "contacts/invitations.h"
#include "contacts/unread_heads.h"
#include "link/info_screens.h"
#include "link/logout.h"
#include "link/notifications_list.h"
#include "link/password_screen.h"
#include "link/profile_screen.h"
#include "link/signup.h"
#include "media/attachments.h"
#include "media/drawing.h"
#include "media/fullscreen_viewer.h"
#include "media/nearby_map.h"
#include "media/received_files.h"
#include "messaging/chat_bubbles.h"
#include "messaging/chat_popups.h"
#include "messaging/chat_receive.h"
#include "messaging/group_chat.h"
#include "messaging/group_posts.h"
#include "messaging/groups.h"
#include "messaging/recents.h"
#include "model/contact_fields.h"
#include "platform/alerts.h"
#include "screens/about_panel.h"
#include "screens/activation_panel.h"
#include "screens/av_panel.h"
#include "screens/avmessage_panel.h"
#include "screens/callhistory_panel.h"
#include "screens/contact_panel.h"
#include "screens/contact_select_panel.h"
#include "screens/drawing_panel.h"
#include "screens/forgot_panel.h"
#include "screens/fullscreen_panel.h"
#include "screens/group_chat_panel.h"
#include "screens/group_manage_panel.h"
#include "screens/group_panel.h"
#include "screens/group_post_panel.h"
#include "screens/im_panel.h"
#include "screens/invite_panel.h"
#include "screens/invite_sms_panel.h"
#include "screens/jj_panel.h"
#include "screens/jjcon_panel.h"
#include "screens/jov_out_dial_panel.h"
#include "screens/jwc_panel.h"
#include "screens/license_panel.h"
#include "screens/location_panel.h"
#include "screens/login_panel.h"
#include "screens/logsdelete_panel.h"
#include "screens/media_popup_panel.h"
#include "screens/menu_panel.h"
#include "screens/message_panel.h"
#include "screens/network_contact_panel.h"
#include "screens/no_contacts_panel.h"
#include "screens/notification_panel.h"
#include "screens/options_panel.h"
#include "screens/password_panel.h"
#include "screens/phonecontact_panel.h"
#include "screens/popuplistmc_panel.h"
#include "screens/profile_panel.h"
#include "screens/recording_panel.h"
#include "screens/register_panel.h"
#include "screens/search_panel.h"
#include "screens/settings_panel.h"
#include "screens/sharing_select_panel.h"
#include "screens/smiley_panel.h"
#include "screens/sms_panel.h"
#include "screens/webview_panel.h"
#include "shell/app_state.h"
#include "shell/fade.h"
#include "shell/main_loop.h"
#include "shell/navbar.h"
#include "shell/text_table.h"
#include "shell/texts.h"
#include "shell/utils.h"
#include "ui/animator.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/stage.h"
#include "ui/text_input.h"
#include "ui/visibility.h"
#include "widgets/picker_rows.h"
#include "widgets/virtual_keyboard.h"

namespace ozlet {

namespace {

// Resting places of the screens the router moves. Panels are placed by their top-left corner
// and span the window, so the three home screens rest at the left edge.
constexpr qreal kContactsRestX = 0;
constexpr qreal kGroupsRestX = 0;
constexpr qreal kRecentsRestX = 0;
constexpr qreal kOptionsY = 170;
constexpr int kSettingsSlideMs = 1000;
constexpr int kExitDelayMs = 1500;

void setText(ui::Label* label, const QString& text) {
    if (label != nullptr)
        label->setText(text);
}

QDateTime wallNow(const AppState& s) {
    return s.platform.clock->now();
}

// The chat's peer label: display name, a blank and the user name in brackets.
QString peerLabel(AppState& s, const QString& user) {
    return getusername(s, user) + QStringLiteral(" (") + user + QStringLiteral(")");
}

// The first number a contact row has, in the order the phone screens prefer.
QString firstNumber(const Record& row) {
    for (const QString* field : {&contactfield::MobileNumber, &contactfield::PhoneNumber,
                                 &contactfield::OfficeNumber, &contactfield::HomeNumber}) {
        const QString n = row.str(*field);
        if (!n.isEmpty())
            return n;
    }
    return QStringLiteral("");
}

// A chat or call with the selected contact needs a row, and one that is neither a phone-book
// entry ("10") nor without presence.
bool refusedRow(int index, const Record& row) {
    if (index < 0)
        return true;
    const QString status = row.str(contactfield::Status);
    return status.isEmpty() || status == QLatin1String("10");
}

// Title, menu icon and, for the list screens, the search icon; the search icon goes on top
// unless the activity button shows, which stays above it.
void titleBar(AppState& s, const QString& title, bool search) {
    setText(s.titleText, title);
    ui::setShown(s.titleText, true);
    ui::setShown(s.moreMenu, true);
    if (!search)
        return;
    ui::setShown(s.searchIcon, true);
    if (!ui::isShown(s.ButActivity))
        ui::raise(s.searchIcon);
}

void fadeInAt(AppState& s, QWidget* panel, qreal x) {
    ui::StageItem* item = ui::itemOf(panel);
    if (item == nullptr)
        return;
    item->setX(x);
    item->setAlpha(0);
    fadeinout(s, panel, QStringLiteral("in"));
}

QList<QWidget*> mainScreens(const AppState& s) {
    return {s.contactTab, s.groupTab,   s.LoginTab,   s.JovOutDial,     s.jwcTab,
            s.smsTab,     s.IMTab,      s.jjTab,      s.callhistoryTab, s.searchTab,
            s.profileTab, s.optionsTab, s.settingsTab};
}

// What a routing decided to show; every routing keeps its own.
struct Decision {
    QWidget* screen = nullptr;
    bool videoControls = false;
};

// The peer of a chat or call destination: the selected contact row, or rwuser for the "IN"
// forms, which are never refused.
struct Peer {
    bool refused = false;
    QString user;
};

Peer choosePeer(AppState& s, bool incoming, int selected, const Record& row) {
    if (incoming)
        return {false, s.rwuser};
    if (refusedRow(selected, row))
        return {true, QString()};
    return {false, row.str(contactfield::RUserName)};
}

void routeChat(AppState& s, bool incoming, int selected, const Record& row, Decision& d) {
    if (ui::isShown(s.IMTab)) {
        // Its conversation was ended in the prologue; the screen stays.
        d.screen = s.IMTab;
        return;
    }
    const Peer peer = choosePeer(s, incoming, selected, row);
    if (peer.refused) {
        d.screen = s.contactTab;
        return;
    }
    if (callUp(s))
        return;
    s.wuser = peer.user;
    IMPanel* im = s.IMTab;
    setText(im->IMwusr, peerLabel(s, s.wuser));
    setText(im->IMdate, getDate(s, wallNow(s), QStringLiteral("LONGSHORT")));
    ui::setShown(im->secureIcon, true);
    setText(im->IMTitleTxt, fixedtext::chatEncrypted);
    startim(s);
    removeuhead(s, s.wuser);
    d.screen = s.IMTab;
}

// The start both call routes share: the peer into wuser and the inbound and dialing flags.
// False when the routing ends here: a refused row goes back to the contacts, and a call that is
// already up keeps its screen.
bool chooseCallPeer(AppState& s, bool incoming, int selected, const Record& row, Decision& d) {
    s.jjdialing = false;
    s.inboundcall = false;
    const Peer peer = choosePeer(s, incoming, selected, row);
    if (incoming)
        s.inboundcall = true;
    if (peer.refused) {
        d.screen = s.contactTab;
        return false;
    }
    if (callUp(s))
        return false;
    if (!incoming)
        s.jjdialing = true;
    s.wuser = peer.user;
    return true;
}

void routeVoiceCall(AppState& s, bool incoming, int selected, const Record& row, Decision& d) {
    if (ui::isShown(s.jjTab)) {
        d.screen = s.jjTab;
        return;
    }
    if (!chooseCallPeer(s, incoming, selected, row, d))
        return;
    setText(s.IMTab->IMwusr, peerLabel(s, s.wuser));
    const bool secure = getusersecure(s, s.wuser);
    JjPanel* jj = s.jjTab;
    setText(jj->JJcallwith, s.wuser);
    ui::setShown(jj->secureIcon, secure);
    setText(jj->JJsecure, secure ? fixedtext::callEncrypted : QStringLiteral(""));
    jovjovcallanimation(s, true, secure);
    setText(jj->ccounter, fixedtext::callInitiating);
    loadavatar(s, jj->avatar, 160, 160, false, getuserpic(s, s.wuser, QStringLiteral("A")), 13);
    startjjcall(s, s.wuser);
    d.screen = s.jjTab;
}

void routeVideoCall(AppState& s, bool incoming, int selected, const Record& row, Decision& d) {
    if (ui::isShown(s.Endvcall)) {
        // A video call on screen keeps its controls; its counter stays hidden.
        d.videoControls = true;
        return;
    }
    if (!chooseCallPeer(s, incoming, selected, row, d))
        return;
    const QString label = peerLabel(s, s.wuser);
    setText(s.IMTab->IMwusr, label);
    setText(s.VCallTitleTxt2, fillMsg(fixedtext::videoCallQuestion, label));
    setText(s.VsecureText,
            getusersecure(s, s.wuser) ? fixedtext::callEncrypted : QStringLiteral(""));
    ui::hide(s.VsecureIcon);
    ui::setShown(s.VCallccounter, true);
    ui::setShown(s.VCallccounterText, true);
    startvcall(s, s.wuser);
    d.videoControls = true;
}

void routeExit(AppState& s) {
    removeRestart(s);
    // Keeps the saved login; it routes to "login" on the way, which this routing overrides.
    logout(s, false);
    s.platform.timers->startOneShot(kExitDelayMs, [&s] { exitapp(s); });
}

// The back key leaves the group chat for the contacts screen.
void leaveGroupChat(AppState& s) {
    closechatgroups(s);
}

// Closes whatever the routing leaves behind; nested routings run to their end in here.
void prologue(AppState& s) {
    if (s.invcall || s.injjcall)
        endvideocall(s);
    setmultitouch(s, QStringLiteral("T"));
    highlightNavButton(s, NavButton::None);
    ui::hide(s.VsecureIcon);
    ui::hide(s.VCallccounter);
    ui::hide(s.VCallccounterText);
    ui::hide(s.sharingSelectTab);
    if (ui::isShown(s.smileyTab))
        opensmileyselect(s);
    if (ui::isShown(s.mediaPopupTab))
        openmediapopup(s);
    if (ui::isShown(s.notificationTab))
        closeNotifications(s);
    if (ui::isShown(s.IMTab))
        endim(s);
    // The routing goes on to its own destination.
    if (ui::isShown(s.groupChatTab))
        closechatgroups(s, false);
}

} // namespace

void navigateto(AppState& s, const QString& destination) {
    prologue(s);

    // The contact list's selection as it stands once calls and chats are closed.
    ui::ListView* clist = s.contactTab->clist;
    const int selected = clist->selectedIndex();
    const Record row = selected >= 0 ? clist->selectedItem() : Record();
    garbagecollection(s);
    ui::hide(s.titleText);
    ui::hide(s.searchIcon);
    ui::hide(s.searchText);
    ui::hide(s.moreMenu);
    if (ui::isShown(s.searchTab)) {
        s.dpslist.clear();
        cleanandredrawsearchlist(s);
    }
    if (ui::isShown(s.popuplistmc))
        showpopuplist(s);
    ui::hide(s.recordingTab);

    const QString& d = destination;
    Decision decision;
    if (d == QLatin1String("home")) {
        // The bar highlight is set whole, so a routing nested in the prologue leaves none of
        // its own behind.
        highlightNavButton(s, NavButton::Home);
        titleBar(s, fixedtext::titleContacts, true);
        decision.screen = s.contactTab;
    } else if (d == QLatin1String("groups")) {
        highlightNavButton(s, NavButton::Groups);
        titleBar(s, fixedtext::titleGroups, false);
        opengroups(s);
        // The groups panel comes up over the stage; its title bar stays above it.
        ui::raise(s.titleText);
        ui::raise(s.moreMenu);
        decision.screen = s.groupTab;
    } else if (d == QLatin1String("callhistory")) {
        highlightNavButton(s, NavButton::Recents);
        titleBar(s, fixedtext::titleRecents, true);
        moveLogsActSelection(s, QStringLiteral("CHATS"));
        getimfilelist(s);
        decision.screen = s.callhistoryTab;
    } else if (d == QLatin1String("jovout")) {
        if (selected >= 0 && !s.dialing && !s.incall)
            s.JovOutDial->callto->setText(firstNumber(row));
        decision.screen = s.JovOutDial;
    } else if (d == QLatin1String("jovweb")) {
        if (selected >= 0)
            s.jwcTab->callto->setText(firstNumber(row));
        decision.screen = s.jwcTab;
    } else if (d == QLatin1String("sms")) {
        if (selected >= 0)
            s.smsTab->smsto->setText(firstNumber(row));
        decision.screen = s.smsTab;
    } else if (d == QLatin1String("im") || d == QLatin1String("imIN")) {
        routeChat(s, d == QLatin1String("imIN"), selected, row, decision);
    } else if (d == QLatin1String("jovjov") || d == QLatin1String("jovjovIN")) {
        routeVoiceCall(s, d == QLatin1String("jovjovIN"), selected, row, decision);
    } else if (d == QLatin1String("videocall") || d == QLatin1String("videocallIN")) {
        routeVideoCall(s, d == QLatin1String("videocallIN"), selected, row, decision);
    } else if (d == QLatin1String("search")) {
        s.dpslist.clear();
        ui::raise(s.searchTab);
        decision.screen = s.searchTab;
    } else if (d == QLatin1String("profile")) {
        ui::raise(s.profileTab);
        setupprofile(s);
        decision.screen = s.profileTab;
    } else if (d == QLatin1String("options")) {
        ui::raise(s.optionsTab);
        s.optionsTab->item()->setY(kOptionsY);
        decision.screen = s.optionsTab;
    } else if (d == QLatin1String("settings")) {
        decision.screen = s.settingsTab;
    } else if (d == QLatin1String("login")) {
        decision.screen = s.LoginTab;
    } else if (d == QLatin1String("exit")) {
        routeExit(s);
    }
    // "account" and every other name show no main screen.

    // Screens: this routing's decision, whatever nested routings showed meanwhile.
    for (QWidget* w : mainScreens(s))
        ui::setShown(w, w == decision.screen);
    for (QWidget* w : {static_cast<QWidget*>(s.menuTab), static_cast<QWidget*>(s.networkContactTab),
                       static_cast<QWidget*>(s.phonecontactTab), static_cast<QWidget*>(s.aboutTab),
                       static_cast<QWidget*>(s.messageTab), static_cast<QWidget*>(s.recordingTab),
                       static_cast<QWidget*>(s.sharingSelectTab)})
        ui::hide(w);
    for (QWidget* w :
         {static_cast<QWidget*>(s.VCallBackGround), static_cast<QWidget*>(s.VCallTitleTxt),
          static_cast<QWidget*>(s.VCallTitleTxt2), static_cast<QWidget*>(s.VsecureText),
          static_cast<QWidget*>(s.Endvcall), static_cast<QWidget*>(s.micOn)})
        ui::setShown(w, decision.videoControls);
    for (QWidget* w : {static_cast<QWidget*>(s.SecMicvc), static_cast<QWidget*>(s.Vidsize),
                       static_cast<QWidget*>(s.Switchcam), static_cast<QWidget*>(s.VsecureIcon)})
        ui::hide(w);

    // Entrances.
    if (d == QLatin1String("home")) {
        fadeInAt(s, s.contactTab, kContactsRestX);
    } else if (d == QLatin1String("groups")) {
        fadeInAt(s, s.groupTab, kGroupsRestX);
    } else if (d == QLatin1String("callhistory")) {
        fadeInAt(s, s.callhistoryTab, kRecentsRestX);
    } else if (d == QLatin1String("login")) {
        ui::raise(s.LoginTab);
    } else if (d == QLatin1String("settings")) {
        s.contactTab->item()->setX(ui::Stage::DesignWidth + kContactsRestX);
        s.animator->animate(s.contactTab, ui::Prop::X, kContactsRestX, kSettingsSlideMs);
    }

    ui::hide(s.messageTab);
}

namespace {

struct Row {
    QWidget* screen;
    void (*close)(AppState&);
};

// Escape on the overlays that the back key leaves to the system's back action, which a desktop
// does not have: it closes the topmost of them, and on the sign-up and activation screens it
// is Cancel. False when none shows.
bool closeDesktopOverlay(AppState& s) {
    const Row overlays[] = {
        {s.notificationTab, closeNotifications},
        {s.aboutTab, closeabout},
        {s.licenseTab, licenseAccept},
        {s.activationTab, closeactivation},
        {s.RegisterTab, mouseDownHandlerRCancel},
    };
    const auto z = [](const QWidget* w) {
        const ui::StageItem* item = ui::itemOf(w);
        return item != nullptr ? item->zValue() : 0.0;
    };
    const Row* top = nullptr;
    for (const Row& r : overlays) {
        if (ui::isShown(r.screen) && (top == nullptr || z(r.screen) > z(top->screen)))
            top = &r;
    }
    if (top == nullptr)
        return false;
    top->close(s);
    return true;
}

// The back key: the first row whose screen shows decides. False only over the contacts and
// sign-up screens, where the key is left to the system. Escape is the back key but for the row
// that ends the app, which swallows it instead, and it closes the desktop overlays first.
bool backKey(AppState& s, bool escape) {
    if (s.isVKactive) {
        VirtualKeyBoard::getInstance(s).hide();
        return true;
    }
    if (ui::isShown(s.popuplistmc)) {
        showpopuplist(s);
        return true;
    }
    if (escape && closeDesktopOverlay(s))
        return true;
    const Row closers[] = {
        {s.webviewTab, closewebview},
        {s.avmessageTab, closeavmessage},
        {s.contactSelectTab, closecontactselect},
        {s.locationTab, closelocation},
        {s.forgotTab, unloadforgot},
        {s.passwordTab, closepassword},
    };
    for (const Row& r : closers) {
        if (ui::isShown(r.screen)) {
            r.close(s);
            return true;
        }
    }
    if (ui::isShown(s.profileTab)) {
        closeprofile(s);
        navigateto(s, QStringLiteral("home"));
        return true;
    }
    if (ui::isShown(s.LoginTab)) {
        if (!escape)
            navigateto(s, QStringLiteral("exit"));
        return true;
    }
    const Row moreClosers[] = {
        {s.logsdeleteTab, closelogdelete}, {s.inviteSMSTab, invitesmscancel},
        {s.inviteTab, invitecancel},       {s.noContactsTab, nullptr},
        {s.groupChatTab, leaveGroupChat},  {s.groupManageTab, closemanagegroups},
        {s.groupPostTab, closepostgroups},
    };
    for (const Row& r : moreClosers) {
        if (!ui::isShown(r.screen))
            continue;
        if (r.close != nullptr)
            r.close(s);
        else
            r.screen->hide();
        return true;
    }
    if (ui::isShown(s.jjconTab)) {
        // During a conference the key is swallowed.
        if (!s.injjconf)
            closeconcall(s);
        return true;
    }
    if (ui::isShown(s.groupTab)) {
        navigateto(s, QStringLiteral("home"));
        return true;
    }
    if (ui::isShown(s.drawingTab)) {
        closedrawing(s);
        return true;
    }
    if (ui::isShown(s.fullscreenTab)) {
        closefullscreen(s);
        return true;
    }
    if (!ui::isShown(s.contactTab) && !ui::isShown(s.RegisterTab)) {
        if (s.invcall)
            endvideocall(s);
        navigateto(s, QStringLiteral("home"));
        return true;
    }
    return false;
}

// Hands the stage's key presses to onKeyPress; a consumed key goes no further.
class KeyFilter : public QObject {
public:
    KeyFilter(AppState& s, QObject* parent) : QObject(parent), m_s(s) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const DeviceKey key = deviceKeyOf(*static_cast<QKeyEvent*>(event));
        if (key == DeviceKey::None)
            return QObject::eventFilter(watched, event);
        // An open dialog takes the device keys, as a native one would: Back closes it.
        Alerts* alerts = m_s.platform.alerts;
        if (alerts->openCount() > 0) {
            if (key == DeviceKey::Back || key == DeviceKey::Escape)
                alerts->closeTop();
            event->accept();
            return true;
        }
        if (onKeyPress(m_s, key)) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    AppState& m_s;
};

} // namespace

DeviceKey deviceKeyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Escape:
        return mods == Qt::NoModifier ? DeviceKey::Escape : DeviceKey::None;
    case Qt::Key_Back:
        return DeviceKey::Back;
    case Qt::Key_Left:
        return mods == Qt::AltModifier ? DeviceKey::Back : DeviceKey::None;
    case Qt::Key_F10:
    case Qt::Key_Menu:
        return DeviceKey::Menu;
    case Qt::Key_Search:
        return DeviceKey::Search;
    case Qt::Key_F:
        return mods == Qt::ControlModifier ? DeviceKey::Search : DeviceKey::None;
    default:
        return DeviceKey::None;
    }
}

bool onKeyPress(AppState& s, DeviceKey key) {
    switch (key) {
    case DeviceKey::Back:
        return backKey(s, false);
    case DeviceKey::Escape:
        return backKey(s, true);
    case DeviceKey::Menu:
        // Like the menu icon, the key opens the menu only for someone logged in; an open menu
        // it always closes.
        if (ui::isShown(s.popuplistmc))
            showpopuplist(s);
        else if (s.loggedin && !ui::isShown(s.LoginTab) && !ui::isShown(s.licenseTab) &&
                 !ui::isShown(s.forgotTab))
            showpopuplist(s);
        return true;
    case DeviceKey::Search:
        navigateto(s, QStringLiteral("search"));
        return true;
    case DeviceKey::None:
        break;
    }
    return false;
}

void installKeyHandler(AppState& s) {
    if (s.stage == nullptr)
        return;
    s.stage->installEventFilter(new KeyFilter(s, s.stage));
}

} // namespace ozlet
