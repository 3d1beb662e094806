/*
 * Exchanges small UDP messages directly with contacts and falls back to the server for those that
 * have gone quiet. Incoming datagrams run from the socket's readyRead signal through readPending
 * and dataReceived to processReceived, which checks the sender before acting on the type; outgoing
 * ones all leave through sendMessage. Both directions share the one socket in AppState and the
 * contact list, whose recorded addresses, versions and last-heard counters decide who is heard and
 * who is written to. The socket is bound only while logged in, and is closed with a delay so that
 * contacts can be told first.
 */
#include "link/peer_channel.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include "contacts/contact_store.h"
#include "contacts/presence.h"
#include "link/activity.h"
#include "media/location.h"
#include "messaging/chat_receive.h"
#include "model/contact_fields.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/lookups.h"
#include "shell/utils.h"

namespace ozlet {

namespace {

constexpr qint64 kDirectVersion = 4900;
constexpr qint64 kLoginNoticeVersion = 5092;
constexpr qint64 kUseServerVersion = 5289;
constexpr int kCloseDelayMs = 1000;
constexpr qint64 kNudgePollGapMs = 2000;

struct PeerAddress {
    QString address;
    QString port;
};

// Where a contact is reached: its LAN address when it sits behind our own public address,
// else its public one.
PeerAddress peerAddressOf(const AppState& s, const Record& r) {
    if (reachedInside(s, r))
        return {r.str(contactfield::INIP), r.str(contactfield::INPORT)};
    return {r.str(contactfield::EXIP), r.str(contactfield::EXPORT)};
}

// Rejects a missing address or port and any address that begins with 0. The port is not parsed
// here; one that is no number becomes 0 in portNumber and is refused by sendMessage.
bool reachable(const PeerAddress& a) {
    return !a.address.isEmpty() && !a.address.startsWith(u'0') && !a.port.isEmpty();
}

std::optional<qint64> versionOf(const Record& r) {
    return leadingNumber(r.str(contactfield::SWVer));
}

// A contact whose version text yields no number fails every minimum.
bool atLeast(const Record& r, qint64 minimum) {
    const auto v = versionOf(r);
    return v && *v >= minimum;
}

// With the counter at 500, a timeout of 60 and a contact last heard at 470, the gap of 30 is
// fresh; last heard at 440, the gap of 60 is not. A record without a readable counter is never
// fresh. The subtraction is done in 64 bits so that it cannot overflow.
bool fresh(const AppState& s, const Record& r) {
    const auto heard = leadingNumber(r.str(contactfield::KACounter), true);
    return heard && qint64(s.blinkercounter) - *heard < qint64(s.keepalivetimeout);
}

qint32 portNumber(const QString& text) {
    bool ok = false;
    const int port = text.toInt(&ok);
    return ok ? port : 0;
}

// The own status as a peer sees it: presence, version and the secure flag.
QString ownStatusText(const AppState& s) {
    // The first bar ends the sender's name, so splitPeerText on the other side gives the rest,
    // status, version and flag, as the payload.
    return s.user + u'|' + s.ustatus + u'|' + s.dbappversion + QStringLiteral("|T");
}

// An IPv4 address that arrives in IPv6-mapped form is turned back into dotted form, the form in
// which it is passed on to the handlers.
QString hostText(const QHostAddress& address) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}

// Compares parsed addresses, not their spelling. A host name does not parse and so never matches.
bool sameHost(const QString& recorded, const QString& source) {
    QHostAddress a;
    QHostAddress b;
    if (!a.setAddress(recorded) || !b.setAddress(source))
        return false;
    return a.isEqual(b, QHostAddress::ConvertV4MappedToIPv4);
}

// A sender is heard only from the address the server gave for it: a name alone is easy to
// forge. Of two records with that name either may match.
bool senderMatches(const AppState& s, const QString& sender, const QString& address) {
    if (!isapproveduserP2P(s, sender))
        return false;
    // A record that fails does not end the search, since a later one with the same name may still
    // match.
    for (const Record& r : s.dpclistControl.rows()) {
        if (r.str(contactfield::RUserName) != sender || !atLeast(r, kDirectVersion))
            continue;
        const PeerAddress recorded = peerAddressOf(s, r);
        if (reachable(recorded) && sameHost(recorded.address, address))
            return true;
    }
    return false;
}

// Sends one notice to every fresh, reachable contact from a version on.
void sendNotice(AppState& s, qint32 type, qint64 minimumVersion) {
    const QString text = s.user + QStringLiteral("|update");
    for (int i = 0; i < s.dpclistControl.length(); ++i) {
        // Checked on every turn, since the connection or socket may go between two sends;
        // sendMessage would otherwise try to bind again for each remaining contact.
        if (!s.netconnected || !datagramSocketBound(s))
            return;
        const Record r = s.dpclistControl.at(i);
        if (!atLeast(r, minimumVersion) || !fresh(s, r))
            continue;
        const PeerAddress to = peerAddressOf(s, r);
        if (reachable(to))
            sendMessage(s, type, text, to.address, portNumber(to.port));
    }
}

// Zero stands for no timer, so calling this again does no harm.
void stopSocketTimer(AppState& s) {
    if (s.sockettimer != 0)
        s.platform.timers->stop(s.sockettimer);
    s.sockettimer = 0;
}

// A flood of datagrams must not become a flood of answers and polls: of each kind, the first
// in each two seconds is acted on, the rest are dropped. A clock set back opens the window
// again.
bool takeWindow(AppState& s, qint64& lastMs) {
    // A negative lastMs means nothing was accepted yet. After one at 10000 ms, another at 11500 is
    // dropped and one at 12000 accepted. Dropped ones do not move lastMs, so a steady stream still
    // gets one through every two seconds.
    const qint64 now = s.platform.clock->nowMs();
    if (lastMs >= 0 && now >= lastMs && now - lastMs < kNudgePollGapMs)
        return false;
    lastMs = now;
    return true;
}

bool takeNudgePoll(AppState& s) {
    return takeWindow(s, s.nudgePollAtMs);
}

// Pings count per sender: every contact pings in its own keepalive pass, twice each time.
bool takePingAnswer(AppState& s, const QString& sender) {
    // A new sender starts at -1, so its first ping passes. takeWindow writes the new time straight
    // into the map entry.
    auto at = s.pingAnsweredAtMs.find(sender);
    if (at == s.pingAnsweredAtMs.end())
        at = s.pingAnsweredAtMs.insert(sender, -1);
    return takeWindow(s, at.value());
}

void readPending(AppState& s, QUdpSocket* socket) {
    // Handling a datagram can close or rebind the socket, so its identity and state are tested
    // again before each read.
    while (s.datagramSocket == socket && socket->state() == QAbstractSocket::BoundState &&
           socket->hasPendingDatagrams()) {
        const QNetworkDatagram d = socket->receiveDatagram();
        if (!d.isValid())
            return;
        dataReceived(s, d.data(), hostText(d.senderAddress()), d.senderPort());
    }
}

} // namespace

bool datagramSocketBound(const AppState& s) {
    return s.datagramSocket && s.datagramSocket->state() == QAbstractSocket::BoundState;
}

void sendMessage(AppState& s, qint32 type, const QString& text, const QString& address,
                 qint32 port) {
    // One attempt to bind is made. When logged out, startudpsocket does nothing and the second
    // check drops the message; s.data holds the encoded bytes even then.
    if (!datagramSocketBound(s)) {
        datagramSocketClose(s);
        startudpsocket(s);
    }
    s.data = encodePeerDatagram(type, text);
    // The range must be checked before the cast to quint16, which would turn 65541 into port 5.
    if (!datagramSocketBound(s) || port <= 0 || port > 65535)
        return;
    QHostAddress to;
    // Only numeric addresses are accepted; no name lookup takes place.
    if (!to.setAddress(address))
        return;
    s.datagramSocket->writeDatagram(s.data, to, quint16(port));
}

void dataReceived(AppState& s, const QByteArray& datagram, const QString& address, qint32 port) {
    const auto d = decodePeerDatagram(datagram);
    if (d)
        processReceived(s, d->type, d->text, address, port);
}

void processReceived(AppState& s, qint32 type, const QString& text, const QString& address,
                     qint32 port) {
    if (type < 0 || type > peertype::Highest)
        return;
    const auto split = splitPeerText(text);
    if (!split)
        return; // no sender
    const QString& sender = split->sender;
    const QString& payload = split->payload;
    if (!senderMatches(s, sender, address))
        return;

    switch (type) {
    case peertype::Ping:
        // A ping inside the window is dropped whole, without an answer or a contact update. Pongs
        // are never answered, so two peers cannot keep each other replying.
        if (!takePingAnswer(s, sender))
            break;
        sendMessage(s, peertype::Pong, ownStatusText(s), address, port);
        updatecontactstatus(s, sender, payload, address, port, QStringLiteral("P"));
        break;
    case peertype::Pong:
        updatecontactstatus(s, sender, payload, address, port, QStringLiteral("P"));
        break;
    case peertype::LocationRequest:
        s.sharelocationwuser = sender;
        break;
    case peertype::Location: {
        s.sharelocationwuser = sender;
        // "48.1|11.5" gives the two coordinates; without a bar the whole payload is the latitude
        // and the longitude is empty.
        const qsizetype cut = payload.indexOf(u'|');
        const QString lat = cut < 0 ? payload : payload.left(cut);
        const QString lng = cut < 0 ? QStringLiteral("") : payload.mid(cut + 1);
        showlocation(s, sender, lat, lng);
        break;
    }
    case peertype::VoiceCallNudge:
    case peertype::VideoCallNudge: {
        const QString expected =
            type == peertype::VoiceCallNudge ? QStringLiteral("jcall") : QStringLiteral("vcall");
        // takeNudgePoll comes last because it uses up the window: a nudge with the wrong payload
        // or during a call must not block the next valid one. Voice and video share that window.
        if (payload == expected && !s.injjcall && !s.invcall && !s.incall && takeNudgePoll(s))
            getactivity(s);
        break;
    }
    case peertype::LoginNotice:
        // This window is shared by all senders, so notices from several contacts within two
        // seconds cause one poll.
        if (takeWindow(s, s.loginNoticePollAtMs))
            getcontactstatus(s);
        break;
    case peertype::UseServer:
        updatecontactprotocol(s, sender, QStringLiteral("S"));
        break;
    default:
        if (type >= peertype::ChatFirst && type <= peertype::ChatLast)
            incomingIMContent(s, type, sender, payload);
        break; // every other type is accepted and ignored
    }
}

void keepalive(AppState& s) {
    // Does not open the socket itself; without a bound one, no contact is pinged or moved to the
    // server.
    if (!s.netconnected || !datagramSocketBound(s))
        return;
    // By index: a contact update may touch the list while we walk it.
    for (int i = 0; i < s.dpclistControl.length(); ++i) {
        const Record r = s.dpclistControl.at(i);
        if (!atLeast(r, kDirectVersion))
            continue;
        const PeerAddress to = peerAddressOf(s, r);
        if (!reachable(to))
            continue;
        const qint32 port = portNumber(to.port);
        if (fresh(s, r)) {
            const QString text = ownStatusText(s);
            // UDP may lose a datagram, so a second copy follows; if both arrive close together,
            // the receiver's ping window drops one.
            for (int n = 0; n < 2; ++n) {
                if (s.netconnected && datagramSocketBound(s))
                    sendMessage(s, peertype::Ping, text, to.address, port);
            }
        } else if (r.str(contactfield::Status) != QLatin1String("0") &&
                   r.str(contactfield::KAType) != QLatin1String("S")) {
            // Rebuilds the payload of a pong from the recorded values, so the contact keeps its
            // status and only the last argument differs: "S" here, "P" for a peer heard directly.
            const QString status = r.str(contactfield::Status) + u'|' + r.str(contactfield::SWVer) +
                                   u'|' + r.str(contactfield::Secure);
            updatecontactstatus(s, r.str(contactfield::RUserName), status, to.address, port,
                                QStringLiteral("S"));
        }
    }
}

void sendloginupdatemsg(AppState& s) {
    sendNotice(s, peertype::LoginNotice, kLoginNoticeVersion);
}

void sendsettoservermsg(AppState& s) {
    sendNotice(s, peertype::UseServer, kUseServerVersion);
}

void startudpsocket(AppState& s) {
    if (!s.loggedin)
        return;
    // One socket object for the whole run; closing and binding it again gives a new socket.
    if (!s.datagramSocket)
        s.datagramSocket = new QUdpSocket();
    QUdpSocket* socket = s.datagramSocket;
    // Without this, each rebind would add another readyRead connection to the same socket. The
    // abort then releases the old binding, so that bind starts from an unconnected socket.
    QObject::disconnect(socket, &QUdpSocket::readyRead, nullptr, nullptr);
    socket->abort();
    QObject::connect(socket, &QUdpSocket::readyRead, socket,
                     [&s, socket] { readPending(s, socket); });
    // No address sharing: another program must not take the port beside us.
    if (!socket->bind(QHostAddress::AnyIPv4, quint16(s.localPort),
                      QAbstractSocket::DontShareAddress)) {
        QObject::disconnect(socket, &QUdpSocket::readyRead, nullptr, nullptr);
        socket->abort();
    }
}

// The object is kept for the next bind, so a non-null pointer does not mean an open socket; ask
// datagramSocketBound.
void datagramSocketClose(AppState& s) {
    if (!s.datagramSocket)
        return;
    QObject::disconnect(s.datagramSocket, &QUdpSocket::readyRead, nullptr, nullptr);
    s.datagramSocket->abort();
}

void reactivatesocket(AppState& s) {
    datagramSocketClose(s);
    startudpsocket(s);
    // Counts every contact as heard just now. With old counters the next keepalive could find them
    // stale and move them to the server before they had a chance to answer.
    const QString now = QString::number(s.blinkercounter);
    for (int i = 0; i < s.dpclistControl.length(); ++i)
        s.dpclistControl.setField(i, contactfield::KACounter, now);
}

void deactivatesocketdelay(AppState& s) {
    stopSocketTimer(s);
    // The notice must go out while the socket is still bound, hence the close one second later. An
    // earlier timer is stopped first, so at most one is pending.
    sendsettoservermsg(s);
    s.sockettimer = s.platform.timers->startOneShot(kCloseDelayMs, [&s] {
        // The one-shot timer has fired, so its id is cleared before deactivatesocket would try to
        // stop it.
        s.sockettimer = 0;
        deactivatesocket(s);
    });
}

void deactivatesocket(AppState& s) {
    stopSocketTimer(s);
    if (datagramSocketBound(s))
        datagramSocketClose(s);
    updatecontactprotocol(s, QStringLiteral(""), QStringLiteral("S"));
}

} // namespace ozlet
