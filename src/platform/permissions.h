#pragma once

#include <QString>
#include <functional>

namespace ozlet {

// The runtime permissions the app needs, in the order it checks them.
enum class Permission { Camera, Microphone, Contacts, Storage, Phone, Location };

enum class PermissionState { Granted, Denied };

// "granted" or "denied", as the app keeps a state it read.
inline QString permissionStateText(PermissionState state) {
    return state == PermissionState::Denied ? QStringLiteral("denied") : QStringLiteral("granted");
}

// The platform's runtime permissions. A platform without them reports every one granted.
class Permissions {
public:
    // The permission an answer is about, and whether the user granted it.
    using Answered = std::function<void(Permission permission, bool granted)>;

    virtual ~Permissions() = default;
    virtual void initialise() = 0;
    virtual PermissionState state(Permission permission) const = 0;
    // Asks the user; the answer comes later, once, on the app's thread.
    virtual void request(Permission permission, Answered answered) = 0;
};

} // namespace ozlet
