#pragma once

#include <memory>

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/camera.h"
#include "platform/device_layer.h"
#include "platform/notifier.h"
#include "platform/permissions.h"
#include "platform/synthetic_camera.h"

namespace ozlet {

// A device layer the test scripts: it records every command and answers what the test set
// (nothing by default); it keeps whether the screen is kept awake and every switch of it.
class FakeDeviceLayer : public DeviceLayer {
public:
    QList<qint32> commands;
    QHash<qint32, QString> answers;
    std::optional<InterfaceAddresses> interfaces = InterfaceAddresses{};
    bool screenAwake = false;
    QList<bool> keepAwakeSwitches;

    std::optional<QString> command(qint32 code) override;
    std::optional<InterfaceAddresses> interfaceAddresses() const override { return interfaces; }
    void keepScreenAwake(bool on) override {
        screenAwake = on;
        keepAwakeSwitches.append(on);
    }

    int count(qint32 code) const { return int(commands.count(code)); }
};

// Records posts and cancels and keeps what would be on screen, one per kind.
class FakeNotifier : public Notifier {
public:
    bool available = true;
    QList<Notification> posts;
    QStringList cancels; // kinds, "*" for cancel-all
    QMap<QString, Notification> shown;

    bool obtain() override { return available; }
    void post(const Notification& n) override;
    void cancel(const QString& kind) override;
    void cancelAll() override;
};

// Every permission granted unless the test denies it. Requests wait until answer().
class FakePermissions : public Permissions {
public:
    QHash<Permission, PermissionState> states;
    QList<Permission> requests;
    int initialised = 0;

    void deny(Permission p) { states.insert(p, PermissionState::Denied); }
    void grant(Permission p) { states.insert(p, PermissionState::Granted); }

    void initialise() override { ++initialised; }
    PermissionState state(Permission p) const override {
        return states.value(p, PermissionState::Granted);
    }
    void request(Permission p, Answered answered) override;

    bool waiting() const { return bool(m_answered); }
    // Answers the outstanding request; false when none is outstanding.
    bool answer(bool granted);

private:
    std::optional<Permission> m_asked;
    Answered m_answered;
};

// Cameras the test lists, each with a size; records the modes set.
class FakeCameraList : public CameraList {
public:
    QList<CameraDevice> devices;
    QString defaultId; // "" means the first listed camera, if any
    QHash<QString, QSize> sizes;
    QHash<QString, CaptureMode> modes;

    void add(const QString& id, const QString& position, QSize size = QSize(640, 480));

    QList<CameraDevice> cameras() const override { return devices; }
    QString defaultCamera() const override;
    QSize currentSize(const QString& id) const override;
    void setCaptureMode(const QString& id, const CaptureMode& mode) override;
    CaptureMode captureMode(const QString& id) const override { return modes.value(id); }
    // Numbered frames (platform/synthetic_camera.h) at the camera's size and rate, once
    // timers are given.
    quint32 watchFrames(const QString& id, CameraFrameHandler onFrame) override;
    void unwatchFrames(quint32 handle) override;

    Timers* timers = nullptr;
    // The cameras whose frames were asked for, in order.
    QStringList watched;

private:
    std::unique_ptr<SyntheticFrames> m_frames;
};

} // namespace ozlet
