/*
 * Drives the fullscreen viewer for pictures and video against a fake server, clock and audio
 * output, and checks what it shows, plays and lets go of. Each test builds its own ViewerFixture,
 * so no viewer state carries over from one to the next. The loading tests call loadfullscreen with
 * a kind and a source: a picture's source is its address, a video's is an index into s.vidsource.
 * Replies come in only while the event loop runs, hence the QTRY macros. Playback also needs its
 * clock moved by hand, which run() does in step with the download.
 */
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>

#include "calls/progressive_stream.h"
#include "calls/stream_player.h"
#include "calls/video_view.h"
#include "media/fullscreen_viewer.h"
#include "messaging/chat_screen_state.h"
#include "screens/fullscreen_panel.h"
#include "shell/router.h"
#include "shell/text_table.h"
#include "shell/texts.h"
#include "support/chat_fixture.h"
#include "support/tone_checks.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/progress_bar.h"
#include "ui/visibility.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

// Encodes in memory; the buffer writes straight into out. PNG is lossless, so the tests can
// compare exact pixel colours after the round trip.
QByteArray png(const QImage& image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

FakeReply bytesReply(const QByteArray& body, const QByteArray& type) {
    FakeReply r;
    r.body = body;
    r.contentType = type;
    return r;
}

// Gives an empty array when the file can't be opened, for instance with OZLET_TEST_DATA unset; the
// video test checks for that before it uses the clip.
QByteArray flvFixture() {
    QFile f(qEnvironmentVariable("OZLET_TEST_DATA") + QStringLiteral("/flv/flv1_nellymoser.flv"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "me" in a chat with alice, the viewer set up.
struct ViewerFixture : ChatFixture {
    // IMTab is shown so that the viewer opens over a visible chat, which backKeyClosesTheViewer
    // expects to find still shown.
    ViewerFixture() {
        setStartupTexts(s);
        setupFullscreen(s);
        s.IMTab->show();
    }
    FullscreenPanel& panel() { return *s.fullscreenTab; }
    // A null string means that no alert was shown at all.
    QString lastAlert() const { return alerts.last() ? alerts.last()->alert.text : QString(); }
    int alertCount(const QString& text) const {
        int n = 0;
        for (const FakeAlerts::Shown& a : alerts.shown)
            n += a.alert.text == text ? 1 : 0;
        return n;
    }
    // Moves the play clock in stream ticks while the download comes in.
    void run(qint64 ms) {
        // Steps are whole ticks, so a time that is no multiple of TickMs is rounded up. The short
        // wait after each step runs the event loop; without it the clock would move on while no
        // stream data arrived.
        for (qint64 t = 0; t < ms; t += ProgressiveStream::TickMs) {
            fp.clock.advance(ProgressiveStream::TickMs);
            QTest::qWait(1);
        }
    }
};

} // namespace

class FullscreenViewerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsHidden() {
        ViewerFixture f;
        QVERIFY(f.panel().isHidden());
        QVERIFY(f.panel().FSPlay->isHidden());
        QVERIFY(f.panel().FSStop->isHidden());
        QCOMPARE(f.panel().FSPlay->paintRotation(), 90.0);
        QCOMPARE(f.panel().FSStop->paintRotation(), 90.0);
    }

    // A picture wider than high lies turned across the window; any other stands upright.
    void pictureLaidOutByShape_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("turned");
        QTest::newRow("square") << 400 << 400 << 0;
        QTest::newRow("landscape") << 1000 << 500 << 90;
        QTest::newRow("portrait") << 300 << 600 << 0;
    }
    void pictureLaidOutByShape() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, turned);
        ViewerFixture f;
        // Left half red, right half blue.
        QImage picture(width, height, QImage::Format_RGB32);
        // Two colours make the direction visible: a picture turned the wrong way would swap them,
        // which a plain one would not show.
        picture.fill(Qt::red);
        for (int y = 0; y < height; ++y)
            for (int x = width / 2; x < width; ++x)
                picture.setPixel(x, y, qRgb(0, 0, 255));
        f.server.setStanding(QStringLiteral("p.png"), bytesReply(png(picture), "image/png"));
        loadfullscreen(f.s, QStringLiteral("PICTURE"), f.server.url(QStringLiteral("p.png")));
        QVERIFY(ui::isShown(&f.panel()));
        // Checked before the event loop has run, so the reply can't have come in yet and the
        // progress bar must still be up.
        QVERIFY(ui::isShown(f.panel().picProgress));
        QTRY_VERIFY(!f.panel().FSPic->image().isNull());
        QVERIFY(!ui::isShown(f.panel().picProgress));
        QVERIFY(ui::isShown(f.panel().FSPic));
        // Turned 802 by 482 about (489, 15) covers the upright place, 482 by 802 at (7, 15).
        QCOMPARE(f.panel().FSPic->geometry(), QRect(7, 15, 482, 802));
        // The place on screen is the same for the three shapes, so only this property and the
        // pixels below tell a turned picture from an upright one.
        QCOMPARE(f.panel().FSPic->property("turned").toInt(), turned);
        const QImage shown = f.panel().FSPic->grab().toImage();
        if (turned) {
            // A quarter turn clockwise: the picture's left edge is on top.
            QCOMPARE(shown.pixel(240, 100) & 0xFFFFFF, 0xFF0000u);
            QCOMPARE(shown.pixel(240, 700) & 0xFFFFFF, 0x0000FFu);
        } else {
            // Both points lie well inside the 482 by 802 area, on either side of its middle at x =
            // 241. The mask drops the alpha byte that pixel() returns above the colour.
            QCOMPARE(shown.pixel(100, 400) & 0xFFFFFF, 0xFF0000u);
            QCOMPARE(shown.pixel(380, 400) & 0xFFFFFF, 0x0000FFu);
        }
        QVERIFY(f.lastAlert().isNull() || f.lastAlert() != fixedtext::fullscreenPictureError);
    }

    void failedPictureShowsOneErrorAndStays() {
        ViewerFixture f;
        f.server.fail(QStringLiteral("gone.png"), 404);
        loadfullscreen(f.s, QStringLiteral("PICTURE"), f.server.url(QStringLiteral("gone.png")));
        QTRY_COMPARE(f.lastAlert(), fixedtext::fullscreenPictureError);
        // Gives a second alert time to appear. QTRY_COMPARE returns at the first match, so without
        // this wait a repeated error would go unseen.
        QTest::qWait(50);
        QCOMPARE(f.alertCount(fixedtext::fullscreenPictureError), 1);
        QVERIFY(ui::isShown(&f.panel()));
        QVERIFY(!ui::isShown(f.panel().picProgress));
        f.panel().FSClose->click();
        QVERIFY(!ui::isShown(&f.panel()));
    }

    void videoStopPlayAgainAndClose() {
        ViewerFixture f;
        const QByteArray flv = flvFixture();
        QVERIFY(!flv.isEmpty());
        f.server.setStanding(QStringLiteral("v.flv"), bytesReply(flv, "video/x-flv"));
        // The slot number must match the "3" passed below, which the viewer turns into fsvnum 3.
        f.s.vidsource[3] = f.server.url(QStringLiteral("v.flv"));
        loadfullscreen(f.s, QStringLiteral("VIDEO"), QStringLiteral("3"));
        QCOMPARE(f.s.fstype, QStringLiteral("VIDEO"));
        QCOMPARE(f.s.fsvnum, 3);
        QCOMPARE(f.s.fsvstate, QStringLiteral("PLAY"));
        QVERIFY(f.s.fsns != nullptr);
        QVERIFY(f.panel().fsvplayer->isVisible());
        QCOMPARE(f.panel().fsvplayer->rotation(), 90.0);
        QVERIFY(ui::isShown(f.panel().FSStop));
        QVERIFY(ui::isShown(f.panel().FSPlay));
        QVERIFY(!ui::isShown(f.panel().FSPic));
        QTRY_VERIFY(f.s.fsns->queuedBytes() > 0);
        f.run(600);
        QVERIFY(f.s.fsns->time() > 0.4);
        // The clip's 1000 Hz tone is heard.
        QCOMPARE(f.fp.audio.streams.size(), 1);
        const QVector<float> heard = f.fp.audio.streams.first()->samples;
        // At least 0.3 s of sound out of the 0.6 s played. The 2000 Hz level serves as the
        // reference: noise would give both about the same strength, far from 20 dB apart.
        QVERIFY(heard.size() > f.fp.audio.rate * 3 / 10);
        QVERIFY(decibels(goertzel(heard, 1000, f.fp.audio.rate) /
                         goertzel(heard, 2000, f.fp.audio.rate)) > 20);

        // FSStop is a toggle: the first click pauses, the second plays on from the same place. The
        // paused time is compared exactly, as it must not move at all while the clock runs on for
        // 400 ms.
        f.panel().FSStop->click();
        QCOMPARE(f.s.fsvstate, QStringLiteral("PAUSE"));
        const double at = f.s.fsns->time();
        f.run(400);
        QCOMPARE(f.s.fsns->time(), at);
        f.panel().FSStop->click();
        QCOMPARE(f.s.fsvstate, QStringLiteral("PLAY"));
        f.run(400);
        QVERIFY(f.s.fsns->time() > at);

        // FSPlay starts over rather than resuming: the time is 0 before the clock moves again, and
        // the clip is requested a second time.
        f.panel().FSPlay->click();
        QCOMPARE(f.s.fsns->time(), 0.0);
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("v.flv")).size(), 2);

        f.panel().FSClose->click();
        QVERIFY(!ui::isShown(&f.panel()));
        QVERIFY(f.s.fsns == nullptr);
        QVERIFY(!f.panel().fsvplayer->isVisible());
        // The restart may have added an output, so the loop covers whatever was opened, not just
        // the first stream.
        for (const auto& out : f.fp.audio.streams)
            QVERIFY(out->closed);
        // The closed flag is read again from the server by index on each try, since a connection's
        // end is noticed only once events are handled.
        for (const FakeRequest& r : f.server.requestsTo(QStringLiteral("v.flv")))
            QTRY_VERIFY(f.server.requests().at(r.index).closed);
    }

    void backKeyClosesTheViewer() {
        ViewerFixture f;
        f.server.setStanding(QStringLiteral("p.png"),
                             bytesReply(png(QImage(10, 10, QImage::Format_RGB32)), "image/png"));
        // The key comes before the event loop has run, so the viewer is closed with its picture
        // still loading.
        loadfullscreen(f.s, QStringLiteral("PICTURE"), f.server.url(QStringLiteral("p.png")));
        QVERIFY(onKeyPress(f.s, DeviceKey::Back));
        QVERIFY(!ui::isShown(&f.panel()));
        QVERIFY(ui::isShown(f.s.IMTab));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it;
// without that the program would not link.
QTEST_MAIN(FullscreenViewerTest)
#include "fullscreen_viewer_test.moc"
