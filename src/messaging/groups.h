#pragma once

#include <QString>

class QWidget;

namespace ozlet {

struct AppState;

// Groups and group management.

// Start-up set-ups of the groups, group management and new-group screens.
void setupgroups(AppState& s);
void setupmanagegroups(AppState& s);
void setupnewgroup(AppState& s);
// Makes the member check list inside the panel.
void drawgroupmanagelist(AppState& s, QWidget* panel);

// Posts getgroups.php on a fresh request; its answer rebuilds the groups list.
void getgroups(AppState& s);
// Shows the groups screen.
void opengroups(AppState& s, const QString& groupid = QString());
// Closes the group management screen.
void closemanagegroups(AppState& s);
// Empties the member lists and requests the group's details; an empty id does nothing.
void getgroupdetail(AppState& s, const QString& gid);
// Message-box action: asks the peer to update for groups.
void sendupdaterequestGroups(AppState& s);
// A group row held: its index and the press point in the row.
void selectgroupfromlist(AppState& s, int index, int x, int y);
// A member row held in its check-box column.
void selectgroupmanagefromlist(AppState& s, int index, int x, int y);

} // namespace ozlet
