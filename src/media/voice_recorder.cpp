/*
 * Records a voice message from the microphone and sends it as a WAV file. recordavmessage sets the
 * send type and calls recordaudio, whose microphone callback resamples, applies the gain and hands
 * the block to micSampleDataHandler. The samples gather in soundBytes, move to soundO when the
 * microphone is released, and from there recordaudiostop has them uploaded or drops them. A
 * non-null recmic marks a running recording, so it is set after a successful start and cleared on
 * release.
 */
#include "media/voice_recorder.h"

#include <memory>

#include "calls/call_devices.h"
#include "codec/mic_gain.h"
#include "codec/resampler.h"
#include "codec/wav.h"
#include "contacts/contact_actions.h"
#include "media/upload.h"
#include "media/upload_request.h"
#include "platform/microphone.h"
#include "platform/permissions.h"
#include "screens/recording_panel.h"
#include "screens/sendfile_panel.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "ui/label.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

using Root = FileStore::Root;

void showBanner(AppState& s, const QString& text) {
    if (RecordingPanel* banner = s.recordingTab) {
        banner->recTitle->setText(text);
        ui::show(banner);
        ui::raise(banner);
    }
}

bool microphoneRefused(const AppState& s) {
    return s.platform.permissions &&
           s.platform.permissions->state(Permission::Microphone) == PermissionState::Denied;
}

// Lets go of the microphone; its samples are moved out for the file. A call that had it takes
// it back, as the microphone has one listener at a time.
void releaseMicrophone(AppState& s) {
    s.recmic->stop();
    s.recmic = nullptr;
    if (s.mic && callUp(s))
        getmic(s);
    s.soundO = std::move(s.soundBytes);
    // A moved-from list has no promised content, so a fresh one is assigned; the next recording
    // must begin empty.
    s.soundBytes = QList<float>();
}

void sendRecording(AppState& s) {
    showBanner(s, fixedtext::sending);
    closecontactselect(s);
    const QString target =
        s.sendfiletype == QLatin1String("IM") ? QStringLiteral("IM") : QStringLiteral("AAVMESSAGE");
    auto job = makeUploadJob(s, target, QStringLiteral("AUDIO"));
    // A voice note's peer is the one it was recorded for.
    job->peer = job->recipient;
    job->sizeLimit = 0;
    // Taken into a local first, so the early returns below leave no samples behind in soundO.
    const QList<float> samples = std::move(s.soundO);
    s.soundO = QList<float>();
    if (!prepareUploadFile(s, *job, QStringLiteral("WAV"), QStringLiteral(".wav")))
        return;
    job->filePath = s.platform.files->absolutePath(Root::AppStorage, s.temp);
    if (!s.platform.files->write(Root::AppStorage, s.temp,
                                 encodeWav(samples.constData(), samples.size()))) {
        fileuploadioError(s, *job, TransportError::Stream);
        return;
    }
    job->vars = uploadVars(s, *job, UploadPath::Voice);
    s.pendingUpload = job;
    startUpload(s, job);
}

} // namespace

void recordavmessage(AppState& s, const QString& kind, const QString& recipient) {
    if (s.sendfileTab)
        s.sendfileTab->sendTo->setText(recipient);
    // This default stands for "V"; "A" and "IMA" replace it before recordaudio runs. An unknown
    // kind starts nothing but still changes the type.
    s.sendfiletype = QStringLiteral("AVMESSAGE");
    if (kind == QLatin1String("V")) {
        takemediatosend(s, QStringLiteral("VIDEO"));
    } else if (kind == QLatin1String("A")) {
        s.sendfiletype = QStringLiteral("AAVMESSAGE");
        recordaudio(s);
    } else if (kind == QLatin1String("IMA")) {
        s.sendfiletype = QStringLiteral("IM");
        s.mediatype = QStringLiteral("AUDIO");
        recordaudio(s);
    }
}

void recordaudio(AppState& s) {
    // Cleared first, so the early returns below leave it false.
    s.recaudio = false;
    // A recording still held is dropped: its samples never reach this one.
    if (s.recmic != nullptr) {
        releaseMicrophone(s);
        s.soundO.clear();
    }
    s.soundBytes.clear();
    Microphone* input = s.platform.microphone;
    if (input == nullptr) {
        showmsg(s, s.errormicinuse);
        return;
    }
    if (microphoneRefused(s)) {
        showmsg(s, s.errormicaccess);
        return;
    }
    // A new number per start: callbacks of an earlier start still hold the old one and are told
    // apart by it.
    const quint32 serial = ++s.recordingSerial;
    // Made at the first block, at the rate the microphone runs at once started.
    auto resampler = std::make_shared<std::unique_ptr<codec::Resampler>>();
    // Read once per recording, so a change of micgainup takes effect at the next start.
    const double gain = codec::micGainFactor(s.micgainup);
    const Microphone::Status started =
        input->start([&s, serial, resampler, input, gain](const QVector<float>& block) {
            // Drops blocks left over from an earlier recording, blocks that arrive after the
            // release, and blocks delivered before start() has returned, while recmic is still
            // null.
            if (serial != s.recordingSerial || s.recmic != input)
                return;
            if (*resampler == nullptr)
                *resampler = std::make_unique<codec::Resampler>(input->rate(), kWavRate);
            QVector<float> out = (*resampler)->process(block);
            codec::applyGain(out, gain);
            micSampleDataHandler(s, out.constData(), out.size());
        });
    if (started == Microphone::Status::NoDevice) {
        showmsg(s, s.errormicinuse);
        return;
    }
    if (started == Microphone::Status::Refused) {
        showmsg(s, s.errormicaccess);
        return;
    }
    s.recmic = input;
    showBanner(s, fixedtext::recording);
    s.recaudio = true;
    s.messagestarttime = s.blinkercounter;
}

void micSampleDataHandler(AppState& s, const float* samples, qsizetype count) {
    if (s.recmic == nullptr)
        return;
    s.soundBytes.reserve(s.soundBytes.size() + count);
    for (qsizetype i = 0; i < count; ++i)
        s.soundBytes.append(samples[i]);
}

// The banner is hidden before the microphone check, so a stop with nothing running still clears
// it. The counter must have advanced by at least 3: started at 100, a stop at 102 gives n = 2 and
// drops the samples, a stop at 103 sends them. A mode other than "SEND" drops them whatever the
// length.
void recordaudiostop(AppState& s, const QString& mode) {
    s.recaudio = false;
    ui::hide(s.recordingTab);
    if (s.recmic == nullptr)
        return;
    releaseMicrophone(s);
    // Counted now, not at the last tick.
    const qint64 n = qint64(s.blinkercounter) - s.messagestarttime;
    if (mode == QLatin1String("SEND") && n > 2) {
        sendRecording(s);
        return;
    }
    s.soundO.clear();
}

} // namespace ozlet
