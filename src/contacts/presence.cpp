#include "contacts/presence.h"

#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QRandomGenerator>

#include "contacts/contact_store.h"
#include "contacts/contacts_screen.h"
#include "link/url_table.h"
#include "model/contact_fields.h"
#include "net/xml_entries.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/device_bridge.h"
#include "shell/utils.h"

namespace ozlet {

namespace {

// Only contacts from this version on use the direct channel and its freshness rules.
constexpr qint64 kDirectVersion = 4900;
// Ticks past a keepalive pass after which a direct contact counts as silent.
constexpr qint32 kStaleMargin = 5;

QString requestNumber() {
    return QString::number(qRound(QRandomGenerator::system()->generateDouble() * 10000.0));
}

bool atLeastDirect(const QString& version) {
    const auto v = leadingNumber(version);
    return v && *v >= kDirectVersion;
}

// Seconds since the contact last reached the server; anything but a number counts as 0.
qint64 secondsSinceServer(const QString& text) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok ? n : 0;
}

// A peer's own word may raise its version, never lower it: the version picks how texts to it
// are enciphered, and only the server's lists may lower it.
QString heardVersion(const QString& recorded, const QString& claimed) {
    const auto had = leadingNumber(recorded);
    if (!had)
        return claimed;
    const auto got = leadingNumber(claimed);
    return got && *got >= *had ? claimed : recorded;
}

bool unusableAddress(const QString& address) {
    return address.isEmpty() || address.startsWith(u'0');
}

bool sameHost(const QString& recorded, const QString& source) {
    if (recorded == source)
        return true;
    QHostAddress a;
    QHostAddress b;
    if (!a.setAddress(recorded) || !b.setAddress(source))
        return false;
    return a.isEqual(b, QHostAddress::ConvertV4MappedToIPv4);
}

Record withPrefix(Record r, const QString& code) {
    const QString sort = r.str(contactfield::Sort);
    r.set(contactfield::Sort, sortPrefix(code, sort.left(1)) + sort.mid(1));
    return r;
}

// A reload the merge asks for is sent once per presence interval at most. The tick count
// starts again at each login, so a count below the stored tick is a new session.
bool reloadAllowed(const AppState& s) {
    if (!s.statusreloadtick)
        return true;
    const qint64 since = qint64(s.blinkercounter) - *s.statusreloadtick;
    return since < 0 || since >= s.statusint;
}

struct Merge {
    bool reload = false;
    bool redraw = false;
};

void mergeEntry(AppState& s, int index, const QXmlStreamAttributes& e, const QDateTime& clock,
                Merge& m) {
    using namespace contactfield;
    const auto v = [&e](const char* attribute) {
        return entryValue(e, QLatin1StringView(attribute));
    };
    const Record old = s.dpclistControl.at(index);
    const QString oldVersion = old.str(SWVer);
    const QString oldStatus = old.str(Status);
    const QString oldStatusText = old.str(StatusText);
    const QString oldSecure = old.str(Secure);
    const QString oldExip = old.str(EXIP);
    const qint64 lasec = secondsSinceServer(v("lasec"));
    const qint64 timeout = s.keepalivetimeout;
    const QString version = v("swver");
    const QString statustext = v("statustext");
    const QString secure = v("secure");
    const QString exip = v("exip");
    const QString exportPort = v("export");
    const QString inip = v("inip");
    const QString inport = v("inport");
    const QString tos = v("tos");
    QString code = v("status");

    // Silent towards the server and not reached directly: offline, whatever the server says.
    if (atLeastDirect(oldVersion) && old.str(KAType) == QLatin1String("S") && lasec > timeout)
        code = QStringLiteral("0");

    const bool moved = oldVersion != version || oldExip != exip || old.str(EXPORT) != exportPort ||
                       old.str(INIP) != inip || old.str(INPORT) != inport;
    if (!moved && oldStatus == code && oldStatusText == statustext && oldSecure == secure &&
        old.str(TOS) == tos)
        return;

    const qint64 now = s.blinkercounter;
    QString mode = old.str(KAType);
    QString tick = old.str(KACounter);
    if (moved)
        tick = QString::number(now);
    if (atLeastDirect(version)) {
        const qint64 age = now - leadingNumber(tick, true).value_or(0);
        const qint64 staleness = qint64(s.keepaliveint) + kStaleMargin;
        if (age > staleness && lasec < timeout) {
            // Alive on the server but silent on the direct channel.
            tick = QString::number(now);
            mode = QStringLiteral("S");
        } else if (age > staleness && lasec > timeout) {
            code = QStringLiteral("0");
            mode = QStringLiteral("S");
        }
        if (unusableAddress(oldExip)) {
            code = QStringLiteral("0");
            mode = QStringLiteral("S");
        }
    }

    if (oldStatus != code || oldStatusText != statustext || oldVersion != version ||
        oldSecure != secure)
        m.redraw = true;

    Record r = withPrefix(old, code);
    r.set(Status, code);
    r.set(StatusText, statustext);
    r.set(EXIP, exip);
    r.set(EXPORT, exportPort);
    r.set(INIP, inip);
    r.set(INPORT, inport);
    r.set(Secure, secure);
    r.set(contactfield::Platform, v("platform"));
    r.set(SWVer, version);
    r.set(TOS, tos);
    const QString lldate = v("lldate");
    r.set(LLDate, lldate);
    r.set(Ago, timestampToRelative(clock, lldate));
    r.set(KACounter, tick);
    r.set(KAType, mode);
    s.dpclistControl.replace(index, r);
}

} // namespace

void getcontactstatus(AppState& s) {
    if (!s.netconnected || !s.gcsxmlString)
        return;
    RequestSlot& slot = *s.gcsxmlString;
    slot.vars.clear();
    slot.vars.set(QStringLiteral("u"), s.user);
    slot.vars.set(QStringLiteral("p"), s.epwd);
    slot.vars.set(QStringLiteral("tz"), s.timezone);
    slot.vars.set(QStringLiteral("smsg"), QString::number(s.smcount));
    slot.vars.set(QStringLiteral("v"), s.dbappversion);
    slot.url = s.statusurl + QStringLiteral("contactstatusxml.php?r=") + requestNumber();
    slot.method = Method::Post;
    slot.httpsPort = securePort(s, &LinkState::statusurl);
    slot.send();
}

void gotcontactstatus(AppState& s, const QString& answer) {
    if (!s.loggedin)
        return; // the old account's presence
    if (!s.netconnected)
        s.localIP = findIPAddress(s);
    s.netconnected = true;

    const auto entries = readRootChildren(answer, QLatin1StringView("contact"));
    if (!entries)
        return;

    // The first record of an id is the one the merge updates.
    QHash<QString, int> byId;
    byId.reserve(s.dpclistControl.length());
    for (int i = 0; i < s.dpclistControl.length(); ++i) {
        const QString id = s.dpclistControl.rows().at(i).str(contactfield::JovID);
        if (!id.isEmpty() && !byId.contains(id))
            byId.insert(id, i);
    }

    Merge m;
    const QDateTime clock = s.platform.clock->now();
    for (const QXmlStreamAttributes& e : *entries) {
        const auto found = byId.constFind(entryValue(e, QLatin1StringView("rid")));
        if (found == byId.cend()) {
            m.reload = true; // someone the list lacks: it changed on the server
            continue;
        }
        mergeEntry(s, *found, e, clock, m);
    }
    if (entries->size() != qsizetype(s.onlinecount) + s.offlinecount)
        m.reload = true;

    if (m.reload && reloadAllowed(s)) {
        s.statusreloadtick = s.blinkercounter;
        getcontactlist(s); // the load redraws
    } else if (m.redraw) {
        redrawcontactlist(s);
    }
}

void gotcontactstatusE(AppState& s, TransportError failure) {
    // Ignored: the next tick's poll tries again.
    Q_UNUSED(s);
    Q_UNUSED(failure);
}

void updatecontactstatus(AppState& s, const QString& user, const QString& status,
                         const QString& address, qint32 port, const QString& transport,
                         const QString& kind) {
    Q_UNUSED(kind);
    using namespace contactfield;
    const int index = user.isEmpty() ? -1 : s.dpclistControl.indexOf(RUserName, user);
    if (index < 0)
        return;
    const qsizetype first = status.indexOf(u'|');
    const qsizetype second = first < 0 ? -1 : status.indexOf(u'|', first + 1);
    if (second < 0)
        return; // no version or no secure flag
    const QString code = status.left(first);
    const QString secure = status.mid(second + 1);

    // The side the peer channel matched must already hold the source: a datagram never moves
    // a contact.
    const Record old = s.dpclistControl.at(index);
    const QString version = heardVersion(old.str(SWVer), status.mid(first + 1, second - first - 1));
    const bool inside = reachedInside(s, old);
    if (!sameHost(old.str(inside ? INIP : EXIP), address))
        return;
    const QString& portField = inside ? INPORT : EXPORT;
    const QString portText = QString::number(port);

    const bool offline = code == QLatin1String("0");
    if (offline && old.str(Status) == code && old.str(portField) == portText &&
        old.str(Secure) == secure && old.str(SWVer) == version)
        return;

    Record r = withPrefix(old, code);
    r.set(Status, code);
    r.set(portField, portText);
    r.set(Secure, secure);
    r.set(SWVer, version);
    r.set(KAType, transport);
    r.set(Ago, timestampToRelative(s, old.str(LLDate)));
    // Any sign of life but "offline" keeps a direct contact fresh.
    if (!offline)
        r.set(KACounter, QString::number(s.blinkercounter));
    s.dpclistControl.replace(index, r);

    if (old.str(Status) != code)
        redrawcontactlist(s);
}

void updatecontactprotocol(AppState& s, const QString& user, const QString& transport) {
    if (user.isEmpty()) {
        for (int i = 0; i < s.dpclistControl.length(); ++i)
            s.dpclistControl.setField(i, contactfield::KAType, transport);
        return;
    }
    const int index = s.dpclistControl.indexOf(contactfield::RUserName, user);
    if (index >= 0)
        s.dpclistControl.setField(index, contactfield::KAType, transport);
}

} // namespace ozlet
