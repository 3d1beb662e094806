#pragma once

#include <QTimer>

#include "platform/permissions.h"

namespace ozlet {

// A desktop has no runtime permissions: every one counts as granted, and a request (which
// nothing makes then) is answered granted on the next turn of the event loop.
class DesktopPermissions : public Permissions {
public:
    void initialise() override {}
    PermissionState state(Permission) const override { return PermissionState::Granted; }
    void request(Permission permission, Answered answered) override {
        QTimer::singleShot(0, [permission, answered = std::move(answered)] {
            if (answered)
                answered(permission, true);
        });
    }
};

} // namespace ozlet
