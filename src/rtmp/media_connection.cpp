/*
 * Drives one client session over a TCP or TLS socket. connect() opens the socket, the handshake
 * follows, then the connect command goes out, and its answer makes the session Connected. Incoming
 * bytes become messages in the chunk reader, and deliver() hands them one by one to handle(),
 * which routes them to streams, waiting calls or the owner's handlers. Outgoing messages pass
 * through write(), which counts their bytes for the media backlog. Sessions end in endSession(),
 * which detaches the streams and lets the socket go.
 */
#include "rtmp/media_connection.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QtEndian>

#include "rtmp/media_stream.h"
#include "rtmp/rtmp_url.h"

namespace ozlet::rtmp {

namespace {

Q_LOGGING_CATEGORY(lcRtmp, "ozlet.rtmp")

constexpr quint32 CommandChunkStream = 3;
// The writer remembers the last header per chunk stream, so keeping audio, video and commands
// apart lets each follow its own kind with a short header.
constexpr quint32 AudioChunkStream = 4;
constexpr quint32 StreamCommandChunkStream = 5;
constexpr quint32 VideoChunkStream = 6;
constexpr qint64 ReadBlock = 64 * 1024;
// The connect takes number 1 and call() counts on from 2, so their answers cannot be mixed up; 0
// marks a call that wants no answer.
constexpr double ConnectTransaction = 1;

using amf0::Value;

// Picks the chunk stream when a message names none. Types 1 to 6 go on the protocol chunk stream,
// media by type, and the rest by message stream: a command on stream 0 goes out on 3, one on
// stream 1 on 5.
quint32 defaultChunkStream(const RtmpMessage& m) {
    if (m.type >= SetChunkSizeType && m.type <= SetPeerBandwidthType)
        return ProtocolChunkStream;
    if (m.type == AudioType)
        return AudioChunkStream;
    if (m.type == VideoType)
        return VideoChunkStream;
    return m.streamId == 0 ? CommandChunkStream : StreamCommandChunkStream;
}

// The codes the connection reports itself, so a server's own copy of one is not passed on.
bool isConnectCode(const QString& code) {
    return code.startsWith(QLatin1String("NetConnection.Connect."));
}

} // namespace

MediaConnection::MediaConnection(TimerHooks timers, QObject* parent)
    : QObject(parent), m_timers(std::move(timers)) {
    // The `now` hook may be left out, as now() falls back to its own timer; the other two are
    // called without a check.
    Q_ASSERT(m_timers.startOneShot && m_timers.stop);
    m_ownTime.start();
}

MediaConnection::~MediaConnection() {
    endSession();
}

qint64 MediaConnection::bytesToWrite() const {
    if (!m_socket)
        return 0;
    qint64 pending = m_socket->bytesToWrite();
    // A TLS socket has two buffers, plain bytes not yet encrypted and encrypted bytes not yet
    // sent. Leaving out the second would make a backlog look shorter than it is.
    if (const auto* ssl = qobject_cast<const QSslSocket*>(m_socket))
        pending += ssl->encryptedBytesToWrite();
    return pending;
}

qint64 MediaConnection::now() const {
    return m_timers.now ? m_timers.now() : m_ownTime.elapsed();
}

bool MediaConnection::mediaHeldBack() {
    // Media ahead of the bytes still waiting has left; the oldest of what has not decides.
    const quint64 pending = quint64(bytesToWrite());
    // With 5000 bytes written and 1200 pending, 3800 have left, so entries ending at 3800 or below
    // are removed. Pending can exceed m_written, because handshake bytes are not counted there;
    // the check keeps the unsigned subtraction from wrapping.
    const quint64 sent = m_written > pending ? m_written - pending : 0;
    while (!m_queuedMedia.isEmpty() && m_queuedMedia.first().end <= sent)
        m_queuedMedia.removeFirst();
    return !m_queuedMedia.isEmpty() && now() - m_queuedMedia.first().at > MediaBacklogMs;
}

quint32 MediaConnection::uptime() const {
    return m_clock.isValid() ? quint32(m_clock.elapsed()) : 0;
}

void MediaConnection::connect(const QString& url, const QList<Value>& args) {
    endSession();
    // Raised on each connect, so a failure still queued for an earlier attempt sees another number
    // and does nothing.
    ++m_attempt;
    m_state = State::Connecting;
    m_url = url;
    m_args = args;
    m_handshake = ClientHandshake();
    m_handshakeBytes.clear();
    // Chunk size and remembered headers belong to one connection. Kept from the last one, they
    // would make the first chunks of the new one unreadable to either side.
    m_reader = ChunkReader();
    m_writer = ChunkWriter();
    m_received = 0;
    m_answerBytes = 0;
    m_acknowledged = 0;
    m_window = 0;
    m_announcedWindow = 0;
    m_nextTransaction = ConnectTransaction + 1;
    m_written = 0;
    m_queuedMedia.clear();
    m_clock.start();
    // Covers the whole way from opening the socket to the answer to the connect command. The id is
    // zeroed first in the callback, so that endSession() does not stop a timer that has already
    // fired.
    m_timeout = m_timers.startOneShot(ConnectTimeoutMs, [this] {
        m_timeout = 0;
        qCInfo(lcRtmp) << "no answer to the connect in time";
        finish(ConnectFailed);
    });

    const auto parsed = parseRtmpUrl(url);
    if (!parsed) {
        qCInfo(lcRtmp) << "not an rtmp or rtmps URL with a host and an application";
        // Reported from the event loop, like every other outcome; a newer connect voids it.
        const quint64 attempt = m_attempt;
        QMetaObject::invokeMethod(
            this,
            [this, attempt] {
                // Both tests are needed: the number rules out a newer connect, the state a close()
                // made before the event loop got here.
                if (m_attempt == attempt && m_state == State::Connecting)
                    finish(ConnectFailed);
            },
            Qt::QueuedConnection);
        return;
    }
    m_app = parsed->app;
    m_tcUrl = parsed->tcUrl;
    startSocket(parsed->host, parsed->port, parsed->secure);
}

void MediaConnection::startSocket(const QString& host, quint16 port, bool secure) {
    if (secure) {
        auto* ssl = new QSslSocket;
        QSslConfiguration config = ssl->sslConfiguration();
        if (!m_roots.isEmpty())
            config.setCaCertificates(m_roots);
        // With VerifyPeer a refused certificate ends the TLS handshake, as the sslErrors handler
        // below only logs and does not ignore the errors. The session then ends through dropped().
        config.setPeerVerifyMode(QSslSocket::VerifyPeer);
        ssl->setSslConfiguration(config);
        // Waits for encrypted, not connected, so the RTMP handshake starts only after the
        // certificate was accepted.
        QObject::connect(ssl, &QSslSocket::encrypted, this, [this] { startHandshake(); });
        QObject::connect(ssl, &QSslSocket::sslErrors, this, [](const QList<QSslError>& errors) {
            for (const auto& e : errors)
                qCInfo(lcRtmp) << "certificate refused:" << e.errorString();
        });
        m_socket = ssl;
    } else {
        m_socket = new QTcpSocket;
        QObject::connect(m_socket, &QAbstractSocket::connected, this, [this] { startHandshake(); });
    }
    QObject::connect(m_socket, &QIODevice::readyRead, this, [this] { readIncoming(); });
    // One failure can raise both this signal and errorOccurred. Whichever comes first ends the
    // session, and endSession() cuts the connections, so only one code is reported.
    QObject::connect(m_socket, &QAbstractSocket::disconnected, this, [this] { dropped(); });
    QObject::connect(m_socket, &QAbstractSocket::errorOccurred, this,
                     [this](QAbstractSocket::SocketError) {
                         qCInfo(lcRtmp) << "connection:" << m_socket->errorString();
                         dropped();
                     });
    if (secure)
        static_cast<QSslSocket*>(m_socket)->connectToHostEncrypted(host, port);
    else
        m_socket->connectToHost(host, port);
}

void MediaConnection::startHandshake() {
    if (m_state != State::Connecting)
        return;
    m_state = State::Handshaking;
    // Turns off Nagle's algorithm, so small commands and acknowledgements are not held back to be
    // joined with later data.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->write(m_handshake.start(uptime()));
}

void MediaConnection::readIncoming() {
    // Handlers called further down may delete this object, so `self` is tested before any member
    // is touched again.
    QPointer<MediaConnection> self(this);
    while (self && m_socket && m_socket->bytesAvailable() > 0) {
        if (m_state == State::Answering || m_state == State::Connected) {
            // Chunks are read from the socket straight into their messages.
            QList<RtmpMessage> messages;
            qint64 taken = 0;
            const bool whole = m_reader.readFrom(*m_socket, ReadBlock, messages, taken);
            m_received += quint64(taken);
            // Nothing taken means that only part of a header is waiting in the socket. Looping
            // again would spin on the same bytes; the next readyRead carries on.
            if (!deliver(messages, whole) || taken == 0)
                return;
            continue;
        }
        QByteArray bytes = m_socket->read(ReadBlock);
        if (bytes.isEmpty() || !process(std::move(bytes)))
            return;
    }
}

bool MediaConnection::process(QByteArray bytes) {
    m_received += quint64(bytes.size());
    if (m_state == State::Handshaking) {
        m_handshakeBytes.append(bytes);
        QByteArray reply;
        const auto step = m_handshake.feed(m_handshakeBytes, reply);
        // Written before the step is judged, because C2 can be due while S2 is still missing and
        // the step is More.
        if (!reply.isEmpty())
            m_socket->write(reply);
        if (step == ClientHandshake::Step::Failed) {
            qCInfo(lcRtmp) << "the server speaks another RTMP version";
            finish(ConnectFailed);
            return false;
        }
        if (step == ClientHandshake::Step::More)
            return true;
        // Bytes after S2 are already chunks and are gone from the socket, so they must go to the
        // reader here. Of 3100 bytes, 1 + 1536 + 1536 = 3073 are handshake and 27 go on.
        bytes = std::exchange(m_handshakeBytes, QByteArray());
        m_state = State::Answering;
        sendConnect();
    }
    if (m_state != State::Answering && m_state != State::Connected)
        return false;

    QList<RtmpMessage> messages;
    const bool whole = m_reader.feed(bytes, messages);
    return deliver(messages, whole);
}

bool MediaConnection::deliver(const QList<RtmpMessage>& messages, bool whole) {
    QPointer<MediaConnection> self(this);
    for (const auto& m : messages) {
        handle(m);
        // A handler may have deleted or closed the connection; the remaining messages then have no
        // session to go to.
        if (!self || m_state == State::Ended || !m_socket)
            return false;
    }
    // Tested after the loop, so messages completed before the fault are still handled.
    if (!whole) {
        protocolError(m_reader.error());
        return false;
    }
    acknowledgeIfDue();
    return true;
}

void MediaConnection::handle(const RtmpMessage& m) {
    switch (m.type) {
    case UserControlType:
    case WindowAckSizeType:
    case SetPeerBandwidthType:
        handleControl(m);
        return;
    case AudioType:
    case VideoType:
        if (MediaStream* stream = streamFor(m.streamId))
            stream->takeMedia(m);
        else
            passUp(m);
        return;
    case DataType:
    case CommandType: {
        MediaStream* stream = streamFor(m.streamId);
        // Decoded before routing, so an unreadable payload is told to its stream when there is
        // one, and otherwise to the async error handler.
        const auto values = amf0::readAll(m.payload);
        if (!values) {
            if (stream) {
                noteUnreadable();
                stream->takeUnreadable();
            } else {
                asyncError();
            }
            return;
        }
        // Stream 0 carries the connection's own commands: answers, status and server calls. Other
        // values go to their stream, or to the message handler if no stream has that id.
        if (m.type == CommandType && m.streamId == 0) {
            handleCommand(m, *values);
        } else if (stream) {
            stream->takeValues(m, *values);
        } else {
            auto handler = m_onMessage;
            if (handler)
                handler(m, *values);
        }
        return;
    }
    case DataAmf3Type:
    case CommandAmf3Type: {
        // Accepted only where the format byte says plain AMF0 follows.
        if (m.payload.isEmpty() || m.payload[0] != 0)
            return;
        RtmpMessage plain = m;
        plain.type = m.type == CommandAmf3Type ? CommandType : DataType;
        plain.payload = m.payload.mid(1);
        // The type is now an AMF0 one, so this call goes only one level deep.
        handle(plain);
        return;
    }
    case AggregateType: {
        QList<RtmpMessage> parts;
        const bool whole = splitAggregate(m, parts);
        QPointer<MediaConnection> self(this);
        for (const auto& part : parts) {
            // Taking only media and data from an aggregate also keeps an aggregate inside another
            // from recursing.
            if (part.type != AudioType && part.type != VideoType && part.type != DataType)
                continue;
            handle(part);
            if (!self || m_state == State::Ended)
                return;
        }
        if (!whole)
            asyncError();
        return;
    }
    default:
        return; // acknowledgements, shared objects and anything unknown
    }
}

void MediaConnection::handleControl(const RtmpMessage& m) {
    const QByteArray& p = m.payload;
    if (m.type == UserControlType) {
        // Two bytes of event and four of value are needed. Longer payloads pass, but only the
        // first value is read.
        if (p.size() < 6)
            return;
        const quint16 event = qFromBigEndian<quint16>(p.constData());
        const quint32 value = qFromBigEndian<quint32>(p.constData() + 2);
        if (event == PingRequestEvent) {
            answer(userControlMessage(PingResponseEvent, value));
            return;
        }
        StreamEvent e;
        if (event == StreamBeginEvent)
            e = StreamEvent::Begin;
        else if (event == StreamEofEvent)
            e = StreamEvent::Eof;
        else if (event == StreamDryEvent)
            e = StreamEvent::Dry;
        else
            return;
        auto handler = m_onStreamEvent;
        if (handler)
            handler(e, value);
        return;
    }
    if (p.size() < 4)
        return;
    const quint32 size = qFromBigEndian<quint32>(p.constData());
    if (m.type == WindowAckSizeType) {
        // How many bytes may arrive before acknowledgeIfDue() must answer; 0 turns
        // acknowledgements off.
        m_window = size;
    } else if (size != m_announcedWindow) {
        // The peer's bandwidth limit is answered with our window of the same size.
        m_announcedWindow = size;
        // Sent only when the size changes, so the same limit received twice gets one reply.
        answer(windowAckSizeMessage(size));
    }
}

void MediaConnection::handleCommand(const RtmpMessage&, const QList<Value>& values) {
    if (values.size() < 2 || !values[0].isString() || !values[1].isNumber()) {
        asyncError();
        return;
    }
    const QString name = values[0].toString();
    const double transaction = values[1].toNumber();
    // Index 2 is the command object and is skipped: `_result`, 2, null, 1 leaves a list holding
    // just 1, which is where openStream() looks for its id. A shorter command gives an empty list.
    const QList<Value> rest = values.mid(3);
    const bool result = name == QLatin1String("_result");
    if (result || name == QLatin1String("_error")) {
        if (m_state == State::Answering && transaction == ConnectTransaction) {
            if (!result) {
                finish(ConnectRejected);
                return;
            }
            if (m_timeout)
                m_timers.stop(std::exchange(m_timeout, 0));
            // Set before the report, so that the status handler can already use call() and send().
            m_state = State::Connected;
            report(ConnectSuccess);
            return;
        }
        const auto it = m_pending.find(transaction);
        if (it == m_pending.end())
            return; // not a call of ours
        const Handler handler = result ? it->onResult : it->onError;
        // Erased before the handler runs, because the handler may make new calls or close the
        // connection, and both change m_pending under the iterator. A second answer with the same
        // number then finds nothing.
        m_pending.erase(it);
        if (handler)
            handler(rest);
        return;
    }
    if (m_state != State::Connected)
        return; // the server has nothing to call before it accepted the connect
    if (name == QLatin1String("onStatus")) {
        // The search starts at the command object's place, so a code is found there too; the first
        // one that is not empty decides.
        for (const auto& v : values.mid(2)) {
            const QString code = v.property(QStringLiteral("code")).toString();
            if (!code.isEmpty()) {
                if (!isConnectCode(code))
                    report(code);
                return;
            }
        }
        return;
    }
    handleServerCall(name, transaction, rest);
}

void MediaConnection::handleServerCall(const QString& name, double transaction,
                                       const QList<Value>& args) {
    const auto it = m_serverCalls.constFind(name);
    if (it == m_serverCalls.constEnd()) {
        // A caller that sent 0 expects no answer, not even an error.
        if (transaction != 0) {
            const Value info = Value::object({
                {QStringLiteral("level"), Value::string(QStringLiteral("error"))},
                {QStringLiteral("code"), Value::string(CallFailed)},
                {QStringLiteral("description"), Value::string(QStringLiteral("Method not found"))},
            });
            sendCommand(0, {Value::string(QStringLiteral("_error")), Value::number(transaction),
                            Value::null(), info});
        }
        return;
    }
    const Handler handler = *it;
    QPointer<MediaConnection> self(this);
    if (handler)
        handler(args);
    // The handler may have deleted or closed the connection, leaving nothing to send the result
    // on.
    if (!self || m_state != State::Connected || transaction == 0)
        return;
    sendCommand(0, {Value::string(QStringLiteral("_result")), Value::number(transaction),
                    Value::null(), Value::null()});
}

void MediaConnection::acknowledgeIfDue() {
    // With a window of 1000 and 3000 bytes acknowledged, the next acknowledgement is due at 4000.
    // If it goes out at 4100, the one after is due at 5100.
    if (m_window == 0 || m_received - m_acknowledged < m_window)
        return;
    m_acknowledged = m_received;
    answer(acknowledgementMessage(quint32(m_received)));
}

void MediaConnection::sendConnect() {
    write(setChunkSizeMessage(OwnChunkSize));
    // Must follow the write above: the announcement itself is still cut with the old size, and the
    // server expects the new one only after reading it.
    m_writer.setChunkSize(OwnChunkSize);
    // An objectEncoding of 0 asks for AMF0, the encoding that handle() can decode.
    const Value command = Value::object({
        {QStringLiteral("app"), Value::string(m_app)},
        {QStringLiteral("flashVer"), Value::string(QStringLiteral("LNX 11,2,202,0"))},
        {QStringLiteral("tcUrl"), Value::string(m_tcUrl)},
        {QStringLiteral("fpad"), Value::boolean(false)},
        {QStringLiteral("capabilities"), Value::number(15)},
        {QStringLiteral("audioCodecs"), Value::number(3575)},
        {QStringLiteral("videoCodecs"), Value::number(252)},
        {QStringLiteral("videoFunction"), Value::number(1)},
        {QStringLiteral("objectEncoding"), Value::number(0)},
    });
    QList<Value> values{Value::string(QStringLiteral("connect")), Value::number(ConnectTransaction),
                        command};
    values.append(m_args);
    sendCommand(0, values);
}

void MediaConnection::sendCommand(quint32 streamId, const QList<Value>& values) {
    sendCommandOn(streamId, 0, values);
}

void MediaConnection::sendCommandOn(quint32 streamId, quint32 chunkStream,
                                    const QList<Value>& values) {
    RtmpMessage m;
    m.type = CommandType;
    m.streamId = streamId;
    m.chunkStreamId = chunkStream;
    m.payload = amf0::encode(values);
    write(m);
}

bool MediaConnection::openStream(MediaStream* stream) {
    // The answer may come after the stream was deleted; the guarded pointer is null by then.
    QPointer<MediaStream> target(stream);
    const auto answered = [this, target](const QList<Value>& rest) {
        const Value id = rest.value(0);
        const double number = id.isNumber() ? id.toNumber() : 0;
        // Written as a negation so that NaN fails too. The range is tested before the cast, which
        // is undefined for values that do not fit, and the comparison refuses fractions: 1.5
        // becomes 1 and differs.
        if (!(number >= 1 && number <= 0x7FFFFFFF) || number != double(quint32(number))) {
            qCInfo(lcRtmp) << "the server gave no usable stream id";
            m_allStreams.removeAll(target);
            if (target)
                target->refused(MediaStream::Refusal::Failed);
            return;
        }
        if (m_streams.contains(quint32(number))) {
            // Servers that carry one stream per connection answer every createStream alike.
            qCInfo(lcRtmp) << "the server gave a stream the id of another";
            m_allStreams.removeAll(target);
            if (target)
                target->refused(MediaStream::Refusal::Crowded);
            return;
        }
        if (!target || target->state() != MediaStream::State::Creating) {
            // Closed while its id was on the way: the server may let it go at once.
            sendCommand(0, {Value::string(QStringLiteral("deleteStream")), Value::number(0),
                            Value::null(), Value::number(number)});
            return;
        }
        // Entered before created() runs, so the stream can already be found by its id.
        m_streams.insert(quint32(number), target);
        target->created(quint32(number));
    };
    const auto refused = [this, target](const QList<Value>&) {
        qCInfo(lcRtmp) << "the server refused a stream";
        m_allStreams.removeAll(target);
        // A refusal while other streams have ids is taken as the server's limit; with none it is a
        // plain failure.
        if (target)
            target->refused(m_streams.isEmpty() ? MediaStream::Refusal::Failed
                                                : MediaStream::Refusal::Crowded);
    };
    if (!call(QStringLiteral("createStream"), {}, answered, refused))
        return false;
    // Listed from the request on, not from the answer, so a session that ends in between still
    // detaches the stream.
    m_allStreams.append(target);
    return true;
}

void MediaConnection::forgetStream(quint32 id) {
    // The stream stays in m_allStreams and, if it still exists, is detached when the session ends.
    m_streams.remove(id);
}

MediaStream* MediaConnection::streamFor(quint32 id) const {
    if (id == 0)
        return nullptr;
    const auto it = m_streams.constFind(id);
    return it == m_streams.constEnd() ? nullptr : it->data();
}

void MediaConnection::detachStreams() {
    // Both tables are emptied before the first detach(), so anything it calls back into finds no
    // streams and the loop runs over its own list.
    const auto streams = std::exchange(m_allStreams, {});
    m_streams.clear();
    for (const auto& stream : streams) {
        if (stream)
            stream->detach();
    }
}

bool MediaConnection::call(const QString& name, const QList<Value>& args, Handler onResult,
                           Handler onError) {
    if (m_state != State::Connected)
        return false;
    double transaction = 0;
    if (onResult || onError)
        transaction = m_nextTransaction++;
    QList<Value> values{Value::string(name), Value::number(transaction), Value::null()};
    values.append(args);
    RtmpMessage m;
    m.type = CommandType;
    m.payload = amf0::encode(values);
    // Tested before the handlers are stored, or they would wait for an answer to a call that was
    // never sent.
    if (m.payload.size() > MaxMessageSize)
        return false;
    if (transaction != 0)
        m_pending.insert(transaction, {std::move(onResult), std::move(onError)});
    write(m);
    return true;
}

bool MediaConnection::send(RtmpMessage message) {
    if (m_state != State::Connected || message.payload.size() > MaxMessageSize)
        return false;
    const bool media = message.type == AudioType || message.type == VideoType;
    // Only audio and video are refused for a backlog; commands and data are written however much
    // is waiting.
    if (media && mediaHeldBack())
        return false;
    write(message);
    return true;
}

bool MediaConnection::setChunkSize(quint32 size) {
    // Refused rather than clamped: the writer would limit the size silently, and the announced
    // size would then differ from the one used.
    if (m_state != State::Connected || size < 1 || size > MaxChunkSize)
        return false;
    write(setChunkSizeMessage(size));
    m_writer.setChunkSize(size);
    return true;
}

void MediaConnection::write(const RtmpMessage& m) {
    if (!m_socket)
        return;
    QByteArray out;
    if (m.chunkStreamId == 0) {
        RtmpMessage routed = m;
        routed.chunkStreamId = defaultChunkStream(m);
        m_writer.write(routed, out);
    } else {
        m_writer.write(m, out);
    }
    m_socket->write(out);
    // Counted after chunking, headers included, to be comparable with bytesToWrite(). A media
    // entry keeps the total at its end, so a frame ending at 9000 has left once 9000 bytes have.
    m_written += quint64(out.size());
    if (m.type == AudioType || m.type == VideoType)
        m_queuedMedia.append({m_written, now()});
}

void MediaConnection::answer(const RtmpMessage& m) {
    if (bytesToWrite() == 0)
        m_answerBytes = 0;
    // Keeps a server that goes on asking but does not read from growing the send buffer without
    // end. The count restarts only when the buffer is found empty.
    if (m_answerBytes > quint64(MaxAnswerBacklog)) {
        protocolError(QStringLiteral("the server does not read its answers"));
        return;
    }
    const quint64 before = m_written;
    write(m);
    m_answerBytes += m_written - before;
}

void MediaConnection::passUp(const RtmpMessage& m) {
    auto handler = m_onMessage;
    if (handler)
        handler(m, {});
}

void MediaConnection::dropped() {
    // The same loss has two meanings: after the connect was accepted it is a close, before that a
    // failed connect. When idle or ended it is ignored.
    if (m_state == State::Connected) {
        endSession();
        m_state = State::Ended;
        report(ConnectClosed);
    } else if (m_state != State::Idle && m_state != State::Ended) {
        finish(ConnectFailed);
    }
}

void MediaConnection::protocolError(const QString& why) {
    qCInfo(lcRtmp) << "protocol error:" << why;
    dropped();
}

void MediaConnection::finish(const QString& code) {
    if (m_state == State::Idle || m_state == State::Ended)
        return;
    endSession();
    m_state = State::Ended;
    // Comes last, with the session already cleared, because the handler may start a new connect or
    // delete this object.
    report(code);
}

void MediaConnection::close() {
    // Leaves m_state alone, so each caller sets it; an idle connection stays idle here, and no
    // status is reported.
    endSession();
    if (m_state != State::Idle)
        m_state = State::Ended;
}

void MediaConnection::endSession() {
    detachStreams();
    if (m_timeout)
        m_timers.stop(std::exchange(m_timeout, 0));
    if (m_socket) {
        QAbstractSocket* socket = std::exchange(m_socket, nullptr);
        // Must come before abort(), which can emit disconnected at once and lead back into
        // dropped(). Deletion is deferred because this may be running inside one of the socket's
        // own signals.
        QObject::disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->deleteLater();
    }
    // Calls still waiting are dropped without running either of their handlers.
    m_pending.clear();
    if (m_unreadable > 1)
        qCInfo(lcRtmp) << m_unreadable << "messages from the server could not be read";
    m_unreadable = 0;
}

void MediaConnection::report(const QString& code) {
    auto handler = m_onStatus; // the handler may drop this connection
    if (handler)
        handler(code);
}

void MediaConnection::noteUnreadable() {
    // A server may send nothing else: the first is logged, the rest counted until the end.
    if (m_unreadable++ == 0)
        qCInfo(lcRtmp) << "a message from the server could not be read";
}

void MediaConnection::asyncError() {
    noteUnreadable();
    auto handler = m_onAsyncError;
    if (handler)
        handler();
}

} // namespace ozlet::rtmp
