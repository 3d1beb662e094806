#include "contacts/directory_search.h"

#include "contacts/phone_book.h"
#include "link/signup.h"
#include "link/url_table.h"
#include "model/search_row_fields.h"
#include "net/xml_entries.h"
#include "platform/platform.h"
#include "screens/search_panel.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/router.h"
#include "shell/texts.h"
#include "shell/utils.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/text_input.h"
#include "ui/visibility.h"
#include "widgets/phone_search_rows.h"

namespace ozlet {

namespace {

namespace sf = searchfield;

const QString kSearch = QStringLiteral("SEARCH");
const QString kBlocked = QStringLiteral("BLOCKED");
constexpr int kConfirmDelayMs = 400;

void startWaiting(AppState& s) {
    s.searching = true;
    s.searchTab->stitle->setText(messageOr(s, &TextTable::searchingtext));
    ui::show(s.searchTab->stitle);
}

void showTitle(AppState& s) {
    s.searching = false;
    s.searchTab->stitle->setText(s.searchtype == kBlocked
                                     ? messageOr(s, &TextTable::blockedcontacts)
                                     : messageOr(s, &TextTable::searchtitle));
    // The blink may have left it hidden.
    ui::show(s.searchTab->stitle);
}

Record searchRow(const AppState& s, const QXmlStreamAttributes& user) {
    const QString id = entryValue(user, QLatin1StringView("id"));
    const QString nname = entryValue(user, QLatin1StringView("nname"));
    const QString pic = entryValue(user, QLatin1StringView("pic"));
    Record r;
    r.set(sf::label, nname + QStringLiteral(" ( ") + id + QStringLiteral(")\n     Name: ") +
                         entryValue(user, QLatin1StringView("name")));
    r.set(sf::data, id);
    r.set(sf::Pic, pic.isEmpty() || pic == QLatin1String("swf")
                       ? s.avatarurlR + QStringLiteral("no-avatar2.jpg")
                       : s.avatarurlR + id + QLatin1Char('.') + pic);
    r.set(sf::RUserName, id);
    r.set(sf::RName, nname);
    r.set(sf::Status, entryValue(user, QLatin1StringView("status")));
    r.set(sf::StatusText, entryValue(user, QLatin1StringView("statustext")));
    r.set(sf::Ago, timestampToRelative(s, entryValue(user, QLatin1StringView("lastseen"))));
    return r;
}

} // namespace

void setupsearchlist(AppState& s) {
    SearchPanel* tab = s.searchTab;
    tab->slist->bind(&s.dpslist);
    ui::hide(tab->slist);
    ui::hide(tab->back);
    tab->stitle->setText(messageOr(s, &TextTable::searchtitle));
    cleanandredrawsearchlist(s);
}

void setupSearchScreen(AppState& s) {
    SearchPanel* tab = s.searchTab;
    tab->searchTxt->setKeyHandler(
        [&s](int code, QKeyEvent*) { return keyDownHandlerSearchTxt(s, code); });
    QObject::connect(tab->ButSSearch, &ui::Button::clicked, tab,
                     [&s] { mouseDownHandlerSearch(s); });
    QObject::connect(tab->ButSSuggest, &ui::Button::clicked, tab,
                     [&s] { mouseDownHandlerSuggest(s); });
    QObject::connect(tab->ButSAddPhone, &ui::Button::clicked, tab,
                     [&s] { mouseDownHandlerAddPhone(s); });
    QObject::connect(tab->ButSHelp, &ui::Button::clicked, tab, [&s] { mouseDownHandlerSHelp(s); });
    for (ui::Button* b : {tab->ButSCancel, tab->back})
        QObject::connect(b, &ui::Button::clicked, tab, [&s] { mouseDownHandlerSCancel(s); });
}

bool keyDownHandlerSearchTxt(AppState& s, int charCode) {
    if (charCode != 13)
        return false;
    searchusers(s);
    s.searchTab->searchTxt->clearFocus();
    return true;
}

void mouseDownHandlerSearch(AppState& s) {
    searchusers(s);
}

void mouseDownHandlerSuggest(AppState& s) {
    suggestusers(s, false);
}

void mouseDownHandlerAddPhone(AppState& s) {
    showblockedcontacts(s);
}

void mouseDownHandlerSHelp(AppState& s) {
    searchhelp(s);
}

void mouseDownHandlerSCancel(AppState& s) {
    navigateto(s, QStringLiteral("home"));
}

void sendDirectoryRequest(AppState& s, const QString& url, Method method, const RequestVars& vars,
                          int httpsPort) {
    const quint32 seq = ++s.searchrequestseq;
    sendFresh(
        s.platform.network, url, method, vars,
        [&s, seq](const QString& answer) {
            if (seq == s.searchrequestseq)
                gotuserlist(s, answer);
        },
        [&s, seq](TransportError failure) {
            if (seq == s.searchrequestseq)
                gotuserlistIO(s, failure);
        },
        httpsPort, kListAnswerLimit);
}

void searchusers(AppState& s) {
    const QString text = s.searchTab->searchTxt->text();
    if (text.size() < 3) {
        showmsg(s, messageOr(s, &TextTable::searchenter));
        return;
    }
    s.searchtype = kSearch;
    RequestVars vars;
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("rp"), s.refparty);
    vars.set(QStringLiteral("sc"), text);
    sendDirectoryRequest(s, s.homeurls + QStringLiteral("getusers.php"), Method::Post, vars,
                         securePort(s, &LinkState::homeurls));
    startWaiting(s);
}

void showblockedcontacts(AppState& s) {
    s.searchtype = kBlocked;
    RequestVars vars;
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("sc"), QStringLiteral("B"));
    // It carries p, so the request layer sends it to the https form of the plain base.
    sendDirectoryRequest(s, s.homeurl + QStringLiteral("getusers.php"), Method::Get, vars,
                         securePort(s, &LinkState::homeurl));
    startWaiting(s);
}

void gotuserlist(AppState& s, const QString& answer) {
    showTitle(s);
    QList<QXmlStreamAttributes> users;
    if (answer.contains(u'<')) {
        auto read = readRootChildren(answer, QLatin1StringView("user"));
        if (!read)
            return;
        users = std::move(*read);
    }
    s.dpslist.clear();
    for (const QXmlStreamAttributes& user : users)
        s.dpslist.append(searchRow(s, user));
    s.searchTab->slist->bind(&s.dpslist);
    if (s.dpslist.isEmpty())
        showmsg(s, messageOr(s, &TextTable::searchnocontacts));
    cleanandredrawsearchlist(s);
}

void gotuserlistIO(AppState& s, TransportError) {
    s.searching = false;
    s.searchTab->stitle->setText(messageOr(s, &TextTable::searchtitle));
    ui::show(s.searchTab->stitle);
    showmsg(s, messageOr(s, &TextTable::errorsearchnetwork));
}

void drawsearchlist(AppState& s) {
    s.searchList = new ScrollListSearch(
        s, 480, SearchPanel::kListHeight, 90, s.dpslist,
        [&s](int index, int x, int y) { selectcontactfromsearchlist(s, index, x, y); });
    s.searchList->setObjectName(QStringLiteral("searchList"));
    s.searchList->placeIn(s.searchTab, 0, SearchPanel::kListY);
}

void cleanandredrawsearchlist(AppState& s) {
    if (s.searchList != nullptr) {
        ScrollListSearch* old = s.searchList;
        s.searchList = nullptr;
        old->takeOut();
        old->destroy();
        delete old;
    }
    drawsearchlist(s);
}

void selectcontactfromsearchlist(AppState& s, int index, int, int) {
    s.searchTab->slist->setSelectedIndex(index);
    if (index < 0)
        return;
    // One question per hold: a newer hold replaces the one still waiting.
    if (s.searchlisttimer != 0)
        s.platform.timers->stop(s.searchlisttimer);
    s.searchlisttimer = s.platform.timers->startOneShot(kConfirmDelayMs, [&s] {
        s.searchlisttimer = 0;
        selectsearchlist(s);
    });
}

void selectsearchlist(AppState& s) {
    const Record row = s.searchTab->slist->selectedItem();
    const QString id = row.str(sf::data);
    if (id.isEmpty())
        return;
    // The question acts on the row it names, whatever answer replaces the list meanwhile.
    s.searchconfirmdata = id;
    s.searchconfirmlabel = row.str(sf::label);
    MessageMarkup q;
    q.hasMarkup = true;
    q.link = QStringLiteral("");
    q.button = messageOr(s, &TextTable::cancel);
    if (s.searchtype == kBlocked) {
        q.text = fillMsg(fixedtext::unblockQuestion, id);
        q.title = fixedtext::unblockTitle;
        q.icall = QStringLiteral("unblockcontact");
    } else {
        q.text = fillMsg(fixedtext::inviteQuestion, id);
        q.title = fixedtext::inviteTitle;
        q.icall = QStringLiteral("addnetworkcontact");
    }
    showmsg(s, q);
}

} // namespace ozlet
