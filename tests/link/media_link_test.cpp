/*
 * Runs the client's media link against fake servers built inside each test, and checks what the
 * client sends, shows and keeps in its state. urlRule looks at mediaTarget alone; the other tests
 * set up a FakeMediaServer and a MediaLinkFixture, call connectnc and wait with the QTRY macros
 * until the state or the server's records show the outcome. To show that something did not happen,
 * a test often sends a ping after the trigger and waits for its answer before it looks. A slot
 * ending in _data fills the table for the slot of the same name, which then runs once per row.
 * Servers are declared before the fixtures that use them, so the fixtures are destroyed first.
 */
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTest>

#include "calls/call_devices.h"
#include "calls/video_view.h"
#include "contacts/contact_store.h"
#include "link/link_start.h"
#include "support/media_link_fixture.h"
#include "ui/label.h"

using namespace ozlet;
using ozlet::test::FakeAmfObject;
using ozlet::test::FakeMediaServer;
using ozlet::test::MediaLinkFixture;
namespace fakeamf = ozlet::test::fakeamf;
namespace fakertmp = ozlet::test::fakertmp;

namespace {

// Compared as a whole string, so a change to the client's wording has to be repeated here. The
// tests expect this one text for a refused socket, a rejected connect, a URL of an unusable kind
// and a broken message before the connect is answered.
const QString networkText =
    QStringLiteral("Error connecting to network. Check your network connection, then try again");

// Gives a loopback port that nobody listens on. Port 0 lets the system choose a free one, and the
// return value is read before the probe's destructor closes the listener, so a connect to that
// number is refused.
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort(); // closed again when the probe goes
}

// Every answer of the client that came before the ping's answer is in by then.
bool settled(FakeMediaServer& server, quint32 mark) {
    // The mark is looked up among all the answers so far, so a second ping to the same server
    // within a test needs a new number, or the wait would end on the old answer.
    return server.pingResponses().contains(mark);
}

// Keeps order and repeats, so a stream that was played again lists its name twice. A play without
// arguments gives an empty string rather than being left out.
QStringList playNames(const FakeMediaServer::StreamRecord& stream) {
    QStringList out;
    for (const auto& c : stream.commands) {
        if (c.name == QLatin1String("play"))
            out << c.args.value(0).toString();
    }
    return out;
}

// What startvideocall does once the connection is up: it plays the peer's stream, named by
// the peer's account id, and publishes its own.
void startCallStreams(AppState& s) {
    // ns carries the peer's stream in and nsout the own stream out. The callers wait for isOpen()
    // themselves after this returns.
    s.ns = newCallStream(s);
    s.nsout = newCallStream(s);
    QVERIFY(s.ns && s.nsout);
    // The name to play is looked up at this moment, so a test that checks it has to call knowPeer
    // first, as streamCodes does.
    s.ns->play(getuserid(s, s.wuser));
    s.nsout->publish(s.streamout);
}

// How many of a session's streams published a name.
int publishers(const FakeMediaServer::SessionRecord& session) {
    // Tests for null and not for empty, so a stream published under an empty name would still
    // count.
    int n = 0;
    for (const auto& stream : session.streams)
        n += stream.published.isNull() ? 0 : 1;
    return n;
}

// The peer as a contact with its account id.
void knowPeer(AppState& s, const QString& id) {
    // The row goes in under s.wuser, the same user whose id startCallStreams asks for. It has to
    // be there before the streams start.
    s.dpclistControl.append(ozlet::test::ContactRow(s.wuser).jovId(id));
}

} // namespace

// The class holds no state: each slot builds its own servers and fixtures, so tests and rows can
// be run singly or in another order.
class MediaLinkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // secure, andsec and url go in; target, arguments and refused are what mediaTarget must
    // return. In these rows arguments equals secure throughout, even where the target is refused.
    void urlRule_data() {
        QTest::addColumn<bool>("secure");
        QTest::addColumn<bool>("andsec");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("arguments");
        QTest::addColumn<bool>("refused");
        const QString secureRemote = QStringLiteral("rtmps://m.example.net:8443/VideoCall");
        // A secure call to loopback without andsec goes to plain rtmp: the port is dropped and the
        // path is cut, so :8443/a/VideoCall ends as /VideoCall.
        QTest::newRow("loopback rtmps to plain, path cut")
            << true << false << "rtmps://127.0.0.1:8443/a/VideoCall"
            << "rtmp://127.0.0.1/VideoCall" << true << false;
        QTest::newRow("loopback without :8443") << true << false << "rtmps://127.0.0.1/x/VideoCall"
                                                << "rtmp://127.0.0.1/VideoCall" << true << false;
        QTest::newRow("loopback on another port")
            << true << false << "rtmps://127.4.5.6:9443/VideoCall"
            << "rtmp://127.4.5.6/VideoCall" << true << false;
        QTest::newRow("localhost") << true << false << "rtmps://localhost:8443/VideoCall"
                                   << "rtmp://localhost/VideoCall" << true << false;
        // The IPv6 address has to keep its brackets when the port is taken off, or the URL would
        // no longer parse as a host.
        QTest::newRow("::1") << true << false << "rtmps://[::1]:8443/VideoCall"
                             << "rtmp://[::1]/VideoCall" << true << false;
        QTest::newRow("remote rtmps stays")
            << true << false << secureRemote << secureRemote << true << false;
        QTest::newRow("remote rtmps, andsec")
            << true << true << secureRemote << secureRemote << true << false;
        // andsec switches the loopback rewrite off: scheme, port and the full path all stay.
        QTest::newRow("loopback rtmps, andsec")
            << true << true << "rtmps://127.0.0.1:8443/a/VideoCall"
            << "rtmps://127.0.0.1:8443/a/VideoCall" << true << false;
        // The scheme is matched as written, so RTMPS does not count as rtmps and the loopback
        // rewrite leaves the URL alone.
        QTest::newRow("upper-case scheme") << true << false << "RTMPS://127.0.0.1:8443/VideoCall"
                                           << "RTMPS://127.0.0.1:8443/VideoCall" << true << false;
        // Without secure a given URL passes through unchanged, whatever its scheme, and no
        // arguments go with it.
        QTest::newRow("not secure: rtmps kept")
            << false << false << "rtmps://127.0.0.1:8443/a/VideoCall"
            << "rtmps://127.0.0.1:8443/a/VideoCall" << false << false;
        QTest::newRow("not secure: remote rtmp kept")
            << false << false << "rtmp://m.example.net/VideoCall"
            << "rtmp://m.example.net/VideoCall" << false << false;
        // Both scheme and port change: 1935 gives way to 8443, the secure port that urlRule puts
        // in the settings.
        QTest::newRow("plain rtmp to the media host goes secure")
            << true << false << "rtmp://media.quomar.test:1935/VideoCall"
            << "rtmps://media.quomar.test:8443/VideoCall" << true << false;
        // An empty URL stands for the configured media host. Secure names port 8443; the clear
        // form in the next row names no port, as 1935 is RTMP's default.
        QTest::newRow("the default, secure")
            << true << false << ""
            << "rtmps://media.quomar.test:8443/VideoCall" << true << false;
        QTest::newRow("the default, not secure")
            << false << false << ""
            << "rtmp://media.quomar.test/VideoCall" << false << false;
        QTest::newRow("plain rtmp to another host goes secure there")
            << true << true << "rtmp://m.example.net/VideoCall"
            << "rtmps://m.example.net:8443/VideoCall" << true << false;
        // Unlike the loopback rewrite, the step up to rtmps keeps the path: only scheme and port
        // change, so /a/VideoCall stays whole.
        QTest::newRow("plain rtmp to another host with a port and a path")
            << true << false << "rtmp://m.example.net:1935/a/VideoCall"
            << "rtmps://m.example.net:8443/a/VideoCall" << true << false;
        // Only plain rtmp is turned into rtmps. For rtmpt to a remote host the answer is a
        // refusal, with the URL handed back unchanged so that the caller can still record it.
        QTest::newRow("another scheme to another host")
            << true << false << "rtmpt://m.example.net/VideoCall"
            << "rtmpt://m.example.net/VideoCall" << true << true;
        // Loopback traffic stays on the machine, so plain rtmp is neither raised to rtmps nor
        // refused. Port and path are kept, whereas an rtmps URL to loopback loses both.
        QTest::newRow("plain rtmp to loopback")
            << true << false << "rtmp://127.0.0.1:1935/VideoCall"
            << "rtmp://127.0.0.1:1935/VideoCall" << true << false;
    }
    void urlRule() {
        QFETCH(bool, secure);
        QFETCH(bool, andsec);
        QFETCH(QString, url);
        QFETCH(QString, target);
        QFETCH(bool, arguments);
        QFETCH(bool, refused);
        ozlet::test::AppFixture f;
        // The rows' expected URLs depend on these values: the host for the default target, 1935 as
        // its clear port and 8443 as its secure one.
        f.fp.settings.setHost(Settings::Role::Media, QStringLiteral("media.quomar.test"), 1935,
                              8443);
        f.s.securecall = secure;
        f.s.andsec = andsec;
        // Only the returned value is read, so no server is needed and the remote names in the
        // table are never contacted.
        const MediaTarget got = mediaTarget(f.s, url);
        QCOMPARE(got.url, target);
        QCOMPARE(got.withArguments, arguments);
        QCOMPARE(got.refused, refused);
    }

    void anEmptyUrlReachesTheDefault() {
        FakeMediaServer server;
        MediaLinkFixture f(server);
        // A decoy: if an empty URL fell back to this address instead of the default, the connect
        // would go to port 1 and the wait for up() would fail.
        f.s.ncvcallin = QStringLiteral("rtmp://127.0.0.1:1/NotThis");
        connectnc(f.s, QString());
        QTRY_VERIFY(f.up());
        // Three views of one URL have to agree: what the state recorded, what the settings give as
        // default, and the tcUrl that really went over the wire.
        QCOMPARE(f.s.ncin, defaultMediaServer(f.s));
        QCOMPARE(f.s.ncin, server.url());
        QCOMPARE(server.connectObject().value(QStringLiteral("tcUrl")).toString(), server.url());
        QCOMPARE(server.connectArguments(), QVariantList());
    }

    void fiveArgumentsOnlyWhenSecure_data() {
        QTest::addColumn<bool>("secure");
        QTest::newRow("secure") << true;
        QTest::newRow("not secure") << false;
    }
    void fiveArgumentsOnlyWhenSecure() {
        QFETCH(bool, secure);
        FakeMediaServer server;
        MediaLinkFixture f(server);
        f.s.securecall = secure;
        // Makes sure that two of the five expected arguments hold something, so the comparison
        // below cannot pass on blanks.
        QVERIFY(!f.s.authurl.isEmpty() && !f.s.authidurl.isEmpty());
        connectnc(f.s, server.url());
        QTRY_VERIFY(f.up());
        // The list is compared by position: own user, epwd, peer, then the two URLs. The server
        // reads them in this order, so a swap has to fail here.
        const QVariantList five{MediaLinkFixture::alice, f.s.epwd, MediaLinkFixture::bob,
                                f.s.authurl, f.s.authidurl};
        QCOMPARE(server.connectArguments(), secure ? five : QVariantList());
        // The same URL is expected in both rows, because plain rtmp to loopback is left as it is
        // even when the call is secure.
        QCOMPARE(f.s.ncin, server.url());
    }

    // The arguments never go in clear to a remote host: where the URL cannot go secure the
    // connect is not made, and the message says why.
    void aSecureConnectInClearToAnotherHostIsNotMade() {
        FakeMediaServer server;
        MediaLinkFixture f(server);
        f.s.securecall = true;
        connectnc(f.s, QStringLiteral("rtmpt://m.example.net/VideoCall"));
        // The URL is recorded although no connect is made, so ncin alone does not tell that a
        // connection exists; the state check below does.
        QCOMPARE(f.s.ncin, QStringLiteral("rtmpt://m.example.net/VideoCall"));
        QVERIFY(f.messages().isEmpty()); // from the event loop, like any outcome
        QTRY_COMPARE(f.messages(), QStringList{fixedtext::mediaNotSecure});
        QCOMPARE(f.s.nc->state(), rtmp::MediaConnection::State::Idle);
        QCOMPARE(server.sessions(), 0);
    }

    void aUrlOfAnotherKindOpensNoSocket() {
        FakeMediaServer server;
        MediaLinkFixture f(server);
        // The URL points at the fake server's real port, so a socket opened in spite of the http
        // scheme would be counted as a session.
        connectnc(f.s, QStringLiteral("http://127.0.0.1:%1/VideoCall").arg(server.port()));
        QTRY_COMPARE(f.messages(), QStringList{networkText});
        QCOMPARE(server.sessions(), 0);
    }

    void aSecondConnectEndsTheFirstBeforeItsHandshake_data() {
        QTest::addColumn<bool>("firstUp");
        QTest::newRow("first connected") << true;
        QTest::newRow("first still connecting") << false;
    }
    void aSecondConnectEndsTheFirstBeforeItsHandshake() {
        QFETCH(bool, firstUp);
        FakeMediaServer server;
        MediaLinkFixture f(server);
        f.s.invcall = true; // a success starts the call's streams instead of routing
        f.s.streamout = QStringLiteral("1001");
        // In the second row the fake withholds its side of the handshake, which leaves the first
        // attempt stuck after its opening bytes. That is the moment c0c1() shows below.
        server.setHoldHandshake(!firstUp);
        connectnc(f.s, QString());
        if (firstUp)
            QTRY_VERIFY(f.up());
        else
            QTRY_VERIFY(!server.c0c1().isEmpty());
        // Lifted before the second connect, which has to get through its handshake for up() to
        // become true.
        server.setHoldHandshake(false);
        connectnc(f.s, QString());
        QTRY_VERIFY(f.up());
        QCOMPARE(server.sessions(), 2);
        // Recorded by the server when the second session shook hands, so it proves the order: the
        // first connection was already closed by then, not merely closed in the end.
        QCOMPARE(server.session(1).othersOpenAtHandshake, 0);
        QVERIFY(server.session(0).gone);
        // The connection that is up publishes the own stream once.
        QTRY_VERIFY(f.s.nsout && f.s.nsout->isOpen());
        // Two publishers here would mean that the call's streams were started twice on the new
        // connection, for instance once more on behalf of the replaced attempt.
        QTRY_COMPARE(publishers(server.session(1)), 1);
        QVERIFY(f.messages().isEmpty());
    }

    void successStartsWhatIsUp_data() {
        // flag names the state member to raise. runs is only a label that selects which effects
        // are checked; the test does not look for a call of that name.
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("runs");
        QTest::newRow("nothing up") << ""
                                    << "";
        QTest::newRow("conference") << "injjconf"
                                    << "redrawconference";
        QTest::newRow("video call") << "invcall"
                                    << "startvideocall";
        QTest::newRow("voice call") << "injjcall"
                                    << "startvideocall";
    }
    void successStartsWhatIsUp() {
        QFETCH(QString, flag);
        QFETCH(QString, runs);
        FakeMediaServer server;
        MediaLinkFixture f(server);
        f.s.injjconf = flag == QLatin1String("injjconf");
        // A conference has invcall up together with injjconf, so the conference row raises both.
        f.s.invcall = flag == QLatin1String("invcall") || f.s.injjconf;
        f.s.injjcall = flag == QLatin1String("injjcall");
        f.s.contype = QStringLiteral("VIDEO");
        f.s.streamout = QStringLiteral("1001");
        connectnc(f.s, QString());
        QTRY_VERIFY(f.up());
        const bool call = runs == QLatin1String("startvideocall");
        const bool conference = runs == QLatin1String("redrawconference");
        // A call's start opens its two streams.
        if (call)
            QTRY_VERIFY(f.s.ns && f.s.ns->isOpen() && f.s.nsout && f.s.nsout->isOpen());
        // A conference's redraw publishes the own stream.
        if (conference) {
            QTRY_VERIFY(f.s.nsout && f.s.nsout->isOpen());
            QCOMPARE(f.s.nsout->publishName(), f.s.streamout);
        }
        // A successful connect leads to the contacts only when no call or conference is up;
        // otherwise the user has to stay where the call is.
        QCOMPARE(f.wentHome(), runs.isEmpty());
        if (runs.isEmpty())
            QCOMPARE(f.s.titleText->text(), QStringLiteral("Contacts"));
    }

    // Covers two different failures with the same text: first nobody listens on the port, then a
    // server accepts the socket but rejects the connect.
    void failedThenRejectedShowTheNetworkMessageTwice() {
        FakeMediaServer refusing;
        refusing.setAnswer(FakeMediaServer::Answer::Reject);
        MediaLinkFixture f(refusing);
        connectnc(f.s, QStringLiteral("rtmp://127.0.0.1:%1/VideoCall").arg(closedPort()));
        // The first message has to be in before the next connect, since a replaced attempt reports
        // nothing and the count would stop at one.
        QTRY_COMPARE(f.messages().size(), 1);
        connectnc(f.s, QString());
        QTRY_COMPARE(f.messages().size(), 2);
        QCOMPARE(f.messages(), (QStringList{networkText, networkText}));
        // Shows that the second message came from the server's rejection and not from another
        // failed socket.
        QVERIFY(refusing.connectSeen());
        QVERIFY(!f.wentHome());
    }

    void aReplacedAttemptReportsNothingLate_data() {
        QTest::addColumn<bool>("lateSuccess");
        QTest::newRow("late failure") << false;
        QTest::newRow("late success") << true;
    }
    void aReplacedAttemptReportsNothingLate() {
        QFETCH(bool, lateSuccess);
        // Two servers keep the attempts apart. held stalls the first one in its handshake; silent
        // takes the second one's connect but never answers, so that attempt has no outcome and
        // anything reported must come from the first.
        FakeMediaServer held, silent;
        held.setHoldHandshake(true);
        silent.setAnswer(FakeMediaServer::Answer::Silent);
        MediaLinkFixture f(held);
        connectnc(f.s, held.url());
        QTRY_VERIFY(!held.c0c1().isEmpty());
        connectnc(f.s, silent.url());
        QTRY_VERIFY(silent.connectSeen());
        // Both rows now let the old attempt finish, by completing its handshake or by dropping it.
        // Either way its socket has to end up closed.
        if (lateSuccess)
            held.releaseHandshake();
        else
            held.closeClient();
        QTRY_VERIFY(held.clientGone());
        // The ping goes over the current connection. Once it is answered the client has run its
        // event loop past the old attempt's end, so an empty message list means something.
        silent.sendPing(9);
        QTRY_VERIFY(settled(silent, 9));
        QVERIFY(f.messages().isEmpty());
        QVERIFY(!f.wentHome());
        QCOMPARE(f.s.ncin, silent.url());
        // Even with the handshake released late, the replaced attempt must not go on to send its
        // connect command.
        QVERIFY(!held.connectSeen());
    }

    // Lists calls the server makes on the client. Only onMetaData with an object has an effect
    // here; the other rows show that the known names are answered without touching the call.
    void serverCalls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("runs");
        QTest::addColumn<QStringList>("with");
        for (const char* state : {"onUaCallClosed", "onUaCallCancelled", "onUaCallFailed",
                                  "onUaCallRefused", "onCallRefused"})
            QTest::addRow("callState %s", state)
                << "callState" << QVariantList{QLatin1String(state)} << "" << QStringList();
        QTest::newRow("callState, another text")
            << "callState" << QVariantList{QStringLiteral("onUaCallRinging")} << ""
            << QStringList();
        // AMF numbers are doubles, so 3.0 is how a number would arrive where a text is expected.
        QTest::newRow("callState, a number")
            << "callState" << QVariantList{3.0} << "" << QStringList();
        QTest::newRow("callState, nothing") << "callState" << QVariantList() << "" << QStringList();
        QTest::newRow("connected")
            << "connected" << QVariantList{QStringLiteral("pub9"), QStringLiteral("play9")} << ""
            << QStringList();
        QTest::newRow("connected, one name")
            << "connected" << QVariantList{QStringLiteral("pub9")} << "" << QStringList();
        const QVariant info =
            fakeamf::object({{QStringLiteral("user"), MediaLinkFixture::bob},
                             {QStringLiteral("type"), QStringLiteral("orientation")},
                             {QStringLiteral("data"), QStringLiteral("BACK")}});
        QTest::newRow("onMetaData")
            << "onMetaData" << QVariantList{info} << "onMetaData"
            << QStringList{MediaLinkFixture::bob, QStringLiteral("orientation"),
                           QStringLiteral("BACK")};
        // The right name with the wrong kind of argument: a bare text has no user, type or data to
        // read, so the picture must stay as it was.
        QTest::newRow("onMetaData, a text")
            << "onMetaData" << QVariantList{QStringLiteral("BACK")} << "" << QStringList();
        QTest::newRow("incoming") << "incoming"
                                  << QVariantList{QStringLiteral("a"), QStringLiteral("b"),
                                                  QStringLiteral("c"), QStringLiteral("d")}
                                  << "" << QStringList();
        QTest::newRow("registrationSucess")
            << "registrationSucess" << QVariantList{QStringLiteral("ok")} << "" << QStringList();
        QTest::newRow("registrationFailure")
            << "registrationFailure" << QVariantList{QStringLiteral("no")} << "" << QStringList();
        // The argument is a state text that callState knows, so this row shows that the name
        // decides and not the content.
        QTest::newRow("another name")
            << "closeCall" << QVariantList{QStringLiteral("onUaCallClosed")} << "" << QStringList();
    }
    void serverCalls() {
        QFETCH(QString, name);
        QFETCH(QVariantList, args);
        QFETCH(QString, runs);
        QFETCH(QStringList, with);
        FakeMediaServer server;
        MediaLinkFixture f(server);
        connectnc(f.s, QString());
        QTRY_VERIFY(f.up());
        // A video call with a peer whose picture an orientation message turns.
        VideoView peerPicture;
        f.s.video_in = &peerPicture;
        // Made but never played, so the check further down that this stream has no play command
        // starts from an empty list.
        f.s.ns = newCallStream(f.s);
        f.s.invcall = true;
        f.s.rwuserplat = QStringLiteral("A");
        QTRY_VERIFY(f.s.ns->isOpen());
        const rtmp::MediaConnection* nc = f.s.nc;
        const rtmp::MediaStream* ns = f.s.ns;
        // Taken once the stream is open, so the commands that opened it are not counted as a
        // reaction to the server's call.
        const QStringList sentBefore = server.commandNames();
        const qsizetype streamsBefore = server.session(0).streams.size();
        // The 5 is the transaction number. In RTMP a zero would mean that no answer is wanted, and
        // the test counts on exactly one.
        server.sendCommand(name, 5, args);
        server.sendPing(1);
        QTRY_VERIFY(settled(server, 1));
        // peerPicture is declared after the fixture and so destroyed before it; the state must not
        // be left pointing at it.
        f.s.video_in = nullptr;
        const bool metaData = runs == QLatin1String("onMetaData");
        Q_UNUSED(with);
        // No call to a phone number is up: the call's connection and stream stay, and no
        // stream is made, played or published.
        QVERIFY(f.up());
        QCOMPARE(f.s.nc, nc);
        QCOMPARE(f.s.ns, ns);
        QVERIFY(f.s.ns->isOpen());
        QVERIFY(f.s.nsout == nullptr);
        QCOMPARE(server.session(0).streams.size(), streamsBefore);
        QCOMPARE(publishers(server.session(0)), 0);
        QVERIFY(playNames(server.session(0).streams.value(ns->streamId())).isEmpty());
        // The earlier commands are unchanged and one has been added, the answer itself. With two
        // commands before, for example, there must now be three, so nothing else was sent on the
        // side.
        QCOMPARE(server.commandNames().mid(0, sentBefore.size()), sentBefore);
        QCOMPARE(server.commandNames().size(), sentBefore.size() + 1);
        // "BACK" lays the peer's picture turned a quarter clockwise from the top right.
        QCOMPARE(peerPicture.rotation() == 90.0 && peerPicture.pos() == QPointF(480, 0), metaData);
        // The six names of the client are answered; any other is refused.
        const auto answer = server.commands().last();
        const bool known = name != QLatin1String("closeCall");
        QCOMPARE(answer.name, known ? QStringLiteral("_result") : QStringLiteral("_error"));
        QVERIFY(f.messages().isEmpty());
    }

    void asyncErrorsShowTheMessageOnlyWhileNotUp_data() {
        QTest::addColumn<bool>("up");
        QTest::newRow("connect not answered yet") << false;
        QTest::newRow("connected") << true;
    }
    // The same undecodable message is sent at two moments. Before the connect is answered it shows
    // the network message; once connected it is passed over, and in both cases the client still
    // answers the ping.
    void asyncErrorsShowTheMessageOnlyWhileNotUp() {
        QFETCH(bool, up);
        FakeMediaServer server;
        if (!up)
            server.setAnswer(FakeMediaServer::Answer::Silent);
        MediaLinkFixture f(server);
        connectnc(f.s, QString());
        // The silent row waits until the connect has reached the server, so the error falls
        // between question and answer and not before the handshake is done.
        QTRY_VERIFY(up ? f.up() : server.connectSeen());
        fakertmp::Message bad;
        // 20 is RTMP's type for a command message in AMF0, so the client tries to decode the
        // payload as a call.
        bad.type = 20;
        bad.payload = QByteArray::fromHex("02 0005 6162"); // a cut string
        server.send({bad});
        server.sendPing(2);
        QTRY_VERIFY(settled(server, 2));
        QCOMPARE(f.messages(), up ? QStringList() : QStringList{networkText});
    }

    // Each side publishes its own stream and plays the other's; each hears the other answer.
    void twoAppStatesCallEachOther() {
        FakeMediaServer server;
        MediaLinkFixture a(server, MediaLinkFixture::alice, MediaLinkFixture::bob);
        MediaLinkFixture b(server, MediaLinkFixture::bob, MediaLinkFixture::alice);
        // Each side's stream name is also its account id in the other's contacts: a publishes
        // 1001, b finds 1001 for its peer and plays it, and the same goes for 2002 the other way.
        a.s.streamout = QStringLiteral("1001");
        b.s.streamout = QStringLiteral("2002");
        knowPeer(a.s, b.s.streamout);
        knowPeer(b.s, a.s.streamout);
        playRing(a.s); // both hear a ring until the call is up
        playRing(b.s);
        a.s.invcall = true; // a video call, dialling
        a.s.jjdialing = a.s.dialingjj = true;
        // The counters start above zero, and at different values, so that the reset to 0 checked
        // below can be seen.
        a.s.callcounter = 12;
        b.s.injjcall = true; // b's side is a voice call, answered
        b.s.inboundcall = true;
        b.s.callcounter = 4;
        connectnc(a.s, QString());
        // a has to be up before b connects. This fixes the order of the sessions, a's being
        // session 0, and means that b publishes while a is already playing and can hear it as the
        // answer.
        QTRY_VERIFY(a.s.ns && a.s.ns->isOpen() && a.s.nsout->isOpen());
        connectnc(b.s, QString());
        QTRY_VERIFY(b.s.ns && b.s.ns->isOpen() && b.s.nsout->isOpen());

        // The call's start stops the ring, and so does the other side's answer.
        QTRY_VERIFY(a.fp.audio.stopsOf(a.s.ringing) == 2 && b.fp.audio.stopsOf(b.s.ringing) == 2);
        QVERIFY(!a.s.jjdialing && !a.s.dialingjj);
        QCOMPARE(a.s.callcounter, 0.0);
        QCOMPARE(b.s.callcounter, 0.0);
        // Video keeps the screen awake; a voice call lets it sleep once answered.
        QCOMPARE(a.fp.device.keepAwakeSwitches, QList<bool>{true});
        QVERIFY(a.fp.device.screenAwake);
        QCOMPARE(b.fp.device.keepAwakeSwitches, (QList<bool>{true, false}));
        QVERIFY(!b.fp.device.screenAwake);

        QByteArray fromA, fromB;
        // Frame sizes vary so that the two directions cannot be confused: a sends 38 to 42 bytes
        // in turn, 6 rounds of 200, so 1200 in all; b sends 42 to 44, 10 rounds of 129, so 1290.
        for (quint32 i = 0; i < 30; ++i) {
            const QByteArray frameA(38 + int(i % 5), char('a' + i % 20));
            const QByteArray frameB(42 + int(i % 3), char('A' + i % 20));
            QVERIFY(a.s.nsout->sendAudio(i * 20, frameA));
            QVERIFY(b.s.nsout->sendAudio(5 + i * 20, frameB));
            fromA += frameA;
            fromB += frameB;
        }
        QTRY_COMPARE(b.s.ns->audioMessages(), 30u);
        QTRY_COMPARE(a.s.ns->audioMessages(), 30u);
        QCOMPARE(b.s.ns->audioBytes(), quint64(fromA.size()));
        QCOMPARE(a.s.ns->audioBytes(), quint64(fromB.size()));
        // a is in a video call, but only audio was sent, so a count here would mean that audio was
        // booked as video.
        QCOMPARE(a.s.ns->videoBytes(), 0u);
        // What the server took from each publisher is what the other side counted.
        quint64 tookFromA = 0;
        // Session 0 is a's, as it connected first. The payloads add up to the same 1200 bytes that
        // b counted, which ties the server's view to the receiver's.
        for (const auto& m : server.session(0).streams.value(a.s.nsout->streamId()).media)
            tookFromA += quint64(m.payload.size());
        QCOMPARE(tookFromA, b.s.ns->audioBytes());
        QVERIFY(a.messages().isEmpty() && b.messages().isEmpty());
    }

    void streamCodes_data() {
        QTest::addColumn<QString>("call"); // "", "voice" or "video"
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<bool>("replayed");
        const QString publish = rtmp::PublishNotify, unpublish = rtmp::UnpublishNotify,
                      stop = rtmp::PlayStop;
        // A publish notice counts as the answer, an unpublish notice as the end, and Play.Stop as
        // a reason to play again. Each has a row without a call, where nothing may happen.
        QTest::newRow("PublishNotify, voice") << "voice" << publish << true << false << false;
        QTest::newRow("PublishNotify, video") << "video" << publish << true << false << false;
        QTest::newRow("PublishNotify, no call") << "" << publish << false << false << false;
        QTest::newRow("UnpublishNotify, voice") << "voice" << unpublish << false << true << false;
        QTest::newRow("UnpublishNotify, no call") << "" << unpublish << false << false << false;
        QTest::newRow("Play.Stop, video") << "video" << stop << false << false << true;
        QTest::newRow("Play.Stop, no call") << "" << stop << false << false << false;
        QTest::newRow("another code, voice")
            << "voice" << QStringLiteral("NetStream.Play.Reset") << false << false << false;
    }
    void streamCodes() {
        QFETCH(QString, call);
        QFETCH(QString, code);
        QFETCH(bool, answered);
        QFETCH(bool, ended);
        QFETCH(bool, replayed);
        FakeMediaServer server;
        // Keeps the fake from sending notices by itself, so that an answer or an end can only come
        // from the code sent below.
        server.setAutoNotify(false);
        MediaLinkFixture f(server);
        f.s.streamout = QStringLiteral("1001");
        knowPeer(f.s, QStringLiteral("2002"));
        connectnc(f.s, QString());
        QTRY_VERIFY(f.up());
        startCallStreams(f.s);
        QTRY_VERIFY(f.s.ns->isOpen() && f.s.nsout->isOpen());
        // Raised only now: with a call up during the connect, its success would have started the
        // call's streams itself, on top of the pair from startCallStreams.
        f.s.injjcall = call == QLatin1String("voice");
        f.s.invcall = call == QLatin1String("video");
        f.s.jjdialing = f.s.dialingjj = true;
        f.s.callcounter = 9;
        // The connect succeeded with no call up and so has already gone home. Hiding the tab again
        // lets wentHome() tell whether the code sent below leads there.
        f.s.contactTab->hide();
        playRing(f.s);
        const quint32 played = f.s.ns->streamId();

        server.sendStatus(0, played, code);
        server.sendPing(3);
        // A call's end closes the connection.
        if (ended)
            QTRY_VERIFY(server.clientGone());
        else
            QTRY_VERIFY(settled(server, 3));
        // An answer clears both dialling flags and the counter together. They were set above, so
        // in the other rows at least one of them has to be left.
        QCOMPARE(!f.s.jjdialing && !f.s.dialingjj && f.s.callcounter == 0, answered);
        QCOMPARE(f.fp.audio.stopsOf(f.s.ringing), answered ? 1 : 0);
        // The screen may sleep again once a voice call is answered, and when a call ends.
        QCOMPARE(f.fp.device.keepAwakeSwitches,
                 (answered && call == QLatin1String("voice")) || ended ? QList<bool>{false}
                                                                       : QList<bool>{});
        // The row needs a call to begin with; without the first condition the rows with no call
        // would look like ended ones, since both flags are down there too.
        QCOMPARE(!call.isEmpty() && !f.s.injjcall && !f.s.invcall, ended);
        QCOMPARE(f.wentHome(), ended);
        // The first 2002 is the play from startCallStreams. A replay asks for the same name on the
        // same stream, so it adds a second entry and makes no new stream.
        const QStringList plays = replayed
                                      ? QStringList{QStringLiteral("2002"), QStringLiteral("2002")}
                                      : QStringList{QStringLiteral("2002")};
        QTRY_COMPARE(playNames(server.session(0).streams.value(played)), plays);
        QVERIFY(f.messages().isEmpty());
    }

    // A stream of a replaced connection reports nothing, and its data message reaches nobody.
    void aStreamOfAReplacedConnectionReportsNothing() {
        FakeMediaServer first, second;
        MediaLinkFixture f(first);
        connectnc(f.s, first.url());
        QTRY_VERIFY(f.up());
        startCallStreams(f.s);
        QTRY_VERIFY(f.s.ns->isOpen());
        f.s.invcall = true;
        // The call's start makes its own streams on the new connection; none gets an id here.
        second.setHoldStreams(true);
        connectnc(f.s, second.url());
        // Looked at right after connectnc, with no wait between: the old stream must not count as
        // open while the new connection is still being made.
        QVERIFY(!f.s.ns->isOpen());
        QTRY_VERIFY(first.clientGone());
        QTRY_VERIFY(f.up());
        // Both notices name stream 1. On the first connection the client has gone, and on the
        // second no stream has been given an id, so neither may find a listener and end the call.
        first.sendStatus(0, 1, rtmp::UnpublishNotify);
        second.sendStatus(0, 1, rtmp::UnpublishNotify);
        second.sendPing(4);
        QTRY_VERIFY(settled(second, 4));
        QVERIFY(f.s.invcall);
    }

    void callDataOnAStreamReachesOnMetaData() {
        FakeMediaServer server;
        MediaLinkFixture f(server);
        connectnc(f.s, QString());
        QTRY_VERIFY(f.up());
        startCallStreams(f.s);
        QTRY_VERIFY(f.s.ns->isOpen());
        // Type 18 is an AMF0 data message. Unlike the calls in serverCalls it travels on the
        // stream's id and not on the connection, and its payload starts with the handler's name,
        // followed by the argument object.
        fakertmp::Message data;
        data.type = 18;
        data.chunkStream = 5;
        data.streamId = f.s.ns->streamId();
        data.payload = fakeamf::encode(
            {QStringLiteral("onMetaData"),
             fakeamf::object({{QStringLiteral("user"), MediaLinkFixture::bob},
                              {QStringLiteral("type"), QStringLiteral("orientation")},
                              {QStringLiteral("data"), QStringLiteral("FRONT")}})});
        VideoView peerPicture;
        f.s.video_in = &peerPicture;
        f.s.invcall = true;
        f.s.rwuserplat = QStringLiteral("A");
        // The view, the call flag and the peer's platform are set before this, as the message is
        // handled as soon as the event loop runs.
        server.send({data});
        // "FRONT" turns the peer's picture a quarter counter-clockwise from the bottom left.
        QTRY_COMPARE(peerPicture.rotation(), -90.0);
        QCOMPARE(peerPicture.pos(), QPointF(0, 800));
        f.s.video_in = nullptr;
    }

    void aSecureConnectLogsNoPasswordHash() {
        // Static because a lambda used as a message handler is converted to a plain function
        // pointer and cannot capture; cleared because it outlives the test.
        static QStringList logged;
        logged.clear();
        // Turns debug output on for all categories, so the check covers the most talkative log and
        // not only warnings.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        const auto previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext& context, const QString& text) {
                logged << QString::fromUtf8(context.category) + QLatin1Char(' ') + text;
            });
        // Declared outside the block because the fixture they are copied from ends with it. The
        // handler is restored only after the block, so lines logged while fixture and server are
        // torn down are caught too.
        QString epwd;
        QStringList shown;
        {
            FakeMediaServer server;
            MediaLinkFixture f(server);
            epwd = f.s.epwd;
            // Secure calls are the ones that send epwd as an argument, so without this the hash
            // would not come near the connect at all.
            f.s.securecall = true;
            connectnc(f.s, QString());
            QTRY_VERIFY(f.up());
            // The connects run through the paths that might log their arguments: a success, a
            // close by the server, a refused socket and a URL that cannot go secure.
            server.closeClient();
            QTRY_VERIFY(!f.up());
            connectnc(f.s, QStringLiteral("rtmp://127.0.0.1:%1/VideoCall").arg(closedPort()));
            QTRY_COMPARE(f.messages().size(), 1);
            connectnc(f.s, QStringLiteral("rtmpt://m.example.net/VideoCall"));
            QTRY_COMPARE(f.messages().size(), 2);
            shown = f.messages();
        }
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(!logged.isEmpty()); // the log was on
        // Texts shown to the user are searched along with the log, as an error message could carry
        // the hash just as well.
        for (const QString& line : logged + shown)
            QVERIFY2(!line.contains(epwd), qPrintable(line));
    }
};

// The class is declared in a .cpp file, so moc's output for it has to be included after it;
// otherwise the Q_OBJECT members would have no definition at link time.
QTEST_MAIN(MediaLinkTest)
#include "media_link_test.moc"
