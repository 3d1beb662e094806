/*
 * Runs the client's side of the handshake: start() clears the progress flags and returns the
 * opening bytes, then feed() is called with the collected input until it says Done or Failed. The
 * two flags carry progress between calls, so the input may arrive in pieces of any size.
 */
#include "rtmp/handshake.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <cstring>

namespace ozlet::rtmp {

QByteArray ClientHandshake::start(quint32 timeMs) {
    m_haveS1 = false;
    m_done = false;
    QByteArray out(1 + HandshakePacketSize, Qt::Uninitialized);
    out[0] = char(HandshakeVersion);
    qToBigEndian(timeMs, out.data() + 1);
    qToBigEndian(quint32(0), out.data() + 5);
    quint32 random[(HandshakePacketSize - 8) / 4];
    QRandomGenerator::global()->fillRange(random);
    memcpy(out.data() + 9, random, sizeof random);
    return out;
}

ClientHandshake::Step ClientHandshake::feed(QByteArray& in, QByteArray& out) {
    if (m_done)
        return Step::Done;
    if (!m_haveS1) {
        // Judged on the first byte, so a wrong version fails without waiting for S1.
        if (!in.isEmpty() && quint8(in[0]) != HandshakeVersion)
            return Step::Failed;
        if (in.size() < 1 + HandshakePacketSize)
            return Step::More;
        out.append(in.constData() + 1, HandshakePacketSize);
        in.remove(0, 1 + HandshakePacketSize);
        m_haveS1 = true;
    }
    // S2 should echo C1, but servers that add their own digest change it, so it is not checked.
    if (in.size() < HandshakePacketSize)
        return Step::More;
    in.remove(0, HandshakePacketSize);
    m_done = true;
    return Step::Done;
}

} // namespace ozlet::rtmp
