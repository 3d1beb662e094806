#include "fake_media_server.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimeZone>

namespace ozlet::test {

QVariant FakeAmfObject::value(const QString& name) const {
    for (const auto& p : properties) {
        if (p.first == name)
            return p.second;
    }
    return QVariant();
}

QStringList FakeAmfObject::names() const {
    QStringList out;
    for (const auto& p : properties)
        out << p.first;
    return out;
}

namespace fakeamf {

QVariant null() {
    return QVariant::fromValue(nullptr);
}

bool isNull(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<std::nullptr_t>();
}

QVariant object(const QList<QPair<QString, QVariant>>& properties) {
    FakeAmfObject o;
    o.properties = properties;
    return QVariant::fromValue(o);
}

namespace {

void putText(QDataStream& out, const QString& text, bool longForm) {
    const QByteArray utf8 = text.toUtf8();
    if (longForm)
        out << quint32(utf8.size());
    else
        out << quint16(utf8.size());
    out.writeRawData(utf8.constData(), int(utf8.size()));
}

void put(QDataStream& out, const QVariant& v) {
    const QMetaType t = v.metaType();
    if (!v.isValid()) {
        out << quint8(0x06);
    } else if (t == QMetaType::fromType<std::nullptr_t>()) {
        out << quint8(0x05);
    } else if (t == QMetaType::fromType<bool>()) {
        out << quint8(0x01) << quint8(v.toBool() ? 1 : 0);
    } else if (t == QMetaType::fromType<QString>()) {
        const bool longForm = v.toString().toUtf8().size() > 0xFFFF;
        out << quint8(longForm ? 0x0C : 0x02);
        putText(out, v.toString(), longForm);
    } else if (t == QMetaType::fromType<QDateTime>()) {
        out << quint8(0x0B) << double(v.toDateTime().toMSecsSinceEpoch()) << qint16(0);
    } else if (t == QMetaType::fromType<QVariantList>()) {
        const QVariantList items = v.toList();
        out << quint8(0x0A) << quint32(items.size());
        for (const auto& item : items)
            put(out, item);
    } else if (t == QMetaType::fromType<FakeAmfObject>()) {
        const auto o = v.value<FakeAmfObject>();
        if (!o.className.isNull()) {
            out << quint8(0x10);
            putText(out, o.className, false);
        } else if (o.ecmaArray) {
            out << quint8(0x08) << quint32(o.properties.size());
        } else {
            out << quint8(0x03);
        }
        for (const auto& p : o.properties) {
            putText(out, p.first, false);
            put(out, p.second);
        }
        out << quint16(0) << quint8(0x09);
    } else {
        out << quint8(0x00) << v.toDouble();
    }
}

bool readText(QDataStream& in, quint32 length, QString& out) {
    if (qint64(length) > in.device()->bytesAvailable())
        return false;
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    if (in.readRawData(bytes.data(), int(length)) != int(length))
        return false;
    out = QString::fromUtf8(bytes);
    return true;
}

bool readProperties(QDataStream& in, int depth, FakeAmfObject& o);

std::optional<QVariant> get(QDataStream& in, int depth) {
    if (depth > 64 || in.atEnd())
        return std::nullopt;
    quint8 marker = 0;
    in >> marker;
    switch (marker) {
    case 0x00: {
        double d = 0;
        in >> d;
        return in.status() == QDataStream::Ok ? std::optional<QVariant>(d) : std::nullopt;
    }
    case 0x01: {
        quint8 b = 0;
        in >> b;
        return in.status() == QDataStream::Ok ? std::optional<QVariant>(b != 0) : std::nullopt;
    }
    case 0x02:
    case 0x0C:
    case 0x0F: {
        quint32 length = 0;
        if (marker == 0x02) {
            quint16 n = 0;
            in >> n;
            length = n;
        } else {
            in >> length;
        }
        QString text;
        if (in.status() != QDataStream::Ok || !readText(in, length, text))
            return std::nullopt;
        return QVariant(text);
    }
    case 0x05:
        return null();
    case 0x06:
        return QVariant();
    case 0x0B: {
        double ms = 0;
        qint16 zone = 0;
        in >> ms >> zone;
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        return QVariant(QDateTime::fromMSecsSinceEpoch(qint64(ms), QTimeZone::utc()));
    }
    case 0x0A: {
        quint32 count = 0;
        in >> count;
        if (in.status() != QDataStream::Ok || qint64(count) > in.device()->bytesAvailable())
            return std::nullopt;
        QVariantList items;
        for (quint32 i = 0; i < count; ++i) {
            auto item = get(in, depth + 1);
            if (!item)
                return std::nullopt;
            items << *item;
        }
        return QVariant(items);
    }
    case 0x03:
    case 0x08:
    case 0x10: {
        FakeAmfObject o;
        if (marker == 0x10) {
            quint16 n = 0;
            in >> n;
            if (in.status() != QDataStream::Ok || !readText(in, n, o.className))
                return std::nullopt;
        } else if (marker == 0x08) {
            quint32 hint = 0;
            in >> hint;
            o.ecmaArray = true;
        }
        if (in.status() != QDataStream::Ok || !readProperties(in, depth + 1, o))
            return std::nullopt;
        return QVariant::fromValue(o);
    }
    default:
        return std::nullopt;
    }
}

bool readProperties(QDataStream& in, int depth, FakeAmfObject& o) {
    for (;;) {
        quint16 n = 0;
        in >> n;
        QString name;
        if (in.status() != QDataStream::Ok || !readText(in, n, name))
            return false;
        if (n == 0) {
            // Either the end marker or a property with an empty name.
            const QByteArray next = in.device()->peek(1);
            if (next.size() == 1 && next[0] == 0x09) {
                in.skipRawData(1);
                return true;
            }
        }
        auto v = get(in, depth);
        if (!v)
            return false;
        o.properties.append({name, *v});
    }
}

} // namespace

QByteArray encode(const QVariantList& values) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (const auto& v : values)
        put(out, v);
    return bytes;
}

std::optional<QVariantList> decode(const QByteArray& bytes) {
    QDataStream in(bytes);
    QVariantList values;
    while (!in.atEnd()) {
        auto v = get(in, 0);
        if (!v)
            return std::nullopt;
        values << *v;
    }
    return values;
}

} // namespace fakeamf

namespace fakertmp {

QByteArray u32(quint32 v) {
    QByteArray b;
    QDataStream(&b, QIODevice::WriteOnly) << v;
    return b;
}

Message control(quint8 type, const QByteArray& payload) {
    Message m;
    m.type = type;
    m.chunkStream = 2;
    m.payload = payload;
    return m;
}

namespace {

QByteArray basicHeader(int fmt, quint32 csid) {
    QByteArray b;
    if (csid < 64) {
        b.append(char((fmt << 6) | int(csid)));
    } else if (csid < 320) {
        b.append(char(fmt << 6));
        b.append(char(csid - 64));
    } else {
        b.append(char((fmt << 6) | 1));
        b.append(char((csid - 64) % 256));
        b.append(char((csid - 64) / 256));
    }
    return b;
}

QByteArray u24(quint32 v) {
    return u32(v).mid(1);
}

} // namespace

QByteArray Chunker::chunks(const QList<Message>& messages, const QList<int>& headerTypes,
                           bool interleave) {
    struct Plan {
        QByteArray first; // the whole header of the first chunk
        QByteArray next;  // the header of every other chunk
        const QByteArray* payload;
        qsizetype chunks;
    };
    QList<Plan> plans;
    qsizetype total = 0;
    for (int i = 0; i < messages.size(); ++i) {
        const Message& m = messages[i];
        const int fmt = headerTypes.value(i, 0);
        const quint32 field =
            fmt == 0 ? m.timestamp : m.timestamp - m_lastTime.value(m.chunkStream);
        m_lastTime[m.chunkStream] = m.timestamp;
        const bool extended = field >= 0xFFFFFF;
        Plan plan;
        plan.first = basicHeader(fmt, m.chunkStream);
        if (fmt < 3)
            plan.first += u24(extended ? 0xFFFFFF : field);
        if (fmt < 2) {
            plan.first += u24(quint32(m.payload.size()));
            plan.first += char(m.type);
        }
        if (fmt == 0) {
            const quint32 id = m.streamId;
            plan.first += char(id & 0xFF);
            plan.first += char((id >> 8) & 0xFF);
            plan.first += char((id >> 16) & 0xFF);
            plan.first += char(id >> 24);
        }
        const QByteArray ext = extended ? u32(field) : QByteArray();
        plan.first += ext;
        plan.next = basicHeader(3, m.chunkStream) + ext;
        plan.payload = &m.payload;
        plan.chunks = qMax<qsizetype>(1, (m.payload.size() + m_chunkSize - 1) / m_chunkSize);
        total += plan.first.size() + m.payload.size() + plan.chunks * plan.next.size();
        plans << plan;
    }
    QByteArray out;
    out.reserve(total);
    const auto put = [&](const Plan& plan, qsizetype k) {
        out += k == 0 ? plan.first : plan.next;
        const qsizetype pos = k * m_chunkSize;
        out.append(plan.payload->constData() + pos,
                   qMin<qsizetype>(m_chunkSize, plan.payload->size() - pos));
    };
    if (!interleave) {
        for (const auto& plan : plans)
            for (qsizetype k = 0; k < plan.chunks; ++k)
                put(plan, k);
        return out;
    }
    for (qsizetype round = 0;; ++round) {
        bool any = false;
        for (const auto& plan : plans) {
            if (round < plan.chunks) {
                put(plan, round);
                any = true;
            }
        }
        if (!any)
            return out;
    }
}

bool Dechunker::feed(const QByteArray& bytes, QList<Message>& out) {
    m_buffer += bytes;
    qsizetype base = 0; // start of the chunk being read
    const auto at = [&](qsizetype i) { return quint8(m_buffer[base + i]); };
    const auto be = [&](qsizetype i, int n) {
        quint32 v = 0;
        for (int k = 0; k < n; ++k)
            v = (v << 8) | at(i + k);
        return v;
    };
    const auto finish = [&](bool ok) {
        m_buffer.remove(0, base);
        return ok;
    };
    for (;;) {
        const qsizetype left = m_buffer.size() - base;
        if (left < 1)
            return finish(true);
        const int fmt = at(0) >> 6;
        quint32 csid = at(0) & 0x3F;
        qsizetype pos = 1;
        if (csid == 0) {
            if (left < 2)
                return finish(true);
            csid = 64 + at(1);
            pos = 2;
        } else if (csid == 1) {
            if (left < 3)
                return finish(true);
            csid = 64 + at(1) + 256 * at(2);
            pos = 3;
        }
        if (fmt != 0 && !m_tracks.contains(csid))
            return finish(false);
        Track& t = m_tracks[csid];
        const int fields = fmt == 0 ? 11 : fmt == 1 ? 7 : fmt == 2 ? 3 : 0;
        if (left < pos + fields)
            return finish(true);
        quint32 field = fields ? be(pos, 3) : 0;
        const bool extended = fields ? field == 0xFFFFFF : t.extended;
        const qsizetype start = pos + fields + (extended ? 4 : 0);
        if (left < start)
            return finish(true);
        if (extended)
            field = be(pos + fields, 4);
        if (t.open && fmt != 3)
            return finish(false);
        const quint32 length = t.open || fmt >= 2 ? t.length : be(pos + 3, 3);
        const qsizetype have = t.open ? t.body.size() : 0;
        const qsizetype n = qMin<qsizetype>(m_chunkSize, qsizetype(length) - have);
        if (left < start + n)
            return finish(true);
        if (!t.open) {
            if (fmt == 0) {
                t.header.timestamp = field;
                t.delta = field;
                t.header.streamId = at(pos + 7) | (at(pos + 8) << 8) | (at(pos + 9) << 16) |
                                    (quint32(at(pos + 10)) << 24);
            } else if (fmt == 3) {
                if (extended)
                    t.delta = field;
                t.header.timestamp += t.delta;
            } else {
                t.delta = field;
                t.header.timestamp += field;
            }
            if (fmt <= 1) {
                t.length = length;
                t.header.type = at(pos + 6);
            }
            if (fmt < 3)
                t.extended = extended;
            t.header.chunkStream = csid;
            t.body.clear();
            t.open = true;
        }
        t.body.append(m_buffer.constData() + base + start, n);
        base += start + n;
        if (t.body.size() == qsizetype(t.length)) {
            Message m = t.header;
            m.payload = std::exchange(t.body, QByteArray());
            t.open = false;
            if (m.type == 1 && m.payload.size() == 4)
                m_chunkSize = int(m.payload.toHex().toUInt(nullptr, 16) & 0x7FFFFFFF);
            out << m;
        }
    }
}

} // namespace fakertmp

namespace {

QString dataFile(const QString& name) {
    return qEnvironmentVariable("OZLET_TEST_DATA") + QLatin1Char('/') + name;
}

QByteArray readData(const QString& name) {
    QFile f(dataFile(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->setSslConfiguration(config);
        m_server = std::move(ssl);
    }
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] { accept(); });
    m_server->listen(QHostAddress::LocalHost, 0);
}

FakeMediaServer::~FakeMediaServer() {
    if (m_client)
        m_client->abort();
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

QStringList FakeMediaServer::commandNames() const {
    QStringList out;
    for (const auto& c : m_commands)
        out << c.name;
    return out;
}

QList<quint32> FakeMediaServer::acknowledgements() const {
    QList<quint32> out;
    for (const auto& m : m_protocol) {
        if (m.type == 3 && m.payload.size() == 4)
            out << quint32(m.payload.toHex().toUInt(nullptr, 16));
    }
    return out;
}

QList<quint32> FakeMediaServer::pingResponses() const {
    QList<quint32> out;
    for (const auto& m : m_protocol) {
        if (m.type == 4 && m.payload.size() == 6 && m.payload[0] == 0 && m.payload[1] == 7)
            out << quint32(m.payload.mid(2).toHex().toUInt(nullptr, 16));
    }
    return out;
}

bool FakeMediaServer::clientGone() const {
    return !m_client || m_client->state() == QAbstractSocket::UnconnectedState;
}

qint64 FakeMediaServer::bytesToWrite() const {
    return m_client ? m_client->bytesToWrite() : 0;
}

void FakeMediaServer::accept() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        if (m_client) {
            m_client->disconnect(this);
            m_client->abort();
            m_client->deleteLater();
        }
        m_client = socket;
        socket->setParent(this);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        ++m_sessionCount;
        m_stage = Stage::C0C1;
        m_input.clear();
        m_reader = fakertmp::Dechunker();
        m_writer = fakertmp::Chunker();
        m_c0c1.clear();
        m_c2.clear();
        m_s1.clear();
        m_connectSeen = false;
        m_connectObject = FakeAmfObject();
        m_connectArgs.clear();
        m_commands.clear();
        m_protocol.clear();
        m_messages.clear();
        m_messageBytes = 0;
        m_bytesSent = 0;
        m_sent.clear();
        m_readFailed = false;
        connect(socket, &QTcpSocket::readyRead, this, [this] { readClient(); });
    }
}

void FakeMediaServer::write(const QByteArray& bytes) {
    if (!m_client)
        return;
    m_client->write(bytes);
    m_bytesSent += quint64(bytes.size());
    if (m_recordMessages)
        m_sent += bytes;
}

void FakeMediaServer::writeMessages(const QList<Message>& messages, const QList<int>& headerTypes,
                                    bool interleave) {
    write(m_writer.chunks(messages, headerTypes, interleave));
}

void FakeMediaServer::closeClient() {
    if (m_client)
        m_client->disconnectFromHost();
    m_stage = Stage::Closed;
}

void FakeMediaServer::readClient() {
    if (!m_client)
        return;
    m_input += m_client->readAll();
    if (m_stage == Stage::C0C1 && m_input.size() >= 1537 && m_c0c1.isEmpty()) {
        m_c0c1 = m_input.left(1537);
        m_input.remove(0, 1537);
        if (!m_rawSession.isNull()) {
            write(m_rawSession);
            closeClient();
            return;
        }
        if (m_closeAt == CloseAt::OnC0C1) {
            closeClient();
            return;
        }
        if (m_holdHandshake)
            return;
        QByteArray s1 = fakertmp::u32(quint32(QDateTime::currentMSecsSinceEpoch() & 0xFFFF));
        s1 += QByteArray(4, '\0'); // a zero version: the plain handshake
        while (s1.size() < 1536)
            s1 += fakertmp::u32(QRandomGenerator::global()->generate());
        m_s1 = s1;
        write(char(m_version) + s1);
        if (m_closeAt == CloseAt::AfterS1) {
            closeClient();
            return;
        }
        write(m_c0c1.mid(1)); // S2 echoes C1
        m_stage = Stage::C2;
    }
    if (m_stage == Stage::C2 && m_input.size() >= 1536) {
        m_c2 = m_input.left(1536);
        m_input.remove(0, 1536);
        m_stage = Stage::Open;
        openSession();
    }
    if (m_stage != Stage::Open || m_input.isEmpty())
        return;
    QList<Message> messages;
    if (!m_reader.feed(std::exchange(m_input, QByteArray()), messages))
        m_readFailed = true;
    for (const auto& m : messages) {
        onMessage(m);
        if (m_stage != Stage::Open)
            return;
    }
}

void FakeMediaServer::openSession() {
    writeMessages({fakertmp::control(1, fakertmp::u32(quint32(m_chunkSize)))});
    m_writer.setChunkSize(m_chunkSize);
}

void FakeMediaServer::onMessage(const Message& m) {
    if (m.type >= 1 && m.type <= 6) {
        m_protocol << m;
        return;
    }
    if (m.type == 20 || (m.type == 17 && !m.payload.isEmpty() && m.payload[0] == 0)) {
        const auto values = fakeamf::decode(m.type == 20 ? m.payload : m.payload.mid(1));
        if (!values) {
            m_readFailed = true;
            return;
        }
        onCommand(m, *values);
        return;
    }
    m_messageBytes += quint64(m.payload.size());
    if (m_recordMessages)
        m_messages << m;
}

void FakeMediaServer::onCommand(const Message& m, const QVariantList& values) {
    Command c;
    c.streamId = m.streamId;
    c.name = values.value(0).toString();
    c.transaction = values.value(1).toDouble();
    c.commandObject = values.value(2);
    c.args = values.mid(3);
    m_commands << c;
    if (c.name == QLatin1String("connect") && !m_connectSeen) {
        m_connectSeen = true;
        m_connectObject = c.commandObject.value<FakeAmfObject>();
        m_connectArgs = c.args;
        if (m_closeAt == CloseAt::OnConnect) {
            closeClient();
            return;
        }
        answerConnect();
        return;
    }
    const auto answer = m_callAnswers.constFind(c.name);
    if (answer != m_callAnswers.constEnd() && c.transaction != 0) {
        QVariantList reply{*answer ? QStringLiteral("_error") : QStringLiteral("_result"),
                           c.transaction, fakeamf::null()};
        reply += c.args;
        Message out;
        out.type = 20;
        out.streamId = m.streamId;
        out.payload = fakeamf::encode(reply);
        writeMessages({out});
    }
}

void FakeMediaServer::answerConnect() {
    using fakeamf::object;
    Message answer;
    answer.type = 20;
    if (m_answer == Answer::Silent)
        return;
    if (m_answer == Answer::Reject) {
        answer.payload = fakeamf::encode(
            {QStringLiteral("_error"), 1.0, fakeamf::null(),
             object({{QStringLiteral("level"), QStringLiteral("error")},
                     {QStringLiteral("code"), QStringLiteral("NetConnection.Connect.Rejected")},
                     {QStringLiteral("description"), QStringLiteral("Connection failed.")}})});
        writeMessages({answer});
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
    bandwidth += char(m_peerBandwidth.second);
    writeMessages({fakertmp::control(5, fakertmp::u32(m_window)), fakertmp::control(6, bandwidth),
                   fakertmp::control(4, QByteArray(2, '\0') + fakertmp::u32(0)), answer});
    if (m_closeAt == CloseAt::AfterAnswer)
        closeClient();
}

void FakeMediaServer::send(const QList<Message>& messages, const QList<int>& headerTypes,
                           bool interleave) {
    writeMessages(messages, headerTypes, interleave);
}

void FakeMediaServer::sendCommand(const QString& name, double transaction, const QVariantList& args,
                                  quint32 streamId) {
    Message m;
    m.type = 20;
    m.streamId = streamId;
    QVariantList values{name, transaction, fakeamf::null()};
    values += args;
    m.payload = fakeamf::encode(values);
    writeMessages({m});
}

void FakeMediaServer::sendPing(quint32 time) {
    writeMessages({fakertmp::control(4, QByteArray::fromHex("0006") + fakertmp::u32(time))});
}

void FakeMediaServer::sendRaw(const QByteArray& bytes) {
    write(bytes);
}

} // namespace ozlet::test
