/*
 * Ties the microphone, camera and sound output to the streams of a call. Microphone samples pass
 * through the codec worker and leave as audio messages on nsout, while camera frames go through a
 * replaceable sender to the video publisher. In the other direction, one media sink per stream
 * hands audio to the worker, whose decoded samples go to that stream's output, and video to its
 * player. The state between events sits in CallDevices, made on first use, and callbacks look it
 * up afresh each time they run. Whatever changes the played or shown lists must call routeMedia
 * afterwards, so that the stream's sink matches them.
 */
#include "calls/call_devices.h"

#include <QHash>
#include <QPointer>
#include <algorithm>
#include <optional>
#include <vector>

#include "calls/stream_player.h"
#include "calls/video_publisher.h"
#include "calls/video_view.h"
#include "codec/call_audio.h"
#include "codec/mic_gain.h"
#include "codec/speex_codec.h"
#include "platform/device_layer.h"
#include "platform/microphone.h"
#include "platform/permissions.h"
#include "rtmp/media_connection.h"
#include "rtmp/media_stream.h"
#include "shell/app_state.h"
#include "shell/camera_choice.h"
#include "shell/device_bridge.h"
#include "shell/message_box.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/stage.h"
#include "ui/visibility.h"

// The ring and message sounds live in the static library; registered before first use.
static void initSoundResources() {
    Q_INIT_RESOURCE(sounds);
}

namespace ozlet {

namespace {

// These are the RTMP message type numbers for audio and video.
constexpr quint8 AudioMessage = 8;
constexpr quint8 VideoMessage = 9;
// The longest gap that is still filled; with frames of 20 ms that is 200 ms of sound.
constexpr quint32 MaxConcealedFrames = 10;
const QString MessageSound = QStringLiteral(":/sounds/message.wav");
const QString Front = QStringLiteral("FRONT");

} // namespace

// What the call's devices hold between events: the codec worker, the streams it feeds, the
// camera that feeds nsout with its encoder, and the played streams' pictures.
struct CallDevices {
    // One stream being heard. The stream pointer turns null when the stream is destroyed, which is
    // how stale entries are recognised. The output is shared rather than unique because QHash
    // needs values it can copy.
    struct Played {
        QPointer<rtmp::MediaStream> stream;
        std::shared_ptr<PcmOutput> out;
        // The timestamp of the stream's last audio message.
        std::optional<quint32> last;
    };
    struct Shown {
        QPointer<rtmp::MediaStream> stream;
        std::unique_ptr<StreamPlayer> player;
    };

    CallDevices(Microphone* m, CameraList* c) : mic(m), cameras(c) {}
    // Stops the microphone only if this call started it, and ends the camera watch, since both
    // callbacks reach into AppState. The two devices are not owned and must still exist here.
    ~CallDevices() {
        if (mic && held)
            mic->stop();
        if (cameras && outWatch)
            cameras->unwatchFrames(outWatch);
    }

    Microphone* mic;
    CameraList* cameras;
    bool held = false;
    std::unique_ptr<codec::CallAudioWorker> worker;
    QPointer<rtmp::MediaStream> stamped; // the stream the audio timestamps count on
    quint32 nextStamp = 0;
    QHash<int, Played> played;
    // Keys only count up and are not reused, so samples decoded late for a dropped stream find no
    // entry instead of reaching a newer stream's output.
    int nextKey = 0;
    std::vector<Shown> shown;
    // The watch on the camera that feeds nsout; 0 means there is none.
    quint32 outWatch = 0;
    OutVideoSender videoSender;
    std::unique_ptr<VideoPublisher> publisher;
    // The clock reading when publishing began; outgoing video times are counted from it.
    qint64 videoStartMs = 0;
};

namespace {

// Takes the microphone and camera list from the platform once, on the first call, and keeps those
// pointers from then on.
CallDevices& devices(AppState& s) {
    if (!s.callDevices)
        s.callDevices = std::make_shared<CallDevices>(s.platform.microphone, s.platform.cameras);
    return *s.callDevices;
}

void sendPackets(AppState& s, const QList<QByteArray>& packets) {
    CallDevices& d = devices(s);
    rtmp::MediaStream* out = s.nsout;
    // Frames still on their way when the microphone went are not sent.
    if (!s.mic || out == nullptr || out->publishName().isEmpty())
        return;
    // Another stream starts again at 0. As stamped turns null when its stream is destroyed, a new
    // stream at the same address is still seen as new.
    if (d.stamped != out) {
        d.stamped = out;
        d.nextStamp = 0;
    }
    for (const QByteArray& packet : packets) {
        out->sendAudio(d.nextStamp, QByteArray(1, codec::SpeexAudioTag) + packet);
        // Time counts the frames sent, not the clock: with 20 ms frames three packets get 0, 20
        // and 40, and a spell with the microphone off leaves no gap.
        d.nextStamp += codec::SpeexFrameMs;
    }
}

void playDecoded(AppState& s, int key, const QVector<float>& samples) {
    CallDevices& d = devices(s);
    // Samples may arrive after their stream was stopped or destroyed; they are dropped here.
    const auto it = d.played.find(key);
    if (it == d.played.end() || it->stream.isNull())
        return;
    it->out->write(samples);
}

// The sample rates are read once, when the worker is made, with 44100 in place of a missing
// device.
codec::CallAudioWorker& worker(AppState& s) {
    CallDevices& d = devices(s);
    if (!d.worker) {
        const int micRate = s.platform.microphone ? s.platform.microphone->rate() : 44100;
        const int outRate = s.platform.audio ? s.platform.audio->preferredRate() : 44100;
        d.worker = std::make_unique<codec::CallAudioWorker>(micRate, outRate);
        codec::CallAudioWorker* w = d.worker.get();
        // The worker is also the context object, so the callbacks run in the thread it belongs to
        // and the connections end with it.
        QObject::connect(w, &codec::CallAudioWorker::encoded, w,
                         [&s](const QList<QByteArray>& packets) { sendPackets(s, packets); });
        QObject::connect(
            w, &codec::CallAudioWorker::decoded, w,
            [&s](int key, const QVector<float>& samples) { playDecoded(s, key, samples); });
    }
    return *d.worker;
}

// The mode the camera on nsout captures in; a camera that was never given one sends its own
// size at the rate and quality of a mobile connection.
CaptureMode outVideoMode(AppState& s) {
    CameraList* cameras = s.platform.cameras;
    if (cameras == nullptr)
        return CaptureMode{};
    CaptureMode mode = cameras->captureMode(s.cam);
    if (mode.width <= 0 || mode.height <= 0) {
        const QSize size = cameras->currentSize(s.cam);
        mode = CaptureMode{size.width(), size.height(), 15, 70, 0};
    }
    return mode;
}

// A speex audio message of a played stream, to its output.
void takeCallAudio(AppState& s, int key, CallDevices::Played& played, const rtmp::RtmpMessage& m) {
    // Speex is codec 11 in the high nibble; anything else is not ours to play.
    if (m.payload.isEmpty() || (quint8(m.payload[0]) >> 4) != 11)
        return;
    // A gap of a few frames is filled with made-up ones, a longer one is a pause of the sender.
    if (played.last.has_value()) {
        // The subtraction is unsigned, so it survives the wrap of the timestamp: from 4294967286
        // to 10 is 20. A message older than the last one gives a huge gap, which counts as a
        // pause.
        const quint32 gap = m.timestamp - *played.last;
        const quint32 missing = gap / codec::SpeexFrameMs;
        // With 20 ms frames, a step from 1000 to 1060 gives missing 3 and two made-up frames, for
        // 1020 and 1040. Up to 11 gives ten of them; 12 gives none.
        if (missing > 1 && missing <= MaxConcealedFrames + 1)
            worker(s).conceal(key, int(missing - 1));
    }
    played.last = m.timestamp;
    // Queued after the made-up frames, so they stand before it in time. The first byte is the
    // audio tag and not part of the Speex data.
    worker(s).receive(key, m.payload.mid(1));
}

// One media sink per played stream: its sound to the call audio, its pictures to the view.
// A stream that neither plays nor shows any more gets none.
void routeMedia(AppState& s, rtmp::MediaStream* stream) {
    // The stop functions may be called with null just to clear out destroyed streams; there is
    // then no sink to set.
    if (stream == nullptr)
        return;
    CallDevices& d = devices(s);
    // A stream has a single sink for sound and pictures, so both lists are checked: stopping the
    // sound of a stream that is still shown must keep the sink.
    const bool heard =
        std::any_of(d.played.cbegin(), d.played.cend(),
                    [stream](const CallDevices::Played& p) { return p.stream == stream; });
    const bool seen =
        std::any_of(d.shown.cbegin(), d.shown.cend(),
                    [stream](const CallDevices::Shown& v) { return v.stream == stream; });
    if (!heard && !seen) {
        stream->setMediaSink({});
        return;
    }
    // The entry is looked up for each message rather than captured, because the hash and the
    // vector may move their entries when others are added or removed. The captured stream pointer
    // is only compared, not followed.
    stream->setMediaSink([&s, stream](const rtmp::RtmpMessage& m) {
        CallDevices& devs = devices(s);
        if (m.type == AudioMessage) {
            for (auto it = devs.played.begin(); it != devs.played.end(); ++it) {
                if (it->stream == stream) {
                    takeCallAudio(s, it.key(), *it, m);
                    return;
                }
            }
        } else if (m.type == VideoMessage) {
            for (CallDevices::Shown& v : devs.shown) {
                if (v.stream == stream) {
                    v.player->take(m);
                    return;
                }
            }
        }
    });
}

void layPeerPicture(AppState& s, qreal rotation, qreal x, qreal y) {
    // Across the whole window, so the upright picture is as wide as the window is high.
    s.video_in->setSize(ui::Stage::DesignHeight, ui::Stage::DesignWidth);
    s.video_in->setRotation(rotation);
    s.video_in->setPos(x, y);
}

} // namespace

// Clears the access and activity flags, which only arriving samples set again. micAccessTry counts
// the requests since samples last came in.
void getmic(AppState& s, const QString& audiofor) {
    // Only the call codec is ever asked for.
    (void)audiofor;
    s.micAccess = false;
    s.micActivity = false;
    s.micAccessTry += 1;
    Microphone* mic = s.platform.microphone;
    if (mic == nullptr) {
        showmsg(s, s.errormicinuse);
        return;
    }
    codec::CallAudioWorker& w = worker(s);
    // Drops what an earlier capture left in the worker, so that it does not lead the new one. This
    // and the gain come before the start, as samples may follow at once.
    w.resetCapture();
    w.setGain(s.micgainup);
    const Microphone::Status status =
        mic->start([&s](const QVector<float>& samples) { onMicSampleData(s, samples); });
    if (status == Microphone::Status::Started) {
        // s.mic opens the way for samples and packets, while held tells the destructor that the
        // device has to be stopped.
        s.mic = true;
        devices(s).held = true;
    } else if (status == Microphone::Status::NoDevice) {
        showmsg(s, s.errormicinuse);
    } else {
        showmsg(s, s.errormicaccess);
    }
}

void onMicSampleData(AppState& s, const QVector<float>& samples) {
    if (!s.mic)
        return;
    s.micAccess = true;
    s.micAccessTry = 0;
    if (callUp(s)) {
        // The gain is applied to a copy that serves only to measure activity. The worker was given
        // the gain in getmic and gets the samples untouched; passing it the copy would apply the
        // gain twice.
        QVector<float> gained = samples;
        codec::applyGain(gained, codec::micGainFactor(s.micgainup));
        if (codec::activityLevel(gained) > 1)
            s.micActivity = true;
    }
    worker(s).capture(samples);
}

void onMicActivity(AppState&) {}

void onMicStatus(AppState&) {}

void releasemic(AppState& s) {
    if (!s.mic)
        return;
    CallDevices& d = devices(s);
    if (d.mic)
        d.mic->stop();
    d.held = false;
    s.mic = false;
    // Checks the member rather than calling worker(), which would create a worker only to reset
    // it.
    if (d.worker)
        d.worker->resetCapture();
}

void makemicexclusive(AppState& s) {
    deviceCommand(s, DeviceCommand::ExclusiveMic);
}

void makecamexclusive(AppState& s) {
    deviceCommand(s, DeviceCommand::ExclusiveCam);
}

// Starts on the default camera and moves to the front one once the permission is there. A platform
// without a permission layer counts as granted; a refusal leaves the default camera in s.cam.
void getcam(AppState& s) {
    s.hasfrontcam = false;
    s.usingcam = QStringLiteral("BACK");
    ui::hide(s.Switchcam);
    s.cam = s.platform.cameras ? s.platform.cameras->defaultCamera() : QStringLiteral("");
    Permissions* permissions = s.platform.permissions;
    if (permissions == nullptr ||
        permissions->state(Permission::Camera) == PermissionState::Granted) {
        s.cam = getCamera(s, Front);
        return;
    }
    // The answer may come much later, so the callback reads the state of the call as it is then.
    permissions->request(Permission::Camera, [&s](Permission, bool granted) {
        if (!granted)
            return;
        s.cam = getCamera(s, Front);
        // Granted during a video call: the call shows and sends the front camera at once.
        if (s.invcall) {
            if (s.video_out != nullptr)
                s.video_out->attachCamera(s.cam);
            if (s.nsout != nullptr)
                attachOutCamera(s, s.cam);
        }
    });
}

void loadsounds(AppState& s) {
    initSoundResources();
    // Pads the list to 13 entries so that index 12 exists. A second call adds nothing.
    while (s.keysnd.size() <= 12)
        s.keysnd.append(QString());
    s.keysnd[12] = MessageSound;
}

void loadncind(AppState& s) {
    for (ui::ImageView* icon : {s.ncindO, s.ncindF}) {
        if (icon == nullptr)
            continue;
        // The icon is 32 pixels wide and ends 5 pixels short of the window's right edge.
        icon->resize(32, 32);
        if (ui::StageItem* item = ui::itemOf(icon))
            item->setPos(ui::Stage::DesignWidth - 5 - 32, 15);
    }
}

void playRing(AppState& s) {
    // sndch keeps only the sound started last, ring or key sound, and that is the one stopSndch
    // ends.
    if (s.platform.audio != nullptr)
        s.sndch = s.platform.audio->play(s.ringing);
}

void playKeySound(AppState& s, qint32 index) {
    // value() gives an empty string for an index outside the list, so an unknown sound is simply
    // not played.
    const QString sound = s.keysnd.value(index);
    if (s.platform.audio != nullptr && !sound.isEmpty())
        s.sndch = s.platform.audio->play(sound);
}

void stopSndch(AppState& s) {
    if (s.sndch != nullptr)
        s.sndch->stop();
}

void playbackMedia(AppState& s) {
    if (s.platform.audio != nullptr && s.platform.audio->mode() == AudioOut::Mode::Voice)
        setPlaybackMode(s, AudioOut::Mode::Media);
}

void setPlaybackMode(AppState& s, AudioOut::Mode mode) {
    AudioOut* audio = s.platform.audio;
    // Returning when the mode is already set also leaves the loudspeaker choice alone; a real
    // change turns the loudspeaker off and applies the call volume again.
    if (audio == nullptr || audio->mode() == mode)
        return;
    audio->setMode(mode);
    audio->setLoudspeaker(false);
    audio->setGlobalVolume(s.nsst);
}

void sendData(AppState& s, const QString& type, const QString& data) {
    if (s.nsout == nullptr)
        return;
    using rtmp::amf0::Value;
    const Value info = Value::object({{QStringLiteral("user"), Value::string(s.user)},
                                      {QStringLiteral("type"), Value::string(type)},
                                      {QStringLiteral("data"), Value::string(data)}});
    s.nsout->sendMetaData(0, info);
}

void onMetaData(AppState& s, const CallDataMessage& info) {
    // Only an orientation message during a call, from a peer whose platform is "A", turns the
    // picture; data other than FRONT or BACK leaves it as it lies.
    if (s.ns == nullptr || !s.invcall || info.type != QLatin1String("orientation") ||
        s.rwuserplat != QLatin1String("A") || s.video_in == nullptr)
        return;
    // The positions suit a turn about the item's top-left corner. Turned by -90 from (0,
    // DesignHeight) the picture extends up and to the right, and by 90 from (DesignWidth, 0) down
    // and to the left; either way it covers the window.
    if (info.data == Front)
        layPeerPicture(s, -90, 0, ui::Stage::DesignHeight);
    else if (info.data == QLatin1String("BACK"))
        layPeerPicture(s, 90, ui::Stage::DesignWidth, 0);
}

void attachOutCamera(AppState& s, const QString& cam) {
    CallDevices& d = devices(s);
    if (d.cameras == nullptr)
        return;
    // The old watch ends before a new one starts, so nsout is not fed by two cameras. The exchange
    // sets the id to 0, which is what stays when cam is empty and the call only detaches.
    if (d.outWatch != 0)
        d.cameras->unwatchFrames(std::exchange(d.outWatch, 0));
    if (cam.isEmpty())
        return;
    d.outWatch = d.cameras->watchFrames(cam, [&s](const CameraFrame& frame) {
        CallDevices& devs = devices(s);
        // The sender is looked up for each frame, so the camera may be attached before or after
        // publishOutVideo, and frames without a sender or stream are dropped.
        if (s.nsout != nullptr && devs.videoSender)
            devs.videoSender(frame);
    });
}

void setOutVideoSender(AppState& s, OutVideoSender sender) {
    devices(s).videoSender = std::move(sender);
}

bool outVideoEncoding(AppState& s) {
    const CallDevices& d = devices(s);
    return d.publisher && d.publisher->busy();
}

// Begins a new publisher and a new time base, then installs the sender that feeds it. Frames
// arrive only once attachOutCamera has set up a watch.
void publishOutVideo(AppState& s, VideoView* preview) {
    CallDevices& d = devices(s);
    d.publisher = std::make_unique<VideoPublisher>();
    d.publisher->setPreview(preview);
    d.videoStartMs = s.platform.clock->nowMs();
    setOutVideoSender(s, [&s](const CameraFrame& frame) {
        CallDevices& devs = devices(s);
        VideoPublisher* publisher = devs.publisher.get();
        if (publisher == nullptr)
            return;
        // Mode, side and stream are read again for each frame, so a camera switch or a new nsout
        // takes effect with the next one. The mode is passed on only when it differs from the
        // publisher's.
        const CaptureMode mode = outVideoMode(s);
        if (!(mode == publisher->mode()))
            publisher->setMode(mode);
        publisher->setSide(s.usingcam);
        publisher->setStream(s.nsout);
        // On the stream's clock, so a camera switch (a new watch) keeps the time going.
        publisher->takeCameraFrame(frame.image, s.platform.clock->nowMs() - devs.videoStartMs);
    });
}

void stopOutVideo(AppState& s) {
    CallDevices& d = devices(s);
    // Clears only the sender and the publisher: the camera watch stays, and its frames are dropped
    // until a new sender is set.
    d.videoSender = {};
    d.publisher.reset();
}

void playCallAudio(AppState& s, rtmp::MediaStream* stream) {
    if (stream == nullptr || s.platform.audio == nullptr)
        return;
    // Ends any earlier playing of the same stream, so that it has one entry and one output.
    stopCallAudio(s, stream);
    CallDevices& d = devices(s);
    const int key = ++d.nextKey;
    std::unique_ptr<PcmOutput> out =
        s.platform.audio->openStream(s.platform.audio->preferredRate());
    out->setVolume(s.nsst);
    d.played.insert(key, CallDevices::Played{stream, std::move(out), std::nullopt});
    // Called only to make sure that the worker exists before the first message arrives.
    worker(s);
    routeMedia(s, stream);
}

void stopCallAudio(AppState& s, rtmp::MediaStream* stream) {
    CallDevices& d = devices(s);
    for (auto it = d.played.begin(); it != d.played.end();) {
        // Entries whose stream has been destroyed are cleared out along with the one asked for.
        // The worker drops each key's stream too, and erase returns the next entry, so the loop
        // must not step on by itself.
        if (it->stream.isNull() || it->stream == stream) {
            if (d.worker)
                d.worker->dropStream(it.key());
            it = d.played.erase(it);
        } else {
            ++it;
        }
    }
    routeMedia(s, stream);
}

// Sets the volume on each open output as well as on the platform; streams played later start from
// s.nsst instead.
void setCallVolume(AppState& s, double volume) {
    CallDevices& d = devices(s);
    for (const CallDevices::Played& p : std::as_const(d.played)) {
        if (p.stream)
            p.out->setVolume(volume);
    }
    if (s.platform.audio != nullptr)
        s.platform.audio->setGlobalVolume(volume);
}

void showStreamVideo(AppState& s, VideoView* view, rtmp::MediaStream* stream) {
    if (stream == nullptr || view == nullptr)
        return;
    // Removes the stream's earlier player first, as a stream has one player at a time; the view is
    // then cleared so that it does not show an old picture until the first new one arrives.
    stopStreamVideo(s, stream);
    CallDevices& d = devices(s);
    auto player = std::make_unique<StreamPlayer>();
    view->clearFrame();
    player->setView(view);
    d.shown.push_back(CallDevices::Shown{stream, std::move(player)});
    routeMedia(s, stream);
}

void stopStreamVideo(AppState& s, rtmp::MediaStream* stream) {
    CallDevices& d = devices(s);
    // Erasing an entry destroys its player. Those of destroyed streams go too, so a null stream
    // can be passed just to clear them out.
    std::erase_if(d.shown, [stream](const CallDevices::Shown& v) {
        return v.stream.isNull() || v.stream == stream;
    });
    routeMedia(s, stream);
}

} // namespace ozlet
