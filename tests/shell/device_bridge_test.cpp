#include <QTest>
#include <functional>

#include "platform/device_layer.h"
#include "screens/about_panel.h"
#include "shell/app_state.h"
#include "shell/device_bridge.h"
#include "shell/shell_start.h"
#include "support/fake_platform.h"
#include "ui/label.h"

using namespace ozlet;

using Interfaces = std::optional<DeviceLayer::InterfaceAddresses>;
using Op = std::function<void(AppState&)>;
Q_DECLARE_METATYPE(Interfaces)
Q_DECLARE_METATYPE(Op)

namespace {

constexpr qint32 kScreenCapture = 999999980;
constexpr qint32 kMedia = 999999985;
constexpr qint32 kShortVibrate = 999999986;
constexpr qint32 kInCall = 999999988;
constexpr qint32 kVibrate = 999999989;
constexpr qint32 kWakeLock = 999999990;
constexpr qint32 kFront = 999999992;
constexpr qint32 kConnection = 999999994;
constexpr qint32 kDeviceInfo = 999999998;
constexpr qint32 kMyNumber = 999999999;

QString deviceFields(const AppState& s) {
    return QStringList{s.myosversion, s.mydevice, s.mymanufacturer, s.mybrand, s.mycarrier}.join(
        QLatin1Char('|'));
}

} // namespace

class DeviceBridgeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void findsTheLastLanAddress_data() {
        QTest::addColumn<Interfaces>("interfaces");
        QTest::addColumn<QString>("expected");
        using L = DeviceLayer::InterfaceAddresses;
        QTest::newRow("loopback, private, home network")
            << Interfaces(L{{"127.0.0.1"}, {"10.0.0.5"}, {"192.168.1.20"}}) << "192.168.1.20";
        QTest::newRow("loopback and IPv6 only")
            << Interfaces(L{{"127.0.0.1", "::1"}, {"fe80::1c2:3ff:fe4:5"}}) << "0.0.0.0";
        QTest::newRow("0.10.0.1 is skipped")
            << Interfaces(L{{"10.0.0.5", "0.10.0.1"}}) << "10.0.0.5";
        QTest::newRow("last address of an interface wins")
            << Interfaces(L{{"172.16.0.2", "10.1.1.1"}, {}}) << "10.1.1.1";
        QTest::newRow("IPv4-mapped IPv6 is not IPv4")
            << Interfaces(L{{"10.0.0.5", "::ffff:192.168.9.9"}}) << "10.0.0.5";
        QTest::newRow("three parts") << Interfaces(L{{"10.0.1"}}) << "0.0.0.0";
        QTest::newRow("any 127 address")
            << Interfaces(L{{"10.0.0.5"}, {"127.1.2.3"}}) << "10.0.0.5";
        QTest::newRow("no interfaces") << Interfaces(L{}) << "0.0.0.0";
        QTest::newRow("listing fails") << Interfaces() << "0.0.0.0";
    }
    void findsTheLastLanAddress() {
        QFETCH(Interfaces, interfaces);
        QFETCH(QString, expected);
        FakePlatform fp;
        fp.device.interfaces = interfaces;
        AppState s(fp.platform());
        QCOMPARE(findIPAddress(s), expected);
        QCOMPARE(findIPAddress(interfaces), expected);
    }

    void noDeviceLayerAtAll() {
        FakePlatform fp;
        fp.bundle.device = nullptr;
        AppState s(fp.platform());
        QCOMPARE(findIPAddress(s), QStringLiteral("0.0.0.0"));
        const QString type = getconnectiontype(s);
        QVERIFY(!type.isNull());
        QCOMPARE(type, QStringLiteral(""));
        getmyinfo(s);
        QCOMPARE(s.myphonenumber, QString());
        QCOMPARE(deviceFields(s), QStringLiteral("||||"));
    }

    void connectionType_data() {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no answer counts as connected") << false << ""
                                                       << "";
        QTest::newRow("Wi-Fi") << true << "WiFi"
                               << "WiFi";
        QTest::newRow("offline") << true << "unknown"
                                 << "unknown";
        QTest::newRow("mobile") << true << "MOBILE"
                                << "MOBILE";
    }
    void connectionType() {
        QFETCH(bool, answered);
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        FakePlatform fp;
        if (answered)
            fp.device.answers.insert(kConnection, answer);
        AppState s(fp.platform());
        const QString type = getconnectiontype(s);
        QVERIFY(!type.isNull());
        QCOMPARE(type, expected);
        QCOMPARE(fp.device.commands, QList<qint32>{kConnection});
    }

    void deviceInfo_data() {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        const QString before = QStringLiteral("os0|dev0|man0|br0|car0");
        QTest::newRow("two elements: the last counts, empty carrier is NA")
            << true
            << "<info><device OS=\"9\" DEVICE=\"A1\" MANUFACTURER=\"Acme\" BRAND=\"acme\" "
               "CARRIER=\"Tel\"/><device OS=\"10\" DEVICE=\"B2\" MANUFACTURER=\"Bolt\" "
               "BRAND=\"bolt\" CARRIER=\"\"/></info>"
            << "10|B2|Bolt|bolt|NA";
        QTest::newRow("missing attributes give empty texts")
            << true << "<info><device OS=\"11\"/></info>"
            << "11||||NA";
        QTest::newRow("escaped values")
            << true
            << "<info><device OS=\"1 &amp; 2\" DEVICE=\"&lt;x&gt;\" MANUFACTURER=\"a&quot;b\" "
               "BRAND=\"b\" CARRIER=\"c\"/></info>"
            << "1 & 2|<x>|a\"b|b|c";
        QTest::newRow("malformed XML changes nothing")
            << true << "<info><device OS=\"10\" DEVICE=\"B2\"></info>" << before;
        QTest::newRow("not XML") << true << "garbage <<" << before;
        QTest::newRow("no device element") << true << "<info><other OS=\"1\"/></info>" << before;
        QTest::newRow("empty answer") << true << "" << before;
        QTest::newRow("no answer") << false << "" << before;
    }
    void deviceInfo() {
        QFETCH(bool, answered);
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        FakePlatform fp;
        if (answered)
            fp.device.answers.insert(kDeviceInfo, answer);
        AppState s(fp.platform());
        s.myosversion = QStringLiteral("os0");
        s.mydevice = QStringLiteral("dev0");
        s.mymanufacturer = QStringLiteral("man0");
        s.mybrand = QStringLiteral("br0");
        s.mycarrier = QStringLiteral("car0");
        getdeviceinfo(s);
        QCOMPARE(deviceFields(s), expected);
        QCOMPARE(fp.device.commands, QList<qint32>{kDeviceInfo});
    }

    // An answer cut off anywhere before its end changes nothing.
    void cutDeviceInfoChangesNothing() {
        const QString whole = QStringLiteral(
            "<info><device OS=\"9\" DEVICE=\"A1\" MANUFACTURER=\"Acme\" BRAND=\"acme\" "
            "CARRIER=\"Tel\"/><device OS=\"10\" DEVICE=\"B2\" MANUFACTURER=\"Bolt\" "
            "BRAND=\"bolt\" CARRIER=\"\"/></info>");
        FakePlatform fp;
        AppState s(fp.platform());
        const QString before = QStringLiteral("os0|dev0|man0|br0|car0");
        for (qsizetype n = 0; n < whole.size(); ++n) {
            s.myosversion = QStringLiteral("os0");
            s.mydevice = QStringLiteral("dev0");
            s.mymanufacturer = QStringLiteral("man0");
            s.mybrand = QStringLiteral("br0");
            s.mycarrier = QStringLiteral("car0");
            gotdeviceinfo(s, whole.left(n));
            QVERIFY2(deviceFields(s) == before, qPrintable(whole.left(n)));
        }
        gotdeviceinfo(s, whole);
        QCOMPARE(deviceFields(s), QStringLiteral("10|B2|Bolt|bolt|NA"));
    }

    void ownNumber_data() {
        QTest::addColumn<QString>("file"); // null: no "mfile.txt"
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("device answer, leading 1 dropped")
            << QString() << true << "+1 (555) 123-4567"
            << "5551234567";
        QTest::newRow("answer beats the file") << "+44 1632 960000" << true << "1-800-555-0199"
                                               << "8005550199";
        QTest::newRow("00 keeps its zeros") << QString() << true << "0044 20 7946 0958"
                                            << "00442079460958";
        QTest::newRow("no answer: the raw file text stays") << "+1 (555) 987-6543\n"
                                                            << false << ""
                                                            << "+1 (555) 987-6543\n";
        QTest::newRow("neither") << QString() << false << ""
                                 << "kept";
    }
    void ownNumber() {
        QFETCH(QString, file);
        QFETCH(bool, answered);
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        FakePlatform fp;
        if (!file.isNull())
            QVERIFY(fp.files.write(FileStore::Root::ExternalApp, "mfile.txt", file.toUtf8()));
        if (answered)
            fp.device.answers.insert(kMyNumber, answer);
        AppState s(fp.platform());
        setShellStartValues(s);
        s.myphonenumber = QStringLiteral("kept");
        getmyinfo(s);
        QCOMPARE(s.myphonenumber, expected);
        // The device data follow the number.
        QCOMPARE(fp.device.commands, (QList<qint32>{kMyNumber, kDeviceInfo}));
    }

    void commands_data() {
        QTest::addColumn<Op>("op");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QList<qint32>>("expected");
        QTest::newRow("screen capture off")
            << Op(turnoffscreencapture) << true << QList<qint32>{kScreenCapture};
        QTest::newRow("vibrate") << Op([](AppState& s) { vibratedevice(s); }) << true
                                 << QList<qint32>{kVibrate};
        QTest::newRow("short vibrate") << Op([](AppState& s) { shortvibratedevice(s, 50); }) << true
                                       << QList<qint32>{kShortVibrate};
        QTest::newRow("audio for a call")
            << Op([](AppState& s) { setaudio(s); }) << true << QList<qint32>{kInCall};
        QTest::newRow("audio for media")
            << Op([](AppState& s) { setaudio(s, QStringLiteral("MEDIA")); }) << true
            << QList<qint32>{kMedia};
        QTest::newRow("audio, lower-case incall is media")
            << Op([](AppState& s) { setaudio(s, QStringLiteral("incall")); }) << true
            << QList<qint32>{kMedia};
        QTest::newRow("wake lock") << Op(getwakelock) << true << QList<qint32>{kWakeLock};
        QTest::newRow("wake up in front") << Op(wakeupdevice) << true << QList<qint32>{kWakeLock};
        QTest::newRow("wake up in the background")
            << Op(wakeupdevice) << false << QList<qint32>{kWakeLock, kFront};
        QTest::newRow("bring to front") << Op(bringtofront) << true << QList<qint32>{kFront};
    }
    void commands() {
        QFETCH(Op, op);
        QFETCH(bool, active);
        QFETCH(QList<qint32>, expected);
        FakePlatform fp;
        AppState s(fp.platform());
        s.active = active;
        op(s);
        QCOMPARE(fp.device.commands, expected);
    }

    void newerNotificationOfAKindReplacesTheOlder() {
        FakePlatform fp;
        AppState s(fp.platform());
        doNotification(s, "New message", "Ann", "hello", false, "info");
        doNotification(s, "New message", "Bob", "hi there", false, "info");
        QCOMPARE(fp.notifier.shown.size(), 1);
        const Notification n = fp.notifier.shown.value("info");
        QCOMPARE(n.title, QStringLiteral("Bob"));
        QCOMPARE(n.body, QStringLiteral("hi there"));
        QCOMPARE(n.icon, QStringLiteral("info"));
        QCOMPARE(n.number, 1);
        QVERIFY(n.autoCancel);
        QVERIFY(n.sound);
        QVERIFY(fp.device.commands.isEmpty());
    }

    void notificationKinds_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("autoCancel");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<int>("number");
        QTest::newRow("message") << "message"
                                 << "message" << false << false << 0;
        QTest::newRow("alert") << "alert"
                               << "alert" << true << true << 1;
        QTest::newRow("error") << "error"
                               << "error" << true << true << 1;
        QTest::newRow("flag") << "flag"
                              << "flag" << true << true << 1;
        QTest::newRow("document") << "document"
                                  << "document" << true << true << 1;
        QTest::newRow("other kind keeps the info icon") << "misc"
                                                        << "info" << true << true << 1;
    }
    void notificationKinds() {
        QFETCH(QString, kind);
        QFETCH(QString, icon);
        QFETCH(bool, autoCancel);
        QFETCH(bool, sound);
        QFETCH(int, number);
        FakePlatform fp;
        AppState s(fp.platform());
        doNotification(s, "Ozlet by Quomar\u00ae", "Ozlet by Quomar\u00ae",
                       "Secure text, images, voice and video", kind == "message", kind);
        QCOMPARE(fp.notifier.posts.size(), 1);
        const Notification n = fp.notifier.posts.first();
        QCOMPARE(n.kind, kind);
        QCOMPARE(n.icon, icon);
        QCOMPARE(n.autoCancel, autoCancel);
        QCOMPARE(n.sound, sound);
        QCOMPARE(n.number, number);
        QCOMPARE(n.ongoing, kind == "message");
    }

    void notificationWithVibration() {
        FakePlatform fp;
        AppState s(fp.platform());
        doNotification(s, "t", "t", "b", false, "alert", true);
        QVERIFY(fp.notifier.shown.value("alert").vibrate);
        QCOMPARE(fp.device.commands, QList<qint32>{kVibrate});
    }

    void withoutNotificationServiceNothingHappens() {
        FakePlatform fp;
        fp.notifier.available = false;
        AppState s(fp.platform());
        doNotification(s, "t", "t", "b", false, "alert", true);
        removenotifications(s);
        QVERIFY(fp.notifier.posts.isEmpty());
        QVERIFY(fp.device.commands.isEmpty());

        fp.bundle.notifier = nullptr;
        doNotification(s, "t", "t", "b", false, "alert", true);
        removenotifications(s);
        cancelAllNotifications(s);
        QVERIFY(fp.device.commands.isEmpty());
    }

    void removeKeepsMessageAndFlag() {
        FakePlatform fp;
        AppState s(fp.platform());
        for (const char* kind : {"message", "info", "alert", "error", "flag", "document"})
            doNotification(s, "t", "t", "b", false, kind);
        removenotifications(s);
        QCOMPARE(fp.notifier.shown.keys(), (QStringList{"flag", "message"}));
        cancelAllNotifications(s);
        QVERIFY(fp.notifier.shown.isEmpty());
    }

    void networkFiguresOnTheAboutScreen() {
        FakePlatform fp;
        AppState s(fp.platform());
        AboutPanel about;
        s.aboutTab = &about;
        s.localIP = QStringLiteral("192.168.1.20");
        s.externalIP = QStringLiteral("203.0.113.7");
        s.localPort = 34567;
        updateNetworkInfo(s);
        QCOMPARE(about.findChild<ui::Label*>("internalIP")->text(), s.localIP);
        QCOMPARE(about.findChild<ui::Label*>("externalIP")->text(), s.externalIP);
        QCOMPARE(about.findChild<ui::Label*>("internalPort")->text(), QStringLiteral("34567"));
    }

    void playbackModeFromSharedFiles_data() {
        QTest::addColumn<QString>("own");       // "btAfile.txt"; null: missing
        QTest::addColumn<QString>("companion"); // "btfile.txt"; null: missing
        QTest::addColumn<int>("expected");
        const int unchanged = int(PlaybackMode::Unchanged);
        const int voice = int(PlaybackMode::Voice);
        const int media = int(PlaybackMode::Media);
        QTest::newRow("no own file") << QString() << "x" << unchanged;
        QTest::newRow("own file not ON") << "OFF"
                                         << "x" << voice;
        QTest::newRow("ON with a line break is not ON") << "ON\n"
                                                        << "x" << voice;
        QTest::newRow("ON, no companion file") << "ON" << QString() << voice;
        QTest::newRow("ON, companion OFF") << "ON"
                                           << "OFF" << voice;
        QTest::newRow("ON, companion other") << "ON"
                                             << "CONNECTED" << media;
        QTest::newRow("ON, companion empty") << "ON"
                                             << "" << media;
    }
    void playbackModeFromSharedFiles() {
        QFETCH(QString, own);
        QFETCH(QString, companion);
        QFETCH(int, expected);
        FakePlatform fp;
        if (!own.isNull())
            QVERIFY(fp.files.write(FileStore::Root::ExternalApp, "btAfile.txt", own.toUtf8()));
        if (!companion.isNull())
            QVERIFY(fp.files.write(FileStore::Root::ExternalCompanion, "btfile.txt",
                                   companion.toUtf8()));
        AppState s(fp.platform());
        setShellStartValues(s);
        QCOMPARE(int(playbackModeFromFiles(s)), expected);
    }
};

QTEST_MAIN(DeviceBridgeTest)
#include "device_bridge_test.moc"
