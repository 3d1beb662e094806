#pragma once

namespace ozlet {

struct AppState;

// Invitations by mail, SMS and sharing.

// Wires the invitation screens.
void setupInviteScreens(AppState& s);
// Opens the directory search to find friends.
void searchforfriends(AppState& s);
// Opens the invite screen.
void loadinvite(AppState& s);
// Close the free-SMS picker and the invite screen.
void invitesmscancel(AppState& s);
void invitecancel(AppState& s);

} // namespace ozlet
