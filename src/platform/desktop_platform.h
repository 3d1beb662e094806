#pragma once

#include <QNetworkAccessManager>
#include <memory>

#include "platform/dbus_notifier.h"
#include "platform/desktop_device_layer.h"
#include "platform/desktop_launcher.h"
#include "platform/desktop_media_picker.h"
#include "platform/desktop_permissions.h"
#include "platform/desktop_process.h"
#include "platform/device_makers.h"
#include "platform/disk_file_store.h"
#include "platform/ini_settings.h"
#include "platform/keychain_keystore.h"
#include "platform/platform.h"
#include "platform/push.h"
#include "platform/qt_timers.h"
#include "platform/synthetic_camera.h"
#include "platform/synthetic_microphone.h"
#include "platform/system_clock.h"
#include "platform/vcard_phone_book.h"

namespace ozlet {

// The desktop's services, owned together for the life of the app. To add one: a member here
// and one line in the constructor that puts it into the bundle.
class DesktopPlatform {
public:
    DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    Platform& platform() { return m_platform; }

    SystemClock clock;
    QtTimers timers;
    DiskFileStore files;
    IniSettings settings;
    DesktopProcess process;
    QNetworkAccessManager network;
    // The start-up routine calls keystore.prepare() before it reads the saved login.
    KeychainKeyStore keystore;
    NoPush push;
    DesktopDeviceLayer device;
    DBusNotifier notifier;
    DesktopPermissions permissions;
    LazyCameraList cameras;
    DesktopLauncher launcher;
    LazyPosition position;
    DesktopMediaPicker picker;
    LazyMicrophone microphone;
    LazyAudioOut audio;
    // Picked by the settings "device/microphone" ("sine:440", "wav:<file>", "silence",
    // "nothing", "none", "refused") and "device/camera" ("synthetic") in place of the hardware.
    std::unique_ptr<SyntheticMicrophone> syntheticMicrophone;
    std::unique_ptr<SyntheticCameraList> syntheticCameras;
    VCardPhoneBook phonebook;

private:
    Platform m_platform;
};

} // namespace ozlet
