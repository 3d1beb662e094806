#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace ozlet::test {

// An AMF0 object (plain, ECMA array or typed) as the fake media server reads and writes it.
struct FakeAmfObject {
    QList<QPair<QString, QVariant>> properties;
    QString className; // typed objects only
    bool ecmaArray = false;

    QVariant value(const QString& name) const; // invalid when absent
    QStringList names() const;
    bool operator==(const FakeAmfObject& o) const = default;
};

// The fake media server's own wire code, kept apart from the client's so that each checks the
// other. AMF0 values are QVariants: double, bool, QString, FakeAmfObject, QVariantList (strict
// array), QDateTime (date), fakeamf::null(), and an invalid QVariant for undefined.
namespace fakeamf {
QVariant null();
bool isNull(const QVariant& v);
QVariant object(const QList<QPair<QString, QVariant>>& properties);
QByteArray encode(const QVariantList& values);
// Nothing when the bytes do not read as AMF0 to their end.
std::optional<QVariantList> decode(const QByteArray& bytes);
} // namespace fakeamf

namespace fakertmp {

struct Message {
    quint8 type = 0;
    quint32 streamId = 0;
    quint32 timestamp = 0;
    quint32 chunkStream = 3;
    QByteArray payload;
};

// Chunks of one or more messages. Each message starts with the header type in `headerTypes`
// (0 when missing) and continues with type-3 chunks; with `interleave` the chunks of the
// messages alternate. Deltas are taken from the message sent before on the same chunk stream.
class Chunker {
public:
    explicit Chunker(int chunkSize = 128) : m_chunkSize(chunkSize) {}
    void setChunkSize(int size) { m_chunkSize = size; }
    int chunkSize() const { return m_chunkSize; }
    QByteArray chunks(const QList<Message>& messages, const QList<int>& headerTypes = {},
                      bool interleave = false);

private:
    int m_chunkSize;
    QHash<quint32, quint32> m_lastTime;
};

// Reads chunks back into messages; the peer's Set Chunk Size is applied on the way.
class Dechunker {
public:
    // False on anything it cannot follow.
    bool feed(const QByteArray& bytes, QList<Message>& out);
    int chunkSize() const { return m_chunkSize; }

private:
    struct Track {
        Message header;
        quint32 length = 0;
        quint32 delta = 0;
        bool extended = false;
        QByteArray body;
        bool open = false;
    };
    QByteArray m_buffer;
    QHash<quint32, Track> m_tracks;
    int m_chunkSize = 128;
};

QByteArray u32(quint32 v);
Message control(quint8 type, const QByteArray& payload);

} // namespace fakertmp

// A scriptable RTMP media server on 127.0.0.1 with a free port, optionally behind TLS with the
// test CA's loopback certificate (or one for another name). It records what clients send and
// answers the connect as its script says. Actions and records are about the latest session.
class FakeMediaServer : public QObject {
    Q_OBJECT
public:
    enum class Tls { None, Loopback, OtherName };
    enum class Answer { Accept, Reject, Silent };
    enum class CloseAt { Never, OnC0C1, AfterS1, OnConnect, AfterAnswer };

    struct Command {
        quint32 streamId = 0;
        QString name;
        double transaction = 0;
        QVariant commandObject;
        QVariantList args;
    };
    using Message = fakertmp::Message;

    explicit FakeMediaServer(Tls tls = Tls::None, QObject* parent = nullptr);
    ~FakeMediaServer() override;

    bool isListening() const;
    quint16 port() const;
    QString url(const QString& path = QStringLiteral("VideoCall")) const;
    static QList<QSslCertificate> caCertificates();

    // Scripts, set before the client comes.
    void setAnswer(Answer answer) { m_answer = answer; }
    void setHoldHandshake(bool hold) { m_holdHandshake = hold; }
    void setCloseAt(CloseAt at) { m_closeAt = at; }
    void setVersion(quint8 version) { m_version = version; }
    // Announced with Set Chunk Size once the handshake is done, and used from then on.
    void setChunkSize(int size) { m_chunkSize = size; }
    void setWindow(quint32 window) { m_window = window; }
    void setPeerBandwidth(quint32 size, quint8 limit) { m_peerBandwidth = {size, limit}; }
    // Calls of this name are answered with their own arguments, as a result or as an error.
    void setCallAnswer(const QString& name, bool asError = false) { m_callAnswers[name] = asError; }
    // Sent in place of the whole server side once C0 and C1 arrived, then the server closes.
    void setRawSession(const QByteArray& bytes) { m_rawSession = bytes; }
    // Keep every media or data message (on) or only count their bytes (off).
    void setRecordMessages(bool on) { m_recordMessages = on; }

    // Actions on the latest session.
    void send(const QList<Message>& messages, const QList<int>& headerTypes = {},
              bool interleave = false);
    void sendCommand(const QString& name, double transaction, const QVariantList& args,
                     quint32 streamId = 0);
    void sendPing(quint32 time);
    void sendRaw(const QByteArray& bytes);
    void closeClient();
    qint64 bytesToWrite() const;

    // Records.
    int sessions() const { return m_sessionCount; }
    QByteArray c0c1() const { return m_c0c1; }
    QByteArray c2() const { return m_c2; }
    QByteArray s1() const { return m_s1; }
    bool connectSeen() const { return m_connectSeen; }
    FakeAmfObject connectObject() const { return m_connectObject; }
    QVariantList connectArguments() const { return m_connectArgs; }
    QList<Command> commands() const { return m_commands; }
    QStringList commandNames() const;
    QList<Message> protocolMessages() const { return m_protocol; }
    QList<Message> messages() const { return m_messages; }
    quint64 messageBytes() const { return m_messageBytes; }
    QList<quint32> acknowledgements() const;
    QList<quint32> pingResponses() const;
    quint64 bytesSent() const { return m_bytesSent; }
    QByteArray sentBytes() const { return m_sent; } // everything sent in the latest session
    bool clientGone() const;
    bool readFailed() const { return m_readFailed; } // the client sent what this server cannot read
    int clientChunkSize() const { return m_reader.chunkSize(); }

private:
    enum class Stage { C0C1, C2, Open, Closed };
    void accept();
    void readClient();
    void openSession();
    void onMessage(const Message& m);
    void onCommand(const Message& m, const QVariantList& values);
    void answerConnect();
    void write(const QByteArray& bytes);
    void writeMessages(const QList<Message>& messages, const QList<int>& headerTypes = {},
                       bool interleave = false);

    std::unique_ptr<QTcpServer> m_server;
    QPointer<QTcpSocket> m_client;
    Stage m_stage = Stage::Closed;
    QByteArray m_input;
    fakertmp::Dechunker m_reader;
    fakertmp::Chunker m_writer;

    Answer m_answer = Answer::Accept;
    bool m_holdHandshake = false;
    CloseAt m_closeAt = CloseAt::Never;
    quint8 m_version = 3;
    int m_chunkSize = 128;
    quint32 m_window = 2500000;
    QPair<quint32, quint8> m_peerBandwidth{2500000, 2};
    QHash<QString, bool> m_callAnswers;
    QByteArray m_rawSession;
    bool m_recordMessages = true;

    int m_sessionCount = 0;
    QByteArray m_c0c1, m_c2, m_s1;
    bool m_connectSeen = false;
    FakeAmfObject m_connectObject;
    QVariantList m_connectArgs;
    QList<Command> m_commands;
    QList<Message> m_protocol;
    QList<Message> m_messages;
    quint64 m_messageBytes = 0;
    quint64 m_bytesSent = 0;
    QByteArray m_sent;
    bool m_readFailed = false;
};

} // namespace ozlet::test

Q_DECLARE_METATYPE(ozlet::test::FakeAmfObject)
