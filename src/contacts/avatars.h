#pragma once

#include <QImage>
#include <QString>

namespace ozlet::ui {
class ImageView;
}

namespace ozlet {

struct AppState;

// The avatar cache: the memory cache of decoded pictures, the disk cache "Quomar/avatars/" and
// the pass that downloads every contact's picture into it, one after another.

// The largest avatar download kept; a longer body is cut off and counts as a failure.
constexpr qint64 kMaxAvatarBytes = 20LL * 1024 * 1024;

// Pictures come only from the web: true for a valid http or https URL with a host. Every avatar
// load (the rows, the pass, loadavatar, the profile picture) asks this first, so that a picture
// address from outside never reads a local file or another scheme.
bool isWebPicture(const QString& address);

// The disk cache file of an avatar URL ("Quomar/avatars/annlee.png"), or a null string when the
// URL's last segment is not a safe file name: such a picture is neither written nor read.
QString avatarCachePath(const QString& url);

void addImageToMemCache(AppState& s, const QString& url, const QImage& bitmap);
bool isImageInMemCache(const AppState& s, const QString& url);
// The picture under the URL, or a null image.
QImage getImageFromCache(const AppState& s, const QString& url);

// A row that had to fetch its avatar from the network (code -1) marks the pass not done; the
// index goes back before the first contact in every case. Starts nothing.
void resetavatarcache(AppState& s, qint32 code, const QString& url);
// Starts the pass again after the user refreshed the contact list (while online).
void contactcache(AppState& s);
// One step of the pass: downloads the next contact's picture, or ends the pass.
void loadavatarslocal(AppState& s);
// Downloads one picture through the pass's one stream, replacing a download under way.
void saveavatarlocal(AppState& s, const QString& url);
void avatarloadedlocal(AppState& s);
void avatarloadedlocalERROR(AppState& s);
// Writes the downloaded bytes to the cache file and goes on with the pass.
void avatarwritefile(AppState& s);

// Shows the avatar at url in the loader at w by h: the placeholder for a pictureless contact,
// else the memory cache, the disk cache or the network. The slot remembers what it showed so
// that the next call on the same slot replaces it.
void loadavatar(AppState& s, ui::ImageView* loader, qint32 w, qint32 h, bool keepAspect,
                const QString& url, qint32 slot = 0);

// The library picture of a contact without an avatar.
QString noavatarSkin();

} // namespace ozlet
