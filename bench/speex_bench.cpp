// Call audio cost: 60 s of voice-like sound coded and decoded as calls carry it (wideband
// Speex, quality 6, constant bit rate, a packet per 20 ms), against ffmpeg's libavcodec coding
// the same samples with the same settings (its libspeex encoder, its own Speex decoder) in
// the same program, in turn. The whole sending chain at 48 kHz (resampling, gain, echo
// suppression, coding) and back is measured as well, against real time.
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>
#include <numbers>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include "bench_report.h"
#include "codec/call_audio.h"
#include "codec/speex_codec.h"

using namespace ozlet::codec;

namespace {

constexpr int Seconds = 60;
constexpr int DeviceRate = 48000;
constexpr int Runs = 7;
constexpr double RealTimeBound = 50;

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

qint64 ours(const QVector<float>& voice) {
    SpeexEncoder enc;
    SpeexDecoder dec;
    qint64 samples = 0;
    QVector<float> frame(SpeexFrameSamples);
    for (qsizetype at = 0; at + SpeexFrameSamples <= voice.size(); at += SpeexFrameSamples) {
        std::copy_n(voice.constData() + at, SpeexFrameSamples, frame.data());
        samples += dec.decode(enc.encode(frame)).size();
    }
    return samples;
}

// libavcodec: 16-bit samples in, as its Speex encoder takes them, floats out of its decoder.
qint64 peer(const QVector<float>& voice) {
    const AVCodec* encoder = avcodec_find_encoder_by_name("libspeex");
    const AVCodec* decoder = avcodec_find_decoder_by_name("speex");
    AVCodecContext* enc = avcodec_alloc_context3(encoder);
    AVCodecContext* dec = avcodec_alloc_context3(decoder);
    enc->sample_rate = SpeexRate;
    enc->sample_fmt = AV_SAMPLE_FMT_S16;
    av_channel_layout_default(&enc->ch_layout, 1);
    av_opt_set_int(enc->priv_data, "cbr_quality", 6, 0);
    av_opt_set_int(enc->priv_data, "vad", 0, 0);
    av_opt_set_int(enc->priv_data, "dtx", 0, 0);
    dec->sample_rate = SpeexRate;
    av_channel_layout_default(&dec->ch_layout, 1);
    qint64 samples = -1;
    if (avcodec_open2(enc, encoder, nullptr) == 0 && avcodec_open2(dec, decoder, nullptr) == 0) {
        samples = 0;
        AVFrame* in = av_frame_alloc();
        AVFrame* out = av_frame_alloc();
        AVPacket* packet = av_packet_alloc();
        in->nb_samples = enc->frame_size;
        in->format = enc->sample_fmt;
        av_channel_layout_default(&in->ch_layout, 1);
        av_frame_get_buffer(in, 0);
        for (qsizetype at = 0; at + enc->frame_size <= voice.size(); at += enc->frame_size) {
            av_frame_make_writable(in);
            auto* pcm = reinterpret_cast<int16_t*>(in->data[0]);
            for (int i = 0; i < enc->frame_size; ++i)
                pcm[i] = int16_t(std::clamp(voice[at + i] * 32768.0f, -32768.0f, 32767.0f));
            avcodec_send_frame(enc, in);
            while (avcodec_receive_packet(enc, packet) == 0) {
                avcodec_send_packet(dec, packet);
                av_packet_unref(packet);
                while (avcodec_receive_frame(dec, out) == 0) {
                    samples += out->nb_samples;
                    av_frame_unref(out);
                }
            }
        }
        av_packet_free(&packet);
        av_frame_free(&out);
        av_frame_free(&in);
    }
    avcodec_free_context(&enc);
    avcodec_free_context(&dec);
    return samples;
}

} // namespace

int main() {
    const QVector<float> voice16 = voiceLike(SpeexRate, Seconds);
    const QVector<float> voice48 = voiceLike(DeviceRate, Seconds);

    qint64 ourSamples = 0;
    qint64 peerSamples = 0;
    const auto [a, b] = benchreport::alternate(
        Runs, [&] { ourSamples = ours(voice16); }, [&] { peerSamples = peer(voice16); });
    if (peerSamples <= 0 || ourSamples < voice16.size() * 99 / 100) {
        std::fprintf(stderr, "speex bench: decoded %lld samples, ffmpeg %lld, of %lld\n",
                     static_cast<long long>(ourSamples), static_cast<long long>(peerSamples),
                     static_cast<long long>(voice16.size()));
        return 1;
    }
    benchreport::compare("Speex encode+decode of 60 s at 16 kHz vs ffmpeg", a, b, 1.0);
    benchreport::line(
        "Speex encode+decode, times real time", benchreport::num(Seconds * 1e3 / a.cpuMs, "x", 0),
        benchreport::num(Seconds * 1e3 / b.cpuMs, "x", 0) + " (ffmpeg)", "-",
        ">= " + benchreport::num(RealTimeBound, "x", 0), Seconds * 1e3 / a.cpuMs >= RealTimeBound);

    const benchreport::Sample chain = benchreport::medianRuns(Runs, [&] {
        CallAudioChain sender(DeviceRate, DeviceRate);
        CallAudioChain receiver(DeviceRate, DeviceRate);
        sender.setGain(70);
        const qsizetype block = DeviceRate / 50;
        for (qsizetype at = 0; at + block <= voice48.size(); at += block) {
            for (const QByteArray& p : sender.capture(voice48.mid(at, block))) {
                // What the far end sends back is played, and so feeds the echo suppression.
                receiver.receive(1, p);
                sender.receive(1, p);
            }
        }
    });
    benchreport::line("whole call audio chain at 48 kHz, times real time",
                      benchreport::num(Seconds * 1e3 / chain.cpuMs, "x", 0), "-", "-",
                      ">= " + benchreport::num(RealTimeBound, "x", 0),
                      Seconds * 1e3 / chain.cpuMs >= RealTimeBound);
    return benchreport::exitCode();
}
