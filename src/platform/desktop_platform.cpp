/*
 * Wires the desktop implementations into one table of pointers that the rest of the program uses.
 * The table points to members of this object, so it must not be used after the object is gone.
 */
#include "platform/desktop_platform.h"

#include <QStandardPaths>

namespace ozlet {

namespace {

// The fallback key file sits in the config folder, apart from the data it protects.
QString keyFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QLatin1String("/keys");
}

} // namespace

// The device layer keeps a reference to the timers and may stop one in its destructor, so timers
// must outlive device.
DesktopPlatform::DesktopPlatform()
    : keystore(keyFolder()), device(timers, settings), phonebook(settings) {
    device.setFiles(&files);
    m_platform.clock = &clock;
    m_platform.timers = &timers;
    m_platform.files = &files;
    m_platform.settings = &settings;
    m_platform.network = &network;
    m_platform.process = &process;
    m_platform.keystore = &keystore;
    m_platform.push = &push;
    m_platform.device = &device;
    m_platform.notifier = &notifier;
    m_platform.permissions = &permissions;
    m_platform.cameras = &cameras;
    m_platform.launcher = &launcher;
    m_platform.position = &position;
    m_platform.picker = &picker;
    m_platform.microphone = &microphone;
    m_platform.audio = &audio;

    const QString mic = settings.value(QStringLiteral("device/microphone"));
    if (!mic.isEmpty()) {
        syntheticMicrophone = std::make_unique<SyntheticMicrophone>(timers);
        // A setting that configure() rejects drops the synthetic microphone again, and the table
        // keeps the real one set above.
        if (syntheticMicrophone->configure(mic))
            m_platform.microphone = syntheticMicrophone.get();
        else
            syntheticMicrophone.reset();
    }
    // Only this exact value switches to synthetic cameras; any other leaves the real list in
    // place.
    if (settings.value(QStringLiteral("device/camera")) == QLatin1String("synthetic")) {
        syntheticCameras = std::make_unique<SyntheticCameraList>(timers);
        m_platform.cameras = syntheticCameras.get();
    }
    m_platform.phonebook = &phonebook;
}

} // namespace ozlet
