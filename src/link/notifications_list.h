#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The notifications list of offered files, contact requests, messages and location notes.

// Show and hide the notifications list.
void openNotifications(AppState& s);
void closeNotifications(AppState& s);

// Reads the user's notifications list from its file.
void readNotifications(AppState& s);
// Start-up: the list screen, and the activity button that opens it (styled, wired, hidden).
void setupNotifications(AppState& s);
void setupactivitybutton(AppState& s);

// Adds an entry (newest first), replacing the older one of the same kind and sender.
void addNotification(AppState& s, const QString& type, const QString& from, const QString& msg,
                     const QString& action = QStringLiteral(""),
                     const QString& fileid = QStringLiteral(""),
                     const QString& filepath = QStringLiteral(""));
// Relabels the activity button with the list's count and hides it when the list is empty;
// saves the list when save is true.
void updateNotifications(AppState& s, bool save = true);

} // namespace ozlet
