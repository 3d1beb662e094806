/*
 * Spreads the streams of one media connection over extra connections when the server will not
 * carry them together. A stream from open starts on the main connection, or on an extra one once a
 * Crowded refusal has set m_onePerConnection and the main one is busy. Its entry in m_entries
 * holds its extra connection and its deadline until forget removes it. Other refusals, timeouts
 * and failed connects end in fail, which reports through the event loop.
 */
#include "link/stream_connections.h"

#include <QLoggingCategory>

#include "rtmp/media_connection.h"
#include "rtmp/media_stream.h"

namespace ozlet {

namespace {

Q_LOGGING_CATEGORY(lcStreamConnections, "ozlet.link.streams")

using rtmp::MediaConnection;
using rtmp::MediaStream;

// A stream is made within the time a connect may take, its own connection's included.
constexpr int StreamTimeoutMs = rtmp::ConnectTimeoutMs;

} // namespace

StreamConnections::StreamConnections(MediaConnection& main, rtmp::TimerHooks timers, QString url,
                                     QList<rtmp::amf0::Value> args, Maker maker)
    : QObject(&main), m_main(main), m_timers(std::move(timers)), m_url(std::move(url)),
      m_args(std::move(args)), m_maker(std::move(maker)) {}

// Deleting the main connection deletes this child too, so the clean-up works on the entries and
// timers and leaves m_main alone. Reports that fail queues from here are dropped by Qt together
// with the object.
StreamConnections::~StreamConnections() {
    closeAll();
}

StreamConnections* StreamConnections::of(MediaConnection* main) {
    return main == nullptr
               ? nullptr
               : main->findChild<StreamConnections*>(QString(), Qt::FindDirectChildrenOnly);
}

void StreamConnections::release(MediaStream* stream) {
    if (stream == nullptr)
        return;
    // On the main connection or on an own one, which is a child of the owner.
    MediaConnection* on = stream->connection();
    StreamConnections* owner = of(on);
    if (owner == nullptr && on != nullptr)
        owner = qobject_cast<StreamConnections*>(on->parent());
    if (owner != nullptr)
        owner->forget(stream);
}

// Compares addresses without following them: when a stream is destroyed its QPointer is already
// empty and the key still matches. The result points into m_entries, so an append or a removal
// makes it invalid.
StreamConnections::Entry* StreamConnections::find(const MediaStream* stream) {
    for (Entry& e : m_entries) {
        if (e.key == stream)
            return &e;
    }
    return nullptr;
}

int StreamConnections::extraConnections() const {
    int n = 0;
    for (const Entry& e : m_entries)
        n += e.own ? 1 : 0;
    return n;
}

// An entry without an own connection counts as on the main one, even while its stream is still
// being made. A closed stream no longer counts though its entry remains, so the next stream can
// use the main connection again.
bool StreamConnections::mainCarries() const {
    for (const Entry& e : m_entries) {
        if (!e.own && e.stream && e.stream->state() != MediaStream::State::Closed)
            return true;
    }
    return false;
}

MediaStream* StreamConnections::open() {
    if (!m_main.isConnected())
        return nullptr;
    const bool alone = m_onePerConnection && mainCarries();
    MediaStream* stream = alone ? new MediaStream : new MediaStream(m_main);
    track(stream);
    if (alone)
        placeOwn(stream);
    return stream;
}

void StreamConnections::track(MediaStream* stream) {
    Entry e;
    e.key = stream;
    e.stream = stream;
    QPointer<MediaStream> guard(stream);
    e.deadline = m_timers.startOneShot(StreamTimeoutMs, [this, guard, key = e.key] {
        // The one-shot has fired, so its id is zeroed before fail or forget could stop it again.
        if (Entry* entry = find(key))
            entry->deadline = 0;
        if (guard && guard->state() == MediaStream::State::Creating) {
            qCInfo(lcStreamConnections) << "a stream was not made in time";
            guard->close();
            fail(guard);
        }
    });
    m_entries.append(e);
    stream->setRefusalHandler([this, guard](MediaStream::Refusal why) {
        if (!guard)
            return;
        // Crowded does not fail the stream: it is tried again on its own connection, under the
        // deadline that began in open.
        if (why == MediaStream::Refusal::Crowded) {
            m_onePerConnection = true;
            placeOwn(guard);
        } else {
            fail(guard);
        }
    });
    // A stream deleted without release lets its connection go too.
    QObject::connect(stream, &QObject::destroyed, this,
                     [this, key = e.key] { forget(static_cast<const MediaStream*>(key)); });
}

void StreamConnections::placeOwn(MediaStream* stream) {
    Entry* e = find(stream);
    if (e == nullptr || e->own)
        return;
    MediaConnection* own = m_maker(this);
    e->own = own;
    own->setStatusHandler([this, own](const QString& code) { ownConnected(own, code); });
    qCInfo(lcStreamConnections) << "a stream gets a connection of its own";
    own->connect(m_url, m_args);
}

void StreamConnections::ownConnected(MediaConnection* own, const QString& code) {
    Entry* e = nullptr;
    for (Entry& entry : m_entries) {
        if (entry.own == own)
            e = &entry;
    }
    if (e == nullptr)
        return;
    QPointer<MediaStream> stream = e->stream;
    // True while the stream still waits for a connection to be made on. If it was closed or
    // deleted meanwhile, a successful connect has no user and is closed again.
    const bool waiting = stream && stream->state() == MediaStream::State::Creating &&
                         stream->connection() == nullptr;
    if (code == rtmp::ConnectSuccess) {
        if (waiting)
            stream->moveTo(*own);
        else
            closeOwn(*e);
    } else if (code == rtmp::ConnectFailed || code == rtmp::ConnectRejected) {
        closeOwn(*e);
        if (waiting) {
            stream->close();
            fail(stream);
        }
    }
    // A connection that closes later has detached its stream, which reports nothing more.
}

void StreamConnections::fail(MediaStream* stream) {
    if (Entry* e = find(stream)) {
        closeOwn(*e);
        if (e->deadline)
            m_timers.stop(std::exchange(e->deadline, 0));
    }
    // From the event loop: the handler may end the call, and with it this object.
    QPointer<MediaStream> guard(stream);
    QMetaObject::invokeMethod(
        this,
        [this, guard] {
            // Copied because the handler may destroy this object, and m_onFailed with it, while it
            // is running.
            auto handler = m_onFailed;
            if (guard && handler)
                handler(guard);
        },
        Qt::QueuedConnection);
}

void StreamConnections::closeOwn(Entry& e) {
    if (MediaConnection* own = e.own) {
        // Cleared first, so that a call arriving back here during close finds nothing left to do.
        // deleteLater is needed because ownConnected can get here from inside this connection's
        // own status handler.
        e.own = nullptr;
        own->setStatusHandler({});
        own->close();
        own->deleteLater();
    }
}

void StreamConnections::forget(const MediaStream* stream) {
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (e.key != stream)
            continue;
        // A released stream may live on; without its handler a late refusal cannot ask for another
        // connection.
        if (e.stream)
            e.stream->setRefusalHandler({});
        if (e.deadline)
            m_timers.stop(e.deadline);
        closeOwn(e);
        m_entries.removeAt(i);
        return;
    }
}

void StreamConnections::closeAll() {
    // Walks a copy and looks each entry up again, so a change to m_entries during the loop does no
    // harm.
    const QList<Entry> entries = m_entries;
    for (const Entry& was : entries) {
        Entry* e = find(was.key);
        if (e == nullptr)
            continue;
        if (e->deadline)
            m_timers.stop(std::exchange(e->deadline, 0));
        // A stream still being made on its own connection detaches with it and fails.
        closeOwn(*e);
        QPointer<MediaStream> stream = was.stream;
        if (stream && stream->state() == MediaStream::State::Creating &&
            stream->connection() == nullptr) {
            stream->close();
            fail(stream);
        }
    }
}

} // namespace ozlet
