/*
 * Plays an FLV file over HTTP or HTTPS while it downloads: pump feeds the reply's bytes to the
 * reader, takeTag queues the timed tags, and a repeating tick hands each one to the StreamPlayer
 * when it falls due. The queue limit and the reply's buffer size bound what is held, so a paused
 * play stops reading once both are full. play and close change m_session, which lets a running
 * loop notice that a callback has restarted or closed the stream. The end is reported when the
 * input is done and the queue is empty.
 */
#include "calls/progressive_stream.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "calls/stream_player.h"
#include "net/request_slot.h"
#include "platform/platform.h"

namespace ozlet {

ProgressiveStream::ProgressiveStream(QNetworkAccessManager* network, Clock& clock, Timers& timers,
                                     QObject* parent)
    : QObject(parent), m_network(network), m_clock(clock), m_timers(timers) {}

// The callbacks are cleared first, so nothing is reported to the owner during the teardown.
ProgressiveStream::~ProgressiveStream() {
    m_onStatus = nullptr;
    m_onData = nullptr;
    close();
}

void ProgressiveStream::attach(StreamPlayer* player) {
    m_player = player;
}

void ProgressiveStream::stopRequest() {
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    // Forgotten and disconnected before the abort, because abort emits finished at once and
    // onFinished would take the stop for a failed download. Deletion is deferred, since this can
    // run inside one of the reply's own signals.
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

// Replaces a running play without reporting its end.
void ProgressiveStream::play(const QString& url) {
    stopRequest();
    if (m_timer)
        m_timers.stop(m_timer);
    m_timer = 0;
    ++m_session;
    m_url = url;
    m_reader.reset();
    m_queue.clear();
    m_queuedBytes = 0;
    m_replyDone = m_replyFailed = false;
    m_inputDone = m_inputCut = false;
    m_started = false;
    m_paused = false;
    m_playMs = m_newestMs = 0;
    m_audioBytes = 0;
    m_active = true;
    if (m_player) {
        m_player->reset();
        m_player->setPaused(false);
    }

    const QUrl target(effectiveUrl(url, Method::Get, RequestVars(), m_httpsPort));
    // The scheme is tested on the address that will really be requested, after effectiveUrl. On
    // refusal m_active is already false when the status goes out.
    const QString scheme = target.scheme().toLower();
    if (!m_network || !target.isValid() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        m_active = false;
        report(ProgressiveNotFound);
        return;
    }
    QNetworkRequest request(target);
    // The URL may carry a credential: no redirect is followed, a 3xx fails the play.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // Zero turns the transfer timeout off; a long pause with full buffers would otherwise count as
    // a stalled transfer and abort it.
    request.setTransferTimeout(0);
    m_reply = m_network->get(request);
    m_reply->setReadBufferSize(ReplyBufferBytes);
    connect(m_reply, &QNetworkReply::readyRead, this, &ProgressiveStream::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &ProgressiveStream::onFinished);
    m_lastTick = m_clock.nowMs();
    m_timer = m_timers.startRepeating(TickMs, [this] { tick(); });
    // Reported last, so a handler that calls close or play at once finds the reply and the timer
    // already set up.
    report(ProgressivePlayStart);
}

void ProgressiveStream::pause() {
    if (!m_active || m_paused)
        return;
    tick(); // the clock counts up to the moment of the pause
    m_paused = true;
    if (m_player)
        m_player->setPaused(true);
    report(ProgressivePauseNotify);
}

void ProgressiveStream::resume() {
    if (!m_active || !m_paused)
        return;
    m_paused = false;
    // Without this, the paused time since the last tick would count as played.
    m_lastTick = m_clock.nowMs();
    if (m_player)
        m_player->setPaused(false);
    report(ProgressiveUnpauseNotify);
}

// Ends the play silently: no status is reported.
void ProgressiveStream::close() {
    stopRequest();
    if (m_timer)
        m_timers.stop(m_timer);
    m_timer = 0;
    ++m_session;
    m_active = false;
    m_queue.clear();
    m_queuedBytes = 0;
    m_reader.reset();
    if (m_player)
        m_player->reset();
}

void ProgressiveStream::onReadyRead() {
    if (!m_reply)
        return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Caught at the first bytes, so the body of an error page or redirect never reaches the FLV
    // reader.
    if (status.isValid() && status.toInt() >= 300) {
        onFinished();
        return;
    }
    pump();
}

void ProgressiveStream::onFinished() {
    if (!m_reply)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool failed = m_reply->error() != QNetworkReply::NoError || status >= 300;
    // A connection lost before the first tag ends as not found. Lost after ten tags, it goes on
    // below: those tags still play, and checkEnd then reports the failure.
    if (failed && (status >= 300 || !m_started)) {
        // Nothing playable came: no such file, a refusal, no server.
        stopRequest();
        if (m_timer)
            m_timers.stop(m_timer);
        m_timer = 0;
        m_active = false;
        m_queue.clear();
        m_queuedBytes = 0;
        report(ProgressiveNotFound);
        return;
    }
    // What arrived before a failure still plays; the play then ends as failed.
    m_replyFailed = failed;
    m_replyDone = true;
    pump();
}

void ProgressiveStream::pump() {
    const quint64 session = m_session;
    // The limit is tested before each chunk, so the tags of one chunk may carry the queue past it.
    // What is left in the reply waits for a later tick.
    while (m_reply && m_queuedBytes < MaxQueuedBytes && session == m_session) {
        const QByteArray chunk = m_reply->read(64 * 1024);
        if (chunk.isEmpty())
            break;
        m_reader.append(chunk);
        codec::FlvTag tag;
        codec::FlvReader::Result r;
        while ((r = m_reader.next(tag)) == codec::FlvReader::Result::Tag) {
            takeTag(tag);
            // takeTag can call the data handler, which may close or restart the stream; the reader
            // then belongs to another play and must not be read on.
            if (session != m_session)
                return;
        }
        // Broken data stops the download, but the tags queued before it still play.
        if (r == codec::FlvReader::Result::Failed) {
            stopRequest();
            m_inputDone = true;
            m_inputCut = true;
            break;
        }
    }
    // A finished reply can still hold unread bytes when the queue was full, so the input counts as
    // done only once it is drained. A file that stops in the middle of a tag counts as cut.
    if (m_reply && m_replyDone && m_reply->bytesAvailable() == 0) {
        m_inputDone = true;
        m_inputCut = m_replyFailed || !m_reader.endsCleanly();
        stopRequest();
    }
    checkEnd();
}

// Script data is delivered as soon as it is read, ahead of the queued tags, and does not count
// towards the queue size.
void ProgressiveStream::takeTag(const codec::FlvTag& tag) {
    m_started = true;
    if (tag.type == rtmp::DataType) {
        // Script data: only a well-formed "onMetaData" with its object goes on; anything
        // else is passed over.
        const auto values = rtmp::amf0::readAll(tag.payload);
        if (values && values->size() >= 2 && values->at(0).isString() &&
            values->at(0).toString() == QLatin1String("onMetaData") &&
            values->at(1).hasProperties() && m_onData)
            m_onData(values->at(1));
        return;
    }
    m_newestMs = qMax<qint64>(m_newestMs, tag.timestamp);
    m_queuedBytes += tag.payload.size();
    m_queue.append(tag);
}

void ProgressiveStream::tick() {
    if (!m_active)
        return;
    const qint64 now = m_clock.nowMs();
    if (!m_paused) {
        // The clock never runs past the newest tag: a stalled download holds it.
        // The sound output's own position leads while it plays; the platform clock otherwise.
        const qint64 delta = qMax<qint64>(0, now - m_lastTick);
        const qint64 audio = m_player ? m_player->audioClockMs() : -1;
        const qint64 next = audio >= 0 ? audio : m_playMs + delta;
        // With the play clock at 1000, a step of 50 and the newest tag at 1020, the clock stops at
        // 1020. A sound position of 980 leaves it at 1000, as it never runs backwards.
        m_playMs = qMax(m_playMs, qMin(next, m_newestMs));
        release();
    }
    m_lastTick = now;
    if (m_active && m_reply)
        pump();
    else
        checkEnd();
}

// Tags leave in file order, and the first one not yet due holds back those behind it. Sound is
// handed over AudioLeadMs early, so the output has some in store.
void ProgressiveStream::release() {
    const quint64 session = m_session;
    while (!m_queue.isEmpty() && !m_paused && session == m_session) {
        const codec::FlvTag& front = m_queue.first();
        const qint64 due = front.type == rtmp::AudioType ? m_playMs + AudioLeadMs : m_playMs;
        if (qint64(front.timestamp) > due)
            break;
        // Copied out before removeFirst, which ends the life of the tag that front refers to.
        rtmp::RtmpMessage m;
        m.type = front.type;
        m.timestamp = front.timestamp;
        m.payload = front.payload;
        m_queuedBytes -= front.payload.size();
        if (front.type == rtmp::AudioType)
            m_audioBytes += quint64(front.payload.size());
        m_queue.removeFirst();
        if (m_player)
            m_player->take(m);
    }
}

void ProgressiveStream::checkEnd() {
    if (!m_active || !m_inputDone || !m_queue.isEmpty())
        return;
    // Cleared before the report, so the end is told once and the handler may start the next play.
    m_active = false;
    if (m_timer)
        m_timers.stop(m_timer);
    m_timer = 0;
    report(m_inputCut ? ProgressivePlayFailed : ProgressivePlayStop);
}

void ProgressiveStream::report(const QString& code) {
    if (m_onStatus)
        m_onStatus(code);
}

} // namespace ozlet
