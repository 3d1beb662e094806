#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace ozlet {

// One datagram on the wire: a signed 32-bit big-endian type, then the text in UTF-8 (sender,
// "|", payload) with no length and no terminator.
QByteArray encodePeerDatagram(qint32 type, const QString& text);

struct PeerDatagram {
    qint32 type = 0;
    QString text; // invalid UTF-8 comes out with replacement characters
};
// Nothing for a datagram shorter than the type.
std::optional<PeerDatagram> decodePeerDatagram(const QByteArray& bytes);

struct PeerText {
    QString sender;
    QString payload;
};
// The sender before the first "|" and the payload after it; nothing without a sender.
std::optional<PeerText> splitPeerText(const QString& text);

} // namespace ozlet
