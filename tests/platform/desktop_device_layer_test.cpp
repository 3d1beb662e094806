/*
 * Tests the desktop side of the device layer, along with permissions and camera settings. Commands
 * go in either directly or through AppState and the bridge functions, and the effects are read
 * from a fake platform and a counting inhibitor. Time is the fake clock's, so the one-minute wake
 * lock is stepped to the exact millisecond without waiting. The window test is different and uses
 * a real widget and the window system.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "contacts/invitations.h"
#include "platform/desktop_camera_list.h"
#include "platform/desktop_device_layer.h"
#include "platform/desktop_permissions.h"
#include "shell/app_state.h"
#include "shell/device_bridge.h"
#include "support/fake_platform.h"

using namespace ozlet;

using R = QNetworkInformation::Reachability;
using M = QNetworkInformation::TransportMedium;

namespace {

// Counts the calls and does nothing else, so a test can see a doubled or missing inhibit that a
// plain on/off flag would hide.
class CountingInhibitor : public ScreenInhibitor {
public:
    int wakes = 0;
    int inhibits = 0;
    int releases = 0;
    void wake() override { ++wakes; }
    void inhibit() override { ++inhibits; }
    void release() override { ++releases; }
};

// The order of the members matters: the layer is built last and destroyed first, because it uses
// the clock, the settings and the inhibitor above it.
struct Layer {
    FakePlatform fp;
    CountingInhibitor inhibitor;
    DesktopDeviceLayer layer{fp.clock, fp.settings, &inhibitor};
};

} // namespace

class DesktopDeviceLayerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void connectionTypeText_data() {
        QTest::addColumn<bool>("backend");
        QTest::addColumn<R>("reach");
        QTest::addColumn<M>("medium");
        QTest::addColumn<QString>("expected");
        // An empty text means that nothing can be told, whatever the medium says, while "unknown"
        // means known to be offline. Online over an unknown medium gives "Network".
        QTest::newRow("no backend") << false << R::Online << M::WiFi << "";
        QTest::newRow("cannot tell yet") << true << R::Unknown << M::WiFi << "";
        QTest::newRow("offline") << true << R::Disconnected << M::Unknown << "unknown";
        QTest::newRow("Wi-Fi") << true << R::Online << M::WiFi << "WiFi";
        QTest::newRow("Wi-Fi, local only") << true << R::Local << M::WiFi << "WiFi";
        QTest::newRow("wired") << true << R::Online << M::Ethernet << "Ethernet";
        QTest::newRow("mobile") << true << R::Online << M::Cellular << "Mobile";
        QTest::newRow("medium unknown") << true << R::Online << M::Unknown << "Network";
    }
    void connectionTypeText() {
        QFETCH(bool, backend);
        QFETCH(R, reach);
        QFETCH(M, medium);
        QFETCH(QString, expected);
        const QString text = DesktopDeviceLayer::connectionTypeText(backend, reach, medium);
        // QCOMPARE takes a null QString as equal to an empty one, so a null result has to be ruled
        // out on its own.
        QVERIFY(!text.isNull());
        QCOMPARE(text, expected);
    }

    void connectionTypeAlwaysAnswers() {
        Layer l;
        const std::optional<QString> type = l.layer.command(DeviceCommand::ConnectionType);
        QVERIFY(type.has_value());
    }

    void deviceInfoReadsBack() {
        // The quotes, angle brackets and ampersand must survive being written as XML and read
        // back. The empty carrier comes back as "NA".
        const DesktopDeviceLayer::MachineInfo m{"Debian GNU/Linux 12 \"bookworm\"", "X1 <Gen 9>",
                                                "A & B", "Brand", ""};
        FakePlatform fp;
        AppState s(fp.platform());
        gotdeviceinfo(s, DesktopDeviceLayer::deviceInfoXml(m));
        QCOMPARE(s.myosversion, m.os);
        QCOMPARE(s.mydevice, m.device);
        QCOMPARE(s.mymanufacturer, m.manufacturer);
        QCOMPARE(s.mybrand, m.brand);
        QCOMPARE(s.mycarrier, QStringLiteral("NA"));
    }

    void thisMachineThroughTheBridge() {
        Layer l;
        // The layer goes into the bundle before platform() is called, so that AppState is built
        // with it.
        l.fp.bundle.device = &l.layer;
        AppState s(l.fp.platform());
        getdeviceinfo(s);
        QCOMPARE(s.myosversion, QSysInfo::prettyProductName());
        QVERIFY(!s.mydevice.isEmpty());
        QCOMPARE(s.mycarrier, QStringLiteral("NA"));
    }

    // The command gives the setting back as typed, and no value when it is not set. getmyinfo then
    // reduces +1 (555) 123-4567 to its last ten digits, 5551234567.
    void ownNumberFromTheSetting() {
        Layer l;
        QVERIFY(!l.layer.command(DeviceCommand::MyNumber).has_value());
        l.fp.settings.setValue("device/phonenumber", "+1 (555) 123-4567");
        QCOMPARE(l.layer.command(DeviceCommand::MyNumber),
                 std::optional<QString>("+1 (555) 123-4567"));
        l.fp.bundle.device = &l.layer;
        AppState s(l.fp.platform());
        getmyinfo(s);
        QCOMPARE(s.myphonenumber, QStringLiteral("5551234567"));
    }

    void commandsWithoutAnAnswer_data() {
        QTest::addColumn<qint32>("code");
        for (qint32 code :
             {999999980, 999999981, 999999982, 999999983, 999999984, 999999985, 999999986,
              999999987, 999999988, 999999989, 999999991, 999999995, 999999996, 999999997, 42})
            QTest::newRow(QByteArray::number(code).constData()) << code;
    }
    void commandsWithoutAnAnswer() {
        QFETCH(qint32, code);
        Layer l;
        QVERIFY(!l.layer.command(code).has_value());
        // A code without an answer must not take the wake lock as a side effect either.
        QCOMPARE(l.inhibitor.inhibits, 0);
    }

    // A desktop shares the share text through the clipboard.
    void shareGoesToTheClipboard() {
        Layer l;
        l.layer.setFiles(&l.fp.files);
        l.fp.bundle.device = &l.layer;
        // Known text goes in first, so a share that leaves the clipboard alone cannot pass on what
        // was there before.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        AppState s(l.fp.platform());
        s.sharefile = QStringLiteral("sharefile.txt");
        s.user = QStringLiteral("alice");
        shareozlet(s);
        const QString text = QString::fromUtf8(
            l.fp.files.read(FileStore::Root::AppStorage, QStringLiteral("sharefile.txt")));
        QVERIFY(text.contains(QStringLiteral("my user id is alice.")));
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    // The lock is taken at 0 and renewed at 30000, so it ends at 90000. At 89999 nothing has been
    // released, and one millisecond later the single release comes. No timer may be left running
    // after it.
    void wakeLockEndsAfterAMinute() {
        Layer l;
        l.layer.command(DeviceCommand::WakeLock);
        QCOMPARE(l.inhibitor.wakes, 1);
        QCOMPARE(l.inhibitor.inhibits, 1);
        QVERIFY(l.layer.wakeLockHeld());
        l.fp.clock.advance(30000);
        // A second call within the minute keeps the one inhibit and gives a full minute again.
        l.layer.command(DeviceCommand::WakeLock);
        QCOMPARE(l.inhibitor.wakes, 2);
        QCOMPARE(l.inhibitor.inhibits, 1);
        l.fp.clock.advance(59999);
        QCOMPARE(l.inhibitor.releases, 0);
        l.fp.clock.advance(1);
        QCOMPARE(l.inhibitor.releases, 1);
        QVERIFY(!l.layer.wakeLockHeld());
        QCOMPARE(l.fp.clock.activeCount(), 0);
    }

    // AudioInCall leaves the lock alone and AudioMedia ends it. The timer has to go with it, or
    // the minute running out would bring a second release.
    void wakeLockEndsWithTheCall() {
        Layer l;
        l.layer.command(DeviceCommand::AudioMedia); // nothing held: nothing to release
        QCOMPARE(l.inhibitor.releases, 0);
        l.layer.command(DeviceCommand::WakeLock);
        l.layer.command(DeviceCommand::AudioInCall);
        QVERIFY(l.layer.wakeLockHeld());
        l.layer.command(DeviceCommand::AudioMedia);
        QCOMPARE(l.inhibitor.releases, 1);
        QVERIFY(!l.layer.wakeLockHeld());
        QCOMPARE(l.fp.clock.activeCount(), 0);
        l.fp.clock.advance(60000);
        QCOMPARE(l.inhibitor.releases, 1);
    }

    // The inner scope destroys the layer while the clock and the inhibitor live on, so both can
    // still be read afterwards.
    void wakeLockReleasedWhenTheLayerGoes() {
        FakePlatform fp;
        CountingInhibitor inhibitor;
        {
            DesktopDeviceLayer layer(fp.clock, fp.settings, &inhibitor);
            layer.command(DeviceCommand::WakeLock);
        }
        QCOMPARE(inhibitor.releases, 1);
        QCOMPARE(fp.clock.activeCount(), 0);
    }

    // Keeping the screen awake and the wake lock share one inhibit, which goes when neither
    // wants it any more.
    void keepAwakeAndWakeLockShareTheInhibit() {
        Layer l;
        l.layer.keepScreenAwake(true);
        QVERIFY(l.layer.screenKeptAwake());
        QCOMPARE(l.inhibitor.inhibits, 1);
        // Keeping the screen awake takes the inhibit but does not wake the screen; the WakeLock
        // command does both.
        QCOMPARE(l.inhibitor.wakes, 0);
        l.layer.command(DeviceCommand::WakeLock);
        QCOMPARE(l.inhibitor.inhibits, 1);
        l.layer.command(DeviceCommand::AudioMedia); // the wake lock goes, the screen stays awake
        QCOMPARE(l.inhibitor.releases, 0);
        l.layer.keepScreenAwake(false);
        QCOMPARE(l.inhibitor.releases, 1);
        // A repeated false has nothing left to give back, so the count stays at 1.
        l.layer.keepScreenAwake(false);
        QCOMPARE(l.inhibitor.releases, 1);

        // The wake lock outlives a keep-awake that ends first.
        l.layer.command(DeviceCommand::WakeLock);
        l.layer.keepScreenAwake(true);
        l.layer.keepScreenAwake(false);
        // The counts run on from the first half: the wake lock took the second inhibit, and the
        // keep-awake joined it without a third.
        QCOMPARE(l.inhibitor.inhibits, 2);
        QCOMPARE(l.inhibitor.releases, 1);
        // The clock has not moved since the lock was taken, so one full period ends it.
        l.fp.clock.advance(DesktopDeviceLayer::WakeLockMs);
        QCOMPARE(l.inhibitor.releases, 2);
    }

    void keptAwakeReleasedWhenTheLayerGoes() {
        FakePlatform fp;
        CountingInhibitor inhibitor;
        {
            DesktopDeviceLayer layer(fp.clock, fp.settings, &inhibitor);
            layer.keepScreenAwake(true);
        }
        QCOMPARE(inhibitor.inhibits, 1);
        QCOMPARE(inhibitor.releases, 1);
    }

    void frontAndBack() {
        Layer l;
        QWidget window;
        window.resize(200, 300);
        window.show();
        // The window must be on screen before it is minimised. The window system answers in its
        // own time, hence the QTRY checks that follow.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        l.layer.setWindow(&window);
        l.layer.command(DeviceCommand::SendToBack);
        QTRY_VERIFY(window.isMinimized());
        l.layer.command(DeviceCommand::BringToFront);
        QTRY_VERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());
    }

    void interfacesAreListed() {
        Layer l;
        const auto all = l.layer.interfaceAddresses();
        QVERIFY(all.has_value());
        bool loopback = false;
        // Looks through the interfaces for the loopback address rather than for a name, as the
        // loopback interface is named differently from system to system.
        for (const QStringList& addresses : *all)
            loopback = loopback || addresses.contains(QStringLiteral("127.0.0.1"));
        QVERIFY(loopback);
    }

    void desktopPermissionsAreGranted() {
        DesktopPermissions p;
        p.initialise();
        for (Permission each : {Permission::Camera, Permission::Microphone, Permission::Contacts,
                                Permission::Storage, Permission::Phone, Permission::Location})
            QCOMPARE(p.state(each), PermissionState::Granted);
        // Written by the callback through a reference, so it must stay in scope until the answer
        // has arrived.
        std::optional<std::pair<Permission, bool>> answer;
        p.request(Permission::Location, [&answer](Permission which, bool granted) {
            answer = std::make_pair(which, granted);
        });
        QVERIFY(!answer); // later, not inside the request
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(answer->first, Permission::Location);
        QVERIFY(answer->second);
    }

    void cameraPositions() {
        QCOMPARE(DesktopCameraList::positionText(QCameraDevice::FrontFace), "FRONT");
        QCOMPARE(DesktopCameraList::positionText(QCameraDevice::BackFace), "BACK");
        const QString unknown = DesktopCameraList::positionText(QCameraDevice::UnspecifiedPosition);
        // As with the connection text, an unspecified position must be an empty string and not a
        // null one, which the comparison alone would let through.
        QVERIFY(!unknown.isNull());
        QCOMPARE(unknown, "");
    }

    void cameraModesAreKept() {
        DesktopCameraList cameras;
        const CaptureMode wifi{288, 420, 20, 80, 0};
        cameras.setCaptureMode("cam0", wifi);
        QCOMPARE(cameras.captureMode("cam0"), wifi);
        // The size is the first two values of the stored mode, 288 by 420, and is available
        // although no capture was started.
        QCOMPARE(cameras.currentSize("cam0"), QSize(288, 420));
    }
};

QTEST_MAIN(DesktopDeviceLayerTest)
#include "desktop_device_layer_test.moc"
