/*
 * Checks voice and video messages from the added bubble to the sound and pictures that come out.
 * The fake server supplies a recorded FLV clip, a ProgressiveStream in one of the numbered slots
 * downloads it, and the bubble's buttons control that slot. Playing needs two things to move
 * together: the event loop, which brings in data, and the fake clock, which advances the stream.
 * Slots are reused in turn, so several tests follow what happens to an earlier download when its
 * slot or the chat goes away.
 */
#include <QFile>
#include <QTest>

#include "calls/progressive_stream.h"
#include "calls/video_view.h"
#include "messaging/chat_players.h"
#include "messaging/chat_screen_state.h"
#include "support/chat_screen_fixture.h"
#include "support/tone_checks.h"
#include "ui/button.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

const QString kNow = QStringLiteral("5-DEC-25 9:05");

// The data folder comes from an environment variable. If the file cannot be opened the result is
// empty, which haveClip reports.
QByteArray flvFixture() {
    QFile f(qEnvironmentVariable("OZLET_TEST_DATA") + QStringLiteral("/flv/flv1_nellymoser.flv"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString tagFor(const QString& kind, const QString& url) {
    if (kind == QLatin1String("VID"))
        return QStringLiteral("<vid>") + url + QStringLiteral("</vid>");
    return QStringLiteral("<aud>") + url + QStringLiteral("</aud>");
}

// The chat on screen with the operator serving FLV clips (a 1000 Hz tone over pictures).
struct PlayersFixture : ChatScreenFixture {
    PlayersFixture() {
        const QByteArray flv = flvFixture();
        FakeReply clip;
        clip.body = flv;
        clip.contentType = "video/x-flv";
        for (int i = 1; i <= 11; ++i)
            server.setStanding(QStringLiteral("v%1.flv").arg(i), clip);
        server.setStanding(QStringLiteral("in.flv"), clip);
        // One that never finishes coming in, so its download is still open when it ends.
        FakeReply slow = FakeReply::stalled(flv, flv.size() / 2);
        slow.contentType = "video/x-flv";
        // Set after the loop on purpose: it replaces the complete clip the loop gave to v1.flv
        // with one that stalls halfway.
        server.setStanding(QStringLiteral("v1.flv"), slow);
    }
    bool haveClip() const { return !flvFixture().isEmpty(); }
    QString clipUrl(const QString& name) { return server.url(name); }
    void add(const QString& kind, const QString& direction, const QString& url) {
        addimmsg(s, tagFor(kind, url), direction, kNow, kind, false);
    }
    // Moves the play clock in stream ticks while the download comes in.
    void run(qint64 ms) {
        // Small steps with a short wait in between let downloaded data arrive while the clock
        // moves. One big jump would ask for media that has not come in yet. A length that is no
        // multiple of the tick is rounded up.
        for (qint64 t = 0; t < ms; t += ProgressiveStream::TickMs) {
            fp.clock.advance(ProgressiveStream::TickMs);
            QTest::qWait(1);
        }
    }
    // Null if the bubble has no holder or the holder has no pictures yet, so callers check it
    // first when that is in doubt.
    VideoView* viewOf(ChatBubble* b) {
        auto* pictures = b->videoHolder ? b->videoHolder->findChild<SlotPictures*>() : nullptr;
        return pictures ? pictures->view() : nullptr;
    }
    // Looks up the closed state in the server's full request list by index. It is also true when
    // nothing was requested, so the tests first make sure a download began.
    bool allClosed(const QString& name) {
        for (const FakeRequest& r : server.requestsTo(name))
            if (!server.requests().at(r.index).closed)
                return false;
        return true;
    }
};

} // namespace

class ChatPlayersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void incomingMediaPlaysAtOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("video") << "VID";
        QTest::newRow("voice") << "AUD";
    }
    void incomingMediaPlaysAtOnce() {
        QFETCH(QString, kind);
        PlayersFixture f;
        QVERIFY(f.haveClip());
        // Starting in voice mode makes the switch to media mode visible further down.
        f.fp.audio.setMode(AudioOut::Mode::Voice);
        f.add(kind, QStringLiteral("I"), f.clipUrl(QStringLiteral("in.flv")));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("in.flv")).size(), 1);
        // A played message is heard as media, not as a call.
        QCOMPARE(f.fp.audio.mode(), AudioOut::Mode::Media);
        ProgressiveStream* stream = f.s.vns[1];
        QVERIFY(stream != nullptr);
        // The clock must not run before there is data to play, otherwise the times checked next
        // would mean nothing.
        QTRY_VERIFY(stream->queuedBytes() > 0);
        f.run(600);
        // Asks for less than the 600 ms that passed, which leaves room for the start of playback.
        QVERIFY(stream->time() > 0.4);
        QCOMPARE(f.fp.audio.streams.size(), 1);
        const QVector<float> heard = f.fp.audio.streams.first()->samples;
        // At least 0.3 seconds of samples, enough for the tone measurement that follows.
        QVERIFY(heard.size() > f.fp.audio.rate * 3 / 10);
        // The clip's tone lies at 1000 Hz. Played at twice the speed it would move to 2000 Hz, so
        // a clear lead of the first over the second shows the right tone at the right pace.
        QVERIFY(decibels(goertzel(heard, 1000, f.fp.audio.rate) /
                         goertzel(heard, 2000, f.fp.audio.rate)) > 20);
        ChatBubble* b = f.bubble(1);
        if (kind == QLatin1String("VID")) {
            VideoView* view = f.viewOf(b);
            QVERIFY(view != nullptr);
            QVERIFY(view->framesShown() > 0);
            QVERIFY(!view->frame().isNull());
            auto* pictures = b->videoHolder->findChild<SlotPictures*>();
            QCOMPARE(pictures->size(), b->videoHolder->size());
            // The holder shows the picture the player last decoded, stretched to its size.
            const QImage shown = pictures->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage frame =
                view->frame()
                    .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_RGB32);
            qint64 diff = 0;
            int samples = 0;
            // The outer tenth on each side is skipped and every seventh pixel taken. Red, green
            // and blue differences are added up, so the mean may reach just under 20 of a possible
            // 765, which allows for differences in scaling.
            for (int y = shown.height() / 10; y < shown.height() * 9 / 10; y += 7)
                for (int x = shown.width() / 10; x < shown.width() * 9 / 10; x += 7, ++samples) {
                    const QColor want = frame.pixelColor(x, y);
                    const QColor got = shown.pixelColor(x, y);
                    diff += qAbs(want.red() - got.red()) + qAbs(want.green() - got.green()) +
                            qAbs(want.blue() - got.blue());
                }
            QVERIFY2(diff / samples < 20, qPrintable(QString::number(diff / samples)));
        } else {
            b->stopButton->click();
            const double at = stream->time();
            // The clock moves on by 400 ms while stopped; the stream's time must not follow it.
            f.run(400);
            QCOMPARE(stream->time(), at);
            // Play starts the message again with a new download.
            b->playButton->click();
            QCOMPARE(stream->time(), 0.0);
            QTRY_COMPARE(f.server.requestsTo(QStringLiteral("in.flv")).size(), 2);
            f.run(200);
            QVERIFY(stream->time() > 0);
        }
    }

    void ownMediaWaitsAndTheRingReusesSlots() {
        PlayersFixture f;
        for (int i = 1; i <= 10; ++i)
            f.add(QStringLiteral("VID"), QStringLiteral("O"),
                  f.clipUrl(QStringLiteral("v%1.flv").arg(i)));
        // Gives a download that wrongly began by itself time to reach the server. The user's own
        // messages wait for the play button.
        QTest::qWait(20);
        for (int i = 1; i <= 10; ++i)
            QVERIFY(f.server.requestsTo(QStringLiteral("v%1.flv").arg(i)).isEmpty());
        f.bubble(1)->playButton->click();
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("v1.flv")).size(), 1);
        ProgressiveStream* first = f.s.vns[1];
        QTRY_VERIFY(first->queuedBytes() > 0);
        // Confirms that the stalled download is still running. Its closing below is then due to
        // the slot being taken over and not to the clip having ended.
        QVERIFY(first->requestOpen());

        // The eleventh takes slot 1: the slot's earlier download ends.
        f.add(QStringLiteral("VID"), QStringLiteral("O"), f.clipUrl(QStringLiteral("v11.flv")));
        // Ten clips filled slots 1 to 10, so the eleventh goes round to the first.
        QCOMPARE(f.bubble(11)->slot, 1);
        QTRY_VERIFY(f.allClosed(QStringLiteral("v1.flv")));
        // The first bubble's button now plays the slot's newer video, in the newer bubble.
        f.bubble(1)->playButton->click();
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("v11.flv")).size(), 1);
        QTRY_VERIFY(f.s.vns[1]->queuedBytes() > 0);
        f.run(300);
        QVERIFY(f.viewOf(f.bubble(11))->framesShown() > 0);
        // Pressing the old bubble's button must not have fetched the old clip again.
        QCOMPARE(f.server.requestsTo(QStringLiteral("v1.flv")).size(), 1);
    }

    // An incoming video normally starts by itself, so a missing request here comes from the
    // foreign host in its address. The slot still gets its stream, but that stream stays idle.
    void onlyOperatorAddressesAreFetched() {
        PlayersFixture f;
        f.add(QStringLiteral("VID"), QStringLiteral("I"),
              QStringLiteral("http://203.0.113.9/in.flv&u=me&p=x&wu=alice"));
        QVERIFY(f.s.vns[1] != nullptr);
        QVERIFY(!f.s.vns[1]->requestOpen());
        QVERIFY(!f.s.vns[1]->isActive());
    }

    void leavingTheChatClosesEverySlot() {
        PlayersFixture f;
        f.add(QStringLiteral("AUD"), QStringLiteral("I"), f.clipUrl(QStringLiteral("in.flv")));
        f.add(QStringLiteral("VID"), QStringLiteral("I"), f.clipUrl(QStringLiteral("v2.flv")));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("v2.flv")).size(), 1);
        QTRY_VERIFY(f.s.vns[1]->queuedBytes() > 0);
        f.run(200);
        // Makes sure there is an open sound output, without which the closing check at the end
        // would pass on an empty list.
        QVERIFY(!f.fp.audio.streams.isEmpty());
        endim(f.s);
        // Slots count from 1. Each one is looked at, including those that were not used in this
        // chat.
        for (qint32 slot = 1; slot <= kPlayerSlots; ++slot) {
            QVERIFY(f.s.vns[slot] == nullptr);
            QVERIFY(!f.s.vslotopen[slot]);
        }
        for (const auto& out : f.fp.audio.streams)
            QVERIFY(out->closed);
        QTRY_VERIFY(f.allClosed(QStringLiteral("in.flv")));
        QTRY_VERIFY(f.allClosed(QStringLiteral("v2.flv")));
    }
};

QTEST_MAIN(ChatPlayersTest)
#include "chat_players_test.moc"
