/*
 * Shows one picture or one video over the whole window, with its state reached through AppState.
 * loadfullscreen first ends whatever ran before, then starts either a picture download or a stream
 * with its player. A picture goes from startPictureLoad through decodePicture to
 * fspicloadcomplete, and its failures meet in fspicloadererrorIO. A video lives in fsns and
 * fsplayer, which endVideo tears down and the play and stop buttons steer. setupFullscreen has to
 * run first, as loadfullscreen does nothing without the panel and its picture view.
 */
#include "media/fullscreen_viewer.h"

#include <QBuffer>
#include <QEvent>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTransform>

#include "calls/progressive_stream.h"
#include "calls/stream_player.h"
#include "calls/video_view.h"
#include "link/url_table.h"
#include "messaging/chat_screen_state.h"
#include "net/request_slot.h"
#include "platform/pcm_output_sink.h"
#include "platform/platform.h"
#include "screens/fullscreen_panel.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/text_table.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/progress_bar.h"
#include "ui/stage.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

// A double click on the picture closes the viewer.
class DoubleClickClose : public QObject {
public:
    DoubleClickClose(AppState& s, QObject* parent) : QObject(parent), m_s(s) {}
    // Returning true consumes the double click, so it never reaches the picture itself; other
    // events go on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) {
            closefullscreen(m_s);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    AppState& m_s;
};

// Drops a running download without a message. The handlers are disconnected before abort(),
// because abort() emits finished() and would otherwise run the finish handler for a load nobody
// waits for.
void stopPictureLoad(FullscreenPanel* panel) {
    if (panel == nullptr || panel->picReply.isNull())
        return;
    QNetworkReply* reply = panel->picReply;
    panel->picReply.clear();
    reply->disconnect();
    reply->abort();
    reply->deleteLater();
}

// Takes the player off its view, closes the stream, and only then gives up the player the stream
// feeds. deleteLater() keeps both objects alive until control is back in the event loop, while the
// nulled pointers mark the video as gone at once. fsvnum and fsvstate keep their last values, so
// fsns is what tells whether a video is open.
void endVideo(AppState& s) {
    FullscreenPanel* panel = s.fullscreenTab;
    if (s.fsplayer)
        s.fsplayer->setView(nullptr);
    if (panel && panel->fsvplayer)
        panel->fsvplayer->hide();
    if (s.fsns) {
        s.fsns->close();
        s.fsns->deleteLater();
        s.fsns = nullptr;
    }
    if (s.fsplayer) {
        s.fsplayer->deleteLater();
        s.fsplayer = nullptr;
    }
}

QImage decodePicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The limit counts megabytes: 50,000,000 pixels of 4 bytes are 200,000,000 bytes, which
    // divides down to 190, and the added 1 covers the remainder.
    reader.setAllocationLimit(int(kMaxViewerPixels * 4 / (1024 * 1024)) + 1);
    const QSize size = reader.size();
    // The size is checked before read() decodes any pixels. The product is taken in 64 bits, since
    // sides of 60,000 by 60,000 give 3,600,000,000, too much for an int.
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxViewerPixels)
        return QImage();
    return reader.read();
}

void startPictureLoad(AppState& s, const QString& url) {
    FullscreenPanel* panel = s.fullscreenTab;
    stopPictureLoad(panel);
    // A refused address and a missing network end like a failed download, with the message and
    // without a request.
    if (!isOperatorMediaUrl(s, url) || s.platform.network == nullptr) {
        fspicloadererrorIO(s);
        return;
    }
    const QUrl target(effectiveUrl(url, Method::Get, RequestVars(), securePortForUrl(s, url)));
    QNetworkRequest request(target);
    // The address may carry the download credential: no redirect takes it elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = s.platform.network->get(request);
    panel->picReply = reply;
    // A picture past the limit is dropped as it arrives.
    auto tooBig = [&s, reply] {
        // A reply that declares no length gives 0 here, so the received bytes are counted too.
        // Nothing is read before the end, which makes bytesAvailable() the total so far.
        const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (declared > kMaxViewerBytes || reply->bytesAvailable() > kMaxViewerBytes) {
            stopPictureLoad(s.fullscreenTab);
            fspicloadererrorIO(s);
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, panel, tooBig);
    QObject::connect(reply, &QNetworkReply::readyRead, panel, tooBig);
    QObject::connect(
        reply, &QNetworkReply::downloadProgress, panel,
        [&s](qint64 loaded, qint64 total) { fspicloaderprogressHandler(s, loaded, total); });
    QObject::connect(reply, &QNetworkReply::finished, panel, [&s, reply] {
        FullscreenPanel* p = s.fullscreenTab;
        // A reply that is no longer the panel's current one must not touch the picture or the
        // progress bar.
        if (p->picReply != reply)
            return;
        p->picReply.clear();
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Redirects are not followed, so a 3xx answer can finish without a network error; the
        // status test turns it into a failure.
        if (reply->error() != QNetworkReply::NoError || status >= 300) {
            fspicloadererrorIO(s);
            return;
        }
        const QImage picture = decodePicture(reply->read(kMaxViewerBytes + 1));
        if (picture.isNull()) {
            fspicloadererrorIO(s);
            return;
        }
        fspicloadcomplete(s, picture);
    });
}

} // namespace

void setupFullscreen(AppState& s) {
    FullscreenPanel* panel = s.fullscreenTab;
    if (panel == nullptr)
        return;
    panel->setBackground(Qt::black);
    panel->FSPic = panel->make<ui::ImageView>(QStringLiteral("FSPic"), 7, 15, 482, 802);
    panel->FSPic->installEventFilter(new DoubleClickClose(s, panel));
    panel->picProgress =
        panel->make<ui::ProgressBar>(QStringLiteral("picProgress"), 90, 392, 300, 16);

    // The video turns a quarter about its top-left corner, so it sits at the window's right.
    auto* view = new VideoView(panel->item());
    // With no item to hang on, the view was built without a parent, so the panel takes ownership.
    if (panel->item() == nullptr)
        view->setParent(panel);
    view->setObjectName(QStringLiteral("fsvplayer"));
    // Width and height are swapped on purpose: after the quarter turn the view's height runs
    // across the window and its width runs down it.
    view->setSize(ui::Stage::DesignHeight, ui::Stage::DesignWidth);
    view->setPos(ui::Stage::DesignWidth, 0);
    view->setZValue(1);
    view->hide();
    panel->fsvplayer = view;

    panel->FSClose = panel->make<ui::Button>(QStringLiteral("FSClose"), 420, 10, 50, 50);
    panel->FSClose->setCaption(QStringLiteral("X"));
    panel->FSPlay = panel->make<ui::Button>(QStringLiteral("FSPlay"), 420, 680, 50, 50);
    panel->FSPlay->setCaption(QStringLiteral("\u25B6"));
    panel->FSStop = panel->make<ui::Button>(QStringLiteral("FSStop"), 420, 740, 50, 50);
    panel->FSStop->setCaption(QStringLiteral("\u2016"));
    for (ui::Button* b : {panel->FSPlay, panel->FSStop}) {
        // The captions are turned like the video, so they read upright to someone holding the
        // window sideways.
        b->setPaintRotation(90);
        b->hide();
    }
    QObject::connect(panel->FSClose, &ui::Button::clicked, panel, [&s] { closefullscreen(s); });
    QObject::connect(panel->FSPlay, &ui::Button::clicked, panel,
                     [&s] { fullscreenplayvidagain(s); });
    QObject::connect(panel->FSStop, &ui::Button::clicked, panel, [&s] { fullscreenstopvid(s); });
    panel->hide();
}

void loadfullscreen(AppState& s, const QString& fsptype, const QString& fssource) {
    FullscreenPanel* panel = s.fullscreenTab;
    if (panel == nullptr || panel->FSPic == nullptr)
        return;
    // Both kinds are ended whatever was shown last, so a late picture cannot appear over a new
    // video and two streams never play together.
    stopPictureLoad(panel);
    endVideo(s);
    s.fstype = fsptype;
    panel->show();
    ui::raise(panel);
    panel->FSPic->hide();
    panel->FSPic->clear();
    ui::hide(panel->FSPlay);
    ui::hide(panel->FSStop);
    ui::hide(panel->picProgress);

    if (fsptype == QLatin1String("PICTURE")) {
        panel->picProgress->setProgress(0, 1);
        panel->FSPic->show();
        panel->picProgress->show();
        panel->picProgress->raise();
        startPictureLoad(s, fssource);
        return;
    }
    if (fsptype != QLatin1String("VIDEO"))
        return;
    // The source of a video is a slot number from 1 to kPlayerSlots. Text such as "abc", "0" or a
    // number past the last slot leaves the empty panel open without a message.
    bool ok = false;
    const int slot = fssource.toInt(&ok);
    if (!ok || slot < 1 || slot > kPlayerSlots)
        return;
    s.fsvnum = slot;
    // Only the operator's media addresses are played (they carry the download credential).
    if (!isOperatorMediaUrl(s, s.vidsource[size_t(slot)]))
        return;
    // A download without a media server; only its metadata would reach a handler, and the
    // viewer needs none of it.
    s.fsns =
        new ProgressiveStream(s.platform.network, *s.platform.clock, *s.platform.timers, panel);
    // Handlers, port, view and sink are all set, and the player attached, before play() starts the
    // stream.
    s.fsns->setStatusHandler([](const QString&) {});
    s.fsns->setDataHandler([](const rtmp::amf0::Value&) {});
    s.fsns->setHttpsPort(securePortForUrl(s, s.vidsource[size_t(slot)]));
    s.fsplayer = new StreamPlayer(panel);
    panel->fsvplayer->setRotation(90);
    s.fsplayer->setView(panel->fsvplayer);
    if (s.platform.audio)
        s.fsplayer->setSink(new PcmOutputSink(*s.platform.audio, s.fsplayer));
    s.fsns->attach(s.fsplayer);
    panel->fsvplayer->show();
    s.fsvstate = QStringLiteral("PLAY");
    s.fsns->play(s.vidsource[size_t(slot)]);
    panel->FSStop->show();
    panel->FSPlay->show();
    panel->FSStop->raise();
    panel->FSPlay->raise();
}

void fspicloaderprogressHandler(AppState& s, qint64 loaded, qint64 total) {
    // Qt reports a total of -1 when the length is unknown; the bar then stays at its starting 0 of
    // 1.
    if (s.fullscreenTab && s.fullscreenTab->picProgress && total > 0)
        s.fullscreenTab->picProgress->setProgress(double(loaded), double(total));
}

// Shared end of all picture failures. The viewer stays open with an empty picture until the user
// closes it.
void fspicloadererrorIO(AppState& s) {
    showmsg(s, fixedtext::fullscreenPictureError);
    if (s.fullscreenTab)
        ui::hide(s.fullscreenTab->picProgress);
}

void fspicloadcomplete(AppState& s, const QImage& picture) {
    FullscreenPanel* panel = s.fullscreenTab;
    if (panel == nullptr)
        return;
    ui::hide(panel->picProgress);
    // A landscape picture lies across the portrait window: 802 by 482 turned a quarter
    // clockwise about (489, 15) covers the same place as the upright 482 by 802 at (7, 15).
    const bool landscape = picture.width() > picture.height();
    // The pixels are turned rather than the view, so both cases use the same upright frame. A 1600
    // by 900 picture becomes 900 by 1600; a square one counts as portrait and stays as it is.
    panel->FSPic->setGeometry(7, 15, 482, 802);
    panel->FSPic->setProperty("turned", landscape ? 90 : 0);
    panel->FSPic->setImage(landscape ? picture.transformed(QTransform().rotate(90)) : picture);
}

void fullscreenplayvidagain(AppState& s) {
    // fsns is null while a picture is shown, after closing, and when the video's address was
    // refused, so there is nothing to restart.
    if (s.fsns == nullptr || s.fsvnum < 1 || s.fsvnum > kPlayerSlots)
        return;
    s.fsns->play(s.vidsource[size_t(s.fsvnum)]);
    s.fsvstate = QStringLiteral("PLAY");
}

void fullscreenstopvid(AppState& s) {
    if (s.fsns == nullptr)
        return;
    // One button toggles: PLAY pauses and becomes PAUSE, the next click resumes and returns to
    // PLAY.
    if (s.fsvstate == QLatin1String("PLAY")) {
        s.fsns->pause();
        s.fsvstate = QStringLiteral("PAUSE");
    } else if (s.fsvstate == QLatin1String("PAUSE")) {
        s.fsns->resume();
        s.fsvstate = QStringLiteral("PLAY");
    }
}

void closefullscreen(AppState& s) {
    FullscreenPanel* panel = s.fullscreenTab;
    // A picture still loading is dropped silently, so no error box appears after the viewer has
    // closed.
    stopPictureLoad(panel);
    if (s.fstype == QLatin1String("VIDEO"))
        endVideo(s);
    ui::hide(panel);
}

} // namespace ozlet
