#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// Group posts.

void setuppostgroups(AppState& s);
// After a group row's delay: the composer for the selected group, when it has members.
void opengrouppost(AppState& s);
void openpostgroups(AppState& s, const QString& gid, const QString& gname, const QString& gmem,
                    const QString& gmembers);
// Closes the group post screen.
void closepostgroups(AppState& s);
// Posts the composer's text to the group in its gid field.
void sendpostgroups(AppState& s);
// A picture ("PICTURE"), camera photo ("IMAGE"), video ("VIDEO") or drawing ("DRAWING") for
// the group.
void takegroupmedia(AppState& s, const QString& type);

void mouseUpHandlerGPSend(AppState& s);
void mouseUpHandlerGPCancel(AppState& s);
void mouseUpHandlerGPSendPic(AppState& s);
void mouseUpHandlerGPSendCam(AppState& s);
void mouseUpHandlerGPSendVid(AppState& s);
void mouseUpHandlerGPDraw(AppState& s);

} // namespace ozlet
