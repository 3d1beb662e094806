#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// Received files and the receive-file window.

// Shows the receive-file window for the offered file (receivefileID, receivefile) of sender.
void loadReceiveFile(AppState& s, const QString& sender);
// Refuses the offered file at the server (receivefrom, receivefileID, receivefile).
void updatedownload(AppState& s, const QString& fileid);
// "T" puts touch input into single touch points, "G" into gestures.
void setmultitouch(AppState& s, const QString& mode);

} // namespace ozlet
