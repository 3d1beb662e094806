#include <QDir>
#include <QNetworkReply>
#include <QTest>

#include "codec/mic_gain.h"
#include "codec/wav.h"
#include "media/upload.h"
#include "media/voice_recorder.h"
#include "messaging/chat_bubbles.h"
#include "platform/desktop_platform.h"
#include "platform/ini_settings.h"
#include "platform/synthetic_microphone.h"
#include "screens/recording_panel.h"
#include "screens/sendfile_panel.h"
#include "shell/main_loop.h"
#include "shell/texts.h"
#include "support/chat_fixture.h"
#include "support/tone_checks.h"
#include "ui/label.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

const QDateTime kWhen(QDate(2026, 3, 5), QTime(9, 7, 3));
const QString kStamp = QStringLiteral("202625973");
// A second of recording later.
const QString kStampAfterASecond = QStringLiteral("202625974");

// "me" chatting with alice, bob a contact too, and the platform's microphone a synthetic one at
// 48 kHz.
struct RecorderFixture : ChatFixture {
    SyntheticMicrophone mic{fp.clock, 48000};

    RecorderFixture() {
        setStartupTexts(s);
        setupFileScreens(s);
        fp.clock.setNow(kWhen);
        s.platform.microphone = &mic;
        s.dpclistControl.append(
            ContactRow(QStringLiteral("bob")).version(QStringLiteral("5341")).record());
        s.IMTab->show();
    }

    // The microphone hears one level from now on.
    void hear(float level) {
        const QList<float> samples(4800, level);
        QVERIFY(mic.setWav(encodeWav(samples.constData(), samples.size())));
    }
    // The microphone's blocks of that long.
    void deliver(double seconds) { fp.clock.advance(qint64(seconds * 1000)); }
    bool running() const { return mic.isActive(); }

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

// Past the resampler's first and last few samples, every sample within 1% of the level.
bool steadyAt(const QList<qint16>& samples, float level) {
    const int want = wavSample(level);
    if (samples.size() < 400)
        return false;
    for (qsizetype i = 200; i < samples.size() - 200; ++i) {
        if (qAbs(samples[i] - want) > qAbs(want) / 100 + 1)
            return false;
    }
    return true;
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
        f.hear(0.25f);
        recordavmessage(f.s, QStringLiteral("A"), QStringLiteral("bob"));
        QVERIFY(f.running());
        QVERIFY(!f.s.recordingTab->isHidden());
        QCOMPARE(f.banner(), QStringLiteral("recording"));
        f.deliver(1.0);
        f.ticks(ticks);
        recordaudiostop(f.s, mode);
        QVERIFY(!f.running());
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
        f.hear(0.5f);
        recordavmessage(f.s, kind, recipient);
        f.deliver(1.0);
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
        QCOMPARE(file->fileName, "me" + recipient + "WAV" + kStampAfterASecond + ".wav");
        QCOMPARE(file->bytes.left(kWavHeaderBytes),
                 wavHeader(quint32((file->size - kWavHeaderBytes) / 2)));
        // A second at 48 kHz is a second at 44.1 kHz (less the resampler's delay), every
        // sample the level heard raised by the gain.
        const QList<qint16> samples = samplesOf(file->bytes);
        QVERIFY2(qAbs(samples.size() - 44100) <= 100, qPrintable(QString::number(samples.size())));
        QVERIFY(steadyAt(samples, float(0.5 * codec::micGainFactor(70))));
        if (kind == "IMA") {
            QTRY_COMPARE(f.server.requestsTo(QStringLiteral("sendim.php")).size(), 1);
            QCOMPARE(f.server.requestsTo(QStringLiteral("sendim.php"))
                         .first()
                         .formValue(QStringLiteral("msg")),
                     "<aud>" + f.server.baseUrl() + "client/getmedia.php?mname=mealiceWAV" +
                         kStampAfterASecond + ".flv</aud>");
            QTRY_VERIFY(f.s.recordingTab->isHidden());
            QCOMPARE(f.s.imBox.size(), 1);
            const ChatBubble* b = f.s.imBox.last();
            QVERIFY(b != nullptr);
            QCOMPARE(b->kind, QStringLiteral("AUD"));
            QCOMPARE(b->direction, QStringLiteral("O"));
            QCOMPARE(b->url, f.server.baseUrl() + "client/getmedia.php?mname=mealiceWAV" +
                                 kStampAfterASecond + ".flv");
        }
    }

    // Thirty ticks send by themselves; the release after that finds nothing.
    void thirtyTicksSendByThemselves() {
        RecorderFixture f;
        f.hear(0.1f);
        recordavmessage(f.s, QStringLiteral("A"), QStringLiteral("bob"));
        f.deliver(0.5);
        for (int i = 0; i < 29; ++i)
            blinker(f.s);
        QCOMPARE(f.banner(), QStringLiteral("recording 29/30 s"));
        QVERIFY(f.running());
        blinker(f.s);
        QVERIFY(!f.running());
        QCOMPARE(f.banner(), QStringLiteral("sending"));
        QTRY_COMPARE(f.uploads().size(), 1);
        recordaudiostop(f.s, QStringLiteral("SEND"));
        QVERIFY(f.settle());
        QCOMPARE(f.uploads().size(), 1);
    }

    void aDroppedRecordingNeverReachesTheNext() {
        RecorderFixture f;
        f.hear(0.9f);
        recordavmessage(f.s, QStringLiteral("A"), QStringLiteral("bob"));
        f.deliver(0.5);
        f.ticks(1);
        recordaudiostop(f.s, QStringLiteral("SEND"));
        f.hear(0.1f);
        recordavmessage(f.s, QStringLiteral("A"), QStringLiteral("bob"));
        f.deliver(0.5);
        f.ticks(3);
        recordaudiostop(f.s, QStringLiteral("SEND"));
        QTRY_COMPARE(f.uploads().size(), 1);
        const QList<qint16> samples =
            samplesOf(f.uploads().first().part(QStringLiteral("Filedata"))->bytes);
        QVERIFY(steadyAt(samples, 0.1f));
        QVERIFY(*std::max_element(samples.begin(), samples.end()) < wavSample(0.2f));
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
            f.s.platform.microphone = nullptr;
        if (how == "absent")
            f.mic.setSource(SyntheticMicrophone::Source::NoDevice);
        if (how == "refused")
            f.mic.setSource(SyntheticMicrophone::Source::Refused);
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

    // The microphone setting puts a synthetic microphone in the platform, and that one
    // microphone records the voice note: its tone is in the file sent.
    void theMicrophoneSettingServesVoiceNotes() {
        {
            IniSettings ini(IniSettings::defaultPath());
            ini.setValue(QStringLiteral("device/microphone"), QStringLiteral("sine:440"));
        }
        {
            DesktopPlatform desktop;
            auto* synthetic = dynamic_cast<SyntheticMicrophone*>(desktop.platform().microphone);
            QVERIFY(synthetic != nullptr);
            QCOMPARE(synthetic->source(), SyntheticMicrophone::Source::Sine);
        }
        RecorderFixture f;
        QVERIFY(f.mic.configure(
            IniSettings(IniSettings::defaultPath()).value(QStringLiteral("device/microphone"))));
        recordavmessage(f.s, QStringLiteral("IMA"), QStringLiteral("alice"));
        QVERIFY(f.s.recaudio);
        f.deliver(3.0);
        f.ticks(3);
        recordaudiostop(f.s, QStringLiteral("SEND"));
        QTRY_COMPARE(f.uploads().size(), 1);
        const QByteArray wav = f.uploads().first().part(QStringLiteral("Filedata"))->bytes;
        QVector<float> heard;
        for (qint16 v : samplesOf(wav))
            heard.append(v / 32768.0f);
        QVERIFY(heard.size() > 2 * kWavRate);
        const QVector<float> second = heard.mid(kWavRate / 2, kWavRate);
        QVERIFY(decibels(goertzel(second, 440, kWavRate) / goertzel(second, 660, kWavRate)) > 30);
        QVERIFY(decibels(goertzel(second, 440, kWavRate) / goertzel(second, 300, kWavRate)) > 30);
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("sendim.php")).size(), 1);
    }

    void aFailedVoiceMessageSaysSo() {
        RecorderFixture f;
        f.server.fail(QStringLiteral("moveavmessage2.php"), 500);
        f.hear(0.2f);
        recordavmessage(f.s, QStringLiteral("A"), QStringLiteral("bob"));
        f.deliver(0.2);
        f.ticks(4);
        recordaudiostop(f.s, QStringLiteral("SEND"));
        QTRY_COMPARE(f.lastAlert(), QStringLiteral("Error - check your network."));
        QVERIFY(f.s.recordingTab->isHidden());
        QVERIFY(f.noTemporaryFolders());
    }
};

QTEST_MAIN(VoiceRecorderTest)
#include "voice_recorder_test.moc"
