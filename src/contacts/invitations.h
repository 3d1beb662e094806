#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// Invitations by mail, SMS, share pages and the free SMS texts the server sends.

// Wires the invitation screens.
void setupInviteScreens(AppState& s);
// Opens the invite screen and asks for the free count.
void loadinvite(AppState& s);
void getfreesms(AppState& s);
void smsfcSuccess(AppState& s, const QString& answer);
void smsfcIO(AppState& s);
// kind: "email", "webmail", "sms", "fb", "twitter" or "li".
void invite(AppState& s, const QString& kind);
// Writes the share text and hands it to the device's share function.
void shareozlet(AppState& s);
void invitecancel(AppState& s);
void searchforfriends(AppState& s);

// The free-SMS picker.
void openinvitesms(AppState& s);
void invitesmscontacts(AppState& s);
void drawsmslist(AppState& s);
void cleanandredrawsmslist(AppState& s);
void selectsmsfromlist(AppState& s, int index, int x, int y);
// How many more rows may be checked.
qint32 getsmsremaining(AppState& s);
void changeHandlerISMSMsg(AppState& s);
void updateismscounter(AppState& s);
void invitesmssend(AppState& s);
void invitesmsSuccess(AppState& s, const QString& answer);
void invitesmsIO(AppState& s);
void invitesmscancel(AppState& s);

// Opens an SMS URL the app built; when nothing takes it, the body goes to the clipboard and a
// toast says so.
void openSmsUrl(AppState& s, const QString& url, const QString& body);
// Opens the mail composer on a mail with this subject and body and no recipient.
void openMailUrl(AppState& s, const QString& subject, const QString& body);

} // namespace ozlet
