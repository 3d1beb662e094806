#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <memory>

#include "calls/call_devices.h"
#include "calls/call_flow.h"
#include "calls/call_screens.h"
#include "calls/conference.h"
#include "calls/conference_media.h"
#include "calls/video_view.h"
#include "model/contact_fields.h"
#include "screens/jjcon_panel.h"
#include "shell/device_bridge.h"
#include "shell/router.h"
#include "support/contact_rows.h"
#include "support/media_link_fixture.h"
#include "support/nginx_rtmp.h"
#include "support/tone_checks.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/visibility.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

const QString kDelconf = QStringLiteral("delconf.php");
const QString kConfId = QStringLiteral("c77");
constexpr qint32 kMediaRouting = 999999985;

// Who takes part: the user name, the account id (also the stream name), the platform the
// others see, the microphone's tone.
struct Person {
    QString name;
    QString id;
    QString platform;
    double hz;
    QString participantId() const { return id + QStringLiteral("||") + name; }
};

const Person alice{QStringLiteral("alice01"), QStringLiteral("1001"), QStringLiteral("P"), 440};
const Person bob{QStringLiteral("bob02"), QStringLiteral("2002"), QStringLiteral("A"), 660};
const Person carol{QStringLiteral("carol03"), QStringLiteral("3003"), QStringLiteral("I"), 880};

// One participant's app: the router's window with the call screens and the conference media set
// up, its own fake operator server as the conference base, the others as contacts, and its
// microphone at its tone.
struct Party : MediaLinkFixture {
    Party(FakeOperatorServer& op, const FakeMediaServer& media, const Person& me,
          const QList<Person>& contacts)
        : MediaLinkFixture(media, me.name, QString()), operatorServer(op), mediaUrl(media.url()) {
        s.streamout = me.id;
        s.confurl = op.url(QStringLiteral("client/"));
        s.activityurl = op.url(QStringLiteral("client/"));
        for (const Person& other : contacts) {
            const Record row = ContactRow(other.name)
                                   .jovId(other.id)
                                   .name(other.name)
                                   .status(QStringLiteral("1"))
                                   .version(QStringLiteral("5341"))
                                   .transport(QStringLiteral("S"))
                                   .with(contactfield::Platform, other.platform);
            s.dpclistControl.append(row);
            s.dpclist.append(row);
        }
        fp.microphone.setSine(me.hz, 0.5);
        s.micAccess = true;
        setupjovjov(s);
        setupvideocall(s);
        setupConferenceMedia(s);
        setupCallScreens(s);
    }

    // Joins conference kConfId: every keepalive answer names the others and the media server,
    // whose connection's success draws the conference.
    void join(const QString& contype, const QStringList& ids) {
        operatorServer.setStanding(QStringLiteral("keepaliveconf.php"),
                                   FakeReply::answer(keepaliveAnswer(ids, mediaUrl)));
        s.netconnected = true;
        s.contype = contype;
        s.confid = kConfId;
        showJoiningConference(s);
        s.myconference = false;
        startjjcon(s);
        QTRY_VERIFY(s.nsout != nullptr && s.nsout->isOpen());
        QCOMPARE(s.numinconf, int(ids.size()));
        for (int k = 0; k < int(ids.size()); ++k) {
            if (!ids[k].startsWith(QLatin1String("0||")))
                QTRY_VERIFY(played()[k] != nullptr && played()[k]->isOpen());
        }
    }
    static QString keepaliveAnswer(const QStringList& ids, const QString& nc) {
        QString out = QString::number(ids.size());
        for (int k = 0; k < ids.size(); ++k)
            out += QStringLiteral("<cpart%1>%2</cpart%1>").arg(k + 1).arg(ids[k]);
        return out + QStringLiteral("<nc>%1</nc>").arg(nc);
    }

    QList<rtmp::MediaStream*> played() const { return {s.ns1, s.ns2, s.ns3, s.ns4}; }
    QList<VideoView*> cells() const {
        return {s.video_in_1, s.video_in_2, s.video_in_3, s.video_in_4};
    }
    bool lamp(int slot, bool on) const {
        return ui::isShown(on ? s.jjconTab->csOn[slot - 1] : s.jjconTab->csOff[slot - 1]);
    }

    FakeOperatorServer& operatorServer;
    QString mediaUrl; // the media server the keepalive names
};

// Each app's clock moves by 20 ms at a time, all together, so every microphone delivers as the
// others listen.
void runTogether(const QList<Party*>& parties, int ms) {
    for (int t = 0; t < ms; t += 20) {
        for (Party* p : parties)
            p->fp.clock.advance(20);
        QCoreApplication::processEvents();
    }
}

// The same at the wall clock's pace, as a real server keeps to it: nginx drops what comes
// faster than a player takes it.
void runInTime(const QList<Party*>& parties, int ms) {
    QElapsedTimer wall;
    wall.start();
    for (int t = 0; t < ms; t += 20) {
        (void)QTest::qWaitFor([&] { return wall.elapsed() >= t; }, 1000);
        for (Party* p : parties)
            p->fp.clock.advance(20);
    }
    QCoreApplication::processEvents();
}

// The server's record of the stream that publishes a name, and of the streams of the session
// that publishes it.
const FakeMediaServer::SessionRecord* sessionOf(const FakeMediaServer& server,
                                                const QString& publisher) {
    for (int i = 0; i < server.sessions(); ++i) {
        for (const FakeMediaServer::StreamRecord& r : server.session(i).streams) {
            if (r.published == publisher)
                return &server.session(i);
        }
    }
    return nullptr;
}

QStringList playedNames(const FakeMediaServer::SessionRecord& session) {
    QStringList out;
    for (const FakeMediaServer::StreamRecord& r : session.streams) {
        if (!r.played.isNull())
            out << r.played;
    }
    out.sort();
    return out;
}

// The live streams over all sessions that play the name.
int playersOf(const FakeMediaServer& server, const QString& name) {
    int n = 0;
    for (int i = 0; i < server.sessions(); ++i) {
        for (const FakeMediaServer::StreamRecord& r : server.session(i).streams)
            n += !server.session(i).gone && !r.deleted && r.played == name ? 1 : 0;
    }
    return n;
}

// The most streams that publish or play on one live session.
int mostStreamsOnASession(const FakeMediaServer& server) {
    int most = 0;
    for (int i = 0; i < server.sessions(); ++i) {
        if (server.session(i).gone)
            continue;
        int n = 0;
        for (const FakeMediaServer::StreamRecord& r : server.session(i).streams)
            n += !r.deleted && (!r.played.isNull() || !r.published.isNull()) ? 1 : 0;
        most = qMax(most, n);
    }
    return most;
}

// Both kinds of media server: several streams on a connection, or one per connection.
void serverKinds() {
    QTest::addColumn<bool>("onePerSession");
    QTest::newRow("several streams per connection") << false;
    QTest::newRow("one stream per connection") << true;
}

int playCommands(const FakeMediaServer::SessionRecord& session, const QString& name) {
    int n = 0;
    for (const FakeMediaServer::StreamRecord& r : session.streams) {
        for (const FakeMediaServer::Command& c : r.commands) {
            if (c.name == QLatin1String("play") && !c.args.isEmpty() &&
                c.args.first().toString() == name)
                ++n;
        }
    }
    return n;
}

int audioMessagesOf(const FakeMediaServer& server, const QString& publisher) {
    int n = 0;
    for (int i = 0; i < server.sessions(); ++i) {
        for (const FakeMediaServer::StreamRecord& r : server.session(i).streams) {
            if (r.published != publisher)
                continue;
            for (const FakeMediaServer::Message& m : r.media)
                n += m.type == 8 ? 1 : 0;
        }
    }
    return n;
}

int audioMessagesIn(const FakeMediaServer::SessionRecord& session) {
    int n = 0;
    for (const FakeMediaServer::StreamRecord& r : session.streams) {
        for (const FakeMediaServer::Message& m : r.media)
            n += m.type == 8 ? 1 : 0;
    }
    return n;
}

// The last half second that reached the output, of every played stream mixed, windowed.
QVector<float> heardMix(const RecordingAudioOut& out) {
    const qsizetype n = out.rate / 2;
    QVector<float> mix(n, 0.f);
    for (const auto& stream : out.streams) {
        const QVector<float>& x = stream->samples;
        const QVector<float> tail = x.mid(qMax<qsizetype>(0, x.size() - n));
        for (qsizetype i = 0; i < tail.size(); ++i)
            mix[i] += tail[i];
    }
    // A Hann window keeps one tone's leakage out of the others' bins.
    for (qsizetype i = 0; i < n; ++i)
        mix[i] *= float(0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(n - 1)));
    return mix;
}

// The tones heard over the last half second, each against the own one: every other's at
// least 15 dB over it.
void hearsTheOthers(const Party& p, const Person& me, const QList<Person>& everyone) {
    const int rate = p.fp.audio.rate;
    const QVector<float> mix = heardMix(p.fp.audio);
    const double own = goertzel(mix, me.hz, rate);
    for (const Person& o : everyone) {
        if (o.id == me.id)
            continue;
        const double other = goertzel(mix, o.hz, rate);
        QVERIFY2(decibels(other / own) >= 15,
                 qPrintable(QStringLiteral("%1 hears %2 Hz only %3 dB over its own")
                                .arg(me.name)
                                .arg(o.hz)
                                .arg(decibels(other / own))));
    }
}

// Through a real server the echo suppressor lets some of the own tone come back with the
// others' (at -10 dB and less): there each other's tone stands 20 dB over a tone nobody sends,
// and over the own one.
void hearsTheOthersThroughAServer(const Party& p, const Person& me, const QList<Person>& everyone) {
    const int rate = p.fp.audio.rate;
    const QVector<float> mix = heardMix(p.fp.audio);
    const double own = goertzel(mix, me.hz, rate);
    const double nobody = goertzel(mix, 1000, rate);
    for (const Person& o : everyone) {
        if (o.id == me.id)
            continue;
        const double other = goertzel(mix, o.hz, rate);
        QVERIFY2(decibels(other / nobody) >= 20 && decibels(other / own) >= 3,
                 qPrintable(QStringLiteral("%1 hears %2 Hz %3 dB over silence, %4 dB over its own")
                                .arg(me.name)
                                .arg(o.hz)
                                .arg(decibels(other / nobody))
                                .arg(decibels(other / own))));
    }
}

QRectF onStage(const VideoView* v) {
    return v->mapRectToScene(v->boundingRect());
}

void doubleTap(QWidget* w, QPointF stagePos) {
    ui::StageItem* item = ui::itemOf(w);
    const QPointF local = item->mapFromScene(stagePos);
    QMouseEvent e(QEvent::MouseButtonDblClick, local, w->mapToGlobal(local), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Others who are no contact of the user: upright pictures, streams nobody publishes.
QStringList strangers(int n) {
    QStringList ids;
    for (int k = 1; k <= n; ++k)
        ids << QStringLiteral("900%1||guest%1").arg(k);
    return ids;
}

} // namespace

class ConferenceMediaTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // alice, bob and carol in one voice conference: each publishes its own stream and plays the
    // other two on one connection, lights both lamps at the check and hears the other two.
    void aVoiceConferenceOfThree_data() { serverKinds(); }
    void aVoiceConferenceOfThree() {
        QFETCH(bool, onePerSession);
        FakeMediaServer media;
        media.setOneStreamPerSession(onePerSession);
        FakeOperatorServer opA, opB, opC;
        Party a(opA, media, alice, {bob, carol});
        Party b(opB, media, bob, {alice, carol});
        Party c(opC, media, carol, {alice, bob});
        const QList<Party*> all{&a, &b, &c};
        a.join(QStringLiteral("VOICE"), {bob.participantId(), carol.participantId()});
        b.join(QStringLiteral("VOICE"), {alice.participantId(), carol.participantId()});
        c.join(QStringLiteral("VOICE"), {alice.participantId(), bob.participantId()});
        QCOMPARE(a.s.jjconTab->user1->text(), bob.name);
        QCOMPARE(a.s.jjconTab->user2->text(), carol.name);
        QVERIFY(ui::isShown(a.s.jjconTab->bg2) && ui::isShown(a.s.jjconTab->avatar2));
        QVERIFY(!ui::isShown(a.s.jjconTab->bg3) && a.s.jjconTab->user3->text().isEmpty());

        for (Party* p : all)
            QVERIFY(!p->lamp(1, true) && !p->lamp(2, true));
        // The conference counter's check at its fifth tick lights the lamps.
        runTogether(all, 5000);
        for (Party* p : all) {
            QVERIFY(p->s.ns1->audioBytes() > 0 && p->s.ns2->audioBytes() > 0);
            QCOMPARE(p->s.concounter, 5);
            QVERIFY(p->lamp(1, true) && !p->lamp(1, false));
            QVERIFY(p->lamp(2, true) && !p->lamp(2, false));
            for (int k = 3; k <= 4; ++k)
                QVERIFY(!p->lamp(k, true) && !p->lamp(k, false));
        }

        if (!onePerSession) {
            for (const Person& who : {alice, bob, carol}) {
                const FakeMediaServer::SessionRecord* session = sessionOf(media, who.id);
                QVERIFY(session != nullptr);
                QStringList others;
                for (const Person& o : {alice, bob, carol})
                    if (o.id != who.id)
                        others << o.id;
                QCOMPARE(playedNames(*session), others);
            }
        }
        // The other two play each one's stream; one server connection per stream, or one each.
        for (const Person& who : {alice, bob, carol})
            QCOMPARE(playersOf(media, who.id), 2);
        QCOMPARE(mostStreamsOnASession(media), onePerSession ? 1 : 3);

        const QList<std::pair<Party*, Person>> ears{{&a, alice}, {&b, bob}, {&c, carol}};
        for (const auto& [p, me] : ears) {
            QCOMPARE(p->fp.audio.streams.size(), 2);
            const int rate = p->fp.audio.rate;
            QTRY_VERIFY(p->fp.audio.streams[0]->samples.size() >= rate &&
                        p->fp.audio.streams[1]->samples.size() >= rate);
            hearsTheOthers(*p, me, {alice, bob, carol});
        }
    }

    // Through nginx's RTMP module, one stream per connection: alice, bob and carol in a voice
    // conference and then in a video conference. Each publishes and plays the other two
    // (nginx's log and statistics), lights both lamps and hears both other tones, and in video
    // shows both cells; carol leaving ends her streams only, and after all left nginx lists
    // no stream.
    void conferencesThroughNginx() {
        NginxRtmp nginx;
        QVERIFY2(nginx.start(), qPrintable(nginx.error()));
        FakeMediaServer settingsOnly; // the keepalive names nginx
        FakeOperatorServer opA, opB, opC;
        Party a(opA, settingsOnly, alice, {bob, carol});
        Party b(opB, settingsOnly, bob, {alice, carol});
        Party c(opC, settingsOnly, carol, {alice, bob});
        const QList<Party*> all{&a, &b, &c};
        for (Party* p : all) {
            p->mediaUrl = nginx.url();
            p->fp.cameras.add(QStringLiteral("front0"), QStringLiteral("FRONT"));
        }
        const auto stat = [&nginx] {
            QMap<QString, std::pair<bool, int>> out;
            for (const NginxRtmp::LiveStream& s : nginx.liveStreams().value_or(
                     QList<NginxRtmp::LiveStream>{{QStringLiteral("(no statistics)"), false, 0}}))
                out.insert(s.name, {s.publishing, s.clients});
            return out;
        };
        for (const QString& contype : {QStringLiteral("VOICE"), QStringLiteral("VIDEO")}) {
            const bool video = contype == QLatin1String("VIDEO");
            a.join(contype, {bob.participantId(), carol.participantId()});
            b.join(contype, {alice.participantId(), carol.participantId()});
            c.join(contype, {alice.participantId(), bob.participantId()});
            // The check at the fifth tick lights the lamps, or shows the cells.
            runInTime(all, 5000);
            const QList<std::pair<Party*, Person>> ears{{&a, alice}, {&b, bob}, {&c, carol}};
            for (const auto& [p, me] : ears) {
                const int rate = p->fp.audio.rate;
                QTRY_VERIFY(p->fp.audio.streams.size() >= 2);
                const auto& heard = p->fp.audio.streams;
                QTRY_VERIFY(heard[heard.size() - 1]->samples.size() >= rate &&
                            heard[heard.size() - 2]->samples.size() >= rate);
                hearsTheOthersThroughAServer(*p, me, {alice, bob, carol});
                if (video) {
                    QVERIFY(p->s.video_in_1->isVisible() && p->s.video_in_2->isVisible());
                    QVERIFY(p->s.video_in_1->framesShown() > 0);
                } else {
                    QVERIFY(p->lamp(1, true) && p->lamp(2, true));
                }
            }
            QStringList played = nginx.played();
            played.sort();
            QCOMPARE(played, (QStringList{alice.id, bob.id, carol.id}));
            QStringList published = nginx.published();
            published.sort();
            QCOMPARE(published, (QStringList{alice.id, bob.id, carol.id}));
            using Seen = std::pair<bool, int>;
            QCOMPARE(stat(),
                     (QMap<QString, Seen>{
                         {alice.id, {true, 3}}, {bob.id, {true, 3}}, {carol.id, {true, 3}}}));

            // carol leaves: her stream goes, and her players of the other two.
            endconcall(c.s);
            QTRY_COMPARE(stat(),
                         (QMap<QString, Seen>{
                             {alice.id, {true, 2}}, {bob.id, {true, 2}}, {carol.id, {false, 2}}}));
            const quint64 aliceHeard = b.s.ns1->audioMessages();
            runInTime({&a, &b}, 1000);
            QTRY_VERIFY(b.s.ns1->audioMessages() > aliceHeard);
            QVERIFY(a.s.injjconf && b.s.injjconf);
            endconcall(a.s);
            endconcall(b.s);
            QTRY_COMPARE(stat(), (QMap<QString, Seen>{}));
        }
    }

    // A media server that refuses every stream: the conference ends as with a lost media
    // connection, with the network message, and its screen goes.
    void aStreamThatCannotBeMadeEndsTheConference() {
        FakeMediaServer media;
        media.setRefuseStreams(true);
        FakeOperatorServer op;
        Party a(op, media, alice, {});
        op.setStanding(QStringLiteral("keepaliveconf.php"),
                       FakeReply::answer(Party::keepaliveAnswer(strangers(2), media.url())));
        a.s.netconnected = true;
        a.s.contype = QStringLiteral("VOICE");
        a.s.confid = kConfId;
        showJoiningConference(a.s);
        a.s.myconference = false;
        startjjcon(a.s);
        QTRY_VERIFY(!a.s.injjconf);
        QCOMPARE(a.messages(), QStringList{MediaLinkFixture::networkMessage()});
        QVERIFY(!ui::isShown(a.s.jjconTab));
        QVERIFY(a.s.nc == nullptr && a.s.nsout == nullptr && a.s.ns1 == nullptr);
        QTRY_COMPARE(op.requestsTo(kDelconf).size(), 1);
        QTRY_VERIFY(media.clientGone());
    }

    // A slot whose stream brings no sound is played again at the check and its lamp stays off;
    // a participant "0" has a tile but no stream, and its lamp never changes.
    void silentAndStreamlessSlots() {
        FakeMediaServer media;
        FakeOperatorServer opA, opB;
        Party a(opA, media, alice, {bob});
        Party b(opB, media, bob, {alice});
        b.fp.microphone.setSource(SyntheticMicrophone::Source::Nothing);
        a.join(QStringLiteral("VOICE"), {bob.participantId(), QStringLiteral("0||dave04")});
        b.join(QStringLiteral("VOICE"), {alice.participantId()});
        QCOMPARE(a.s.jjconTab->user2->text(), QStringLiteral("dave04"));
        QVERIFY(ui::isShown(a.s.jjconTab->bg2));
        QVERIFY(a.s.ns2 == nullptr);
        runTogether({&a, &b}, 5000);
        const FakeMediaServer::SessionRecord* session = sessionOf(media, alice.id);
        QCOMPARE(playCommands(*session, QStringLiteral("0")), 0);
        // The first play, and the check at the fifth tick asked again (the server's notice at
        // the first play had run a check that asked for nothing).
        QTRY_COMPARE(playCommands(*session, bob.id), 2);
        // A check within five seconds of the last play, here the notice answering the second
        // play or one of our own, asks for nothing more.
        runTogether({&a, &b}, 1000);
        checkconfconnections(a.s);
        QCOMPARE(playCommands(*session, bob.id), 2);
        QVERIFY(a.lamp(1, false) && !a.lamp(1, true));
        QVERIFY(!a.lamp(2, false) && !a.lamp(2, true));
        QVERIFY(b.lamp(1, true));
        runTogether({&a, &b}, 4000);
        QTRY_COMPARE(playCommands(*session, bob.id), 3);
        // Once on, the lamp stays on at later checks.
        a.fp.microphone.setSource(SyntheticMicrophone::Source::Nothing);
        runTogether({&a, &b}, 5000);
        QCOMPARE(b.s.concounter, 15);
        QVERIFY(b.lamp(1, true));
    }

    // A video conference of three: two cells side by side, each turned by its sender's
    // platform, hidden until its stream brings a picture a second.
    void aVideoConferenceOfThree_data() { serverKinds(); }
    void aVideoConferenceOfThree() {
        QFETCH(bool, onePerSession);
        FakeMediaServer media;
        media.setOneStreamPerSession(onePerSession);
        FakeOperatorServer opA, opB, opC;
        Party a(opA, media, alice, {bob, carol});
        Party b(opB, media, bob, {alice, carol});
        Party c(opC, media, carol, {alice, bob});
        // Each has a webcam, which counts as a front camera.
        for (Party* p : {&a, &b, &c})
            p->fp.cameras.add(QStringLiteral("cam") + p->s.streamout, QString());
        a.join(QStringLiteral("VIDEO"), {bob.participantId(), carol.participantId()});
        b.join(QStringLiteral("VIDEO"), {alice.participantId(), carol.participantId()});
        c.join(QStringLiteral("VIDEO"), {alice.participantId(), bob.participantId()});
        struct Turn {
            qreal rotation;
            QPointF origin;
        };
        // Upright "P" at the cell's corner, "A" -90 from its bottom-left, "I" +90 from its
        // top-right.
        const QHash<QString, QList<Turn>> turns{
            {alice.name, {{-90, {0, 400}}, {90, {480, 0}}}},
            {bob.name, {{0, {0, 0}}, {90, {480, 0}}}},
            {carol.name, {{0, {0, 0}}, {-90, {240, 400}}}},
        };
        for (Party* p : {&a, &b, &c}) {
            QCOMPARE(onStage(p->s.video_in_1), QRectF(0, 0, 240, 400));
            QCOMPARE(onStage(p->s.video_in_2), QRectF(240, 0, 240, 400));
            for (int k = 0; k < 2; ++k) {
                const Turn t = turns[p->s.user][k];
                QCOMPARE(p->cells()[k]->rotation(), t.rotation);
                QCOMPARE(p->cells()[k]->pos(), t.origin);
            }
            QCOMPARE(onStage(p->s.video_out), QRectF(0, 680, 90, 120));
            QCOMPARE(p->s.video_out->rotation(), -90.0);
            QCOMPARE(p->s.video_out->camera(), QStringLiteral("cam") + p->s.streamout);
            QVERIFY(p->s.video_out->isVisible());
            QVERIFY(!p->s.Switchcam->isVisible()); // one camera: nothing to switch to
            QVERIFY(ui::isShown(p->s.avatar1) && ui::isShown(p->s.avatar2));
            QVERIFY(!ui::isShown(p->s.avatar3));
            QVERIFY(p->s.Endvcall->isVisible() && p->s.micOn->isVisible());
            checkconfconnections(p->s);
            QVERIFY(!p->s.video_in_1->isVisible() && !p->s.video_in_2->isVisible());
        }

        // Only alice's camera sends pictures over the next second.
        for (Party* p : {&b, &c})
            attachOutCamera(p->s, QString());
        runTogether({&a, &b, &c}, 1000);
        QTRY_VERIFY(b.s.ns1->videoMessages() >= 5 && c.s.ns1->videoMessages() >= 5);
        for (Party* p : {&b, &c}) {
            checkconfconnections(p->s);
            QVERIFY(p->s.video_in_1->isVisible());
            QVERIFY(!p->s.video_in_2->isVisible());
        }
        // A stream that stops bringing pictures hides its cell again. Pictures still being
        // encoded or on their way land first, so none of them counts as a new one.
        attachOutCamera(a.s, QString());
        const auto landed = [&] {
            if (outVideoEncoding(a.s))
                return false;
            QCoreApplication::processEvents(); // an encoded picture is handed over queued
            const quint64 sent = a.s.video_out->framesShown();
            return b.s.ns1->videoMessages() == sent && c.s.ns1->videoMessages() == sent;
        };
        QTRY_VERIFY(landed());
        runTogether({&a, &b, &c}, 1200);
        checkconfconnections(b.s);
        QVERIFY(!b.s.video_in_1->isVisible());
    }

    // The video layer as a video conference starts: awake, the controls upright in their places
    // above the background, hidden six ticks later; a tap on a participant's picture toggles
    // them as a tap on the background does.
    void theVideoLayerAtTheStart() {
        FakeMediaServer media;
        FakeOperatorServer op;
        Party a(op, media, alice, {});
        a.s.blinkercounter = 30;
        a.join(QStringLiteral("VIDEO"), strangers(2));
        QCOMPARE(a.fp.device.keepAwakeSwitches.value(0), true);
        QVERIFY(ui::isShown(a.s.VCallBackGround));
        QVERIFY(a.s.vcallnewlayout);
        QCOMPARE(a.s.videoControlsTimer, 36);
        // The microphone toggles (x 392, y 722) and the camera switch (x 410, y 5) move in by
        // what the 80-pixel buttons would reach past the window.
        const QList<std::pair<QWidget*, QPointF>> places{
            {a.s.micOn, {392, 720}},
            {a.s.micOff, {392, 720}},
            {a.s.Switchcam, {400, 5}},
            {a.s.Endvcall, {125, 795.0 - a.s.Endvcall->height()}}};
        for (const auto& [w, at] : places) {
            QCOMPARE(ui::itemOf(w)->rotation(), 0.0);
            QCOMPARE(ui::itemOf(w)->pos(), at);
        }
        // (The camera switch shows only where a front camera was found.)
        QVERIFY(a.s.Endvcall->isVisible());
        QVERIFY(a.s.micOn->isVisible() && !a.s.micOff->isVisible());
        const qreal background = ui::itemOf(a.s.VCallBackGround)->zValue();
        qreal below = background;
        for (QWidget* w :
             {static_cast<QWidget*>(a.s.Endvcall), static_cast<QWidget*>(a.s.Switchcam),
              static_cast<QWidget*>(a.s.micOn), static_cast<QWidget*>(a.s.micOff)}) {
            QVERIFY(ui::itemOf(w)->zValue() > below);
            below = ui::itemOf(w)->zValue();
        }
        for (VideoView* cell : {a.s.video_in_1, a.s.video_in_2})
            QVERIFY(cell->zValue() < ui::itemOf(a.s.Endvcall)->zValue());

        a.s.avatar2->released();
        QVERIFY(!a.s.Endvcall->isVisible() && !a.s.micOn->isVisible());
        a.s.avatar1->released();
        QVERIFY(a.s.Endvcall->isVisible() && a.s.micOn->isVisible());

        // The end leaves the screen to sleep again and the layer gone.
        endconcall(a.s);
        QVERIFY(!a.fp.device.keepAwakeSwitches.isEmpty());
        QCOMPARE(a.fp.device.keepAwakeSwitches.last(), false);
        QVERIFY(!ui::isShown(a.s.VCallBackGround) && !ui::isShown(a.s.micOn));
        QVERIFY(!ui::isShown(a.s.avatar1) && !ui::isShown(a.s.avatar2));
    }

    void grid_data() {
        QTest::addColumn<int>("others");
        QTest::addColumn<QList<QRectF>>("cells");
        QTest::newRow("one") << 1 << QList<QRectF>{{0, 0, 480, 400}};
        QTest::newRow("two") << 2 << QList<QRectF>{{0, 0, 240, 400}, {240, 0, 240, 400}};
        QTest::newRow("three") << 3
                               << QList<QRectF>{
                                      {0, 0, 240, 400}, {240, 0, 240, 400}, {0, 400, 480, 400}};
        QTest::newRow("four") << 4
                              << QList<QRectF>{{0, 0, 240, 400},
                                               {240, 0, 240, 400},
                                               {0, 400, 240, 400},
                                               {240, 400, 240, 400}};
    }
    void grid() {
        QFETCH(int, others);
        QFETCH(QList<QRectF>, cells);
        FakeMediaServer media;
        FakeOperatorServer op;
        Party a(op, media, alice, {});
        a.join(QStringLiteral("VIDEO"), strangers(others));
        for (int k = 0; k < 4; ++k) {
            const bool filled = k < others;
            QCOMPARE(a.played()[k] != nullptr, filled);
            QCOMPARE(ui::isShown(layerPicture(a, k)), filled);
            if (!filled)
                continue;
            QCOMPARE(onStage(a.cells()[k]), cells[k]);
            QCOMPARE(a.cells()[k]->rotation(), 0.0);
            // The picture lies in the middle of its cell, under the video.
            QCOMPARE(ui::itemOf(layerPicture(a, k))->sceneBoundingRect().center(),
                     cells[k].center());
        }
    }

    void doubleTaps_data() {
        QTest::addColumn<int>("others");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<int>("focus"); // 0: nothing happens
        QTest::newRow("1: upper left") << 1 << QPointF(100, 100) << 1;
        QTest::newRow("1: right half of the wide cell") << 1 << QPointF(300, 100) << 0;
        QTest::newRow("1: lower left") << 1 << QPointF(100, 500) << 0;
        QTest::newRow("1: lower right") << 1 << QPointF(300, 500) << 0;
        QTest::newRow("2: upper right") << 2 << QPointF(479, 0) << 2;
        QTest::newRow("2: lower left") << 2 << QPointF(100, 500) << 0;
        QTest::newRow("3: lower left") << 3 << QPointF(0, 400) << 3;
        QTest::newRow("3: lower right") << 3 << QPointF(300, 500) << 0;
        QTest::newRow("4: lower right") << 4 << QPointF(240, 400) << 4;
        QTest::newRow("4: upper left edge") << 4 << QPointF(239, 399) << 1;
    }
    void doubleTaps() {
        QFETCH(int, others);
        QFETCH(QPointF, at);
        QFETCH(int, focus);
        FakeMediaServer media;
        FakeOperatorServer op;
        Party a(op, media, alice, {bob});
        QStringList ids = strangers(others);
        ids[0] = bob.participantId(); // an "A" sender: its cell is turned
        a.join(QStringLiteral("VIDEO"), ids);
        QList<QRectF> grid;
        for (VideoView* v : a.cells())
            grid << onStage(v);

        doubleTap(a.s.VCallBackGround, at);
        QCOMPARE(a.s.vidInFocus, focus);
        QCOMPARE(a.s.vidConfLayoutFocus, focus != 0);
        for (int k = 0; k < others; ++k) {
            const QRectF expected = k + 1 == focus ? QRectF(0, 0, 480, 800) : grid[k];
            QCOMPARE(onStage(a.cells()[k]), expected);
        }
        if (focus == 1)
            QCOMPARE(a.s.video_in_1->rotation(), -90.0);
        if (focus != 0) {
            // Above the focused cell: the controls, and the preview last.
            QVERIFY(a.s.video_out->zValue() > a.cells()[focus - 1]->zValue());
            QVERIFY(ui::itemOf(a.s.Endvcall)->zValue() > a.cells()[focus - 1]->zValue());
        }

        // A second double tap, on a participant's picture this time, restores the grid.
        doubleTap(layerPicture(a, 0), at);
        QCOMPARE(a.s.vidInFocus, 0);
        QVERIFY(!a.s.vidConfLayoutFocus);
        for (int k = 0; k < others; ++k)
            QCOMPARE(onStage(a.cells()[k]), grid[k]);
    }

    // Outside a video conference a double tap does nothing.
    void doubleTapsOutsideAVideoConference_data() {
        QTest::addColumn<QString>("contype");
        QTest::addColumn<bool>("up");
        QTest::newRow("voice conference") << "VOICE" << true;
        QTest::newRow("after the end") << "VIDEO" << false;
    }
    void doubleTapsOutsideAVideoConference() {
        QFETCH(QString, contype);
        QFETCH(bool, up);
        FakeMediaServer media;
        FakeOperatorServer op;
        Party a(op, media, alice, {});
        a.join(QStringLiteral("VIDEO"), strangers(2));
        a.s.contype = contype;
        a.s.injjconf = up;
        const QRectF before = onStage(a.s.video_in_1);
        doubleTap(a.s.VCallBackGround, QPointF(100, 100));
        QCOMPARE(a.s.vidInFocus, 0);
        QVERIFY(!a.s.vidConfLayoutFocus);
        QCOMPARE(onStage(a.s.video_in_1), before);
    }

    void theEnd_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("contype");
        QTest::newRow("End") << "End"
                             << "VOICE";
        QTest::newRow("the video layer's End") << "Endvcall"
                                               << "VIDEO";
        QTest::newRow("a keepalive 0") << "over"
                                       << "VOICE";
        QTest::newRow("offline at a keepalive") << "offline"
                                                << "VIDEO";
        QTest::newRow("a navigation") << "navigation"
                                      << "VOICE";
    }
    // However it ends: everything closed at the media server, no sound after it, one end
    // request, home, media routing, the conference screen gone and no counter left.
    void theEnd() {
        QFETCH(QString, how);
        QFETCH(QString, contype);
        FakeMediaServer media;
        FakeOperatorServer opA, opB;
        Party a(opA, media, alice, {bob});
        Party b(opB, media, bob, {alice});
        a.join(contype, {bob.participantId()});
        b.join(contype, {alice.participantId()});
        runTogether({&a, &b}, 1000);
        QTRY_VERIFY(audioMessagesOf(media, alice.id) > 0);
        const FakeMediaServer::SessionRecord* session = sessionOf(media, alice.id);

        if (how == QLatin1String("End")) {
            a.s.jjconTab->Endjjcall->click();
        } else if (how == QLatin1String("Endvcall")) {
            a.s.Endvcall->click();
        } else if (how == QLatin1String("over")) {
            opA.setStanding(QStringLiteral("keepaliveconf.php"),
                            FakeReply::answer(QStringLiteral("0")));
            runTogether({&a}, 11000); // the keepalive of tick 12
            QTRY_VERIFY(!a.s.injjconf);
        } else if (how == QLatin1String("offline")) {
            a.s.netconnected = false;
            runTogether({&a}, 11000);
        } else {
            navigateto(a.s, QStringLiteral("home"));
        }
        const qint32 counted = a.s.concounter;

        QVERIFY(!a.s.injjconf && !a.s.injjcall);
        QVERIFY(a.s.nc == nullptr && a.s.nsout == nullptr);
        for (rtmp::MediaStream* stream : a.played())
            QVERIFY(stream == nullptr);
        QVERIFY(!a.s.mic);
        QCOMPARE(a.s.contype, QString());
        QVERIFY(!ui::isShown(a.s.jjconTab));
        QVERIFY(a.wentHome());
        QVERIFY(a.fp.device.count(kMediaRouting) >= 1);
        QVERIFY(!ui::isShown(a.s.VCallBackGround) && !ui::isShown(a.s.Endvcall));
        QVERIFY(!ui::isShown(a.s.avatar1));
        QVERIFY(!a.s.video_in_1->isVisible() && !a.s.video_out->isVisible());
        QTRY_VERIFY(session->gone);
        QVERIFY(!a.fp.microphone.isActive()); // nothing is captured any more
        // What was on its way when the connection went has arrived by now.
        runTogether({&a, &b}, 500);
        QCoreApplication::processEvents();
        const int sent = audioMessagesIn(*session);
        const quint64 heard = b.s.ns1->audioMessages();
        runTogether({&a, &b}, 2000);
        QCOMPARE(audioMessagesIn(*session), sent);
        QCOMPARE(b.s.ns1->audioMessages(), heard);
        QCOMPARE(a.s.concounter, counted);
        QCOMPARE(a.s.conblinkeruint, 0u);

        QTRY_COMPARE(opA.requestsTo(kDelconf).size(), 1);
        const FakeRequest r = opA.requestsTo(kDelconf).first();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.queryValue(QStringLiteral("u")), alice.name);
        QCOMPARE(r.queryValue(QStringLiteral("p")), a.s.epwd);
        QCOMPARE(r.queryValue(QStringLiteral("cid")), kConfId);
        QVERIFY(opA.requestsTo(QStringLiteral("jovjovend.php")).isEmpty());
        QCOMPARE(a.s.dpclistControl.rows().first().str(contactfield::LastCallText), QString());
        QCoreApplication::processEvents();
        QCOMPARE(opA.requestsTo(kDelconf).size(), 1);
    }

    // The back key closes the conference screen while no conference is up, and does nothing
    // during one.
    void theBackKey_data() {
        QTest::addColumn<bool>("up");
        QTest::newRow("no conference") << false;
        QTest::newRow("during one") << true;
    }
    void theBackKey() {
        QFETCH(bool, up);
        FakeMediaServer media;
        FakeOperatorServer op;
        Party a(op, media, alice, {});
        ui::show(a.s.jjconTab);
        a.s.contype = QStringLiteral("VOICE");
        a.s.injjconf = up;
        a.s.injjcall = up;
        QVERIFY(onKeyPress(a.s, DeviceKey::Back));
        QCOMPARE(ui::isShown(a.s.jjconTab), up);
        QCOMPARE(a.s.contype, up ? QStringLiteral("VOICE") : QString());
        // The Close button closes the screen the same way.
        if (!up) {
            ui::show(a.s.jjconTab);
            a.s.contype = QStringLiteral("VIDEO");
            ui::show(a.s.VCallBackGround);
            a.s.jjconTab->Close->click();
            QVERIFY(!ui::isShown(a.s.jjconTab) && !ui::isShown(a.s.VCallBackGround));
            QCOMPARE(a.s.contype, QString());
        }
        QCoreApplication::processEvents();
        QVERIFY(a.operatorServer.requestsTo(kDelconf).isEmpty());
    }

    // Muted, the user stays muted when the roster changes: nothing is captured.
    void aRedrawKeepsTheMute() {
        FakeMediaServer media;
        FakeOperatorServer op;
        Party a(op, media, alice, {});
        a.join(QStringLiteral("VOICE"), strangers(2));
        QVERIFY(a.s.mic);
        mutetoggle(a.s);
        QVERIFY(!a.s.mic);
        a.s.cptyid[3] = QStringLiteral("9003||guest3");
        a.s.numinconf = 3;
        redrawconference(a.s, a.s.contype);
        QTRY_VERIFY(a.s.nsout != nullptr && a.s.nsout->isOpen());
        QVERIFY(!a.s.mic);
        QCOMPARE(a.s.jjconTab->user3->text(), QStringLiteral("guest3"));
    }

private:
    static ui::ImageView* layerPicture(const Party& p, int index) {
        return QList<ui::ImageView*>{p.s.avatar1, p.s.avatar2, p.s.avatar3, p.s.avatar4}[index];
    }
};

QTEST_MAIN(ConferenceMediaTest)
#include "conference_media_test.moc"
