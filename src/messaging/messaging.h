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

} // namespace ozlet
