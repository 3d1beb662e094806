/*
 * Drives the bottom bar, the title bar's icons and the pop-up menu, and turns taps and menu
 * choices into screen changes. Bar taps give navigateto a destination directly, while several menu
 * rows and the older menu panel's buttons go through navigate, which translates an action name
 * first. The pop-up rows live in dppulist, which setuppopupList fills and selmenuevent reads back
 * through the list's selection. showpopuplist takes the menu's state from the panel's own hidden
 * flag and flips it, so one function both opens and closes. popuplistmc, popuplistbg, menuTab and
 * IMTab are used without a null check and have to exist before the functions that touch them run.
 */
#include "shell/navbar.h"

#include <QColor>

#include "contacts/contacts_screen.h"
#include "contacts/invitations.h"
#include "link/info_screens.h"
#include "link/logout.h"
#include "link/notifications_list.h"
#include "media/attachments.h"
#include "media/nearby_map.h"
#include "media/upload.h"
#include "model/contact_fields.h"
#include "model/menu_fields.h"
#include "screens/contact_panel.h"
#include "screens/im_panel.h"
#include "screens/menu_panel.h"
#include "screens/notification_panel.h"
#include "screens/popuplistbg_panel.h"
#include "screens/popuplistmc_panel.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/router.h"
#include "ui/animator.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/stage.h"
#include "ui/theme.h"
#include "ui/visibility.h"

// The bar, title-bar and chat pictures live in the static library, so they are registered by
// hand before first use.
static void initNavResources() {
    // Q_INIT_RESOURCE declares a function in the enclosing scope, so this wrapper has to stay
    // outside the ozlet namespace or the program would not link. The set-up functions that assign
    // pictures call it themselves, so none of them depends on another having run first.
    Q_INIT_RESOURCE(nav);
}

namespace ozlet {

namespace {

const QString kClearSkin = QStringLiteral(":/ozlet/nav/clear.svg");
const QString kCellSkin = QStringLiteral(":/ozlet/nav/cell_on.svg");

constexpr int kBarButtonWidth = 160;
constexpr int kBarButtonHeight = 60;
constexpr int kMenuRestX = 114;
constexpr int kMenuSlideMs = 500;

QString icon(const char* name) {
    return QStringLiteral(":/ozlet/nav/") + QLatin1String(name) + QStringLiteral(".svg");
}

// Runs an operation on a button's release over it.
void onRelease(AppState& s, ui::Button* b, void (*op)(AppState&)) {
    if (b == nullptr)
        return;
    // The button is also the context object, so the connection ends with it; s is held by
    // reference and must outlive the button. Each call adds one more connection: wiring a button
    // twice would run op twice per click.
    QObject::connect(b, &ui::Button::clicked, b, [&s, op] { op(s); });
}

} // namespace

void setupnavbuttons(AppState& s) {
    initNavResources();
    const int top = ui::Stage::DesignHeight - kBarButtonHeight;
    for (ui::Button* b : {s.HomeBut, s.GroupBut, s.AddBut, s.RecentsBut, s.OptionsBut, s.JovOutBut,
                          s.JovWebBut, s.SMSBut, s.IMBut, s.JovJovBut, s.VideoCallBut, s.MenuBut}) {
        if (b == nullptr)
            continue;
        // Replaces the 96 by 96 size that createOtherPanels gave these buttons. Size and top are
        // set for all twelve, but x only for the three in the next table; the others keep the x
        // they were created with.
        b->resize(kBarButtonWidth, kBarButtonHeight);
        if (ui::StageItem* item = ui::itemOf(b))
            item->setY(top);
        b->setCaption(QString());
    }
    // Three buttons of kBarButtonWidth side by side: 0, 160 and 320, ending at 480. A new width
    // needs new x values here.
    const struct {
        ui::Button* button;
        int x;
    } shown[] = {{s.HomeBut, 0}, {s.GroupBut, 160}, {s.RecentsBut, 320}};
    for (const auto& e : shown) {
        if (e.button == nullptr)
            continue;
        if (ui::StageItem* item = ui::itemOf(e.button))
            item->setX(e.x);
        // The same clear picture serves every state of the button, so the highlight comes from the
        // icon alone, which highlightNavButton sets.
        e.button->setSkins(kClearSkin, kClearSkin, kClearSkin);
    }
    highlightNavButton(s, NavButton::Home);
    navbuttonson(s, false);
}

void navbuttonson(AppState& s, bool show) {
    if (s.navbarbg != nullptr)
        s.navbarbg->hide();
    // Raised on every call, so a screen that was raised since the last one does not stay above the
    // bar.
    for (ui::Button* b : {s.HomeBut, s.GroupBut, s.RecentsBut}) {
        if (b == nullptr)
            continue;
        b->setVisible(show);
        ui::raise(b);
    }
    for (ui::Button* b : {s.AddBut, s.OptionsBut, s.JovOutBut, s.JovWebBut, s.SMSBut, s.IMBut,
                          s.JovJovBut, s.VideoCallBut, s.MenuBut}) {
        if (b != nullptr)
            b->hide();
    }
    ui::raise(s.MenuBut);
}

// Sets all three icons each time, so the button highlighted before goes plain without being
// remembered: Groups gives home, groups_on and recents. NavButton::None matches no button and
// leaves all three plain.
void highlightNavButton(AppState& s, NavButton button) {
    if (s.HomeBut != nullptr)
        s.HomeBut->setIconPath(icon(button == NavButton::Home ? "home_on" : "home"));
    if (s.GroupBut != nullptr)
        s.GroupBut->setIconPath(icon(button == NavButton::Groups ? "groups_on" : "groups"));
    if (s.RecentsBut != nullptr)
        s.RecentsBut->setIconPath(icon(button == NavButton::Recents ? "recents_on" : "recents"));
}

void tapHome(AppState& s) {
    navigateto(s, QStringLiteral("home"));
}

void tapGroup(AppState& s) {
    navigateto(s, QStringLiteral("groups"));
}

void tapRecents(AppState& s) {
    navigateto(s, QStringLiteral("callhistory"));
}

void mouseDownHandlerOptionsBut(AppState& s) {
    navigateto(s, QStringLiteral("options"));
}

void mouseDownHandlerMenuBut(AppState& s) {
    displaymenu(s);
}

void mouseDownHandlerExitBut(AppState& s) {
    logout(s);
}

// moreMenu and MenuBut share one handler. The search icon is wired in setupSearchIcon instead, so
// wiring it here as well would open the search twice per tap.
void setupNavbarHandlers(AppState& s) {
    onRelease(s, s.HomeBut, tapHome);
    onRelease(s, s.GroupBut, tapGroup);
    onRelease(s, s.RecentsBut, tapRecents);
    onRelease(s, s.OptionsBut, mouseDownHandlerOptionsBut);
    onRelease(s, s.moreMenu, mouseDownHandlerMenuBut);
    onRelease(s, s.MenuBut, mouseDownHandlerMenuBut);
    onRelease(s, s.ExitBut, mouseDownHandlerExitBut);
}

void mouseUpHandlerCSearch(AppState& s) {
    navigate(s, QStringLiteral("addcontacts"));
}

void setupSearchIcon(AppState& s) {
    initNavResources();
    if (s.searchIcon != nullptr) {
        s.searchIcon->setIconPath(icon("search"));
        s.searchIcon->setTint(s.butcolor);
        onRelease(s, s.searchIcon, mouseUpHandlerCSearch);
    }
    if (s.moreMenu != nullptr)
        s.moreMenu->setIconPath(icon("menu"));
    if (s.titleText != nullptr)
        s.titleText->setFormat(ui::arialFormat(30, true, ui::TitleNavy));
}

void displaymenu(AppState& s) {
    if (s.loggedin)
        showpopuplist(s);
}

void setuppopupList(AppState& s) {
    initNavResources();
    // Emptied first, so a second run after another login replaces the rows instead of adding nine
    // more.
    s.dppulist.clear();
    // Labels are pointers to the text fields and are read when the loop runs, so the rows keep the
    // captions of that moment; after a change of those texts the function must run again. The
    // value decides what a row does: it has to match a case in selmenuevent, while the order of
    // the rows is free.
    const struct {
        const QString* label;
        const char* data;
        const char* value;
    } rows[] = {
        {&s.menunear, "Near", "16"},      {&s.menuavmessage, "AVMessage", "0"},
        {&s.menuadd, "Add", "1"},         {&s.menuinvite, "Invite", "2"},
        {&s.menuprofile, "Profile", "5"}, {&s.menusettings, "Settings", "7"},
        {&s.menuhelp, "HelpAbout", "9"},  {&s.menulogout, "Logout", "10"},
        {&s.menuexit, "Exit", "8"},
    };
    for (const auto& r : rows) {
        s.dppulist.append(Record{{menufield::label, *r.label},
                                 {menufield::data, QString::fromLatin1(r.data)},
                                 {menufield::value, QString::fromLatin1(r.value)}});
    }
    ui::ListView* list = s.popuplistmc->popupList;
    list->bind(&s.dppulist);
    list->setRowHeight(48);
    list->clearSelection();
    list->setFormat(s.pmenu_fmt);
    list->setSkins(kClearSkin, kCellSkin);
    // Set up again after every login: the click stays wired once.
    QObject::disconnect(list, &ui::ListView::clicked, nullptr, nullptr);
    // The disconnect above drops every clicked connection of this list, whoever made it. Another
    // handler added to this signal elsewhere would therefore be lost at the next run.
    QObject::connect(list, &ui::ListView::clicked, list, [&s] { selmenuevent(s); });
}

void showpopuplist(AppState& s) {
    s.popuplistmc->popupList->clearSelection();
    // isHidden tells whether the panel itself was hidden, not whether it can be seen on screen.
    // The shade follows the same value, so the two open and close together.
    const bool show = s.popuplistmc->isHidden();
    s.popuplistmc->setVisible(show);
    s.popuplistbg->setVisible(show);
    ui::StageItem* item = s.popuplistmc->item();
    if (!show) {
        // No closing animation; a slide still under way stops where it is.
        s.animator->stop(item, ui::Prop::X);
        return;
    }
    if (ui::isShown(s.notificationTab))
        closeNotifications(s);
    // Measured from the bottom: whatever the panel's height, its lower edge stays 75 + 57 = 132
    // above the end of the stage.
    const int y = ui::Stage::DesignHeight - s.popuplistmc->height() - 75 - 57;
    // The start of the slide. animate is given only the target x, so the panel has to stand at the
    // right edge before it is called.
    item->setPos(ui::Stage::DesignWidth, y);
    // The shade is raised first and the menu second; the other way round the shade would cover the
    // rows and take their clicks as a wish to close.
    ui::raise(s.popuplistbg);
    ui::raise(s.popuplistmc);
    s.animator->animate(s.popuplistmc, ui::Prop::X, kMenuRestX, kMenuSlideMs);
}

void selmenuevent(AppState& s) {
    ui::ListView* list = s.popuplistmc->popupList;
    // Without a selected row nothing runs and the menu stays open.
    if (list->selectedIndex() < 0)
        return;
    // The choice goes by the row's value, so "5" leads to the profile wherever that row stands.
    // toInt gives 0 for text that is not a number, and 0 is the AVMessage row, so every row needs
    // a numeric value.
    switch (list->selectedItem().str(menufield::value).toInt()) {
    case 16:
        openlocationTab(s);
        break;
    case 0:
        navigate(s, QStringLiteral("avmessage"));
        break;
    case 1:
        navigate(s, QStringLiteral("addcontacts"));
        break;
    case 2:
        loadinvite(s);
        break;
    case 5:
        navigate(s, QStringLiteral("profile"));
        break;
    case 6:
        navigate(s, QStringLiteral("callrecords"));
        break;
    case 7:
        navigate(s, QStringLiteral("settings"));
        break;
    case 8:
        navigate(s, QStringLiteral("exit"));
        break;
    case 9:
        loadabout(s);
        break;
    case 10:
        logout(s);
        break;
    case 11:
        navigate(s, QStringLiteral("sms"));
        break;
    case 12:
        synccontactlistAsk(s);
        break;
    case 14:
        navigate(s, QStringLiteral("account"));
        break;
    case 17:
        navigate(s, QStringLiteral("groups"));
        break;
    default:
        break;
    }
    // An action that routed has closed the menu already.
    if (ui::isShown(s.popuplistmc))
        showpopuplist(s);
}

void mouseUpCloseMenuBG(AppState& s) {
    // showpopuplist is a toggle: called while the menu is closed, it would open it.
    if (ui::isShown(s.popuplistmc))
        showpopuplist(s);
}

void setupMenuPanels(AppState& s) {
    QObject::connect(s.popuplistbg, &PopuplistbgPanel::released, s.popuplistbg,
                     [&s] { mouseUpCloseMenuBG(s); });
    s.popuplistbg->hide();
    s.popuplistmc->hide();
    MenuPanel* m = s.menuTab;
    const struct {
        ui::Button* button;
        const char* action;
    } wiring[] = {{m->menuBut1, "addcontacts"},
                  {m->menuBut3, "settings"},
                  {m->menuBut4, "profile"},
                  {m->menuBut5, "callrecords"},
                  {m->menuBut6, "exit"}};
    for (const auto& w : wiring) {
        const QString action = QString::fromLatin1(w.action);
        // The action is captured by value because the loop's string is gone by the time of the
        // click.
        QObject::connect(w.button, &ui::Button::clicked, w.button,
                         [&s, action] { navigate(s, action); });
    }
    m->hide();
}

void navigate(AppState& s, const QString& action) {
    if (action == QLatin1String("sendfile")) {
        ui::ListView* clist = s.contactTab->clist;
        const Record row = clist->selectedItem();
        // selectedItem is read before this test, but its row counts only when the index shows a
        // real selection. A contact with Status "10" gets the error message just as a missing
        // selection does. During a call the file goes to wuser, yet the selected row must still
        // pass this test.
        if (clist->selectedIndex() >= 0 && row.str(contactfield::Status) != QLatin1String("10")) {
            const QString to =
                (s.invcall || s.injjcall) ? s.wuser : row.str(contactfield::RUserName);
            loadSendFile(s, to, QStringLiteral("FILE"));
        } else {
            showmsg(s, s.errorfileshare);
        }
        return;
    }
    if (action == QLatin1String("avmessage")) {
        openavmessages(s);
        return;
    }
    // Action names and destinations are two vocabularies: "addcontacts" leads to "search" and
    // "settings" to "options". Actions that need more than a change of screen are handled above
    // and return before this table.
    static const struct {
        const char* action;
        const char* destination;
    } routes[] = {{"addcontacts", "search"}, {"profile", "profile"},
                  {"settings", "options"},   {"callrecords", "callhistory"},
                  {"account", "account"},    {"sms", "sms"},
                  {"exit", "exit"},          {"groups", "groups"}};
    for (const auto& r : routes) {
        if (action == QLatin1String(r.action)) {
            navigateto(s, QString::fromLatin1(r.destination));
            return;
        }
    }
}

void setupIM(AppState& s) {
    initNavResources();
    const struct {
        ui::Button* button;
        const char* picture;
    } skins[] = {{s.IMTab->IMback, "back"},
                 {s.IMTab->IMsend, "send"},
                 {s.IMTab->IMsendfile, "plus"},
                 {s.IMTab->AUDIOsend, "mic"}};
    for (const auto& k : skins) {
        if (k.button == nullptr)
            continue;
        // Each name needs two pictures: "mic" gives mic.svg for the first two states and
        // mic_down.svg for the third.
        const QString up = icon(k.picture);
        const QString down =
            QStringLiteral(":/ozlet/nav/") + QLatin1String(k.picture) + QStringLiteral("_down.svg");
        k.button->setSkins(up, up, down);
    }
}

} // namespace ozlet
