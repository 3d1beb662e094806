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
// A chats or calls row held: its index and the press point in the row.
void selectchatfromlist(AppState& s, int index, int x, int y);

} // namespace ozlet
