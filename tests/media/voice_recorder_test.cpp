#include <QDir>
#include <QNetworkReply>
#include <QTest>

#include "codec/wav.h"
#include "media/upload.h"
#include "media/voice_recorder.h"
#include "messaging/chat_bubbles.h"
#include "screens/recording_panel.h"
#include "screens/sendfile_panel.h"
#include "shell/main_loop.h"
#include "shell/texts.h"
#include "support/chat_fixture.h"
#include "support/fake_voice_input.h"
#include "ui/label.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

const QDateTime kWhen(QDate(2026, 3, 5), QTime(9, 7, 3));
const QString kStamp = QStringLiteral("202625973");

// "me" chatting with alice, bob a contact too, and a synthetic microphone at 48 kHz.
struct RecorderFixture : ChatFixture {
    FakeVoiceInput mic;

    RecorderFixture() {
        setStartupTexts(s);
        setupFileScreens(s);
        fp.clock.setNow(kWhen);
        s.voiceInput = &mic;
        s.dpclistControl.append(
            ContactRow(QStringLiteral("bob")).version(QStringLiteral("5341")).record());
        s.IMTab->show();
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            s.blinkercounter += 1;
    }
    QList<FakeRequest> uploads() const {
        QList<FakeRequest> out;
        for (const FakeRequest& r : server.requests()) {
            if (!r.parts.isEmpty())
                out.append(r);
        }
        return out;
    }
    // A request of its own through the app's network: once the server has it, an upload
    // started before it would be in too.
    bool settle() {
        const int before = server.requestCount();
        QNetworkReply* reply =
            fp.network.get(QNetworkRequest(QUrl(server.url(QStringLiteral("probe.php")))));
        const bool seen = QTest::qWaitFor([&] { return server.requestCount() > before; }, 5000);
        reply->abort();
        reply->deleteLater();
        return seen;
    }
    bool nothingUploaded() { return settle() && uploads().isEmpty(); }
    bool noTemporaryFolders() const {
        const QDir root(
            fp.files.absolutePath(FileStore::Root::AppStorage, QStringLiteral("Quomar/tmp")));
        return root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
    }
    QString banner() const { return s.recordingTab->recTitle->text(); }
    QString lastAlert() const { return alerts.last() ? alerts.last()->alert.text : QString(); }
};

// The 16-bit samples of an uploaded WAV file.
QList<qint16> samplesOf(const QByteArray& wav) {
    QList<qint16> out;
    for (qsizetype at = kWavHeaderBytes; at + 1 < wav.size(); at += 2)
        out.append(qint16(quint8(wav[at]) | (quint8(wav[at + 1]) << 8)));
    return out;
}

} // namespace

class VoiceRecorderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aShortHoldIsDropped_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("sent");
        QTest::newRow("release at 2") << 2 << "SEND" << false;
        QTest::newRow("release at 3") << 3 << "SEND" << true;
        QTest::newRow("slide off at 5") << 5 << "NOSEND" << false;
    }
    void aShortHoldIsDropped() {
        QFETCH(int, ticks);
        QFETCH(QString, mode);
        QFETCH(bool, sent);
        RecorderFixture f;
        recordavmessage(f.s, QStringLiteral("A"), QStringLiteral("bob"));
        QVERIFY(f.mic.running());
        QVERIFY(!f.s.recordingTab->isHidden());
        QCOMPARE(f.banner(), QStringLiteral("recording"));
        f.mic.deliver(0.25f, 1.0);
        f.ticks(ticks);
        recordaudiostop(f.s, mode);
        QVERIFY(!f.mic.running());
        if (!sent) {
            QVERIFY(f.s.recordingTab->isHidden());
            QVERIFY(f.nothingUploaded());
            QVERIFY(f.noTemporaryFolders());
            return;
        }
        QCOMPARE(f.banner(), QStringLiteral("sending"));
        QVERIFY(!f.s.recordingTab->isHidden());
        QTRY_COMPARE(f.uploads().size(), 1);
        QTRY_COMPARE(f.lastAlert(), QStringLiteral("Message sent to bob"));
        QVERIFY(f.s.recordingTab->isHidden());
        QVERIFY(f.noTemporaryFolders());
    }

    // A voice message to a contact and a voice note into the chat.
    void theRecordingGoesUpAsWav_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("wuv");
        QTest::newRow("voice message") << "A"
                                       << "bob"
                                       << "moveavmessage2.php"
                                       << "files"
                                       << "";
        QTest::newRow("chat note") << "IMA"
                                   << "alice"
                                   << "sharefile.php"
                                   << "imfile"
                                   << "5341";
    }
    void theRecordingGoesUpAsWav() {
        QFETCH(QString, kind);
        QFETCH(QString, recipient);
        QFETCH(QString, script);
        QFETCH(QString, type);
        QFETCH(QString, wuv);
        RecorderFixture f;
        f.s.micgainup = 70;
        recordavmessage(f.s, kind, recipient);
        QCOMPARE(f.mic.gain, 70);
        f.mic.deliver(0.5f, 1.0);
        f.ticks(3);
        recordaudiostop(f.s, QStringLiteral("SEND"));
        QTRY_COMPARE(f.uploads().size(), 1);
        const FakeRequest r = f.uploads().first();
        QCOMPARE(r.path, "/client/" + script);
        QCOMPARE(r.partNames(),
                 (QStringList{"date", "user", "epwd", "v", "wu", "type", "wuv", "at", "Filedata"}));
        QCOMPARE(r.partValue(QStringLiteral("wu")), recipient);
        QCOMPARE(r.partValue(QStringLiteral("type")), type);
        QCOMPARE(r.partValue(QStringLiteral("wuv")), wuv);
        QCOMPARE(r.partValue(QStringLiteral("at")), QStringLiteral("A"));
        const FakePart* file = r.part(QStringLiteral("Filedata"));
        QCOMPARE(file->fileName, "me" + recipient + "WAV" + kStamp + ".wav");
        QCOMPARE(file->bytes.left(kWavHeaderBytes),
                 wavHeader(quint32((file->size - kWavHeaderBytes) / 2)));
        // A second at 48 kHz is a second at 44.1 kHz, every sample the level given.
        const QList<qint16> samples = samplesOf(file->bytes);
        QVERIFY(qAbs(samples.size() - 44100) <= 2);
        QCOMPARE(samples.count(qint16(16384)), samples.size());
        if (kind == "IMA") {
            QTRY_COMPARE(f.server.requestsTo(QStringLiteral("sendim.php")).size(), 1);
            QCOMPARE(f.server.requestsTo(QStringLiteral("sendim.php"))
                         .first()
                         .formValue(QStringLiteral("msg")),
                     "<aud>" + f.server.baseUrl() + "client/getmedia.php?mname=mealiceWAV" +
                         kStamp + ".flv</aud>");
            QTRY_VERIFY(f.s.recordingTab->isHidden());
            QCOMPARE(f.s.imBox.size(), 1);
            const ChatBubble* b = f.s.imBox.last();
            QVERIFY(b != nullptr);
            QCOMPARE(b->kind, QStringLiteral("AUD"));
            QCOMPARE(b->direction, QStringLiteral("O"));
            QCOMPARE(b->url,
                     f.server.baseUrl() + "client/getmedia.php?mname=mealiceWAV" + kStamp + ".flv");
        }
    }

    // Thirty ticks send by themselves; the release after that finds nothing.
    void thirtyTicksSendByThemselves() {
        RecorderFixture f;
        recordavmessage(f.s, QStringLiteral("A"), QStringLiteral("bob"));
        f.mic.deliver(0.1f, 0.5);
        for (int i = 0; i < 29; ++i)
            blinker(f.s);
        QCOMPARE(f.banner(), QStringLiteral("recording 29/30 s"));
        QVERIFY(f.mic.running());
        blinker(f.s);
        QVERIFY(!f.mic.running());
        QCOMPARE(f.banner(), QStringLiteral("sending"));
        QTRY_COMPARE(f.uploads().size(), 1);
        recordaudiostop(f.s, QStringLiteral("SEND"));
        QVERIFY(f.settle());
        QCOMPARE(f.uploads().size(), 1);
    }

    void aDroppedRecordingNeverReachesTheNext() {
        RecorderFixture f;
        recordavmessage(f.s, QStringLiteral("A"), QStringLiteral("bob"));
        f.mic.deliver(0.9f, 0.5);
        f.ticks(1);
        recordaudiostop(f.s, QStringLiteral("SEND"));
        recordavmessage(f.s, QStringLiteral("A"), QStringLiteral("bob"));
        f.mic.deliver(0.1f, 0.5);
        f.ticks(3);
        recordaudiostop(f.s, QStringLiteral("SEND"));
        QTRY_COMPARE(f.uploads().size(), 1);
        const QList<qint16> samples =
            samplesOf(f.uploads().first().part(QStringLiteral("Filedata"))->bytes);
        QVERIFY(!samples.isEmpty());
        QCOMPARE(samples.count(wavSample(0.1f)), samples.size());
    }

    void withoutAMicrophoneNothingIsRecorded_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        const QString inUse = QStringLiteral("Microphone is muted or in use by another application "
                                             "and may not available for your call.");
        const QString access = QStringLiteral("Quomar does not have access to your microphone. Go "
                                              "to Settings->Privacy->Microphone and allow access "
                                              "for Quomar.");
        QTest::newRow("no device") << "none" << inUse;
        QTest::newRow("device gone") << "absent" << inUse;
        QTest::newRow("refused by the device") << "refused" << access;
        QTest::newRow("permission denied") << "denied" << access;
    }
    void withoutAMicrophoneNothingIsRecorded() {
        QFETCH(QString, how);
        QFETCH(QString, message);
        RecorderFixture f;
        if (how == "none")
            f.s.voiceInput = nullptr;
        if (how == "absent")
            f.mic.answer = VoiceInput::Start::NoMicrophone;
        if (how == "refused")
            f.mic.answer = VoiceInput::Start::Refused;
        if (how == "denied")
            f.fp.permissions.deny(Permission::Microphone);
        recordavmessage(f.s, QStringLiteral("A"), QStringLiteral("bob"));
        QCOMPARE(f.lastAlert(), message);
        QVERIFY(!f.s.recaudio);
        QVERIFY(f.s.recordingTab->isHidden());
        f.ticks(5);
        recordaudiostop(f.s, QStringLiteral("SEND"));
        QVERIFY(f.nothingUploaded());
    }

    void aFailedVoiceMessageSaysSo() {
        RecorderFixture f;
        f.server.fail(QStringLiteral("moveavmessage2.php"), 500);
        recordavmessage(f.s, QStringLiteral("A"), QStringLiteral("bob"));
        f.mic.deliver(0.2f, 0.2);
        f.ticks(4);
        recordaudiostop(f.s, QStringLiteral("SEND"));
        QTRY_COMPARE(f.lastAlert(), QStringLiteral("Error - check your network."));
        QVERIFY(f.s.recordingTab->isHidden());
        QVERIFY(f.noTemporaryFolders());
    }
};

QTEST_MAIN(VoiceRecorderTest)
#include "voice_recorder_test.moc"
