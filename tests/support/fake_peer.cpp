/*
 * Gives a test its own UDP endpoint, which speaks the peer channel's datagram format and keeps
 * what it received with the sender's address.
 */
#include "fake_peer.h"

#include <QNetworkDatagram>

#include "link/peer_channel.h"

namespace ozlet::test {

FakePeer::FakePeer(const QString& address) : m_address(address) {
    // Port 0 takes any free port, so several peers can run at once, and DontShareAddress keeps
    // other sockets off it.
    m_socket.bind(QHostAddress(address), 0, QAbstractSocket::DontShareAddress);
}

void FakePeer::send(qint32 type, const QString& text, quint16 toPort, const QString& toAddress) {
    sendRaw(encodePeerDatagram(type, text), toPort, toAddress);
}

void FakePeer::sendRaw(const QByteArray& bytes, quint16 toPort, const QString& toAddress) {
    m_socket.writeDatagram(bytes, QHostAddress(toAddress), toPort);
}

int FakePeer::collect() {
    int n = 0;
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram d = m_socket.receiveDatagram();
        if (!d.isValid())
            break;
        Datagram got;
        got.bytes = d.data();
        // A datagram that doesn't decode is still recorded and counted, with its raw bytes and the
        // default type and text.
        if (const auto decoded = decodePeerDatagram(got.bytes)) {
            got.type = decoded->type;
            got.text = decoded->text;
        }
        got.from = d.senderAddress().toString();
        got.fromPort = quint16(d.senderPort());
        m_received.append(got);
        ++n;
    }
    return n;
}

} // namespace ozlet::test
