#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace ozlet::test {

// An AMF0 object (plain, ECMA array or typed) as the fake media server reads and writes it.
struct FakeAmfObject {
    QList<QPair<QString, QVariant>> properties;
    QString className; // typed objects only
    bool ecmaArray = false;

    QVariant value(const QString& name) const; // invalid when absent
    QStringList names() const;
    bool operator==(const FakeAmfObject& o) const = default;
};

// The fake media server's own wire code, kept apart from the client's so that each checks the
// other. AMF0 values are QVariants: double, bool, QString, FakeAmfObject, QVariantList (strict
// array), QDateTime (date), fakeamf::null(), and an invalid QVariant for undefined.
namespace fakeamf {
QVariant null();
bool isNull(const QVariant& v);
QVariant object(const QList<QPair<QString, QVariant>>& properties);
QByteArray encode(const QVariantList& values);
// Nothing when the bytes do not read as AMF0 to their end.
std::optional<QVariantList> decode(const QByteArray& bytes);
} // namespace fakeamf

namespace fakertmp {

struct Message {
    quint8 type = 0;
    quint32 streamId = 0;
    quint32 timestamp = 0;
    quint32 chunkStream = 3;
    QByteArray payload;
};

// Chunks of one or more messages. Each message starts with the header type in `headerTypes`
// (0 when missing) and continues with type-3 chunks; with `interleave` the chunks of the
// messages alternate. Deltas are taken from the message sent before on the same chunk stream.
class Chunker {
public:
    explicit Chunker(int chunkSize = 128) : m_chunkSize(chunkSize) {}
    void setChunkSize(int size) { m_chunkSize = size; }
    int chunkSize() const { return m_chunkSize; }
    QByteArray chunks(const QList<Message>& messages, const QList<int>& headerTypes = {},
                      bool interleave = false);

private:
    int m_chunkSize;
    QHash<quint32, quint32> m_lastTime;
};

// Reads chunks back into messages; the peer's Set Chunk Size is applied on the way.
class Dechunker {
public:
    // False on anything it cannot follow.
    bool feed(const QByteArray& bytes, QList<Message>& out);
    int chunkSize() const { return m_chunkSize; }

private:
    struct Track {
        Message header;
        quint32 length = 0;
        quint32 delta = 0;
        bool extended = false;
        QByteArray body;
        bool open = false;
    };
    QByteArray m_buffer;
    QHash<quint32, Track> m_tracks;
    int m_chunkSize = 128;
};

QByteArray u32(quint32 v);
Message control(quint8 type, const QByteArray& payload);

} // namespace fakertmp

} // namespace ozlet::test

Q_DECLARE_METATYPE(ozlet::test::FakeAmfObject)
