#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// Received files and the receive-file window.

// Wires the receive-file window's buttons.
void setupReceiveFileScreen(AppState& s);
// Shows the receive-file window for the offered file (receivefileID, receivefile) of sender.
// A picture is fetched at once; any other file waits for Download.
void loadReceiveFile(AppState& s, const QString& sender);
// View: fetches the picture and shows it stretched over the picture area.
void getfiletoreceive(AppState& s);
// Download: saves the file into the download folder and shows that folder.
void downloadfilereceive(AppState& s);
// Reports the offered file to the server: del sends "T" (delete its record), else "F" (fetched).
void updatedownload(AppState& s, const QString& fileid, bool del = true);
// Empties the picture area and hides the window.
void CloseReceiveFileWindow(AppState& s);
// "T" puts touch input into single touch points, "G" into gestures.
void setmultitouch(AppState& s, const QString& mode);

// The most bytes of a received picture that are read.
inline constexpr qint64 kMaxReceivedPicture = 20 * 1024 * 1024;

} // namespace ozlet
