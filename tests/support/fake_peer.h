#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QUdpSocket>

namespace ozlet::test {

// A peer's UDP end on loopback: sends datagrams in the peer channel's wire form and keeps what
// arrives. Reading is synchronous (the kernel queue), so tests need no event loop to see that
// nothing came.
class FakePeer {
public:
    struct Datagram {
        qint32 type = 0;
        QString text;
        QByteArray bytes;
        QString from;
        quint16 fromPort = 0;
    };

    // Binds a free port on the address (any 127.x.y.z works on loopback).
    explicit FakePeer(const QString& address = QStringLiteral("127.0.0.1"));

    bool isBound() const { return m_socket.state() == QAbstractSocket::BoundState; }
    QString address() const { return m_address; }
    quint16 port() const { return m_socket.localPort(); }
    QString portText() const { return QString::number(port()); }

    void send(qint32 type, const QString& text, quint16 toPort,
              const QString& toAddress = QStringLiteral("127.0.0.1"));
    void sendRaw(const QByteArray& bytes, quint16 toPort,
                 const QString& toAddress = QStringLiteral("127.0.0.1"));

    // Something waits in the socket (no side effect, so it is safe inside QTRY_*).
    bool hasPending() { return m_socket.hasPendingDatagrams(); }
    // Moves every datagram waiting in the socket into received() and returns their count.
    int collect();
    const QList<Datagram>& received() const { return m_received; }
    void clear() { m_received.clear(); }

private:
    QString m_address;
    QUdpSocket m_socket;
    QList<Datagram> m_received;
};

} // namespace ozlet::test
