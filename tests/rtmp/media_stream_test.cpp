/*
 * Drives MediaStream and MediaConnection against a FakeMediaServer and compares both what the
 * client reports and what the server recorded. A Client connects as it is constructed, and a Probe
 * then opens a stream on that connection and records what its handlers receive. Delivery is
 * asynchronous, so expected events are awaited with the QTRY macros. To show that something does
 * not happen, a test sends a ping after the traffic in question, waits for its answer, and only
 * then checks that nothing was recorded. Where age matters, time moves only when a test advances
 * the manual clock.
 */
#include <QCoreApplication>
#include <QTest>
#include <memory>

#include "rtmp/media_connection.h"
#include "rtmp/media_stream.h"
#include "support/fake_media_server.h"
#include "support/manual_clock.h"

using namespace ozlet;
using namespace ozlet::rtmp;
using amf0::Value;
using ozlet::test::FakeAmfObject;
using ozlet::test::FakeMediaServer;
namespace fakeamf = ozlet::test::fakeamf;
namespace fakertmp = ozlet::test::fakertmp;

// Lets a Message be stored in a QVariant. The macro has to stand outside any namespace, hence its
// place ahead of the anonymous one.
Q_DECLARE_METATYPE(ozlet::test::fakertmp::Message)

namespace {

// Fills a payload with repeatable bytes, so a lost, swapped or misrouted message shows up in a
// plain comparison. The seed sets the first byte and each later byte adds 13 modulo 251:
// pattern(30, 1) starts 1, 14, 27. Seeds below 251 therefore give payloads that differ from the
// first byte on.
QByteArray pattern(int size, int seed) {
    QByteArray out(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        out[i] = char((i * 13 + seed) % 251);
    return out;
}

fakertmp::Message fakeMessage(quint8 type, quint32 streamId, quint32 timestamp,
                              const QByteArray& payload) {
    fakertmp::Message m;
    m.type = type;
    // Audio (8) goes on chunk stream 4, video (9) on 6 and everything else, such as data (18), on
    // 5. Messages of different kinds thus do not share a chunk stream's header state.
    m.chunkStream = type == 8 ? 4 : type == 9 ? 6 : 5;
    m.streamId = streamId;
    m.timestamp = timestamp;
    m.payload = payload;
    return m;
}

// Builds the info object that the tests pass as the argument of an onStatus command. The level is
// fixed, so only the code can decide how the client treats it.
QVariant status(const QString& code) {
    return fakeamf::object(
        {{QStringLiteral("level"), QStringLiteral("status")}, {QStringLiteral("code"), code}});
}

// A connection on the manual clock that is up.
struct Client {
    // Must stay above nc, which is constructed with it: members are built in this order and
    // destroyed in reverse, so the clock outlives the connection.
    ManualClock clock;
    MediaConnection nc{clock};
    QStringList statuses;

    explicit Client(const QString& url) {
        // Set before connect() so that no status can be missed. The lambda holds this, so a Client
        // must stay at one address; tests that keep several in a vector hold them by unique_ptr.
        nc.setStatusHandler([this](const QString& code) { statuses << code; });
        nc.connect(url);
    }
    // Compares the whole list, so it holds only while ConnectSuccess is the sole status so far.
    // After a second connect() it can no longer serve as the test for being up.
    bool up() const { return statuses == QStringList{ConnectSuccess}; }
};

// A stream with every handler recording what it got.
struct Probe {
    // Held by pointer so that a test can destroy the stream early and still read the records.
    std::unique_ptr<MediaStream> stream;
    QStringList statuses;
    QList<Value> data;
    QList<RtmpMessage> media;
    int asyncErrors = 0;

    // Constructing the stream is enough to request an id from the server; no publish or play is
    // needed for it to open. The handlers capture this, so a Probe must not be moved either.
    explicit Probe(MediaConnection& nc) : stream(std::make_unique<MediaStream>(nc)) {
        stream->setStatusHandler([this](const QString& code) { statuses << code; });
        stream->setDataHandler([this](const Value& info) { data << info; });
        stream->setMediaSink([this](const RtmpMessage& m) { media << m; });
        stream->setAsyncErrorHandler([this] { ++asyncErrors; });
    }
    // Joins the audio payloads in order of arrival and skips other types. Message boundaries are
    // lost here, so tests check the message counts separately.
    QByteArray audio() const {
        QByteArray out;
        for (const auto& m : media)
            out += m.type == AudioType ? m.payload : QByteArray();
        return out;
    }
};

QStringList names(const QList<FakeMediaServer::Command>& commands) {
    QStringList out;
    for (const auto& c : commands)
        out << c.name;
    return out;
}

// Every answer of the client that came before the ping's answer is in by then.
bool settled(FakeMediaServer& server, quint32 mark) {
    // The connection keeps order, so whatever the server sent ahead of the ping has been handled
    // by then too. Each ping to one server needs a mark not used before in that test, or an older
    // answer would satisfy the wait at once.
    return server.pingResponses().contains(mark);
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. The class has no fields, so nothing carries over from one test to the next.
class MediaStreamTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Holds back the createStream answers, so the streams exist on the client without an id. What
    // is asked of them meanwhile has to be queued, then sent in order once the ids arrive.
    void commandsWaitForTheStreamId() {
        FakeMediaServer server;
        server.setHoldStreams(true);
        Client c(server.url());
        QTRY_VERIFY(c.up());
        Probe out(c.nc);
        Probe in(c.nc);
        const Value info = Value::object({{QStringLiteral("user"), Value::string("alice01")}});
        out.stream->publish(QStringLiteral("101"));
        QVERIFY(out.stream->sendMetaData(0, info));
        QVERIFY(!out.stream->sendAudio(0, "a")); // media does not wait
        in.stream->setBufferTime(250);
        in.stream->receiveVideo(false);
        in.stream->play(QStringLiteral("202"));
        // A barrier: once it is answered, any command sent too early would already be in the
        // server's list.
        server.sendPing(1);
        QTRY_VERIFY(settled(server, 1));
        QCOMPARE(server.commandNames(),
                 (QStringList{QStringLiteral("connect"), QStringLiteral("createStream"),
                              QStringLiteral("createStream")}));
        QVERIFY(server.messages().isEmpty());

        server.releaseStreams();
        QTRY_VERIFY(out.stream->isOpen() && in.stream->isOpen());
        // Ids are handed out from 1 in the order the streams were created. Other tests rely on
        // this when they look up a record by a literal id.
        QCOMPARE(out.stream->streamId(), 1u);
        QCOMPARE(in.stream->streamId(), 2u);
        QTRY_COMPARE(server.session(0).streams.value(1).data.size(), 1);
        QTRY_COMPARE(server.session(0).streams.value(2).bufferLengths, QList<quint32>{250});
        const auto published = server.session(0).streams.value(1);
        QCOMPARE(names(published.commands), QStringList{QStringLiteral("publish")});
        QCOMPARE(published.commands.first().args,
                 (QVariantList{QStringLiteral("101"), QStringLiteral("live")}));
        QCOMPARE(published.commands.first().transaction, 0.0);
        QVERIFY(fakeamf::isNull(published.commands.first().commandObject));
        // sendMetaData() wraps the caller's object: the two names come first and the object is the
        // third value.
        const auto frame = fakeamf::decode(published.data.first().payload);
        QCOMPARE(frame->value(0).toString(), QStringLiteral("@setDataFrame"));
        QCOMPARE(frame->value(1).toString(), QStringLiteral("onMetaData"));
        QCOMPARE(frame->value(2).value<FakeAmfObject>().value(QStringLiteral("user")).toString(),
                 QStringLiteral("alice01"));
        const auto played = server.session(0).streams.value(2);
        // The order of the calls survives the queue. The buffer time is missing from this list
        // because it does not travel as a command; the server records it in bufferLengths.
        QCOMPARE(names(played.commands),
                 (QStringList{QStringLiteral("receiveVideo"), QStringLiteral("play")}));
        QCOMPARE(played.commands[0].args, QVariantList{false});
        QCOMPARE(played.commands[1].args, (QVariantList{QStringLiteral("202"), -2000.0}));

        // A change while playing is told at once.
        in.stream->setBufferTime(0);
        // Compares the full history: 250 was sent once, and 0 is sent as a value of its own, not
        // taken to mean unset.
        QTRY_COMPARE(server.session(0).streams.value(2).bufferLengths, (QList<quint32>{250, 0}));
    }

    void closeEndsTheStreamOnTheServer() {
        FakeMediaServer server;
        Client c(server.url());
        QTRY_VERIFY(c.up());
        Probe p(c.nc);
        p.stream->play(QStringLiteral("7"));
        QTRY_COMPARE(p.statuses, (QStringList{QStringLiteral("NetStream.Play.Reset"),
                                              QStringLiteral("NetStream.Play.Start")}));
        p.stream->close();
        QTRY_VERIFY(server.session(0).streams.value(1).deleted);
        // The stream is closed first and then deleted. The server files deleteStream under the
        // stream it names, although the command itself travels on stream 0.
        QCOMPARE(names(server.session(0).streams.value(1).commands),
                 (QStringList{QStringLiteral("play"), QStringLiteral("closeStream"),
                              QStringLiteral("deleteStream")}));
        QCOMPARE(server.commands().last().streamId, 0u);
        // The id to delete is the argument, and AMF0 carries numbers as doubles, hence 1.0.
        QCOMPARE(server.commands().last().args, QVariantList{1.0});
        // Whatever still comes on its id is not reported.
        server.sendCommand(QStringLiteral("onStatus"), 0, {status(PlayStop)}, 1);
        server.send({fakeMessage(8, 1, 5, "late")});
        server.sendPing(2);
        QTRY_VERIFY(settled(server, 2));
        // Still just the two statuses from play(): the late PlayStop was ignored, and so was the
        // late audio below.
        QCOMPARE(p.statuses.size(), 2);
        QVERIFY(p.media.isEmpty());
        QCOMPARE(p.stream->audioBytes(), 0u);
        QVERIFY(!p.stream->sendAudio(1, "x"));
    }

    // close() comes while createStream is still unanswered, so there is no id to delete yet. The
    // deletion has to follow when the id arrives, or the stream would stay open on the server; the
    // queued play is dropped.
    void aStreamClosedBeforeItsIdIsLetGo() {
        FakeMediaServer server;
        server.setHoldStreams(true);
        Client c(server.url());
        QTRY_VERIFY(c.up());
        Probe p(c.nc);
        p.stream->play(QStringLiteral("7"));
        p.stream->close();
        server.releaseStreams();
        QTRY_COMPARE(server.commandNames().last(), QStringLiteral("deleteStream"));
        QCOMPARE(server.commands().last().args, QVariantList{1.0});
        QVERIFY(!server.commandNames().contains(QStringLiteral("play")));
    }

    void noStreamWhileTheConnectionIsDown() {
        ManualClock clock;
        MediaConnection nc(clock);
        MediaStream stream(nc);
        QCOMPARE(stream.state(), MediaStream::State::Closed);
        // Metadata is accepted while an id is pending, but refused here because no id is on its
        // way.
        QVERIFY(!stream.sendMetaData(0, Value::object({})));
    }

    // Each row gives the values of one data message and whether the data handler should receive
    // it. What counts is the name, after an optional @setDataFrame, and an object or ECMA array
    // following it.
    void dataMessages_data() {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("reaches");
        const QVariant info =
            fakeamf::object({{QStringLiteral("user"), QStringLiteral("bob")},
                             {QStringLiteral("type"), QStringLiteral("orientation")},
                             {QStringLiteral("data"), QStringLiteral("FRONT")}});
        FakeAmfObject ecma;
        ecma.ecmaArray = true;
        ecma.properties = {{QStringLiteral("user"), QStringLiteral("bob")}};
        QTest::newRow("onMetaData") << QVariantList{QStringLiteral("onMetaData"), info} << true;
        QTest::newRow("with @setDataFrame")
            << QVariantList{QStringLiteral("@setDataFrame"), QStringLiteral("onMetaData"), info}
            << true;
        QTest::newRow("an ECMA array")
            << QVariantList{QStringLiteral("onMetaData"), QVariant::fromValue(ecma)} << true;
        QTest::newRow("another name") << QVariantList{QStringLiteral("onCuePoint"), info} << false;
        QTest::newRow("@setDataFrame of another name")
            << QVariantList{QStringLiteral("@setDataFrame"), QStringLiteral("onTextData"), info}
            << false;
        QTest::newRow("a text, not an object")
            << QVariantList{QStringLiteral("onMetaData"), QStringLiteral("FRONT")} << false;
        QTest::newRow("nothing after the name")
            << QVariantList{QStringLiteral("onMetaData")} << false;
        QTest::newRow("no name") << QVariantList{1.0, info} << false;
    }
    void dataMessages() {
        QFETCH(QVariantList, values);
        QFETCH(bool, reaches);
        FakeMediaServer server;
        Client c(server.url());
        QTRY_VERIFY(c.up());
        Probe p(c.nc);
        QTRY_VERIFY(p.stream->isOpen());
        // Goes to id 1, which the only stream has because the server is new for each row.
        server.send({fakeMessage(18, 1, 0, fakeamf::encode(values))});
        server.sendPing(3);
        QTRY_VERIFY(settled(server, 3));
        QCOMPARE(p.data.size(), reaches ? 1 : 0);
        if (reaches)
            QCOMPARE(p.data.first().property(QStringLiteral("user")).toString(),
                     QStringLiteral("bob"));
        // A message that can be decoded but is not wanted is ignored without being reported as an
        // error.
        QCOMPARE(p.asyncErrors, 0);
    }

    // Two streams on one connection: each sees only what comes on its own id; an unreadable
    // message on a stream is that stream's asynchronous error.
    void messagesAreRoutedByStreamId() {
        FakeMediaServer server;
        Client c(server.url());
        QTRY_VERIFY(c.up());
        int connectionErrors = 0;
        QList<RtmpMessage> unrouted;
        c.nc.setAsyncErrorHandler([&] { ++connectionErrors; });
        c.nc.setMessageHandler([&](const RtmpMessage& m, const QList<Value>&) { unrouted << m; });
        // first gets id 1 and second id 2; the messages below are addressed by these numbers.
        Probe first(c.nc), second(c.nc);
        QTRY_VERIFY(first.stream->isOpen() && second.stream->isOpen());
        // The second status is a connection code sent on stream 1. It must not reach that stream's
        // handler, which is why first.statuses is expected to stay empty.
        server.sendCommand(QStringLiteral("onStatus"), 0, {status(PublishNotify)}, 2);
        server.sendCommand(QStringLiteral("onStatus"), 0, {status(ConnectSuccess)}, 1);
        // The last message announces a string of 5 bytes but holds just one, so decoding fails and
        // first gets its single asynchronous error.
        server.send({fakeMessage(8, 1, 20, pattern(30, 1)), fakeMessage(9, 2, 21, pattern(500, 2)),
                     fakeMessage(8, 2, 40, pattern(31, 3)), fakeMessage(8, 9, 41, pattern(9, 4)),
                     fakeMessage(18, 1, 0, QByteArray::fromHex("02 0005 61"))});
        server.sendPing(4);
        QTRY_VERIFY(settled(server, 4));
        QCOMPARE(first.statuses, QStringList{});
        QCOMPARE(second.statuses, QStringList{PublishNotify});
        QCOMPARE(first.audio(), pattern(30, 1));
        QCOMPARE(first.media.first().timestamp, 20u);
        QCOMPARE(second.media.size(), 2);
        QCOMPARE(second.media[0].type, quint8(VideoType));
        QCOMPARE(second.audio(), pattern(31, 3));
        QCOMPARE(first.stream->audioBytes(), 30u);
        QCOMPARE(first.stream->audioMessages(), 1u);
        QCOMPARE(first.stream->videoMessages(), 0u);
        QCOMPARE(second.stream->videoBytes(), 500u);
        QCOMPARE(second.stream->videoMessages(), 1u);
        QCOMPARE(second.stream->audioBytes(), 31u);
        QCOMPARE(first.asyncErrors, 1);
        QCOMPARE(second.asyncErrors, 0);
        QCOMPARE(connectionErrors, 0);
        QCOMPARE(unrouted.size(), 1); // stream 9 is none of ours
        QCOMPARE(unrouted.first().streamId, 9u);
    }

    // Media goes out with the caller's timestamps and comes back through the fixture's relay.
    // The frame rate counts the pictures of the last second as they arrive; the player's
    // info frames are not pictures.
    void theFrameRateCountsTheLastSecondsPictures() {
        FakeMediaServer server;
        Client c(server.url());
        QTRY_VERIFY(c.up());
        Probe p(c.nc);
        QTRY_VERIFY(p.stream->isOpen());
        const quint32 id = p.stream->streamId();
        QCOMPARE(p.stream->currentFps(), 0);
        // The upper four bits of a video payload's first byte give the frame type: 1 and 2 are
        // pictures, 5 is an info frame. These three messages therefore count as 2.
        server.send({fakeMessage(9, id, 0, QByteArray::fromHex("12 00")),
                     fakeMessage(9, id, 100, QByteArray::fromHex("22 00")),
                     fakeMessage(9, id, 150, QByteArray::fromHex("52 00"))});
        // The messages must be in before the clock moves, since a picture is counted by when it
        // arrives and not by its timestamp.
        server.sendPing(1);
        QTRY_VERIFY(settled(server, 1));
        QCOMPARE(p.stream->currentFps(), 2);
        c.clock.advance(600);
        server.send({fakeMessage(9, id, 200, QByteArray::fromHex("22 00"))});
        server.sendPing(2);
        QTRY_VERIFY(settled(server, 2));
        QCOMPARE(p.stream->currentFps(), 3);
        c.clock.advance(500); // the first two are over a second old
        QCOMPARE(p.stream->currentFps(), 1);
        // The last picture arrived at 600 and the clock now reads 1600. An age of exactly 1000 ms
        // no longer counts.
        c.clock.advance(500);
        QCOMPARE(p.stream->currentFps(), 0);
    }

    void publishAndPlayAcrossTwoConnections() {
        FakeMediaServer server;
        Client alice(server.url());
        QTRY_VERIFY(alice.up());
        Client bob(server.url());
        QTRY_VERIFY(bob.up());
        Probe bobPlays(bob.nc);
        bobPlays.stream->play(QStringLiteral("1001"));
        // Bob has to be playing before Alice publishes, because the test expects him to see the
        // publish notice and every frame from the first.
        QTRY_VERIFY(bobPlays.statuses.contains(QStringLiteral("NetStream.Play.Start")));
        Probe alicePublishes(alice.nc);
        alicePublishes.stream->publish(QStringLiteral("1001"));
        QTRY_COMPARE(alicePublishes.statuses,
                     QStringList{QStringLiteral("NetStream.Publish.Start")});
        QTRY_VERIFY(bobPlays.statuses.contains(PublishNotify));
        QByteArray sent;
        for (quint32 i = 0; i < 50; ++i) {
            // Each frame has its own length, 40 to 89 bytes, and its own seed, so a lost or
            // reordered frame changes the joined audio.
            const QByteArray frame = pattern(40 + int(i), int(i));
            QVERIFY(alicePublishes.stream->sendAudio(1000 + 20 * i, frame));
            sent += frame;
        }
        QVERIFY(alicePublishes.stream->sendVideo(1990, pattern(3000, 9)));
        QTRY_COMPARE(bobPlays.stream->audioMessages(), 50u);
        QCOMPARE(bobPlays.audio(), sent);
        QCOMPARE(bobPlays.stream->audioBytes(), quint64(sent.size()));
        QTRY_COMPARE(bobPlays.stream->videoBytes(), 3000u);
        QCOMPARE(bobPlays.media.first().timestamp, 1000u);
        // The last audio frame: 1000 + 20 * 49 = 1980. The index holds because the video was sent
        // after all the audio.
        QCOMPARE(bobPlays.media[49].timestamp, 1980u);
        alicePublishes.stream->close();
        QTRY_COMPARE(bobPlays.statuses.last(), UnpublishNotify);
    }

    // One connection publishes one stream and plays four others: each played stream counts
    // exactly what its own publisher sent.
    void onePublishesAndPlaysFour() {
        FakeMediaServer server;
        Client hub(server.url());
        QTRY_VERIFY(hub.up());
        // Created first so that it gets id 1, which the checks at the end look up in session 0,
        // the hub's.
        Probe own(hub.nc);
        own.stream->publish(QStringLiteral("100"));
        std::vector<std::unique_ptr<Probe>> played;
        for (int k = 1; k <= 4; ++k) {
            played.push_back(std::make_unique<Probe>(hub.nc));
            played.back()->stream->setMaxBufferTime(1000);
            played.back()->stream->play(QString::number(k));
        }
        std::vector<std::unique_ptr<Client>> others;
        // Declared after others so that it is destroyed first: the streams go before the
        // connections they were opened on.
        std::vector<std::unique_ptr<Probe>> publishers;
        for (int k = 1; k <= 4; ++k) {
            others.push_back(std::make_unique<Client>(server.url()));
            QTRY_VERIFY(others.back()->up());
            publishers.push_back(std::make_unique<Probe>(others.back()->nc));
            publishers.back()->stream->publish(QString::number(k));
        }
        for (int k = 0; k < 4; ++k)
            QTRY_VERIFY(played[k]->statuses.contains(PublishNotify));
        for (int k = 0; k < 4; ++k) {
            // Publisher k sends k + 1 messages of 100 * (k + 1) bytes. For k = 2 that is 3
            // messages of 300 bytes, 900 in all, so every stream has its own totals and a mix-up
            // cannot go unnoticed.
            for (int i = 0; i <= k; ++i)
                QVERIFY(
                    publishers[k]->stream->sendAudio(quint32(i * 20), pattern(100 * (k + 1), k)));
        }
        // The hub's own audio must not appear in any of the played streams' counts.
        QVERIFY(own.stream->sendAudio(0, pattern(77, 7)));
        for (int k = 0; k < 4; ++k) {
            QTRY_COMPARE(played[k]->stream->audioMessages(), quint64(k + 1));
            QCOMPARE(played[k]->stream->audioBytes(), quint64(100 * (k + 1) * (k + 1)));
            QCOMPARE(played[k]->media.first().payload, pattern(100 * (k + 1), k));
            QCOMPARE(played[k]->stream->maxBufferTime(), 1000u);
        }
        QTRY_COMPARE(server.session(0).streams.value(1).media.size(), 1);
        QCOMPARE(server.session(0).streams.value(1).published, QStringLiteral("100"));
    }

    // After the connection connects anew, a stream of the old session reports nothing, even
    // when the new session reuses its id.
    void aStreamOfAnEndedSessionReportsNothing() {
        FakeMediaServer first, second;
        Client c(first.url());
        QTRY_VERIFY(c.up());
        Probe old(c.nc);
        QTRY_VERIFY(old.stream->isOpen());
        c.nc.connect(second.url());
        // connect() closes the old stream at once, before the new session is up, so no waiting is
        // needed.
        QCOMPARE(old.stream->state(), MediaStream::State::Closed);
        QTRY_COMPARE(c.statuses.size(), 2);
        Probe fresh(c.nc);
        QTRY_VERIFY(fresh.stream->isOpen());
        QCOMPARE(fresh.stream->streamId(), 1u);
        // Addressed to id 1, which the fresh stream now holds. Once that stream has reported it,
        // the old one would have done so too if it were still listening.
        second.sendCommand(QStringLiteral("onStatus"), 0, {status(PlayStop)}, 1);
        second.send({fakeMessage(8, 1, 5, "abc")});
        QTRY_COMPARE(fresh.statuses, QStringList{PlayStop});
        QTRY_COMPARE(fresh.stream->audioBytes(), 3u);
        QVERIFY(old.statuses.isEmpty());
        QCOMPARE(old.stream->audioBytes(), 0u);
        old.stream->play(QStringLiteral("x"));
        old.stream.reset(); // closing it sends nothing either
        second.sendPing(5);
        QTRY_VERIFY(settled(second, 5));
        QVERIFY(!second.commandNames().contains(QStringLiteral("play")));
        QVERIFY(!second.commandNames().contains(QStringLiteral("deleteStream")));
    }

    // While media queued over a second ago still waits in the socket, audio and video are
    // dropped; data and commands still go, and media flows again once the socket drains.
    void aMediaBacklogDropsNewMedia() {
        FakeMediaServer server;
        Client c(server.url());
        QTRY_VERIFY(c.up());
        Probe p(c.nc);
        p.stream->publish(QStringLiteral("5"));
        QTRY_VERIFY(p.statuses.contains(QStringLiteral("NetStream.Publish.Start")));
        // With the server not reading, the system's socket buffers fill up and further data stays
        // queued in the client.
        server.setReading(false);
        const QByteArray block = pattern(60000, 1);
        int filler = 0;
        // processEvents() lets the socket hand over what the system will take, so bytes left
        // afterwards mean a real backlog. The clock stands still meanwhile, so no block ages and
        // each send succeeds. The cap of 2000 blocks, 120 MB, ends the loop if the socket never
        // fills.
        while (c.nc.bytesToWrite() == 0 && filler < 2000) {
            QVERIFY(p.stream->sendVideo(quint32(filler), block));
            ++filler;
            QCoreApplication::processEvents();
        }
        QVERIFY2(c.nc.bytesToWrite() > 0, "the socket never filled up");
        c.clock.advance(1000);
        QVERIFY(p.stream->sendAudio(50000, "kept")); // queued just 1 s ago
        // The oldest queued media is now 1001 ms old. At exactly 1000 ms audio was still accepted,
        // so the limit lies strictly above one second.
        c.clock.advance(1);
        QVERIFY(c.nc.mediaHeldBack());
        QVERIFY(!p.stream->sendAudio(50001, "dropped"));
        QVERIFY(!p.stream->sendVideo(50002, "dropped"));
        QVERIFY(p.stream->sendMetaData(50003, Value::object({})));
        QVERIFY(c.nc.call(QStringLiteral("still"), {}));
        server.setReading(true);
        // The command is queued behind all the filler, so the whole backlog has to drain first;
        // hence the longer timeout.
        QTRY_VERIFY_WITH_TIMEOUT(server.commandNames().contains(QStringLiteral("still")), 30000);
        QTRY_VERIFY(!c.nc.mediaHeldBack());
        QVERIFY(p.stream->sendAudio(50004, "after"));
        // The filler blocks plus "kept" and "after". The two refused messages never reach the
        // server. The filler takes indices 0 to filler - 1, so "kept" is found at filler.
        QTRY_COMPARE(server.session(0).streams.value(1).media.size(), filler + 2);
        const auto record = server.session(0).streams.value(1);
        QCOMPARE(record.media[filler].payload, QByteArray("kept"));
        QCOMPARE(record.media[filler + 1].payload, QByteArray("after"));
        QCOMPARE(record.media[filler + 1].timestamp, 50004u);
        QCOMPARE(record.data.size(), 1);
        QCOMPARE(record.data.first().timestamp, 50003u);
    }
};

// The sockets need an event loop but no GUI, so a QCoreApplication is enough. As the Q_OBJECT
// class is defined in a .cpp, its moc output has to be included after it.
QTEST_GUILESS_MAIN(MediaStreamTest)
#include "media_stream_test.moc"
