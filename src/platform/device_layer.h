#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ozlet {

// The numbered commands of the native device layer. The numbers not listed are unused.
struct DeviceCommand {
    static constexpr qint32 ScreenCaptureOff = 999999980;
    static constexpr qint32 ExclusiveMic = 999999981;
    static constexpr qint32 ExclusiveCam = 999999982;
    static constexpr qint32 AudioMedia = 999999985;
    static constexpr qint32 ShortVibrate = 999999986;
    static constexpr qint32 ShareText = 999999987;
    static constexpr qint32 AudioInCall = 999999988;
    static constexpr qint32 Vibrate = 999999989;
    static constexpr qint32 WakeLock = 999999990;
    static constexpr qint32 BringToFront = 999999992;
    static constexpr qint32 SendToBack = 999999993;
    static constexpr qint32 ConnectionType = 999999994;
    static constexpr qint32 ScheduleRestart = 999999995;
    static constexpr qint32 RemoveRestart = 999999996;
    static constexpr qint32 AddContact = 999999997;
    static constexpr qint32 DeviceInfo = 999999998;
    static constexpr qint32 MyNumber = 999999999;
};

// The native device layer beside the app. Every command is answered at once, on the caller's
// thread, and never blocks for long.
class DeviceLayer {
public:
    // The address texts of every network interface, active or not: one list per interface, in
    // the platform's order.
    using InterfaceAddresses = QList<QStringList>;

    virtual ~DeviceLayer() = default;
    // The command's answer text, or none.
    virtual std::optional<QString> command(qint32 code) = 0;
    // None when the interfaces cannot be listed.
    virtual std::optional<InterfaceAddresses> interfaceAddresses() const = 0;
    // Keeps the screen from dimming and sleeping (on) until it may again (off). A layer
    // without a screen of its own does nothing.
    virtual void keepScreenAwake(bool on) { (void)on; }
};

} // namespace ozlet
