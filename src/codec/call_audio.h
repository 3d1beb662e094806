#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QThread>
#include <QVector>
#include <memory>

namespace ozlet::codec {

class EchoSuppressor;
class Resampler;
class SpeexDecoder;
class SpeexEncoder;

// The sound of a call between the devices and the wire, on one thread: microphone blocks at
// the device rate become Speex packets (resampled to 16 kHz, gained, cleaned of the echo of
// what the call plays); packets of each played stream become samples at the output rate.
class CallAudioChain {
public:
    CallAudioChain(int micRate, int outRate);
    ~CallAudioChain();
    CallAudioChain(const CallAudioChain&) = delete;
    CallAudioChain& operator=(const CallAudioChain&) = delete;

    // The gain setting, 0 to 100 (50 is unity).
    void setGain(int gain);
    void setEchoSuppression(bool on);
    // Forgets microphone samples not yet sent (a new take of the microphone).
    void resetCapture();

    // One packet per whole 20 ms frame gathered so far.
    QList<QByteArray> capture(const QVector<float>& block);
    // The samples of one packet of a played stream, at the output rate; an unreadable packet
    // is played as a lost one.
    QVector<float> receive(int stream, const QByteArray& packet);
    // 20 ms made up for a packet of the stream that never came.
    QVector<float> lost(int stream);
    void dropStream(int stream);

private:
    struct Playback;
    Playback& playback(int stream);
    QVector<float> played(Playback& p, const QVector<float>& frames16k);

    int m_outRate;
    double m_gain = 1.0;
    bool m_echoOn = true;
    std::unique_ptr<Resampler> m_in;
    std::unique_ptr<SpeexEncoder> m_encoder;
    std::unique_ptr<EchoSuppressor> m_echo;
    QVector<float> m_pending;
    QHash<int, std::shared_ptr<Playback>> m_streams;
};

// A CallAudioChain on a thread of its own. Calls queue work to it; results come back as
// queued signals on the thread that made the worker.
class CallAudioWorker : public QObject {
    Q_OBJECT
public:
    CallAudioWorker(int micRate, int outRate, QObject* parent = nullptr);
    ~CallAudioWorker() override;

    void setGain(int gain);
    void resetCapture();
    void capture(const QVector<float>& block);
    void receive(int stream, const QByteArray& packet);
    // Made-up frames for packets of the stream that never came.
    void conceal(int stream, int frames);
    void dropStream(int stream);

Q_SIGNALS:
    void encoded(const QList<QByteArray>& packets);
    void decoded(int stream, const QVector<float>& samples);

private:
    class Engine;
    QThread m_thread;
    Engine* m_engine = nullptr;
};

} // namespace ozlet::codec
