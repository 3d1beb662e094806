#pragma once

#include <QString>

#include "net/request_slot.h"

class QWidget;

namespace ozlet {

struct AppState;

// Chat, conversation logs, groups and recents.

// Switches the chat, group-chat and group-post inputs between the system and the private
// keyboard.
void toggleKeyboardType(AppState& s, bool useVK);

// A chat text that came by datagram (types 11 to 14).
void incomingIMContent(AppState& s, qint32 type, const QString& sender, const QString& payload);

// Posts getgroups.php on a fresh request; its answer rebuilds the groups list.
void getgroups(AppState& s);
// Enciphers the chat logs left in the plain form and moves them into the user's folder.
void encryptlocalfiles(AppState& s);
// Builds the animated emoticons, the first time in a run.
void loadanimotes(AppState& s);

// Toggle the chat's smiley picker and media pop-up.
void opensmileyselect(AppState& s, bool flag = false);
void openmediapopup(AppState& s);
// Ends the chat screen's conversation (poll, bubbles, media); the screen stays.
void endim(AppState& s);
// Opens the conversation with wuser on the chat screen.
void startim(AppState& s);
// Closes the live group chat and routes to "home".
void closechatgroups(AppState& s);
// Shows the groups screen.
void opengroups(AppState& s, const QString& groupid = QString());
// Recents: moves the tab marker to "CHATS" or "CALLS"; lists the conversation logs.
void moveLogsActSelection(AppState& s, const QString& tab);
void getimfilelist(AppState& s);
// Close the log-delete, group management and group post screens.
void closelogdelete(AppState& s);
void closemanagegroups(AppState& s);
void closepostgroups(AppState& s);

// Deletes the conversation with rwuser here and, unless kind is "auto", on the peer's phone.
void deleteim(AppState& s, const QString& kind = QStringLiteral("user"));
// Message-box actions: every conversation log, the messages chosen for deletion, and the
// update request to the peer.
void deleteimfiles(AppState& s);
void deleteimselected(AppState& s);
void sendupdaterequest(AppState& s);
void sendupdaterequestGroups(AppState& s);
void sendupdaterequestVoice(AppState& s);
// Empties the member lists and requests the group's details; an empty id does nothing.
void getgroupdetail(AppState& s, const QString& gid);

// The tick's jobs.
// Reads the delayed-send queue into memory; flushes it through the server.
void readdelaymsg(AppState& s);
void delaysendim(AppState& s);

// Start-up set-ups.
void setupIMAvatar(AppState& s, const QString& file = QStringLiteral("no-avatar2.jpg"));
void setupgroups(AppState& s);
void setupmanagegroups(AppState& s);
void setuppostgroups(AppState& s);
void setupchatgroups(AppState& s);
void setupnewgroup(AppState& s);
void loadsmileys(AppState& s);
// Makes the member check list inside the panel.
void drawgroupmanagelist(AppState& s, QWidget* panel);
void drawchatslist(AppState& s);
void drawcallslist(AppState& s);
void setuplogdelete(AppState& s);
// Wire the chat's sharing, media and selection pop-ups and the emoticons; the chat screen;
// the Recents screen.
void setupchatpopups(AppState& s);
void setupimscreen(AppState& s);
void setuprecents(AppState& s);

// The chat and live group-chat slots' handlers.
void sendimmsgSuccess(AppState& s, const QString& answer);
void sendimmsgError(AppState& s, TransportError failure);
void gotim(AppState& s, const QString& answer);
void gotimError(AppState& s, TransportError failure);
void gotimBG(AppState& s, const QString& answer);
void gotimUR(AppState& s, const QString& answer);
void conGetSuccessful(AppState& s, const QString& answer);
void handleconGetLoadError(AppState& s, TransportError failure);
void conSendSuccessful(AppState& s, const QString& answer);
void handleconSendLoadError(AppState& s, TransportError failure);

// Hand-offs of the activity answer: the waiting chat texts of a user fetched in the background,
// a peer's list of deleted lines worked off, and the live group chat of confid opened (the flag
// is false from the activity actions).
void getimBG(AppState& s, const QString& user);
void processdelimmsg(AppState& s, const QString& list);
void openchatgroups(AppState& s, bool flag);

} // namespace ozlet
