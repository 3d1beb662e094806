#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "codec/flv_reader.h"
#include "rtmp/amf0.h"
#include "rtmp/chunk_stream.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace ozlet {

class Clock;
class Timers;
class StreamPlayer;

inline const QString ProgressivePlayStart = QStringLiteral("NetStream.Play.Start");
inline const QString ProgressivePlayStop = QStringLiteral("NetStream.Play.Stop");
inline const QString ProgressivePlayFailed = QStringLiteral("NetStream.Play.Failed");
inline const QString ProgressiveNotFound = QStringLiteral("NetStream.Play.StreamNotFound");
inline const QString ProgressivePauseNotify = QStringLiteral("NetStream.Pause.Notify");
inline const QString ProgressiveUnpauseNotify = QStringLiteral("NetStream.Unpause.Notify");

// A stream with no media server: plays an FLV file from an http(s) URL as it downloads. Its
// tags become the same audio, video and data messages a media server sends, handed to the
// attached player at their time against the play clock: the sound output's position while it
// plays and can tell it, else the platform clock; held while paused or while the download has
// nothing newer. The download is read only as
// far as MaxQueuedBytes ahead of the clock, so no file is ever held whole. Only the script
// data "onMetaData" reaches the data handler.
class ProgressiveStream : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype MaxQueuedBytes = 2 * 1024 * 1024;
    static constexpr qint64 ReplyBufferBytes = 256 * 1024;
    static constexpr int TickMs = 20;
    // Sound goes out this far ahead of the clock, so the output never runs dry between ticks.
    static constexpr qint64 AudioLeadMs = 100;

    using StatusHandler = std::function<void(const QString& code)>;
    using DataHandler = std::function<void(const rtmp::amf0::Value& info)>;

    ProgressiveStream(QNetworkAccessManager* network, Clock& clock, Timers& timers,
                      QObject* parent = nullptr);
    ~ProgressiveStream() override;

    void setStatusHandler(StatusHandler handler) { m_onStatus = std::move(handler); }
    void setDataHandler(DataHandler handler) { m_onData = std::move(handler); }
    // The player that renders the stream (video view, sound output); not owned.
    void attach(StreamPlayer* player);
    // Where a credential-carrying http URL is upgraded to https (-1: 443).
    void setHttpsPort(int port) { m_httpsPort = port; }

    // Plays the file from its start with a new request; a play under way ends first.
    void play(const QString& url);
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    // Ends the request and the output; nothing is reported after this.
    void close();

    // The play clock in seconds.
    double time() const { return m_playMs / 1000.0; }
    bool isActive() const { return m_active; }
    bool requestOpen() const { return m_reply != nullptr; }
    quint64 audioBytes() const { return m_audioBytes; }
    // Bytes of tags read ahead of the clock.
    qsizetype queuedBytes() const { return m_queuedBytes; }
    QString url() const { return m_url; }

private:
    void stopRequest();
    void onReadyRead();
    void onFinished();
    void pump();
    void takeTag(const codec::FlvTag& tag);
    void tick();
    void release();
    void checkEnd();
    void report(const QString& code);

    QNetworkAccessManager* m_network;
    Clock& m_clock;
    Timers& m_timers;
    StatusHandler m_onStatus;
    DataHandler m_onData;
    QPointer<StreamPlayer> m_player;
    int m_httpsPort = -1;

    QString m_url;
    QNetworkReply* m_reply = nullptr;
    bool m_replyDone = false; // the reply finished; what it still holds is read as room allows
    bool m_replyFailed = false;
    codec::FlvReader m_reader;
    QList<codec::FlvTag> m_queue;
    qsizetype m_queuedBytes = 0;
    bool m_inputDone = false;
    bool m_inputCut = false;
    bool m_active = false;
    bool m_paused = false;
    bool m_started = false; // a tag was read
    quint32 m_timer = 0;
    qint64 m_lastTick = 0;
    qint64 m_playMs = 0;
    qint64 m_newestMs = 0;
    quint64 m_audioBytes = 0;
    quint64 m_session = 0;
};

} // namespace ozlet
