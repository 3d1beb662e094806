#pragma once

#include <QList>
#include <QString>

#include "platform/platform.h"

namespace ozlet {

struct AppState;
class RecordList;

// Recents: the chats and the call history.

// Wires the Recents screen: its tabs, the mode and both lists, empty.
void setupRecents(AppState& s);
void setupcallhistory(AppState& s);
void drawchatslist(AppState& s);
void drawcallslist(AppState& s);
void cleanandredrawchatslist(AppState& s);
void cleanandredrawcallslist(AppState& s);
// The Chats and Calls tab labels.
void mouseDownHandlerCHM(AppState& s);
void mouseDownHandlerCHC(AppState& s);
// Moves the tab marker to "CHATS" or any other value (Calls).
void moveLogsActSelection(AppState& s, const QString& tab);
// "messages" or "calls": which list shows and the title over it.
void setrecentschoice(AppState& s, const QString& choice);

// The chats list from the conversation logs, newest first.
void getimfilelist(AppState& s);
void imdirectoryListingHandler(AppState& s, const QList<FileEntry>& files);

// The call history from the server, the cache standing in when it cannot be reached.
void getcallhistory(AppState& s);
void gotcallhistory(AppState& s, const QString& answer);
void gotcallhistoryerror(AppState& s);
// Rows from call-history XML; false for XML that is not well-formed (nothing changes then).
bool loadcallhistlist(AppState& s, const QString& text);
void savecallhistorylocal(AppState& s);
// The cache file's bytes for these call rows.
QByteArray callHistoryCache(const RecordList& rows);

// A chats or calls row held: its index and the press point in the row.
void selectchatfromlist(AppState& s, int index, int x, int y);

} // namespace ozlet
