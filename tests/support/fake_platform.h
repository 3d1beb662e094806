#pragma once

#include <QHash>
#include <QList>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include "fake_alerts.h"
#include "fake_device.h"
#include "fake_launcher.h"
#include "fake_media_picker.h"
#include "fake_phone_book.h"
#include "fake_position.h"
#include "fake_push.h"
#include "manual_clock.h"
#include "platform/disk_file_store.h"
#include "platform/ini_settings.h"
#include "platform/platform.h"
#include "platform/synthetic_microphone.h"
#include "recording_audio_out.h"

namespace ozlet {

// Settings over a private INI file; base URL overrides are set by the test instead of the
// environment (an environment override still counts when the test sets none).
class FakeSettings : public Settings {
public:
    explicit FakeSettings(const QString& iniPath) : m_ini(iniPath) {}

    void setHost(Role role, const QString& host, int port, int securePort);
    void setBaseOverride(const QString& field, const QString& url) { m_bases.insert(field, url); }

    QString host(Role role) const override { return m_ini.host(role); }
    int httpPort(Role role) const override { return m_ini.httpPort(role); }
    int httpsPort(Role role) const override { return m_ini.httpsPort(role); }
    QString baseOverride(const QString& field) const override;
    QString value(const QString& key, const QString& fallback = QString()) const override {
        return m_ini.value(key, fallback);
    }
    void setValue(const QString& key, const QString& value) override { m_ini.setValue(key, value); }

private:
    IniSettings m_ini;
    QHash<QString, QString> m_bases;
};

// Records quit requests instead of ending the test.
class RecordingProcess : public AppProcess {
public:
    void quit(int code) override { quitCodes.append(code); }
    QList<int> quitCodes;
};

// The platform for tests: manual time, files in a temporary folder, private settings, alerts
// recorded. To add a fake: a member here and one line in the constructor that puts it into the
// bundle.
struct FakePlatform {
    FakePlatform();
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    Platform& platform() { return bundle; }

    ManualClock clock; // also the timers
    QTemporaryDir dir;
    DiskFileStore files;
    FakeSettings settings;
    RecordingProcess process;
    QNetworkAccessManager network;
    FakeKeyStore keystore;
    FakePush push;
    FakeDeviceLayer device;
    FakeNotifier notifier;
    FakePermissions permissions;
    FakeCameraList cameras;
    FakeLauncher launcher;
    FakePosition position;
    FakePhoneBook phonebook;
    FakeAlerts alerts;
    FakeMediaPicker picker;
    SyntheticMicrophone microphone{clock}; // a 440 Hz sine until the test picks another
    RecordingAudioOut audio;
    Platform bundle;
};

} // namespace ozlet
