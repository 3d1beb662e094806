#pragma once

#include <QString>
#include <functional>

namespace ozlet {

// The platform's push service: it registers the device with the push network under the
// operator's sender id and reports a token, then the events of pushed notifications.
class Push {
public:
    struct Events {
        std::function<void(const QString& token)> registered;
        std::function<void(const QString& error)> registrationFailed;
        std::function<void()> dismissed;
        // A notification arrived while the app is in front.
        std::function<void(const QString& message)> foregroundNotification;
        // The app was resumed by a tap on a notification.
        std::function<void(const QString& message)> resumedFromNotification;
    };

    virtual ~Push() = default;
    virtual bool isSupported() const = 0;
    virtual bool notificationsAvailable() const = 0;
    // Starts registration in manual mode; the events arrive later, on the app's thread.
    virtual void startManual(const QString& senderId, bool option, Events events) = 0;
};

// A desktop has no push network: nothing is supported, no token ever comes.
class NoPush : public Push {
public:
    bool isSupported() const override { return false; }
    bool notificationsAvailable() const override { return false; }
    void startManual(const QString&, bool, Events) override {}
};

} // namespace ozlet
