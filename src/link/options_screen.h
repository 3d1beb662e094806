#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The options screen: every change takes effect in memory at once; Save writes the options
// file, Cancel only goes home.

// One option changed by its name: "ring", "imsound", "keyboard", "location", "dialtones" flip
// their flag and marks; "language" opens the language pick list; "actint" and "statusint"
// take their field's text, raised to 30 and 60 (the field then shows the floor). Any other
// name does nothing.
void optselect(AppState& s, const QString& name);

// Shows the options as they stand: both intervals, the marks of the message sound, the ring,
// the location update and the private keyboard, and the language code.
void showoptionvalues(AppState& s);

// Save: routes home, writes the options file and toasts. Cancel: routes home, nothing else.
void saveOptions(AppState& s);
void cancelOptions(AppState& s);

// The screen's handlers. The two interval handlers run on the user's edits only, so intervals
// the activity answer writes into the fields are kept as the server gave them.
void mouseDownHandlerRing(AppState& s);
void mouseDownHandlerIMSound(AppState& s);
void mouseDownHandlerKeyboard(AppState& s);
void mouseDownHandlerLocationUpdate(AppState& s);
void mouseDownHandlerLanguage(AppState& s);
void changeHandlerActInt(AppState& s);
void changeHandlerStatusInt(AppState& s);
void mouseDownHandlerDelIM(AppState& s);
void mouseDownHandlerOptSave(AppState& s);
void mouseDownHandlerOptClose(AppState& s);
void mouseDownHandlerOptLogout(AppState& s);

// Start-up: styles the buttons and the interval inputs and wires the handlers.
void setupoptionsscreen(AppState& s);

} // namespace ozlet
