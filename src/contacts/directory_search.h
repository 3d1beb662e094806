#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// Directory search and the blocked list.

// Wires the search screen's input and buttons to their handlers.
void setupSearchScreen(AppState& s);
// Start-up: binds the hidden selection list to dpslist, hides it and the back arrow, shows the
// title and builds the empty result list.
void setupsearchlist(AppState& s);

// Searches the directory for the text typed; fewer than 3 characters only say so.
void searchusers(AppState& s);
// Loads the users the user has blocked.
void showblockedcontacts(AppState& s);
// Sends a request whose answer is a directory list: numbered, so that only the answer or
// failure of the last one sent reaches gotuserlist or gotuserlistIO.
void sendDirectoryRequest(AppState& s, const QString& url, Method method, const RequestVars& vars,
                          int httpsPort);
// The answer of a directory request: the title by searchtype, then the rows of dpslist. An
// answer whose XML is not well-formed keeps the rows.
void gotuserlist(AppState& s, const QString& answer);
void gotuserlistIO(AppState& s, TransportError failure);

// Creates the result list over dpslist and puts it on the screen.
void drawsearchlist(AppState& s);
// Takes the result list off the screen, destroys it and draws it again.
void cleanandredrawsearchlist(AppState& s);

// The screen's control handlers. The input's key handler searches on Enter (character code 13)
// and drops the focus, so the soft keyboard closes; true cancels the key's default action.
bool keyDownHandlerSearchTxt(AppState& s, int charCode);
void mouseDownHandlerSearch(AppState& s);
void mouseDownHandlerSuggest(AppState& s);
void mouseDownHandlerAddPhone(AppState& s);
void mouseDownHandlerSHelp(AppState& s);
void mouseDownHandlerSCancel(AppState& s);

// A held result row: selects it and asks about it 400 ms later.
void selectcontactfromsearchlist(AppState& s, int index, int x, int y);
// Asks to invite the selected user or, on the blocked list, to unblock it.
void selectsearchlist(AppState& s);

} // namespace ozlet
