#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "fake_rtmp_wire.h"

class QTcpServer;
class QTcpSocket;

namespace ozlet::test {

// A scriptable RTMP media server on 127.0.0.1 with a free port, optionally behind TLS with the
// test CA's loopback certificate (or one for another name). It records what clients send and
// answers the connect as its script says. Sessions stay open side by side; the actions and
// records without a session number are about the latest one.
//
// Streams: createStream is answered with the next id of the session (1, 2, ...), or, as nginx's
// RTMP module does, with id 1 every time: one stream per session, where a publish or a play
// while the session already publishes or plays is ignored. A stream that
// publishes a name gets "NetStream.Publish.Start"; every stream that plays it gets its media and
// data on its own id, "NetStream.Play.PublishNotify" when publishing starts (or when it joins a
// stream already published) and "NetStream.Play.UnpublishNotify" when it ends (closeStream,
// deleteStream or the publisher's session going).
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

    struct StreamRecord {
        quint32 id = 0;
        QString published; // the name it publishes, null when none
        QString played;    // the name it last played, null when none
        QList<Command> commands;
        QList<Message> data;  // data messages as they came
        QList<Message> media; // audio and video
        QList<quint32> bufferLengths;
        bool deleted = false;
    };

    struct SessionRecord {
        QByteArray c0c1, c2, s1;
        bool connectSeen = false;
        FakeAmfObject connectObject;
        QVariantList connectArgs;
        QList<Command> commands;
        QList<Message> protocol;
        QList<Message> messages;
        quint64 messageBytes = 0;
        quint64 bytesSent = 0;
        QByteArray sent;
        bool readFailed = false;
        bool gone = false;
        // Earlier sessions whose client had not gone yet when this one's C0 and C1 came.
        int othersOpenAtHandshake = 0;
        QMap<quint32, StreamRecord> streams;
    };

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
    // createStream answers wait until releaseStreams.
    void setHoldStreams(bool hold) { m_holdStreams = hold; }
    // PublishNotify and UnpublishNotify as publishers come and go (on), or only on cue (off).
    void setAutoNotify(bool on) { m_autoNotify = on; }
    // One stream per session, as nginx's RTMP module carries them (on), or many (off).
    void setOneStreamPerSession(bool on) { m_oneStreamPerSession = on; }
    bool oneStreamPerSession() const { return m_oneStreamPerSession; }
    // Every createStream is answered with an error.
    void setRefuseStreams(bool on) { m_refuseStreams = on; }
    // A createStream is answered with an error while the session holds a stream.
    void setRefuseSecondStream(bool on) { m_refuseSecondStream = on; }

    // Actions on the latest session.
    void send(const QList<Message>& messages, const QList<int>& headerTypes = {},
              bool interleave = false);
    void sendCommand(const QString& name, double transaction, const QVariantList& args,
                     quint32 streamId = 0);
    void sendPing(quint32 time);
    void sendRaw(const QByteArray& bytes);
    void closeClient();
    qint64 bytesToWrite() const;
    // The held handshake goes on.
    void releaseHandshake();
    // Stops taking bytes from the client (so its socket fills up), and takes them again.
    void setReading(bool on);

    // Actions on any session (0 is the first).
    void releaseStreams();
    void sendStatus(int session, quint32 streamId, const QString& code);
    // The code to every stream that plays the name, in every session.
    void notifyPlayers(const QString& name, const QString& code);
    void closeClient(int session);

    // Records.
    int sessions() const { return int(m_sessions.size()); }
    const SessionRecord& session(int index) const;
    QByteArray c0c1() const { return latest().c0c1; }
    QByteArray c2() const { return latest().c2; }
    QByteArray s1() const { return latest().s1; }
    bool connectSeen() const { return latest().connectSeen; }
    FakeAmfObject connectObject() const { return latest().connectObject; }
    QVariantList connectArguments() const { return latest().connectArgs; }
    QList<Command> commands() const { return latest().commands; }
    QStringList commandNames() const;
    QList<Message> protocolMessages() const { return latest().protocol; }
    QList<Message> messages() const { return latest().messages; }
    quint64 messageBytes() const { return latest().messageBytes; }
    QList<quint32> acknowledgements() const;
    QList<quint32> pingResponses() const;
    quint64 bytesSent() const { return latest().bytesSent; }
    QByteArray sentBytes() const { return latest().sent; } // everything sent in the latest session
    bool clientGone() const;
    bool readFailed() const {
        return latest().readFailed;
    } // the client sent what this server cannot read
    int clientChunkSize() const;

private:
    struct Session;
    struct Player {
        Session* session;
        quint32 streamId;
    };

    const SessionRecord& latest() const;
    Session* latestSession() const;
    void accept();
    void readClient(Session& s);
    void clientGoneNow(Session& s);
    void openSession(Session& s);
    void onMessage(Session& s, const Message& m);
    void onCommand(Session& s, const Message& m, const QVariantList& values);
    void onStreamCommand(Session& s, const Command& c);
    void answerConnect(Session& s);
    void answerCreateStream(Session& s, double transaction);
    void unpublish(Session& s, StreamRecord& stream);
    void relay(Session& from, const Message& m, const QString& name);
    QList<Player> players(const QString& name) const;
    void status(Session& s, quint32 streamId, const QString& code);
    void write(Session& s, const QByteArray& bytes);
    void writeMessages(Session& s, const QList<Message>& messages,
                       const QList<int>& headerTypes = {}, bool interleave = false);
    void closeSession(Session& s);

    std::unique_ptr<QTcpServer> m_server;
    QList<std::shared_ptr<Session>> m_sessions;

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
    bool m_holdStreams = false;
    bool m_autoNotify = true;
    bool m_oneStreamPerSession = false;
    bool m_refuseStreams = false;
    bool m_refuseSecondStream = false;
};

} // namespace ozlet::test
