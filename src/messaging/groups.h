#pragma once

#include <QString>

#include "net/request_slot.h"

class QWidget;

namespace ozlet {

namespace ui {
class Button;
}

struct AppState;

// Groups and group management.

// The prompt of a chat or post on a group without members.
inline const QString kGroupNeedsMembers = QStringLiteral(
    "Tap to select a group with members. To add members to your group. Select the group, then "
    "tap Manage to add members.");

// The group screens' buttons on the light plate: a main action white on blue, the others blue.
void styleGroupButton(ui::Button* button, bool main);

// Start-up set-ups of the groups, group management and new-group screens.
void setupgroups(AppState& s);
void setupmanagegroups(AppState& s);
void setupnewgroup(AppState& s);

// Posts getgroups.php on a fresh request; its answer rebuilds the groups list.
void getgroups(AppState& s);
void gotgroupsSuccess(AppState& s, const QString& answer);
// The transport-error handler of every group script.
void gotgroupsIO(AppState& s, TransportError error);
// Shows the groups screen.
void opengroups(AppState& s, const QString& groupid = QString());
void drawgrouplist(AppState& s);
void cleanandredrawgrouplist(AppState& s);
// A tap on a group row at (x, y) inside the row.
void selectgroupfromlist(AppState& s, qint32 index, double x, double y);
void mouseUpHandlerGManage(AppState& s);
void mouseUpHandlerGCall(AppState& s);
void moveGroupsActSelection(AppState& s, const QString& type);

// The manage screen; without an id it starts a new group.
void openmanagegroups(AppState& s, const QString& gid = QString());
// Closes the group management screen.
void closemanagegroups(AppState& s);
// Empties the member lists and requests the group's details; an empty id does nothing.
void getgroupdetail(AppState& s, const QString& gid);
// Builds the member check list; a null answer leaves every row unchecked.
void gotgroupdetailSuccess(AppState& s, const QString& answer);
bool isingroup(const AppState& s, const QString& user);
// Makes the member check list inside the panel.
void drawgroupmanagelist(AppState& s, QWidget* panel);
// A tap on a member row's check box.
void selectgroupmanagefromlist(AppState& s, qint32 index, double x, double y);
// Message-box action: asks the peer to update for groups.
void sendupdaterequestGroups(AppState& s);
void newgroup(AppState& s);
void savegroupname(AppState& s);
void savegroup(AppState& s);
void groupupdSuccess(AppState& s, const QString& answer);
void deletegroup(AppState& s);
void groupdelSuccess(AppState& s, const QString& answer);
void cancelgroupname(AppState& s);
void pickgroup(AppState& s);
void opennewgroup(AppState& s);
void closenewgroup(AppState& s);

void mouseUpHandlerGDelete(AppState& s);
void mouseUpHandlerGNew(AppState& s);
void mouseUpHandlerGroups(AppState& s);
void mouseUpHandlerGNSave(AppState& s);
void mouseUpHandlerGNCancel(AppState& s);
void mouseUpHandlerGNDone(AppState& s);

} // namespace ozlet
