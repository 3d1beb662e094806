/*
 * Plays the server side of RTMP for tests, with one Session per accepted socket. Incoming bytes go
 * through readClient, which walks the handshake stages and then feeds the chunk reader; whole
 * messages pass to onMessage, and commands among them to onCommand and onStreamCommand. Published
 * names link the sessions: media from a publishing stream is copied to the open streams that play
 * that name. Replies leave through writeMessages, whose per-session chunk writer must agree with
 * the chunk size announced to the client. Sessions stay in the list after their client leaves, so
 * their records remain readable.
 */
#include "fake_media_server.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <poll.h>

namespace ozlet::test {

struct FakeMediaServer::Session {
    // Stages advance in this order, though closing can jump to Closed from any of them. C0C1 lasts
    // until S2 is sent, which includes the time a handshake is held.
    enum class Stage { C0C1, C2, Open, Closed };
    QPointer<QTcpSocket> client;
    Stage stage = Stage::C0C1;
    // Bytes received but not yet used by the handshake; once the session is open they move to the
    // reader.
    QByteArray input;
    fakertmp::Dechunker reader;
    fakertmp::Chunker writer;
    SessionRecord rec;
    // Starts at 1 because stream 0 carries the connection's own commands.
    quint32 nextStreamId = 1;
    // Transaction numbers of createStream calls still waiting for releaseStreams.
    QList<double> heldStreams;
    bool reading = true;
};

namespace {

QString dataFile(const QString& name) {
    return qEnvironmentVariable("OZLET_TEST_DATA") + QLatin1Char('/') + name;
}

QByteArray readData(const QString& name) {
    QFile f(dataFile(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether the peer has closed, seen straight on the socket, before Qt's own event says so.
bool peerClosed(QTcpSocket* socket) {
    if (!socket || socket->state() == QAbstractSocket::UnconnectedState)
        return true;
    // A zero timeout makes this a look without waiting. POLLRDHUP also catches a peer that has
    // shut down just its sending side.
    pollfd p{int(socket->socketDescriptor()), POLLRDHUP, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

fakertmp::Message commandMessage(quint32 streamId, const QVariantList& values) {
    fakertmp::Message m;
    m.type = 20;
    m.streamId = streamId;
    // Connection commands go on chunk stream 3 and stream commands on 5.
    m.chunkStream = streamId == 0 ? 3 : 5;
    m.payload = fakeamf::encode(values);
    return m;
}

} // namespace

FakeMediaServer::FakeMediaServer(Tls tls, QObject* parent) : QObject(parent) {
    if (tls == Tls::None) {
        m_server = std::make_unique<QTcpServer>();
    } else {
        const QString stem =
            tls == Tls::Loopback ? QStringLiteral("loopback") : QStringLiteral("other_name");
        auto ssl = std::make_unique<QSslServer>();
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(QSslCertificate(readData(stem + QStringLiteral("_cert.pem"))));
        config.setPrivateKey(QSslKey(readData(stem + QStringLiteral("_key.pem")), QSsl::Rsa));
        // Clients aren't asked for a certificate of their own.
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->setSslConfiguration(config);
        m_server = std::move(ssl);
    }
    // With TLS this signal comes once the encrypted socket is queued, whereas newConnection can
    // fire before the TLS handshake is done and leave accept() with nothing to take.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] { accept(); });
    // Port 0 lets the system pick a free one, which port() then reports. A failed listen shows in
    // isListening().
    m_server->listen(QHostAddress::LocalHost, 0);
}

FakeMediaServer::~FakeMediaServer() {
    for (const auto& s : m_sessions) {
        if (s->client) {
            // abort() emits disconnected at once, which would run clientGoneNow and send notices
            // to other sessions in the middle of the teardown.
            s->client->disconnect(this);
            s->client->abort();
        }
    }
}

QList<QSslCertificate> FakeMediaServer::caCertificates() {
    return QSslCertificate::fromData(readData(QStringLiteral("test_ca.pem")));
}

bool FakeMediaServer::isListening() const {
    return m_server->isListening();
}

quint16 FakeMediaServer::port() const {
    return m_server->serverPort();
}

QString FakeMediaServer::url(const QString& path) const {
    const bool tls = qobject_cast<QSslServer*>(m_server.get()) != nullptr;
    return QStringLiteral("%1://127.0.0.1:%2/%3")
        .arg(tls ? QStringLiteral("rtmps") : QStringLiteral("rtmp"))
        .arg(port())
        .arg(path);
}

const FakeMediaServer::SessionRecord& FakeMediaServer::latest() const {
    // Stands in before the first client comes, so the record getters return defaults instead of
    // needing a check.
    static const SessionRecord none;
    return m_sessions.isEmpty() ? none : m_sessions.last()->rec;
}

FakeMediaServer::Session* FakeMediaServer::latestSession() const {
    return m_sessions.isEmpty() ? nullptr : m_sessions.last().get();
}

const FakeMediaServer::SessionRecord& FakeMediaServer::session(int index) const {
    Q_ASSERT(index >= 0 && index < m_sessions.size());
    return m_sessions.at(index)->rec;
}

QStringList FakeMediaServer::commandNames() const {
    QStringList out;
    for (const auto& c : latest().commands)
        out << c.name;
    return out;
}

QList<quint32> FakeMediaServer::acknowledgements() const {
    QList<quint32> out;
    for (const auto& m : latest().protocol) {
        // An acknowledgement is a four-byte big-endian count: 00 00 10 00 reads as 4096.
        if (m.type == 3 && m.payload.size() == 4)
            out << quint32(m.payload.toHex().toUInt(nullptr, 16));
    }
    return out;
}

QList<quint32> FakeMediaServer::pingResponses() const {
    QList<quint32> out;
    for (const auto& m : latest().protocol) {
        // A ping response is user control event 7 in two bytes, then the four-byte time copied
        // from the ping, six bytes in all.
        if (m.type == 4 && m.payload.size() == 6 && m.payload[0] == 0 && m.payload[1] == 7)
            out << quint32(m.payload.mid(2).toHex().toUInt(nullptr, 16));
    }
    return out;
}

bool FakeMediaServer::clientGone() const {
    const Session* s = latestSession();
    // Also true when no client has come yet.
    return !s || !s->client || s->client->state() == QAbstractSocket::UnconnectedState;
}

int FakeMediaServer::clientChunkSize() const {
    const Session* s = latestSession();
    // 128 is the chunk size RTMP starts with, before a peer announces another.
    return s ? s->reader.chunkSize() : 128;
}

qint64 FakeMediaServer::bytesToWrite() const {
    const Session* s = latestSession();
    return s && s->client ? s->client->bytesToWrite() : 0;
}

void FakeMediaServer::accept() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        auto session = std::make_shared<Session>();
        session->client = socket;
        // The socket would otherwise belong to m_server and be deleted with it.
        socket->setParent(this);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // The handlers can hold a raw pointer because m_sessions owns the session and entries are
        // not removed while the server lives.
        Session* s = session.get();
        m_sessions << session;
        connect(socket, &QTcpSocket::readyRead, this, [this, s] { readClient(*s); });
        connect(socket, &QTcpSocket::disconnected, this, [this, s] { clientGoneNow(*s); });
    }
}

void FakeMediaServer::clientGoneNow(Session& s) {
    // Runs its work once per session. The gone flag is set before the streams are unpublished, so
    // players() already skips this session and the notices go to the others.
    if (s.rec.gone)
        return;
    s.rec.gone = true;
    s.stage = Session::Stage::Closed;
    for (auto& stream : s.rec.streams)
        unpublish(s, stream);
}

void FakeMediaServer::write(Session& s, const QByteArray& bytes) {
    if (!s.client)
        return;
    s.client->write(bytes);
    // Counts bytes handed to the socket, which may still be queued there; bytesToWrite() tells how
    // many.
    s.rec.bytesSent += quint64(bytes.size());
    if (m_recordMessages)
        s.rec.sent += bytes;
}

void FakeMediaServer::writeMessages(Session& s, const QList<Message>& messages,
                                    const QList<int>& headerTypes, bool interleave) {
    write(s, s.writer.chunks(messages, headerTypes, interleave));
}

void FakeMediaServer::closeSession(Session& s) {
    if (s.client)
        s.client->disconnectFromHost();
    s.stage = Session::Stage::Closed;
}

void FakeMediaServer::closeClient() {
    if (Session* s = latestSession())
        closeSession(*s);
}

void FakeMediaServer::closeClient(int session) {
    closeSession(*m_sessions.at(session));
}

void FakeMediaServer::releaseHandshake() {
    m_holdHandshake = false;
    // The client may have sent all it will until it gets S1, so no new readyRead would come; the
    // bytes already taken are handled from here.
    if (Session* s = latestSession())
        readClient(*s);
}

void FakeMediaServer::setReading(bool on) {
    for (const auto& s : m_sessions) {
        s->reading = on;
        // With a one-byte buffer Qt stops draining the system's socket, so TCP flow control in the
        // end blocks the client. Zero means no limit.
        if (s->client)
            s->client->setReadBufferSize(on ? 0 : 1);
    }
    // Bytes that piled up during the pause may bring no new signal, so each session is read by
    // hand, after all of them have been switched back on.
    if (on) {
        for (const auto& s : m_sessions)
            readClient(*s);
    }
}

// The stages are tested one after another, not as alternatives, so a single call can go from C0 to
// the first commands when the client sent them together. Each test waits for a full block and
// leaves a shorter one in s.input for the next call.
void FakeMediaServer::readClient(Session& s) {
    if (!s.client || !s.reading)
        return;
    s.input += s.client->readAll();
    // C0 is one version byte and C1 is 1536 bytes, hence 1537. The check on rec.c0c1 keeps a held
    // session, which is still in this stage, from taking the client's next bytes as a second C0
    // and C1.
    if (s.stage == Session::Stage::C0C1 && s.input.size() >= 1537 && s.rec.c0c1.isEmpty()) {
        s.rec.c0c1 = s.input.left(1537);
        s.input.remove(0, 1537);
        for (const auto& other : m_sessions) {
            // The socket itself is asked as well, because a client that closed just before
            // reconnecting may not have had its disconnected signal delivered yet and would be
            // counted as open.
            if (other.get() != &s && !other->rec.gone && !peerClosed(other->client))
                ++s.rec.othersOpenAtHandshake;
        }
        // Tests for null, not empty, so an empty but non-null script closes the connection without
        // sending anything.
        if (!m_rawSession.isNull()) {
            write(s, m_rawSession);
            closeSession(s);
            return;
        }
        if (m_closeAt == CloseAt::OnC0C1) {
            closeSession(s);
            return;
        }
    }
    // Kept apart from the step above so that a held handshake can resume here on a later call,
    // when C0 and C1 are already recorded.
    if (s.stage == Session::Stage::C0C1 && !s.rec.c0c1.isEmpty() && s.rec.s1.isEmpty()) {
        if (m_holdHandshake)
            return;
        QByteArray s1 = fakertmp::u32(quint32(QDateTime::currentMSecsSinceEpoch() & 0xFFFF));
        s1 += QByteArray(4, '\0'); // a zero version: the plain handshake
        // After the eight bytes of time and version, 382 random four-byte values fill S1 up to
        // 1536.
        while (s1.size() < 1536)
            s1 += fakertmp::u32(QRandomGenerator::global()->generate());
        s.rec.s1 = s1;
        // The version byte in front is S0.
        write(s, char(m_version) + s1);
        if (m_closeAt == CloseAt::AfterS1) {
            closeSession(s);
            return;
        }
        write(s, s.rec.c0c1.mid(1)); // S2 echoes C1
        s.stage = Session::Stage::C2;
    }
    if (s.stage == Session::Stage::C2 && s.input.size() >= 1536) {
        s.rec.c2 = s.input.left(1536);
        s.input.remove(0, 1536);
        // Anything after C2 stays in s.input and is read as chunks below, since a client may send
        // its connect right behind C2.
        s.stage = Session::Stage::Open;
        openSession(s);
    }
    if (s.stage != Session::Stage::Open || s.input.isEmpty())
        return;
    QList<Message> messages;
    // The reader takes all the bytes and is kept per session, so a message may span several calls.
    // Messages it delivered before a failure are still handled.
    if (!s.reader.feed(std::exchange(s.input, QByteArray()), messages))
        s.rec.readFailed = true;
    for (const auto& m : messages) {
        onMessage(s, m);
        // A message can close the session, as connect does with CloseAt::OnConnect; the messages
        // behind it are then dropped.
        if (s.stage != Session::Stage::Open)
            return;
    }
}

void FakeMediaServer::openSession(Session& s) {
    // The announcement must go out in the old chunk size, because the client applies the new one
    // to what follows it. Switching the writer first would break that order.
    writeMessages(s, {fakertmp::control(1, fakertmp::u32(quint32(m_chunkSize)))});
    s.writer.setChunkSize(m_chunkSize);
}

void FakeMediaServer::onMessage(Session& s, const Message& m) {
    // Types 1 to 6 are protocol control and user control messages; they are recorded and not
    // passed on to commands or players.
    if (m.type >= 1 && m.type <= 6) {
        s.rec.protocol << m;
        // Set Buffer Length: event 3, the stream id, the milliseconds.
        if (m.type == 4 && m.payload.size() == 10 && m.payload[0] == 0 && m.payload[1] == 3) {
            // The ten bytes are two of event, four of stream id and four of time: 00 03, 00 00 00
            // 01, 00 00 0B B8 means 3000 ms for stream 1. Indexing the map creates the record if
            // the id is new.
            const quint32 id = quint32(m.payload.mid(2, 4).toHex().toUInt(nullptr, 16));
            s.rec.streams[id].id = id;
            s.rec.streams[id].bufferLengths
                << quint32(m.payload.mid(6).toHex().toUInt(nullptr, 16));
        }
        return;
    }
    // Type 17 is the AMF3 form of a command. A leading zero byte means that plain AMF0 values
    // follow, so it is skipped and the rest is decoded like type 20.
    if (m.type == 20 || (m.type == 17 && !m.payload.isEmpty() && m.payload[0] == 0)) {
        const auto values = fakeamf::decode(m.type == 20 ? m.payload : m.payload.mid(1));
        if (!values) {
            s.rec.readFailed = true;
            return;
        }
        onCommand(s, m, *values);
        return;
    }
    // Counted even when recording is off, so long runs can be measured without keeping their
    // payloads.
    s.rec.messageBytes += quint64(m.payload.size());
    if (m_recordMessages)
        s.rec.messages << m;
    // Messages on stream 0 or on an unknown stream are counted and perhaps recorded, but have no
    // publisher to relay them for.
    if (m.streamId == 0 || !s.rec.streams.contains(m.streamId))
        return;
    StreamRecord& stream = s.rec.streams[m.streamId];
    if (m_recordMessages) {
        if (m.type == 18)
            stream.data << m;
        else
            stream.media << m;
    }
    if (!stream.published.isNull() && !stream.deleted)
        relay(s, m, stream.published);
}

void FakeMediaServer::onCommand(Session& s, const Message& m, const QVariantList& values) {
    Command c;
    c.streamId = m.streamId;
    // value() gives an empty default for a position that isn't there, so a short command is still
    // recorded.
    c.name = values.value(0).toString();
    c.transaction = values.value(1).toDouble();
    c.commandObject = values.value(2);
    c.args = values.mid(3);
    s.rec.commands << c;
    // Just the first connect is answered this way; a repeated one goes on to the checks below like
    // any other call.
    if (c.name == QLatin1String("connect") && !s.rec.connectSeen) {
        s.rec.connectSeen = true;
        s.rec.connectObject = c.commandObject.value<FakeAmfObject>();
        s.rec.connectArgs = c.args;
        if (m_closeAt == CloseAt::OnConnect) {
            closeSession(s);
            return;
        }
        answerConnect(s);
        return;
    }
    // deleteStream arrives on stream 0 and names its target in the arguments, so it is picked out
    // by name.
    if (c.streamId != 0 || c.name == QLatin1String("deleteStream")) {
        onStreamCommand(s, c);
        return;
    }
    // Transaction 0 means the caller expects no reply.
    if (c.name == QLatin1String("createStream") && c.transaction != 0) {
        if (m_holdStreams)
            s.heldStreams << c.transaction;
        else
            answerCreateStream(s, c.transaction);
        return;
    }
    const auto answer = m_callAnswers.constFind(c.name);
    if (answer != m_callAnswers.constEnd() && c.transaction != 0) {
        // The stored flag picks the error form. A call with transaction 4 and the argument "a" set
        // to succeed is answered with "_result", 4, null, "a".
        QVariantList reply{*answer ? QStringLiteral("_error") : QStringLiteral("_result"),
                           c.transaction, fakeamf::null()};
        reply += c.args;
        writeMessages(s, {commandMessage(m.streamId, reply)});
    }
}

void FakeMediaServer::answerCreateStream(Session& s, double transaction) {
    bool holds = false;
    for (const auto& st : s.rec.streams)
        holds = holds || !st.deleted;
    if (m_refuseStreams || (m_refuseSecondStream && holds)) {
        writeMessages(s, {commandMessage(0, {QStringLiteral("_error"), transaction, fakeamf::null(),
                                             fakeamf::object({{QStringLiteral("level"),
                                                               QStringLiteral("error")}})})});
        return;
    }
    // In one-stream mode the same record comes back under id 1, so the deleted flag has to be
    // cleared before the stream can be used again.
    const quint32 id = m_oneStreamPerSession ? 1 : s.nextStreamId++;
    s.rec.streams[id].id = id;
    s.rec.streams[id].deleted = false;
    writeMessages(s, {commandMessage(0, {QStringLiteral("_result"), transaction, fakeamf::null(),
                                         double(id)})});
}

void FakeMediaServer::releaseStreams() {
    m_holdStreams = false;
    for (const auto& s : m_sessions) {
        // The list is emptied as it is taken, so a second release does not answer the same call
        // twice.
        for (double transaction : std::exchange(s->heldStreams, {}))
            answerCreateStream(*s, transaction);
    }
}

void FakeMediaServer::onStreamCommand(Session& s, const Command& c) {
    const bool deleting = c.name == QLatin1String("deleteStream");
    const quint32 id = deleting ? quint32(c.args.value(0).toDouble()) : c.streamId;
    StreamRecord& stream = s.rec.streams[id];
    stream.id = id;
    // Logged before the deleted check, so commands sent to a deleted stream still show in its
    // record though they have no effect.
    stream.commands << c;
    if (stream.deleted)
        return;
    const QString name = c.args.value(0).toString();
    const bool joining = c.name == QLatin1String("publish") || c.name == QLatin1String("play");
    if (joining && m_oneStreamPerSession) {
        for (const auto& st : s.rec.streams) {
            // Looks at every stream of the session, including this one. closeStream clears both
            // names, after which a new publish or play is accepted.
            if (!st.deleted && (!st.published.isNull() || !st.played.isNull()))
                return; // already publishing or playing: nothing happens
        }
    }
    if (c.name == QLatin1String("publish")) {
        for (const auto& other : m_sessions) {
            for (const auto& st : other->rec.streams) {
                // A name has one publisher across all sessions. The stream's own name counts too,
                // so publishing it twice without a close also gets BadName.
                if (!st.deleted && st.published == name && !other->rec.gone) {
                    status(s, id, QStringLiteral("NetStream.Publish.BadName"));
                    return;
                }
            }
        }
        stream.published = name;
        status(s, id, QStringLiteral("NetStream.Publish.Start"));
        if (m_autoNotify)
            notifyPlayers(name, QStringLiteral("NetStream.Play.PublishNotify"));
    } else if (c.name == QLatin1String("play")) {
        stream.played = name;
        // User control event 0, Stream Begin, for this stream id.
        writeMessages(s, {fakertmp::control(4, QByteArray(2, '\0') + fakertmp::u32(id))});
        status(s, id, QStringLiteral("NetStream.Play.Reset"));
        status(s, id, QStringLiteral("NetStream.Play.Start"));
        // A player that joins late missed the notice sent at publish time, so it gets its own
        // here. One that comes first is told by the publish branch instead.
        bool live = false;
        for (const auto& other : m_sessions) {
            for (const auto& st : other->rec.streams)
                live = live || (!st.deleted && !other->rec.gone && st.published == name);
        }
        if (live && m_autoNotify)
            status(s, id, QStringLiteral("NetStream.Play.PublishNotify"));
    } else if (c.name == QLatin1String("closeStream") || deleting) {
        // Unpublishing comes first, while this stream's played name is still set, so a stream that
        // plays its own name also hears the end. closeStream leaves the stream open for another
        // publish or play.
        unpublish(s, stream);
        stream.played = QString();
        stream.deleted = deleting;
    }
}

void FakeMediaServer::unpublish(Session& s, StreamRecord& stream) {
    Q_UNUSED(s);
    if (stream.published.isNull())
        return;
    // The name is taken out before anyone is told, so closeStream followed by deleteStream gives
    // players one UnpublishNotify.
    const QString name = std::exchange(stream.published, QString());
    if (m_autoNotify)
        notifyPlayers(name, QStringLiteral("NetStream.Play.UnpublishNotify"));
}

QList<FakeMediaServer::Player> FakeMediaServer::players(const QString& name) const {
    QList<Player> out;
    for (const auto& s : m_sessions) {
        if (s->rec.gone || s->stage != Session::Stage::Open)
            continue;
        for (const auto& st : s->rec.streams) {
            // The null check is needed because Qt treats a null string as equal to an empty one,
            // and an idle stream would match an empty name.
            if (!st.deleted && !st.played.isNull() && st.played == name)
                out << Player{s.get(), st.id};
        }
    }
    return out;
}

void FakeMediaServer::relay(Session& from, const Message& m, const QString& name) {
    Q_UNUSED(from);
    for (const Player& p : players(name)) {
        Message copy = m;
        copy.streamId = p.streamId;
        // Audio (type 8) goes on chunk stream 4, video (type 9) on 6 and the rest on 5. The
        // player's stream id replaces the publisher's; the rest of the message is copied
        // unchanged.
        copy.chunkStream = m.type == 8 ? 4 : m.type == 9 ? 6 : 5;
        writeMessages(*p.session, {copy});
    }
}

void FakeMediaServer::notifyPlayers(const QString& name, const QString& code) {
    for (const Player& p : players(name))
        status(*p.session, p.streamId, code);
}

void FakeMediaServer::sendStatus(int session, quint32 streamId, const QString& code) {
    status(*m_sessions.at(session), streamId, code);
}

void FakeMediaServer::status(Session& s, quint32 streamId, const QString& code) {
    using fakeamf::object;
    writeMessages(
        s, {commandMessage(streamId,
                           {QStringLiteral("onStatus"), 0.0, fakeamf::null(),
                            object({{QStringLiteral("level"), QStringLiteral("status")},
                                    {QStringLiteral("code"), code},
                                    {QStringLiteral("description"), QStringLiteral("")}})})});
}

void FakeMediaServer::answerConnect(Session& s) {
    using fakeamf::object;
    Message answer;
    answer.type = 20;
    // The session stays open without a reply, which lets a test watch the client's timeout.
    if (m_answer == Answer::Silent)
        return;
    if (m_answer == Answer::Reject) {
        // The reply names transaction 1, the number RTMP gives to connect. Rejecting does not
        // close the connection.
        answer.payload = fakeamf::encode(
            {QStringLiteral("_error"), 1.0, fakeamf::null(),
             object({{QStringLiteral("level"), QStringLiteral("error")},
                     {QStringLiteral("code"), QStringLiteral("NetConnection.Connect.Rejected")},
                     {QStringLiteral("description"), QStringLiteral("Connection failed.")}})});
        writeMessages(s, {answer});
        return;
    }
    answer.payload = fakeamf::encode(
        {QStringLiteral("_result"), 1.0,
         object({{QStringLiteral("fmsVer"), QStringLiteral("FMS/3,5,7,7009")},
                 {QStringLiteral("capabilities"), 31.0},
                 {QStringLiteral("mode"), 1.0}}),
         object({{QStringLiteral("level"), QStringLiteral("status")},
                 {QStringLiteral("code"), QStringLiteral("NetConnection.Connect.Success")},
                 {QStringLiteral("description"), QStringLiteral("Connection succeeded.")},
                 {QStringLiteral("objectEncoding"), 0.0}})});
    QByteArray bandwidth = fakertmp::u32(m_peerBandwidth.first);
    // The limit type is a single byte after the four-byte size.
    bandwidth += char(m_peerBandwidth.second);
    writeMessages(s,
                  {fakertmp::control(5, fakertmp::u32(m_window)), fakertmp::control(6, bandwidth),
                   fakertmp::control(4, QByteArray(2, '\0') + fakertmp::u32(0)), answer});
    if (m_closeAt == CloseAt::AfterAnswer)
        closeSession(s);
}

void FakeMediaServer::send(const QList<Message>& messages, const QList<int>& headerTypes,
                           bool interleave) {
    if (Session* s = latestSession())
        writeMessages(*s, messages, headerTypes, interleave);
}

void FakeMediaServer::sendCommand(const QString& name, double transaction, const QVariantList& args,
                                  quint32 streamId) {
    Message m;
    m.type = 20;
    m.streamId = streamId;
    QVariantList values{name, transaction, fakeamf::null()};
    values += args;
    m.payload = fakeamf::encode(values);
    send({m});
}

void FakeMediaServer::sendPing(quint32 time) {
    // Event 6 is the ping request; the client's reply shows up in pingResponses().
    send({fakertmp::control(4, QByteArray::fromHex("0006") + fakertmp::u32(time))});
}

void FakeMediaServer::sendRaw(const QByteArray& bytes) {
    // Skips the chunk writer, so the bytes must already be framed as the test wants the client to
    // see them.
    if (Session* s = latestSession())
        write(*s, bytes);
}

} // namespace ozlet::test
