/*
 * Runs whole voice and video calls through the app's own screens, from dialling to the end request
 * and the call record. A fake operator server answers the set-up, keepalive and end requests, a
 * fake media server carries the streams, and one test puts a real nginx in its place. A typical
 * test queues the set-up answer, navigates to a call screen, waits for both streams to open, lets
 * seconds pass with tick() and then ends the call. Clocks are fake and move only when told, while
 * network traffic takes real time. Anything that crosses a connection is therefore waited for, and
 * what the app does by itself is checked at once.
 */
#include <QElapsedTimer>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <numbers>
#include <tuple>

#include "platform/synthetic_camera.h"
#include "platform/synthetic_microphone.h"

#include "calls/call_devices.h"
#include "calls/video_view.h"
#include "link/peer_channel.h"
#include "screens/toast_panel.h"
#include "shell/router.h"
#include "support/call_fixture.h"
#include "support/fake_peer.h"
#include "support/fake_rtmp_wire.h"
#include "support/nginx_rtmp.h"
#include "support/tone_checks.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/visibility.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

// The three requests of a call in their order: one set-up, a keepalive while the call lasts, and
// one end.
const QString kInit = QStringLiteral("jovjovinit.php");
const QString kKeepalive = QStringLiteral("jovjovkeepalive.php");
const QString kEnd = QStringLiteral("jovjovend.php");

// The leading 1 is the code for success. The URL of the media server and the T or F of the secure
// flag follow as attributes. Both values go into one arg() call, which replaces them in a single
// pass, so a percent sign in the URL is not taken for a place marker.
QString setUpAnswer(const QString& url, bool secure = false) {
    return QStringLiteral("1<x nc=\"%1\" / > <y sec=\"%2\" / >")
        .arg(url, secure ? QStringLiteral("T") : QStringLiteral("F"));
}

// The caller's side of a voice or video call with the set-up answer queued.
void dial(CallFixture& f, const QString& destination, const QString& answer) {
    // Queued before navigating, since opening the call screen is what sends the request.
    f.operatorServer.answer(kInit, answer);
    f.select(0);
    navigateto(f.s, destination);
    QTRY_COMPARE(f.requestsTo(kInit).size(), 1);
    QTRY_VERIFY(!f.s.jjcallRequest->busy());
}

// Returns with the call connected but still dialling: both streams are open and the peer has not
// answered.
void dialUp(CallFixture& f, const FakeMediaServer& media, const QString& destination) {
    dial(f, destination, setUpAnswer(media.url()));
    QTRY_VERIFY(f.s.ns && f.s.ns->isOpen() && f.s.nsout && f.s.nsout->isOpen());
}

QString form(const FakeRequest& r, const char* name) {
    return r.formValue(QString::fromLatin1(name));
}

// The media messages of one type (8 audio, 9 video) the server got on the stream that
// publishes the name.
QList<FakeMediaServer::Message> sent(const FakeMediaServer& media, const QString& name,
                                     quint8 type) {
    // Streams that are already closed count too, so the result never shrinks, and tests can
    // compare it before and after a step.
    QList<FakeMediaServer::Message> out;
    for (int i = 0; i < media.sessions(); ++i) {
        for (const FakeMediaServer::StreamRecord& r : media.session(i).streams) {
            if (r.published != name)
                continue;
            for (const FakeMediaServer::Message& m : r.media)
                if (m.type == type)
                    out.append(m);
        }
    }
    return out;
}

// Live streams of the server that publish, or play, the name.
int publishing(const FakeMediaServer& media, const QString& name) {
    // Counts what is up now: the connection still there and the stream not deleted. A record left
    // by an earlier call does not count.
    int n = 0;
    for (int i = 0; i < media.sessions(); ++i)
        for (const FakeMediaServer::StreamRecord& r : media.session(i).streams)
            n += !media.session(i).gone && !r.deleted && r.published == name ? 1 : 0;
    return n;
}
int playing(const FakeMediaServer& media, const QString& name) {
    // The counterpart for listeners, under the same two conditions.
    int n = 0;
    for (int i = 0; i < media.sessions(); ++i)
        for (const FakeMediaServer::StreamRecord& r : media.session(i).streams)
            n += !media.session(i).gone && !r.deleted && r.played == name ? 1 : 0;
    return n;
}

// Both kinds of media server: several streams on a connection, or one per connection.
void serverKinds() {
    // Tests fed from here run once with each kind. In the second kind a side needs two
    // connections, one to publish and one to play.
    QTest::addColumn<bool>("onePerSession");
    QTest::newRow("several streams per connection") << false;
    QTest::newRow("one stream per connection") << true;
}

// Data messages the server got on the stream that publishes the name.
qsizetype dataSent(const FakeMediaServer& media, const QString& name) {
    // The count runs over the whole test, earlier messages included, so callers look at its growth
    // and not at the number itself.
    qsizetype n = 0;
    for (int i = 0; i < media.sessions(); ++i)
        for (const FakeMediaServer::StreamRecord& r : media.session(i).streams)
            if (r.published == name)
                n += r.data.size();
    return n;
}

// The audio messages of f's own stream, counted once everything it sent so far arrived: a
// data message sent behind them marks the end (sound still being encoded is not counted).
qsizetype audioSettled(CallFixture& f, const FakeMediaServer& media) {
    // Noted before the marker is sent, so that one message more than this means the marker has
    // arrived. Sound and data share one stream, so the sound sent earlier is there by then.
    const qsizetype marks = dataSent(media, f.s.streamout);
    sendData(f.s, QStringLiteral("orientation"), QStringLiteral("FRONT"));
    // On a timeout the result is -1. No real count equals it, so the caller's comparison fails
    // instead of passing on incomplete data.
    if (!QTest::qWaitFor([&] { return dataSent(media, f.s.streamout) > marks; }, 5000))
        return -1;
    return sent(media, f.s.streamout, 8).size();
}

// Runs both sides' clocks together, a 20 ms microphone block at a time.
void talk(CallFixture& a, CallFixture& b, int ms) {
    // The clocks take turns in steps of one block, so neither side gets more than 20 ms ahead.
    // Events are handled after every step, so sound and notices can cross while the call runs.
    for (int t = 0; t < ms; t += 20) {
        a.fp.clock.advance(20);
        b.fp.clock.advance(20);
        QCoreApplication::processEvents();
    }
}

// Both sides' clocks keep to the wall clock, 20 ms at a time, as a real server keeps to it:
// nginx drops what comes faster than a player takes it.
void talkInTime(CallFixture& a, CallFixture& b, int ms) {
    // The wall clock starts anew with each call. The step for t runs at t milliseconds or later:
    // 3000 ms make 150 steps, the last not before 2980. A step that is already late runs at once.
    QElapsedTimer wall;
    wall.start();
    for (int t = 0; t < ms; t += 20) {
        (void)QTest::qWaitFor([&] { return wall.elapsed() >= t; }, 1000);
        a.fp.clock.advance(20);
        b.fp.clock.advance(20);
    }
    // qWaitFor() returns without running the event loop when its condition already holds, so this
    // line makes sure that events are handled at least once per call.
    QCoreApplication::processEvents();
}

// How much louder the wanted tone is than the other one over the last second heard; windowed,
// the one tone's leakage stays out of the other's bin (a real server's timing moves the cut).
double toneLead(const RecordingAudioOut& out, double wanted, double other, bool windowed = false) {
    // Nothing heard gives 0 dB, which fails every threshold used with this function.
    if (out.streams.isEmpty())
        return 0;
    // The last output stream is that of the latest call, so in a test with two calls the sound of
    // the first one stays out.
    const QVector<float>& heard = out.streams.last()->samples;
    // With less than a second heard, the start is held at 0 and the stretch is just shorter.
    QVector<float> late = heard.mid(qMax<qsizetype>(0, heard.size() - out.rate), out.rate);
    // A Hann window: the factor rises from 0 at the first sample to 1 in the middle and falls back
    // to 0. Without the flag the loop does not run at all.
    for (qsizetype i = 0; windowed && i < late.size(); ++i)
        late[i] *=
            float(0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(late.size() - 1)));
    // Both tones are measured over the same samples with the same window, so loudness and length
    // cancel out in the ratio.
    return decibels(goertzel(late, wanted, out.rate) / goertzel(late, other, out.rate));
}

// The view's picture where it lies in the 480 by 800 window.
QImage onScreen(VideoView* view) {
    QImage out(480, 800, QImage::Format_RGB32);
    out.fill(Qt::darkGray);
    QPainter p(&out);
    // The scene transform holds position and rotation, so the picture comes out as the user sees
    // it, turn included. What the view does not cover stays dark grey.
    p.setTransform(view->sceneTransform());
    view->paint(&p, nullptr, nullptr);
    return out;
}

} // namespace

// Servers are declared before the fixtures that refer to them, so the apps go first when a test
// ends.
class CallFlowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void voiceCallBetweenTwoApps_data() { serverKinds(); }
    // alice calls bob: she dials and rings until he answers, both count the call, he hangs up.
    void voiceCallBetweenTwoApps() {
        QFETCH(bool, onePerSession);
        FakeOperatorServer op;
        FakeMediaServer media;
        media.setOneStreamPerSession(onePerSession);
        // An answer of 1 changes nothing in the call, so alice dials on until the media server
        // reports bob's stream.
        op.setStanding(kKeepalive, FakeReply::answer(QStringLiteral("1")));
        // The ids are crossed: the stream one side publishes is the one the other plays.
        CallFixture alice(op, media, CallFixture::alice, CallFixture::bob, QStringLiteral("1001"),
                          QStringLiteral("2002"));
        CallFixture bob(op, media, CallFixture::bob, CallFixture::alice, QStringLiteral("2002"),
                        QStringLiteral("1001"));
        // Two different tones let each ear tell the peer's voice from an echo of its own.
        alice.fp.microphone.setSine(440);
        bob.fp.microphone.setSine(660);
        // The counter at each ring the sound output played.
        QList<double> rings;
        // The output's list only grows, so the ring is noted when its count rose since the last
        // look. That is why noteRings() runs after every single tick.
        qsizetype heard = 0;
        const auto noteRings = [&] {
            const qsizetype now = alice.fp.audio.played.count(alice.s.ringing);
            if (now > heard)
                rings << alice.s.callcounter;
            heard = now;
        };
        dialUp(alice, media, QStringLiteral("jovjov"));
        alice.tick(1);
        noteRings();
        QCOMPARE(alice.s.jjTab->ccounterText->text(), QStringLiteral("DIALING"));
        QCOMPARE(alice.s.jjTab->ccounter->text(), QStringLiteral("1 sec"));
        // One second has passed already, so this brings the counter to 34, beyond the third ring
        // at 30.
        for (int t = 0; t < 33; ++t) {
            alice.tick(1);
            noteRings();
        }
        QCOMPARE(rings, (QList<double>{1, 15, 30}));
        QVERIFY(alice.s.injjcall);

        // bob accepts from the alert: the call screen without dialling.
        op.answer(kInit, setUpAnswer(media.url()));
        // The caller's name has to be in place before the answering screen opens, as nothing is
        // selected on bob's side.
        bob.s.rwuser = CallFixture::alice;
        navigateto(bob.s, QStringLiteral("jovjovIN"));
        QTRY_VERIFY(bob.s.nsout && bob.s.nsout->isOpen());
        QTRY_COMPARE(publishing(media, QStringLiteral("2002")), 1);
        QTRY_VERIFY(!alice.s.dialingjj);
        QVERIFY(!alice.s.jjdialing);
        // The counter drops from 34 to 0 when the peer answers, so it now measures talking time
        // and not dialling. The record at the end says 2 sec for that reason.
        QCOMPARE(alice.s.callcounter, 0.0);
        talk(alice, bob, 2000);
        QCOMPARE(alice.s.jjTab->ccounterText->text(), QStringLiteral("INCALL"));
        QCOMPARE(bob.s.jjTab->ccounterText->text(), QStringLiteral("INCALL"));
        QCOMPARE(rings.size(), 3);
        // Each plays the other's stream: one server connection per stream, or two in all.
        QCOMPARE(playing(media, QStringLiteral("2002")), 1);
        QCOMPARE(playing(media, QStringLiteral("1001")), 1);
        QCOMPARE(publishing(media, QStringLiteral("1001")), 1);
        // Two streams per side: a connection for each gives four, shared connections give two.
        QCOMPARE(media.sessions(), onePerSession ? 4 : 2);
        // Each hears the other's microphone and not its own.
        const auto samples = [](const CallFixture& f) {
            return f.fp.audio.streams.isEmpty() ? 0 : f.fp.audio.streams.last()->samples.size();
        };
        // Two seconds were talked. One and a half must have arrived on each side before the last
        // second is judged.
        QTRY_VERIFY(samples(alice) >= alice.fp.audio.rate * 3 / 2 &&
                    samples(bob) >= bob.fp.audio.rate * 3 / 2);
        QVERIFY2(toneLead(alice.fp.audio, 660, 440) >= 20, "alice does not hear bob");
        QVERIFY2(toneLead(bob.fp.audio, 440, 660) >= 20, "bob does not hear alice");
        // A voice call lets the screen sleep once answered.
        QCOMPARE(alice.fp.device.keepAwakeSwitches, (QList<bool>{true, false}));

        // Only bob hangs up. His own state changes within the click, while alice learns of it
        // through the media server and has to be waited for.
        bob.s.jjTab->Endjjcall->click();
        QVERIFY(!bob.s.injjcall);
        QTRY_VERIFY(!alice.s.injjcall);
        QVERIFY(alice.wentHome() && bob.wentHome());
        // Each side reports the end once, whether it hung up or was hung up on.
        QTRY_COMPARE(alice.requestsTo(kEnd).size(), 1);
        QTRY_COMPARE(bob.requestsTo(kEnd).size(), 1);
        for (CallFixture* f : {&alice, &bob})
            QCOMPARE(form(f->requestsTo(kEnd).first(), "ctype"), QStringLiteral("JCALL"));
        QCOMPARE(alice.peerField(contactfield::LastCallText), QStringLiteral("Voice Call 2 sec"));
        QCOMPARE(bob.peerField(contactfield::LastCallText), QStringLiteral("Voice Call 2 sec"));
        QVERIFY(alice.s.nc == nullptr && bob.s.nc == nullptr);
        for (int i = 0; i < media.sessions(); ++i)
            QTRY_VERIFY(media.session(i).gone);
    }

    // A portrait video call: a tap shows the controls for six ticks; mute tells and stops sending.
    void videoCallControlsAndMute() {
        FakeOperatorServer op;
        FakeMediaServer media;
        CallFixture f(op, media);
        f.fp.cameras.add(QStringLiteral("front0"), QStringLiteral("FRONT"));
        f.fp.cameras.add(QStringLiteral("back0"), QStringLiteral("BACK"));
        dialUp(f, media, QStringLiteral("videocall"));
        QVERIFY(f.s.vcallnewlayout);
        QCOMPARE(f.s.video_in->rotation(), -90.0);
        // (The peer's front camera is applied at once: the picture turned -90 above.)
        QCOMPARE(f.s.videoControlsTimer, f.s.blinkercounter + 6);
        // The tick at that count hides the controls.
        videoCallControlToggle(f.s);
        // The microphone button goes with the rest, so the picture is left without controls.
        QVERIFY(!f.s.Endvcall->isVisible() && !f.s.micOn->isVisible());

        // The counter is set by hand, so the expected end is plain: shown at 40, the controls are
        // due to go at 46.
        f.s.blinkercounter = 40;
        f.s.VCallBackGround->released();
        QVERIFY(f.s.Endvcall->isVisible() && f.s.Switchcam->isVisible());
        QVERIFY(f.s.micOn->isVisible() && !f.s.micOff->isVisible());
        QCOMPARE(f.s.videoControlsTimer, 46);

        // One tick is a second, so 50 blocks of 20 ms. At least 45 must reach the server.
        f.tick(1);
        QTRY_VERIFY(sent(media, f.s.streamout, 8).size() >= 45);
        f.s.micOn->click();
        QVERIFY(f.s.mute);
        QVERIFY(f.s.micOff->isVisible() && !f.s.micOn->isVisible());
        QCOMPARE(f.s.toastTab->toastTitle->text(), QStringLiteral("Mic is off"));
        // Muting lets go of the microphone; it does not go on capturing and send silence.
        QVERIFY(!f.s.mic && !f.fp.microphone.isActive()); // the microphone went
        // The base is counted only when everything sent before the mute has arrived. A late
        // message would otherwise look like sound sent while muted.
        const qsizetype muted = audioSettled(f, media);
        f.tick(2);
        QCOMPARE(audioSettled(f, media), muted);
        videoCallControlToggle(f.s);
        QVERIFY(!f.s.Endvcall->isVisible() && !f.s.micOff->isVisible());
        // Shown again, the toggle matches the mute.
        f.s.VCallBackGround->released();
        QVERIFY(f.s.micOff->isVisible() && !f.s.micOn->isVisible());
        f.s.micOff->click();
        QVERIFY(!f.s.mute);
        QCOMPARE(f.s.toastTab->toastTitle->text(), QStringLiteral("Mic is on"));
        f.tick(1);
        // Unmuting has to take the microphone again, and the next second brings another 45
        // messages or more.
        QTRY_VERIFY(sent(media, f.s.streamout, 8).size() >= muted + 45);
    }

    // The camera switch swaps the side in the preview and on the published stream and tells
    // the peer; with one camera it is never offered.
    void theCameraSwitch_data() {
        QTest::addColumn<bool>("twoCameras");
        QTest::newRow("front and back") << true;
        QTest::newRow("one webcam") << false;
    }
    void theCameraSwitch() {
        QFETCH(bool, twoCameras);
        FakeOperatorServer op;
        FakeMediaServer media;
        CallFixture f(op, media);
        f.fp.cameras.add(QStringLiteral("front0"), QString());
        if (twoCameras)
            f.fp.cameras.add(QStringLiteral("back0"), QStringLiteral("BACK"));
        dialUp(f, media, QStringLiteral("videocall"));
        QCOMPARE(f.s.usingcam, QStringLiteral("FRONT"));
        QCOMPARE(f.s.video_out->camera(), QStringLiteral("front0"));
        QCOMPARE(f.s.Switchcam->isVisible(), twoCameras);
        // Hidden and shown again, because showing the controls is where a switch without a second
        // camera could wrongly come back.
        videoCallControlToggle(f.s);
        f.s.VCallBackGround->released(); // a tap shows the controls again
        QVERIFY(f.s.Endvcall->isVisible());
        QCOMPARE(f.s.Switchcam->isVisible(), twoCameras);
        if (!twoCameras)
            return;

        // Messages from the start of the call may be there already, so the check below looks for
        // growth.
        const qsizetype before = dataSent(media, f.s.streamout);
        f.s.Switchcam->click();
        QCOMPARE(f.s.usingcam, QStringLiteral("BACK"));
        QCOMPARE(f.s.cam, QStringLiteral("back0"));
        QCOMPARE(f.s.video_out->camera(), QStringLiteral("back0"));
        // The camera being watched is checked beside the preview's, because the published stream
        // and the preview each need the change.
        QCOMPARE(f.fp.cameras.watched.last(), QStringLiteral("back0"));
        QTRY_VERIFY(dataSent(media, f.s.streamout) > before);
        QStringList sides;
        for (int i = 0; i < media.sessions(); ++i)
            for (const FakeMediaServer::StreamRecord& r : media.session(i).streams)
                if (r.published == f.s.streamout)
                    for (const FakeMediaServer::Message& m : r.data) {
                        const QVariantList values =
                            fakeamf::decode(m.payload).value_or(QVariantList());
                        // Frames of another shape are passed over, and so are messages of another
                        // type. The list then holds just the sides the peer was told.
                        if (values.size() != 3)
                            continue;
                        const FakeAmfObject info = values[2].value<FakeAmfObject>();
                        if (info.value("type").toString() == QStringLiteral("orientation"))
                            sides.append(info.value("data").toString());
                    }
        // Exactly one message: the switch tells the peer, the start of the call does not.
        QCOMPARE(sides, QStringList{"BACK"});
        // The back camera's preview stands where a back camera's goes.
        QCOMPARE(f.s.video_out->rotation(), 90.0);

        // The switch is a toggle, so the second click returns to the front camera in state,
        // preview and stream alike.
        f.s.Switchcam->click();
        QCOMPARE(f.s.usingcam, QStringLiteral("FRONT"));
        QCOMPARE(f.s.video_out->camera(), QStringLiteral("front0"));
        QCOMPARE(f.fp.cameras.watched.last(), QStringLiteral("front0"));
    }

    // Muted before the media connection came up, the call takes no microphone and sends no
    // sound until unmuted.
    void mutedWhileConnecting() {
        FakeOperatorServer op;
        FakeMediaServer media;
        CallFixture f(op, media);
        // The server takes the request but keeps the answer back, so the test can mute between the
        // two.
        op.enqueue(kInit, FakeReply::held(FakeReply::answer(setUpAnswer(media.url()))));
        f.select(0);
        navigateto(f.s, QStringLiteral("jovjov"));
        QTRY_COMPARE(op.heldCount(), 1);
        f.s.jjTab->micOn->click();
        QVERIFY(f.s.mute);
        // From here the connection comes up with the call already muted.
        op.releaseAll();
        QTRY_VERIFY(f.s.nsout && f.s.nsout->isOpen());
        f.tick(6); // past the microphone check, which a muted call skips
        QVERIFY(f.s.injjcall);
        // The clock ran six seconds, so a microphone taken by mistake would have shown by now.
        QVERIFY(!f.fp.microphone.isActive());
        // Zero is a real count here: a marker that did not arrive would give -1.
        QCOMPARE(audioSettled(f, media), 0);
        // The first unmute takes a microphone the call never held before.
        f.s.jjTab->micOff->click();
        f.tick(1);
        QTRY_VERIFY(sent(media, f.s.streamout, 8).size() >= 45);
    }

    // bob answers alice's video call: each publishes its camera as video, and alice sees bob's
    // picture upright, turned for his front camera; the call keeps her screen awake until it
    // ends.
    void videoBetweenTwoApps_data() { serverKinds(); }
    void videoBetweenTwoApps() {
        QFETCH(bool, onePerSession);
        FakeOperatorServer op;
        FakeMediaServer media;
        media.setOneStreamPerSession(onePerSession);
        // This answer leaves the call as it is, so alice's dialling ends through the media server
        // and nothing else.
        op.setStanding(kKeepalive, FakeReply::answer(QStringLiteral("1")));
        CallFixture alice(op, media, CallFixture::alice, CallFixture::bob, QStringLiteral("1001"),
                          QStringLiteral("2002"));
        CallFixture bob(op, media, CallFixture::bob, CallFixture::alice, QStringLiteral("2002"),
                        QStringLiteral("1001"));
        for (CallFixture* f : {&alice, &bob}) {
            f->fp.cameras.add(QStringLiteral("front0"), QStringLiteral("FRONT"));
            f->s.nettype = QStringLiteral("WiFi");
        }
        dialUp(alice, media, QStringLiteral("videocall"));
        // A second set-up answer for bob, whose request goes out when his call screen opens.
        op.answer(kInit, setUpAnswer(media.url()));
        bob.s.rwuser = CallFixture::alice;
        navigateto(bob.s, QStringLiteral("videocallIN"));
        QTRY_VERIFY(bob.s.nsout && bob.s.nsout->isOpen());
        QTRY_VERIFY(!alice.s.dialingjj);
        // The quarter turn for the peer's front camera is in place before the first picture is
        // looked at.
        QCOMPARE(alice.s.video_in->rotation(), -90.0);

        QVERIFY(QTest::qWaitFor(
            [&] {
                // Cameras run on the fake clocks, so every look moves both by 50 ms. Without that
                // no frame would be made, however long the wait.
                alice.fp.clock.advance(50);
                bob.fp.clock.advance(50);
                return alice.s.video_in->framesShown() >= 3 && bob.s.video_in->framesShown() >= 3;
            },
            10000));
        for (const QString& name : {QStringLiteral("1001"), QStringLiteral("2002")}) {
            const QList<FakeMediaServer::Message> video = sent(media, name, 9);
            QVERIFY(!video.isEmpty());
            // The first video message must hold a complete picture, as a decoder cannot start on
            // one that builds on an earlier frame. In the tag, the high four bits say key frame
            // and the low four the codec.
            QCOMPARE(quint8(video.first().payload.at(0)), quint8(0x12)); // FLV1 key frame
        }
        // The played stream's sound is heard beside its pictures.
        QTRY_VERIFY(!alice.fp.audio.streams.isEmpty() &&
                    !alice.fp.audio.streams.last()->samples.isEmpty());
        // Drawn with its rotation, the test picture shows which of its corners is up and which
        // frame it is. A wrong turn and a blank picture both fail.
        const QImage seen = onScreen(alice.s.video_in);
        QCOMPARE(syntheticUpCorner(seen), 0);
        QVERIFY(syntheticFrameNumber(seen) > 0);
        // The own preview shows what goes out.
        QVERIFY(bob.s.video_out->framesShown() > 0);
        QVERIFY(alice.fp.device.screenAwake);

        bob.s.Endvcall->click();
        QTRY_VERIFY(!alice.s.invcall);
        // One switch on and one off on each side: the screen is not kept awake again in the middle
        // of the call.
        QCOMPARE(alice.fp.device.keepAwakeSwitches, (QList<bool>{true, false}));
        QCOMPARE(bob.fp.device.keepAwakeSwitches, (QList<bool>{true, false}));
        QVERIFY(!alice.fp.device.screenAwake && !bob.fp.device.screenAwake);
        // The camera stops with the call.
        const quint64 previews = bob.s.video_out->framesShown();
        // A whole second of camera time passes, and the preview's frame count stands still.
        bob.fp.clock.advance(1000);
        QCoreApplication::processEvents();
        QCOMPARE(bob.s.video_out->framesShown(), previews);
    }

    void aStreamThatCannotBeMadeEndsTheCall_data() {
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused") << true;
        QTest::newRow("never answered") << false;
    }
    // The server refuses the call's streams, or never answers for them: the call ends as a
    // lost media connection does, with the network message, and no call screen stays up.
    void aStreamThatCannotBeMadeEndsTheCall() {
        QFETCH(bool, refused);
        FakeOperatorServer op;
        FakeMediaServer media;
        // Exactly one of the two settings is on in each row: the server either refuses the streams
        // or stays silent.
        media.setRefuseStreams(refused);
        media.setHoldStreams(!refused);
        CallFixture f(op, media);
        dial(f, QStringLiteral("jovjov"), setUpAnswer(media.url()));
        // One request for the published stream and one for the played one. From here on, both wait
        // for the server.
        QTRY_COMPARE(media.commandNames().count(QStringLiteral("createStream")), 2);
        if (!refused) {
            // The limit is exact: after 19 seconds the call is still up without a message, and the
            // twentieth ends it. A refusal needs no tick at all.
            f.tick(19);
            QVERIFY(f.s.injjcall && f.messages().isEmpty());
            f.tick(1);
        }
        QTRY_VERIFY(!f.s.injjcall);
        QCOMPARE(f.messages(), QStringList{MediaLinkFixture::networkMessage()});
        QVERIFY(f.wentHome());
        QVERIFY(!ui::isShown(f.s.jjTab));
        QVERIFY(f.s.nc == nullptr && f.s.ns == nullptr && f.s.nsout == nullptr);
        QTRY_COMPARE(f.requestsTo(kEnd).size(), 1);
        QTRY_VERIFY(media.clientGone());
        // Thirty more seconds go well past the limit, so a timer left over from the call would
        // show up as a second message.
        f.tick(30);
        QCOMPARE(f.messages().size(), 1);
    }

    // Through nginx's RTMP module, one stream per connection: a voice call and then a video
    // call. Each side publishes its stream and plays the other's (nginx's log), hears the
    // other's tone within 3 s of the answer, sees the other's camera in the video call, and
    // after the hang-up nginx lists neither stream.
    void callsThroughNginx() {
        NginxRtmp nginx;
        QVERIFY2(nginx.start(), qPrintable(nginx.error()));
        FakeOperatorServer op;
        FakeMediaServer settingsOnly; // the set-up answers name nginx
        CallFixture alice(op, settingsOnly, CallFixture::alice, CallFixture::bob,
                          QStringLiteral("1001"), QStringLiteral("2002"));
        CallFixture bob(op, settingsOnly, CallFixture::bob, CallFixture::alice,
                        QStringLiteral("2002"), QStringLiteral("1001"));
        alice.fp.microphone.setSine(440);
        bob.fp.microphone.setSine(660);
        for (CallFixture* f : {&alice, &bob}) {
            f->fp.cameras.add(QStringLiteral("front0"), QStringLiteral("FRONT"));
            f->s.nettype = QStringLiteral("WiFi");
        }
        // Voice first, then video with the same two apps, so the second round also shows that the
        // first call left nothing behind.
        for (const bool video : {false, true}) {
            dial(alice, video ? QStringLiteral("videocall") : QStringLiteral("jovjov"),
                 setUpAnswer(nginx.url()));
            QTRY_VERIFY(alice.s.ns && alice.s.ns->isOpen() && alice.s.nsout &&
                        alice.s.nsout->isOpen());
            // Queued after alice's streams are open, so her own set-up cannot take it.
            op.answer(kInit, setUpAnswer(nginx.url()));
            bob.s.rwuser = CallFixture::alice;
            navigateto(bob.s, video ? QStringLiteral("videocallIN") : QStringLiteral("jovjovIN"));
            // nginx tells her once bob's first media came; 3 s of both clocks from the answer.
            int talked = 0;
            QVERIFY(QTest::qWaitFor(
                [&] {
                    // Each look runs 20 ms of both clocks and adds it up, so the time until the
                    // answer is known in clock time.
                    talkInTime(alice, bob, 20);
                    talked += 20;
                    return bob.s.nsout && bob.s.nsout->isOpen() && bob.s.ns && bob.s.ns->isOpen() &&
                           !alice.s.dialingjj;
                },
                10000));
            QVERIFY2(talked < 3000, qPrintable(QString::number(talked)));
            // Fills up to three seconds in all, however long the answer took: after 400 ms,
            // another 2600 follow.
            talkInTime(alice, bob, 3000 - talked);
            const auto samples = [](const CallFixture& f) {
                return f.fp.audio.streams.isEmpty() ? 0 : f.fp.audio.streams.last()->samples.size();
            };
            // The tones are judged over the last second, so at least a second must have been heard
            // on both sides.
            QTRY_VERIFY(samples(alice) >= alice.fp.audio.rate && samples(bob) >= bob.fp.audio.rate);
            // Through a real server's timing the echo suppressor lets some of the own tone
            // come back with the peer's (at -15 dB and less): the peer's tone stands 20 dB over
            // a tone nobody sends, and over the own one.
            for (const auto& [f, peerHz, ownHz] :
                 {std::tuple{&alice, 660.0, 440.0}, std::tuple{&bob, 440.0, 660.0}}) {
                // Nobody sends 1000 Hz, so this compares the peer's tone with plain background.
                // The window is on because the cut does not fall on whole periods here.
                const double overSilence = toneLead(f->fp.audio, peerHz, 1000, true);
                const double overOwn = toneLead(f->fp.audio, peerHz, ownHz, true);
                QVERIFY2(overSilence >= 20 && overOwn >= 3,
                         qPrintable(QStringLiteral("%1 hears the peer %2 dB over silence, %3 dB "
                                                   "over the own tone")
                                        .arg(f->s.user)
                                        .arg(overSilence)
                                        .arg(overOwn)));
            }
            if (video) {
                QVERIFY(QTest::qWaitFor(
                    [&] {
                        talkInTime(alice, bob, 60);
                        return alice.s.video_in->framesShown() >= 3 &&
                               bob.s.video_in->framesShown() >= 3;
                    },
                    10000));
                for (CallFixture* f : {&alice, &bob}) {
                    // The number is read from the picture itself. Waiting for a higher one shows
                    // that the pictures move and that it is not one frame standing still.
                    const qint64 first = syntheticFrameNumber(onScreen(f->s.video_in));
                    QVERIFY(first > 0); // the peer's camera, not a black picture
                    QVERIFY(QTest::qWaitFor(
                        [&] {
                            talkInTime(alice, bob, 60);
                            return syntheticFrameNumber(onScreen(f->s.video_in)) > first;
                        },
                        10000));
                }
            }
            QCOMPARE(nginx.published(), (QStringList{"1001", "2002"}));
            QStringList played = nginx.played();
            // Either side may be the first to play, so the names are sorted before they are
            // compared.
            played.sort();
            QCOMPARE(played, (QStringList{"1001", "2002"}));
            QCOMPARE(nginx.liveStreamNames(), (QStringList{"1001", "2002"}));

            if (video)
                bob.s.Endvcall->click();
            else
                bob.s.jjTab->Endjjcall->click();
            QTRY_VERIFY(!alice.s.injjcall && !alice.s.invcall);
            QVERIFY(!bob.s.injjcall && !bob.s.invcall);
            QVERIFY(alice.wentHome() && bob.wentHome());
            // The names must be gone from nginx before the next round, which publishes the same
            // two again.
            QTRY_COMPARE(nginx.liveStreamNames(), QStringList());
        }
    }

    // PrivateMic flips with its picture and message; a call start turns it off.
    void privateMic() {
        FakeOperatorServer op;
        FakeMediaServer media;
        CallFixture f(op, media);
        dialUp(f, media, QStringLiteral("jovjov"));
        f.s.jjTab->SecMicjj->click();
        QVERIFY(f.s.exclusivemic);
        QVERIFY(f.s.jjTab->SecMicjj->skinUp().endsWith(QLatin1String("mic_green.svg")));
        // Fifteen seconds with the switch on give a single command, not one per second.
        f.tick(15);
        QCOMPARE(f.fp.device.count(999999981), 1); // the device holds the microphone
        f.s.jjTab->SecMicjj->click();
        QVERIFY(!f.s.exclusivemic);
        QVERIFY(f.s.jjTab->SecMicjj->skinUp().endsWith(QLatin1String("mic_red.svg")));
        // One message for each click and nothing else during the fifteen seconds between them.
        QCOMPARE(f.messages(),
                 (QStringList{QStringLiteral("You have turned on PrivateMic. This will prevent "
                                             "other apps from accessing your microphone - you "
                                             "are secure."),
                              QStringLiteral("You have turned off PrivateMic.")}));
    }

    // PrivateCam renews the camera hold every minute of a video call past dialling.
    void privateCamRenewsEveryMinute() {
        FakeOperatorServer op;
        FakeMediaServer media;
        // The test runs two minutes without a peer. An answer of 1 to every keepalive neither ends
        // the call nor takes it for answered.
        op.setStanding(kKeepalive, FakeReply::answer(QStringLiteral("1")));
        CallFixture f(op, media);
        dialUp(f, media, QStringLiteral("videocall"));
        f.s.exclusivecam = true;
        // A full minute, so the renewal would have been due if dialling did not hold it back.
        f.tick(60);
        QCOMPARE(f.fp.device.count(999999982), 0); // still dialling
        // Set by hand in place of an answering peer. The counter is not touched, so the next 60
        // ticks contain one full minute.
        f.s.dialingjj = false;
        f.tick(60);
        QCOMPARE(f.fp.device.count(999999982), 1);
        endvideocall(f.s);
        // The switch belongs to the one call and does not carry over to the next.
        QVERIFY(!f.s.exclusivecam);
    }

    // Odd answers of the server leave the app standing.
    void randomAndCutOffAnswers() {
        FakeOperatorServer op;
        FakeMediaServer media;
        CallFixture f(op, media);
        const QString full = setUpAnswer(media.url(), true);
        QStringList answers;
        // Every beginning of a complete answer, from the empty string to the whole of it, so the
        // cut falls once at each place.
        for (int cut = 0; cut <= full.size(); ++cut)
            answers << full.left(cut);
        // A fixed seed gives the same junk on every run, so a failure can be repeated.
        quint32 seed = 7;
        for (int i = 0; i < 60; ++i) {
            QString junk;
            // Lengths run from 0 to 16 characters and start over.
            for (int n = 0; n < i % 17; ++n) {
                seed = seed * 1103515245u + 12345u;
                // The step above wraps in 32 bits, which is well defined for unsigned numbers. The
                // upper half is used, giving characters from 1 to 0x250: no null character, but
                // some beyond Latin-1.
                junk += QChar(ushort(seed >> 16) % 0x250 + 1);
            }
            // Each piece of junk goes in twice: behind a 1, where it is read as a successful
            // set-up, and alone, where its first character is the code.
            answers << QStringLiteral("1") + junk << junk;
        }
        for (const QString& a : answers) {
            // Set anew for every answer, because the one before may have ended the call. The same
            // text then also goes through the keepalive handler and the bare parser.
            f.s.injjcall = true;
            jjcallSuccess(f.s, a);
            keepalivevcallResult(f.s, a);
            parseCallInitAnswer(a);
        }
        // Still able to call: the starters only refuse while a call is up.
        f.s.injjcall = false;
        f.s.invcall = false;
        QVERIFY(f.s.jjcallRequest != nullptr);
    }

    // During a conference the end goes to the conference, voice or video.
    void aConferenceEndsThroughItsOwnEnd_data() {
        QTest::addColumn<QString>("contype");
        QTest::newRow("voice") << "VOICE";
        QTest::newRow("video") << "VIDEO";
    }
    void aConferenceEndsThroughItsOwnEnd() {
        QFETCH(QString, contype);
        FakeOperatorServer op;
        FakeMediaServer media;
        CallFixture f(op, media);
        // The conference address points at the fake operator server, so its end request can be
        // seen there.
        f.s.confurl = op.url(QStringLiteral("client/"));
        f.s.confid = QStringLiteral("c5");
        // Both flags are on, as for a call inside a conference. The end has to clear the two
        // together.
        f.s.injjconf = true;
        f.s.injjcall = true;
        f.s.contype = contype;
        // The microphone is really held here, so the check after the end means something.
        getmic(f.s);
        endvideocall(f.s);
        QVERIFY(!f.s.injjcall && !f.s.injjconf);
        QVERIFY(!f.s.mic); // nothing is captured after the end
        // The conference's end request, not the call's, and no call record.
        QTRY_COMPARE(op.requestsTo(QStringLiteral("delconf.php")).size(), 1);
        QCOMPARE(
            op.requestsTo(QStringLiteral("delconf.php")).first().queryValue(QStringLiteral("cid")),
            QStringLiteral("c5"));
        // Checked after the conference's request has arrived, so the call's own would have had its
        // chance to go out.
        QVERIFY(f.requestsTo(kEnd).isEmpty());
        QCOMPARE(f.peerField(contactfield::LastCallText), QString());
    }

    // A video call ended before it connected records no time of an earlier call.
    void aVideoCallEndedWhileConnectingRecordsNoStaleTime() {
        FakeOperatorServer op;
        FakeMediaServer media;
        CallFixture f(op, media);
        // The text an earlier call would have left behind. It has to be kept out of the record of
        // this one.
        f.s.VCallccounter->setText(QStringLiteral("4:10 m:s"));
        // Held without an answer, so the call stays in the connecting state until the test ends
        // it.
        op.enqueue(kInit, FakeReply::held());
        f.select(0);
        navigateto(f.s, QStringLiteral("videocall"));
        QVERIFY(f.s.invcall);
        endvideocall(f.s);
        QTRY_COMPARE(f.requestsTo(kEnd).size(), 1);
        QCOMPARE(form(f.requestsTo(kEnd).first(), "ctype"), QStringLiteral("VCALL"));
        // Nothing is recorded for the video call, unlike a voice call ended while connecting,
        // which records the connecting text. The end request still goes out.
        QCOMPARE(f.peerField(contactfield::LastCallText), QString());
    }

    void counterTexts_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        // Below 60 the text is plain seconds. From there on it is minutes and two-digit seconds:
        // 605 is 10 times 60 plus 5, so 10:05. Minutes do not turn into hours, so 3600 gives
        // 60:00.
        QTest::newRow("59") << 59 << "59 sec";
        QTest::newRow("60") << 60 << "1:00 m:s";
        QTest::newRow("61") << 61 << "1:01 m:s";
        QTest::newRow("605") << 605 << "10:05 m:s";
        QTest::newRow("3600") << 3600 << "60:00 m:s";
    }
    void counterTexts() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(callCounterText(seconds), text);
    }

    void setUpAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("connects");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("home");
        QTest::addColumn<int>("endRequests");
        const QString busy = QStringLiteral("bob02 is on another voice/video call.");
        const QString notContact =
            QStringLiteral("Error - the person you are contacting is not one of your contacts.");
        const QString service = QStringLiteral("Error connecting to service.");
        // Stands for an answer with the media server's URL, which is not known yet because the
        // rows are made before the server.
        QTest::newRow("1") << "MEDIA" << true << "" << false << 0;
        // A success without a usable URL still connects, to the server the app already had from
        // its settings. The last row is the same case: its quote is never closed.
        QTest::newRow("1 without a URL") << "1 sec=\"F\"" << true << "" << false << 0;
        // A URL that is there but of the wrong kind is different: it is reported as an error and
        // the settings are not used instead.
        QTest::newRow("1 with a file URL")
            << "1 nc=\"file:///etc/passwd\" / >" << false << service << false << 0;
        // The one code that takes the user home and sends an end request. The other failures leave
        // the call screen standing.
        QTest::newRow("2") << "2" << false << busy << true << 1;
        QTest::newRow("8") << "8" << false << "" << false << 0;
        QTest::newRow("9") << "9" << false << notContact << false << 0;
        // The code must be the very first character, so a 1 further on does not count as success.
        QTest::newRow("other") << "x1" << false << service << false << 0;
        QTest::newRow("empty") << "" << false << service << false << 0;
        QTest::newRow("cut off") << "1 nc=\"rtmp:" << true << "" << false << 0;
    }
    void setUpAnswers() {
        QFETCH(QString, answer);
        QFETCH(bool, connects);
        QFETCH(QString, message);
        QFETCH(bool, home);
        QFETCH(int, endRequests);
        FakeOperatorServer op;
        FakeMediaServer media;
        CallFixture f(op, media);
        dial(f, QStringLiteral("jovjov"),
             answer == QLatin1String("MEDIA") ? setUpAnswer(media.url()) : answer);

        const FakeRequest init = f.requestsTo(kInit).first();
        QCOMPARE(init.method, QByteArray("POST"));
        QCOMPARE(form(init, "p"), f.s.epwd);
        QCOMPARE(form(init, "disp"), QStringLiteral("mobi"));
        QCOMPARE(form(init, "lang"), QStringLiteral("en"));
        QCOMPARE(form(init, "ctype"), QStringLiteral("JCALL"));
        QCOMPARE(form(init, "wu"), QStringLiteral("bob02"));
        if (connects)
            QTRY_VERIFY(f.up());
        else
            QCOMPARE(media.sessions(), 0);
        // The whole list is compared, so code 8, which fails silently, must show no message at
        // all.
        QCOMPARE(f.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f.wentHome(), home);
        // The flag and the screen go together: both stay after every answer here except that of a
        // busy peer.
        QCOMPARE(f.s.injjcall, !home);
        QCOMPARE(f.shows(QStringLiteral("jjTab")), !home);
        QTRY_COMPARE(f.requestsTo(kEnd).size(), endRequests);
        // A busy peer records no call.
        QCOMPARE(f.peerField(contactfield::LastCallText), QString());
    }

    void nudge_data() {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("transport");
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("sent");
        // A nudge needs all of it: a bound socket, version 4900 or higher, a status from 1 to 9
        // and transport P. This row has the lowest version and status that pass, the next the
        // highest status. Each row after that breaks one condition.
        QTest::newRow("voice") << true << "4900"
                               << "1"
                               << "P" << false << true;
        QTest::newRow("video") << true << "5341"
                               << "9"
                               << "P" << true << true;
        QTest::newRow("unbound") << false << "5341"
                                 << "1"
                                 << "P" << false << false;
        QTest::newRow("4899") << true << "4899"
                              << "1"
                              << "P" << false << false;
        QTest::newRow("status 0") << true << "5341"
                                  << "0"
                                  << "P" << false << false;
        QTest::newRow("status 10") << true << "5341"
                                   << "10"
                                   << "P" << false << false;
        QTest::newRow("server transport") << true << "5341"
                                          << "1"
                                          << "S" << false << false;
    }
    void nudge() {
        QFETCH(bool, bound);
        QFETCH(QString, version);
        QFETCH(QString, status);
        QFETCH(QString, transport);
        QFETCH(bool, video);
        QFETCH(bool, sent);
        FakeOperatorServer op;
        FakeMediaServer media;
        FakePeer peer;
        CallFixture f(op, media);
        f.setPeerField(contactfield::SWVer, version);
        f.setPeerField(contactfield::Status, status, true);
        f.setPeerField(contactfield::KAType, transport);
        f.setPeerField(contactfield::EXIP, peer.address());
        f.setPeerField(contactfield::EXPORT, peer.portText());
        // Login and socket go together here: the unbound row has neither.
        f.s.loggedin = bound;
        f.s.localPort = 0;
        if (bound)
            startudpsocket(f.s);
        dialUp(f, media, video ? QStringLiteral("videocall") : QStringLiteral("jovjov"));
        // A datagram of our own after the nudge marks the end of what was sent.
        sendMessage(f.s, 1, QStringLiteral("end"), peer.address(), peer.port());
        QTRY_VERIFY(!bound || peer.collect() > 0 || !peer.received().isEmpty());
        QStringList texts;
        for (const FakePeer::Datagram& d : peer.received())
            texts << QString::number(d.type) + u' ' + d.text;
        // Type 30 and vcall announce a video call, type 20 and jcall a voice call. The name before
        // the bar is the caller's.
        const QString nudge =
            video ? QStringLiteral("30 alice01|vcall") : QStringLiteral("20 alice01|jcall");
        QCOMPARE(texts.contains(nudge), sent);
        // The word call is part of both kinds, so this also rules out a second nudge and one of
        // the other kind. The end marker does not contain it.
        QCOMPARE(texts.filter(QStringLiteral("call")).size(), sent ? 1 : 0);
    }

    void layout_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("portrait");
        // The version that brings the portrait layout depends on the platform: 5335 for A and I,
        // 7540 for P and M. For A, P and M the row below it checks the number just under the
        // limit.
        QTest::newRow("A 5335") << "A"
                                << "5335" << true;
        QTest::newRow("A 5334") << "A"
                                << "5334" << false;
        QTest::newRow("I 5335") << "I"
                                << "5335" << true;
        QTest::newRow("P 7540") << "P"
                                << "7540" << true;
        QTest::newRow("P 7539") << "P"
                                << "7539" << false;
        QTest::newRow("M 7540") << "M"
                                << "7540" << true;
        QTest::newRow("M 7539") << "M"
                                << "7539" << false;
        QTest::newRow("not a contact") << ""
                                       << "" << false;
    }
    void layout() {
        QFETCH(QString, platform);
        QFETCH(QString, version);
        QFETCH(bool, portrait);
        FakeOperatorServer op;
        FakeMediaServer media;
        CallFixture f(op, media);
        // Renaming the contact makes the lookup of bob02 find nobody. The layout then falls back
        // to platform P and the older arrangement.
        if (platform.isEmpty())
            f.setPeerField(contactfield::RUserName, QStringLiteral("someone"));
        f.setPeerField(contactfield::Platform, platform);
        f.setPeerField(contactfield::SWVer, version);
        // The name is set directly and no call is placed, so orientvideocall() is tested alone.
        f.s.wuser = QStringLiteral("bob02");
        orientvideocall(f.s);
        QCOMPARE(f.s.vcallnewlayout, portrait);
        QCOMPARE(f.s.rwuserplat, platform.isEmpty() ? QStringLiteral("P") : platform);
        // The own preview turns against the clock in the portrait corner, with it otherwise.
        QCOMPARE(f.s.video_out->rotation(), portrait ? -90.0 : 90.0);
        QCOMPARE(f.s.video_out->pos(), portrait ? QPointF(0, 800) : QPointF(120, 615));
        // In the older arrangement the buttons are turned a quarter as well, to match a phone held
        // sideways.
        QCOMPARE(ui::itemOf(f.s.Endvcall)->rotation(), portrait ? 0.0 : 90.0);
        QCOMPARE(ui::isShown(f.s.VCallccounter), !portrait && f.s.VCallccounter->isVisible());
    }

    void keepalive_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("message");
        // 0 and 8 end the call silently, 9 with the busy message, and a failed request ends it
        // too. 2 means the peer has answered. 1, 3 and an empty answer change nothing.
        QTest::newRow("0") << "0" << true << false << "";
        QTest::newRow("8") << "8" << true << false << "";
        QTest::newRow("9") << "9" << true << false << "bob02 is on another voice/video call.";
        QTest::newRow("2") << "2" << false << true << "";
        QTest::newRow("1") << "1" << false << false << "";
        QTest::newRow("3") << "3" << false << false << "";
        QTest::newRow("empty") << "" << false << false << "";
        QTest::newRow("transport error") << "ERROR" << true << false << "";
    }
    void keepalive() {
        QFETCH(QString, answer);
        QFETCH(bool, ends);
        QFETCH(bool, answered);
        QFETCH(QString, message);
        FakeOperatorServer op;
        FakeMediaServer media;
        // With its own notices off, the media server does not move the call along, so what changes
        // comes from the keepalive.
        media.setAutoNotify(false);
        CallFixture f(op, media);
        dialUp(f, media, QStringLiteral("jovjov"));
        // The answer is queued after 3 seconds and the other 12 make 15, when the first keepalive
        // is sent.
        f.tick(3);
        if (answer == QLatin1String("ERROR"))
            op.fail(kKeepalive, 500);
        else
            op.answer(kKeepalive, answer);
        f.tick(12);
        QTRY_COMPARE(f.requestsTo(kKeepalive).size(), 1);
        const FakeRequest ka = f.requestsTo(kKeepalive).first();
        QCOMPARE(form(ka, "wu"), QStringLiteral("bob02"));
        QCOMPARE(form(ka, "p"), f.s.epwd);
        QTRY_VERIFY(!f.s.vcallkaRequest->busy());
        QCOMPARE(f.s.injjcall, !ends);
        QCOMPARE(f.wentHome(), ends);
        // Dialling goes on only if the call neither ended nor was answered.
        QCOMPARE(f.s.jjdialing, !ends && !answered);
        if (!ends)
            QCOMPARE(f.s.dialingjj, !answered);
        QCOMPARE(f.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        // An end that comes from a keepalive still sends its own end request, and just one.
        QTRY_COMPARE(f.requestsTo(kEnd).size(), ends ? 1 : 0);
        // Answering does not restart the counter.
        if (answered)
            QCOMPARE(f.s.callcounter, 15.0);
    }

    // The files choose the mode at every tenth second; at second 20 the output had gone to
    // media mode meanwhile, so a choice of nothing leaves it there.
    void bluetoothFiles_data() {
        QTest::addColumn<QByteArray>("own");
        QTest::addColumn<QByteArray>("companion");
        QTest::addColumn<QString>("at10");
        QTest::addColumn<QString>("at20");
        // Only ON in both files chooses media mode. Any other content chooses voice, and without
        // files nothing is chosen.
        QTest::newRow("no files") << QByteArray() << QByteArray() << "voice"
                                  << "media";
        QTest::newRow("ON and OFF") << QByteArray("ON") << QByteArray("OFF") << "voice"
                                    << "voice";
        QTest::newRow("ON and ON") << QByteArray("ON") << QByteArray("ON") << "media"
                                   << "media";
        QTest::newRow("ON alone") << QByteArray("ON") << QByteArray() << "voice"
                                  << "voice";
        QTest::newRow("OFF") << QByteArray("OFF") << QByteArray("ON") << "voice"
                             << "voice";
    }
    void bluetoothFiles() {
        QFETCH(QByteArray, own);
        QFETCH(QByteArray, companion);
        QFETCH(QString, at10);
        QFETCH(QString, at20);
        FakeOperatorServer op;
        FakeMediaServer media;
        CallFixture f(op, media);
        // A null array means that no file is written, which is a different case from a file that
        // says OFF.
        if (!own.isNull())
            f.fp.files.write(FileStore::Root::ExternalApp, QStringLiteral("btAfile.txt"), own);
        if (!companion.isNull())
            f.fp.files.write(FileStore::Root::ExternalCompanion, QStringLiteral("btfile.txt"),
                             companion);
        const auto mode = [&f] {
            return f.fp.audio.mode() == AudioOut::Mode::Voice ? QStringLiteral("voice")
                                                              : QStringLiteral("media");
        };
        dialUp(f, media, QStringLiteral("jovjov"));
        f.tick(1);
        // The call's first second goes to voice mode, the loudspeaker off at the call volume.
        QCOMPARE(f.fp.audio.events.mid(f.fp.audio.events.indexOf(QStringLiteral("voice"))),
                 (QStringList{QStringLiteral("voice"), QStringLiteral("loudspeaker off"),
                              QStringLiteral("volume 0.3")}));
        // With the first tick this makes ten seconds, the first time the files are read.
        f.tick(9);
        QCOMPARE(mode(), at10);
        // Media mode is forced between two readings. Voice at second 20 then proves that the files
        // were read again, and media in the row without files proves that nothing was chosen.
        f.fp.audio.setMode(AudioOut::Mode::Media);
        f.tick(10);
        QCOMPARE(mode(), at20);
        // Whatever the files chose, the end of the call returns the output to media mode.
        endvideocall(f.s);
        QCOMPARE(mode(), QStringLiteral("media"));
    }

    void silentMicrophoneEndsAtSecondFive_data() {
        QTest::addColumn<bool>("muted");
        QTest::newRow("silent") << false;
        QTest::newRow("muted") << true;
    }
    void silentMicrophoneEndsAtSecondFive() {
        QFETCH(bool, muted);
        FakeOperatorServer op;
        FakeMediaServer media;
        CallFixture f(op, media);
        // Cleared by hand, and with no block coming it is never confirmed.
        f.s.micAccess = false;
        // A microphone that opens but delivers nothing.
        f.fp.microphone.setSource(SyntheticMicrophone::Source::Nothing);
        dialUp(f, media, QStringLiteral("jovjov"));
        if (muted)
            mutetoggle(f.s);
        // The check falls on the fifth second exactly: after four the call is still up, and the
        // next tick decides.
        f.tick(4);
        QVERIFY(f.s.injjcall);
        f.tick(1);
        // A muted call holds no microphone, so silence says nothing about access and the call goes
        // on.
        QCOMPARE(f.s.injjcall, muted);
        const QString noMic = QStringLiteral(
            "Quomar does not have access to your microphone. Go to Settings->Privacy->Microphone "
            "and allow access for Quomar.");
        QCOMPARE(f.messages().contains(noMic), !muted);
        QTRY_COMPARE(f.requestsTo(kEnd).size(), muted ? 0 : 1);
    }

    // Answers that come after End belong to no call.
    void lateAnswersAreDropped() {
        FakeOperatorServer op;
        FakeMediaServer media;
        CallFixture f(op, media);
        // The answer is held until after the end, so it arrives for a call that no longer exists.
        op.enqueue(kInit, FakeReply::held(FakeReply::answer(setUpAnswer(media.url()))));
        f.select(0);
        navigateto(f.s, QStringLiteral("jovjov"));
        QTRY_COMPARE(op.heldCount(), 1);
        endvideocall(f.s);
        QTRY_COMPARE(f.requestsTo(kEnd).size(), 1);
        op.releaseAll();
        // Two seconds in which a wrongly accepted answer would open a connection. The server must
        // have seen none.
        f.tick(2);
        QCOMPARE(media.sessions(), 0);
        QVERIFY(f.s.nc == nullptr);

        // A call ended while connecting records what the counter showed.
        QCOMPARE(f.peerField(contactfield::LastCallText),
                 QStringLiteral("Voice Call ... Connecting ..."));

        // A keepalive "0" that comes after End sends no second end request.
        dialUp(f, media, QStringLiteral("jovjov"));
        // The same for the keepalive: the request goes out at second 15 and its answer, which
        // would end the call, is kept back.
        op.enqueue(kKeepalive, FakeReply::held(FakeReply::answer(QStringLiteral("0"))));
        f.tick(15);
        QTRY_COMPARE(op.heldCount(), 1);
        endvideocall(f.s);
        op.releaseAll();
        // One end request for each of the two calls in this test. The twenty seconds that follow
        // must not add a third.
        QTRY_COMPARE(f.requestsTo(kEnd).size(), 2);
        f.tick(20);
        QCOMPARE(f.requestsTo(kEnd).size(), 2);
    }

    void startDuringACallDoesNothing() {
        FakeOperatorServer op;
        FakeMediaServer media;
        CallFixture f(op, media);
        dialUp(f, media, QStringLiteral("jovjov"));
        // Three ways to start are tried during the call: the voice and the video starter and the
        // button. None may send a second set-up request or turn the call into a video call.
        startjjcall(f.s, QStringLiteral("bob02"));
        startvcall(f.s, QStringLiteral("bob02"));
        f.s.jjTab->Startjjcall->click();
        QVERIFY(f.s.injjcall);
        QVERIFY(!f.s.invcall);
        QCOMPARE(f.requestsTo(kInit).size(), 1);
    }

    void navigationEndsTheCall() {
        FakeOperatorServer op;
        FakeMediaServer media;
        CallFixture f(op, media);
        dialUp(f, media, QStringLiteral("videocall"));
        f.tick(3);
        // Going to another screen is enough to end the call. The new screen must open all the
        // same, and the end request and the record are those of an ordinary end.
        navigateto(f.s, QStringLiteral("callhistory"));
        QVERIFY(!f.s.invcall);
        QVERIFY(f.shows(QStringLiteral("callhistoryTab")));
        QTRY_COMPARE(f.requestsTo(kEnd).size(), 1);
        QCOMPARE(form(f.requestsTo(kEnd).first(), "ctype"), QStringLiteral("VCALL"));
        // Nobody answered, so these are the three seconds of dialling: the counter runs from the
        // start of the call.
        QCOMPARE(f.peerField(contactfield::LastCallText), QStringLiteral("Video Call 3 sec"));
        QVERIFY(!f.s.video_in->isVisible());
    }
};

// As above, the moc include that follows belongs to a Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(CallFlowTest)
#include "call_flow_test.moc"
