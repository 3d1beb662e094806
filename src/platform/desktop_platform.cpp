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

DesktopPlatform::DesktopPlatform() : keystore(keyFolder()) {
    m_platform.clock = &clock;
    m_platform.timers = &timers;
    m_platform.files = &files;
    m_platform.settings = &settings;
    m_platform.network = &network;
    m_platform.process = &process;
    m_platform.keystore = &keystore;
    m_platform.push = &push;
}

} // namespace ozlet
