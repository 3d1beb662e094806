/*
 * Shows desktop notifications over D-Bus without blocking, keeping at most one live notification
 * per kind. Each kind has its own state: the id the server gave it, whether a Notify call is in
 * flight, and what to do once that call returns. post() and cancel() act at once when the kind is
 * idle; otherwise they leave a single follow-up, which the reply handler in send() carries out.
 * The NotificationClosed signal clears ids that the server has retired.
 */
#include "platform/dbus_notifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace ozlet {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

QDBusMessage notificationsCall(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

} // namespace

DBusNotifier::DBusNotifier(const QDBusConnection& bus) : m_bus(bus) {}

bool DBusNotifier::obtain() {
    if (!m_bus.isConnected())
        return false;
    // Connects once however often this is called, as a second connection would deliver each
    // closing twice.
    if (!m_listening) {
        m_listening = true;
        m_bus.connect(kService, kPath, kService, QStringLiteral("NotificationClosed"), this,
                      SLOT(onClosed(uint, uint)));
    }
    // The answer comes later, so true means only that the bus is connected, not that a
    // notification service replied.
    askCapabilities();
    return true;
}

void DBusNotifier::askCapabilities() {
    if (m_capsAsked)
        return;
    m_capsAsked = true;
    auto* watcher = new QDBusPendingCallWatcher(
        m_bus.asyncCall(notificationsCall(QStringLiteral("GetCapabilities"))), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QStringList> reply = *w;
        if (reply.isError()) {
            m_capsAsked = false; // no service yet: ask again with the next post
            return;
        }
        m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
        m_capsKnown = true;
    });
}

bool DBusNotifier::busy() const {
    for (const KindState& k : m_kinds) {
        if (k.inFlight)
            return true;
    }
    return false;
}

QString DBusNotifier::plainBody(const QString& text) {
    return text.toHtmlEscaped();
}

QString DBusNotifier::iconName(const QString& icon) {
    static const QHash<QString, QString> names = {
        {QStringLiteral("info"), QStringLiteral("dialog-information")},
        {QStringLiteral("alert"), QStringLiteral("call-start")},
        {QStringLiteral("error"), QStringLiteral("dialog-warning")},
        {QStringLiteral("flag"), QStringLiteral("contact-new")},
        {QStringLiteral("document"), QStringLiteral("document-open")},
        {QStringLiteral("message"), QStringLiteral("mail-message-new")},
    };
    return names.value(icon, QStringLiteral("dialog-information"));
}

void DBusNotifier::post(const Notification& n) {
    if (!m_bus.isConnected())
        return;
    KindState& k = m_kinds[n.kind];
    // The id is unknown until the reply, so sending now could open a second notification. Only the
    // newest post is kept: with A in flight, B then C leaves just C to send.
    if (k.inFlight) {
        k.queued = n;
        k.cancelQueued = false;
        return;
    }
    send(n);
}

void DBusNotifier::send(const Notification& n) {
    KindState& k = m_kinds[n.kind];
    QVariantMap hints;
    // The notification specification wants urgency as a byte, hence the uchar: 0 is low, 1 is
    // normal.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(n.ongoing ? 0 : 1)));
    if (!n.autoCancel)
        hints.insert(QStringLiteral("resident"), true);
    if (!n.sound)
        hints.insert(QStringLiteral("suppress-sound"), true);
    QDBusMessage call = notificationsCall(QStringLiteral("Notify"));
    // An id of 0 asks for a new notification, any other replaces that one in place. The last
    // argument is the timeout: 0 never expires, -1 leaves it to the server.
    call << QStringLiteral("Ozlet") << k.id << iconName(n.icon) << n.title
         << (m_bodyMarkup ? plainBody(n.body) : n.body) << QStringList() << hints
         << qint32(n.ongoing ? 0 : -1);
    k.inFlight = true;
    // Copied because the handler runs after n may be gone.
    const QString kind = n.kind;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, kind](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                KindState& st = m_kinds[kind];
                st.inFlight = false;
                const QDBusPendingReply<uint> reply = *w;
                if (!reply.isError())
                    st.id = reply.value();
                if (st.queued) {
                    // Copied out first, since reset() destroys the queued one; send() then reuses
                    // the id just stored.
                    const Notification next = *st.queued;
                    st.queued.reset();
                    send(next);
                } else if (st.cancelQueued) {
                    st.cancelQueued = false;
                    close(st.id);
                    st.id = 0;
                }
            });
}

void DBusNotifier::cancel(const QString& kind) {
    const auto it = m_kinds.find(kind);
    if (it == m_kinds.end())
        return;
    if (it->inFlight) {
        // The later call wins: a cancel drops the waiting post, just as a post clears a waiting
        // cancel.
        it->queued.reset();
        it->cancelQueued = true;
        return;
    }
    close(it->id);
    it->id = 0;
}

void DBusNotifier::cancelAll() {
    const QStringList kinds = m_kinds.keys();
    for (const QString& kind : kinds)
        cancel(kind);
}

void DBusNotifier::close(uint id) {
    // 0 means the kind has nothing showing.
    if (id == 0 || !m_bus.isConnected())
        return;
    QDBusMessage call = notificationsCall(QStringLiteral("CloseNotification"));
    call << id;
    m_bus.send(call);
}

void DBusNotifier::onClosed(uint id, uint reason) {
    Q_UNUSED(reason);
    // Dismissed or expired: the next post of that kind makes a new one.
    for (KindState& k : m_kinds) {
        if (k.id == id)
            k.id = 0;
    }
}

} // namespace ozlet
