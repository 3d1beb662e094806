/*
 * Builds the whole set of panels and loose controls on the stage and stores each one in its
 * AppState field, hidden until some feature shows it. createFirstPanels makes the animator, the
 * background and the splash; createOtherPanels adds everything else and ends by lifting the splash
 * again, so it has to run second. What is added later lies above what was added earlier, which
 * makes the order of the calls the initial stacking order. allPanels gathers the panels for code
 * that has to treat them alike; the loose controls are not part of it.
 */
#include "shell/panels.h"

#include "screens/about_panel.h"
#include "screens/activation_panel.h"
#include "screens/av_panel.h"
#include "screens/avmessage_panel.h"
#include "screens/background_panel.h"
#include "screens/call_message_panel.h"
#include "screens/callhistory_panel.h"
#include "screens/contact_panel.h"
#include "screens/contact_select_panel.h"
#include "screens/drawing_panel.h"
#include "screens/forgot_panel.h"
#include "screens/fullscreen_panel.h"
#include "screens/group_chat_panel.h"
#include "screens/group_manage_panel.h"
#include "screens/group_more_panel.h"
#include "screens/group_new_panel.h"
#include "screens/group_panel.h"
#include "screens/group_post_panel.h"
#include "screens/im_panel.h"
#include "screens/im_select_panel.h"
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
#include "screens/phonenumber_panel.h"
#include "screens/picklist_panel.h"
#include "screens/popuplistbg_panel.h"
#include "screens/popuplistmc_panel.h"
#include "screens/profile_panel.h"
#include "screens/receivefile_panel.h"
#include "screens/recording_panel.h"
#include "screens/register_panel.h"
#include "screens/search_panel.h"
#include "screens/sendfile_panel.h"
#include "screens/settings_panel.h"
#include "screens/sh_splash_panel.h"
#include "screens/sharing_select_panel.h"
#include "screens/smiley_panel.h"
#include "screens/sms_panel.h"
#include "screens/toast_panel.h"
#include "screens/webview_panel.h"
#include "screens/welcome_panel.h"
#include "shell/app_state.h"
#include "shell/texts.h"
#include "ui/animator.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/stage.h"

namespace ozlet {

namespace {

// Every panel starts at the stage's origin and is hidden right after it is added, so building the
// set shows nothing by itself. T needs a constructor without arguments.
template <class T> T* addPanel(ui::Stage& stage) {
    auto* panel = new T;
    stage.add(panel, 0, 0);
    panel->hide();
    return panel;
}

// For controls that lie directly on the stage instead of inside a panel. Hiding a panel therefore
// does not hide them; whoever changes the screen has to show or hide each one. The name becomes
// the Qt object name, by which findChild or a style sheet can pick the control.
template <class T> T* addControl(ui::Stage& stage, const char* name, int x, int y, int w, int h) {
    auto* c = new T;
    c->setObjectName(QString::fromLatin1(name));
    c->resize(w, h);
    stage.add(c, x, y);
    c->hide();
    return c;
}

} // namespace

// Builds everything in one go. A caller that wants the splash up before the remaining panels are
// built can call the two halves itself, in this order.
void createPanels(AppState& s, ui::Stage& stage) {
    createFirstPanels(s, stage);
    createOtherPanels(s, stage);
}

void createFirstPanels(AppState& s, ui::Stage& stage) {
    s.stage = &stage;
    // An animator that is already set is kept. Otherwise the platform's clock and timers are
    // dereferenced here, so both must be in place before this call.
    if (s.animator == nullptr)
        s.animator = new ui::Animator(*s.platform.clock, *s.platform.timers, &stage);

    s.backgroundTab = addPanel<BackgroundPanel>(stage);
    s.backgroundTab->item()->keepLowest();
    s.SHSplash = addPanel<SHSplashPanel>(stage);
}

// Needs the splash from createFirstPanels, which is dereferenced near the end. It has no guard
// against a second run: that would build a second set and point the fields at it, with the first
// set still on the stage.
void createOtherPanels(AppState& s, ui::Stage& stage) {
    // Screens, in the order the features list them; a feature raises its screen as it shows
    // it.
    s.LoginTab = addPanel<LoginPanel>(stage);
    s.forgotTab = addPanel<ForgotPanel>(stage);
    s.RegisterTab = addPanel<RegisterPanel>(stage);
    s.activationTab = addPanel<ActivationPanel>(stage);
    s.phonenumberTab = addPanel<PhonenumberPanel>(stage);
    s.profileTab = addPanel<ProfilePanel>(stage);
    s.passwordTab = addPanel<PasswordPanel>(stage);
    s.optionsTab = addPanel<OptionsPanel>(stage);
    s.settingsTab = addPanel<SettingsPanel>(stage);
    s.aboutTab = addPanel<AboutPanel>(stage);
    s.licenseTab = addPanel<LicensePanel>(stage);
    s.webviewTab = addPanel<WebviewPanel>(stage);
    s.welcomeTab = addPanel<WelcomePanel>(stage);
    s.notificationTab = addPanel<NotificationPanel>(stage);
    s.contactTab = addPanel<ContactPanel>(stage);
    s.contactSelectTab = addPanel<ContactSelectPanel>(stage);
    s.noContactsTab = addPanel<NoContactsPanel>(stage);
    s.networkContactTab = addPanel<NetworkContactPanel>(stage);
    s.phonecontactTab = addPanel<PhonecontactPanel>(stage);
    s.searchTab = addPanel<SearchPanel>(stage);
    s.inviteTab = addPanel<InvitePanel>(stage);
    s.inviteSMSTab = addPanel<InviteSMSPanel>(stage);
    s.IMTab = addPanel<IMPanel>(stage);
    s.imSelectTab = addPanel<ImSelectPanel>(stage);
    s.smileyTab = addPanel<SmileyPanel>(stage);
    s.sharingSelectTab = addPanel<SharingSelectPanel>(stage);
    s.mediaPopupTab = addPanel<MediaPopupPanel>(stage);
    s.groupTab = addPanel<GroupPanel>(stage);
    s.groupManageTab = addPanel<GroupManagePanel>(stage);
    s.groupPostTab = addPanel<GroupPostPanel>(stage);
    s.groupChatTab = addPanel<GroupChatPanel>(stage);
    s.groupMoreTab = addPanel<GroupMorePanel>(stage);
    s.groupNewTab = addPanel<GroupNewPanel>(stage);
    s.callhistoryTab = addPanel<CallhistoryPanel>(stage);
    s.logsdeleteTab = addPanel<LogsdeletePanel>(stage);
    s.jjTab = addPanel<JjPanel>(stage);
    s.jjconTab = addPanel<JjconPanel>(stage);
    s.callMessageTab = addPanel<CallMessagePanel>(stage);
    s.JovOutDial = addPanel<JovOutDialPanel>(stage);
    s.jwcTab = addPanel<JwcPanel>(stage);
    s.smsTab = addPanel<SmsPanel>(stage);
    s.sendfileTab = addPanel<SendfilePanel>(stage);
    s.receivefileTab = addPanel<ReceivefilePanel>(stage);
    s.avTab = addPanel<AvPanel>(stage);
    s.avmessageTab = addPanel<AvmessagePanel>(stage);
    s.recordingTab = addPanel<RecordingPanel>(stage);
    s.drawingTab = addPanel<DrawingPanel>(stage);
    s.fullscreenTab = addPanel<FullscreenPanel>(stage);
    s.locationTab = addPanel<LocationPanel>(stage);

    // Title bar.
    s.navbarbg = addControl<ui::ImageView>(stage, "navbarbg", 0, 704, 480, 96);
    s.appTitleTxt = addControl<ui::Label>(stage, "appTitleTxt", 12, 8, 300, 56);
    // The title spans the bar and carries its background; the icons lie over its right end.
    s.titleText = addControl<ui::Label>(stage, "titleText", 0, 0, 480, 72);
    // Leaves 480 - 12 - 180 = 288 for the text, which thus ends at x 300, just where the leftmost
    // icons begin. Moving an icon further left needs a wider right margin.
    s.titleText->setContentsMargins(12, 0, 180, 0);
    s.secureIcon = addControl<ui::ImageView>(stage, "secureIcon", 300, 20, 32, 32);
    s.secureText = addControl<ui::Label>(stage, "secureText", 230, 44, 120, 24);
    s.searchText = addControl<ui::Label>(stage, "searchText", 12, 8, 340, 56);
    s.searchIcon = addControl<ui::Button>(stage, "searchIcon", 362, 8, 56, 56);
    s.moreMenu = addControl<ui::Button>(stage, "moreMenu", 420, 8, 56, 56);
    s.ButActivity = addControl<ui::Button>(stage, "ButActivity", 300, 8, 56, 56);

    // Navigation bar; the router lays the buttons out.
    struct Nav {
        // A pointer to a member lets the table name the field each new button goes into, so a
        // field and its object name stand side by side. It works on s because AppState includes
        // ShellState as a base.
        ui::Button* ShellState::*field;
        const char* name;
    };
    const Nav nav[] = {
        {&ShellState::HomeBut, "HomeBut"},
        {&ShellState::GroupBut, "GroupBut"},
        {&ShellState::AddBut, "AddBut"},
        {&ShellState::RecentsBut, "RecentsBut"},
        {&ShellState::OptionsBut, "OptionsBut"},
        {&ShellState::JovOutBut, "JovOutBut"},
        {&ShellState::JovWebBut, "JovWebBut"},
        {&ShellState::SMSBut, "SMSBut"},
        {&ShellState::IMBut, "IMBut"},
        {&ShellState::JovJovBut, "JovJovBut"},
        {&ShellState::VideoCallBut, "VideoCallBut"},
        {&ShellState::ExitBut, "ExitBut"},
        {&ShellState::MenuBut, "MenuBut"},
    };
    int i = 0;
    for (const Nav& n : nav) {
        // Provisional places, five to a row of 96 each, with the sixth starting at x 0 again.
        // setupnavbuttons later gives most of them a new size and top, but ExitBut is not in its
        // list and stays here: index 11 gives 11 % 5 = 1, so x 96.
        s.*n.field = addControl<ui::Button>(stage, n.name, (i % 5) * 96, 704, 96, 96);
        ++i;
    }

    // Hidden text fields: values kept for later, never shown.
    s.tx1 = addControl<ui::Label>(stage, "tx1", 0, 0, 10, 10);
    s.tx2 = addControl<ui::Label>(stage, "tx2", 0, 0, 10, 10);
    s.msg = addControl<ui::Label>(stage, "msg", 0, 0, 10, 10);
    s.SServer = addControl<ui::Label>(stage, "SServer", 0, 0, 10, 10);
    s.SRealm = addControl<ui::Label>(stage, "SRealm", 0, 0, 10, 10);
    s.SUser = addControl<ui::Label>(stage, "SUser", 0, 0, 10, 10);
    s.SPassword = addControl<ui::Label>(stage, "SPassword", 0, 0, 10, 10);
    s.contactlistcb = addControl<ui::ComboBox>(stage, "contactlistcb", 0, 0, 10, 10);

    // Video-call controls lie in the main window, turned for the landscape call screen.
    s.VCallBackGround = addControl<ui::ImageView>(stage, "VCallBackGround", 480, 0, 800, 480);
    s.VCallTitleTxt = addControl<ui::Label>(stage, "VCallTitleTxt", 470, 20, 480, 40);
    // After the turn this is the line under VCallTitleTxt: that one is 40 high at x 470 and so
    // reaches left to 430, where this one begins. The two counters below are paired in the same
    // way.
    s.VCallTitleTxt2 = addControl<ui::Label>(stage, "VCallTitleTxt2", 430, 20, 480, 32);
    s.VCallccounter = addControl<ui::Label>(stage, "VCallccounter", 470, 560, 200, 40);
    s.VCallccounterText = addControl<ui::Label>(stage, "VCallccounterText", 430, 560, 200, 32);
    s.VsecureText = addControl<ui::Label>(stage, "VsecureText", 40, 20, 200, 32);
    s.VsecureIcon = addControl<ui::ImageView>(stage, "VsecureIcon", 40, 230, 32, 32);
    // The casts bring the image views and labels to one pointer type, without which the braced
    // list would have no common element type for the loop. A new turned control has to be added
    // here as well as created above.
    for (QWidget* w :
         {static_cast<QWidget*>(s.VCallBackGround), static_cast<QWidget*>(s.VCallTitleTxt),
          static_cast<QWidget*>(s.VCallTitleTxt2), static_cast<QWidget*>(s.VCallccounter),
          static_cast<QWidget*>(s.VCallccounterText), static_cast<QWidget*>(s.VsecureText),
          static_cast<QWidget*>(s.VsecureIcon)})
        ui::itemOf(w)->setRotation(90);
    // The buttons from here on are not turned; their places are plain stage coordinates.
    s.Startvcall = addControl<ui::Button>(stage, "Startvcall", 20, 700, 80, 80);
    s.Endvcall = addControl<ui::Button>(stage, "Endvcall", 200, 700, 80, 80);
    s.SecMicvc = addControl<ui::Button>(stage, "SecMicvc", 110, 700, 80, 80);
    // micOn and micOff share one place, so only one of them should be visible at a time; with both
    // shown, the later-made micOff would cover the other. ncindO and ncindF below share a place in
    // the same way.
    s.micOn = addControl<ui::Button>(stage, "micOn", 290, 700, 80, 80);
    s.micOff = addControl<ui::Button>(stage, "micOff", 290, 700, 80, 80);
    s.Vidsize = addControl<ui::Button>(stage, "Vidsize", 380, 700, 80, 80);
    s.Switchcam = addControl<ui::Button>(stage, "Switchcam", 380, 20, 80, 80);
    s.ncindO = addControl<ui::ImageView>(stage, "ncindO", 10, 10, 24, 24);
    s.ncindF = addControl<ui::ImageView>(stage, "ncindF", 10, 10, 24, 24);
    s.video_rout = addControl<ui::ImageView>(stage, "video_rout", 300, 540, 160, 120);
    // Four tiles of 240 by 400 that together fill the 480 by 800 layout: the first two side by
    // side on top, the other two below them.
    s.avatar1 = addControl<ui::ImageView>(stage, "avatar1", 0, 0, 240, 400);
    s.avatar2 = addControl<ui::ImageView>(stage, "avatar2", 240, 0, 240, 400);
    s.avatar3 = addControl<ui::ImageView>(stage, "avatar3", 0, 400, 240, 400);
    s.avatar4 = addControl<ui::ImageView>(stage, "avatar4", 240, 400, 240, 400);

    // Pop-ups and overlays above the screens and the bars.
    s.messageTab = addPanel<MessagePanel>(stage);
    s.menuTab = addPanel<MenuPanel>(stage);
    s.picklistTab = addPanel<PicklistPanel>(stage);
    // The shade comes before the menu so that it lies beneath it; showpopuplist raises them in the
    // same order each time it opens.
    s.popuplistbg = addPanel<PopuplistbgPanel>(stage);
    s.popuplistmc = addPanel<PopuplistmcPanel>(stage);
    s.toastTab = addPanel<ToastPanel>(stage);
    // The splash, made first, lies above all of these.
    s.SHSplash->item()->raiseToTop();

    // Comes after the splash's raise, so the search icon ends up topmost of all. It is still
    // hidden at this point.
    ui::itemOf(s.searchIcon)->raiseToTop();
    // Kept last because it works on s as a whole: by now every panel and control has its field
    // set.
    applyCaptions(s);
}

// A panel added to createOtherPanels has to be entered here too. Forgetting it still compiles, but
// code that goes through this list would then pass the panel over. The order is not the stacking
// order: the splash comes first although it lies near the top.
QList<ui::ScreenPanel*> allPanels(const AppState& s) {
    const QList<ui::ScreenPanel*> all = {
        s.SHSplash,       s.backgroundTab,     s.messageTab,      s.toastTab,
        s.picklistTab,    s.popuplistmc,       s.popuplistbg,     s.menuTab,
        s.LoginTab,       s.forgotTab,         s.RegisterTab,     s.activationTab,
        s.phonenumberTab, s.profileTab,        s.passwordTab,     s.optionsTab,
        s.settingsTab,    s.aboutTab,          s.licenseTab,      s.webviewTab,
        s.welcomeTab,     s.notificationTab,   s.contactTab,      s.contactSelectTab,
        s.noContactsTab,  s.networkContactTab, s.phonecontactTab, s.searchTab,
        s.inviteTab,      s.inviteSMSTab,      s.IMTab,           s.imSelectTab,
        s.smileyTab,      s.sharingSelectTab,  s.mediaPopupTab,   s.groupTab,
        s.groupManageTab, s.groupPostTab,      s.groupChatTab,    s.groupMoreTab,
        s.groupNewTab,    s.callhistoryTab,    s.logsdeleteTab,   s.jjTab,
        s.jjconTab,       s.callMessageTab,    s.JovOutDial,      s.jwcTab,
        s.smsTab,         s.sendfileTab,       s.receivefileTab,  s.avTab,
        s.avmessageTab,   s.recordingTab,      s.drawingTab,      s.fullscreenTab,
        s.locationTab,
    };
    QList<ui::ScreenPanel*> set;
    for (ui::ScreenPanel* p : all) {
        // Fields that are still null are dropped, so callers need no check of their own. After
        // createFirstPanels alone, with the other fields null, the result holds just the splash
        // and the background.
        if (p != nullptr)
            set.append(p);
    }
    return set;
}

} // namespace ozlet
