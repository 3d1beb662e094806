/*
 * Points the Platform bundle at the fake members of the same FakePlatform, so the bundle holds
 * good only while that object lives and nothing may copy it.
 */
#include "fake_platform.h"

namespace ozlet {

void FakeSettings::setHost(Role role, const QString& host, int port, int securePort) {
    // Indexed by the role's numeric value, so the list must keep the order of the Role
    // enumerators.
    static const char* const groups[] = {"web", "activity", "status", "media"};
    const QString group = QLatin1String(groups[int(role)]);
    m_ini.setValue(group + QLatin1String("/host"), host);
    m_ini.setValue(group + QLatin1String("/port"), QString::number(port));
    m_ini.setValue(group + QLatin1String("/secureport"), QString::number(securePort));
}

QString FakeSettings::baseOverride(const QString& field) const {
    // Looked up by presence, so even an empty override set by the test hides the one from m_ini.
    const auto it = m_bases.constFind(field);
    return it != m_bases.constEnd() ? *it : m_ini.baseOverride(field);
}

FakePlatform::FakePlatform()
    : files(dir.path() + QLatin1String("/storage")),
      settings(dir.path() + QLatin1String("/config/ozlet.ini")) {
    bundle.clock = &clock;
    // Time and timers come from one clock, which the cameras share.
    bundle.timers = &clock;
    bundle.files = &files;
    bundle.settings = &settings;
    bundle.network = &network;
    bundle.process = &process;
    bundle.keystore = &keystore;
    bundle.push = &push;
    bundle.device = &device;
    bundle.notifier = &notifier;
    bundle.permissions = &permissions;
    bundle.cameras = &cameras;
    bundle.launcher = &launcher;
    bundle.position = &position;
    bundle.phonebook = &phonebook;
    bundle.alerts = &alerts;
    bundle.picker = &picker;
    bundle.microphone = &microphone;
    bundle.audio = &audio;
    cameras.timers = &clock;
}

} // namespace ozlet
