#include <QTest>

#include "link/stream_connections.h"
#include "support/manual_clock.h"
#include "support/media_link_fixture.h"

using namespace ozlet;
using ozlet::test::FakeMediaServer;
using ozlet::test::MediaLinkFixture;

namespace {

// The names the server's live streams publish and play, over every session still open.
QStringList names(const FakeMediaServer& server, bool published) {
    QStringList out;
    for (int i = 0; i < server.sessions(); ++i) {
        if (server.session(i).gone)
            continue;
        for (const auto& stream : server.session(i).streams) {
            const QString& name = published ? stream.published : stream.played;
            if (!stream.deleted && !name.isNull())
                out << name;
        }
    }
    out.sort();
    return out;
}

int createStreams(const FakeMediaServer::SessionRecord& session) {
    int n = 0;
    for (const auto& c : session.commands)
        n += c.name == QLatin1String("createStream") ? 1 : 0;
    return n;
}

int sessionPlaying(const FakeMediaServer& server, const QString& name) {
    for (int i = 0; i < server.sessions(); ++i) {
        for (const auto& stream : server.session(i).streams) {
            if (stream.played == name)
                return i;
        }
    }
    return -1;
}

bool open(rtmp::MediaStream* stream) {
    return stream != nullptr && stream->isOpen();
}

// Connects and opens the call's two streams, the one out and the one in.
bool openCallStreams(MediaLinkFixture& f, const FakeMediaServer& server) {
    connectnc(f.s, server.url());
    if (!QTest::qWaitFor([&] { return f.up(); }))
        return false;
    f.s.nsout = newCallStream(f.s);
    f.s.ns = newCallStream(f.s);
    return QTest::qWaitFor([&] { return open(f.s.nsout) && open(f.s.ns); });
}

} // namespace

// The call streams find a connection that carries them, on servers of either kind.
class StreamConnectionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachKindOfServer_data() {
        QTest::addColumn<bool>("onePerSession");
        QTest::addColumn<bool>("refusesASecond");
        QTest::newRow("several streams on a connection") << false << false;
        QTest::newRow("one stream per connection, the same id") << true << false;
        QTest::newRow("one stream per connection, a second refused") << false << true;
    }
    // Three streams: on one connection, or on three with the same URL and connect arguments;
    // what the server relays reaches the stream on its own connection; dropping a stream
    // closes its connection, and closing the media connection closes them all.
    void eachKindOfServer() {
        QFETCH(bool, onePerSession);
        QFETCH(bool, refusesASecond);
        FakeMediaServer server;
        server.setOneStreamPerSession(onePerSession);
        server.setRefuseSecondStream(refusesASecond);
        MediaLinkFixture f(server);
        const bool several = !onePerSession && !refusesASecond;
        f.s.securecall = true; // loopback: the five arguments go with every connect
        connectnc(f.s, server.url());
        QTRY_VERIFY(f.up());
        f.s.nsout = newCallStream(f.s);
        f.s.ns = newCallStream(f.s);
        f.s.ns1 = newCallStream(f.s);
        f.s.nsout->publish(QStringLiteral("1001"));
        f.s.ns->play(QStringLiteral("2002"));
        f.s.ns1->play(QStringLiteral("3003"));
        QTRY_VERIFY(open(f.s.nsout) && open(f.s.ns) && open(f.s.ns1));
        QTRY_COMPARE(names(server, false), (QStringList{"2002", "3003"}));
        QTRY_COMPARE(names(server, true), QStringList{"1001"});
        QCOMPARE(server.sessions(), several ? 1 : 3);
        for (int i = 0; i < server.sessions(); ++i) {
            QCOMPARE(server.session(i).connectArgs, server.session(0).connectArgs);
            QCOMPARE(server.session(i).connectObject.value(QStringLiteral("tcUrl")).toString(),
                     server.url());
        }
        QCOMPARE(server.session(0).connectArgs.size(), 5);
        QCOMPARE(StreamConnections::of(f.s.nc)->onePerConnection(), !several);

        // Another client publishes what ns1 plays.
        ManualClock clock;
        rtmp::MediaConnection peer(clock);
        peer.connect(server.url());
        QTRY_VERIFY(peer.isConnected());
        rtmp::MediaStream out(peer);
        out.publish(QStringLiteral("3003"));
        QTRY_VERIFY(out.isOpen());
        QTRY_VERIFY(out.sendAudio(0, QByteArray::fromHex("b2 01 02 03")) &&
                    f.s.ns1->audioBytes() > 0);
        QCOMPARE(f.s.ns->audioBytes(), 0u);

        const int third = sessionPlaying(server, QStringLiteral("3003"));
        QCOMPARE(third > 0, !several);
        dropStream(f.s.ns1);
        if (!several) {
            QTRY_VERIFY(server.session(third).gone);
            QVERIFY(!server.session(0).gone && !server.session(3 - third).gone);
        }
        QTRY_COMPARE(names(server, false), QStringList{"2002"});
        QVERIFY(open(f.s.ns) && open(f.s.nsout));
        dropStream(f.s.ns);
        dropStream(f.s.nsout);
        closenc(f.s);
        const int peerSession = server.sessions() - 1;
        for (int i = 0; i < peerSession; ++i)
            QTRY_VERIFY(server.session(i).gone);
        QVERIFY(!server.session(peerSession).gone);
    }

    // Once the server has shown that it carries one stream per connection, a new stream goes
    // straight to its own while the main connection carries one, and to the main connection
    // when that carries none.
    void theServersKindIsLearnt() {
        FakeMediaServer server;
        server.setOneStreamPerSession(true);
        MediaLinkFixture f(server);
        QVERIFY(openCallStreams(f, server));
        QCOMPARE(createStreams(server.session(0)), 2);
        QVERIFY(StreamConnections::of(f.s.nc)->onePerConnection());

        f.s.ns1 = newCallStream(f.s);
        f.s.ns1->play(QStringLiteral("3003"));
        QTRY_VERIFY(open(f.s.ns1));
        QCOMPARE(server.sessions(), 3);
        QCOMPARE(createStreams(server.session(0)), 2);
        QCOMPARE(createStreams(server.session(2)), 1);
        QCOMPARE(server.session(2).streams.value(1).played, QStringLiteral("3003"));

        // The main connection's stream goes; the next one takes its place there.
        dropStream(f.s.nsout);
        f.s.nsout = newCallStream(f.s);
        f.s.nsout->publish(QStringLiteral("1001"));
        QTRY_VERIFY(open(f.s.nsout));
        QCOMPARE(createStreams(server.session(0)), 3);
        QCOMPARE(server.sessions(), 3);
        QTRY_COMPARE(server.session(0).streams.value(1).published, QStringLiteral("1001"));
    }

    // The server drops the main connection: the streams' own connections close with it.
    void aDroppedConnectionTakesTheOthers() {
        FakeMediaServer server;
        server.setOneStreamPerSession(true);
        MediaLinkFixture f(server);
        QVERIFY(openCallStreams(f, server));
        QCOMPARE(server.sessions(), 2);
        server.closeClient(0);
        QTRY_VERIFY(server.session(1).gone);
        QVERIFY(!f.s.ns->isOpen());
        QCOMPARE(StreamConnections::of(f.s.nc)->extraConnections(), 0);
    }
};

QTEST_MAIN(StreamConnectionsTest)
#include "stream_connections_test.moc"
