#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// Chat, conversation logs, groups and recents.

// Switches the chat, group-chat and group-post inputs between the system and the private
// keyboard.
void toggleKeyboardType(AppState& s, bool useVK);

} // namespace ozlet
