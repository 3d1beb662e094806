/*
 * Downloads the contacts' pictures one at a time into app storage and fills image views from
 * memory, storage or the network. A pass starts in contactcache(); loadavatarslocal() finds the
 * next usable contact and saveavatarlocal() fetches its picture. The reply's end leads back to
 * loadavatarslocal(), through avatarwritefile() after a success or directly after an error. The
 * pass keeps its place, its current reply and the bytes received in AppState, so only one download
 * can run at a time.
 */
#include "contacts/avatars.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "contacts/contacts_screen.h"
#include "model/contact_fields.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/utils.h"
#include "ui/image_view.h"
#include "widgets/contact_row.h"

namespace ozlet {

namespace {

const QString kAvatarFolder = QStringLiteral("Quomar/avatars/");
const QString kNoAvatar = QStringLiteral("no-avatar");

// Drops the download under way so that its end reaches nobody.
void dropStream(AppState& s) {
    if (s.urlStream.isNull())
        return;
    QNetworkReply* reply = s.urlStream.data();
    // Cleared and disconnected before abort(), which emits finished at once; the handlers would
    // otherwise take it for a failed download and move the pass on.
    s.urlStream.clear();
    reply->disconnect();
    reply->abort();
    reply->deleteLater();
}

} // namespace

bool isWebPicture(const QString& address) {
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString avatarCachePath(const QString& url) {
    // Addresses that give the same file name share one stored file. A null path means the name was
    // refused, and callers must check for it.
    const QString name = getfilenameonly(url);
    if (!isSafePathComponent(name))
        return QString();
    return kAvatarFolder + name;
}

QString noavatarSkin() {
    return QStringLiteral(":/ozlet/contacts/noavatar.svg");
}

void addImageToMemCache(AppState& s, const QString& url, const QImage& bitmap) {
    s.imageCache.insert(url, bitmap);
}

bool isImageInMemCache(const AppState& s, const QString& url) {
    return s.imageCache.contains(url);
}

QImage getImageFromCache(const AppState& s, const QString& url) {
    return s.imageCache.value(url);
}

void resetavatarcache(AppState& s, qint32 code, const QString& url) {
    Q_UNUSED(url);
    // Only -1 lets the next pass run again; other codes just put the index back.
    if (code == -1)
        s.avatarsloaded = false;
    s.avatarloadingid = -1;
}

void contactcache(AppState& s) {
    if (!s.netconnected)
        return;
    // The index starts at -1 because loadavatarslocal() steps it before reading a contact.
    s.avatarloadingid = -1;
    s.avatarsloaded = false;
    loadavatarslocal(s);
}

void loadavatarslocal(AppState& s) {
    if (s.avatarsloaded) {
        s.avatarloadingid = -1;
        return;
    }
    for (;;) {
        // Stepping first makes each call go on after the contact last tried, so a failed picture
        // is passed over and not retried in this pass. With three contacts the index runs 0, 1, 2
        // and ends the loop at 3.
        ++s.avatarloadingid;
        if (s.avatarloadingid >= s.dpclistControl.length())
            break;
        const QString pic = s.dpclistControl.at(s.avatarloadingid).str(contactfield::Pic);
        // The download address is avatarurlR plus the file name; the contact's own address only
        // supplies that name.
        const QString url = s.avatarurlR + getfilenameonly(pic);
        // A pictureless contact, a picture not on the web, or one whose file name could not be
        // stored safely.
        if (pic.contains(kNoAvatar) || !isWebPicture(pic) || !isWebPicture(url) ||
            avatarCachePath(pic).isNull())
            continue;
        s.avatarloadinguser = url;
        saveavatarlocal(s, s.avatarloadinguser);
        return;
    }
    // Done: the index goes back before the first contact, as after any finished pass.
    s.avatarsloaded = true;
    s.avatarloadingid = -1;
    // With the memory cache empty, loadavatar() goes on to the stored files.
    s.imageCache = QHash<QString, QImage>();
    redrawcontactlist(s);
}

void saveavatarlocal(AppState& s, const QString& url) {
    // A new download replaces the one under way, and its bytes must not be mixed with what was
    // already received.
    dropStream(s);
    s.fileData = QByteArray();
    if (!isWebPicture(url))
        return;
    const qint32 r = randomRange(0, 1000000);
    QNetworkAccessManager* network = s.platform.network;
    // The random number varies the address, so a response cached for an earlier request is
    // unlikely to be reused.
    QNetworkRequest request(QUrl(url + QStringLiteral("?r=") + QString::number(r)));
    // A stalled transfer ends as an error after 30 seconds, which lets the pass go on to the next
    // contact.
    request.setTransferTimeout(30000);
    QNetworkReply* reply = network->get(request);
    s.urlStream = reply;
    AppState* app = &s;
    // avatarLoads is the context object: once it is destroyed, these handlers no longer run with
    // the raw app pointer.
    QObject::connect(reply, &QNetworkReply::readyRead, &s.avatarLoads, [app, reply] {
        if (app->urlStream != reply)
            return;
        const qint64 room = kMaxAvatarBytes - app->fileData.size();
        // One byte more than fits is asked for, to tell a full buffer from an overrun: with 10
        // bytes of room, 10 read are kept and 11 mean the picture is too big.
        const QByteArray part = reply->read(room + 1);
        if (part.size() > room) {
            // Past the limit: the picture is not kept.
            dropStream(*app);
            app->fileData = QByteArray();
            avatarloadedlocalERROR(*app);
            return;
        }
        app->fileData.append(part);
    });
    QObject::connect(reply, &QNetworkReply::finished, &s.avatarLoads, [app, reply] {
        if (app->urlStream != reply)
            return;
        // Cleared before going on, because the next download starts from within this handler and
        // its dropStream() would otherwise abort this reply.
        app->urlStream.clear();
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status >= 400) {
            avatarloadedlocalERROR(*app);
            return;
        }
        const qint64 room = kMaxAvatarBytes - app->fileData.size();
        // Takes what readyRead has not yet read, under the same limit.
        const QByteArray rest = reply->read(room + 1);
        if (rest.size() > room) {
            app->fileData = QByteArray();
            avatarloadedlocalERROR(*app);
            return;
        }
        app->fileData.append(rest);
        avatarloadedlocal(*app);
    });
}

void avatarloadedlocal(AppState& s) {
    avatarwritefile(s);
}

void avatarloadedlocalERROR(AppState& s) {
    loadavatarslocal(s);
}

void avatarwritefile(AppState& s) {
    // The file is named after the download address, which was built from the contact's file name.
    const QString path = avatarCachePath(s.avatarloadinguser);
    // A file that cannot be written ends the pass where it stands; it runs again next time.
    if (path.isNull() || !s.platform.files->write(FileStore::Root::AppStorage, path, s.fileData))
        return;
    if (s.avatarloadingid == s.dpclistControl.length() - 1) {
        s.avatarsloaded = true;
        s.avatarloadingid = -1;
        return;
    }
    loadavatarslocal(s);
}

void loadavatar(AppState& s, ui::ImageView* loader, qint32 w, qint32 h, bool keepAspect,
                const QString& url, qint32 slot) {
    if (loader == nullptr)
        return;
    // What an earlier call on this slot put into the loader goes first.
    if (s.memavatar.value(slot) == loader || s.memnoavatar.value(slot) == loader) {
        loader->cancel();
        loader->clear();
    }
    // A slot is kept in one of the two maps at most, so both entries go before a new one is made.
    s.memavatar.remove(slot);
    s.memnoavatar.remove(slot);
    loader->resize(w, h);
    loader->setFit(keepAspect ? ui::ImageView::Fit::Contain : ui::ImageView::Fit::Stretch);
    if (url.indexOf(kNoAvatar) > 0) {
        loader->setSource(noavatarSkin());
        s.memnoavatar.insert(slot, loader);
        return;
    }
    // Noted before the source is chosen, so the next call for this slot can cancel a load still
    // running.
    s.memavatar.insert(slot, loader);
    if (!isWebPicture(url)) {
        loader->clear();
        return;
    }
    if (isImageInMemCache(s, url)) {
        loader->setImage(getImageFromCache(s, url));
        return;
    }
    // Storage is tried before the network, so a picture saved by a pass needs no request here.
    const QString path = avatarCachePath(url);
    if (!path.isNull() && s.platform.files->exists(FileStore::Root::AppStorage, path)) {
        loader->loadBytes(s.platform.files->read(FileStore::Root::AppStorage, path));
        return;
    }
    loader->load(*s.platform.network, QUrl(url));
}

} // namespace ozlet
