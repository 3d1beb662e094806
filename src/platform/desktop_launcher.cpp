/*
 * Hands valid URLs to the desktop's handler and refuses invalid ones.
 */
#include "platform/desktop_launcher.h"

#include <QDesktopServices>

namespace ozlet {

bool DesktopLauncher::openUrl(const QUrl& url) {
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace ozlet
