#pragma once

#include <QString>

namespace ozlet {

struct AppState;
class Record;

// The contacts screen with its tabs.

// Binds the home screen's hidden selection list to dpclist.
void setupcontactlist(AppState& s);
// Wires the home screen's tabs and refresh control and the empty-contacts screen's buttons,
// and chooses the CONTACTS tab.
void setupContactScreens(AppState& s);
// Rebuilds the contacts screen's list view over dpclist, keeping its scroll offset.
void cleanandredrawcontactlist(AppState& s);
// Builds and places a new list view and restores the kept offset.
void drawcontactlist(AppState& s);
// Redraws the contacts screen from the master list and recounts the online, offline and phone
// entries.
void redrawcontactlist(AppState& s);

// The tab switch: "CONTACTS", "RECENTS", "PHONE", or "Ozlet" (the contact list again, as it
// was). Any other kind only turns the labels black.
void showcontacts(AppState& s, const QString& kind);
// Slides the highlight behind the chosen tab and colours the labels.
void moveContactsActSelection(AppState& s, const QString& kind);
void mouseUpHandlerContacts(AppState& s);
void mouseUpHandlerRecents(AppState& s);
void mouseUpHandlerPhone(AppState& s);

// A tap on a contact row at (x, y) inside it: the marker's end opens the contact actions, the
// rest the chat.
void selectcontactfromlist(AppState& s, qint32 index, qint32 x, qint32 y);

// The RECENTS order's key of a contact: its newest call or text time, else a rank of the first
// letter of its nickname, followed by the nickname.
QString recencyKey(const Record& contact);

// Records a call ("JCALL", "VCALL") or a chat text ("TEXT") with a contact when it is newer than
// the one kept, and shows it on the contact's row; date, when given, is read as local time.
void updaterecentcontact(AppState& s, const QString& user, const QString& text, const QString& kind,
                         const QString& date = QString());

// The refresh control: reloads the contact list, then the avatars.
void mouseUpHandlerCRefresh(AppState& s);
// Called after a login and after the own avatar's upload; the contacts screen shows no own
// avatar.
void loaduseravatar(AppState& s);

// The empty-contacts screen's buttons: the directory search, the invitations, and the way back
// to a tab ("CONTACTS" for close and ozlet, "PHONE" for phone).
void mouseUpHandlerNCSearch(AppState& s);
void mouseUpHandlerNCShare(AppState& s);
void mouseUpHandlerNCClose(AppState& s, const QString& tab = QStringLiteral("CONTACTS"));

// Asks before uploading the phone book.
void synccontactlistAsk(AppState& s);
// Message-box action: shows "Syncing Contacts ..." and uploads the phone book a second later.
void synccontactlist(AppState& s);

} // namespace ozlet
