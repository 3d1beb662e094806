#pragma once

#include <QString>

namespace ozlet {

// One status-bar notification. Its kind is also its identifier: a newer notification of a
// kind replaces the one shown.
struct Notification {
    QString kind;
    QString ticker;
    QString title;
    QString body;
    bool ongoing = false;
    QString icon = QStringLiteral("info"); // info, alert, error, flag, document, message
    int number = 1;                        // the number badge
    bool vibrate = false;
    bool autoCancel = true; // removed when the user taps it
    bool sound = true;
};

// The platform's status-bar notifications. Without a service everything is dropped silently;
// cancelling a kind that is not shown is ignored.
class Notifier {
public:
    virtual ~Notifier() = default;
    // Gets hold of the service; false when the platform has none (asked again next time).
    virtual bool obtain() = 0;
    virtual void post(const Notification& notification) = 0;
    virtual void cancel(const QString& kind) = 0;
    virtual void cancelAll() = 0;
};

} // namespace ozlet
