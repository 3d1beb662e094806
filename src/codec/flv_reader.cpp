/*
 * Parses FLV from a buffer that append() fills at the end and next() reads from m_pos. A wanted
 * tag is consumed only once it is whole, so next() can simply be called again after more bytes
 * arrive. Stretches to ignore are counted in m_skip and passed over as they come. The first
 * failure empties the buffer and lasts until reset().
 */
#include "codec/flv_reader.h"

#include <QtEndian>

namespace ozlet::codec {

namespace {

constexpr qsizetype HeaderSize = 9;
constexpr qsizetype TagHeaderSize = 11;
// A size field follows each tag and also precedes the first one; it is passed over, not checked.
constexpr qsizetype BackPointerSize = 4;
// The header may announce more than its 9 bytes; this much is still believable.
constexpr quint32 MaxHeaderSize = 1024;

quint32 u24(const char* p) {
    // The quint8 casts stop a signed char from spreading its sign bit over the higher bytes. Bytes
    // 1, 2, 3 give 66051.
    return (quint32(quint8(p[0])) << 16) | (quint32(quint8(p[1])) << 8) | quint8(p[2]);
}

} // namespace

void FlvReader::append(QByteArrayView bytes) {
    if (failed())
        return;
    // What a skip still owes is taken straight off the new bytes.
    if (m_skip > 0 && buffered() == 0) {
        // Only with an empty buffer, since buffered bytes come earlier in the stream. Owing 100
        // with 30 arriving leaves 70 owed and nothing stored.
        const qint64 n = qMin<qint64>(m_skip, bytes.size());
        m_skip -= n;
        bytes = bytes.sliced(n);
    }
    compact();
    m_buffer.append(bytes.data(), bytes.size());
}

void FlvReader::compact() {
    // Removing from the front moves what remains, so it waits until 64 KiB are read or nothing is
    // left to move.
    if (m_pos > 0 && (m_pos >= 65536 || m_pos == m_buffer.size())) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
}

bool FlvReader::fail(const QString& why) {
    if (m_error.isEmpty())
        m_error = why;
    m_buffer.clear();
    m_pos = 0;
    return false;
}

FlvReader::Result FlvReader::next(FlvTag& tag) {
    while (!failed()) {
        if (m_skip > 0) {
            const qint64 n = qMin<qint64>(m_skip, buffered());
            m_pos += n;
            m_skip -= n;
            if (m_skip > 0) {
                compact();
                return Result::NeedMore;
            }
        }
        const char* p = m_buffer.constData() + m_pos;
        if (!m_headerDone) {
            if (buffered() < HeaderSize + BackPointerSize)
                return Result::NeedMore;
            if (p[0] != 'F' || p[1] != 'L' || p[2] != 'V') {
                fail(QStringLiteral("not an FLV file"));
                break;
            }
            const quint8 flags = quint8(p[4]);
            m_hasAudio = (flags & 0x04) != 0;
            m_hasVideo = (flags & 0x01) != 0;
            const quint32 offset = qFromBigEndian<quint32>(p + 5);
            if (offset < HeaderSize || offset > MaxHeaderSize) {
                fail(QStringLiteral("bad FLV header size"));
                break;
            }
            m_headerDone = true;
            m_pos += HeaderSize;
            // A header size of 9 leaves 4 bytes to skip, one of 12 leaves 7.
            m_skip = qint64(offset - HeaderSize) + BackPointerSize;
            continue;
        }
        if (buffered() < TagHeaderSize)
            return Result::NeedMore;
        const quint8 type = quint8(p[0]) & 0x1f;
        const bool filtered = (quint8(p[0]) & 0x20) != 0;
        const quint32 size = u24(p + 1);
        // The fourth time byte is the highest one: 0, 0, 1 followed by 1 gives 16777217.
        const quint32 time = u24(p + 4) | (quint32(quint8(p[7])) << 24);
        // Checked before waiting for the body, so an oversized tag fails at once instead of
        // filling the buffer.
        if (qsizetype(size) > MaxFlvTagSize) {
            fail(QStringLiteral("FLV tag too large"));
            break;
        }
        const bool wanted = !filtered && (type == 8 || type == 9 || type == 18);
        if (!wanted) {
            m_pos += TagHeaderSize;
            m_skip = qint64(size) + BackPointerSize;
            continue;
        }
        if (buffered() < TagHeaderSize + qsizetype(size) + BackPointerSize)
            return Result::NeedMore;
        tag.type = type;
        tag.timestamp = time;
        // A copy of its own, because compact() may move or remove the bytes it came from.
        tag.payload = QByteArray(p + TagHeaderSize, size);
        m_pos += TagHeaderSize + size + BackPointerSize;
        compact();
        return Result::Tag;
    }
    return Result::Failed;
}

bool FlvReader::endsCleanly() const {
    // Meaningful once next() has returned NeedMore, as unread whole tags also count as buffered.
    // Empty input gives false, for no header was seen.
    return !failed() && m_headerDone && buffered() == 0 && m_skip == 0;
}

void FlvReader::reset() {
    *this = FlvReader();
}

} // namespace ozlet::codec
