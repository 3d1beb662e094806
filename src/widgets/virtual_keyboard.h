#pragma once

namespace ozlet {

struct AppState;

// The private keyboard.

// Hides the keyboard; it announces its closing to the chat ("VKClosePressed").
void hideVirtualKeyBoard(AppState& s);

} // namespace ozlet
