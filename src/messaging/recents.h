#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// Recents: the chats and the call history.

// Wires the Recents screen; binds its call-history list view.
void setupRecents(AppState& s);
void setupcallhistory(AppState& s);
void drawchatslist(AppState& s);
void drawcallslist(AppState& s);
// Moves the tab marker to "CHATS" or "CALLS"; lists the conversation logs.
void moveLogsActSelection(AppState& s, const QString& tab);
void getimfilelist(AppState& s);

} // namespace ozlet
