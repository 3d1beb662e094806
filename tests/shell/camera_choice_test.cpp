/*
 * Exercises the choice of camera for a video call, the switch between front and back, and the
 * placing and turning of the small preview. A Fixture joins fake cameras, the state, a switch
 * button and a preview, and can publish a real stream to a fake media server. Tests add cameras,
 * call getCamera, switchCamera or videoOutMouseUp, and then read the results from the state, the
 * preview, the fake cameras and the messages that arrived at the server. A test about the stream
 * has to call publish() before the switch, since the switch acts on s.nsout.
 */
#include <QTest>

#include "calls/video_view.h"
#include "platform/camera.h"
#include "rtmp/media_connection.h"
#include "rtmp/media_stream.h"
#include "shell/app_state.h"
#include "shell/camera_choice.h"
#include "shell/startup.h"
#include "support/fake_media_server.h"
#include "support/fake_platform.h"
#include "ui/button.h"

using namespace ozlet;

// Lets a CaptureMode travel through a test data column and QFETCH. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(CaptureMode)

namespace {

// Member order matters. The platform comes first because the state is built from it, and the
// connection comes last so that it is destroyed before the server it talks to.
struct Fixture {
    FakePlatform fp;
    AppState s;
    ui::Button switchcam;
    VideoView preview;
    std::unique_ptr<test::FakeMediaServer> server;
    std::unique_ptr<rtmp::MediaConnection> nc;

    // The state receives plain pointers to the fixture's own button and preview, so it must not be
    // used after the fixture is gone. The button starts hidden so that a test can see whether
    // getCamera offers the switch.
    Fixture() : s(fp.platform()) {
        setStartValues(s);
        switchcam.hide();
        s.Switchcam = &switchcam;
        s.video_out = &preview;
    }
    // The stream is built on the connection, so it is deleted first, while *nc still exists. The
    // exchange also leaves s.nsout null, so the state, destroyed later, holds no dangling pointer.
    ~Fixture() {
        delete std::exchange(s.nsout, nullptr);
        if (nc)
            nc->close();
    }

    // A call's published stream on a media server that records what it carries.
    void publish() {
        server = std::make_unique<test::FakeMediaServer>();
        nc = std::make_unique<rtmp::MediaConnection>(fp.clock);
        nc->connect(server->url());
        // Connecting and opening finish through the event loop. The stream is made once the
        // connection stands, and the test continues once the stream is open, so a following switch
        // finds it ready.
        QTRY_VERIFY(nc->isConnected());
        s.nsout = new rtmp::MediaStream(*nc);
        s.nsout->publish(QStringLiteral("1001"));
        QTRY_VERIFY(s.nsout->isOpen());
    }

    // The sides told to the peer on the stream, once all sent before has arrived.
    QStringList orientations() {
        using rtmp::amf0::Value;
        // A marker is sent after everything under test. Messages on one stream keep their order,
        // so when the marker shows up at the server, all earlier ones have arrived too, and a
        // missing orientation was really not sent.
        s.nsout->sendMetaData(
            0, Value::object({{QStringLiteral("type"), Value::string(QStringLiteral("end"))}}));
        QStringList out;
        const bool arrived = QTest::qWaitFor([&] {
            // The check runs repeatedly until it succeeds or times out, and each run reads the
            // records from the start. Without clearing, sides found by an earlier run would be
            // listed twice.
            out.clear();
            for (const test::FakeMediaServer::StreamRecord& r : server->session(0).streams) {
                for (const test::FakeMediaServer::Message& m : r.data) {
                    // The object is the third value of a message. A payload that does not decode,
                    // or has fewer values, ends up as an empty object whose type matches neither
                    // name, so it is skipped.
                    const test::FakeAmfObject info = test::fakeamf::decode(m.payload)
                                                         .value_or(QVariantList())
                                                         .value(2)
                                                         .value<test::FakeAmfObject>();
                    const QString type = info.value(QStringLiteral("type")).toString();
                    if (type == QLatin1String("end"))
                        return true;
                    if (type == QLatin1String("orientation"))
                        out.append(info.value(QStringLiteral("data")).toString());
                }
            }
            return false;
        });
        // On a timeout the result is a text that no test expects. An empty list would let the
        // tests that want no orientation pass although nothing had been received.
        return arrived ? out : QStringList{QStringLiteral("nothing arrived")};
    }
    // The cameras whose pictures went to the stream, in order.
    QStringList streamCameras() const { return fp.cameras.watched; }
    // The box the preview covers after its position and rotation are applied. Different corners
    // and angles can so be compared by the place they fill.
    QRectF previewOnScreen() const { return preview.mapRectToScene(preview.boundingRect()); }
};

} // namespace

class CameraChoiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void captureModeByConnection_data() {
        QTest::addColumn<QString>("nettype");
        QTest::addColumn<CaptureMode>("expected");
        QTest::newRow("Wi-Fi") << "WiFi" << CaptureMode{288, 420, 20, 80, 0};
        QTest::newRow("mobile keeps the camera's size")
            << "MOBILE" << CaptureMode{640, 360, 15, 70, 0};
        // An empty or differently spelt network type is treated like a mobile one: the camera
        // keeps its own 640 by 360.
        QTest::newRow("no device layer answer") << "" << CaptureMode{640, 360, 15, 70, 0};
        QTest::newRow("Wi-Fi is spelt exactly") << "wifi" << CaptureMode{640, 360, 15, 70, 0};
    }
    void captureModeByConnection() {
        QFETCH(QString, nettype);
        QFETCH(CaptureMode, expected);
        Fixture f;
        f.fp.cameras.add("/dev/video0", "front", QSize(640, 360));
        f.s.nettype = nettype;
        QCOMPARE(getCamera(f.s, "FRONT"), QStringLiteral("/dev/video0"));
        QCOMPARE(f.fp.cameras.modes.value("/dev/video0"), expected);
        QCOMPARE(f.s.usingcam, QStringLiteral("FRONT"));
        QVERIFY(f.s.hasfrontcam);
        // One camera: the switch would have nothing to switch to.
        QVERIFY(f.switchcam.isHidden());
    }

    // Sides match without regard to case, for the request as well as for the camera. Of two front
    // cameras, the one added first wins.
    void firstCameraOfTheSideIsTaken() {
        Fixture f;
        f.fp.cameras.add("back0", "BACK");
        f.fp.cameras.add("front1", "Front");
        f.fp.cameras.add("front2", "FRONT");
        QCOMPARE(getCamera(f.s, "front"), QStringLiteral("front1"));
        QCOMPARE(getCamera(f.s, "BACK"), QStringLiteral("back0"));
        // A requested back camera leaves the side alone.
        f.s.usingcam = QStringLiteral("FRONT");
        getCamera(f.s, "BACK");
        QCOMPARE(f.s.usingcam, QStringLiteral("FRONT"));
    }

    // A camera that names no side can serve as the front one, but alone it does not bring up the
    // switch button.
    void webcamWithoutSideCountsAsFront() {
        Fixture f;
        f.fp.cameras.add("usb-cam", "");
        QCOMPARE(getCamera(f.s, "FRONT"), QStringLiteral("usb-cam"));
        QCOMPARE(f.s.usingcam, QStringLiteral("FRONT"));
        QVERIFY(f.switchcam.isHidden());
        // With a back camera beside it, the switch is offered.
        f.fp.cameras.add("back0", "BACK");
        QCOMPARE(getCamera(f.s, "FRONT"), QStringLiteral("usb-cam"));
        QVERIFY(!f.switchcam.isHidden());
    }

    // Falling back to the default camera skips the set-up: no capture mode is applied and the
    // preview stays where it was, even in the new layout. The state records BACK, so it matches
    // the camera really in use.
    void noFrontCameraGivesTheDefaultUntouched() {
        Fixture f;
        f.fp.cameras.add("back0", "BACK", QSize(320, 240));
        f.s.vcallnewlayout = true;
        f.preview.setPos(7, 9);
        QCOMPARE(getCamera(f.s, "FRONT"), QStringLiteral("back0"));
        QCOMPARE(f.s.usingcam, QStringLiteral("BACK"));
        QVERIFY(!f.s.hasfrontcam);
        QVERIFY(f.switchcam.isHidden());
        QVERIFY(f.fp.cameras.modes.isEmpty());
        QCOMPARE(f.preview.pos(), QPointF(7, 9));
    }

    void noCameraAtAll() {
        Fixture f;
        QCOMPARE(getCamera(f.s, "FRONT"), QStringLiteral(""));
        // A platform without any camera service has to behave like one with an empty camera list.
        f.fp.bundle.cameras = nullptr;
        QCOMPARE(getCamera(f.s, "FRONT"), QStringLiteral(""));
        switchCamera(f.s);
        QCOMPARE(f.s.usingcam, QStringLiteral("BACK"));
    }

    // Both sides put a 120 by 160 picture in the bottom-left corner, turned opposite ways.
    void previewInTheNewLayout_data() {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QPointF>("corner");
        QTest::addColumn<qreal>("rotation");
        // A picture of 160 by 120 turned by -90 around (0, 800) reaches 160 up and 120 to the
        // right; turned by 90 around (120, 640) it reaches 160 down and 120 to the left. Both fill
        // x 0 to 120 and y 640 to 800.
        QTest::newRow("front") << "FRONT" << QPointF(0, 800) << qreal(-90);
        QTest::newRow("back") << "BACK" << QPointF(120, 640) << qreal(90);
    }
    void previewInTheNewLayout() {
        QFETCH(QString, side);
        QFETCH(QPointF, corner);
        QFETCH(qreal, rotation);
        Fixture f;
        f.fp.cameras.add("back0", "BACK");
        f.fp.cameras.add("front0", "FRONT");
        f.s.vcallnewlayout = true;
        getCamera(f.s, side);
        QCOMPARE(f.preview.width(), qreal(160));
        QCOMPARE(f.preview.height(), qreal(120));
        QCOMPARE(f.preview.pos(), corner);
        QCOMPARE(f.preview.rotation(), rotation);
        QCOMPARE(f.previewOnScreen(), QRectF(0, 640, 120, 160));
    }

    void previewUntouchedInTheOldLayout() {
        Fixture f;
        f.fp.cameras.add("front0", "FRONT");
        f.preview.setSize(100, 50);
        getCamera(f.s, "FRONT");
        QCOMPARE(f.preview.pos(), QPointF(0, 0));
        QCOMPARE(f.preview.rotation(), qreal(0));
        QCOMPARE(f.preview.width(), qreal(100));
    }

    // A switch has four effects that must agree: the recorded side, the camera in s.cam, the
    // preview and the published stream. The peer is told the new side each time.
    void twoSwitchesDuringACall() {
        Fixture f;
        f.fp.cameras.add("back0", "BACK");
        f.fp.cameras.add("front0", "FRONT");
        f.s.cam = getCamera(f.s, "FRONT");
        f.publish();
        switchCamera(f.s);
        QCOMPARE(f.s.usingcam, QStringLiteral("BACK"));
        QCOMPARE(f.s.cam, QStringLiteral("back0"));
        QCOMPARE(f.preview.camera(), QStringLiteral("back0"));
        switchCamera(f.s);
        QCOMPARE(f.s.usingcam, QStringLiteral("FRONT"));
        QCOMPARE(f.s.cam, QStringLiteral("front0"));
        QCOMPARE(f.preview.camera(), QStringLiteral("front0"));
        QCOMPARE(f.orientations(), (QStringList{"BACK", "FRONT"}));
        QCOMPARE(f.streamCameras(), (QStringList{"back0", "front0"}));
    }

    // The switch finds the same camera again, so the side goes back to FRONT, and neither the
    // stream nor the peer hears of it.
    void oneWebcamStaysAndTellsThePeerNothing() {
        Fixture f;
        f.fp.cameras.add("usb-cam", "");
        f.s.cam = getCamera(f.s, "FRONT");
        f.publish();
        switchCamera(f.s);
        QCOMPARE(f.s.cam, QStringLiteral("usb-cam"));
        QCOMPARE(f.s.usingcam, QStringLiteral("FRONT"));
        QCOMPARE(f.preview.camera(), QStringLiteral("usb-cam"));
        QVERIFY(f.orientations().isEmpty());
        QVERIFY(f.streamCameras().isEmpty());
    }

    void onlyABackCameraStaysBack() {
        Fixture f;
        f.fp.cameras.add("back0", "BACK");
        f.s.cam = QStringLiteral("back0");
        f.publish();
        switchCamera(f.s);
        QCOMPARE(f.s.usingcam, QStringLiteral("BACK"));
        QCOMPARE(f.s.cam, QStringLiteral("back0"));
        QVERIFY(f.orientations().isEmpty());
        QVERIFY(f.switchcam.isHidden());
    }

    // With no stream there is nobody to tell, so the switch must leave no pending call behind
    // either.
    void switchWithoutAStreamOnlyChangesThePreview() {
        Fixture f;
        f.fp.cameras.add("back0", "BACK");
        f.fp.cameras.add("front0", "FRONT");
        f.s.cam = getCamera(f.s, "FRONT");
        switchCamera(f.s);
        QCOMPARE(f.preview.camera(), QStringLiteral("back0"));
        QVERIFY(f.s.pending.calls().isEmpty());
    }

    void otherSideValueKeepsTheCamera() {
        Fixture f;
        f.fp.cameras.add("back0", "BACK");
        f.fp.cameras.add("front0", "FRONT");
        // A side that is neither FRONT nor BACK has no opposite, so the switch changes nothing.
        f.s.usingcam = QString();
        f.s.cam = QStringLiteral("front0");
        f.publish();
        switchCamera(f.s);
        QCOMPARE(f.s.cam, QStringLiteral("front0"));
        QVERIFY(f.orientations().isEmpty());
    }

    void turningThePreview_data() {
        QTest::addColumn<QPointF>("startCorner");
        QTest::addColumn<qreal>("startRotation");
        QTest::addColumn<QPointF>("corner");
        QTest::addColumn<qreal>("rotation");
        QTest::addColumn<QRectF>("onScreen");
        // In all three rows the bottom-left corner of the covered box stays at (0, 800). Upright,
        // the box is 120 high and starts at y 680; turned, it is 160 high and starts at y 640.
        QTest::newRow("turned 90: upright in the corner")
            << QPointF(120, 640) << qreal(90) << QPointF(0, 680) << qreal(0)
            << QRectF(0, 680, 160, 120);
        QTest::newRow("upright: turned 90") << QPointF(0, 680) << qreal(0) << QPointF(120, 640)
                                            << qreal(90) << QRectF(0, 640, 120, 160);
        // The front preview starts at -90, and a turn takes it to 90. From there turns alternate
        // between upright and 90, so -90 does not come back by turning.
        QTest::newRow("turned -90: turned 90") << QPointF(0, 800) << qreal(-90) << QPointF(120, 640)
                                               << qreal(90) << QRectF(0, 640, 120, 160);
    }
    void turningThePreview() {
        QFETCH(QPointF, startCorner);
        QFETCH(qreal, startRotation);
        QFETCH(QPointF, corner);
        QFETCH(qreal, rotation);
        QFETCH(QRectF, onScreen);
        Fixture f;
        f.preview.setSize(160, 120);
        f.preview.setPos(startCorner);
        f.preview.setRotation(startRotation);
        videoOutMouseUp(f.s);
        QCOMPARE(f.preview.pos(), corner);
        QCOMPARE(f.preview.rotation(), rotation);
        QCOMPARE(f.previewOnScreen(), onScreen);
        QCOMPARE(f.preview.width(), qreal(160));
        QCOMPARE(f.preview.height(), qreal(120));
    }

    void turningTwiceReturnsTheBackPreview() {
        Fixture f;
        f.fp.cameras.add("back0", "BACK");
        f.s.vcallnewlayout = true;
        getCamera(f.s, "BACK");
        const QPointF corner = f.preview.pos();
        videoOutMouseUp(f.s);
        videoOutMouseUp(f.s);
        QCOMPARE(f.preview.pos(), corner);
        QCOMPARE(f.preview.rotation(), qreal(90));
        f.s.video_out = nullptr;
        videoOutMouseUp(f.s); // no preview: nothing to turn
    }
};

QTEST_MAIN(CameraChoiceTest)
#include "camera_choice_test.moc"
