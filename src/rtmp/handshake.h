#pragma once

#include <QByteArray>

namespace ozlet::rtmp {

inline constexpr int HandshakeVersion = 3;
inline constexpr int HandshakePacketSize = 1536;

// The client's side of the plain handshake: C0 and C1 out, S0 and S1 in, C2 (the echo of S1)
// out, S2 in.
class ClientHandshake {
public:
    enum class Step { More, Failed, Done };

    // C0 and C1: the version, the time, four zero bytes, then random bytes.
    QByteArray start(quint32 timeMs);
    // Takes handshake bytes from the front of `in`, leaving whatever follows S2. Once S1 is
    // whole, C2 is appended to `out`.
    Step feed(QByteArray& in, QByteArray& out);

private:
    bool m_haveS1 = false;
    bool m_done = false;
};

} // namespace ozlet::rtmp
