/*
 * Takes an app-to-app voice or video call from the set-up request to the end request.
 * initvideocall sets the call flags and posts the request, jjcallSuccess reads the media server
 * from the answer and connects to it, and startvideocall then opens the two streams and starts the
 * counter and keepalive timers. In AppState, injjcall (voice) and invcall (video) say which call
 * is up; set-up and keepalive answers that find both clear are dropped. endvideocall clears them
 * and lets go of timers, streams and devices. Keepalive answers decide when dialing becomes a
 * running call.
 */
#include "calls/call_flow.h"

#include <QImage>
#include <QUrl>

#include "calls/call_devices.h"
#include "calls/call_screens.h"
#include "calls/conference_media.h"
#include "calls/video_view.h"
#include "contacts/contact_store.h"
#include "contacts/contacts_screen.h"
#include "link/media_link.h"
#include "link/peer_channel.h"
#include "link/url_table.h"
#include "platform/platform.h"
#include "rtmp/media_connection.h"
#include "rtmp/media_stream.h"
#include "screens/jj_panel.h"
#include "screens/jjcon_panel.h"
#include "shell/app_state.h"
#include "shell/device_bridge.h"
#include "shell/lookups.h"
#include "shell/message_box.h"
#include "shell/router.h"
#include "shell/text_table.h"
#include "shell/texts.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/stage.h"
#include "ui/text_format.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

constexpr int kCounterMs = 1000;
constexpr int kKeepaliveMs = 15000;
constexpr qint32 kNudgeVersion = 4900;
constexpr qint64 kFrontOrientationVersion = 5335;
// Lowest peer versions that get the upright layout: platforms "I" and "A" from the first number,
// "P" and "M" from the second. A "P" peer at 5335 therefore still gets the turned layout.
constexpr qint64 kNewLayoutPhoneVersion = 5335;
constexpr qint64 kNewLayoutDesktopVersion = 7540;
constexpr qreal kWindowW = 480;
constexpr qreal kWindowH = 800;

// Read from invcall, so a caller that clears the flags must take the type first, as endvideocall
// does. With neither flag set it gives "JCALL".
QString callType(const AppState& s) {
    return s.invcall ? QStringLiteral("VCALL") : QStringLiteral("JCALL");
}

// Handle 0 stands for no timer. Resetting it makes a second stop do nothing and lets
// startvideocall start a timer again without leaving the old one running.
void stopTimer(AppState& s, quint32& handle) {
    if (handle != 0)
        s.platform.timers->stop(handle);
    handle = 0;
}

void setLabel(ui::Label* label, const QString& text) {
    if (label != nullptr)
        label->setText(text);
}

// Form variables every call request starts with.
RequestSlot& callSlot(AppState& s, RequestSlot& slot, const char* script) {
    // The slots are used again for later requests, so the old variables go first. Callers add
    // their own after this call; anything set earlier would be lost.
    slot.vars.clear();
    slot.vars.set(QStringLiteral("u"), s.user);
    slot.vars.set(QStringLiteral("p"), s.epwd);
    slot.url = s.activityurl + QLatin1String(script);
    slot.method = Method::Post;
    slot.httpsPort = securePort(s, &LinkState::activityurl);
    return slot;
}

bool haveParties(const AppState& s) {
    return !s.user.isEmpty() && !s.wuser.isEmpty();
}

// Qt turns clockwise in degrees about the item's transform origin, by default its own (0, 0). x
// and y therefore say where that corner lands, which is not the top left of a turned item.
void place(QGraphicsItem* item, qreal x, qreal y, qreal rotation) {
    if (item == nullptr)
        return;
    item->setPos(x, y);
    item->setRotation(rotation);
}

QGraphicsItem* itemFor(QWidget* w) {
    return w == nullptr ? nullptr : ui::itemOf(w);
}

// A media URL the call may connect to: empty (the settings' server), or rtmp/rtmps with a host.
bool usableMediaUrl(const QString& url) {
    if (url.isEmpty())
        return true;
    const QUrl u(url, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && (scheme == QLatin1String("rtmp") || scheme == QLatin1String("rtmps")) &&
           !u.host().isEmpty();
}

// Tells the peer of the call directly by datagram, beside the server's own path. It is optional:
// each condition that fails just leaves it out, and the call goes on without it.
void sendNudge(AppState& s) {
    if (!datagramSocketBound(s))
        return;
    const std::optional<qint64> version = userVersionNumber(s, s.wuser);
    if (!version || *version < kNudgeVersion)
        return;
    // A status that is no number or lies outside 1 to 9 stops the nudge, so both "0" and "10" do.
    bool ok = false;
    const int status = getuserstatus(s, s.wuser).toInt(&ok);
    if (!ok || status < 1 || status > 9)
        return;
    if (getuserkatype(s, s.wuser) != QLatin1String("P"))
        return;
    const bool video = s.invcall;
    sendMessage(s, video ? peertype::VideoCallNudge : peertype::VoiceCallNudge,
                s.user + (video ? QLatin1String("|vcall") : QLatin1String("|jcall")),
                getuserip(s, s.wuser), getuserport(s, s.wuser));
}

} // namespace

// 125 seconds give 125 / 60 = 2 and 125 % 60 = 5, padded to "2:05". Minutes don't roll over into
// hours: 3600 gives "60:00".
QString callCounterText(qint64 seconds) {
    if (seconds < 60)
        return QString::number(seconds) + fixedtext::counterSec;
    return QString::number(seconds / 60) + QLatin1Char(':') +
           QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0')) +
           fixedtext::counterMinSec;
}

// Cuts the two values out by fixed offsets from their markers, not by real parsing. A missing
// marker leaves the default: an empty url, which stands for the settings' server, and secure
// false.
CallInitItems parseCallInitAnswer(const QString& rest) {
    CallInitItems items;
    const qsizetype nc = rest.indexOf(QLatin1String("nc="));
    const qsizetype close = rest.indexOf(QLatin1String(" >"));
    if (nc >= 0 && close >= 0) {
        const qsizetype from = nc + 4;
        const qsizetype to = close - 3;
        if (to > from)
            items.url = rest.mid(from, to - from);
    }
    // The flag is the second character after "sec=", past an opening quote, so sec="T" sets it.
    // The size check keeps an answer cut off right after the marker from being read past its end.
    const qsizetype sec = rest.indexOf(QLatin1String("sec="));
    items.secure = sec >= 0 && sec + 5 < rest.size() && rest.at(sec + 5) == QLatin1Char('T');
    return items;
}

// callwith only has to be non-empty; the peer really called is s.wuser, which must be set before.
// A ctype other than "vcall" starts a voice call.
void initvideocall(AppState& s, const QString& callwith, const QString& ctype) {
    if (callwith.isEmpty() || ctype.isEmpty())
        return;
    s.invcall = false;
    s.injjcall = false;
    s.mute = false;
    // The voice and conference panels show the same mute state, so both pairs go back to unmuted.
    // The video screen's own pair is reset in startvcall.
    for (QWidget* panel : {static_cast<QWidget*>(s.jjTab), static_cast<QWidget*>(s.jjconTab)}) {
        if (panel == nullptr)
            continue;
        ui::show(ui::controlNamed(panel, QStringLiteral("micOn")));
        ui::hide(ui::controlNamed(panel, QStringLiteral("micOff")));
    }
    if (ctype == QLatin1String("vcall")) {
        // The layers are built in this order: the background here, the two pictures inside
        // orientvideocall, the titles and buttons in the second loop. In another order the
        // pictures would cover the controls, or the background the pictures.
        for (QWidget* w :
             {static_cast<QWidget*>(s.VCallBackGround), static_cast<QWidget*>(s.VsecureText),
              static_cast<QWidget*>(s.VsecureIcon), static_cast<QWidget*>(s.VCallTitleTxt),
              static_cast<QWidget*>(s.VCallTitleTxt2)})
            ui::raise(w);
        s.videoControlsTimer = s.blinkercounter + 6;
        s.invcall = true;
        orientvideocall(s, s.wuser);
        place(itemFor(s.video_rout), 120, kWindowH - 160, 0);
        if (s.video_rout != nullptr)
            s.video_rout->resize(32, 32);
        ui::hide(s.Startvcall);
        for (VideoView* v : {s.video_out, s.video_in}) {
            if (v != nullptr)
                v->show();
        }
        setLabel(s.VCallTitleTxt2, fixedtext::videoConnecting);
        for (QWidget* w :
             // The titles stay readable over the peer's picture.
             {static_cast<QWidget*>(s.VsecureText), static_cast<QWidget*>(s.VCallTitleTxt),
              static_cast<QWidget*>(s.VCallTitleTxt2), static_cast<QWidget*>(s.Vidsize),
              static_cast<QWidget*>(s.Endvcall), static_cast<QWidget*>(s.SecMicvc),
              static_cast<QWidget*>(s.micOn), static_cast<QWidget*>(s.micOff),
              static_cast<QWidget*>(s.Startvcall), static_cast<QWidget*>(s.video_rout),
              static_cast<QWidget*>(s.Switchcam), static_cast<QWidget*>(s.VCallccounter),
              static_cast<QWidget*>(s.VCallccounterText)})
            ui::raise(w);
    } else {
        s.injjcall = true;
        ui::raise(s.jjTab);
    }
    stopSndch(s);
    // The request takes its ctype from invcall, so this has to come after the flags are set.
    makejjcallreq(s);
}

void makejjcallreq(AppState& s) {
    if (!s.jjcallRequest || !haveParties(s))
        return;
    RequestSlot& slot = callSlot(s, *s.jjcallRequest, "jovjovinit.php");
    slot.vars.set(QStringLiteral("disp"), QStringLiteral("mobi"));
    slot.vars.set(QStringLiteral("lang"), QStringLiteral("en"));
    slot.vars.set(QStringLiteral("ctype"), callType(s));
    slot.vars.set(QStringLiteral("wu"), s.wuser);
    slot.send();
}

// The first character of the answer is the result and the rest holds the connection items. '1'
// goes on to connect, '2' means the peer is busy, '9' that the peer is no contact, and '8' shows
// nothing. An empty answer ends in the general service error.
void jjcallSuccess(AppState& s, const QString& answer) {
    // An answer that comes with no call up (after End) starts nothing.
    if (!s.injjcall && !s.invcall)
        return;
    const QChar result = answer.isEmpty() ? QChar() : answer.at(0);
    if (result == QLatin1Char('1')) {
        const CallInitItems items = parseCallInitAnswer(answer.mid(1));
        s.ncvcallin = items.url;
        s.securecall = items.secure;
        if (s.jjTab != nullptr)
            ui::setShown(s.jjTab->secureIcon, s.securecall && s.injjcall);
        // Checked before connecting because the URL comes from the answer. An empty one passes and
        // is handed to connectnc as it is.
        if (!usableMediaUrl(s.ncvcallin)) {
            showmsg(s, messageOr(s, &TextTable::errorservice));
        } else {
            connectnc(s, s.ncvcallin);
            ui::setShown(s.VsecureText, s.securecall && s.invcall);
            if (s.jjTab != nullptr)
                ui::setShown(s.jjTab->JJsecure, s.securecall && s.injjcall);
            sendNudge(s);
        }
    } else if (result == QLatin1Char('9')) {
        showmsg(s, messageOr(s, &TextTable::errorpersonnotcontact));
    } else if (result == QLatin1Char('8')) {
    } else if (result == QLatin1Char('2')) {
        // '2' ends the call here with the busy message. In a keepalive answer the same digit means
        // that dialing is over.
        endvideocall(s, true);
    } else {
        showmsg(s, messageOr(s, &TextTable::errorservice));
    }
    stopSndch(s);
}

void startvideocall(AppState& s) {
    // Streams left from an earlier start are dropped first, so that running this again can't leave
    // two publishing or playing.
    dropStream(s.ns);
    dropStream(s.nsout);
    s.ns = newCallStream(s);
    s.nsout = newCallStream(s);
    // The call needs both directions. If one stream can't be made, the other is dropped too and no
    // device or timer is started.
    if (s.ns == nullptr || s.nsout == nullptr) {
        dropStream(s.ns);
        dropStream(s.nsout);
        return;
    }
    s.ns->setBufferTime(static_cast<quint32>(s.nsbt));
    s.ns->setMaxBufferTime(0);
    // Muted while connecting: the microphone stays off until unmuted.
    if (!s.mute)
        getmic(s);
    if (s.invcall) {
        showStreamVideo(s, s.video_in, s.ns);
        // The camera is taken before the lines that read s.cam for the preview and for nsout.
        getcam(s);
        if (s.video_out != nullptr)
            s.video_out->attachCamera(s.cam);
        // Sets the video sender before the camera is attached to nsout, since frames that arrive
        // without a sender are dropped.
        publishOutVideo(s, s.video_out);
        attachOutCamera(s, s.cam);
        // orientvideocall leaves the picture of an "A" peer turned by -90 at the origin until an
        // orientation message places it. Newer versions are taken to start with the front camera,
        // so that message is supplied here instead of waiting for one.
        const std::optional<qint64> version = userVersionNumber(s, s.wuser);
        if (getuserplatform(s, s.wuser) == QLatin1String("A") && version &&
            *version >= kFrontOrientationVersion)
            onMetaData(s, CallDataMessage{s.wuser, QStringLiteral("orientation"),
                                          QStringLiteral("FRONT")});
    } else {
        // A voice call plays the same kind of stream, so video is turned off on it explicitly.
        s.ns->receiveVideo(false);
        ui::show(s.jjTab);
    }
    // The microphone taken above goes on nsout as soon as it publishes.
    s.nsout->publish(s.streamout, QStringLiteral("live"));
    // An outgoing call counts as dialing until a keepalive answer of '2'; an incoming one shows as
    // running from the first second.
    s.dialingjj = !s.inboundcall;
    // The peer's stream is played under the peer's user id, while the own one is published under
    // streamout.
    s.ns->play(getuserid(s, s.wuser));
    playCallAudio(s, s.ns);
    setCallVolume(s, s.nsst);
    stopSndch(s);
    // The old timer is stopped before the count goes back to 0. Two running timers would advance
    // callcounter twice a second and throw off the steps that callcount ties to exact seconds.
    stopTimer(s, s.callcounterint);
    s.callcounter = 0;
    s.callcounterint = s.platform.timers->startRepeating(kCounterMs, [&s] { callcount(s); });
    setKeepAwake(s, true);
    stopTimer(s, s.vcallcounterint);
    s.vcallcounterint =
        s.platform.timers->startRepeating(kKeepaliveMs, [&s] { keepalivevcall(s); });
}

// Runs once a second and hangs the call's periodic work on the count: labels, ring, claims on the
// devices, the microphone check and the audio route.
void callcount(AppState& s) {
    s.callcounter += 1;
    const qint64 n = static_cast<qint64>(s.callcounter);
    const QString text = callCounterText(n);
    // While dialing, the ring is due at 1, 15, 30 and so on. It is played further down, and only
    // while a call flag is set.
    const bool ringDue = s.jjdialing && (n == 1 || n % 15 == 0);
    if (s.injjcall) {
        if (s.jjTab != nullptr) {
            s.jjTab->ccounter->setText(text);
            s.jjTab->ccounterText->setText(s.dialingjj ? fixedtext::callDialing
                                                       : fixedtext::callInCall);
        }
        // The claim on the microphone is repeated every 15 seconds, so a switch made at second 16
        // takes effect here at second 30.
        if (s.exclusivemic && n % 15 == 0)
            makemicexclusive(s);
    } else if (s.invcall) {
        // Written even in the new layout, where this label is hidden, because endvideocall reads
        // the call's length from its text.
        setLabel(s.VCallccounter, text);
        const QString peer = s.wuser + QLatin1Char('\n');
        if (s.dialingjj) {
            setLabel(s.VCallccounterText, fixedtext::callDialing);
            setLabel(s.VCallTitleTxt2, peer + fixedtext::callDialingTitle + text);
        } else {
            setLabel(s.VCallccounterText, fixedtext::callInCall);
            setLabel(s.VCallTitleTxt2, peer + fixedtext::callTimeTitle + text);
            // The camera is claimed once a minute, and not before the call has stopped dialing.
            if (s.exclusivecam && n % 60 == 0)
                makecamexclusive(s);
        }
    }
    if ((s.injjcall || s.invcall) && ringDue)
        playRing(s);
    if (!s.injjcall && !s.invcall)
        return;
    // Muting releases the microphone, so a muted call sends no samples and goes on.
    if (n == 5 && !s.micAccess && !s.mute) {
        // By the fifth second access must have been granted. Without it an unmuted call can't send
        // sound, so it is ended and the user is told why.
        endvideocall(s);
        showmsg(s, messageOr(s, &TextTable::errormicaccess));
        return;
    }
    // The voice route is set once, on the first tick, and endvideocall sets it back to media.
    if (n == 1) {
        setPlaybackMode(s, AudioOut::Mode::Voice);
        setaudio(s, QStringLiteral("INCALL"));
    }
    // Every ten seconds the route is read anew, so a change made during the call is followed.
    // Unchanged leaves the present mode alone.
    if (n % 10 == 0) {
        const PlaybackMode mode = playbackModeFromFiles(s);
        if (mode != PlaybackMode::Unchanged)
            setPlaybackMode(s, mode == PlaybackMode::Voice ? AudioOut::Mode::Voice
                                                           : AudioOut::Mode::Media);
    }
}

void keepalivevcall(AppState& s) {
    if (!s.vcallkaRequest || !haveParties(s))
        return;
    RequestSlot& slot = callSlot(s, *s.vcallkaRequest, "jovjovkeepalive.php");
    slot.vars.set(QStringLiteral("wu"), s.wuser);
    slot.send();
}

// '0', '8' and '9' end the call, '9' after a message that the peer is in another call. '2' stops
// the ring and the dialing texts. Other answers, an empty one included, change nothing.
void keepalivevcallResult(AppState& s, const QString& answer) {
    if (!s.injjcall && !s.invcall)
        return;
    const QChar result = answer.isEmpty() ? QChar() : answer.at(0);
    if (result == QLatin1Char('9'))
        showmsg(s, fillMsg(messageOr(s, &TextTable::erroronanothercall), s.wuser));
    if (result == QLatin1Char('0') || result == QLatin1Char('8') || result == QLatin1Char('9')) {
        endvideocall(s);
    } else if (result == QLatin1Char('2')) {
        s.jjdialing = false;
        s.dialingjj = false;
    }
}

// A single failed keepalive ends the call, whatever the failure was; there is no second try here.
void keepalivevcallResultIO(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    if (s.injjcall || s.invcall)
        endvideocall(s);
}

void endvideocall(AppState& s, bool oncall) {
    // These three come before the conference check, so a conference also gets the screen's sleep
    // and the media route back.
    setKeepAwake(s, false);
    setaudio(s, QStringLiteral("MEDIA"));
    setPlaybackMode(s, AudioOut::Mode::Media);
    // Voice conferences end through the conference too, so their flags and timer go with them.
    if (s.injjconf) {
        endconcall(s);
        return;
    }
    s.jjdialing = false;
    s.inboundcall = false;
    // Timers stop before anything is taken down; a tick in between would still find a call flag
    // set and work on it.
    stopTimer(s, s.vcallcounterint);
    stopTimer(s, s.callcounterint);
    stopTimer(s, s.escounterint);
    // Answers still on their way belong to this call: none may reach a later state.
    if (s.jjcallRequest)
        s.jjcallRequest->abort();
    if (s.vcallkaRequest)
        s.vcallkaRequest->abort();
    // Kept now because both flags are cleared further down, while the end request and the recent
    // contact still need the type.
    const bool video = s.invcall;
    const QString type = callType(s);
    if (video) {
        ui::hide(s.micOn);
        ui::hide(s.micOff);
        for (VideoView* v : {s.video_in, s.video_out}) {
            if (v != nullptr)
                v->hide();
        }
        // Camera and pictures are detached while the streams still exist, as these calls work on
        // nsout and ns.
        if (s.video_out != nullptr)
            s.video_out->attachCamera(QString());
        // The camera stops even when the published stream never came.
        attachOutCamera(s, QString());
        stopOutVideo(s);
        stopStreamVideo(s, s.ns);
    }
    stopCallAudio(s, s.ns);
    // The length of the call is taken from the label of the screen in use, as callcount last wrote
    // it. A missing label gives an empty text.
    const QString counter = video ? (s.VCallccounter ? s.VCallccounter->text() : QString())
                                  : (s.jjTab != nullptr ? s.jjTab->ccounter->text() : QString());
    // Cleared before the route to "home", so whatever runs from there on finds no call up.
    s.invcall = false;
    s.injjcall = false;
    navigateto(s, QStringLiteral("home"));
    if (oncall)
        showmsg(s, fillMsg(messageOr(s, &TextTable::erroronanothercall), s.wuser));
    // The streams go before the connection that carries them. The microphone is let go last.
    dropStream(s.nsout);
    dropStream(s.ns);
    closenc(s);
    releasemic(s);
    s.exclusivemic = false;
    s.exclusivecam = false;
    // Sent after the local side is already down, so hanging up doesn't wait for the server. The
    // answer is ignored in endcallSuccessful.
    if (s.endcallRequest && haveParties(s)) {
        RequestSlot& slot = callSlot(s, *s.endcallRequest, "jovjovend.php");
        slot.vars.set(QStringLiteral("disp"), QStringLiteral("mobi"));
        slot.vars.set(QStringLiteral("lang"), QStringLiteral("en"));
        slot.vars.set(QStringLiteral("ctype"), type);
        slot.vars.set(QStringLiteral("wu"), s.wuser);
        slot.send();
    }
    // A call that met a busy peer leaves no entry among the recent contacts.
    if (!oncall)
        updaterecentcontact(s, s.wuser, counter, type);
}

void endcallSuccessful(AppState& s, const QString& answer) {
    Q_UNUSED(s);
    Q_UNUSED(answer);
}

// Gives the video-call controls their look and creates the two picture views. It can run again:
// views that exist are kept. Without a stage they stay null, which is why the other functions test
// them.
void setupvideocall(AppState& s) {
    const QList<std::pair<ui::Button*, const char*>> skins{
        {s.Vidsize, ":/ozlet/calls/vidsize.svg"},   {s.Switchcam, ":/ozlet/calls/switch_cam.svg"},
        {s.Startvcall, ":/ozlet/calls/pickup.svg"}, {s.Endvcall, ":/ozlet/calls/hangup.svg"},
        {s.SecMicvc, ":/ozlet/calls/mic_red.svg"},  {s.micOn, ":/ozlet/calls/mic_on.svg"},
        {s.micOff, ":/ozlet/calls/mic_off.svg"}};
    for (const auto& [button, picture] : skins) {
        if (button == nullptr)
            continue;
        button->setSkins(QString::fromLatin1(picture));
        // Buttons start turned by 90 for the sideways layout; orientvideocall sets the final angle
        // of those it places.
        if (QGraphicsItem* item = itemFor(button))
            item->setRotation(90);
    }
    // Light text over the dark call background and the pictures.
    for (ui::Label* label :
         {s.VCallTitleTxt, s.VCallTitleTxt2, s.VCallccounter, s.VCallccounterText, s.VsecureText}) {
        if (label != nullptr)
            label->setFormat(ui::arialFormat(label == s.VCallTitleTxt ? 22 : 18,
                                             label == s.VCallccounter, Qt::white));
    }
    if (s.VCallBackGround != nullptr) {
        // A small one-colour picture is enough, since it is stretched over the whole background.
        QImage dark(8, 8, QImage::Format_RGB32);
        dark.fill(QColor(0x10, 0x14, 0x1C));
        s.VCallBackGround->setImage(dark);
        s.VCallBackGround->setFit(ui::ImageView::Fit::Stretch);
    }
    if (s.stage == nullptr)
        return;
    for (VideoView** view : {&s.video_in, &s.video_out}) {
        if (*view != nullptr)
            continue;
        *view = new VideoView;
        // The scene owns the view from here on, so it must not be deleted separately while it is
        // in the scene.
        s.stage->designScene()->addItem(*view);
        (*view)->hide();
    }
    s.video_in->setObjectName(QStringLiteral("video_in"));
    s.video_out->setObjectName(QStringLiteral("video_out"));
}

// The peer is read from s.wuser, not from the argument. The result is kept in rwuserver,
// rwuserplat and vcallnewlayout, and mutetogglevcall later uses the last to choose its toast.
void orientvideocall(AppState& s, const QString& callwith) {
    Q_UNUSED(callwith);
    const std::optional<qint64> version = userVersionNumber(s, s.wuser);
    s.rwuserver = version ? static_cast<qint32>(*version) : 0;
    s.rwuserplat = getuserplatform(s, s.wuser);
    const QString plat = s.rwuserplat;
    // An unknown version counts as 0 and so leads to the old, sideways layout.
    const qint64 v = version.value_or(0);
    s.vcallnewlayout = ((plat == QLatin1String("I") || plat == QLatin1String("A")) &&
                        v >= kNewLayoutPhoneVersion) ||
                       ((plat == QLatin1String("P") || plat == QLatin1String("M")) &&
                        v >= kNewLayoutDesktopVersion);
    const QList<QWidget*> toggles{s.micOn, s.micOff};
    const QList<QWidget*> counters{s.VCallccounter, s.VCallccounterText};
    if (s.vcallnewlayout) {
        if (s.video_in != nullptr) {
            if (plat == QLatin1String("I")) {
                // The view is 800 wide and 480 high before turning. Turned by 90 at (480, 0), its
                // width runs down and its height to the left, which fills the 480 by 800 window
                // exactly.
                s.video_in->setSize(kWindowH, kWindowW);
                place(s.video_in, kWindowW, 0, 90);
            } else {
                s.video_in->setSize(kWindowW, kWindowH);
                // A phone's picture comes turned; its orientation message places it.
                place(s.video_in, 0, 0, plat == QLatin1String("A") ? -90 : 0);
            }
        }
        if (s.video_out != nullptr) {
            // Turned by -90 at (0, 800), the 160 by 120 preview covers x from 0 to 120 and y from
            // 640 to 800, the lower left corner.
            s.video_out->setSize(160, 120);
            place(s.video_out, 0, kWindowH, -90);
        }
        qreal y = 146;
        for (QWidget* w :
             {static_cast<QWidget*>(s.VsecureText), static_cast<QWidget*>(s.VCallTitleTxt),
              static_cast<QWidget*>(s.VCallTitleTxt2)}) {
            place(itemFor(w), 0, y, 0);
            // Each title starts 15 below the end of the one before: with a height of 30 the second
            // lies at 146 + 45 = 191. A missing title still takes up 15.
            y += w != nullptr ? w->height() + 15 : 15;
        }
        for (QWidget* w : toggles)
            place(itemFor(w), 392, 722, 0);
        place(itemFor(s.Switchcam), 410, 5, 0);
        if (s.Endvcall != nullptr)
            place(itemFor(s.Endvcall), 125, kWindowH - 5 - s.Endvcall->height(), 0);
        // The separate counters aren't needed in this layout, as callcount also writes the time
        // into VCallTitleTxt2.
        for (QWidget* w : counters)
            ui::hide(w);
    } else {
        if (s.video_in != nullptr) {
            s.video_in->setSize(kWindowH, kWindowW);
            place(s.video_in, kWindowW, 0, 90);
        }
        if (s.video_out != nullptr) {
            s.video_out->setSize(160, 120);
            // Turned by 90, the preview covers x from 0 to 120 and y from 615 to 775.
            place(s.video_out, 120, kWindowH - 185, 90);
        }
        place(itemFor(s.VsecureText), 439, 146, 90);
        place(itemFor(s.VCallTitleTxt), 355, 146, 90);
        place(itemFor(s.VCallTitleTxt2), 300, 146, 90);
        for (QWidget* w : toggles)
            place(itemFor(w), 75, 524, 90);
        place(itemFor(s.Switchcam), 475, 721, 90);
        place(itemFor(s.Endvcall), 90, 283, 90);
        for (QWidget* w : counters)
            if (QGraphicsItem* item = itemFor(w))
                item->setRotation(90);
    }
    // Where a place given above reaches past the window, the control moves in by as much.
    for (QWidget* w : {static_cast<QWidget*>(s.micOn), static_cast<QWidget*>(s.micOff),
                       static_cast<QWidget*>(s.Switchcam), static_cast<QWidget*>(s.Endvcall),
                       static_cast<QWidget*>(s.VsecureText), static_cast<QWidget*>(s.VCallTitleTxt),
                       static_cast<QWidget*>(s.VCallTitleTxt2)})
        ui::keepInsideDesign(itemFor(w));
    // The peer's picture is lifted first and the preview second, so the preview lies on top. Both
    // now cover controls raised earlier, so these have to be raised again, as initvideocall does.
    for (VideoView* v : {s.video_in, s.video_out}) {
        if (v != nullptr && s.stage != nullptr)
            v->setZValue(s.stage->nextTopZ());
    }
}

} // namespace ozlet
