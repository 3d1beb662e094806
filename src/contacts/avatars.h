#pragma once

#include <QString>

namespace ozlet::ui {
class ImageView;
}

namespace ozlet {

struct AppState;

// The avatar cache: memory slots, the disk cache and the download pass.

// The avatar pass from the avatar server into the local cache, one contact after another.
void loadavatarslocal(AppState& s);
// Starts the avatar pass again after the user refreshed the contact list (while online).
void contactcache(AppState& s);
// Downloads one picture into the avatar cache; failures are ignored.
void saveavatarlocal(AppState& s, const QString& url);
// Puts an avatar into a view of that size, from the memory cache slot, the disk cache or the URL.
void loadavatar(AppState& s, ui::ImageView* view, qint32 size, bool smoothing, const QString& url,
                qint32 slot);

} // namespace ozlet
