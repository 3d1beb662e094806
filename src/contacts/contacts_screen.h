#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The contacts screen with its tabs.

// Binds the home screen's contact list view and the SMS recipient box to their lists.
void setupcontactlist(AppState& s);
// Wires the controls of the home screen with its tabs, the contact actions sheet and the
// empty-contacts screen.
void setupContactScreens(AppState& s);
// Rebuilds the contacts screen's list view over dpclist, keeping its scroll offset.
void cleanandredrawcontactlist(AppState& s);
// Redraws the contacts screen from the master list and recounts the online, offline and phone
// entries.
void redrawcontactlist(AppState& s);

// Records the latest text or call with a contact when it is newer than the one the record
// holds, and refreshes the contact's last-activity line.
void updaterecentcontact(AppState& s, const QString& contact, const QString& msg,
                         const QString& type, const QString& rdate = QString());
// Asks before uploading the phone book.
void synccontactlistAsk(AppState& s);
// Message-box action: shows "Syncing Contacts ..." and uploads the phone book a second later.
void synccontactlist(AppState& s);

} // namespace ozlet
