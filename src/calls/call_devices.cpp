#include "calls/call_devices.h"

#include <QHash>
#include <QPointer>
#include <optional>

#include "calls/video_view.h"
#include "codec/call_audio.h"
#include "codec/mic_gain.h"
#include "codec/speex_codec.h"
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

constexpr quint8 AudioMessage = 8;
constexpr qint32 HoldMicrophone = 999999981;
constexpr quint32 MaxConcealedFrames = 10;
const QString MessageSound = QStringLiteral(":/sounds/message.wav");
const QString Front = QStringLiteral("FRONT");

} // namespace

// What the call's devices hold between events: the codec worker, the streams it feeds and the
// camera that feeds nsout.
struct CallDevices {
    struct Played {
        QPointer<rtmp::MediaStream> stream;
        std::shared_ptr<PcmOutput> out;
    };

    CallDevices(Microphone* m, CameraList* c) : mic(m), cameras(c) {}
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
    int nextKey = 0;
    quint32 outWatch = 0;
    OutVideoSender videoSender;
};

namespace {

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
    if (d.stamped != out) {
        d.stamped = out;
        d.nextStamp = 0;
    }
    for (const QByteArray& packet : packets) {
        out->sendAudio(d.nextStamp, QByteArray(1, codec::SpeexAudioTag) + packet);
        d.nextStamp += codec::SpeexFrameMs;
    }
}

void playDecoded(AppState& s, int key, const QVector<float>& samples) {
    CallDevices& d = devices(s);
    const auto it = d.played.find(key);
    if (it == d.played.end() || it->stream.isNull())
        return;
    it->out->write(samples);
}

codec::CallAudioWorker& worker(AppState& s) {
    CallDevices& d = devices(s);
    if (!d.worker) {
        const int micRate = s.platform.microphone ? s.platform.microphone->rate() : 44100;
        const int outRate = s.platform.audio ? s.platform.audio->preferredRate() : 44100;
        d.worker = std::make_unique<codec::CallAudioWorker>(micRate, outRate);
        codec::CallAudioWorker* w = d.worker.get();
        QObject::connect(w, &codec::CallAudioWorker::encoded, w,
                         [&s](const QList<QByteArray>& packets) { sendPackets(s, packets); });
        QObject::connect(
            w, &codec::CallAudioWorker::decoded, w,
            [&s](int key, const QVector<float>& samples) { playDecoded(s, key, samples); });
    }
    return *d.worker;
}

void layPeerPicture(AppState& s, qreal rotation, qreal x, qreal y) {
    // Across the whole window, so the upright picture is as wide as the window is high.
    s.video_in->setSize(ui::Stage::DesignHeight, ui::Stage::DesignWidth);
    s.video_in->setRotation(rotation);
    s.video_in->setPos(x, y);
}

} // namespace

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
    w.resetCapture();
    w.setGain(s.micgainup);
    const Microphone::Status status =
        mic->start([&s](const QVector<float>& samples) { onMicSampleData(s, samples); });
    if (status == Microphone::Status::Started) {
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
    if (d.worker)
        d.worker->resetCapture();
}

void makemicexclusive(AppState& s) {
    deviceCommand(s, HoldMicrophone);
}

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
    while (s.keysnd.size() <= 12)
        s.keysnd.append(QString());
    s.keysnd[12] = MessageSound;
}

void loadncind(AppState& s) {
    for (ui::ImageView* icon : {s.ncindO, s.ncindF}) {
        if (icon == nullptr)
            continue;
        icon->resize(32, 32);
        if (ui::StageItem* item = ui::itemOf(icon))
            item->setPos(ui::Stage::DesignWidth - 5 - 32, 15);
    }
}

void playRing(AppState& s) {
    if (s.platform.audio != nullptr)
        s.sndch = s.platform.audio->play(s.ringing);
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
    if (s.ns == nullptr || !s.invcall || info.type != QLatin1String("orientation") ||
        s.rwuserplat != QLatin1String("A") || s.video_in == nullptr)
        return;
    if (info.data == Front)
        layPeerPicture(s, -90, 0, ui::Stage::DesignHeight);
    else if (info.data == QLatin1String("BACK"))
        layPeerPicture(s, 90, ui::Stage::DesignWidth, 0);
}

void attachOutCamera(AppState& s, const QString& cam) {
    CallDevices& d = devices(s);
    if (d.cameras == nullptr)
        return;
    if (d.outWatch != 0)
        d.cameras->unwatchFrames(std::exchange(d.outWatch, 0));
    if (cam.isEmpty())
        return;
    d.outWatch = d.cameras->watchFrames(cam, [&s](const CameraFrame& frame) {
        CallDevices& devs = devices(s);
        if (s.nsout != nullptr && devs.videoSender)
            devs.videoSender(frame);
    });
}

void setOutVideoSender(AppState& s, OutVideoSender sender) {
    devices(s).videoSender = std::move(sender);
}

void playCallAudio(AppState& s, rtmp::MediaStream* stream) {
    if (stream == nullptr || s.platform.audio == nullptr)
        return;
    stopCallAudio(s, stream);
    CallDevices& d = devices(s);
    const int key = ++d.nextKey;
    std::unique_ptr<PcmOutput> out =
        s.platform.audio->openStream(s.platform.audio->preferredRate());
    out->setVolume(s.nsst);
    d.played.insert(key, CallDevices::Played{stream, std::move(out)});
    worker(s);
    // The timestamp of the stream's last audio message; a gap of a few frames is filled with
    // made-up ones, a longer one is a pause of the sender.
    auto last = std::make_shared<std::optional<quint32>>();
    stream->setMediaSink([&s, key, last](const rtmp::RtmpMessage& m) {
        // Speex is codec 11 in the high nibble; anything else is not ours to play.
        if (m.type != AudioMessage || m.payload.isEmpty() || (quint8(m.payload[0]) >> 4) != 11)
            return;
        if (last->has_value()) {
            const quint32 gap = m.timestamp - **last;
            const quint32 missing = gap / codec::SpeexFrameMs;
            if (missing > 1 && missing <= MaxConcealedFrames + 1)
                worker(s).conceal(key, int(missing - 1));
        }
        *last = m.timestamp;
        worker(s).receive(key, m.payload.mid(1));
    });
}

void stopCallAudio(AppState& s, rtmp::MediaStream* stream) {
    CallDevices& d = devices(s);
    for (auto it = d.played.begin(); it != d.played.end();) {
        if (it->stream.isNull() || it->stream == stream) {
            if (it->stream)
                it->stream->setMediaSink({});
            if (d.worker)
                d.worker->dropStream(it.key());
            it = d.played.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace ozlet
