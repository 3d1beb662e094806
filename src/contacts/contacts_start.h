#pragma once

namespace ozlet {

struct AppState;

// The contacts' fields as the start-up gives them: the list's order and sections, no avatars
// loaded, no search, the unread heads' slots.
void setContactsStartValues(AppState& s);

} // namespace ozlet
