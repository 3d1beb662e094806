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

// The device keys the app acts on. On the desktop: Back is Escape or Alt+Left, Menu is F10 or
// the Menu key, Search is Ctrl+F.
enum class DeviceKey { None, Back, Menu, Search };
DeviceKey deviceKeyOf(const QKeyEvent& event);

// The back, menu and search keys; true when the key is consumed (its default action dropped).
// Back closes the topmost pop-up or screen by a fixed order; Menu toggles the pop-up menu but
// on the login, licence and forgot-password screens; Search routes to "search".
bool onKeyPress(AppState& s, DeviceKey key);

// Sends the stage window's key presses through onKeyPress (start-up, once).
void installKeyHandler(AppState& s);

} // namespace ozlet
