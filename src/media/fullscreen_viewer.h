#pragma once

#include <QImage>
#include <QString>

namespace ozlet {

struct AppState;

// The full-screen viewer of pictures and videos.

// The largest picture the viewer decodes, in pixels and in bytes.
inline constexpr qint64 kMaxViewerPixels = 50'000'000;
inline constexpr qint64 kMaxViewerBytes = 20'000'000;

// Wires the viewer.
void setupFullscreen(AppState& s);
void closefullscreen(AppState& s);

// Opens the viewer on a picture ("PICTURE", its URL) or a ring slot's video ("VIDEO", the
// slot number as text).
void loadfullscreen(AppState& s, const QString& fsptype, const QString& fssource);

// The picture download's progress, failure and the decoded picture.
void fspicloaderprogressHandler(AppState& s, qint64 loaded, qint64 total);
void fspicloadererrorIO(AppState& s);
void fspicloadcomplete(AppState& s, const QImage& picture);

// FSPlay: the video again from its start. FSStop: pause, and resume when paused.
void fullscreenplayvidagain(AppState& s);
void fullscreenstopvid(AppState& s);

} // namespace ozlet
