#include "contacts/presence.h"

#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QRandomGenerator>
#include <algorithm>
#include <array>

#include "contacts/contact_store.h"
#include "contacts/contacts_screen.h"
#include "link/url_table.h"
#include "model/contact_fields.h"
#include "net/xml_entries.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/device_bridge.h"
#include "shell/local_dates.h"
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

bool atLeastDirect(QStringView version) {
    const auto v = leadingNumber(version);
    return v && *v >= kDirectVersion;
}

// Seconds since the contact last reached the server; anything but a number counts as 0.
qint64 secondsSinceServer(QStringView text) {
    // Mostly a few plain digits, read here without the general conversion.
    if (!text.isEmpty() && text.size() <= 18 &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        qint64 n = 0;
        for (QChar c : text)
            n = n * 10 + (c.unicode() - u'0');
        return n;
    }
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

// The attributes of a poll entry the merge reads.
struct Said {
    QStringView rid, status, statustext, secure, platform, swver, exip, exportPort, inip, inport,
        lasec, lldate, tos;
};

// Reads entry after entry of one answer; its names remember where they stood, so entries that
// list them in one order, as a server's do, are read without a search.
struct EntryReader {
    const FlatEntries& e;
    FlatEntries::Name rid{u"rid"};
    FlatEntries::Name status{u"status"};
    FlatEntries::Name statustext{u"statustext"};
    FlatEntries::Name secure{u"secure"};
    FlatEntries::Name platform{u"platform"};
    FlatEntries::Name swver{u"swver"};
    FlatEntries::Name exip{u"exip"};
    FlatEntries::Name exportPort{u"export"};
    FlatEntries::Name inip{u"inip"};
    FlatEntries::Name inport{u"inport"};
    FlatEntries::Name lasec{u"lasec"};
    FlatEntries::Name lldate{u"lldate"};
    FlatEntries::Name tos{u"tos"};

    Said read(int entry) {
        return {e.value(entry, rid),    e.value(entry, status),     e.value(entry, statustext),
                e.value(entry, secure), e.value(entry, platform),   e.value(entry, swver),
                e.value(entry, exip),   e.value(entry, exportPort), e.value(entry, inip),
                e.value(entry, inport), e.value(entry, lasec),      e.value(entry, lldate),
                e.value(entry, tos)};
    }
};

// What most entries of a poll are: nothing in them differs from the record, which the merge
// below would find only after copying every text. The same test, on the answer's own text.
bool saysNothingNew(const AppState& s, const Record& old, const Said& e) {
    using namespace contactfield;
    // In the order records hold them (from Status to KAType, which the poll asks for ahead), so
    // the reads go forward through memory.
    if (!old.textIs(StatusText, e.statustext) || !old.textIs(EXIP, e.exip) ||
        !old.textIs(EXPORT, e.exportPort) || !old.textIs(INIP, e.inip) ||
        !old.textIs(INPORT, e.inport) || !old.textIs(Secure, e.secure) ||
        !old.textIs(SWVer, e.swver) || !old.textIs(TOS, e.tos))
        return false;
    // The recorded version is the answer's here.
    QStringView code = e.status;
    if (atLeastDirect(e.swver) && old.textIs(KAType, u"S") &&
        secondsSinceServer(e.lasec) > s.keepalivetimeout)
        code = u"0";
    return old.textIs(Status, code);
}

void mergeEntry(AppState& s, int index, const Said& e, qint64 clockMs, LocalHourOffsets& offsets,
                Merge& m) {
    using namespace contactfield;
    const Record& kept = s.dpclistControl.rows().at(index);
    if (saysNothingNew(s, kept, e))
        return;
    const Record old = kept; // the list's own is replaced below
    const QString oldVersion = old.str(SWVer);
    const QString oldStatus = old.str(Status);
    const QString oldStatusText = old.str(StatusText);
    const QString oldSecure = old.str(Secure);
    const QString oldExip = old.str(EXIP);
    const qint64 lasec = secondsSinceServer(e.lasec);
    const qint64 timeout = s.keepalivetimeout;
    const QString version = entryText(e.swver);
    const QString statustext = entryText(e.statustext);
    const QString secure = entryText(e.secure);
    const QString exip = entryText(e.exip);
    const QString exportPort = entryText(e.exportPort);
    const QString inip = entryText(e.inip);
    const QString inport = entryText(e.inport);
    const QString tos = entryText(e.tos);
    QString code = entryText(e.status);

    // Silent towards the server and not reached directly: offline, whatever the server says.
    if (atLeastDirect(oldVersion) && old.str(KAType) == QLatin1String("S") && lasec > timeout)
        code = QStringLiteral("0");

    const bool moved = oldVersion != version || oldExip != exip || old.str(EXPORT) != exportPort ||
                       old.str(INIP) != inip || old.str(INPORT) != inport;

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
    r.set(contactfield::Platform, entryText(e.platform));
    r.set(SWVer, version);
    r.set(TOS, tos);
    const QString lldate = entryText(e.lldate);
    r.set(LLDate, lldate);
    r.set(Ago, timestampToRelative(clockMs, lldate, offsets));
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

    const auto entries = readFlatRootChildren(answer, QLatin1StringView("contact"));
    if (!entries)
        return;

    Merge m;
    const qint64 clockMs = s.platform.clock->now().toMSecsSinceEpoch();
    LocalHourOffsets offsets;
    EntryReader reader{*entries};
    // Entries go in blocks whose records are asked for from memory first, all at once: one by
    // one, each record's read would wait for memory. The merge only replaces records, so the
    // rows found for a block stay put while it is merged.
    constexpr int kBlock = 16;
    std::array<Said, kBlock> said;
    std::array<int, kBlock> rows;
    const QList<Record>& list = s.dpclistControl.rows();
    for (int from = 0; from < entries->size(); from += kBlock) {
        const int count = std::min(kBlock, entries->size() - from);
        for (int k = 0; k < count; ++k) {
            said[k] = reader.read(from + k);
            // The first record of an id is the one the merge updates.
            rows[k] = s.dpclistControl.firstRowWith(contactfield::JovID, said[k].rid);
            if (rows[k] >= 0)
                list.at(rows[k]).prefetch();
        }
        for (int k = 0; k < count; ++k) {
            if (rows[k] >= 0)
                list.at(rows[k]).prefetch(contactfield::Status, contactfield::KAType);
        }
        for (int k = 0; k < count; ++k) {
            if (rows[k] < 0) {
                m.reload = true; // someone the list lacks: it changed on the server
                continue;
            }
            mergeEntry(s, rows[k], said[k], clockMs, offsets, m);
        }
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
