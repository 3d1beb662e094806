#pragma once

namespace ozlet {

struct AppState;

// Conferences: set-up and roster.

// Starts the conference of confid and contype.
void startjjcon(AppState& s);
// The conference set-up over every contact, none checked.
void openconcall(AppState& s);
// Sends the conference roster of the checked member rows of dpglist.
void updateconference(AppState& s);
// The conference screen as a joining callee sees it: "Joining group call", no secure icons,
// start buttons, close button or bars, shown above everything.
void showJoiningConference(AppState& s);

} // namespace ozlet
