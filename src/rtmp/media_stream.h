#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "rtmp/amf0.h"
#include "rtmp/chunk_stream.h"

namespace ozlet::rtmp {

class MediaConnection;

inline const QString PublishNotify = QStringLiteral("NetStream.Play.PublishNotify");
inline const QString UnpublishNotify = QStringLiteral("NetStream.Play.UnpublishNotify");
inline const QString PlayStop = QStringLiteral("NetStream.Play.Stop");

// One message stream on a media connection: published or played, or both. It asks the server
// for its stream id when it is made; commands given before the answer wait for it and go out
// in order. Everything received on its id comes through its handlers, each in its own event.
// Once the stream is closed, or its connection ends or connects anew, it reports nothing and
// sends nothing. The stream does not own its connection, nor the connection the stream.
class MediaStream : public QObject {
    Q_OBJECT
public:
    enum class State { Creating, Open, Closed };

    using StatusHandler = std::function<void(const QString& code)>;
    using AsyncErrorHandler = std::function<void()>;
    // The object of an "onMetaData" data message.
    using DataHandler = std::function<void(const amf0::Value& info)>;
    // Audio and video messages as they arrive.
    using MediaSink = std::function<void(const RtmpMessage& message)>;

    // Why a connection did not make a stream. Crowded: the server would not carry it beside
    // the streams already open there (it gave an id one of them holds, or refused it while
    // they were open). Failed: refused, an unusable id, or the connection ended first.
    enum class Refusal { Crowded, Failed };
    using RefusalHandler = std::function<void(Refusal why)>;

    // Asks for a stream on a connection that is up; on any other the stream is closed at once.
    explicit MediaStream(MediaConnection& connection, QObject* parent = nullptr);
    // A stream with no connection yet: what it is given waits until moveTo places it.
    explicit MediaStream(QObject* parent = nullptr);
    ~MediaStream() override;

    void setStatusHandler(StatusHandler handler) { m_onStatus = std::move(handler); }
    void setAsyncErrorHandler(AsyncErrorHandler handler) { m_onAsyncError = std::move(handler); }
    void setDataHandler(DataHandler handler) { m_onData = std::move(handler); }
    void setMediaSink(MediaSink sink) { m_sink = std::move(sink); }
    // Told when its connection does not make the stream. A crowded stream then waits, with no
    // connection, for moveTo; a failed one is closed. Without a handler both are closed.
    void setRefusalHandler(RefusalHandler handler) { m_onRefusal = std::move(handler); }
    // Asks for the stream on a connection that is up, once it has none (made without one, or
    // crowded off its first); what waited for the id goes out there. False when the stream is
    // not waiting for a place; a connection that is not up closes it.
    bool moveTo(MediaConnection& connection);

    // How much the server may let the client buffer, told with play and on every change
    // while playing.
    void setBufferTime(quint32 ms);
    quint32 bufferTime() const { return m_bufferTime; }
    // The most the player keeps before it skips ahead (0: no limit). The stream hands media on
    // as it comes; the player that renders it reads this.
    void setMaxBufferTime(quint32 ms) { m_maxBufferTime = ms; }
    quint32 maxBufferTime() const { return m_maxBufferTime; }

    void publish(const QString& name, const QString& type = QStringLiteral("live"));
    void play(const QString& name);
    void receiveVideo(bool on);
    // closeStream on the stream, then deleteStream; nothing is reported after this.
    void close();

    // Audio and video with the caller's timestamps; false when the stream is not open or the
    // connection holds media back (a backlog over a second old).
    bool sendAudio(quint32 timestamp, const QByteArray& payload);
    bool sendVideo(quint32 timestamp, const QByteArray& payload);
    // A data frame "@setDataFrame", "onMetaData", info; it waits for the stream id like a
    // command and is never held back.
    bool sendMetaData(quint32 timestamp, const amf0::Value& info);

    State state() const { return m_state; }
    bool isOpen() const { return m_state == State::Open; }
    quint32 streamId() const { return m_id; }
    MediaConnection* connection() const { return m_connection; }
    QString publishName() const { return m_publishName; }
    QString playName() const { return m_playName; }

    // What arrived on this stream: payload bytes and messages of each kind.
    quint64 audioBytes() const { return m_audioBytes; }
    quint64 videoBytes() const { return m_videoBytes; }
    quint64 audioMessages() const { return m_audioMessages; }
    quint64 videoMessages() const { return m_videoMessages; }
    // Video pictures (info frames not counted) that arrived within the last second of the
    // connection's time: the stream's current frame rate.
    int currentFps() const;

private:
    friend class MediaConnection;

    // From the connection.
    void created(quint32 id);
    void detach();
    void refused(Refusal why);
    void takeMedia(const RtmpMessage& m);
    void takeValues(const RtmpMessage& m, const QList<amf0::Value>& values);
    void takeUnreadable();

    void command(const QString& name, const QList<amf0::Value>& args);
    void queue(RtmpMessage m);
    bool sendNow(RtmpMessage m);
    quint32 chunkStreamFor(quint8 type) const;

    QPointer<MediaConnection> m_connection;
    State m_state = State::Creating;
    quint32 m_id = 0;
    QList<RtmpMessage> m_waiting; // commands and data given before the stream id came
    StatusHandler m_onStatus;
    AsyncErrorHandler m_onAsyncError;
    DataHandler m_onData;
    MediaSink m_sink;
    RefusalHandler m_onRefusal;
    quint32 m_bufferTime = 0;
    quint32 m_maxBufferTime = 0;
    QString m_publishName;
    QString m_playName;
    quint64 m_audioBytes = 0;
    quint64 m_videoBytes = 0;
    quint64 m_audioMessages = 0;
    quint64 m_videoMessages = 0;
    mutable QList<qint64> m_pictureTimes; // arrival times of the last second's pictures
};

} // namespace ozlet::rtmp
