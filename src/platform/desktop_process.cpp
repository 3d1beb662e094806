/*
 * Ends the Qt event loop with the given exit code.
 */
#include "platform/desktop_process.h"

#include <QCoreApplication>

namespace ozlet {

void DesktopProcess::quit(int code) {
    QCoreApplication::exit(code);
}

} // namespace ozlet
