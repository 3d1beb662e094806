// Call audio cost: 60 s of voice-like sound at 48 kHz through the whole sending chain
// (resampling, gain, echo suppression, coding) and back through decoding, against coding and
// decoding alone at 16 kHz.
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "codec/call_audio.h"
#include "codec/speex_codec.h"

using namespace ozlet::codec;

namespace {

constexpr int Seconds = 60;
constexpr int DeviceRate = 48000;

// A rough voice: a pitch of 100 to 180 Hz with its harmonics under a syllable envelope, and a
// little noise.
QVector<float> voiceLike(int rate, int seconds) {
    QVector<float> out(qsizetype(rate) * seconds);
    QRandomGenerator rng(7);
    double phase = 0;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double pitch = 140 + 40 * std::sin(2 * std::numbers::pi * 0.7 * t);
        phase += 2 * std::numbers::pi * pitch / rate;
        double v = 0;
        for (int h = 1; h <= 12; ++h)
            v += std::sin(h * phase) / h;
        const double syllable = std::max(0.0, std::sin(2 * std::numbers::pi * 3.0 * t));
        out[i] = float(0.15 * v * syllable + 0.01 * (rng.generateDouble() - 0.5));
    }
    return out;
}

} // namespace

int main() {
    const QVector<float> voice16 = voiceLike(SpeexRate, Seconds);
    const QVector<float> voice48 = voiceLike(DeviceRate, Seconds);

    QElapsedTimer t;
    qint64 bytes = 0;
    {
        SpeexEncoder enc;
        SpeexDecoder dec;
        t.start();
        for (qsizetype at = 0; at + SpeexFrameSamples <= voice16.size(); at += SpeexFrameSamples) {
            const QByteArray p = enc.encode(voice16.mid(at, SpeexFrameSamples));
            bytes += p.size();
            dec.decode(p);
        }
    }
    const double codecSeconds = t.nsecsElapsed() / 1e9;

    {
        CallAudioChain sender(DeviceRate, DeviceRate);
        CallAudioChain receiver(DeviceRate, DeviceRate);
        sender.setGain(70);
        const qsizetype block = DeviceRate / 50;
        t.start();
        for (qsizetype at = 0; at + block <= voice48.size(); at += block) {
            for (const QByteArray& p : sender.capture(voice48.mid(at, block))) {
                // What the far end sends back is played, and so feeds the echo suppression.
                receiver.receive(1, p);
                sender.receive(1, p);
            }
        }
    }
    const double chainSeconds = t.nsecsElapsed() / 1e9;

    std::printf("speex: encode+decode %.1fx real time, full chain %.1fx real time, %lld bytes/s\n",
                Seconds / codecSeconds, Seconds / chainSeconds, (long long)(bytes / Seconds));
    return 0;
}
