#pragma once

#include <QString>

namespace ozlet {

struct AppState;
class Record;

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

// The RECENTS order's key of a contact: its newest call or text time, else a rank of the first
// letter of its nickname, followed by the nickname.
QString recencyKey(const Record& contact);

// Records a call ("JCALL", "VCALL") or a chat text ("TEXT") with a contact when it is newer than
// the one kept, and shows it on the contact's row; date, when given, is read as local time.
void updaterecentcontact(AppState& s, const QString& user, const QString& text, const QString& kind,
                         const QString& date = QString());

// Asks before uploading the phone book.
void synccontactlistAsk(AppState& s);
// Message-box action: shows "Syncing Contacts ..." and uploads the phone book a second later.
void synccontactlist(AppState& s);

} // namespace ozlet
