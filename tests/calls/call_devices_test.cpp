/*
 * Exercises the device side of a call: microphone, sound output, camera, device commands and the
 * data messages that go with the published stream. The platform is a fake whose clock moves only
 * when a test advances it, so a sound block or camera frame exists only after such a step. Tests
 * that need a stream connect to an in-process media server, publish, take the microphone, run the
 * clock and then read back what the server recorded. The others work on the bare app state with
 * stream objects that never open. Real time passes only while waiting for the network.
 */
#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include "calls/call_devices.h"
#include "calls/video_view.h"
#include "codec/call_audio.h"
#include "codec/speex_codec.h"
#include "platform/permissions.h"
#include "rtmp/media_connection.h"
#include "rtmp/media_stream.h"
#include "shell/app_state.h"
#include "shell/device_bridge.h"
#include "shell/startup.h"
#include "shell/texts.h"
#include "support/fake_media_server.h"
#include "support/fake_platform.h"
#include "support/media_link_fixture.h"
#include "support/tone_checks.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/stage.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

// Both the stream name the tests publish under and the key by which the sound is found again in
// the server's records.
const QString ownId = QStringLiteral("1001");

// The audio messages the server got on the stream that publishes the name.
QList<FakeMediaServer::Message> sentAudio(const FakeMediaServer& server, const QString& name) {
    QList<FakeMediaServer::Message> out;
    // Sessions, streams and messages are walked in the order they were recorded. The decoding and
    // the timestamp checks rely on that order.
    for (int i = 0; i < server.sessions(); ++i) {
        for (const FakeMediaServer::StreamRecord& r : server.session(i).streams) {
            // A stream that only plays the name has no matching published name, so sound going the
            // other way is not counted.
            if (r.published != name)
                continue;
            for (const FakeMediaServer::Message& m : r.media) {
                // Type 8 is RTMP's audio message. Data frames on the same stream are recorded
                // apart, in the stream's data list.
                if (m.type == 8)
                    out.append(m);
            }
        }
    }
    return out;
}

// Lets the synthetic microphone run for a while, one 20 ms block at a time, each sent before
// the next is taken (the resampler holds back a little of the first block).
void speak(MediaLinkFixture& f, const FakeMediaServer& server, int ms) {
    // Counting from what is already there lets one test call this twice, as the gain test does for
    // its second take.
    const qsizetype before = sentAudio(server, ownId).size();
    for (int block = 1; block <= ms / 20; ++block) {
        f.fp.clock.advance(20);
        // Blocks 1 and 2 wait for nothing, block 3 for one new message, block 100 for 98. The last
        // two may still be on their way on return, so callers that need them wait on the count
        // themselves. A timeout is ignored here and shows up in the caller's count.
        const qsizetype due = before + block - 2;
        (void)QTest::qWaitFor([&] { return sentAudio(server, ownId).size() >= due; }, 5000);
    }
}

// What a listener hears of the messages: one frame each, decoded in order.
QVector<float> decodeAll(const QList<FakeMediaServer::Message>& messages) {
    // One decoder serves the whole list, because Speex carries state from frame to frame. A new
    // one for each message would disturb the sound at every frame border.
    codec::SpeexDecoder decoder;
    QVector<float> out;
    // The first byte of a payload is the audio tag and not part of the Speex frame, so it is cut
    // off before decoding.
    for (const FakeMediaServer::Message& m : messages)
        out += decoder.decode(m.payload.mid(1));
    return out;
}

// A call's published stream, up on the fake media server.
void publishOwnStream(MediaLinkFixture& f) {
    // The steps wait for each other: the stream is made once the connection is up, and the helper
    // returns when the stream is open, so sound captured afterwards has somewhere to go.
    connectnc(f.s, QString());
    QTRY_VERIFY(f.up());
    f.s.nsout = newCallStream(f.s);
    f.s.nsout->publish(ownId);
    QTRY_VERIFY(f.s.nsout->isOpen());
}

// The app with its panels and start values, for what needs no server.
struct Bare : PanelsFixture {
    VideoView peer;
    VideoView preview;
    ui::Button switchcam;
    // Runs on the fixture's fake clock. The base class is built before the members, so that clock
    // already exists here.
    rtmp::MediaConnection idle{fp.clock};
    Bare() {
        // The start values come first, so whatever they set, the pointers below stand.
        setStartValues(s);
        s.video_in = &peer;
        s.video_out = &preview;
        s.Switchcam = &switchcam;
    }
    ~Bare() {
        // Deletes what aStream() handed out and a test stored in the state. The destructor body
        // runs before the members go, so the connection the streams refer to is still alive. The
        // pointers are nulled before the delete, and a stream that was never made is simply null.
        delete std::exchange(s.ns, nullptr);
        delete std::exchange(s.nsout, nullptr);
    }
    // A stream object; on a connection that is not up it never opens.
    rtmp::MediaStream* aStream() { return new rtmp::MediaStream(idle); }
};

} // namespace

// Each test slot builds its own servers and fixtures, so no state passes from one to the next. A
// slot whose name ends in _data supplies the rows for the slot of the same name.
class CallDevicesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A 440 Hz microphone, published and played on a second connection of the server, is heard
    // at 440 Hz; every audio message is the Speex tag and one frame, 20 ms after the last.
    void aToneCrossesTheMediaServer() {
        // The server is declared before the fixtures that refer to it, and so outlives them.
        FakeMediaServer server;
        MediaLinkFixture a(server);
        // The second side has user and peer swapped, so it is the other end of the same call.
        MediaLinkFixture b(server, MediaLinkFixture::bob, MediaLinkFixture::alice);
        publishOwnStream(a);
        connectnc(b.s, QString());
        QTRY_VERIFY(b.up());
        b.s.ns = newCallStream(b.s);
        b.s.ns->play(ownId);
        QTRY_VERIFY(b.s.ns->isOpen());
        // The listener is attached before the microphone is taken, so the beginning of the tone is
        // heard as well.
        playCallAudio(b.s, b.s.ns);
        a.fp.microphone.setSine(440, 0.5);
        getmic(a.s);
        speak(a, server, 2000);

        const int rate = b.fp.audio.rate;
        // Two seconds are spoken and one and a half are waited for, which leaves room for what is
        // still being encoded or sent.
        QTRY_VERIFY(!b.fp.audio.streams.isEmpty() &&
                    b.fp.audio.streams.first()->samples.size() >= rate * 3 / 2);
        QCOMPARE(b.fp.audio.streams.first()->rate, rate);
        QCOMPARE(b.fp.audio.streams.first()->volume, 0.3); // nsst
        const QVector<float>& heard = b.fp.audio.streams.first()->samples;
        // The last second leaves out the start, where codec and resampler settle. A window of
        // exactly one second holds whole periods of 300, 440 and 600 Hz, so the tone does not leak
        // into the two bins it is compared with.
        const QVector<float> late = heard.mid(heard.size() - rate, rate);
        const double at440 = goertzel(late, 440, rate);
        // One bin below the tone and one above: sound played at a wrong rate would shift its pitch
        // and lose the lead.
        QVERIFY2(decibels(at440 / goertzel(late, 300, rate)) >= 20, "300 Hz too strong");
        QVERIFY2(decibels(at440 / goertzel(late, 600, rate)) >= 20, "600 Hz too strong");

        const QList<FakeMediaServer::Message> sent = sentAudio(server, ownId);
        // Two seconds are 100 blocks of 20 ms, and speak() waited for 98 of them, so 95 leaves a
        // small margin.
        QVERIFY(sent.size() >= 95);
        codec::SpeexDecoder decoder;
        for (qsizetype i = 0; i < sent.size(); ++i) {
            // In an FLV audio tag the high four bits name the format, and 11 (0xB) is Speex. What
            // follows the tag must decode to exactly one frame.
            QCOMPARE(quint8(sent[i].payload.at(0)), quint8(0xB2));
            QCOMPARE(decoder.decode(sent[i].payload.mid(1)).size(), codec::SpeexFrameSamples);
            // Time counts from the first message: 0, 20, 40 and so on, 1980 for the hundredth. A
            // dropped or doubled frame would break the row from there on.
            QCOMPARE(sent[i].timestamp, quint32(i * 20));
        }
    }

    // Packets that never came are made up, so the peer's sound keeps its time; a long pause
    // of the sender is not filled.
    void aLostPacketOnAPlayedStreamIsMadeUp_data() {
        QTest::addColumn<QList<quint32>>("stamps");
        QTest::addColumn<int>("frames"); // heard, made up ones included
        QTest::newRow("none lost") << QList<quint32>{0, 20, 40, 60, 80, 100} << 6;
        // Stamp 40 is missing, so five messages come and one frame is made up. In the next row 60
        // and 80 are missing: four messages and two made up. Each gives six.
        QTest::newRow("one lost") << QList<quint32>{0, 20, 60, 80, 100} << 6;
        QTest::newRow("two lost") << QList<quint32>{0, 20, 40, 100} << 6;
        // From 40 to 5000 there would be 247 frames to make up. None is, so the six messages give
        // six frames.
        QTest::newRow("a pause") << QList<quint32>{0, 20, 40, 5000, 5020, 5040} << 6;
    }
    void aLostPacketOnAPlayedStreamIsMadeUp() {
        QFETCH(QList<quint32>, stamps);
        QFETCH(int, frames);
        FakeMediaServer server;
        MediaLinkFixture f(server);
        connectnc(f.s, QString());
        QTRY_VERIFY(f.up());
        f.s.ns = newCallStream(f.s);
        // Nobody publishes this name. The test puts the messages on the stream itself and so
        // decides which ones are missing.
        f.s.ns->play(QStringLiteral("2002"));
        QTRY_VERIFY(f.s.ns->isOpen());
        playCallAudio(f.s, f.s.ns);
        codec::SpeexEncoder encoder;
        QList<FakeMediaServer::Message> audio;
        for (quint32 stamp : stamps) {
            FakeMediaServer::Message m;
            m.type = 8;
            m.chunkStream = 4;
            // RTMP tells streams on one connection apart by this id, so the messages must carry
            // that of the playing stream.
            m.streamId = f.s.ns->streamId();
            m.timestamp = stamp;
            m.payload = QByteArray(1, char(0xB2)) +
                        encoder.encode(sine(440, codec::SpeexRate, codec::SpeexFrameSamples));
            audio.append(m);
        }
        // Everything goes out in one go and the fake clock stands still, so a gap can be seen from
        // the timestamps alone, not from arrival times.
        server.send(audio);
        // As many samples as that many frames give through the output's resampler.
        codec::CallAudioChain reference(48000, f.fp.audio.rate);
        qsizetype expected = 0;
        for (int i = 0; i < frames; ++i)
            expected += reference.lost(1).size();
        QTRY_VERIFY(!f.fp.audio.streams.isEmpty() &&
                    f.fp.audio.streams.first()->samples.size() >= expected);
        // The wait above ends at the expected count or beyond it. The exact comparison catches a
        // frame too many.
        QCOMPARE(f.fp.audio.streams.first()->samples.size(), expected);
    }

    // The gain the login gave (mg 70) is the next take's: +4.8 dB over unity.
    void theNextTakeUsesTheLoginsGain() {
        FakeMediaServer server;
        MediaLinkFixture f(server);
        publishOwnStream(f);
        // A quiet tone leaves headroom, so the raised take is not flattened by clipping: 4.8 dB
        // makes 0.1 about 0.17.
        f.fp.microphone.setSine(440, 0.1);
        f.s.micgainup = 50;
        getmic(f.s);
        speak(f, server, 1000);
        QTRY_VERIFY(sentAudio(server, ownId).size() >= 49);
        releasemic(f.s);
        // Taken after the release, this is the border between the two takes in the server's list.
        const qsizetype first = sentAudio(server, ownId).size();
        // The gain changes while no microphone is held, so it has to be picked up by the next
        // getmic().
        f.s.micgainup = 70;
        getmic(f.s);
        speak(f, server, 1000);
        QTRY_VERIFY(sentAudio(server, ownId).size() >= first + 49);
        const QVector<float> all = decodeAll(sentAudio(server, ownId));
        const qsizetype n = codec::SpeexFrameSamples;
        const double unity = rms(all.mid(20 * n, (first - 25) * n));
        const double raised = rms(all.mid((first + 20) * n, 25 * n));
        const double db = decibels(raised / unity);
        QVERIFY2(std::fabs(db - 4.8) < 1.5, qPrintable(QStringLiteral("%1 dB").arg(db)));
    }

    void releasedNothingMoreIsSent() {
        FakeMediaServer server;
        MediaLinkFixture f(server);
        publishOwnStream(f);
        releasemic(f.s); // none held: nothing happens
        QVERIFY(!f.s.mic);
        getmic(f.s);
        speak(f, server, 400);
        QTRY_VERIFY(sentAudio(server, ownId).size() >= 18);
        releasemic(f.s);
        QVERIFY(!f.fp.microphone.isActive());
        // A block taken before the release may still be in the encoder, which is why one more
        // message is accepted at the end.
        const qsizetype atRelease = sentAudio(server, ownId).size();
        for (int i = 0; i < 20; ++i) {
            // The clock is advanced directly, because speak() would wait up to five seconds per
            // block for messages that must not come.
            f.fp.clock.advance(20);
            QCoreApplication::processEvents();
        }
        // A data frame behind whatever was still on its way marks the end.
        sendData(f.s, QStringLiteral("orientation"), QStringLiteral("FRONT"));
        QTRY_VERIFY(!server.session(0).streams.isEmpty() &&
                    !server.session(0).streams.last().data.isEmpty());
        QVERIFY(sentAudio(server, ownId).size() <= atRelease + 1);
        QVERIFY(f.messages().isEmpty());
    }

    void takingTheMicrophone_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("access");
        QTest::addColumn<QString>("message");
        using Src = SyntheticMicrophone::Source;
        // Held means getmic() took the device, access that samples really arrived. The two differ
        // for a microphone that opens and delivers nothing, and getmic() raises no alert for that
        // one.
        QTest::newRow("a sine") << int(Src::Sine) << true << true << "";
        QTest::newRow("silence still counts as samples") << int(Src::Silence) << true << true << "";
        QTest::newRow("a microphone that gives nothing")
            << int(Src::Nothing) << true << false << "";
        QTest::newRow("no microphone")
            << int(Src::NoDevice) << false << false
            << "Microphone is muted or in use by another application and may not available for "
               "your call.";
        QTest::newRow("refused") << int(Src::Refused) << false << false
                                 << "Quomar does not have access to your microphone. Go to "
                                    "Settings->Privacy->Microphone and allow access for Quomar.";
    }
    void takingTheMicrophone() {
        QFETCH(int, source);
        QFETCH(bool, held);
        QFETCH(bool, access);
        QFETCH(QString, message);
        Bare b;
        setlanguage(b.s, QStringLiteral("EN"));
        b.fp.microphone.setSource(SyntheticMicrophone::Source(source));
        // Both values start where getmic() must change them: access is cleared and the count of
        // tries goes from 3 to 4. The first block then confirms access and sets the count back to
        // 0.
        b.s.micAccess = true;
        b.s.micAccessTry = 3;
        getmic(b.s);
        QCOMPARE(b.s.mic, held);
        QVERIFY(!b.s.micAccess);
        QCOMPARE(b.s.micAccessTry, 4);
        b.fp.clock.advance(20);
        // The first block is what counts.
        QCOMPARE(b.s.micAccess, access);
        QCOMPARE(b.s.micAccessTry, access ? 0 : 4);
        QStringList shown;
        for (const FakeAlerts::Shown& one : b.fp.alerts.shown)
            shown.append(one.alert.text);
        // The whole list is compared, so a second alert would fail the row as well as a missing
        // one.
        QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
        releasemic(b.s);
    }

    void activityCountsOnlyDuringACall() {
        Bare b;
        b.fp.microphone.setSine(440, 0.005); // a peak of 0.5 at unity: not above 1
        getmic(b.s);
        b.s.injjcall = true;
        b.fp.clock.advance(40);
        QVERIFY(!b.s.micActivity);
        // Loud enough now, a peak of 5, but no call is up. Each of the three stages changes what
        // the one before lacked, and only loudness together with a call counts.
        b.fp.microphone.setSine(440, 0.05);
        b.s.injjcall = false;
        b.fp.clock.advance(40);
        QVERIFY(!b.s.micActivity);
        b.s.invcall = true;
        b.fp.clock.advance(40);
        QVERIFY(b.s.micActivity);
        releasemic(b.s);
    }

    void dataGoesOnlyOnThePublishedStream() {
        FakeMediaServer server;
        MediaLinkFixture f(server);
        connectnc(f.s, QString());
        QTRY_VERIFY(f.up());
        // Without a published stream the message is dropped and not kept for later: the count
        // below is exactly two.
        sendData(f.s, QStringLiteral("orientation"), QStringLiteral("BACK")); // no nsout yet
        f.s.nsout = newCallStream(f.s);
        f.s.nsout->publish(ownId);
        // Sent right after publish(), without waiting for the stream to open. Both messages must
        // still arrive, and in this order.
        sendData(f.s, QStringLiteral("orientation"), QStringLiteral("BACK"));
        sendData(f.s, QStringLiteral("orientation"), QStringLiteral("FRONT"));
        QTRY_VERIFY(!server.session(0).streams.isEmpty() &&
                    server.session(0).streams.last().data.size() == 2);
        QStringList sides;
        for (const FakeMediaServer::Message& m : server.session(0).streams.last().data) {
            const QVariantList values = fakeamf::decode(m.payload).value_or(QVariantList());
            QCOMPARE(values.size(), 3);
            QCOMPARE(values[0].toString(), QStringLiteral("@setDataFrame"));
            QCOMPARE(values[1].toString(), QStringLiteral("onMetaData"));
            const FakeAmfObject info = values[2].value<FakeAmfObject>();
            // The list is compared in order, so the order of the fields in the object is fixed
            // too, not just their names.
            QCOMPARE(info.names(), (QStringList{"user", "type", "data"}));
            QCOMPARE(info.value("user").toString(), MediaLinkFixture::alice);
            QCOMPARE(info.value("type").toString(), QStringLiteral("orientation"));
            sides.append(info.value("data").toString());
        }
        QCOMPARE(sides, (QStringList{"BACK", "FRONT"}));
    }

    void anOrientationTurnsThePeersPicture_data() {
        QTest::addColumn<QString>("plat");
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("played");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("data");
        QTest::addColumn<qreal>("rotation");
        QTest::addColumn<QPointF>("at");
        // The place the picture is given before the message. Neither turn ends there, so finding
        // it again shows that nothing was touched.
        const QPointF still(7, 9);
        // Turned by -90 about its corner at (0, 800), a picture 800 wide and 480 high covers the
        // window from (0, 0) to (480, 800). The back camera reaches the same area from (480, 0)
        // with +90. Each later row changes one condition of this one, and the picture stays put.
        QTest::newRow("front") << "A" << true << true << "orientation"
                               << "FRONT" << -90.0 << QPointF(0, 800);
        QTest::newRow("back") << "A" << true << true << "orientation"
                              << "BACK" << 90.0 << QPointF(480, 0);
        QTest::newRow("another platform") << "I" << true << true << "orientation"
                                          << "FRONT" << 0.0 << still;
        QTest::newRow("a voice call") << "A" << false << true << "orientation"
                                      << "FRONT" << 0.0 << still;
        QTest::newRow("no played stream") << "A" << true << false << "orientation"
                                          << "FRONT" << 0.0 << still;
        QTest::newRow("another type") << "A" << true << true << "size"
                                      << "FRONT" << 0.0 << still;
        QTest::newRow("another side") << "A" << true << true << "orientation"
                                      << "front" << 0.0 << still;
    }
    void anOrientationTurnsThePeersPicture() {
        QFETCH(QString, plat);
        QFETCH(bool, video);
        QFETCH(bool, played);
        QFETCH(QString, type);
        QFETCH(QString, data);
        QFETCH(qreal, rotation);
        QFETCH(QPointF, at);
        Bare b;
        b.peer.setPos(7, 9);
        b.peer.setSize(480, 800);
        b.s.rwuserplat = plat;
        b.s.invcall = video;
        b.s.injjcall = !video;
        if (played)
            b.s.ns = b.aStream();
        onMetaData(b.s, {MediaLinkFixture::bob, type, data});
        QCOMPARE(b.peer.rotation(), rotation);
        QCOMPARE(b.peer.pos(), at);
        // Width and height swap with the quarter turn, since they are measured before the
        // rotation.
        if (rotation != 0.0)
            QCOMPARE(QSizeF(b.peer.width(), b.peer.height()), QSizeF(800, 480));
    }

    void deviceCommandsGoAsGiven() {
        Bare b;
        makemicexclusive(b.s);
        setaudio(b.s, QStringLiteral("INCALL"));
        setaudio(b.s, QStringLiteral("MEDIA"));
        // The list holds just these three in this order, so each call gives exactly one command.
        QCOMPARE(b.fp.device.commands, (QList<qint32>{999999981, 999999988, 999999985}));
    }

    void theIndicatorsSitTopRight() {
        PanelsFixture f;
        loadncind(f.s);
        for (ui::ImageView* icon : {f.s.ncindO, f.s.ncindF}) {
            QCOMPARE(icon->size(), QSize(32, 32));
            // Both icons share one spot: 443 + 32 = 475, five short of the right edge of a 480
            // wide window.
            QCOMPARE(ui::itemOf(icon)->pos(), QPointF(443, 15));
        }
    }

    void theRingAndTheModes() {
        Bare b;
        // Set apart from the usual 0.3, so the volume events below show that the value is read at
        // each switch.
        b.s.nsst = 0.45;
        playRing(b.s);
        QCOMPARE(b.fp.audio.played, QStringList{b.s.ringing});
        QVERIFY(b.s.sndch->isPlaying());
        stopSndch(b.s);
        QVERIFY(!b.s.sndch->isPlaying());
        stopSndch(b.s);     // nothing playing: no harm
        playbackMedia(b.s); // already media: nothing
        // Neither the ring nor asking for the mode already in force may touch the output's mode or
        // volume.
        QVERIFY(b.fp.audio.events.isEmpty());
        setPlaybackMode(b.s, AudioOut::Mode::Voice);
        setPlaybackMode(b.s, AudioOut::Mode::Voice); // the same mode: no switch
        playbackMedia(b.s);
        // Two real switches with three steps each. The loudspeaker and volume follow the mode
        // every time, on the way back to media too.
        QCOMPARE(b.fp.audio.events, (QStringList{"voice", "loudspeaker off", "volume 0.45", "media",
                                                 "loudspeaker off", "volume 0.45"}));
        QVERIFY(QFile::exists(b.s.ringing));
    }

    void theCameraIsTheFrontOneWhenAllowed() {
        Bare b;
        b.fp.cameras.add(QStringLiteral("back0"), QStringLiteral("BACK"));
        b.fp.cameras.add(QStringLiteral("front0"), QStringLiteral("FRONT"));
        b.switchcam.show();
        getcam(b.s);
        QCOMPARE(b.s.cam, QStringLiteral("front0"));
        QCOMPARE(b.s.usingcam, QStringLiteral("FRONT"));
        QVERIFY(b.s.hasfrontcam);
    }

    // Allowed only after getcam returned, in a video call: the call shows and sends the front
    // camera at once.
    void aLatePermissionTakesTheFrontCameraAtOnce() {
        Bare b;
        b.fp.cameras.add(QStringLiteral("back0"), QStringLiteral("BACK"));
        b.fp.cameras.add(QStringLiteral("front0"), QStringLiteral("FRONT"));
        b.fp.permissions.deny(Permission::Camera);
        b.switchcam.show();
        b.s.invcall = true;
        // The late answer takes the camera for a published stream. The object only has to exist
        // for that; it never opens.
        b.s.nsout = b.aStream();
        getcam(b.s);
        QCOMPARE(b.s.cam, QStringLiteral("back0"));
        QCOMPARE(b.s.usingcam, QStringLiteral("BACK"));
        QVERIFY(b.switchcam.isHidden());
        QCOMPARE(b.fp.permissions.requests, QList<Permission>{Permission::Camera});
        QList<quint64> sent;
        // Frames meant for the stream end up in this list, by number, instead of being encoded and
        // sent.
        setOutVideoSender(b.s, [&sent](const CameraFrame& f) { sent.append(f.number); });
        b.fp.permissions.grant(Permission::Camera);
        QVERIFY(b.fp.permissions.answer(true));
        QCOMPARE(b.s.cam, QStringLiteral("front0"));
        QCOMPARE(b.preview.camera(), QStringLiteral("front0"));
        // Just the front camera was ever opened: the back one was chosen while permission was
        // missing, but never watched.
        QCOMPARE(b.fp.cameras.watched, QStringList{QStringLiteral("front0")});
        b.fp.clock.advance(200);
        // The numbers start at 1 without a gap, so the sender gets the camera's frames from the
        // very first.
        QCOMPARE(sent, (QList<quint64>{1, 2, 3}));
        // An empty name detaches the camera, and another 200 ms add no frame.
        attachOutCamera(b.s, QString());
        b.fp.clock.advance(200);
        QCOMPARE(sent.size(), 3);
    }

    void aRefusedCameraKeepsTheDefault() {
        Bare b;
        b.fp.cameras.add(QStringLiteral("back0"), QStringLiteral("BACK"));
        b.fp.cameras.add(QStringLiteral("front0"), QStringLiteral("FRONT"));
        b.fp.permissions.deny(Permission::Camera);
        getcam(b.s);
        // After the refusal the first camera in the list stays chosen, and no front camera is
        // reported.
        QVERIFY(b.fp.permissions.answer(false));
        QCOMPARE(b.s.cam, QStringLiteral("back0"));
        QVERIFY(!b.s.hasfrontcam);
    }
};

// The moc include after this is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(CallDevicesTest)
#include "call_devices_test.moc"
