#include "contacts/phone_book.h"

#include <QRegularExpression>

#include "contacts/contact_changes.h"
#include "contacts/directory_search.h"
#include "contacts/invitations.h"
#include "link/signup.h"
#include "link/url_table.h"
#include "model/contact_fields.h"
#include "model/phone_row_fields.h"
#include "net/request_slot.h"
#include "net/xml_entries.h"
#include "platform/phone_book.h"
#include "platform/platform.h"
#include "screens/contact_panel.h"
#include "screens/no_contacts_panel.h"
#include "screens/search_panel.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/router.h"
#include "shell/texts.h"
#include "shell/toast.h"
#include "shell/utils.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/visibility.h"
#include "widgets/phone_search_rows.h"
#include "widgets/plain_row.h"

namespace ozlet {

namespace pf = phonefield;

namespace {

// An entry gives at most this many numbers.
constexpr int kNumbersPerEntry = 6;
// The PHONE tab's list stands where the contact list does: above the navigation bar.
constexpr int kListX = 0;
constexpr int kListY = 78;
constexpr int kListW = 480;
constexpr int kListH = 626;
constexpr int kRowH = 90;
// Presses right of this are on a row's buttons.
constexpr int kButtonsX = 360;

const QString kItemSep = QStringLiteral("||");
const QString kNameSep = QStringLiteral("::");

// A name may not hold the separators of the text it goes into.
QString itemName(const QString& displayName) {
    QString name = removechar(displayName, QStringLiteral("'"));
    while (name.contains(kItemSep))
        name.replace(kItemSep, QStringLiteral("|"));
    while (name.contains(kNameSep))
        name.replace(kNameSep, QStringLiteral(":"));
    return name;
}

ui::Label* searchTitle(AppState& s) {
    return qobject_cast<ui::Label*>(ui::controlNamed(s.searchTab, QStringLiteral("stitle")));
}

void setSearchTitle(AppState& s, const QString& text) {
    if (ui::Label* title = searchTitle(s)) {
        title->setText(text);
        title->show();
    }
}

// The variables of the three matching requests.
RequestVars matchingVars(AppState& s, bool withAutoAdd) {
    RequestVars vars;
    vars.set(QStringLiteral("v"), s.dbappversion);
    vars.set(QStringLiteral("sc"), s.myphonenumber.isEmpty() ? s.umphone : s.myphonenumber);
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("rp"), s.refparty);
    vars.set(QStringLiteral("deviceos"), QStringLiteral("ANDROID"));
    vars.set(QStringLiteral("cl"), s.tmpclist);
    if (withAutoAdd)
        vars.set(QStringLiteral("aa"), s.autoadd ? QStringLiteral("T") : QStringLiteral("F"));
    return vars;
}

struct PhoneItem {
    QString name;
    QString digits;
};

QList<PhoneItem> phoneItems(const QString& text) {
    QList<PhoneItem> items;
    if (text.isEmpty())
        return items;
    const QStringList parts = text.split(kItemSep);
    for (const QString& part : parts) {
        const qsizetype at = part.lastIndexOf(kNameSep);
        if (at < 0)
            items.append({part, QString()});
        else
            items.append({part.left(at), part.mid(at + kNameSep.size())});
    }
    return items;
}

} // namespace

QString readPhoneBookText(AppState& s) {
    QString text;
    PhoneBook* book = s.platform.phonebook;
    if (book == nullptr || !book->isSupported())
        return text;
    const int count = book->entryCount();
    for (int i = 0; i < count; ++i) {
        const std::optional<PhoneBook::Entry> entry = book->entry(i);
        if (!entry || entry->displayName.isEmpty())
            break;
        const QString name = itemName(entry->displayName);
        const int n = std::min<int>(kNumbersPerEntry, int(entry->numbers.size()));
        for (int j = 0; j < n; ++j) {
            const QString digits = numbersonly(entry->numbers.at(j));
            // The same number, or one inside a longer one, goes only once.
            if (digits.isEmpty() || text.indexOf(digits, 1) >= 0)
                continue;
            if (!text.isEmpty())
                text += kItemSep;
            text += name + kNameSep + digits;
        }
    }
    return text;
}

void loadcontactlist(AppState& s, const QString& kind) {
    s.tmpclist = readPhoneBookText(s);
    if (kind == QLatin1String("suggest")) {
        suggestusersquery(s);
    } else if (kind == QLatin1String("invitesms")) {
        invitesmscontacts(s);
    } else if (kind == QLatin1String("contacts")) {
        gotphonecontacts(s);
        suggestusersfromphone(s);
    }
}

void suggestusers(AppState& s, bool autoadd) {
    s.autoadd = autoadd;
    static const QRegularExpression notZero(QStringLiteral("[^0]"));
    if (!s.myphonenumber.contains(notZero)) {
        s.myphonenumber = QStringLiteral("");
        s.umphone = QStringLiteral("");
        getusermphone(s);
        return;
    }
    setSearchTitle(s, fixedtext::suggestLoadingTitle);
    displaytoast(s, fixedtext::suggestLoadingToast, QStringLiteral("S"));
    s.searching = true;
    if (s.suggesttimer != 0)
        s.platform.timers->stop(s.suggesttimer);
    s.suggesttimer = s.platform.timers->startOneShot(2000, [&s] {
        s.suggesttimer = 0;
        loadcontactlist(s, QStringLiteral("suggest"));
    });
}

void getusermphone(AppState& s) {
    openphonenumber(s);
}

void suggestusersquery(AppState& s) {
    s.searchtype = QStringLiteral("SEARCH");
    if (auto* field = qobject_cast<ui::TextInput*>(
            ui::controlNamed(s.searchTab, QStringLiteral("searchTxt"))))
        field->clear();
    const RequestVars vars = matchingVars(s, true);
    const int port = securePort(s, &LinkState::homeurls);
    if (s.firstrun) {
        sendFresh(
            s.platform.network, s.homeurls + QLatin1String("getusersmatchingfr.php"), Method::Post,
            vars, [&s](const QString& answer) { gotuserlistfr(s, answer); },
            [&s](TransportError) { gotuserlistIOfr(s); }, port);
    } else {
        sendFresh(
            s.platform.network, s.homeurls + QLatin1String("getusersmatching.php"), Method::Post,
            vars, [&s](const QString& answer) { gotuserlist(s, answer); },
            [&s](TransportError e) { gotuserlistIO(s, e); }, port, kListAnswerLimit);
    }
    s.firstrun = false;
    s.searching = true;
    const QString searching = messageOr(s, &TextTable::searchingtext);
    setSearchTitle(s, searching);
    displaytoast(s, QStringLiteral("...") + searching + QStringLiteral("..."), QStringLiteral("S"));
}

void gotuserlistfr(AppState& s, const QString& answer) {
    s.searching = false;
    setSearchTitle(s, messageOr(s, &TextTable::searchtitle));
    navigateto(s, QStringLiteral("home"));
    // The count stands in num="..."; a missing or empty one counts as none.
    static const QRegularExpression numAttr(QStringLiteral("(?<![A-Za-z0-9_])num=\"([0-9]*)\""));
    const QRegularExpressionMatch m = numAttr.match(answer);
    QString added = m.hasMatch() ? m.captured(1) : QString();
    if (added.isEmpty())
        added = QStringLiteral("0");
    showmsg(s, fillMsg(fixedtext::suggestAdded, added));
    if (added == QLatin1String("0") && s.noContactsTab != nullptr) {
        s.noContactsTab->show();
        ui::raise(s.noContactsTab);
    }
}

void gotuserlistIOfr(AppState& s) {
    s.searching = false;
    setSearchTitle(s, messageOr(s, &TextTable::searchtitle));
}

bool checkifphoneincontacts(AppState& s, const QString& number) {
    // A number that reduces to nothing is no contact's number.
    if (number.isEmpty())
        return false;
    namespace cf = contactfield;
    const QString* fields[] = {&cf::PhoneNumber, &cf::MobileNumber, &cf::SMSNumber, &cf::HomeNumber,
                               &cf::OfficeNumber};
    for (const Record& row : s.dpclist.rows()) {
        for (const QString* field : fields) {
            if (row.str(*field) == number)
                return true;
        }
    }
    return false;
}

void gotphonecontacts(AppState& s) {
    s.dpphonelist.clear();
    for (const PhoneItem& item : phoneItems(s.tmpclist)) {
        if (item.name.isEmpty())
            continue;
        if (checkifphoneincontacts(s, fixphonenumber(numbersonly(item.digits))))
            continue;
        s.dpphonelist.append(Record{{pf::data, item.digits},
                                    {pf::label, item.name},
                                    {pf::Type, QStringLiteral("10")},
                                    {pf::UserName, item.name},
                                    {pf::Ago, QStringLiteral("")},
                                    {pf::Lastmessage, item.digits},
                                    {pf::Pic, QStringLiteral("")}});
    }
    s.dpphonelist.sortOn(pf::UserName, SortByCode);
    drawcontactphonelist(s);
}

void suggestusersfromphone(AppState& s) {
    sendFresh(
        s.platform.network, s.homeurls + QLatin1String("getusersphonelist.php"), Method::Post,
        matchingVars(s, false), [&s](const QString& answer) { gotuserlistphone(s, answer); },
        [&s](TransportError) { gotuserlistIOphone(s); }, securePort(s, &LinkState::homeurls),
        kListAnswerLimit);
}

void gotuserlistphone(AppState& s, const QString& answer) {
    const auto users = readRootChildren(answer, QLatin1StringView("user"));
    if (!users || users->isEmpty())
        return;
    for (const QXmlStreamAttributes& user : *users) {
        const QString id = entryValue(user, QLatin1StringView("id"));
        const QString nname = entryValue(user, QLatin1StringView("nname"));
        const QString pic = entryValue(user, QLatin1StringView("pic"));
        const bool none = pic.isEmpty() || pic == QLatin1String("swf");
        const QString avatar =
            s.avatarurlR + (none ? QStringLiteral("no-avatar2.jpg") : id + QLatin1Char('.') + pic);
        const QString shown = nname + QStringLiteral(" ( ") + id + QStringLiteral(" )");
        s.dpphonelist.append(Record{{pf::data, id},
                                    {pf::label, shown},
                                    {pf::Type, QStringLiteral("2")},
                                    {pf::UserName, shown},
                                    {pf::Ago, QStringLiteral("")},
                                    {pf::Lastmessage, id},
                                    {pf::Pic, avatar}});
    }
    s.dpphonelist.sortOn(pf::UserName, SortByCode);
    drawcontactphonelist(s);
}

void gotuserlistIOphone(AppState&) {}

void cleanandredrawcontactphonelist(AppState& s, QWidget* panel, ScrollListBase* list) {
    const bool shown = list != nullptr ? !list->isHidden() : false;
    if (list != nullptr) {
        // A row of the old list may still be on the stack: it goes once the event ends.
        list->hide();
        list->destroy();
        list->deleteLater();
    }
    auto* fresh =
        new ScrollListPhone(s, kListW, kListH, kRowH, s.dpphonelist, [&s](int index, int x, int y) {
            selectcontactfromphonelist(s, index, x, y);
        });
    s.phoneList = fresh;
    if (panel == nullptr)
        return;
    fresh->placeIn(panel, kListX, kListY);
    fresh->raise();
    fresh->setVisible(shown);
}

void drawcontactphonelist(AppState& s) {
    cleanandredrawcontactphonelist(s, s.contactTab, s.phoneList);
}

void setupphonelist(AppState& s) {
    drawcontactphonelist(s);
    if (s.phoneList != nullptr)
        s.phoneList->hide();
}

void selectcontactfromphonelist(AppState& s, int index, int x, int y) {
    if (index < 0 || index >= s.dpphonelist.length() || x <= kButtonsX)
        return;
    const Record row = s.dpphonelist.at(index);
    const QString type = row.str(pf::Type);
    if (type == QLatin1String("10")) {
        const QString digits = row.str(pf::data);
        if (y < 45) {
            const QString body = fillMsg(fixedtext::inviteSmsBody, s.user);
            openSmsUrl(s, QStringLiteral("sms:") + digits, body);
        } else {
            const QString subject = fillMsg(fixedtext::inviteSubject, s.user);
            const QString body = fixedtext::invitePhoneMailHi + row.str(pf::label) +
                                 fillMsg(fixedtext::invitePhoneMailBody, s.user, s.unname);
            openMailUrl(s, subject, body);
        }
    } else if (type == QLatin1String("2")) {
        addnetworkcontactreq(s, row.str(pf::data));
    }
}

} // namespace ozlet
