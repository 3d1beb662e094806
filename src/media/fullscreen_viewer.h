#pragma once

#include <QString>

namespace ozlet {

struct AppState;

// The full-screen viewer of pictures and videos.

// Wires the viewer.
void setupFullscreen(AppState& s);
void closefullscreen(AppState& s);

// Opens the viewer on a picture ("PICTURE", its URL) or a ring slot's video ("VIDEO", the
// slot number as text).
void loadfullscreen(AppState& s, const QString& fsptype, const QString& fssource);

} // namespace ozlet
