#pragma once

namespace ozlet {

struct AppState;

// The chats' fields as the start-up gives them: no chat poll, the nudge text, no group chosen,
// no delayed or forwarded message, the keyboard down.
void setMessagingStartValues(AppState& s);

} // namespace ozlet
