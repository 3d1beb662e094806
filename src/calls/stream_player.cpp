/*
 * Passes a stream's messages to a decoder and routes what comes back to the view and the sink.
 * take() feeds the decoder, whose picture and sound signals end in showPicture() and playSound().
 * The start time and written length that playSound() keeps let audioClockMs() turn the sink's
 * position into stream time, so setSink() and reset() clear both together.
 */
#include "calls/stream_player.h"

#include "calls/video_view.h"
#include "codec/media_decoder.h"
#include "codec/pcm_sink.h"
#include "rtmp/media_connection.h"
#include "rtmp/media_stream.h"

namespace ozlet {

StreamPlayer::StreamPlayer(QObject* parent)
    : QObject(parent), m_decoder(new codec::MediaDecoder(this)) {
    connect(m_decoder, &codec::MediaDecoder::picture, this, &StreamPlayer::showPicture);
    connect(m_decoder, &codec::MediaDecoder::sound, this,
            [this](const codec::PcmBlock& block, qint64 ts) { playSound(block, ts); });
}

StreamPlayer::~StreamPlayer() = default;

void StreamPlayer::setView(VideoView* view) {
    if (m_view && m_view != view)
        m_view->clearFrame();
    m_view = view;
}

void StreamPlayer::setSink(codec::PcmSink* sink) {
    if (m_sink && m_sink != sink)
        m_sink->stop();
    m_sink = sink;
    m_soundStart = -1;
    m_soundWrittenMs = 0;
}

void StreamPlayer::setPaused(bool paused) {
    if (m_paused == paused)
        return;
    m_paused = paused;
    if (m_sink)
        m_sink->setPaused(paused);
}

void StreamPlayer::attachStream(rtmp::MediaStream* stream) {
    if (!stream)
        return;
    // The stream keeps this callback, so it holds a guarded pointer and does nothing once the
    // player is gone.
    QPointer<StreamPlayer> self(this);
    stream->setMediaSink([self](const rtmp::RtmpMessage& m) {
        if (self)
            self->take(m);
    });
}

void StreamPlayer::take(const rtmp::RtmpMessage& message) {
    const qint64 ts = message.timestamp;
    if (message.type == rtmp::AudioType) {
        m_audioBytes += quint64(message.payload.size());
        m_lastTime = qMax(m_lastTime, ts);
        m_decoder->audio(message.payload, ts);
    } else if (message.type == rtmp::VideoType) {
        m_lastTime = qMax(m_lastTime, ts);
        if (!m_receiveVideo)
            return;
        // Info frames (a command, not a picture) do not count toward the frame rate.
        if (!message.payload.isEmpty() && (quint8(message.payload.at(0)) >> 4) != 5) {
            m_videoTimes.append(ts);
            // Times a second or more older than this message go: at 2000, 1000 is removed and 1001
            // stays.
            while (!m_videoTimes.isEmpty() && m_videoTimes.first() <= ts - 1000)
                m_videoTimes.removeFirst();
        }
        m_decoder->video(message.payload, ts);
    }
}

int StreamPlayer::currentFps() const {
    if (m_videoTimes.isEmpty())
        return 0;
    int n = 0;
    // Checked again because audio also moves m_lastTime: after sound at 5000, a picture at 4000 no
    // longer counts.
    for (const qint64 t : m_videoTimes)
        if (t > m_lastTime - 1000)
            ++n;
    return n;
}

quint64 StreamPlayer::dropped() const {
    return m_decoder->dropped();
}

bool StreamPlayer::decoding() const {
    return m_decoder->busy();
}

void StreamPlayer::reset() {
    m_decoder->reset();
    if (m_sink)
        m_sink->stop();
    if (m_view)
        m_view->clearFrame();
    m_audioBytes = 0;
    m_soundStart = -1;
    m_soundWrittenMs = 0;
    m_pictures = 0;
    m_lastTime = 0;
    m_videoTimes.clear();
}

void StreamPlayer::showPicture(const QImage& image, qint64 timestampMs) {
    // Pictures already in the decoder when video is switched off can still arrive here.
    if (!m_receiveVideo)
        return;
    ++m_pictures;
    if (m_view)
        m_view->showFrame(image);
    Q_EMIT pictureShown(timestampMs);
}

void StreamPlayer::playSound(const codec::PcmBlock& block, qint64 timestampMs) {
    if (!m_sink)
        return;
    if (m_maxBufferMs > 0 && !m_paused) {
        // A negative position means the output can't tell it, so the limit doesn't apply. With a
        // limit of 400, 900 ms written, 500 played and a 100 ms block, 500 ms would wait and the
        // block is dropped.
        const qint64 played = m_sink->playedMs();
        if (played >= 0 && m_soundWrittenMs - played + block.durationMs() > m_maxBufferMs) {
            ++m_soundDropped;
            return;
        }
    }
    if (m_soundStart < 0)
        m_soundStart = timestampMs;
    m_soundWrittenMs += block.durationMs();
    m_sink->write(block, m_volume);
}

qint64 StreamPlayer::audioClockMs() const {
    if (!m_sink || m_soundStart < 0)
        return -1;
    const qint64 played = m_sink->playedMs();
    // Start 2000, 500 written and 300 played gives 2300; at 500 played the sound has run out.
    if (played < 0 || played >= m_soundWrittenMs)
        return -1;
    return m_soundStart + played;
}

} // namespace ozlet
