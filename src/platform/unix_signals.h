#pragma once

namespace ozlet {

// SIGTERM and SIGINT quit the Qt event loop with exit code 0. Call once, after the application
// object exists; later calls do nothing.
void quitOnTerminationSignals();

} // namespace ozlet
