#pragma once

namespace ozlet {

struct AppState;

// The named text styles of the app (font Arial except int_fmt, sizes in design pixels).
void setupTextFormats(AppState& s);
// The secure and unsecured indicator styles alone (set earlier in start-up than the rest).
void setupSecureFormats(AppState& s);
// The two button tints: butcolor 0x0066FF and whitecolor white.
void setupTints(AppState& s);

} // namespace ozlet
