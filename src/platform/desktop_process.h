#pragma once

#include "platform/platform.h"

namespace ozlet {

// Quitting ends the Qt event loop with the code; main() returns it.
class DesktopProcess : public AppProcess {
public:
    void quit(int code) override;
};

} // namespace ozlet
