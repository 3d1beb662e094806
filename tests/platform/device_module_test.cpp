#include <QFile>
#include <QTest>

#include "platform/device_makers.h"
#include "support/child_run.h"
#include "support/private_pulse.h"
#include "support/tone_checks.h"

using namespace ozlet;
using namespace ozlet::test;

// The app's microphone, output and cameras as the app makes them: from its device module,
// loaded on their first use. This program sits beside the module as the app does, carries the
// app's makers and links neither the core nor Qt Multimedia.
namespace {

bool loaded(const char* library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

} // namespace

class DeviceModuleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void devicesComeFromTheModuleOnFirstUse() {
        if (!inChild()) {
            PrivatePulse pulse;
            QVERIFY2(pulse.isRunning(), qPrintable(pulse.log()));
            runInChildWithSoundServer(pulse.server());
            return;
        }
        LazyMicrophone mic;
        LazyAudioOut out;
        LazyCameraList cameras;
        // What the start-up sets before any sound is kept until the output is made.
        out.setGlobalVolume(0.4);
        out.setMode(AudioOut::Mode::Voice);
        QVERIFY(!mic.isActive());
        QVERIFY(!loaded("libozlet_devices.so"));
        QVERIFY(!loaded("libQt6Multimedia"));
        QVERIFY(!loaded("libpulse"));

        // The private server's default source is a 440 Hz sine.
        QVector<float> heard;
        QCOMPARE(mic.start([&heard](const QVector<float>& b) { heard += b; }),
                 Microphone::Status::Started);
        QVERIFY(loaded("libozlet_devices.so"));
        QVERIFY(loaded("libQt6Multimedia"));
        const int rate = mic.rate();
        QVERIFY(QTest::qWaitFor([&] { return heard.size() >= rate * 3 / 2; }, 15000));
        mic.stop();
        QVERIFY(!mic.isActive());
        const QVector<float> late = heard.mid(heard.size() - rate, rate);
        QVERIFY(decibels(goertzel(late, 440, rate) / goertzel(late, 300, rate)) >= 20);

        std::unique_ptr<PcmOutput> stream = out.openStream(out.preferredRate());
        QVERIFY(stream != nullptr);
        stream->write(sine(1000, stream->rate(), 960));
        QCOMPARE(out.globalVolume(), 0.4);
        QCOMPARE(out.mode(), AudioOut::Mode::Voice);
        // No camera on a build machine; the list answers all the same.
        QCOMPARE(cameras.defaultCamera().isEmpty(), cameras.cameras().isEmpty());
    }
};

QTEST_MAIN(DeviceModuleTest)
#include "device_module_test.moc"
