#pragma once

#include <QString>

class QKeyEvent;

namespace ozlet {

struct AppState;

// The screen router: ends a running call and closes the chat, the group chat and every pop-up,
// then shows exactly one main screen (or none) with its title bar and bar highlight. It may be
// entered again while it runs (ending a call, closing the group chat and logging out route
// themselves); every decision of a routing is its own, so the outer routing's screens win.
// Unknown destinations show no main screen.
void navigateto(AppState& s, const QString& destination);

// The device keys the app acts on. On the desktop: Back is Alt+Left (or a Back key), Menu is
// F10 or the Menu key, Search is Ctrl+F. Escape is the back key too, except that it never ends
// the app: a desktop user should not lose the window to it.
enum class DeviceKey { None, Back, Escape, Menu, Search };
DeviceKey deviceKeyOf(const QKeyEvent& event);

// The back, menu and search keys; true when the key is consumed (its default action dropped).
// Back closes the topmost pop-up or screen by a fixed order, Escape likewise but where that
// order ends the app (the login screen), where it does nothing; Escape also closes the about,
// licence and notifications overlays and cancels the sign-up and activation screens, which
// Back leaves to the system; Menu toggles the pop-up menu
// for a logged-in user but on the login, licence and forgot-password screens (an open menu it
// always closes); Search routes to "search".
bool onKeyPress(AppState& s, DeviceKey key);

// Sends the stage window's key presses through onKeyPress (start-up, once).
void installKeyHandler(AppState& s);

} // namespace ozlet
