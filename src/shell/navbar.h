#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The controls around the main screens: the bottom bar, the title bar, the pop-up menu with its
// shade, the older menu panel, and the menu actions that reach a screen by name.

// The bar buttons the router highlights.
enum class NavButton { None, Home, Groups, Recents };

// Bottom bar. Places twelve bar buttons (160 by 60, 60 above the bottom, no caption), skins
// Home, Groups and Recents side by side across the width, then hides the bar.
void setupnavbuttons(AppState& s);
// Shows or hides Home, Groups and Recents (raised to the top); the others stay hidden.
void navbuttonson(AppState& s, bool show = false);
// Home, Groups and Recents get their plain icons, the named one its highlighted icon.
void highlightNavButton(AppState& s, NavButton button);
void tapHome(AppState& s);
void tapGroup(AppState& s);
void tapRecents(AppState& s);
void mouseDownHandlerOptionsBut(AppState& s);
// The menu icon and the hidden menu button: the pop-up menu while logged in.
void mouseDownHandlerMenuBut(AppState& s);
// Logs out and deletes the saved login.
void mouseDownHandlerExitBut(AppState& s);
// The bar's taps and releases, and the menu icon's (start-up, once).
void setupNavbarHandlers(AppState& s);

// Title bar: the search icon opens the directory search.
void mouseUpHandlerCSearch(AppState& s);
// The search and menu icons' pictures (the search one tinted) and the search icon's release
// (start-up, once).
void setupSearchIcon(AppState& s);

// Pop-up menu. displaymenu toggles it only while logged in.
void displaymenu(AppState& s);
// Fills dppulist with the nine rows (captions from the text table), binds the list and wires
// its click once, however often it runs.
void setuppopupList(AppState& s);
// Toggles the menu and its shade; opening slides it in from the right edge to x 114.
void showpopuplist(AppState& s);
// A click on the menu list: runs the selected row's action, then closes the menu.
void selmenuevent(AppState& s);
// A release on the shade closes the menu.
void mouseUpCloseMenuBG(AppState& s);
// The shade's release, the older menu panel's buttons; both hidden (start-up, once).
void setupMenuPanels(AppState& s);

// Reaches a screen by a menu action name; unknown names do nothing.
void navigate(AppState& s, const QString& action);

// The chat screen's back, send, attach and voice-note pictures.
void setupIM(AppState& s);

} // namespace ozlet
