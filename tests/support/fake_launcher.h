#pragma once

#include <QList>
#include <QUrl>

#include "platform/launcher.h"

namespace ozlet {

// Records every URL handed to the system instead of opening it.
class FakeLauncher : public Launcher {
public:
    bool openUrl(const QUrl& url) override {
        opened.append(url);
        return answer;
    }

    QList<QUrl> opened;
    bool answer = true; // what openUrl reports
};

} // namespace ozlet
