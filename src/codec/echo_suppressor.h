#pragma once

#include <QList>
#include <QVector>

struct SpeexEchoState_;
struct SpeexPreprocessState_;

namespace ozlet::codec {

// Removes from the microphone what the loudspeaker played: an adaptive echo canceller fed with
// the far end's frames, then a preprocessor that suppresses the echo left over. Works on
// 16 kHz frames of 320 samples.
class EchoSuppressor {
public:
    // tailMs: the longest echo path it learns.
    explicit EchoSuppressor(int tailMs = 128);
    ~EchoSuppressor();
    EchoSuppressor(const EchoSuppressor&) = delete;
    EchoSuppressor& operator=(const EchoSuppressor&) = delete;

    // A frame that was played (or is about to be); each microphone frame takes the oldest one
    // kept, silence when there is none.
    void played(const QVector<float>& frame);
    // A microphone frame, cleaned in place.
    void capture(QVector<float>& frame);

private:
    QList<QVector<float>> m_played;
    SpeexEchoState_* m_echo = nullptr;
    SpeexPreprocessState_* m_pre = nullptr;
};

} // namespace ozlet::codec
