#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace ozlet::codec {

// One tag of an FLV file: audio (8), video (9) or script data (18).
struct FlvTag {
    quint8 type = 0;
    quint32 timestamp = 0; // milliseconds, extended to 32 bits
    QByteArray payload;
};

// Tags larger than this end the read: no real stream carries one, and the reader would have to
// hold it whole.
inline constexpr qsizetype MaxFlvTagSize = 16 * 1000 * 1000;

// Reads an FLV file as its bytes arrive, one tag at a time, holding at most one tag's bytes
// beyond what it has handed out. Tags of other types and encrypted tags are skipped.
class FlvReader {
public:
    enum class Result { NeedMore, Tag, Failed };

    void append(QByteArrayView bytes);
    // The next whole tag, NeedMore until its bytes are in, Failed for good on bad input.
    Result next(FlvTag& tag);
    // After the last bytes: true when they ended on a tag boundary (the file was whole), false
    // when a tag was cut or the input was bad.
    bool endsCleanly() const;
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    // Bytes waiting to be read.
    qsizetype buffered() const { return m_buffer.size() - m_pos; }
    bool hasAudio() const { return m_hasAudio; }
    bool hasVideo() const { return m_hasVideo; }
    void reset();

private:
    bool fail(const QString& why);
    void compact();

    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_headerDone = false;
    qint64 m_skip = 0; // bytes still to pass over (rest of the header, a skipped tag)
    bool m_hasAudio = false;
    bool m_hasVideo = false;
    QString m_error;
};

} // namespace ozlet::codec
