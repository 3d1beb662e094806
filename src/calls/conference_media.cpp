/*
 * Runs the media side of a conference: redrawconference turns the roster in cptyid and numinconf
 * into one published stream, nsout, and up to four played ones, ns1 to ns4, with the tiles or
 * video cells that show them. Publish notices on the played streams go through netStatusHandler1
 * to checkconfconnections, which lights lamps or reveals cells as media flows. Double taps switch
 * between the grid and one full-stage cell, a choice kept in vidInFocus and vidConfLayoutFocus.
 * setupConferenceMedia comes first, because it makes the cells, and endconcall takes the streams
 * and the screen down.
 */
#include "calls/conference_media.h"

#include <QEvent>
#include <QObject>
#include <array>

#include "calls/call_devices.h"
#include "calls/call_screens.h"
#include "calls/conference.h"
#include "calls/video_view.h"
#include "contacts/avatars.h"
#include "contacts/contact_store.h"
#include "link/media_link.h"
#include "link/url_table.h"
#include "platform/platform.h"
#include "rtmp/media_connection.h"
#include "rtmp/media_stream.h"
#include "screens/jjcon_panel.h"
#include "shell/app_state.h"
#include "shell/camera_choice.h"
#include "shell/device_bridge.h"
#include "shell/router.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/stage.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

const QString kVoice = QStringLiteral("VOICE");
const QString kVideo = QStringLiteral("VIDEO");
// A participant whose stream name is "0" has nothing to play yet keeps a tile: redrawconference
// shows the name and picture, then skips the stream.
const QString kNoStream = QStringLiteral("0");
constexpr qreal kStageW = ui::Stage::DesignWidth;
constexpr qreal kStageH = ui::Stage::DesignHeight;
constexpr int kPictureSize = 128;
constexpr quint32 kMaxBufferMs = 1000;
// Counted in steps of blinkercounter, not in milliseconds: armed at 40, the timer field holds 46.
constexpr int kControlsShownTicks = 6;
constexpr qint64 kReplayMs = 5000;
// When the stream last asked for its participant's media (the server may answer a play with a
// notice that runs the check again at once).
const char* const kPlayedAt = "ozletPlayedAtMs";

// Gives the addresses of the fields, not the streams, so that callers can store a new stream in a
// slot or drop the old one. Index 0 is slot 1.
std::array<rtmp::MediaStream**, 4> slotStreams(AppState& s) {
    return {&s.ns1, &s.ns2, &s.ns3, &s.ns4};
}

std::array<VideoView*, 4> cells(const AppState& s) {
    return {s.video_in_1, s.video_in_2, s.video_in_3, s.video_in_4};
}

// The participants' pictures on the video layer, under their cells.
std::array<ui::ImageView*, 4> layerPictures(const AppState& s) {
    return {s.avatar1, s.avatar2, s.avatar3, s.avatar4};
}

// The slot must be 1 to 4; it is not checked here, and the callers' loops keep it in range.
double& firstAudioBytes(AppState& s, int slot) {
    std::array<double*, 4> all{&s.nsab1, &s.nsab2, &s.nsab3, &s.nsab4};
    return *all[slot - 1];
}

// The roster list is read at the slot number itself, without subtracting one. A slot past its end
// gives an empty string, which the callers treat as vacant.
QString participant(const AppState& s, int slot) {
    return s.cptyid.value(slot);
}

qreal nextTopZ(AppState& s) {
    return s.stage != nullptr ? s.stage->nextTopZ() : 0;
}

void raiseView(AppState& s, VideoView* v) {
    if (v != nullptr)
        v->setZValue(nextTopZ(s));
}

void setViewShown(VideoView* v, bool shown) {
    if (v != nullptr)
        v->setVisible(shown);
}

// Lays a view into a rectangle of the stage, keeping its turn: a turned picture's unturned size
// is the rectangle's swapped, its origin at the corner the turn brings to the top-left.
void layTurned(VideoView* v, const QRectF& r) {
    if (v == nullptr)
        return;
    // For a rectangle from x 0 to 200 and y 0 to 300, a turn of -90 gives the view size 300 by 200
    // and origin (0, 300); from there its width runs upwards and its height to the right, which
    // fills the rectangle. With a turn of 90 the origin is (200, 0).
    const qreal turn = v->rotation();
    if (turn == -90) {
        v->setSize(r.height(), r.width());
        v->setPos(r.left(), r.bottom());
    } else if (turn == 90) {
        v->setSize(r.height(), r.width());
        v->setPos(r.right(), r.top());
    } else {
        v->setSize(r.width(), r.height());
        v->setPos(r.topLeft());
    }
}

// Where the place given reaches past the window, the control moves in by as much.
void placeControl(QWidget* w, qreal x, qreal y) {
    if (ui::StageItem* item = ui::itemOf(w)) {
        item->setRotation(0);
        item->setPos(x, y);
        ui::keepInsideDesign(item);
    }
}

// A handle of 0 means that no counter runs, so a second call does nothing.
void stopConferenceCounter(AppState& s) {
    if (s.conblinkeruint != 0)
        s.platform.timers->stop(s.conblinkeruint);
    s.conblinkeruint = 0;
}

// Each stream's sound is stopped before the stream is dropped, while the pointer still names it.
void dropSlotStreams(AppState& s) {
    for (rtmp::MediaStream** stream : slotStreams(s)) {
        if (*stream != nullptr)
            stopCallAudio(s, *stream);
        dropStream(*stream);
    }
}

void takeCellsOffDisplay(AppState& s) {
    for (VideoView* v : cells(s))
        setViewShown(v, false);
    setViewShown(s.video_out, false);
}

// A participant's stream: no delay wanted, at most a second of it kept; its status goes to the
// participants' handler, not the call's (whose stop and unpublish codes end a call).
rtmp::MediaStream* playParticipant(AppState& s, const QString& name, bool video) {
    rtmp::MediaStream* stream = newCallStream(s);
    if (stream == nullptr)
        return nullptr;
    // The connection is remembered as it was when the stream was made. A notice that arrives after
    // s.nc was closed or replaced no longer matches and is ignored, so an old conference cannot
    // trigger checks in a new one.
    rtmp::MediaConnection* nc = s.nc;
    stream->setStatusHandler([&s, nc](const QString& code) {
        if (s.nc == nc)
            netStatusHandler1(s, code);
    });
    stream->setBufferTime(0);
    stream->setMaxBufferTime(kMaxBufferMs);
    stream->receiveVideo(video);
    stream->play(name);
    // Starts the waiting time that checkconfconnections grants the stream before it asks for the
    // media again.
    stream->setProperty(kPlayedAt, s.platform.clock->nowMs());
    playCallAudio(s, stream);
    return stream;
}

} // namespace

// Meant to run once: cells that exist are kept, but each call would add another double-tap filter
// and another connection to the pictures. Without a stage nothing is made, and the cells stay
// null.
void setupConferenceMedia(AppState& s) {
    if (s.stage == nullptr)
        return;
    std::array<VideoView**, 4> fields{&s.video_in_1, &s.video_in_2, &s.video_in_3, &s.video_in_4};
    for (int k = 0; k < 4; ++k) {
        VideoView*& v = *fields[k];
        if (v == nullptr) {
            v = new VideoView;
            s.stage->designScene()->addItem(v);
        }
        v->setObjectName(QStringLiteral("video_in_%1").arg(k + 1));
        // A cell stays hidden until checkconfconnections finds that its stream delivers frames.
        v->hide();
    }
    // Double taps on the video layer.
    auto* filter = new ui::DoubleTapFilter(
        [&s](const QPointF& onStage) { videoConferenceLayout(s, onStage); }, s.stage);
    if (s.VCallBackGround != nullptr)
        s.VCallBackGround->installEventFilter(filter);
    for (ui::ImageView* picture : layerPictures(s)) {
        if (picture == nullptr)
            continue;
        // The pictures lie above the background, so they need the filter too for a double tap on
        // them to count. A single release on a picture goes to the call controls instead.
        picture->installEventFilter(filter);
        picture->setCircular(true);
        QObject::connect(picture, &ui::ImageView::released, s.stage,
                         [&s] { videoCallControlToggle(s, true); });
        ui::hide(picture);
    }
}

void showConferenceVideoLayer(AppState& s) {
    setKeepAwake(s, true);
    ui::show(s.VCallBackGround);
    s.vcallnewlayout = true;
    s.videoControlsTimer = s.blinkercounter + kControlsShownTicks;
    placeControl(s.micOn, 392, 722);
    placeControl(s.micOff, 392, 722);
    placeControl(s.Switchcam, 410, 5);
    // Placed from the bottom by its own height: a button 60 high on the 800 high stage gets y 735,
    // which leaves 5 below it.
    if (s.Endvcall != nullptr)
        placeControl(s.Endvcall, 125, kStageH - 5 - s.Endvcall->height());
    ui::show(s.Endvcall);
    ui::setShown(s.Switchcam, cameraSwitchOffered(s));
    ui::show(s.micOn);
    ui::hide(s.micOff);
    // The background is raised first, so the controls raised after it end up above it.
    for (QWidget* w : {static_cast<QWidget*>(s.VCallBackGround), static_cast<QWidget*>(s.Endvcall),
                       static_cast<QWidget*>(s.Switchcam), static_cast<QWidget*>(s.micOn),
                       static_cast<QWidget*>(s.micOff)})
        ui::raise(w);
}

// Rebuilds from scratch instead of comparing rosters: participants who stay are dropped and played
// again as well. When the connection is down it returns before it touches anything, so the current
// streams and tiles remain. A ctype that is neither VOICE nor VIDEO publishes nothing, though the
// participants are still played as sound.
void redrawconference(AppState& s, const QString& ctype) {
    if (s.nc == nullptr || !s.nc->isConnected())
        return;
    const bool video = ctype == kVideo;
    JjconPanel* panel = s.jjconTab;

    dropSlotStreams(s);
    dropStream(s.nsout);
    if (video)
        takeCellsOffDisplay(s);

    // Zero stands for "no sound yet". Without the reset, a slot's new participant would inherit
    // the lit lamp of the previous one.
    for (int k = 1; k <= 4; ++k)
        firstAudioBytes(s, k) = 0;
    if (panel != nullptr) {
        // With two others in the call, the lamps of slots 3 and 4 are hidden. Slot 1 is left alone
        // even when the count is 0.
        for (int k = s.numinconf + 1; k <= 4; ++k) {
            if (k < 2)
                continue;
            ui::hide(panel->csOn[k - 1]);
            ui::hide(panel->csOff[k - 1]);
        }
    }

    if (ctype == kVoice || video) {
        if (panel != nullptr) {
            ui::setShown(panel->secureIcon, s.securecall);
            ui::setShown(panel->JJsecure, s.securecall);
        }
        s.nsout = newCallStream(s);
        // Without an own stream the rebuild stops here: the old streams are already gone, and the
        // tiles are not refreshed.
        if (s.nsout == nullptr)
            return;
        // A muted user stays muted across a change of the roster.
        if (!s.mute)
            getmic(s);
        if (video && s.video_out != nullptr) {
            s.video_out->show();
            raiseView(s, s.video_out);
            getcam(s);
            s.video_out->attachCamera(s.cam);
            publishOutVideo(s, s.video_out);
            attachOutCamera(s, s.cam);
            // Placed after the camera is taken, which would place a one-to-one preview:
            // a 120 by 90 picture turned to fill x 0 to 90, y 680 to 800.
            s.video_out->setRotation(-90);
            s.video_out->setSize(120, 90);
            s.video_out->setPos(0, kStageH);
        }
        // Publishing comes after the microphone and camera steps, so what they attach is in place
        // when the stream goes live.
        s.nsout->publish(s.streamout, QStringLiteral("live"));
    }

    // All four tiles are cleared first and the occupied ones filled below, so someone who left
    // does not linger on the screen.
    if (panel != nullptr) {
        for (int k = 0; k < 4; ++k) {
            ui::hide(panel->bg[k]);
            ui::hide(panel->avatar[k]);
            if (panel->user[k] != nullptr)
                panel->user[k]->setText(QString());
        }
    }
    for (ui::ImageView* picture : layerPictures(s))
        ui::hide(picture);

    const auto streams = slotStreams(s);
    const auto videoCells = cells(s);
    const auto pictures = layerPictures(s);
    // The limit of 4 protects the arrays from a larger numinconf. A vacant slot is skipped without
    // moving the others up: with slot 2 empty, slot 3 keeps its own tile and stream.
    for (int k = 1; k <= 4 && k <= s.numinconf; ++k) {
        const QString id = participant(s, k);
        if (id.isEmpty())
            continue;
        const QString name = participantName(id);
        const QString picture = getuserpic(s, name, QStringLiteral("A"));
        if (panel != nullptr) {
            panel->user[k - 1]->setText(name);
            ui::show(panel->bg[k - 1]);
            ui::show(panel->avatar[k - 1]);
        }
        if (video) {
            ui::ImageView* holder = pictures[k - 1];
            ui::show(holder);
            // The last argument is 5 to 8 here and 1 to 4 for the voice tiles, so the two sets of
            // pictures never share a number.
            loadavatar(s, holder, kPictureSize, kPictureSize, false, picture, 4 + k);
            // Centred in its cell, where the cell's video will cover it.
            const QRectF cell = conferenceCellRect(k, s.numinconf);
            if (ui::StageItem* item = ui::itemOf(holder))
                item->setPos(cell.center().x() - kPictureSize / 2.0,
                             cell.center().y() - kPictureSize / 2.0);
            ui::raise(holder);
        } else if (panel != nullptr) {
            loadavatar(s, panel->avatar[k - 1], kPictureSize, kPictureSize, false, picture, k);
        }
        // Checked only after the name and picture are shown, so a participant without a stream is
        // still visible.
        const QString streamName = participantStream(id);
        if (streamName == kNoStream || streamName.isEmpty())
            continue;
        *streams[k - 1] = playParticipant(s, streamName, video);
        if (video && *streams[k - 1] != nullptr) {
            VideoView* cell = videoCells[k - 1];
            showStreamVideo(s, cell, *streams[k - 1]);
            orientConfVideo(s, k, cell, streamName);
            // Hidden again, but raised above the picture: the picture shows until frames arrive,
            // and the cell then covers it.
            setViewShown(cell, false);
            raiseView(s, cell);
        }
    }
    // The loop has just raised pictures and cells above the controls, so these have to come back
    // on top last.
    if (video)
        moveConfControlsToTop(s);
}

// Slots that are vacant, named "0" or without a stream are passed over, and their lamps and cells
// stay as they are.
void checkconfconnections(AppState& s) {
    const bool video = s.contype == kVideo;
    const auto streams = slotStreams(s);
    const auto videoCells = cells(s);
    for (int k = 1; k <= s.numinconf && k <= 4; ++k) {
        const QString id = participant(s, k);
        rtmp::MediaStream* stream = *streams[k - 1];
        if (id.isEmpty() || participantStream(id) == kNoStream || stream == nullptr)
            continue;
        // Visibility follows the current frame rate, so a cell whose frames stop is hidden again
        // and uncovers the picture below it. Video streams are not replayed here.
        if (video) {
            setViewShown(videoCells[k - 1], stream->currentFps() != 0);
            continue;
        }
        // A silent stream is asked again, but not more often than every five seconds.
        const qint64 now = s.platform.clock->nowMs();
        // Played at 10000 ms and still silent, a stream is left alone at 12000 and asked again at
        // 15000; the new stamp then puts the next try at 20000 or later. The wait keeps a publish
        // notice that follows a play from causing the next play at once.
        if (stream->audioBytes() == 0 &&
            now - stream->property(kPlayedAt).toLongLong() >= kReplayMs) {
            stream->play(participantStream(id));
            stream->setProperty(kPlayedAt, now);
        }
        // Keeps the first byte count above zero: readings of 0, 0 and 850 leave 850. From then on
        // the lamp stays lit, even if the participant falls silent, until redrawconference clears
        // the value.
        double& first = firstAudioBytes(s, k);
        if (first == 0)
            first = double(stream->audioBytes());
        gconfparton(s, k, first > 0);
    }
}

void netStatusHandler1(AppState& s, const QString& code) {
    if (code == rtmp::PublishNotify && (s.injjcall || s.invcall))
        checkconfconnections(s);
}

void gconfparton(AppState& s, int slot, bool on) {
    if (s.jjconTab == nullptr || slot < 1 || slot > 4)
        return;
    ui::setShown(s.jjconTab->csOn[slot - 1], on);
    ui::setShown(s.jjconTab->csOff[slot - 1], !on);
}

// One participant gets the whole upper half, two share it side by side, and a third gets the whole
// lower half until a fourth takes its right side. On the 800 high stage each row is 400 high. A
// cell number outside 1 to 4 gives an empty rectangle.
QRectF conferenceCellRect(int cell, int numinconf) {
    const qreal half = kStageW / 2;
    const qreal rowH = kStageH / 2;
    switch (cell) {
    case 1:
        return QRectF(0, 0, numinconf == 1 ? kStageW : half, rowH);
    case 2:
        return QRectF(half, 0, half, rowH);
    case 3:
        return QRectF(0, rowH, numinconf == 3 ? kStageW : half, rowH);
    case 4:
        return QRectF(half, rowH, half, rowH);
    default:
        return QRectF();
    }
}

void orientConfVideo(AppState& s, int slot, VideoView* cell, const QString& streamName) {
    if (cell == nullptr)
        return;
    const QString platform = getuserplatform(s, getusernamefromid(s, streamName));
    if (platform == QLatin1String("A"))
        cell->setRotation(-90);
    else if (platform == QLatin1String("I"))
        cell->setRotation(90);
    else
        cell->setRotation(0);
    // Has to follow the rotation, because layTurned reads it to decide whether width and height
    // are swapped.
    layTurned(cell, conferenceCellRect(slot, s.numinconf));
}

// The cell keeps its turn and is only laid out larger. The controls are raised after it, since the
// enlarged view would otherwise cover them.
void makeVideoFocus(AppState& s, int cell, int slot) {
    Q_UNUSED(slot);
    if (cell < 1 || cell > 4)
        return;
    VideoView* v = cells(s)[cell - 1];
    layTurned(v, QRectF(0, 0, kStageW, kStageH));
    s.vidInFocus = cell;
    s.vidConfLayoutFocus = true;
    raiseView(s, v);
    moveConfControlsToTop(s);
}

// The focus is cleared even when the cell number is out of range, so the layout cannot stay stuck
// in focus.
void reOrientVideoConference(AppState& s, int cell, int slot) {
    Q_UNUSED(slot);
    if (cell >= 1 && cell <= 4)
        layTurned(cells(s)[cell - 1], conferenceCellRect(cell, s.numinconf));
    s.vidInFocus = 0;
    s.vidConfLayoutFocus = false;
}

void moveConfControlsToTop(AppState& s) {
    for (QWidget* w : {static_cast<QWidget*>(s.Endvcall), static_cast<QWidget*>(s.Switchcam),
                       static_cast<QWidget*>(s.micOn), static_cast<QWidget*>(s.micOff)})
        ui::raise(w);
    raiseView(s, s.video_out);
}

void videoConferenceLayout(AppState& s, QPointF stagePos) {
    if (!s.injjconf || s.contype != kVideo)
        return;
    // While a cell is in focus, a double tap at any position only restores the grid; choosing
    // another cell takes a second one.
    if (s.vidConfLayoutFocus) {
        reOrientVideoConference(s, s.vidInFocus, s.vidInFocus);
        return;
    }
    // A tap exactly on a middle line counts as right or lower. With two participants, a tap in the
    // lower left matches no cell and changes nothing.
    const bool left = stagePos.x() < kStageW / 2;
    const bool top = stagePos.y() < kStageH / 2;
    int cell = 0;
    if (left && top)
        cell = 1;
    else if (left && s.numinconf >= 3)
        cell = 3;
    else if (!left && top && s.numinconf >= 2)
        cell = 2;
    else if (!left && !top && s.numinconf >= 4)
        cell = 4;
    if (cell != 0)
        makeVideoFocus(s, cell, cell);
}

void endconcall(AppState& s) {
    const bool video = s.contype == kVideo;
    // Cleared before the teardown, because netStatusHandler1 looks at injjcall before it checks
    // the streams.
    s.injjcall = false;
    s.injjconf = false;
    stopConferenceCounter(s);
    if (video) {
        if (s.video_out != nullptr)
            s.video_out->attachCamera(QString());
        attachOutCamera(s, QString());
        stopOutVideo(s);
        takeCellsOffDisplay(s);
    }
    // The streams are dropped before closenc, while the connection they run on is still there.
    dropStream(s.nsout);
    dropSlotStreams(s);
    closenc(s);
    // Nothing is captured once the conference is over.
    releasemic(s);
    // The next conference starts with the grid.
    if (s.vidConfLayoutFocus)
        reOrientVideoConference(s, s.vidInFocus, s.vidInFocus);
    // Comes after the video steps and the regridding, since it empties contype.
    closeconcall(s);
    navigateto(s, QStringLiteral("home"));
    setaudio(s, QStringLiteral("MEDIA"));

    // The server is told last, so the local end of the conference does not wait for the network.
    RequestVars vars;
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("cid"), s.confid);
    // Its answer and its failures change nothing here.
    sendSilent(s.platform.network, s.confurl + QLatin1String("delconf.php"), Method::Get, vars,
               securePort(s, &LinkState::confurl));
}

void closeconcall(AppState& s) {
    if (s.contype == kVideo) {
        setKeepAwake(s, false);
        for (QWidget* w : {static_cast<QWidget*>(s.VCallBackGround),
                           static_cast<QWidget*>(s.Endvcall), static_cast<QWidget*>(s.Switchcam),
                           static_cast<QWidget*>(s.micOn), static_cast<QWidget*>(s.micOff)})
            ui::hide(w);
        for (ui::ImageView* picture : layerPictures(s))
            ui::hide(picture);
    }
    // Emptied only after the test above has used it. A second call therefore skips the video layer
    // and just hides the panel.
    s.contype = QStringLiteral("");
    ui::hide(s.jjconTab);
}

} // namespace ozlet
