#pragma once

#include "platform/launcher.h"

namespace ozlet {

// The desktop opens URLs through QDesktopServices (xdg-open on Linux).
class DesktopLauncher : public Launcher {
public:
    bool openUrl(const QUrl& url) override;
};

} // namespace ozlet
