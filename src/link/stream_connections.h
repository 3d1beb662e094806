#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "rtmp/amf0.h"
#include "rtmp/timer_hooks.h"

namespace ozlet::rtmp {
class MediaConnection;
class MediaStream;
} // namespace ozlet::rtmp

namespace ozlet {

// The connections that carry the streams of one media connection. Servers differ: some carry
// several streams on a connection, others one stream per connection (they answer every
// createStream with the same id). A stream the main connection will not carry beside its others
// gets a connection of its own to the same URL with the same connect arguments. The kind is
// learnt once per main connection: after the first such stream, a new stream goes straight to a
// connection of its own while the main one carries a stream. Every extra connection closes with
// its stream and with the main connection.
class StreamConnections : public QObject {
    Q_OBJECT
public:
    // Makes an extra connection, handlers and time source set, not yet connecting.
    using Maker = std::function<rtmp::MediaConnection*(QObject* parent)>;
    using FailedHandler = std::function<void(rtmp::MediaStream* stream)>;

    // A child of main, for the connect main makes to url with args.
    StreamConnections(rtmp::MediaConnection& main, rtmp::TimerHooks timers, QString url,
                      QList<rtmp::amf0::Value> args, Maker maker);
    ~StreamConnections() override;

    // The streams' connections of a main connection; null when it has none.
    static StreamConnections* of(rtmp::MediaConnection* main);
    // Lets go of a stream made by open, wherever it went: its own connection closes.
    static void release(rtmp::MediaStream* stream);

    // A stream that could not be made (refused, never answered, its connection gone first) is
    // closed and told here, from the event loop.
    void setFailedHandler(FailedHandler handler) { m_onFailed = std::move(handler); }

    // A new stream for the caller to hold; null while the main connection is not up.
    rtmp::MediaStream* open();
    // Every extra connection closes now (the main connection ends).
    void closeAll();

    bool onePerConnection() const { return m_onePerConnection; }
    int extraConnections() const;

private:
    struct Entry {
        const rtmp::MediaStream* key = nullptr;
        QPointer<rtmp::MediaStream> stream;
        QPointer<rtmp::MediaConnection> own;
        quint32 deadline = 0;
    };

    Entry* find(const rtmp::MediaStream* stream);
    void track(rtmp::MediaStream* stream);
    bool mainCarries() const;
    void placeOwn(rtmp::MediaStream* stream);
    void ownConnected(rtmp::MediaConnection* own, const QString& code);
    void fail(rtmp::MediaStream* stream);
    void forget(const rtmp::MediaStream* stream);
    void closeOwn(Entry& e);

    rtmp::MediaConnection& m_main;
    rtmp::TimerHooks m_timers;
    QString m_url;
    QList<rtmp::amf0::Value> m_args;
    Maker m_maker;
    FailedHandler m_onFailed;
    bool m_onePerConnection = false;
    QList<Entry> m_entries;
};

} // namespace ozlet
