#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/keystore.h"
#include "platform/push.h"

namespace ozlet {

// A push service the test drives: it records each start and raises the events on demand.
class FakePush : public Push {
public:
    struct Start {
        QString senderId;
        bool option = false;
    };

    bool supported = true;
    bool notifications = true;
    QList<Start> starts;

    bool isSupported() const override { return supported; }
    bool notificationsAvailable() const override { return notifications; }
    void startManual(const QString& senderId, bool option, Events events) override {
        starts.append({senderId, option});
        m_events = std::move(events);
    }
    bool started() const { return !starts.isEmpty(); }

    // Each raises the event to the handlers of the last start; false when nothing started.
    bool deliverToken(const QString& token);
    bool failRegistration(const QString& error = QStringLiteral("SERVICE_NOT_AVAILABLE"));
    bool resumeFromNotification(const QString& message = QString());

private:
    Events m_events;
};

// A key store with a fixed key (or none, to show what happens without one).
class FakeKeyStore : public KeyStore {
public:
    QByteArray key = QByteArray(32, '\x5a');
    QByteArray appKey() const override { return key; }
};

} // namespace ozlet
