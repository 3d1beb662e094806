#pragma once

#include <QUrl>

namespace ozlet {

// Hands a URL to the system: the browser for web pages, the mail app for "mailto:". The
// caller decides what may be opened; this only passes it on.
class Launcher {
public:
    virtual ~Launcher() = default;
    // False when no program here takes it (no browser, no mail program); the caller tells the
    // user.
    virtual bool openUrl(const QUrl& url) = 0;
};

} // namespace ozlet
