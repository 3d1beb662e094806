#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <optional>

#include "platform/notifier.h"

namespace ozlet {

// Desktop notifications over org.freedesktop.Notifications. Each kind keeps the id the
// server gave it, so a newer post replaces the one shown. Posts of a kind go one at a time:
// a post made while the previous one's id is still on its way waits for it, and only the
// newest waiting post is sent. Without a session bus or a notification service every call
// is dropped silently.
class DBusNotifier : public QObject, public Notifier {
    Q_OBJECT
public:
    explicit DBusNotifier(const QDBusConnection& bus = QDBusConnection::sessionBus());

    bool obtain() override;
    void post(const Notification& notification) override;
    void cancel(const QString& kind) override;
    void cancelAll() override;

    // The server's id of the notification shown for a kind, 0 when none.
    uint idOf(const QString& kind) const { return m_kinds.value(kind).id; }
    // Posts and cancels still waiting for the server's answer.
    bool busy() const;
    // The server has said whether it reads markup in the body.
    bool capabilitiesKnown() const { return m_capsKnown; }

    // A text from outside, made safe for a server that reads markup in the body.
    static QString plainBody(const QString& text);
    static QString iconName(const QString& icon);

private Q_SLOTS:
    void onClosed(uint id, uint reason);

private:
    struct KindState {
        uint id = 0;
        bool inFlight = false;
        std::optional<Notification> queued;
        bool cancelQueued = false;
    };
    void send(const Notification& n);
    void close(uint id);
    void askCapabilities();

    QDBusConnection m_bus;
    QHash<QString, KindState> m_kinds;
    bool m_listening = false;
    bool m_capsAsked = false;
    bool m_capsKnown = false;
    bool m_bodyMarkup = true; // until the server says otherwise, assume it reads markup
};

} // namespace ozlet
