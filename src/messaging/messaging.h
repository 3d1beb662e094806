#pragma once

#include <QString>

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

} // namespace ozlet
