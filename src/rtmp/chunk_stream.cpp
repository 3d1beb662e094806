#include "rtmp/chunk_stream.h"

#include <QIODevice>
#include <QtEndian>
#include <utility>

namespace ozlet::rtmp {

namespace {

constexpr quint32 ExtendedMark = 0xFFFFFF;
constexpr qsizetype LongestHeader = 3 + 11 + 4;
constexpr quint32 LargestChunkStream = 65599;

quint32 u24(const char* p) {
    return (quint32(quint8(p[0])) << 16) | (quint32(quint8(p[1])) << 8) | quint32(quint8(p[2]));
}

void putU24(QByteArray& out, quint32 v) {
    out.append(char((v >> 16) & 0xFF));
    out.append(char((v >> 8) & 0xFF));
    out.append(char(v & 0xFF));
}

void putU32(QByteArray& out, quint32 v) {
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

void putBasicHeader(QByteArray& out, int fmt, quint32 csid) {
    const char top = char(fmt << 6);
    if (csid < 64) {
        out.append(char(top | char(csid)));
    } else if (csid < 320) {
        out.append(top);
        out.append(char(csid - 64));
    } else {
        out.append(char(top | 1));
        out.append(char((csid - 64) & 0xFF));
        out.append(char((csid - 64) >> 8));
    }
}

} // namespace

bool ChunkReader::fail(const QString& why) {
    m_failed = true;
    m_error = why;
    return false;
}

ChunkReader::Parse ChunkReader::parseHeader(QByteArrayView in, qsizetype& used) {
    if (in.isEmpty())
        return Parse::More;
    const int fmt = quint8(in[0]) >> 6;
    quint32 csid = quint8(in[0]) & 0x3F;
    qsizetype pos = 1;
    if (csid == 0) {
        if (in.size() < 2)
            return Parse::More;
        csid = 64 + quint8(in[1]);
        pos = 2;
    } else if (csid == 1) {
        if (in.size() < 3)
            return Parse::More;
        csid = 64 + quint8(in[1]) + 256 * quint32(quint8(in[2]));
        pos = 3;
    }
    static constexpr qsizetype fieldsBytes[4] = {11, 7, 3, 0};
    auto found = m_streams.find(csid);
    if (found == m_streams.end()) {
        if (fmt != 0) {
            fail(QStringLiteral("chunk stream %1 continues a header it never had").arg(csid));
            return Parse::Bad;
        }
        if (m_streams.size() >= MaxChunkStreams) {
            fail(QStringLiteral("too many chunk streams"));
            return Parse::Bad;
        }
    }
    if (in.size() < pos + fieldsBytes[fmt])
        return Parse::More;
    const char* f = in.data() + pos;
    quint32 field = 0;
    bool extended = false;
    if (fmt < 3) {
        field = u24(f);
        extended = field == ExtendedMark;
    } else {
        extended = found->extended;
    }
    const qsizetype end = pos + fieldsBytes[fmt] + (extended ? 4 : 0);
    if (in.size() < end)
        return Parse::More;
    if (extended)
        field = qFromBigEndian<quint32>(in.data() + pos + fieldsBytes[fmt]);

    Stream& s = found == m_streams.end() ? *m_streams.insert(csid, Stream()) : *found;
    if (s.inMessage) {
        if (fmt != 3) {
            fail(QStringLiteral("new header inside a message on chunk stream %1").arg(csid));
            return Parse::Bad;
        }
    } else {
        switch (fmt) {
        case 0:
            s.timestamp = field;
            s.streamId = qFromLittleEndian<quint32>(f + 7);
            [[fallthrough]];
        case 1:
            s.length = u24(f + 3);
            s.type = quint8(f[6]);
            [[fallthrough]];
        case 2:
            s.extended = extended;
            s.field = field;
            if (fmt != 0)
                s.timestamp += field;
            break;
        default:
            // A new message with no header repeats the last one's length, type and delta.
            if (extended)
                s.field = field;
            s.timestamp += s.field;
            break;
        }
        s.inMessage = true;
        s.partial = QByteArray();
        // Room for the whole message at once, so that it is never moved as it grows, within
        // a budget for all messages in progress that a server's stated lengths cannot pass.
        s.reserved = qMin<qsizetype>(s.length, MaxPartialBytes - m_reservedBytes);
        m_reservedBytes += s.reserved;
        s.partial.reserve(s.reserved);
    }
    m_csid = csid;
    m_current = &s; // stays valid: streams are added only while a header is parsed
    m_payloadLeft = qMin<qsizetype>(m_chunkSize, qsizetype(s.length) - s.partial.size());
    used = end;
    return Parse::Done;
}

bool ChunkReader::takePayload(QByteArrayView& in, QList<RtmpMessage>& out) {
    Stream& s = *m_current;
    const qsizetype n = qMin(m_payloadLeft, in.size());
    if (n > 0) {
        if (m_partialBytes + n > MaxPartialBytes)
            return fail(QStringLiteral("messages in progress pass the memory limit"));
        s.partial.append(in.data(), n);
        m_partialBytes += n;
        m_payloadLeft -= n;
        in = in.sliced(n);
    }
    return afterChunk(out);
}

bool ChunkReader::complete(quint32 csid, Stream& s, QList<RtmpMessage>& out) {
    RtmpMessage m;
    m.type = s.type;
    m.streamId = s.streamId;
    m.timestamp = s.timestamp;
    m.chunkStreamId = csid;
    m.payload = std::move(s.partial);
    s.partial = QByteArray();
    s.inMessage = false;
    m_partialBytes -= m.payload.size();
    m_reservedBytes -= std::exchange(s.reserved, 0);

    if (m.type == SetChunkSizeType) {
        const quint32 size = m.payload.size() >= 4 ? qFromBigEndian<quint32>(m.payload.data()) : 0;
        if (size < 1 || size > MaxChunkSize)
            return fail(QStringLiteral("chunk size %1 out of range").arg(size));
        m_chunkSize = size;
        return true;
    }
    if (m.type == AbortType) {
        if (m.payload.size() < 4)
            return true;
        auto it = m_streams.find(qFromBigEndian<quint32>(m.payload.data()));
        if (it != m_streams.end() && it->inMessage) {
            m_partialBytes -= it->partial.size();
            m_reservedBytes -= std::exchange(it->reserved, 0);
            it->partial = QByteArray();
            it->inMessage = false;
        }
        return true;
    }
    out.append(std::move(m));
    return true;
}

bool ChunkReader::feed(QByteArrayView bytes, QList<RtmpMessage>& out) {
    if (m_failed)
        return false;
    QByteArrayView in = bytes;
    for (;;) {
        if (m_payloadLeft > 0) {
            if (!takePayload(in, out))
                return false;
            if (m_payloadLeft > 0)
                return true; // the rest of this chunk is still on its way
            continue;
        }
        if (in.isEmpty())
            return true;
        // Headers are parsed from a small copy only when one is split between reads.
        qsizetype used = 0;
        Parse r;
        if (m_header.isEmpty()) {
            r = parseHeader(in, used);
            if (r == Parse::More) {
                m_header = in.toByteArray();
                return true;
            }
        } else {
            const qsizetype had = m_header.size();
            m_header.append(in.first(qMin(in.size(), LongestHeader - had)));
            r = parseHeader(m_header, used);
            if (r == Parse::More) {
                in = QByteArrayView();
                return true;
            }
            used -= had;
            m_header.clear();
        }
        if (r == Parse::Bad)
            return false;
        in = in.sliced(used);
        if (!afterChunk(out))
            return false;
    }
}

bool ChunkReader::afterChunk(QList<RtmpMessage>& out) {
    Stream& s = *m_current;
    // An empty message is whole with its header.
    return m_payloadLeft > 0 || s.partial.size() != qsizetype(s.length) || complete(m_csid, s, out);
}

bool ChunkReader::readFrom(QIODevice& device, qint64 limit, QList<RtmpMessage>& out,
                           qint64& taken) {
    taken = 0;
    if (m_failed)
        return false;
    if (!m_header.isEmpty()) {
        // A header split before the device took over: the rest of it goes the old way.
        const QByteArray rest = device.read(LongestHeader - m_header.size());
        taken += rest.size();
        if (!feed(rest, out))
            return false;
        if (!m_header.isEmpty())
            return true;
    }
    while (taken < limit) {
        if (m_payloadLeft > 0) {
            Stream& s = *m_current;
            const qint64 n = qMin<qint64>(m_payloadLeft, device.bytesAvailable());
            if (n <= 0)
                return true;
            if (m_partialBytes + n > MaxPartialBytes)
                return fail(QStringLiteral("messages in progress pass the memory limit"));
            const qsizetype had = s.partial.size();
            s.partial.resize(had + n);
            const qint64 got = device.read(s.partial.data() + had, n);
            s.partial.resize(had + qMax<qint64>(got, 0));
            if (got <= 0)
                return true;
            taken += got;
            m_partialBytes += got;
            m_payloadLeft -= got;
            if (!afterChunk(out))
                return false;
            continue;
        }
        char head[LongestHeader];
        const qint64 seen = device.peek(head, LongestHeader);
        if (seen <= 0)
            return true;
        qsizetype used = 0;
        const Parse r = parseHeader(QByteArrayView(head, seen), used);
        if (r == Parse::More)
            return true; // the header's rest waits in the device
        if (r == Parse::Bad)
            return false;
        device.skip(used);
        taken += used;
        if (!afterChunk(out))
            return false;
    }
    return true;
}

bool ChunkWriter::write(const RtmpMessage& m, QByteArray& out) {
    if (m.payload.size() > MaxMessageSize || m.chunkStreamId < 2 ||
        m.chunkStreamId > LargestChunkStream)
        return false;
    const quint32 length = quint32(m.payload.size());
    auto found = m_last.find(m.chunkStreamId);
    int fmt = 0;
    quint32 field = m.timestamp;
    if (found != m_last.end() && found->streamId == m.streamId && m.timestamp >= found->timestamp) {
        const quint32 delta = m.timestamp - found->timestamp;
        field = delta;
        if (found->length != length || found->type != m.type)
            fmt = 1;
        else if (found->byDelta && found->delta == delta)
            fmt = 3; // only after a delta header, where every reader agrees on its meaning
        else
            fmt = 2;
    }
    const bool extended = field >= ExtendedMark;

    out.reserve(out.size() + m.payload.size() + 18 + m.payload.size() / m_chunkSize * 7);
    putBasicHeader(out, fmt, m.chunkStreamId);
    if (fmt < 3)
        putU24(out, extended ? ExtendedMark : field);
    if (fmt < 2) {
        putU24(out, length);
        out.append(char(m.type));
    }
    if (fmt == 0) {
        char sid[4];
        qToLittleEndian(m.streamId, sid);
        out.append(sid, 4);
    }
    if (extended)
        putU32(out, field);

    qsizetype pos = 0;
    for (;;) {
        const qsizetype n = qMin<qsizetype>(m_chunkSize, m.payload.size() - pos);
        out.append(m.payload.constData() + pos, n);
        pos += n;
        if (pos >= m.payload.size())
            break;
        putBasicHeader(out, 3, m.chunkStreamId);
        if (extended)
            putU32(out, field);
    }

    Last& last = m_last[m.chunkStreamId];
    last.byDelta = fmt != 0;
    last.delta = fmt != 0 ? field : 0;
    last.timestamp = m.timestamp;
    last.length = length;
    last.type = m.type;
    last.streamId = m.streamId;
    return true;
}

namespace {

RtmpMessage control(quint8 type, const QByteArray& payload) {
    RtmpMessage m;
    m.type = type;
    m.chunkStreamId = ProtocolChunkStream;
    m.payload = payload;
    return m;
}

QByteArray u32Payload(quint32 v) {
    QByteArray p;
    putU32(p, v);
    return p;
}

} // namespace

RtmpMessage setChunkSizeMessage(quint32 size) {
    return control(SetChunkSizeType, u32Payload(size & MaxChunkSize));
}

RtmpMessage acknowledgementMessage(quint32 sequence) {
    return control(AcknowledgementType, u32Payload(sequence));
}

RtmpMessage windowAckSizeMessage(quint32 size) {
    return control(WindowAckSizeType, u32Payload(size));
}

RtmpMessage userControlMessage(quint16 event, quint32 value) {
    QByteArray p;
    p.append(char(event >> 8));
    p.append(char(event & 0xFF));
    putU32(p, value);
    return control(UserControlType, p);
}

RtmpMessage setBufferLengthMessage(quint32 streamId, quint32 ms) {
    RtmpMessage m = userControlMessage(SetBufferLengthEvent, streamId);
    putU32(m.payload, ms);
    return m;
}

bool splitAggregate(const RtmpMessage& aggregate, QList<RtmpMessage>& out) {
    const QByteArray& p = aggregate.payload;
    constexpr qsizetype TagHeader = 11;
    constexpr qsizetype BackPointer = 4;
    qsizetype pos = 0;
    bool first = true;
    quint32 base = 0;
    while (pos < p.size()) {
        if (p.size() - pos < TagHeader)
            return false;
        const char* h = p.constData() + pos;
        const qsizetype size = u24(h + 1);
        const quint32 time = u24(h + 4) | (quint32(quint8(h[7])) << 24);
        if (p.size() - pos - TagHeader < size + BackPointer)
            return false;
        if (first) {
            base = time;
            first = false;
        }
        RtmpMessage m;
        m.type = quint8(h[0]);
        m.streamId = aggregate.streamId;
        m.timestamp = aggregate.timestamp + (time - base);
        m.chunkStreamId = aggregate.chunkStreamId;
        m.payload = p.mid(pos + TagHeader, size);
        out.append(std::move(m));
        pos += TagHeader + size + BackPointer;
    }
    return true;
}

} // namespace ozlet::rtmp
