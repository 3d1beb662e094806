#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "calls/video_view.h"
#include "codec/audio_decoder.h"
#include "rtmp/chunk_stream.h"

namespace ozlet {

namespace codec {
class MediaDecoder;
class PcmSink;
} // namespace codec
namespace rtmp {
class MediaStream;
}

// What one played stream shows and sounds: its audio and video messages (from the media
// server, or from a progressive download) are decoded on a worker thread; pictures go to the
// attached view, sound to the output at the stream's volume. Counts what arrived.
class StreamPlayer : public QObject {
    Q_OBJECT
public:
    explicit StreamPlayer(QObject* parent = nullptr);
    ~StreamPlayer() override;

    // The view that shows the stream; nullptr shows it nowhere.
    void setView(VideoView* view);
    VideoView* view() const { return m_view; }
    // Where the sound goes (not owned; it must outlive the player or be unset); nullptr drops
    // it after counting.
    void setSink(codec::PcmSink* sink);
    void setVolume(double volume) { m_volume = volume; }
    double volume() const { return m_volume; }
    // false: video messages are counted and dropped without decoding.
    void receiveVideo(bool on) { m_receiveVideo = on; }
    bool receivesVideo() const { return m_receiveVideo; }
    // A live stream keeps at most this much sound waiting at an output that tells its
    // position; what would go past it is dropped (0: no limit).
    void setMaxBufferMs(qint64 ms) { m_maxBufferMs = ms; }
    // Paused output: no new sound goes out, what is queued waits.
    void setPaused(bool paused);

    // Takes the media a played stream of the media server delivers (its media sink).
    void attachStream(rtmp::MediaStream* stream);

    // An audio, video or data message of the stream, in arrival order.
    void take(const rtmp::RtmpMessage& message);
    // Forgets everything queued and counted; the view goes black.
    void reset();

    // Audio payload bytes received.
    quint64 audioBytes() const { return m_audioBytes; }
    // Video messages over the last second of stream time (the newest message's time back).
    int currentFps() const;
    // The stream time of the sound the output is playing now, in milliseconds: the audio clock.
    // -1 when there is none: no output that tells its position, no sound yet, or the output
    // has played everything it was given.
    qint64 audioClockMs() const;
    // The stream time of the newest message, in seconds.
    double time() const { return m_lastTime / 1000.0; }
    quint64 picturesShown() const { return m_pictures; }
    quint64 dropped() const;
    // Sound blocks dropped for the buffer limit.
    quint64 soundDropped() const { return m_soundDropped; }
    // Messages still being decoded.
    bool decoding() const;

Q_SIGNALS:
    void pictureShown(qint64 timestampMs);

private:
    void showPicture(const QImage& image, qint64 timestampMs);
    void playSound(const codec::PcmBlock& block, qint64 timestampMs);

    codec::MediaDecoder* m_decoder = nullptr;
    QPointer<VideoView> m_view;
    codec::PcmSink* m_sink = nullptr;
    double m_volume = 1.0;
    bool m_receiveVideo = true;
    bool m_paused = false;
    quint64 m_audioBytes = 0;
    quint64 m_pictures = 0;
    qint64 m_lastTime = 0;
    qint64 m_soundStart = -1; // stream time of the first sound since the output started
    qint64 m_soundWrittenMs = 0;
    qint64 m_maxBufferMs = 0;
    quint64 m_soundDropped = 0;
    QList<qint64> m_videoTimes; // of the last second
};

} // namespace ozlet
