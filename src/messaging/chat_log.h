#pragma once

namespace ozlet {

struct AppState;

// Conversation logs on disk.

// Enciphers the chat logs left in the plain form and moves them into the user's folder.
void encryptlocalfiles(AppState& s);
// Message-box action: deletes every conversation log.
void deleteimfiles(AppState& s);

} // namespace ozlet
