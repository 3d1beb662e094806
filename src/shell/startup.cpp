#include "shell/startup.h"

#include <QUdpSocket>
#include <cmath>

#include "calls/call_alert.h"
#include "calls/call_devices.h"
#include "calls/call_flow.h"
#include "calls/call_screens.h"
#include "calls/calls_start.h"
#include "calls/conference_media.h"
#include "calls/phone_calls.h"
#include "contacts/contact_actions.h"
#include "contacts/contact_changes.h"
#include "contacts/contact_store.h"
#include "contacts/contacts_screen.h"
#include "contacts/contacts_start.h"
#include "contacts/directory_search.h"
#include "contacts/invitations.h"
#include "contacts/presence.h"
#include "contacts/unread_heads.h"
#include "link/activity.h"
#include "link/cipher.h"
#include "link/info_screens.h"
#include "link/link_start.h"
#include "link/login.h"
#include "link/logout.h"
#include "link/notifications_list.h"
#include "link/options_screen.h"
#include "link/password_screen.h"
#include "link/profile_screen.h"
#include "link/saved_login_store.h"
#include "link/signup.h"
#include "link/url_table.h"
#include "media/attachments.h"
#include "media/drawing.h"
#include "media/fullscreen_viewer.h"
#include "media/location.h"
#include "media/media_start.h"
#include "media/nearby_map.h"
#include "media/upload.h"
#include "messaging/chat_delete.h"
#include "messaging/chat_popups.h"
#include "messaging/chat_receive.h"
#include "messaging/chat_screen.h"
#include "messaging/chat_send.h"
#include "messaging/group_chat.h"
#include "messaging/group_posts.h"
#include "messaging/groups.h"
#include "messaging/messaging_start.h"
#include "messaging/recents.h"
#include "screens/background_panel.h"
#include "screens/contact_panel.h"
#include "screens/forgot_panel.h"
#include "screens/jjcon_panel.h"
#include "screens/jwc_panel.h"
#include "screens/location_panel.h"
#include "screens/login_panel.h"
#include "screens/notification_panel.h"
#include "screens/picklist_panel.h"
#include "screens/popuplistbg_panel.h"
#include "screens/popuplistmc_panel.h"
#include "screens/receivefile_panel.h"
#include "screens/register_panel.h"
#include "screens/sendfile_panel.h"
#include "screens/settings_panel.h"
#include "screens/sh_splash_panel.h"
#include "shell/app_state.h"
#include "shell/camera_choice.h"
#include "shell/device_bridge.h"
#include "shell/main_loop.h"
#include "shell/message_box.h"
#include "shell/navbar.h"
#include "shell/panels.h"
#include "shell/permissions.h"
#include "shell/pick_list.h"
#include "shell/router.h"
#include "shell/shell_start.h"
#include "shell/text_styles.h"
#include "shell/texts.h"
#include "shell/utils.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/stage.h"
#include "ui/text_input.h"
#include "ui/visibility.h"
#include "widgets/widgets_start.h"

namespace ozlet {

namespace {

using Answer = void (*)(AppState&, const QString&);
using Failure = void (*)(AppState&, TransportError);

std::unique_ptr<RequestSlot> makeSlot(AppState& s, Answer answer, Failure failure) {
    AnswerHandler onAnswer;
    if (answer)
        onAnswer = [&s, answer](const QString& text) { answer(s, text); };
    ErrorHandler onError;
    if (failure)
        onError = [&s, failure](TransportError e) { failure(s, e); };
    return std::make_unique<RequestSlot>(s.platform.network, std::move(onAnswer),
                                         std::move(onError));
}

// Steps, in the order the routine takes them.

void locationShare(AppState& s) {
    makeLocationShareSlot(s);
    ui::hide(s.locationTab);
}

void deviceChannel(AppState& s) {
    turnoffscreencapture(s);
}

void invocationHandler(AppState& s) {
    installInvocationHandler(s);
}

void ongoingNotification(AppState& s) {
    const QString title = QStringLiteral("Ozlet by Quomar\u00AE");
    doNotification(s, title, title, QStringLiteral("Secure text, images, voice and video"), true,
                   QStringLiteral("message"), false);
    // The stage scales the design to the window itself, and the desktop keeps running behind.
}

void schedulerAndFront(AppState& s) {
    startFrameScheduler(s);
    installFrontHandlers(s);
}

void keys(AppState& s) {
    installKeyHandler(s);
}

void hiddenFields(AppState& s) {
    for (QWidget* w :
         {static_cast<QWidget*>(s.tx1), static_cast<QWidget*>(s.tx2), static_cast<QWidget*>(s.msg),
          static_cast<QWidget*>(s.SServer), static_cast<QWidget*>(s.SRealm),
          static_cast<QWidget*>(s.SUser), static_cast<QWidget*>(s.SPassword)})
        ui::hide(w);
    s.SHSplash->lprogress->hide();
    s.SHSplash->lprogressTxt->hide();
}

// The login, sign-up and phone-to-phone titles and captions are the screens' own texts, which
// applyCaptions writes with every other caption; controls not laid out yet are skipped.
void captions(AppState& s) {
    applyCaptions(s);
}

void hidePanels(AppState& s) {
    // These are hidden by the steps that set them up.
    const QList<QWidget*> later = {s.locationTab, s.contactTab,     s.LoginTab,       s.forgotTab,
                                   s.picklistTab, s.sendfileTab,    s.receivefileTab, s.popuplistmc,
                                   s.popuplistbg, s.notificationTab};
    for (ui::ScreenPanel* p : allPanels(s)) {
        if (p == s.SHSplash || p == s.backgroundTab || later.contains(p))
            continue;
        p->hide();
    }
    for (QWidget* w :
         {static_cast<QWidget*>(s.VCallBackGround), static_cast<QWidget*>(s.VCallTitleTxt),
          static_cast<QWidget*>(s.VCallTitleTxt2), static_cast<QWidget*>(s.VCallccounter),
          static_cast<QWidget*>(s.VCallccounterText), static_cast<QWidget*>(s.VsecureText),
          static_cast<QWidget*>(s.VsecureIcon)}) {
        if (!w)
            continue;
        w->hide();
        if (ui::StageItem* item = ui::itemOf(w))
            item->setRotation(90);
    }
    for (QWidget* w : {static_cast<QWidget*>(s.Startvcall), static_cast<QWidget*>(s.Endvcall),
                       static_cast<QWidget*>(s.SecMicvc), static_cast<QWidget*>(s.micOn),
                       static_cast<QWidget*>(s.micOff), static_cast<QWidget*>(s.Vidsize),
                       static_cast<QWidget*>(s.ncindO), static_cast<QWidget*>(s.ncindF)})
        ui::hide(w);
    // The background is the one panel that stays on screen, below everything.
    s.backgroundTab->item()->keepLowest();
    s.backgroundTab->show();
    for (QWidget* w : {static_cast<QWidget*>(s.appTitleTxt), static_cast<QWidget*>(s.titleText),
                       static_cast<QWidget*>(s.searchIcon), static_cast<QWidget*>(s.searchText),
                       static_cast<QWidget*>(s.moreMenu)})
        ui::hide(w);
    if (ui::StageItem* item = ui::itemOf(s.searchIcon))
        item->raiseToTop();
}

void navigationBar(AppState& s) {
    // The buttons themselves are made with the panels, in the bar's order.
    setupnavbuttons(s);
}

void contactList(AppState& s) {
    ui::hide(s.contactTab);
    setupcontactlist(s);
}

void sounds(AppState& s) {
    // The media connection, the views and the sound channel are made when a call first needs
    // them.
    loadsounds(s);
}

void urlRefresh(AppState& s) {
    geturls(s); // sends nothing while netconnected is false
}

void secureMarks(AppState& s) {
    ui::hide(s.secureIcon);
    ui::hide(s.secureText);
    setupSecureFormats(s);
}

void permissions(AppState& s) {
    checkStartupPermissions(s);
}

void savedLogin(AppState& s) {
    // A file that cannot be read or opened counts as no saved login.
    const SavedLoginFile file = readSavedLoginFile(s);
    if (!file.found)
        return;
    sealPlainSavedLogin(s, file);
    const SavedLogin saved = parseSavedLogin(file.text);
    if (!saved.user.isEmpty()) {
        s.user = saved.user;
        s.LoginTab->lusername->setText(saved.user);
    }
    if (!saved.pwd.isEmpty()) {
        s.pwd = saved.pwd;
        s.LoginTab->lpassword->setText(saved.pwd);
    }
    if (!saved.mkey.isNull())
        s.mkey = saved.mkey;
}

void mainSlots(AppState& s) {
    makeMainRequestSlots(s);
    ui::hide(s.LoginTab);
    ui::hide(s.forgotTab);
}

void videoViews(AppState& s) {
    if (s.video_rout)
        QObject::connect(s.video_rout, &ui::ImageView::released, s.video_rout,
                         [&s] { videoOutMouseUp(s); });
}

void styles(AppState& s) {
    setupTextFormats(s); // the activity button takes its style with its set-up below
}

void chatAndCallSetups(AppState& s) {
    setupTints(s);
    setupIM(s);
    setupIMAvatar(s);
    setupjovjov(s);
    setupvideocall(s);
    setupConferenceMedia(s);
    setupcallhistory(s);
}

void searchAndPickList(AppState& s) {
    setupsearchlist(s);
    ui::hide(s.settingsTab);
    ui::hide(s.picklistTab);
    setuppicklist(s);
}

void tick(AppState& s) {
    startBlinker(s);
}

void loginDecision(AppState& s) {
    const bool both =
        !s.LoginTab->lusername->text().isEmpty() && !s.LoginTab->lpassword->text().isEmpty();
    if (both) {
        ui::hide(s.SHSplash);
        ui::show(s.LoginTab);
        login(s);
        return;
    }
    ui::show(s.LoginTab);
    ui::hide(s.SHSplash);
    s.SHSplash->lprogress->hide();
    s.SHSplash->lprogressTxt->hide();
}

void peerSocket(AppState& s) {
    // Made unbound; the peer channel binds it on localPort after a login.
    if (!s.datagramSocket)
        s.datagramSocket = new QUdpSocket();
}

// Every screen's controls to their handlers, screen by screen.
void wireScreens(AppState& s) {
    // The message panel's buttons (its Ok too), the activity button, the search icon.
    setupMessageTab(s);
    setupactivitybutton(s);
    setupSearchIcon(s);
    // Login and password reset.
    setupLoginScreen(s);
    setupForgotScreen(s);
    // Navigation bar.
    setupNavbarHandlers(s);
    // Group head and unread heads.
    setupUheads(s);
    // Home screen, contact actions, empty-contacts screen.
    makeContactSlots(s);
    setupContactScreens(s);
    setupContactSelect(s);
    // Chat pop-ups and emoticon panel.
    setupChatPopups(s);
    // Groups and live group chat.
    makeGroupChatSlots(s);
    setupgroups(s);
    setupmanagegroups(s);
    setuppostgroups(s);
    setupchatgroups(s);
    setupnewgroup(s);
    // Chat screen and emoticons.
    setupImScreen(s);
    loadsmileys(s);
    // Drawing board and full-screen viewer.
    startdrawing(s);
    setupFullscreen(s);
    // Voice call, video-call controls, conference.
    setupCallScreens(s);
    drawgroupmanagelist(s, s.jjconTab);
    // File windows, recorder, attachments.
    setupFileScreens(s);
    setupavmessage(s);
    // Nearby contacts.
    makeNearbySlot(s);
    setupLocationScreen(s);
    // Incoming-call alert.
    setupCallMessage(s);
    // Recents and log delete.
    setupRecents(s);
    drawchatslist(s);
    drawcallslist(s);
    setuplogdelete(s);
    // Invitations and directory search.
    setupInviteScreens(s);
    setupSearchScreen(s);
    // Profile, password and options screens.
    setupprofilescreen(s);
    setuppasswordscreen(s);
    setupoptionsscreen(s);
    // Network contact.
    setupNetworkContactScreen(s);
    // Sign-up, activation and own number.
    setupregisterscreen(s);
    setactivationmode(s, QStringLiteral("EMAIL"));
    setupactivation(s);
    setupphonenumber(s);
    // About screen (the system browser is the web view; nothing opens the welcome screen).
    setupabout(s);
    // Pop-up menu and pick list.
    setupMenuPanels(s);
    setuppopupList(s); // the native pick list gets its choice handler with each list
    // Notifications list.
    setupNotifications(s);
    // Licence screen.
    setuplicensescreen(s);
}

} // namespace

SavedLogin parseSavedLogin(const QString& text) {
    SavedLogin out;
    out.user = QStringLiteral("");
    out.pwd = QStringLiteral("");
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return out; // no user name, so no automatic login
    out.user = text.left(bar);
    const qsizetype sep = text.indexOf(QLatin1String("||"));
    const QString rest = sep < 0 ? QString() : text.mid(sep + 2);
    const qsizetype keySep = rest.indexOf(QLatin1String("||"));
    QString password;
    if (keySep > 0) {
        out.mkey = unencpwd(rest.mid(keySep + 2));
        password = rest.left(rest.indexOf(QLatin1Char('|')));
    } else {
        password = rest;
    }
    out.pwd = password.isEmpty() ? QStringLiteral("") : unencpwd(password);
    return out;
}

QString timezoneText(int offsetFromUtcSeconds) {
    const QChar sign = offsetFromUtcSeconds < 0 ? QLatin1Char('-') : QLatin1Char('+');
    const double hours = std::abs(offsetFromUtcSeconds) / 3600.0;
    return sign + QString::number(hours, 'g', 6);
}

void makeLocationShareSlot(AppState& s) {
    s.sharelocRequest = makeSlot(s, sharelocSuccessful, handlesharelocError);
}

void makeMainRequestSlots(AppState& s) {
    s.registerRequest = makeSlot(s, registerSuccessful, handleRegisterLoadError);
    s.loginRequest = makeSlot(s, loginSuccessful, handleLoginLoadError);
    s.logoutRequest = makeSlot(s, logoutSuccessful, handleLogoutError);
    s.activitycallRequest = makeSlot(s, gotactivity, gotactivityIO);
    s.kacallRequest = makeSlot(s, gotka, gotkaIO);
    s.imsendRequest = makeSlot(s, sendimmsgSuccess, sendimmsgError);
    s.imgetRequest = makeSlot(s, gotim, gotimError);
    s.imgetRequestBG = makeSlot(s, gotimBG, nullptr);
    s.imgetRequestUR = makeSlot(s, gotimUR, nullptr);
    s.jjcallRequest = makeSlot(s, jjcallSuccess, handleLoginLoadError);
    s.vcallkaRequest = makeSlot(s, keepalivevcallResult, keepalivevcallResultIO);
    s.endcallRequest = makeSlot(s, endcallSuccessful, handleLoginLoadError);
}

void makeContactSlots(AppState& s) {
    s.gcxmlString = makeSlot(s, gotcontactlist, gotcontactlistE);
    s.gcsxmlString = makeSlot(s, gotcontactstatus, gotcontactstatusE);
    // Whole lists: ten thousand contacts must still fit.
    s.gcxmlString->answerLimit = kListAnswerLimit;
    s.gcsxmlString->answerLimit = kListAnswerLimit;
}

void makeGroupChatSlots(AppState& s) {
    s.conGet = makeSlot(s, conGetSuccessful, handleconGetLoadError);
    s.conSend = makeSlot(s, conSendSuccessful, handleconSendLoadError);
}

void makeNearbySlot(AppState& s) {
    s.locationRequest = makeSlot(s, getlocationSuccessful, handlegetlocationError);
    s.locationRequest->method = Method::Post;
}

void makeRequestSlots(AppState& s) {
    makeLocationShareSlot(s);
    makeMainRequestSlots(s);
    makeContactSlots(s);
    makeGroupChatSlots(s);
    makeNearbySlot(s);
}

void setStartValues(AppState& s) {
    setShellStartValues(s);
    setLinkStartValues(s);
    setWidgetsStartValues(s);
    setContactsStartValues(s);
    setMessagingStartValues(s);
    setCallsStartValues(s);
    setMediaStartValues(s);
}

void startup(AppState& s) {
    // Every subsystem's start values come first; the steps below build on them.
    setStartValues(s);
    // A desktop has no status bar and no soft keyboard to tame.
    locationShare(s);
    deviceChannel(s);
    invocationHandler(s);
    ongoingNotification(s);
    schedulerAndFront(s);
    keys(s);
    hiddenFields(s);
    captions(s);
    hidePanels(s);
    navigationBar(s);
    contactList(s);
    sounds(s);
    urlRefresh(s);
    secureMarks(s);
    permissions(s);
    savedLogin(s);
    mainSlots(s);
    videoViews(s);
    styles(s); // each screen's styles come with its set-up
    chatAndCallSetups(s);
    searchAndPickList(s);
    tick(s);
    getmyinfo(s);
    loginDecision(s);
    peerSocket(s);
    wireScreens(s);
    setStartupTexts(s); // language choices, texts, country table
}

} // namespace ozlet
