/*
 * Carries the commands, metadata and media of one message stream between its user and a
 * connection. Outgoing commands go through queue, which holds them while the stream is Creating,
 * hands them to sendNow once it is Open and drops them when it is Closed. The connection moves the
 * state on through created, refused and detach, and delivers what arrives through takeMedia,
 * takeValues and takeUnreadable. Handlers are copied to a local before they are called, so one
 * that replaces itself or deletes the stream does not destroy the function being run.
 */
#include "rtmp/media_stream.h"

#include <QLoggingCategory>
#include <QtEndian>

#include "rtmp/media_connection.h"

namespace ozlet::rtmp {

namespace {

Q_LOGGING_CATEGORY(lcStream, "ozlet.rtmp.stream")

using amf0::Value;

// Each stream has chunk streams of its own, so its headers stay short when several interleave.
constexpr quint32 FirstStreamChunk = 8;
// The last slot ends at 8 + 3 * 17 + 2 = 61, below the limit of 63 for a one-byte chunk basic
// header.
constexpr quint32 StreamChunkSlots = 18;
// play's start argument: the live stream if there is one, else a recording (seconds x 1000).
constexpr double LiveOrRecorded = -2000;

} // namespace

MediaStream::MediaStream(MediaConnection& connection, QObject* parent)
    : QObject(parent), m_connection(&connection) {
    // No refusal handler can be set during construction, so the state is the only sign of failure
    // here.
    if (!connection.openStream(this)) {
        qCInfo(lcStream) << "no stream: the connection is not up";
        m_state = State::Closed;
    }
}

MediaStream::MediaStream(QObject* parent) : QObject(parent) {}

bool MediaStream::moveTo(MediaConnection& connection) {
    // Creating with no connection is the one combination that waits for a place; refused leaves a
    // crowded stream in it.
    if (m_state != State::Creating || m_connection)
        return false;
    m_connection = &connection;
    if (!connection.openStream(this)) {
        qCInfo(lcStream) << "no stream: the connection is not up";
        // Drops what was waiting and reports Failed before moveTo returns. The true below
        // therefore says the stream was waiting for a place, not that it got one.
        detach();
    }
    return true;
}

MediaStream::~MediaStream() {
    close();
}

quint32 MediaStream::chunkStreamFor(quint8 type) const {
    // Three ids per slot: commands and data, audio, video. Stream 1 gets 8, 9 and 10, stream 2
    // gets 11, 12 and 13, and stream 19 wraps round to share 8 to 10 with stream 1.
    const quint32 base = FirstStreamChunk + 3 * ((m_id - 1) % StreamChunkSlots);
    if (type == AudioType)
        return base + 1;
    if (type == VideoType)
        return base + 2;
    return base;
}

void MediaStream::created(quint32 id) {
    m_id = id;
    m_state = State::Open;
    // Taken out first, so the loop walks a list of its own even if the stream is closed meanwhile
    // and m_waiting is cleared.
    const auto waiting = std::exchange(m_waiting, {});
    QPointer<MediaStream> self(this);
    for (const auto& m : waiting) {
        // self is tested first because m_state may not be read once the object is gone.
        if (!self || m_state != State::Open)
            return;
        sendNow(m);
    }
}

void MediaStream::detach() {
    // Remembered before the state is overwritten: only a stream that never got its id reports
    // Failed, while an open one ends silently.
    const bool unmade = m_state == State::Creating;
    m_state = State::Closed;
    m_waiting.clear();
    m_connection = nullptr;
    auto handler = m_onRefusal;
    if (unmade && handler)
        handler(Refusal::Failed);
}

void MediaStream::refused(Refusal why) {
    if (m_state != State::Creating)
        return;
    // detach does the reporting for Failed, so the handler must not be called here as well.
    if (why == Refusal::Failed || !m_onRefusal) {
        detach();
        return;
    }
    // Placed nowhere until moveTo; what it was given keeps waiting.
    m_connection = nullptr;
    auto handler = m_onRefusal;
    handler(why);
}

void MediaStream::queue(RtmpMessage m) {
    if (m_state == State::Open)
        sendNow(std::move(m));
    else if (m_state == State::Creating)
        m_waiting.append(std::move(m));
}

bool MediaStream::sendNow(RtmpMessage m) {
    if (!m_connection)
        return false;
    if (m.type == UserControlType) {
        // Set Buffer Length names the stream in its payload, on the protocol chunk stream.
        return m_connection->send(
            setBufferLengthMessage(m_id, qFromBigEndian<quint32>(m.payload.constData())));
    }
    // Filled in at the last moment because both depend on m_id, which a message from the waiting
    // list was made without.
    m.streamId = m_id;
    m.chunkStreamId = chunkStreamFor(m.type);
    return m_connection->send(std::move(m));
}

void MediaStream::command(const QString& name, const QList<Value>& args) {
    // Transaction 0 asks for no result, and the null takes the place of the command object.
    QList<Value> values{Value::string(name), Value::number(0), Value::null()};
    values.append(args);
    RtmpMessage m;
    m.type = CommandType;
    m.payload = amf0::encode(values);
    queue(std::move(m));
}

void MediaStream::setBufferTime(quint32 ms) {
    m_bufferTime = ms;
    // Before play the value is only stored; play sends it.
    if (m_playName.isNull())
        return;
    // Carried as the payload until the stream id is known.
    RtmpMessage m;
    m.type = UserControlType;
    m.payload.resize(4);
    // 3000 ms is kept as the bytes 00 00 0B B8, which sendNow reads back.
    qToBigEndian(ms, m.payload.data());
    queue(std::move(m));
}

void MediaStream::publish(const QString& name, const QString& type) {
    if (m_state == State::Closed)
        return;
    m_publishName = name;
    command(QStringLiteral("publish"), {Value::string(name), Value::string(type)});
}

void MediaStream::play(const QString& name) {
    if (m_state == State::Closed)
        return;
    // Must be set before the setBufferTime call below, which sends nothing while the name is null.
    m_playName = name;
    command(QStringLiteral("play"), {Value::string(name), Value::number(LiveOrRecorded)});
    setBufferTime(m_bufferTime);
}

void MediaStream::receiveVideo(bool on) {
    command(QStringLiteral("receiveVideo"), {Value::boolean(on)});
}

void MediaStream::close() {
    if (m_state == State::Closed)
        return;
    // Both commands go out before the state changes, since queue drops everything once Closed.
    // closeStream travels on the stream itself, deleteStream on message stream 0 with the id as
    // its argument.
    if (m_state == State::Open && m_connection) {
        command(QStringLiteral("closeStream"), {});
        m_connection->sendCommand(0, {Value::string(QStringLiteral("deleteStream")),
                                      Value::number(0), Value::null(), Value::number(m_id)});
        m_connection->forgetStream(m_id);
    }
    // A stream still waiting for its id is let go by the connection when the id comes.
    m_state = State::Closed;
    m_waiting.clear();
}

bool MediaStream::sendAudio(quint32 timestamp, const QByteArray& payload) {
    // Media never joins the waiting list, so a frame given while Creating is refused.
    if (m_state != State::Open)
        return false;
    RtmpMessage m;
    m.type = AudioType;
    m.timestamp = timestamp;
    m.payload = payload;
    return sendNow(std::move(m));
}

bool MediaStream::sendVideo(quint32 timestamp, const QByteArray& payload) {
    if (m_state != State::Open)
        return false;
    RtmpMessage m;
    m.type = VideoType;
    m.timestamp = timestamp;
    m.payload = payload;
    return sendNow(std::move(m));
}

bool MediaStream::sendMetaData(quint32 timestamp, const Value& info) {
    if (m_state == State::Closed)
        return false;
    RtmpMessage m;
    m.type = DataType;
    m.timestamp = timestamp;
    m.payload = amf0::encode({Value::string(QStringLiteral("@setDataFrame")),
                              Value::string(QStringLiteral("onMetaData")), info});
    // Tested before queueing, so the caller hears of an oversized frame; created ignores what
    // sendNow returns.
    if (m.payload.size() > MaxMessageSize)
        return false;
    if (m_state == State::Creating) {
        m_waiting.append(std::move(m));
        return true;
    }
    return sendNow(std::move(m));
}

void MediaStream::takeMedia(const RtmpMessage& m) {
    if (m_state != State::Open)
        return;
    if (m.type == AudioType) {
        m_audioBytes += quint64(m.payload.size());
        ++m_audioMessages;
    } else {
        // Whatever is not audio is counted as video, so only these two kinds may be passed in.
        m_videoBytes += quint64(m.payload.size());
        ++m_videoMessages;
        // Frame type 5 is a command to the player, not a picture.
        if (m_connection && !m.payload.isEmpty() && (quint8(m.payload.at(0)) >> 4) != 5) {
            // A first byte of 0x17 has frame type 1 and is counted; 0x52 has type 5 and is not.
            m_pictureTimes.append(m_connection->now());
            // Bounds the list when nobody calls currentFps, which does the trimming by age; it
            // also caps the reported rate at 256.
            if (m_pictureTimes.size() > 256)
                m_pictureTimes.removeFirst();
        }
    }
    auto sink = m_sink;
    if (sink)
        sink(m);
}

int MediaStream::currentFps() const {
    if (m_pictureTimes.isEmpty() || !m_connection)
        return 0;
    const qint64 since = m_connection->now() - 1000;
    // Times are in order of arrival, so trimming stops at the first recent one. At 5000, a picture
    // from 4000 is dropped and one from 4001 still counts.
    while (!m_pictureTimes.isEmpty() && m_pictureTimes.first() <= since)
        m_pictureTimes.removeFirst();
    return int(m_pictureTimes.size());
}

void MediaStream::takeValues(const RtmpMessage& m, const QList<Value>& values) {
    if (m_state != State::Open || values.isEmpty() || !values[0].isString())
        return;
    if (m.type == CommandType) {
        if (values[0].toString() != QLatin1String("onStatus"))
            return;
        // Skips the name and transaction number. The first value with a non-empty code decides,
        // and later ones are not looked at.
        for (const auto& v : values.mid(2)) {
            const QString code = v.property(QStringLiteral("code")).toString();
            if (code.isEmpty())
                continue;
            // The connection reports its own codes; a stream never passes one on.
            auto handler = m_onStatus;
            if (handler && !code.startsWith(QLatin1String("NetConnection.Connect.")))
                handler(code);
            return;
        }
        return;
    }
    qsizetype at = 0;
    if (values[0].toString() == QLatin1String("@setDataFrame"))
        at = 1;
    // With the prefix the name and info are values 1 and 2, otherwise 0 and 1. value() returns a
    // default Value past the end, so a short message is not read out of range.
    const Value name = values.value(at);
    const Value info = values.value(at + 1);
    if (!name.isString() || name.toString() != QLatin1String("onMetaData") || !info.hasProperties())
        return;
    auto handler = m_onData;
    if (handler)
        handler(info);
}

void MediaStream::takeUnreadable() {
    if (m_state != State::Open)
        return;
    // The connection logs it: a flood of them must not flood the log.
    auto handler = m_onAsyncError;
    if (handler)
        handler();
}

} // namespace ozlet::rtmp
