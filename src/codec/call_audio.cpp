/*
 * Carries call sound both ways between float samples and Speex packets. Microphone blocks are
 * resampled, cut into fixed frames, gained, cleaned of echo and encoded; received packets are
 * decoded, noted as far-end sound, then resampled for output. The two directions meet in the echo
 * suppressor, so playback has to pass through the same chain that captures. The worker half posts
 * its calls to an engine on a second thread, which is alone in using its chain, so the chain holds
 * no locks.
 */
#include "codec/call_audio.h"

#include <QMetaObject>

#include "codec/echo_suppressor.h"
#include "codec/mic_gain.h"
#include "codec/resampler.h"
#include "codec/speex_codec.h"

namespace ozlet::codec {

// One per stream, because a Speex decoder predicts from the packets before; streams sharing one
// would corrupt each other.
struct CallAudioChain::Playback {
    Playback(int outRate) : out(SpeexRate, outRate) {}
    SpeexDecoder decoder;
    Resampler out;
};

CallAudioChain::CallAudioChain(int micRate, int outRate)
    : m_outRate(outRate), m_in(std::make_unique<Resampler>(micRate, SpeexRate)),
      m_encoder(std::make_unique<SpeexEncoder>()), m_echo(std::make_unique<EchoSuppressor>()) {}

CallAudioChain::~CallAudioChain() = default;

void CallAudioChain::setGain(int gain) {
    // Applied when a frame is cut, so samples already pending take the new factor too.
    m_gain = micGainFactor(gain);
}

void CallAudioChain::setEchoSuppression(bool on) {
    m_echoOn = on;
}

void CallAudioChain::resetCapture() {
    m_pending.clear();
}

QList<QByteArray> CallAudioChain::capture(const QVector<float>& block) {
    m_pending += m_in->process(block);
    QList<QByteArray> packets;
    qsizetype at = 0;
    // Only whole frames are encoded: with 320-sample frames, 700 pending samples give two packets
    // and leave 60 for the next block.
    for (; at + SpeexFrameSamples <= m_pending.size(); at += SpeexFrameSamples) {
        QVector<float> frame = m_pending.mid(at, SpeexFrameSamples);
        // The suppressor sees the gained signal, so a gain change also shifts the echo level it
        // has adapted to.
        applyGain(frame, m_gain);
        if (m_echoOn)
            m_echo->capture(frame);
        packets.append(m_encoder->encode(frame));
    }
    m_pending.remove(0, at);
    return packets;
}

CallAudioChain::Playback& CallAudioChain::playback(int stream) {
    // An unknown number gets a null entry that is filled below, so a packet arriving after
    // dropStream() starts the stream again with a fresh decoder.
    std::shared_ptr<Playback>& p = m_streams[stream];
    if (!p)
        p = std::make_shared<Playback>(m_outRate);
    return *p;
}

QVector<float> CallAudioChain::played(Playback& p, const QVector<float>& frames16k) {
    if (m_echoOn) {
        // Taken before the output resampling, since the suppressor works on 16 kHz frames.
        for (qsizetype at = 0; at + SpeexFrameSamples <= frames16k.size(); at += SpeexFrameSamples)
            m_echo->played(frames16k.mid(at, SpeexFrameSamples));
    }
    return p.out.process(frames16k);
}

QVector<float> CallAudioChain::receive(int stream, const QByteArray& packet) {
    Playback& p = playback(stream);
    return played(p, p.decoder.decode(packet));
}

QVector<float> CallAudioChain::lost(int stream) {
    Playback& p = playback(stream);
    return played(p, p.decoder.conceal());
}

void CallAudioChain::dropStream(int stream) {
    m_streams.remove(stream);
}

// Lives on the worker thread; its results go back as the worker's queued signals.
class CallAudioWorker::Engine : public QObject {
public:
    Engine(CallAudioWorker* owner, int micRate, int outRate)
        : m_owner(owner), m_chain(micRate, outRate) {}

    void setGain(int gain) { m_chain.setGain(gain); }
    void resetCapture() { m_chain.resetCapture(); }
    void capture(const QVector<float>& block) {
        const QList<QByteArray> packets = m_chain.capture(block);
        if (!packets.isEmpty())
            Q_EMIT m_owner->encoded(packets);
    }
    void receive(int stream, const QByteArray& packet) {
        Q_EMIT m_owner->decoded(stream, m_chain.receive(stream, packet));
    }
    void conceal(int stream, int frames) {
        // The made-up frames are joined into one signal; a count of zero still sends an empty one.
        QVector<float> out;
        for (int i = 0; i < frames; ++i)
            out += m_chain.lost(stream);
        Q_EMIT m_owner->decoded(stream, out);
    }
    void dropStream(int stream) { m_chain.dropStream(stream); }

private:
    CallAudioWorker* m_owner;
    CallAudioChain m_chain;
};

CallAudioWorker::CallAudioWorker(int micRate, int outRate, QObject* parent) : QObject(parent) {
    // Made without a parent, because Qt does not move an object that has one to another thread;
    // the finished connection deletes it instead.
    m_engine = new Engine(this, micRate, outRate);
    m_engine->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_engine, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("call audio"));
    m_thread.start();
}

CallAudioWorker::~CallAudioWorker() {
    m_thread.quit();
    // The engine emits through its raw pointer to this object, so the thread must have ended
    // before the object goes.
    m_thread.wait();
}

void CallAudioWorker::setGain(int gain) {
    // The engine lives on the other thread, so this call is queued; the captures are copies and
    // outlive the caller's arguments.
    QMetaObject::invokeMethod(m_engine, [e = m_engine, gain] { e->setGain(gain); });
}

void CallAudioWorker::resetCapture() {
    QMetaObject::invokeMethod(m_engine, [e = m_engine] { e->resetCapture(); });
}

void CallAudioWorker::capture(const QVector<float>& block) {
    QMetaObject::invokeMethod(m_engine, [e = m_engine, block] { e->capture(block); });
}

void CallAudioWorker::receive(int stream, const QByteArray& packet) {
    QMetaObject::invokeMethod(m_engine,
                              [e = m_engine, stream, packet] { e->receive(stream, packet); });
}

void CallAudioWorker::conceal(int stream, int frames) {
    QMetaObject::invokeMethod(m_engine,
                              [e = m_engine, stream, frames] { e->conceal(stream, frames); });
}

void CallAudioWorker::dropStream(int stream) {
    QMetaObject::invokeMethod(m_engine, [e = m_engine, stream] { e->dropStream(stream); });
}

} // namespace ozlet::codec
