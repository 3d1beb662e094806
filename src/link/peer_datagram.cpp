/*
 * Converts between a message and its bytes, and separates the sender's name from the payload.
 */
#include "link/peer_datagram.h"

#include <QtEndian>

namespace ozlet {

QByteArray encodePeerDatagram(qint32 type, const QString& text) {
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian<qint32>(type, bytes.data());
    bytes.append(text.toUtf8());
    return bytes;
}

std::optional<PeerDatagram> decodePeerDatagram(const QByteArray& bytes) {
    if (bytes.size() < 4)
        return std::nullopt;
    PeerDatagram d;
    d.type = qFromBigEndian<qint32>(bytes.constData());
    d.text = QString::fromUtf8(bytes.constData() + 4, bytes.size() - 4);
    return d;
}

std::optional<PeerText> splitPeerText(const QString& text) {
    const qsizetype bar = text.indexOf(u'|');
    // Covers both a missing bar and one in first place. Only the first bar splits: "a|b|c" gives
    // "a" and "b|c".
    if (bar <= 0)
        return std::nullopt;
    return PeerText{text.left(bar), text.mid(bar + 1)};
}

} // namespace ozlet
