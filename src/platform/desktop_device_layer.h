#pragma once

#include <QDBusConnection>
#include <QNetworkInformation>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/device_layer.h"
#include "platform/platform.h"

namespace ozlet {

// Keeps the screen from blanking while the app holds its wake lock.
class ScreenInhibitor {
public:
    virtual ~ScreenInhibitor() = default;
    // Wakes a blanked screen.
    virtual void wake() = 0;
    virtual void inhibit() = 0;
    virtual void release() = 0;
};

// org.freedesktop.ScreenSaver over the session bus; does nothing without one. A release that
// comes before the inhibit's cookie returns the cookie as soon as it arrives.
class DBusScreenInhibitor : public QObject, public ScreenInhibitor {
    Q_OBJECT
public:
    explicit DBusScreenInhibitor(const QDBusConnection& bus = QDBusConnection::sessionBus());

    void wake() override;
    void inhibit() override;
    void release() override;

    bool holding() const { return m_cookie != 0; }

private:
    void uninhibit(uint cookie);

    QDBusConnection m_bus;
    bool m_wanted = false;
    bool m_inFlight = false;
    uint m_cookie = 0;
};

// The desktop's answers to the numbered device commands: the connection type from
// QNetworkInformation, the device description from QSysInfo and the machine's DMI data, front
// and back as raise and minimise of the window, the wake lock as a screensaver inhibit, the
// own number from the setting "device/phonenumber", keeping the screen awake as a screensaver
// inhibit as well (one inhibit while either wants it), the share command as a copy of the share
// text "sharefile.txt" to the clipboard. A desktop cannot vibrate, block screen
// capture, route audio or hand out devices exclusively: those commands do nothing.
class DesktopDeviceLayer : public DeviceLayer {
public:
    // The wake lock ends by itself after this long, or at the next media audio route.
    static constexpr int WakeLockMs = 60000;

    // A null inhibitor means the session bus's screensaver.
    DesktopDeviceLayer(Timers& timers, Settings& settings, ScreenInhibitor* inhibitor = nullptr);
    ~DesktopDeviceLayer() override;

    // The window to raise and minimise; without one, the first visible top-level window.
    void setWindow(QWidget* window) { m_window = window; }
    // Where the share text lies; without it the share command does nothing.
    void setFiles(FileStore* files) { m_files = files; }

    std::optional<QString> command(qint32 code) override;
    std::optional<InterfaceAddresses> interfaceAddresses() const override;
    void keepScreenAwake(bool on) override;

    bool wakeLockHeld() const { return m_wakeLock; }
    bool screenKeptAwake() const { return m_keepAwake; }

    // The connection-type text: "" without a backend or while it cannot tell, "unknown" when
    // offline, "WiFi", else the kind of medium.
    static QString connectionTypeText(bool haveBackend, QNetworkInformation::Reachability reach,
                                      QNetworkInformation::TransportMedium medium);
    struct MachineInfo {
        QString os, device, manufacturer, brand, carrier;
    };
    // This machine as the DeviceInfo answer describes it.
    static MachineInfo thisMachine();
    static QString deviceInfoXml(const MachineInfo& info);

private:
    QString connectionType();
    void shareText();
    QWidget* window() const;
    void takeWakeLock();
    void releaseWakeLock();
    // Inhibits the screensaver while the wake lock or the keep-awake wants it, else lets it go.
    void holdScreen();

    Timers& m_timers;
    Settings& m_settings;
    std::unique_ptr<DBusScreenInhibitor> m_ownInhibitor;
    ScreenInhibitor* m_inhibitor = nullptr;
    QPointer<QWidget> m_window;
    FileStore* m_files = nullptr;
    bool m_wakeLock = false;
    bool m_keepAwake = false;
    bool m_inhibiting = false;
    quint32 m_wakeTimer = 0;
    bool m_backendTried = false;
};

} // namespace ozlet
