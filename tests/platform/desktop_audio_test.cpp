/*
 * Checks the desktop microphone and audio output with tones of known pitch. Each test function has
 * two halves: the parent run picks a sound server and starts itself again in a child process, and
 * the child, where inChild() is true, does the audio work. What was recorded is judged by
 * comparing its strength at the expected pitch with that at other pitches.
 */
#include <QMediaDevices>
#include <QTest>
#include <QTimer>

#include "platform/desktop_audio.h"
#include "support/child_run.h"
#include "support/private_pulse.h"
#include "support/tone_checks.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

// Takes what the microphone gives until there is a second of it.
QVector<float> listen(DesktopMicrophone& mic, qsizetype samples) {
    // Empty when the microphone does not start, and shorter than asked when 15 seconds pass first,
    // so callers check the size before they cut a piece out.
    QVector<float> heard;
    if (mic.start([&heard](const QVector<float>& b) { heard += b; }) != Microphone::Status::Started)
        return {};
    (void)QTest::qWaitFor([&] { return heard.size() >= samples; }, 15000);
    mic.stop();
    return heard;
}

} // namespace

class DesktopAudioTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theMicrophoneHearsTheSineSource() {
        if (!inChild()) {
            // A local of the parent half, so the server stays up until the child run has returned.
            PrivatePulse pulse;
            QVERIFY2(pulse.isRunning(), qPrintable(pulse.log()));
            runInChildWithSoundServer(pulse.server());
            return;
        }
        DesktopMicrophone mic;
        const int rate = mic.rate();
        const QVector<float> heard = listen(mic, rate * 3 / 2);
        QVERIFY(heard.size() >= rate * 3 / 2);
        // Only the last second is judged. At a rate of 48000 that is 48000 of the 72000 samples
        // asked for, and the first half second may hold the start-up.
        const QVector<float> late = heard.mid(heard.size() - rate, rate);
        const double at440 = goertzel(late, 440, rate);
        QVERIFY(decibels(at440 / goertzel(late, 300, rate)) >= 20);
        QVERIFY(decibels(at440 / goertzel(late, 600, rate)) >= 20);
    }

    // A 1 kHz tone played into the null sink comes back from the sink's monitor (through
    // "nullback").
    void aTonePlayedComesBackFromTheMonitor() {
        if (!inChild()) {
            PrivatePulse pulse;
            QVERIFY2(pulse.isRunning(), qPrintable(pulse.log()));
            runInChildWithSoundServer(pulse.server());
            return;
        }
        DesktopAudioOut out;
        std::unique_ptr<PcmOutput> stream = out.openStream(48000);
        // Counts the samples already written, so that each block carries on the wave where the
        // last one ended. A block of 960 at 48 kHz lasts 20 ms, the interval of the timer.
        qsizetype played = 0;
        QTimer feed;
        QObject::connect(&feed, &QTimer::timeout, [&] {
            stream->write(sine(1000, 48000, 960, 0.5, played));
            played += 960;
        });
        feed.start(20);
        DesktopMicrophone monitor("nullback");
        // The wait inside listen runs the event loop, which lets the feed timer play while the
        // monitor records.
        const QVector<float> heard = listen(monitor, 48000 * 2);
        QStringList inputs;
        for (const QAudioDevice& d : QMediaDevices::audioInputs())
            inputs.append(QString::fromUtf8(d.id()));
        QVERIFY2(heard.size() >= 48000 * 2, qPrintable(inputs.join(QLatin1Char(' '))));
        const QVector<float> late = heard.mid(heard.size() - 24000, 24000);
        const double at1k = goertzel(late, 1000, 48000);
        QVERIFY2(decibels(at1k / goertzel(late, 700, 48000)) >= 20,
                 qPrintable(QString::number(rms(late))));
    }

    void withoutASoundServerThereIsNoDevice() {
        if (!inChild()) {
            runInChildWithSoundServer(QStringLiteral("unix:/nonexistent/ozlet-no-pulse"));
            return;
        }
        DesktopMicrophone mic;
        QCOMPARE(mic.start([](const QVector<float>&) {}), Microphone::Status::NoDevice);
        QVERIFY(!mic.isActive());
        // Without a device the output side must still hand out a usable stream and channel, so
        // callers need no special case.
        DesktopAudioOut out;
        std::unique_ptr<PcmOutput> stream = out.openStream(48000);
        stream->write(sine(440, 48000, 960));
        stream->setVolume(0.5);
        out.setGlobalVolume(0.3);
        SoundChannel* ring = out.play(QStringLiteral(":/sounds/ring.wav"));
        QVERIFY(ring != nullptr);
        ring->stop();
        QVERIFY(!ring->isPlaying());
    }
};

QTEST_MAIN(DesktopAudioTest)
#include "desktop_audio_test.moc"
