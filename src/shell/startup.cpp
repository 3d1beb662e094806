#include "shell/startup.h"

#include <QLabel>
#include <QUdpSocket>
#include <cmath>

#include "calls/call_alert.h"
#include "calls/call_devices.h"
#include "calls/call_flow.h"
#include "calls/call_screens.h"
#include "calls/phone_calls.h"
#include "contacts/contact_changes.h"
#include "contacts/contact_store.h"
#include "contacts/contacts_screen.h"
#include "contacts/directory_search.h"
#include "contacts/invitations.h"
#include "contacts/presence.h"
#include "contacts/unread_heads.h"
#include "link/account_screens.h"
#include "link/activity.h"
#include "link/cipher.h"
#include "link/login.h"
#include "link/logout.h"
#include "link/notifications_list.h"
#include "link/saved_login_store.h"
#include "link/url_table.h"
#include "media/attachments.h"
#include "media/drawing.h"
#include "media/fullscreen_viewer.h"
#include "media/location.h"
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
#include "messaging/recents.h"
#include "screens/background_panel.h"
#include "screens/contact_panel.h"
#include "screens/forgot_panel.h"
#include "screens/jjcon_panel.h"
#include "screens/jwc_panel.h"
#include "screens/location_panel.h"
#include "screens/login_panel.h"
#include "screens/notification_panel.h"
#include "shell/panels.h"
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
#include "shell/permissions.h"
#include "shell/pick_list.h"
#include "shell/router.h"
#include "shell/text_styles.h"
#include "shell/texts.h"
#include "shell/utils.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/stage.h"
#include "ui/text_input.h"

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

void hide(QWidget* w) {
    if (w)
        w->hide();
}

void show(QWidget* w) {
    if (w)
        w->show();
}

// A caption of a screen whose owner may not have laid the control out yet.
void setCaption(QWidget* panel, const char* control, const char* text) {
    if (!panel)
        return;
    if (auto* label = panel->findChild<QLabel*>(QString::fromLatin1(control)))
        label->setText(QString::fromUtf8(text));
}

QString inputText(const ui::TextInput* input) {
    return input ? input->text() : QString();
}

QString mediaServerDefault(const AppState& s) {
    if (!s.platform.settings)
        return QString();
    const Settings& settings = *s.platform.settings;
    QString host = settings.host(Settings::Role::Media);
    const int port = settings.httpPort(Settings::Role::Media);
    if (port > 0 && port != 1935)
        host += QLatin1Char(':') + QString::number(port);
    return QLatin1String("rtmp://") + host + QLatin1String("/VideoCall");
}

QDateTime wallClock(const AppState& s) {
    return s.platform.clock ? s.platform.clock->now() : QDateTime::currentDateTime();
}

// Steps, in the order the routine takes them.

void cipherAndPush(AppState& s) {
    // The cipher pair needs no object of its own.
    s.regid = QStringLiteral("");
    s.recoffline = false;
}

void locationDefaults(AppState& s) {
    s.my_lat = QStringLiteral("");
    s.my_long = QStringLiteral("");
    s.sharelocationwuser = QStringLiteral("");
    s.sharelocationlat = QStringLiteral("");
    s.sharelocationlong = QStringLiteral("");
    s.gotlocation = false;
    s.autolocationupdate = false;
    s.locationforsharing = true;
    makeLocationShareSlot(s);
    hide(s.locationTab);
}

void deviceChannel(AppState& s) {
    s.coneditor = true;
    turnoffscreencapture(s);
    s.contactcount = 0;
    s.tmpclist = QStringLiteral("");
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

void clocks(AppState& s) {
    const QDateTime start = wallClock(s);
    s.lastFrameDateActivity = start;
    s.lastFrameDateKA = start;
    s.lastFrameDateLoc = start;
    s.lastFrameDateRestart = start;
    s.now = start;
    s.secondstimer = 0;
    s.nettype = QStringLiteral("");
    s.autorestart = false;
    s.loggedin = false;
}

void schedulerAndFront(AppState& s) {
    startFrameScheduler(s);
    installFrontHandlers(s);
    s.active = true;
}

void keys(AppState& s) {
    installKeyHandler(s);
}

void identity(AppState& s) {
    s.appversion = QStringLiteral("3.41");
    s.dbappversion = QStringLiteral("5341");
    s.compname = QStringLiteral("Quomar");
    s.prodname = QStringLiteral("Ozlet");
    s.acceptedlicense = true;
    s.firstrun = false;
    s.gotcontactlistfirst = false;
    s.lognum = randomRange(0, 1000000);
    s.netconnected = false;
    s.androidport = 0;
}

void urlTable(AppState& s) {
    for (QString* f :
         {&s.homeurl, &s.homeurls, &s.activityurl, &s.statusurl, &s.imurl, &s.confurl, &s.imageurl,
          &s.uploadurl, &s.avatarurl, &s.avatarurlR, &s.authurl, &s.authidurl, &s.avmurl})
        *f = QStringLiteral("");
    seturls(s);
}

void addresses(AppState& s) {
    s.localIP = findIPAddress(s);
    s.externalIP = QStringLiteral("");
    s.rnum = randomRange(0, 10000);
    s.localPort = 30000 + s.rnum;
}

void ownTimezone(AppState& s) {
    s.timezone = timezoneText(wallClock(s).offsetFromUtc());
}

void tunables(AppState& s) {
    s.smcount = 0;
    s.msgvar1 = QRegularExpression(QStringLiteral("%1"));
    s.msgvar2 = QRegularExpression(QStringLiteral("%2"));
    s.imunread = QRegularExpression(QStringLiteral("<unread>"));
    s.remnull = QRegularExpression(QStringLiteral("%00"));

    s.blinkeruint = 0;
    s.blinkercounter = 0;
    s.blinkerint = 1000;
    s.activityint = 30;
    s.statusint = 60;
    s.keepaliveint = 20;
    s.keepalivetimeout = 40;
    s.p2pkamultiplier = 2;
    s.urlint = 3600;
    s.incomingimsound = true;
    s.incomingring = true;
    s.useVK = false;
    s.autolocationupdate = false;
    s.dptones = true;
    s.keephistory = true;
    s.jpgquality = 60;
    s.exclusivemic = false;
    s.exclusivecam = false;
    s.autorestart = false;
    s.tapholdshortint = 100;
    s.swipefactorlist = 3;
    s.conint = 2000;
    s.smsmlen = 160;
    s.language = QStringLiteral("EN");
    s.msglink = QStringLiteral("");
    s.okmsglink = QStringLiteral("");
}

void hiddenFields(AppState& s) {
    for (QWidget* w :
         {static_cast<QWidget*>(s.tx1), static_cast<QWidget*>(s.tx2), static_cast<QWidget*>(s.msg),
          static_cast<QWidget*>(s.SServer), static_cast<QWidget*>(s.SRealm),
          static_cast<QWidget*>(s.SUser), static_cast<QWidget*>(s.SPassword)})
        hide(w);
    if (s.SHSplash) {
        hide(s.SHSplash->lprogress);
        hide(s.SHSplash->lprogressTxt);
    }
}

void captions(AppState& s) {
    setCaption(s.LoginTab, "ltitle", "Enter Username and Password");
    setCaption(s.LoginTab, "lusernamecap", "Username:");
    setCaption(s.LoginTab, "lpasswordcap", "Password:");
    setCaption(s.RegisterTab, "rtitle", "Enter ALL fields to Register");
    setCaption(s.jwcTab, "jwcTitleTxt", "Phone to Phone Call");
    setCaption(s.jwcTab, "jwcCallFromTxt", "Call From");
    setCaption(s.jwcTab, "jwcCallToTxt", "Call To");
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
        hide(w);
    // The background is the one panel that stays on screen, below everything.
    if (s.backgroundTab) {
        if (ui::StageItem* item = s.backgroundTab->item())
            item->keepLowest();
        s.backgroundTab->show();
    }
    for (QWidget* w : {static_cast<QWidget*>(s.appTitleTxt), static_cast<QWidget*>(s.titleText),
                       static_cast<QWidget*>(s.searchIcon), static_cast<QWidget*>(s.searchText),
                       static_cast<QWidget*>(s.moreMenu)})
        hide(w);
    if (ui::StageItem* item = ui::itemOf(s.searchIcon))
        item->raiseToTop();
}

void navigationBar(AppState& s) {
    // The buttons themselves are made with the panels, in the bar's order.
    setupnavbuttons(s);
}

void contactsState(AppState& s) {
    for (RecordList* l :
         {&s.dpclistControl, &s.dpclist, &s.dpclistpopup, &s.dpcoptpc, &s.dpcoptnc, &s.dpcfromlist,
          &s.dpctolist, &s.dpsmstolist, &s.dpsmsctylist, &s.dpchlist, &s.dpslist})
        l->clear();
    s.contactsort = QStringLiteral("C");
    s.contactListPos = 0;
    s.onlineexpanded = true;
    s.offlineexpanded = true;
    s.phoneexpanded = true;
    s.onlinecount = 0;
    s.offlinecount = 0;
    s.phonecount = 0;
    s.synccontacts = false;
    s.synccontactscount = 0;
    s.searchtype = QStringLiteral("SEARCH");
    s.autoadd = false;
    s.imageCache.clear();
    s.memavatar.clear();
    s.memnoavatar.clear();
    s.avatarsloaded = false;
    s.avatarloadingid = -1;
    s.avatarloadinguser = QStringLiteral("");
    s.phonelistloaded = false;
    hide(s.contactTab);
    setupcontactlist(s);
}

void callAndMediaState(AppState& s) {
    // The media connection, the views and the sound channel are made when a call first needs
    // them.
    s.ncin = QStringLiteral("");
    s.ncsip = QStringLiteral("");
    s.nsst = 0.3;
    s.hasfrontcam = false;
    s.usingcam = QStringLiteral("BACK");
    s.micAccess = false;
    s.micActivity = false;
    s.mute = false;
    s.micAccessTry = 0;
    loadsounds(s);
    s.micgaindown = 0;
    s.echosuppress = false;
    s.msuppress = false;
    s.nsbt = 0;
    s.escounterint = 0;
    s.smc = 0;
    s.insndbytes.clear();
    s.micgainup = 50;
    s.echoSensitivity = 0.0005;
}

void loginValues(AppState& s) {
    // streamout stays without a value until the login answer names it.
    for (QString* f : {&s.user, &s.pwd, &s.epwd, &s.sepwd, &s.mkey, &s.mtkey, &s.upic, &s.upicR})
        *f = QStringLiteral("");
    geturls(s); // sends nothing while netconnected is false
}

void partyAndProfile(AppState& s) {
    s.refparty = QStringLiteral("");
    s.refemail = QStringLiteral("");
    s.businessversion = false;
    s.ustatus = QStringLiteral("1");
    s.ustatustext = QStringLiteral("Available");
    hide(s.secureIcon);
    hide(s.secureText);
    setupSecureFormats(s);
    for (QString* f :
         {&s.wuser,          &s.rwuser,   &s.rwuserplat, &s.calluser,      &s.requser,
          &s.tconfid,        &s.wid,      &s.unname,     &s.ufname,        &s.ulname,
          &s.uemail,         &s.uphone,   &s.uhphone,    &s.uophone,       &s.umphone,
          &s.ucallerid,      &s.ucountry, &s.uaccount,   &s.myosversion,   &s.mydevice,
          &s.mymanufacturer, &s.mybrand,  &s.mycarrier,  &s.myphonenumber, &s.urlparams})
        *f = QStringLiteral("");
    s.rwuserver = 0;
}

void fileNames(AppState& s) {
    s.lfile = QStringLiteral("Quomar/lfile.log");
    s.ofile = QStringLiteral("Quomar/ofile.xml");
    s.chfile = QStringLiteral("Quomar/chfile.xml");
    s.contactfile = QStringLiteral("Quomar/confile.xml");
    s.sharefile = QStringLiteral("sharefile.txt");
    s.apfile = QStringLiteral("pfile.txt");
    s.myinfofile = QStringLiteral("mfile.txt");
    s.btAfile = QStringLiteral("btAfile.txt");
    s.btfile = QStringLiteral("btfile.txt");
}

void permissions(AppState& s) {
    checkStartupPermissions(s);
}

void savedLogin(AppState& s) {
    s.fs = true;
    s.maxcfile = QStringLiteral("");
    // A file that cannot be read or opened counts as no saved login.
    const SavedLoginFile file = readSavedLoginFile(s);
    if (!file.found)
        return;
    sealPlainSavedLogin(s, file);
    const SavedLogin saved = parseSavedLogin(file.text);
    if (!saved.user.isEmpty()) {
        s.user = saved.user;
        if (s.LoginTab && s.LoginTab->lusername)
            s.LoginTab->lusername->setText(saved.user);
    }
    if (!saved.pwd.isEmpty()) {
        s.pwd = saved.pwd;
        if (s.LoginTab && s.LoginTab->lpassword)
            s.LoginTab->lpassword->setText(saved.pwd);
    }
    if (!saved.mkey.isNull())
        s.mkey = saved.mkey;
}

void mainSlots(AppState& s) {
    s.nccounter = 0;
    s.nccounteruint = 0;
    makeMainRequestSlots(s);
}

void callFlagsAndViews(AppState& s) {
    for (bool* f : {&s.injjcall, &s.invcall, &s.injjconf, &s.jjdialing, &s.dialingjj, &s.dialing,
                    &s.incall, &s.inboundcall, &s.securecall, &s.vidConfLayoutFocus})
        *f = false;
    s.ncvcallin = mediaServerDefault(s);
    s.callcounter = 0;
    s.videoControlsTimer = 0;
    s.vidInFocus = 0;
    if (s.video_rout)
        QObject::connect(s.video_rout, &ui::ImageView::released, s.video_rout,
                         [&s] { videoOutMouseUp(s); });
}

void monthsAndStyles(AppState& s) {
    s.months = {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    s.monthsAbbr = {QStringLiteral("JAN"), QStringLiteral("FEB"), QStringLiteral("MAR"),
                    QStringLiteral("APR"), QStringLiteral("MAY"), QStringLiteral("JUN"),
                    QStringLiteral("JUL"), QStringLiteral("AUG"), QStringLiteral("SEP"),
                    QStringLiteral("OCT"), QStringLiteral("NOV"), QStringLiteral("DEC")};
    setupTextFormats(s); // the activity button takes its style with its set-up below
    s.butactfunc = QStringLiteral("");
    s.butactfuncp = QStringLiteral("");
    s.butactid = QStringLiteral("");
    s.butactmsg = QStringLiteral("");
}

void chatAndCallSetups(AppState& s) {
    setupTints(s);
    s.avatarurl2 = QStringLiteral("");
    setupIM(s);
    setupIMAvatar(s);
    setupjovjov(s);
    setupvideocall(s);
    setupcallhistory(s);
}

void searchAndPickList(AppState& s) {
    s.searching = false;
    setupsearchlist(s);
    hide(s.settingsTab);
    hide(s.picklistTab);
    s.plfrom = QStringLiteral("");
    setuppicklist(s);
}

void tick(AppState& s) {
    startBlinker(s);
}

void loginDecision(AppState& s) {
    const bool both = s.LoginTab ? !inputText(s.LoginTab->lusername).isEmpty() &&
                                       !inputText(s.LoginTab->lpassword).isEmpty()
                                 : !s.user.isEmpty() && !s.pwd.isEmpty();
    if (both) {
        hide(s.SHSplash);
        show(s.LoginTab);
        login(s);
        return;
    }
    show(s.LoginTab);
    hide(s.SHSplash);
    if (s.SHSplash) {
        hide(s.SHSplash->lprogress);
        hide(s.SHSplash->lprogressTxt);
    }
}

void peerSocket(AppState& s) {
    // Made unbound; the peer channel binds it on localPort after a login.
    if (!s.datagramSocket)
        s.datagramSocket = new QUdpSocket();
    s.data.clear();
    s.arnum = QStringLiteral("");
    s.andsec = false;
    s.mData = QVariantMap();
    s.vcallnewlayout = false;
}

void uheadSlots(AppState& s) {
    s.maxuhead = 4;
    s.numuhead = 0;
    s.uheadpty = QStringList(s.maxuhead + 1, QStringLiteral(""));
    s.uheaduread = QStringList(s.maxuhead + 1, QStringLiteral("0"));
    s.guheadid = QStringLiteral("");
    s.guheadname = QStringLiteral("");
}

void groupState(AppState& s) {
    s.selgroupid = QStringLiteral("");
    s.selgroupname = QStringLiteral("");
    s.selgroupmem = QStringLiteral("");
    s.selgroupmembers = QStringLiteral("");
    s.selgid = 0;
}

void chatState(AppState& s) {
    s.imDMsg.clear();
    s.delaymsgcount = 0;
    s.thloadedinit = false;
    s.chloadedinit = false;
    s.delimmsg = QStringLiteral("");
    s.isVKactive = false;
    s.isVKcreated = false;
    s.fwdimmsg = QStringLiteral("");
    s.fwdimfromuser = QStringLiteral("");
    s.fwdimtouser = QStringLiteral("");
}

void conferenceState(AppState& s) {
    for (QString* f : {&s.confid, &s.conftype, &s.contype, &s.ncconfcall})
        *f = QStringLiteral("");
    s.myconference = false;
    s.numinconf = 0;
    s.concounter = 0;
    s.confkacounter = 0;
    s.conblinkerint = 1000;
    s.cptyid.clear();
    s.nsab1 = s.nsab2 = s.nsab3 = s.nsab4 = 0;
}

void mediaState(AppState& s) {
    s.ncavcon = mediaServerDefault(s);
    s.sendfiletype = QStringLiteral("");
    s.mediatype = QStringLiteral("IMAGE");
    s.sendfileuser = QStringLiteral("");
    s.imfilesendname = QStringLiteral("");
    s.sentimfile = false;
    s.maxsendfilesize = 30000000;
    s.maxrecfilesize = 30000000;
    s.receivefile = QStringLiteral("");
    s.receivefileID = QStringLiteral("");
    s.receivefrom = QStringLiteral("");
    s.avrecording = false;
    s.avplaying = false;
    s.recaudio = false;
    s.playingavmessage = false;
    s.avmtype = QStringLiteral("A");
    s.avuser = QStringLiteral("");
    s.messagemaxtime = 60;
    s.messagestarttime = 0;
    s.messageduration = 0;
    s.racounter = 0;
    s.ramax = 30;
    s.playingavmessageid = -1;
}

void nearbyState(AppState& s) {
    s.nearlocation = false;
    s.locationupdate = false;
    s.locationupdateDate = wallClock(s);
    s.neardistance = 10;
    s.nearcontacts = 0;
    s.RADIUS_OF_EARTH_IN_MILES = 3959;
    s.RADIUS_OF_EARTH_IN_FEET = 20903520;
    s.RADIUS_OF_EARTH_IN_KM = 6371;
    s.RADIUS_OF_EARTH_IN_M = 6371000;
}

// Every screen's controls to their handlers, screen by screen.
void wireScreens(AppState& s) {
    // 1 (and the panel's OK button of 14)
    setupMessageTab(s);
    setupactivitybutton(s);
    setupSearchIcon(s);
    // 2, 3
    setuploginscreen(s);
    setupforgotscreen(s);
    // 4
    setupNavbarHandlers(s);
    // 5
    uheadSlots(s);
    setupuheads(s);
    // 6
    makeContactSlots(s);
    setupcontactscreens(s);
    // 7
    setupchatpopups(s);
    // 8
    groupState(s);
    makeGroupChatSlots(s);
    setupgroups(s);
    setupmanagegroups(s);
    setuppostgroups(s);
    setupchatgroups(s);
    setupnewgroup(s);
    // 9
    chatState(s);
    setupimscreen(s);
    loadsmileys(s);
    // 10
    startdrawing(s);
    setupfullscreen(s);
    // 11
    conferenceState(s);
    setupcallscreens(s);
    drawgroupmanagelist(s, s.jjconTab);
    // 12
    mediaState(s);
    setupfilescreens(s);
    setupavmessage(s);
    // 13
    nearbyState(s);
    makeNearbySlot(s);
    setuplocationscreen(s);
    // 14
    setupcallmessage(s);
    // 15
    setuprecents(s);
    drawchatslist(s);
    drawcallslist(s);
    setuplogdelete(s);
    // 16, 17
    setupinvitescreens(s);
    setupsearchscreen(s);
    // 18, 19
    setupprofilescreen(s);
    setuppasswordscreen(s);
    setupoptionsscreen(s);
    // 20
    setupnetworkcontactscreen(s);
    // 21
    setupregisterscreen(s);
    setactivationmode(s, QStringLiteral("EMAIL"));
    setupactivation(s);
    setupphonenumber(s);
    // 22
    setupwebview(s);
    setupwelcome(s);
    setupabout(s);
    // 23
    setupMenuPanels(s);
    setuppopupList(s); // the native pick list gets its choice handler with each list
    // 24
    setupNotifications(s);
    // 25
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
    s.sendloginupdate = false;
    s.loginRequest = makeSlot(s, loginSuccessful, handleLoginLoadError);
    hide(s.LoginTab);
    hide(s.forgotTab);
    s.logoutRequest = makeSlot(s, logoutSuccessful, handleLogoutError);
    s.activitycallRequest = makeSlot(s, gotactivity, gotactivityIO);
    s.kacallRequest = makeSlot(s, gotka, gotkaIO);
    s.jwcRequest = makeSlot(s, jwcSuccessful, handleLoginLoadError);
    s.smsRequest = makeSlot(s, smsSuccessful, handleLoginLoadError);
    s.imsendRequest = makeSlot(s, sendimmsgSuccess, sendimmsgError);
    s.imgetRequest = makeSlot(s, gotim, gotimError);
    s.imgetint = 0;
    s.imnudge = QStringLiteral("JovME!");
    s.imgetRequestBG = makeSlot(s, gotimBG, nullptr);
    s.imgetRequestUR = makeSlot(s, gotimUR, nullptr);
    s.jjcallRequest = makeSlot(s, jjcallSuccess, handleLoginLoadError);
    s.vcallkaRequest = makeSlot(s, keepalivevcallResult, keepalivevcallResultIO);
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

void startup(AppState& s) {
    cipherAndPush(s);       // 1
                            // 2, 3: a desktop has no status bar and no soft keyboard to tame
    locationDefaults(s);    // 4
    deviceChannel(s);       // 5
    invocationHandler(s);   // 6
    ongoingNotification(s); // 7, 8
    clocks(s);              // 9
    schedulerAndFront(s);   // 10
    keys(s);                // 11
    identity(s);            // 12
    urlTable(s);            // 13
    addresses(s);           // 14
    ownTimezone(s);         // 15
    tunables(s);            // 16
    hiddenFields(s);        // 17
    captions(s);            // 18
    hidePanels(s);          // 19
    navigationBar(s);       // 20
    contactsState(s);       // 21
    callAndMediaState(s);   // 22
    loginValues(s);         // 23
    partyAndProfile(s);     // 24
    fileNames(s);           // 25
    permissions(s);         // 26
    savedLogin(s);          // 27
    mainSlots(s);           // 28
    callFlagsAndViews(s);   // 29
    monthsAndStyles(s);     // 30
                            // 31: each screen's styles come with its set-up (38)
    chatAndCallSetups(s);   // 32
    searchAndPickList(s);   // 33
    tick(s);                // 34
    getmyinfo(s);           // 35
    loginDecision(s);       // 36
    peerSocket(s);          // 37
    wireScreens(s);         // 38
    setStartupTexts(s);     // 39, 40: language choices, texts, country table
}

} // namespace ozlet
