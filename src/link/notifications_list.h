#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The notifications list of offered files, contact requests, voice and video messages and
// location notes: newest first, one entry per kind and sender, counted on the title bar's
// activity button, stored enciphered per user in "Quomar/logs/<user>/<user>notification.log".

// One kind of entry: its type, the words its label begins with and its picture's name.
struct NotificationKind {
    const char* type;
    const QString* labelWords;
    const char* icon;
};
// The kind of a type ("FILE", "REQ", "AVMSG", "LOC"); null for any other.
const NotificationKind* notificationKind(const QString& type);

// The stored list's path below the app storage; "" when the user name may not name a file, so
// that the list lives in memory only.
QString notificationFile(const AppState& s);

// Adds an entry (newest first), replacing the older one of the same kind and sender at its
// place; only a new entry vibrates. Saves the list.
void addNotification(AppState& s, const QString& type, const QString& from, const QString& msg,
                     const QString& action = QStringLiteral(""),
                     const QString& fileid = QStringLiteral(""),
                     const QString& filepath = QStringLiteral(""));
// Relabels the activity button with the list's count ("++" from 100), shows it in front or hides
// it when the list is empty; saves the list when save is true.
void updateNotifications(AppState& s, bool save = true);
// Writes the list (and, after it, whatever of the file could not be read) in one piece; an
// empty list leaves no file.
void saveNotifications(AppState& s);
// Reads the user's list from its file, replacing the list in memory.
void readNotifications(AppState& s);
// Removes every entry of one kind and saves; an empty list is left alone.
void cleanNotifications(AppState& s, const QString& type);

// The activity button: toggles the list screen, or says that nothing waits.
void openNotifications(AppState& s);
void mouseDownHandlerActivity(AppState& s);
void closeNotifications(AppState& s);
// A tap on the list: shows the chosen entry's prompt (or its location) and removes the entry.
void selnotificationevent(AppState& s);

// Start-up: the list screen, and the activity button that opens it (styled, wired, hidden).
void setupNotifications(AppState& s);
void setupactivitybutton(AppState& s);

// The list's own touch scrolling (y: the finger's vertical position in design pixels) and the
// wheel, one row per notch.
void onTouchBeginNL(AppState& s, double y);
void onTouchMoveNL(AppState& s, double y);
void onTouchEndNL(AppState& s, double y);
void onWheelNL(AppState& s, int notches);

} // namespace ozlet
