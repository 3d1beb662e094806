/*
 * Shows one received file in a window and fetches it, either into memory as a picture or straight
 * to disk in the download folder. loadReceiveFile fills the panel from s.receivefile and
 * s.receivefileID, then fetches image types at once and offers a download button for the rest. The
 * picture's reply is held in s.receiveReply, so that a new load or closing the window can cancel
 * it. When a picture fetch ends, pictureLoaded shows the result and updatedownload posts the
 * file's id to the server.
 */
#include "media/received_files.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QUrl>
#include <memory>

#include "link/url_table.h"
#include "media/attachments.h"
#include "media/upload_request.h"
#include "net/request_slot.h"
#include "platform/disk_file_store.h"
#include "platform/launcher.h"
#include "screens/receivefile_panel.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/text_table.h"
#include "shell/utils.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

// The file's URL: its host and path on the operator's upload origin; null anywhere else.
QString receivedFileUrl(const AppState& s, const QString& path) {
    // The path carries its own host but no scheme, so the scheme is borrowed from s.uploadurl. A
    // null result later makes postForFile return nullptr, which the callers turn into an error
    // message.
    const QString scheme = QUrl(s.uploadurl).scheme();
    if (scheme.isEmpty() || path.isEmpty())
        return QString();
    const QString url = scheme + QStringLiteral("://") + path;
    return isOperatorMediaUrl(s, url) ? url : QString();
}

QString fileTypeOf(const QString& name) {
    // Takes what follows the last dot: "a.tar.gz" gives "gz", a trailing dot gives an empty type,
    // and a name without a dot is returned whole.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.mid(dot + 1);
}

// The fetch of the window's file: the URL up to "?" with user, id and the stored name.
QNetworkReply* postForFile(AppState& s, const QString& url) {
    if (!s.platform.network || url.isEmpty())
        return nullptr;
    // "get.php?f=cat.jpg" is posted to "get.php" with mname "cat.jpg". Only the first "=" counts,
    // so all that follows it belongs to the name; without one mname is empty.
    const qsizetype q = url.indexOf(QLatin1Char('?'));
    const qsizetype eq = url.indexOf(QLatin1Char('='));
    RequestVars vars;
    vars.set(QStringLiteral("user"), s.user);
    vars.set(QStringLiteral("id"), s.receivefileID);
    vars.set(QStringLiteral("mname"), eq < 0 ? QString() : url.mid(eq + 1));
    const QUrl target(q < 0 ? url : url.left(q));
    if (!target.isValid())
        return nullptr;
    QNetworkRequest request(target);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Redirects are not followed, so the posted fields go only to the address that was checked. A
    // 3xx answer then arrives as the final reply, and replyFailed counts it as a failure.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(kTransferTimeoutMs);
    return s.platform.network->post(request, formEncode(vars));
}

// abort() can emit finished before it returns. The pointer is cleared and the handlers are
// disconnected first, so a cancelled fetch never reaches pictureLoaded.
void endFetch(AppState& s) {
    if (QNetworkReply* r = s.receiveReply) {
        s.receiveReply = nullptr;
        r->disconnect();
        r->abort();
        r->deleteLater();
    }
}

bool replyFailed(QNetworkReply* r) {
    // Without an HTTP answer the status reads as 0, and then error() alone decides.
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return r->error() != QNetworkReply::NoError || status >= 300;
}

// A failed fetch arrives here as empty bytes, which do not decode and so take the error path. Both
// outcomes bring the download button back and call updatedownload.
void pictureLoaded(AppState& s, const QByteArray& bytes) {
    ReceivefilePanel* p = s.receivefileTab;
    p->receivefileProgress->setProgress(0, 100);
    p->cancelFile->hide();
    ui::show(p->downloadFile);
    QImage picture;
    // The size is tested first, so that too large a file is never decoded.
    if (bytes.size() <= kMaxReceivedPicture && picture.loadFromData(bytes) && !picture.isNull()) {
        p->receiveFileName->setText(fixedtext::fileViewing);
        p->immc->setFit(ui::ImageView::Fit::Stretch);
        p->immc->setImage(picture);
        updatedownload(s, s.receivefileID, false);
        return;
    }
    p->immc->clear();
    p->receiveFileName->setText(fixedtext::fileLoadError);
    updatedownload(s, s.receivefileID, false);
    showmsg(s, s.errorunabletodisplay);
}

// A name the download may take in the download folder: the path's last part when safe, made
// plain, never over a file already there.
QString freeDownloadPath(const QString& folder, const QString& wanted) {
    const QString plain = networkFileName(wanted);
    const QString base = isSafePathComponent(plain) ? plain : QStringLiteral("download");
    const QDir dir(folder);
    if (!dir.exists(base))
        return dir.filePath(base);
    // "cat.jpg" splits into "cat" and "jpg", giving "cat (1).jpg". In ".profile" the type is the
    // whole name but the dot, 7 < 7 fails, and the result is ".profile (1)".
    const QString type = fileTypeOf(base);
    const bool hasType = base.contains(QLatin1Char('.')) && type.size() < base.size() - 1;
    const QString stem = hasType ? base.left(base.size() - type.size() - 1) : base;
    for (int n = 1; n < 10000; ++n) {
        const QString name = stem + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') +
                             (hasType ? QLatin1Char('.') + type : QString());
        if (!dir.exists(name))
            return dir.filePath(name);
    }
    // With all 9999 numbered names taken, the null path makes downloadfilereceive report an error.
    return QString();
}

void downloadFailed(AppState& s, const std::shared_ptr<QFile>& file) {
    if (file) {
        // Closed and removed, so that no partial file stays in the folder.
        file->close();
        file->remove();
    }
    showmsg(s, s.errordownloadfile);
}

} // namespace

// Call once for a panel, or each click would run its action twice. The handlers hold s by
// reference, so it must outlive the panel.
void setupReceiveFileScreen(AppState& s) {
    ReceivefilePanel* p = s.receivefileTab;
    if (!p)
        return;
    QObject::connect(p->getFile, &ui::Button::clicked, p, [&s] { getfiletoreceive(s); });
    QObject::connect(p->downloadFile, &ui::Button::clicked, p, [&s] { downloadfilereceive(s); });
    QObject::connect(p->closeFile, &ui::Button::clicked, p, [&s] { CloseReceiveFileWindow(s); });
    p->cancelFile->hide();
}

// The caller sets s.receivefile and s.receivefileID first. Any running picture fetch is ended
// before the panel is refilled, or its result could appear under the new file's name.
void loadReceiveFile(AppState& s, const QString& sender) {
    ReceivefilePanel* p = s.receivefileTab;
    if (!p)
        return;
    endFetch(s);
    ui::show(p);
    ui::raise(p);
    s.receivefrom = sender;
    p->receiveFrom->setText(sender);
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole text.
    const QString name = s.receivefile.mid(s.receivefile.lastIndexOf(QLatin1Char('/')) + 1);
    p->receiveFileName->setText(name);
    p->receiveFileURL = receivedFileUrl(s, s.receivefile);
    p->receiveFileID = s.receivefileID;
    p->receivefileProgress->setProgress(0, 100);
    ui::show(p->getFile);
    p->cancelFile->hide();
    p->downloadFile->hide();
    p->immc->clear();
    if (validimagetype(fileTypeOf(name))) {
        getfiletoreceive(s);
    } else {
        // Any other file is opened only when the user asks for it.
        p->getFile->hide();
        ui::show(p->downloadFile);
    }
}

void getfiletoreceive(AppState& s) {
    ReceivefilePanel* p = s.receivefileTab;
    endFetch(s);
    QNetworkReply* reply = postForFile(s, p->receiveFileURL);
    if (!reply) {
        showmsg(s, s.errordownloadfile);
        return;
    }
    s.receiveReply = reply;
    // The handlers run after this function has returned, so they share the buffer and the flag
    // through pointers that live as long as they do.
    auto bytes = std::make_shared<QByteArray>();
    auto tooBig = std::make_shared<bool>(false);
    // The total is -1 while the length is unknown; the bar then stays where it is.
    QObject::connect(reply, &QNetworkReply::downloadProgress, p, [p](qint64 got, qint64 total) {
        if (total > 0)
            p->receivefileProgress->setProgress(double(got), double(total));
    });
    QObject::connect(reply, &QIODevice::readyRead, p, [reply, bytes, tooBig] {
        const QByteArray chunk = reply->readAll();
        if (*tooBig)
            return;
        if (bytes->size() + chunk.size() > kMaxReceivedPicture) {
            // Past the limit nothing more is kept: the load fails as undecodable.
            *tooBig = true;
            bytes->clear();
            reply->abort();
            return;
        }
        bytes->append(chunk);
    });
    QObject::connect(reply, &QNetworkReply::finished, p, [&s, reply, bytes, tooBig] {
        // Acts only for the reply still held in s.receiveReply; one replaced in the meantime is
        // ignored.
        if (s.receiveReply != reply)
            return;
        s.receiveReply = nullptr;
        reply->deleteLater();
        // Picks up what is still unread when the reply finishes, before the bytes are judged.
        bytes->append(reply->readAll());
        pictureLoaded(s, replyFailed(reply) || *tooBig ? QByteArray() : *bytes);
    });
}

void downloadfilereceive(AppState& s) {
    ReceivefilePanel* p = s.receivefileTab;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        showmsg(s, s.errordownloadfile);
        return;
    }
    const QString name = QUrl(p->receiveFileURL).fileName();
    // Without "=" indexOf gives -1 and this is the whole URL, which is why the next line then
    // takes the URL's last part instead.
    const QString mname = p->receiveFileURL.mid(p->receiveFileURL.indexOf(QLatin1Char('=')) + 1);
    const QString wanted = p->receiveFileURL.contains(QLatin1Char('=')) ? mname : name;
    const QString path = freeDownloadPath(folder, wanted);
    auto file = std::make_shared<QFile>(path);
    // NewOnly makes the open fail if a file of that name has appeared since freeDownloadPath
    // looked, so nothing is overwritten.
    if (path.isEmpty() || !file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        showmsg(s, s.errordownloadfile);
        return;
    }
    // This reply is not put into s.receiveReply, so endFetch leaves it alone and the download goes
    // on after the window is closed.
    QNetworkReply* reply = postForFile(s, p->receiveFileURL);
    if (!reply) {
        downloadFailed(s, file);
        return;
    }
    // A limit of zero or less in s.maxrecfilesize falls back to kAnswerLimit.
    const qint64 limit = s.maxrecfilesize > 0 ? s.maxrecfilesize : kAnswerLimit;
    auto written = std::make_shared<qint64>(0);
    auto broken = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, p, [p](qint64 got, qint64 total) {
        if (total > 0)
            p->receivefileProgress->setProgress(double(got), double(total));
    });
    QObject::connect(reply, &QIODevice::readyRead, p, [reply, file, written, broken, limit] {
        const QByteArray chunk = reply->readAll();
        if (*broken)
            return;
        *written += chunk.size();
        // A short write, as on a full disk, ends the download just as passing the limit does. The
        // flag is set before abort(), because the finished handler may run inside that call and
        // must see it.
        if (*written > limit || file->write(chunk) != chunk.size()) {
            *broken = true;
            reply->abort();
        }
    });
    QObject::connect(
        reply, &QNetworkReply::finished, p, [&s, p, reply, file, written, broken, limit] {
            reply->deleteLater();
            const QByteArray rest = reply->readAll();
            *written += rest.size();
            if (!*broken && (*written > limit || file->write(rest) != rest.size()))
                *broken = true;
            // flush() pushes out the buffered bytes, so a late write error still counts as a
            // failure and the file is removed.
            if (*broken || replyFailed(reply) || !file->flush()) {
                downloadFailed(s, file);
                return;
            }
            file->close();
            p->receivefileProgress->setProgress(0, 100);
            // The launcher gets the folder that holds the file, not the file itself.
            const QUrl shown = QUrl::fromLocalFile(QFileInfo(file->fileName()).absolutePath());
            if (!s.platform.launcher || !s.platform.launcher->openUrl(shown))
                showmsg(s, s.errordownloadfile);
        });
}

// s.receivefrom and s.receivefile must still be those of the file in fileid, as all three go into
// one request. The attachments are reloaded, if shown, whether the request succeeds or fails.
void updatedownload(AppState& s, const QString& fileid, bool del) {
    RequestVars vars;
    vars.set(QStringLiteral("date"), uploadDate(s.platform.clock->now().toLocalTime()));
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("wu"), s.receivefrom);
    vars.set(QStringLiteral("id"), fileid);
    vars.set(QStringLiteral("fname"), s.receivefile);
    vars.set(QStringLiteral("dfile"), del ? QStringLiteral("T") : QStringLiteral("F"));
    sendFresh(
        s.platform.network, s.uploadurl + QStringLiteral("updfilerec.php"), Method::Post, vars,
        [&s](const QString&) { reloadAttachmentsIfShown(s); },
        [&s](TransportError) { reloadAttachmentsIfShown(s); },
        securePort(s, &LinkState::uploadurl));
}

// A picture fetch still running is cancelled without a call to updatedownload, so nothing is
// posted for it.
void CloseReceiveFileWindow(AppState& s) {
    endFetch(s);
    if (ReceivefilePanel* p = s.receivefileTab) {
        p->immc->clear();
        ui::hide(p);
    }
}

void setmultitouch(AppState& s, const QString& mode) {
    // Only touch points are ever asked for; gestures are not offered.
    if (mode == QLatin1String("T"))
        s.multitouchmode = mode;
}

} // namespace ozlet
