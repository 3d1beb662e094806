#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

class QIODevice;

namespace ozlet::rtmp {

enum MessageType : quint8 {
    SetChunkSizeType = 1,
    AbortType = 2,
    AcknowledgementType = 3,
    UserControlType = 4,
    WindowAckSizeType = 5,
    SetPeerBandwidthType = 6,
    AudioType = 8,
    VideoType = 9,
    DataAmf3Type = 15,
    CommandAmf3Type = 17,
    DataType = 18,
    CommandType = 20,
    AggregateType = 22,
};

enum UserControlEvent : quint16 {
    StreamBeginEvent = 0,
    StreamEofEvent = 1,
    StreamDryEvent = 2,
    SetBufferLengthEvent = 3,
    PingRequestEvent = 6,
    PingResponseEvent = 7,
};

inline constexpr quint32 DefaultChunkSize = 128;
inline constexpr quint32 MaxChunkSize = 0x7FFFFFFF;
inline constexpr quint32 ProtocolChunkStream = 2;
// A message length has 24 bits; one message being put together may hold this much, all of
// them together twice that, on at most this many chunk streams.
inline constexpr qsizetype MaxMessageSize = 0xFFFFFF;
inline constexpr qsizetype MaxPartialBytes = 32 * 1024 * 1024;
inline constexpr int MaxChunkStreams = 64;

struct RtmpMessage {
    quint8 type = 0;
    quint32 streamId = 0;
    quint32 timestamp = 0;
    quint32 chunkStreamId = 0; // 2 to 65599
    QByteArray payload;
};

// Puts incoming chunks back together into messages.
class ChunkReader {
public:
    ChunkReader() = default;
    ChunkReader(const ChunkReader&) = delete; // it points into its own table
    ChunkReader& operator=(const ChunkReader&) = delete;
    ChunkReader(ChunkReader&&) = default;
    ChunkReader& operator=(ChunkReader&&) = default;

    // Parses what arrived; whole messages are appended to `out` in the order they complete.
    // Set Chunk Size and Abort act at once and are not passed on. False on a protocol error,
    // after which the reader takes nothing more (error() says what it was).
    bool feed(QByteArrayView bytes, QList<RtmpMessage>& out);
    // The same, reading from the device: each chunk's payload goes from the device straight
    // into its message and headers are peeked, so no payload byte is copied twice. Stops once
    // `limit` bytes are taken or no whole header is left; `taken` counts what was read.
    bool readFrom(QIODevice& device, qint64 limit, QList<RtmpMessage>& out, qint64& taken);
    quint32 chunkSize() const { return m_chunkSize; }
    QString error() const { return m_error; }

private:
    struct Stream {
        quint32 timestamp = 0;
        quint32 field = 0; // the last header's timestamp or delta, extended value included
        bool extended = false;
        quint32 length = 0;
        quint8 type = 0;
        quint32 streamId = 0;
        bool inMessage = false;
        QByteArray partial;
        qsizetype reserved = 0;
    };
    enum class Parse { Done, More, Bad };

    Parse parseHeader(QByteArrayView in, qsizetype& used);
    // Hands on the current message once a header or a payload piece has made it whole.
    bool afterChunk(QList<RtmpMessage>& out);
    bool takePayload(QByteArrayView& in, QList<RtmpMessage>& out);
    bool complete(quint32 csid, Stream& s, QList<RtmpMessage>& out);
    bool fail(const QString& why);

    QByteArray m_header; // the start of a chunk header that is not whole yet
    quint32 m_csid = 0;  // chunk whose payload is arriving
    Stream* m_current = nullptr;
    qsizetype m_payloadLeft = 0;
    QHash<quint32, Stream> m_streams;
    qsizetype m_partialBytes = 0;
    qsizetype m_reservedBytes = 0; // room set aside for messages in progress
    quint32 m_chunkSize = DefaultChunkSize;
    bool m_failed = false;
    QString m_error;
};

// Cuts outgoing messages into chunks, with the shortest header that the chunk stream allows.
class ChunkWriter {
public:
    void setChunkSize(quint32 size) { m_chunkSize = qBound<quint32>(1, size, MaxChunkSize); }
    quint32 chunkSize() const { return m_chunkSize; }
    // Appends the chunks of one message; false, with nothing written, when the payload is longer
    // than a message can be or the chunk stream id is out of range.
    bool write(const RtmpMessage& message, QByteArray& out);

private:
    struct Last {
        quint32 timestamp = 0;
        quint32 delta = 0;
        bool byDelta = false; // the last header carried a delta
        quint32 length = 0;
        quint8 type = 0;
        quint32 streamId = 0;
    };
    QHash<quint32, Last> m_last;
    quint32 m_chunkSize = DefaultChunkSize;
};

// Protocol control and user control messages, ready to send on the protocol chunk stream.
RtmpMessage setChunkSizeMessage(quint32 size);
RtmpMessage acknowledgementMessage(quint32 sequence);
RtmpMessage windowAckSizeMessage(quint32 size);
RtmpMessage userControlMessage(quint16 event, quint32 value);
// Set Buffer Length: how many milliseconds the client buffers on that stream.
RtmpMessage setBufferLengthMessage(quint32 streamId, quint32 ms);

// The messages inside an aggregate, with their timestamps moved to the aggregate's; false when
// the aggregate is malformed (the messages before the fault are still appended).
bool splitAggregate(const RtmpMessage& aggregate, QList<RtmpMessage>& out);

} // namespace ozlet::rtmp
