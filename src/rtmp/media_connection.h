#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <functional>

#include "rtmp/amf0.h"
#include "rtmp/chunk_stream.h"
#include "rtmp/handshake.h"
#include "rtmp/timer_hooks.h"

class QAbstractSocket;

namespace ozlet::rtmp {

class MediaStream;

inline const QString ConnectSuccess = QStringLiteral("NetConnection.Connect.Success");
inline const QString ConnectRejected = QStringLiteral("NetConnection.Connect.Rejected");
inline const QString ConnectFailed = QStringLiteral("NetConnection.Connect.Failed");
inline const QString ConnectClosed = QStringLiteral("NetConnection.Connect.Closed");
inline const QString CallFailed = QStringLiteral("NetConnection.Call.Failed");

// The chunk size announced to the server right after the handshake.
inline constexpr quint32 OwnChunkSize = 4096;
// How long a connect may take, from the call to the server's answer.
inline constexpr int ConnectTimeoutMs = 20000;
// Audio and video are dropped while media queued longer ago than this still waits to be sent.
inline constexpr qint64 MediaBacklogMs = 1000;
// The connection's own answers (ping responses, windows, acknowledgements) written while the
// socket never emptied: past this much, the server floods them and does not read, and the
// connection ends as on a protocol error. A ping's answer takes 7 bytes.
inline constexpr qint64 MaxAnswerBacklog = 256 * 1024;

// One RTMP connection to a media server, AMF0 encoded, on the GUI thread. Everything arrives
// through the handlers, each in its own event; a handler may close the connection, or drop it
// with deleteLater, and nothing more is delivered after that. Messages on the id of one of its
// streams (MediaStream) go to that stream; the rest to the message handler.
class MediaConnection : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Connecting, Handshaking, Answering, Connected, Ended };
    enum class StreamEvent { Begin, Eof, Dry };

    using StatusHandler = std::function<void(const QString& code)>;
    using AsyncErrorHandler = std::function<void()>;
    // The values after the command object: a server call's arguments, a call's result.
    using Handler = std::function<void(const QList<amf0::Value>& values)>;
    // Messages on media streams, and data and commands on them already decoded into values.
    using MessageHandler =
        std::function<void(const RtmpMessage& message, const QList<amf0::Value>& values)>;
    using StreamEventHandler = std::function<void(StreamEvent event, quint32 streamId)>;

    // Any timers object with startOneShot and stop (the platform's, or a manual clock).
    template <class T>
    explicit MediaConnection(T& timers, QObject* parent = nullptr)
        : MediaConnection(TimerHooks::of(timers), parent) {}
    explicit MediaConnection(TimerHooks timers, QObject* parent = nullptr);
    ~MediaConnection() override;

    void setStatusHandler(StatusHandler handler) { m_onStatus = std::move(handler); }
    void setAsyncErrorHandler(AsyncErrorHandler handler) { m_onAsyncError = std::move(handler); }
    // The only names the server may call, each with its handler.
    void setServerCalls(const QHash<QString, Handler>& calls) { m_serverCalls = calls; }
    void setMessageHandler(MessageHandler handler) { m_onMessage = std::move(handler); }
    void setStreamEventHandler(StreamEventHandler handler) { m_onStreamEvent = std::move(handler); }
    // Trust only these roots for rtmps (tests); the system's roots otherwise.
    void setCaCertificates(const QList<QSslCertificate>& roots) { m_roots = roots; }
    // The time in milliseconds that the media backlog is measured in.
    void setTimeSource(std::function<qint64()> now) { m_timers.now = std::move(now); }

    // Opens rtmp://host[:port]/app... or rtmps://...; the arguments follow the command object.
    // The outcome comes to the status handler. A session still open is closed first, silently.
    void connect(const QString& url, const QList<amf0::Value>& args = {});
    // A remote call; the result or error comes to one of the two handlers. Without handlers
    // no answer is asked for. False when the connection is not up.
    bool call(const QString& name, const QList<amf0::Value>& args, Handler onResult = {},
              Handler onError = {});
    // Sends one message as it is (streams use this); false when the connection is not up, and
    // for audio and video while media queued over MediaBacklogMs ago still waits in the socket.
    bool send(RtmpMessage message);
    // Announces another size for our chunks and uses it from the next message on.
    bool setChunkSize(quint32 size);
    // Ends the session without reporting anything.
    void close();

    State state() const { return m_state; }
    bool isConnected() const { return m_state == State::Connected; }
    QString url() const { return m_url; }
    // What still waits in the socket, the encrypted form included.
    qint64 bytesToWrite() const;
    quint64 bytesReceived() const { return m_received; }
    bool mediaHeldBack();

private:
    friend class MediaStream;
    struct PendingCall {
        Handler onResult;
        Handler onError;
    };
    struct QueuedMedia {
        quint64 end; // where the message ends in what this session wrote
        qint64 at;
    };

    // For the streams.
    bool openStream(MediaStream* stream);
    void forgetStream(quint32 id);
    void sendCommandOn(quint32 streamId, quint32 chunkStream, const QList<amf0::Value>& values);
    MediaStream* streamFor(quint32 id) const;
    void detachStreams();
    qint64 now() const;

    void startSocket(const QString& host, quint16 port, bool secure);
    void startHandshake();
    void readIncoming();
    bool process(QByteArray bytes);
    // Hands whole messages on, then reports a reader fault; false once the connection ended.
    bool deliver(const QList<RtmpMessage>& messages, bool whole);
    void handle(const RtmpMessage& m);
    void handleControl(const RtmpMessage& m);
    void handleCommand(const RtmpMessage& m, const QList<amf0::Value>& values);
    void handleServerCall(const QString& name, double transaction, const QList<amf0::Value>& args);
    void passUp(const RtmpMessage& m);
    void acknowledgeIfDue();
    void sendConnect();
    void sendCommand(quint32 streamId, const QList<amf0::Value>& values);
    void write(const RtmpMessage& m);
    void answer(const RtmpMessage& m);
    void dropped();
    void protocolError(const QString& why);
    void finish(const QString& code);
    void endSession();
    void report(const QString& code);
    void asyncError();
    void noteUnreadable();
    quint32 uptime() const;

    TimerHooks m_timers;
    quint32 m_timeout = 0;
    StatusHandler m_onStatus;
    AsyncErrorHandler m_onAsyncError;
    QHash<QString, Handler> m_serverCalls;
    MessageHandler m_onMessage;
    StreamEventHandler m_onStreamEvent;
    QList<QSslCertificate> m_roots;

    State m_state = State::Idle;
    quint64 m_attempt = 0;
    QString m_url;
    QString m_app;
    QString m_tcUrl;
    QList<amf0::Value> m_args;
    QAbstractSocket* m_socket = nullptr; // never a child: it goes with deleteLater
    ClientHandshake m_handshake;
    QByteArray m_handshakeBytes;
    ChunkReader m_reader;
    ChunkWriter m_writer;
    QElapsedTimer m_clock;

    quint64 m_received = 0;
    quint64 m_acknowledged = 0;
    quint32 m_window = 0;          // the server's acknowledgement window
    quint32 m_announcedWindow = 0; // ours, as last told to the server
    double m_nextTransaction = 2;  // 1 is the connect
    QHash<double, PendingCall> m_pending;

    QList<QPointer<MediaStream>> m_allStreams;       // asked for in this session
    QHash<quint32, QPointer<MediaStream>> m_streams; // by message stream id
    QElapsedTimer m_ownTime;
    quint64 m_written = 0;
    QList<QueuedMedia> m_queuedMedia;
    quint64 m_unreadable = 0;  // server messages of this session that could not be read
    quint64 m_answerBytes = 0; // answers written since the socket last emptied
};

} // namespace ozlet::rtmp
