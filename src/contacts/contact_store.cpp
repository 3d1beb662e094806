#include "contacts/contact_store.h"

#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>

#include "contacts/avatars.h"
#include "contacts/contacts_screen.h"
#include "contacts/phone_book.h"
#include "contacts/presence.h"
#include "link/activity.h"
#include "link/url_table.h"
#include "messaging/chat_log.h"
#include "model/contact_fields.h"
#include "net/answers.h"
#include "net/xml_entries.h"
#include "platform/platform.h"
#include "screens/message_panel.h"
#include "screens/no_contacts_panel.h"
#include "screens/sh_splash_panel.h"
#include "shell/app_state.h"
#include "shell/options_file.h"
#include "shell/router.h"
#include "shell/utils.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

const QString kNoAvatar = QStringLiteral("no-avatar2.jpg");
const QString kPhoneEntry = QStringLiteral("10");

// The cache-busting number of a poll: 10000 times a uniform fraction, rounded.
QString requestNumber() {
    return QString::number(qRound(QRandomGenerator::system()->generateDouble() * 10000.0));
}

// The first record whose field equals the key; an empty key matches nothing.
const Record* firstWith(const AppState& s, const QString& field, const QString& key) {
    if (key.isEmpty())
        return nullptr;
    for (const Record& r : s.dpclistControl.rows()) {
        if (r.str(field) == key)
            return &r;
    }
    return nullptr;
}

const Record* contactNamed(const AppState& s, const QString& user) {
    return firstWith(s, contactfield::RUserName, user);
}

QString fieldOf(const AppState& s, const QString& user, const QString& field,
                const QString& fallback) {
    const Record* r = contactNamed(s, user);
    return r != nullptr ? r->str(field) : fallback;
}

// The user name is the bracketed tail "( name )"; without a bracket there is none.
QString userNameOf(const QString& name) {
    const qsizetype open = name.lastIndexOf(u'(');
    if (open < 0)
        return QStringLiteral("");
    const qsizetype from = open + 2;
    const qsizetype to = name.size() - 2;
    return to > from ? name.mid(from, to - from) : QStringLiteral("");
}

// The nickname stands before the blank that precedes the first "("; a name without one is all
// nickname.
QString nickNameOf(const QString& name) {
    const qsizetype open = name.indexOf(u'(');
    if (open < 0)
        return removelspaces(name);
    return removelspaces(name.left(qMax<qsizetype>(0, open - 1)));
}

QString phoneNumber(const QString& written) {
    return fixphonenumber(numbersonly(written));
}

QString picUrl(const AppState& s, const QString& user, const QString& pic) {
    if (pic.isEmpty() || pic == QLatin1String("swf"))
        return s.avatarurlR + kNoAvatar;
    return s.avatarurlR + user + u'.' + pic;
}

// The last call and last text survive a reload, by user name.
struct KeptActivity {
    QVariant lastCall = qint64(0);
    QVariant lastCallText = QStringLiteral("");
    QVariant lastText = qint64(0);
    QVariant lastTextText = QStringLiteral("");
};

Record recordOf(const AppState& s, const QXmlStreamAttributes& e, const KeptActivity& kept,
                const QString& tick, const QDateTime& now) {
    using namespace contactfield;
    const auto v = [&e](const char* attribute) {
        return entryValue(e, QLatin1StringView(attribute));
    };
    const QString name = v("name");
    const QString code = v("status");
    const QString user = userNameOf(name);
    const QString nick = nickNameOf(name);
    const QString display = code == kPhoneEntry ? nick : removelspaces(name);
    const QString version = v("swver");
    const QString lldate = v("lldate");
    const QString mobile = phoneNumber(v("mphone"));

    Record r;
    r.set(Sort, sortPrefix(code, QStringLiteral("9")) + display);
    r.set(label, display);
    r.set(JovID, v("rid"));
    r.set(RUserName, user);
    r.set(RName, nick);
    r.set(Name, display);
    r.set(Pic, picUrl(s, user, v("pic")));
    r.set(LLDate, lldate);
    r.set(Ago, timestampToRelative(now, lldate));
    r.set(PhoneNumber, phoneNumber(v("pphone")));
    r.set(MobileNumber, mobile);
    r.set(SMSNumber, mobile);
    r.set(HomeNumber, phoneNumber(v("hphone")));
    r.set(OfficeNumber, phoneNumber(v("ophone")));
    r.set(Status, code);
    r.set(StatusText, v("statustext"));
    r.set(EXIP, v("exip"));
    r.set(EXPORT, v("export"));
    r.set(INIP, v("inip"));
    r.set(INPORT, v("inport"));
    r.set(Secure, v("secure") == QLatin1String("T") ? QStringLiteral("T") : QStringLiteral("F"));
    r.set(contactfield::Platform, v("platform"));
    r.set(SWVer, version.isEmpty() ? QStringLiteral("0") : version);
    r.set(POS, v("pos"));
    r.set(TOS, QStringLiteral(""));
    r.set(KACounter, tick);
    r.set(KAType, QStringLiteral("S"));
    r.set(LastCall, kept.lastCall);
    r.set(LastCallText, kept.lastCallText);
    r.set(LastText, kept.lastText);
    r.set(LastTextText, kept.lastTextText);
    return r;
}

// What the rebuilt list leads to: the screen, the options, and the next step for the user.
void afterLoad(AppState& s) {
    redrawcontactlist(s);
    saveoptions(s);
    ui::hide(s.SHSplash);
    ui::hide(s.messageTab);
    if (s.contactrefresh) {
        s.contactrefresh = false;
        contactcache(s);
    }
    const bool empty = s.dpclistControl.isEmpty();
    if (s.firstrun && empty) {
        // The first login after sign-up with nobody yet: help the user find people.
        navigateto(s, QStringLiteral("search"));
        suggestusers(s);
    } else {
        s.firstrun = false;
        if (empty) {
            ui::show(s.noContactsTab);
            ui::raise(s.noContactsTab);
        }
    }
    if (s.recoffline) {
        getactivity(s);
        s.recoffline = false;
    }
    if (!s.dpclistControl.isEmpty())
        getcontactstatus(s);
}

} // namespace

QString sortPrefix(const QString& code, const QString& kept) {
    if (code == QLatin1String("0"))
        return QStringLiteral("9");
    if (code == kPhoneEntry)
        return QStringLiteral("1");
    if (isOnlineCode(code))
        return QStringLiteral("0");
    return kept;
}

bool isOnlineCode(const QString& code) {
    bool ok = false;
    const int n = code.toInt(&ok);
    return ok && n >= 1 && n <= 9;
}

void getcontactlist(AppState& s) {
    if (!s.gcxmlString)
        return;
    RequestSlot& slot = *s.gcxmlString;
    slot.vars.clear();
    slot.vars.set(QStringLiteral("u"), s.user);
    slot.vars.set(QStringLiteral("p"), s.epwd);
    slot.vars.set(QStringLiteral("tz"), s.timezone);
    slot.vars.set(QStringLiteral("refid"), s.prodname.toUpper());
    slot.url = s.homeurls + QStringLiteral("contactlistxml.php?r=") + requestNumber();
    slot.method = Method::Post;
    slot.httpsPort = securePort(s, &LinkState::homeurls);
    slot.send();
}

void gotcontactlist(AppState& s, const QString& answer) {
    // After a logout the answer is the old account's: it must not fill the list again.
    if (!s.loggedin)
        return;
    // Read whole before anything changes: a broken answer keeps the list, an empty one has no
    // entries.
    QList<QXmlStreamAttributes> entries;
    if (!xmlFromFirstLt(answer).isEmpty()) {
        auto read = readRootChildren(answer, QLatin1StringView("contact"));
        if (!read)
            return;
        entries = std::move(*read);
    }

    const RecordList kept = s.dpclistControl;
    s.dpclistControl.clear();
    s.dpclist.clear();
    s.dpclistpopup.clear();
    s.dpcfromlist.clear();
    s.dpctolist.clear();
    s.dpsmstolist.clear();

    // The first record of a name is the one the lookups answered from.
    QHash<QString, int> keptByUser;
    keptByUser.reserve(kept.length());
    for (int i = 0; i < kept.length(); ++i) {
        const QString user = kept.rows().at(i).str(contactfield::RUserName);
        if (!keptByUser.contains(user))
            keptByUser.insert(user, i);
    }

    const QString tick = QString::number(s.blinkercounter);
    const QDateTime now = s.platform.clock->now();
    QList<Record> rows;
    rows.reserve(entries.size());
    for (const QXmlStreamAttributes& e : entries) {
        KeptActivity activity;
        const QString user = userNameOf(entryValue(e, QLatin1StringView("name")));
        const auto found = keptByUser.constFind(user);
        if (found != keptByUser.cend()) {
            const Record& old = kept.rows().at(*found);
            const auto keep = [&old](const QString& field, QVariant& into) {
                if (old.has(field))
                    into = old.value(field);
            };
            keep(contactfield::LastCall, activity.lastCall);
            keep(contactfield::LastCallText, activity.lastCallText);
            keep(contactfield::LastText, activity.lastText);
            keep(contactfield::LastTextText, activity.lastTextText);
        }
        rows.append(recordOf(s, e, activity, tick, now));
    }
    s.dpclistControl = RecordList(std::move(rows));
    s.contactlistanswered = true;
    afterLoad(s);
    // A deletion of every conversation waited for the list that names the contacts.
    if (s.delimfilesheld)
        deleteimfiles(s);
}

void gotcontactlistE(AppState& s, TransportError failure) {
    // The list stays as it was; the next presence poll notices what is missing.
    Q_UNUSED(s);
    Q_UNUSED(failure);
}

QString getuserkatype(const AppState& s, const QString& user) {
    return fieldOf(s, user, contactfield::KAType, QStringLiteral("S"));
}

QString getuserstatus(const AppState& s, const QString& user) {
    return fieldOf(s, user, contactfield::Status, QStringLiteral("0"));
}

QString getuserplatform(const AppState& s, const QString& user) {
    return fieldOf(s, user, contactfield::Platform, QStringLiteral("P"));
}

QString getuserid(const AppState& s, const QString& user) {
    return fieldOf(s, user, contactfield::JovID, QStringLiteral("0"));
}

QString getusername(const AppState& s, const QString& user) {
    const Record* r = contactNamed(s, user);
    if (r == nullptr)
        return QStringLiteral("0");
    const QString name = r->str(contactfield::Name);
    const qsizetype open = name.indexOf(u'(');
    if (open < 0)
        return name;
    return name.left(qMax<qsizetype>(0, open - 1));
}

QString getusernamefromid(const AppState& s, const QString& id) {
    const Record* r = firstWith(s, contactfield::JovID, id);
    return r != nullptr ? r->str(contactfield::RUserName) : QStringLiteral("");
}

QString getuserkey(const AppState& s, const QString& user) {
    return fieldOf(s, user, contactfield::POS, QStringLiteral("0"));
}

QString getusertkey(const AppState& s, const QString& user) {
    return fieldOf(s, user, contactfield::TOS, QStringLiteral("0"));
}

bool getusersecure(const AppState& s, const QString& user) {
    const Record* r = contactNamed(s, user);
    return r != nullptr && r->str(contactfield::Secure) == QLatin1String("T");
}

QString getuserpic(const AppState& s, const QString& user, const QString& kind) {
    const Record* r = contactNamed(s, user);
    if (r == nullptr)
        return s.avatarurl + kNoAvatar;
    const QString pic = r->str(contactfield::Pic);
    if (kind == QLatin1String("A"))
        return s.avatarurlR + pic.mid(pic.lastIndexOf(u'/') + 1);
    return pic;
}

QString getuserip(const AppState& s, const QString& user) {
    const Record* r = contactNamed(s, user);
    if (r == nullptr)
        return QStringLiteral("");
    const bool inside = reachedInside(s, *r);
    return r->str(inside ? contactfield::INIP : contactfield::EXIP);
}

qint32 getuserport(const AppState& s, const QString& user) {
    const Record* r = contactNamed(s, user);
    if (r == nullptr)
        return 0;
    const bool inside = reachedInside(s, *r);
    bool ok = false;
    const qint32 port = r->str(inside ? contactfield::INPORT : contactfield::EXPORT).toInt(&ok);
    return ok ? port : 0;
}

bool reachedInside(const AppState& s, const Record& contact) {
    return contact.str(contactfield::EXIP) == s.externalIP;
}

QString checksystemkatype(const AppState& s) {
    for (const Record& r : s.dpclistControl.rows()) {
        if (r.str(contactfield::KAType) == QLatin1String("P") &&
            isOnlineCode(r.str(contactfield::Status)))
            return QStringLiteral("P");
    }
    return QStringLiteral("S");
}

bool islocalIP(const AppState& s, const QString& address) {
    const QStringList theirs = address.split(u'.');
    const QStringList ours = s.localIP.split(u'.');
    if (theirs.size() < 3 || ours.size() < 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        if (theirs.at(i) != ours.at(i))
            return false;
    }
    return true;
}

QString getkey(const QString& id) {
    if (id.isEmpty() || id.at(0) < u'0' || id.at(0) > u'9')
        return QStringLiteral("");
    const qsizetype from = 1 + (id.at(0).unicode() - u'0');
    qsizetype to = from;
    while (to < id.size() && id.at(to) >= u'0' && id.at(to) <= u'9')
        ++to;
    return from < id.size() ? id.mid(from, to - from) : QStringLiteral("");
}

} // namespace ozlet
