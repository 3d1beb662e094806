#include "contacts/contact_changes.h"

#include "contacts/contact_store.h"
#include "contacts/directory_search.h"
#include "link/url_table.h"
#include "model/contact_fields.h"
#include "platform/platform.h"
#include "screens/contact_panel.h"
#include "screens/network_contact_panel.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/texts.h"
#include "ui/button.h"
#include "ui/list_view.h"
#include "ui/text_input.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

namespace cf = contactfield;

using Vars = QList<QPair<QString, QString>>;

// One change: a fresh GET to the https base, u and p first, then the script's own variables.
void sendChange(AppState& s, const QString& script, const Vars& vars,
                void (*onAnswer)(AppState&, const QString&),
                void (*onError)(AppState&, TransportError)) {
    RequestVars all;
    all.set(QStringLiteral("u"), s.user);
    all.set(QStringLiteral("p"), s.epwd);
    for (const auto& [name, value] : vars)
        all.set(name, value);
    sendFresh(
        s.platform.network, s.homeurls + script, Method::Get, all,
        [&s, onAnswer](const QString& answer) { onAnswer(s, answer); },
        [&s, onError](TransportError failure) { onError(s, failure); },
        securePort(s, &LinkState::homeurls));
}

// The nickname of a contact row: its name up to the blank before the first "(".
QString nicknameOf(const QString& name) {
    const qsizetype open = name.indexOf(u'(');
    if (open < 0)
        return name;
    return name.left(qMax<qsizetype>(0, open - 1));
}

const QString kAddScript = QStringLiteral("addncontact.php");
const QString kUpdateScript = QStringLiteral("updncontact.php");
const QString kDeleteScript = QStringLiteral("delcontact.php");

} // namespace

void setupNetworkContactScreen(AppState& s) {
    NetworkContactPanel* tab = s.networkContactTab;
    QObject::connect(tab->ButSave, &ui::Button::clicked, tab, [&s] { mouseDownHandlerNCSave(s); });
    QObject::connect(tab->ButCancel, &ui::Button::clicked, tab,
                     [&s] { mouseDownHandlerNCCancel(s); });
}

void addnetworkcontact(AppState& s) {
    const QString id = s.searchconfirmdata;
    if (id.isEmpty())
        return;
    const QString marker = QStringLiteral("Name: ");
    const QString label = s.searchconfirmlabel;
    const qsizetype at = label.indexOf(marker);
    QString name = at >= 0 ? label.mid(at + marker.size()) : QString();
    if (name.isEmpty())
        name = id;
    s.searchconfirmdata.clear();
    s.searchconfirmlabel.clear();
    sendChange(s, kAddScript, {{QStringLiteral("wu"), id}, {QStringLiteral("dn"), name}}, addeduser,
               addeduserIO);
}

void addnetworkcontactreq(AppState& s, const QString& user) {
    if (user.isEmpty())
        return;
    sendChange(s, kAddScript, {{QStringLiteral("wu"), user}, {QStringLiteral("dn"), user}},
               addeduser, addeduserIO);
}

void addeduser(AppState& s, const QString&) {
    showmsg(s, messageOr(s, &TextTable::addcontactsuccess));
    getcontactlist(s);
}

void addeduserIO(AppState& s, TransportError) {
    showmsg(s, messageOr(s, &TextTable::erroraddcontact));
}

void opencontactedit(AppState& s) {
    ui::ListView* clist = s.contactTab->clist;
    if (clist->selectedIndex() < 0)
        return;
    const Record row = clist->selectedItem();
    NetworkContactPanel* tab = s.networkContactTab;
    tab->ncrusername->setText(row.str(cf::RUserName));
    tab->ncdname->setText(nicknameOf(row.str(cf::Name)));
    ui::show(tab);
    ui::raise(tab);
}

void savenetworkcontact(AppState& s) {
    if (s.networkContactTab->ncdname->text().size() >= 3) {
        updatenetworkcontact(s);
        return;
    }
    showmsg(s, messageOr(s, &TextTable::errorcontactprofile));
}

void closenetworkcontact(AppState& s) {
    ui::hide(s.networkContactTab);
}

void mouseDownHandlerNCSave(AppState& s) {
    savenetworkcontact(s);
}

void mouseDownHandlerNCCancel(AppState& s) {
    closenetworkcontact(s);
}

void updatenetworkcontact(AppState& s) {
    NetworkContactPanel* tab = s.networkContactTab;
    sendChange(s, kUpdateScript,
               {{QStringLiteral("dn"), tab->ncdname->text()},
                {QStringLiteral("cuser"), tab->ncrusername->text()}},
               updnuser, updnuserIO);
}

void updnuser(AppState& s, const QString&) {
    showmsg(s, messageOr(s, &TextTable::updatecontactsuccess));
    ui::hide(s.networkContactTab);
    getcontactlist(s);
}

void updnuserIO(AppState& s, TransportError) {
    showmsg(s, messageOr(s, &TextTable::errorupdatingcontact));
}

void deletecontactSelect(AppState& s) {
    ui::ListView* clist = s.contactTab->clist;
    if (clist->selectedIndex() < 0)
        return;
    const Record row = clist->selectedItem();
    // What the question names is what its Ok deletes, whatever redraw comes in between.
    Record kept;
    for (const QString& field : {cf::RUserName, cf::Name, cf::Status, cf::PhoneNumber})
        kept.set(field, row.str(field));
    s.deletecontactrow = kept;
    MessageMarkup q;
    q.text = fillMsg(messageOr(s, &TextTable::delcontact), nicknameOf(row.str(cf::Name)));
    q.hasMarkup = true;
    q.link = QStringLiteral("");
    q.title = messageOr(s, &TextTable::delcontacts);
    q.button = messageOr(s, &TextTable::cancel);
    q.icall = QStringLiteral("deletecontact");
    showmsg(s, q);
}

void deletecontact(AppState& s) {
    const Record row = s.deletecontactrow;
    s.deletecontactrow = Record();
    if (row.str(cf::RUserName).isEmpty() && row.str(cf::Name).isEmpty())
        return;
    const bool phone = row.str(cf::Status) == QLatin1String("10");
    sendChange(s, kDeleteScript,
               {{QStringLiteral("t"), phone ? QStringLiteral("p") : QStringLiteral("n")},
                {QStringLiteral("pn"), row.str(cf::PhoneNumber)},
                {QStringLiteral("cn"), row.str(cf::Name)},
                {QStringLiteral("rid"), row.str(cf::RUserName)}},
               deluser, deluserIO);
}

void deletenetworkcontactreq(AppState& s, const QString& user) {
    if (user.isEmpty())
        return;
    sendChange(s, kDeleteScript,
               {{QStringLiteral("t"), QStringLiteral("n")}, {QStringLiteral("rid"), user}}, deluser,
               deluserIO);
}

void deluser(AppState& s, const QString&) {
    showmsg(s, messageOr(s, &TextTable::delcontactsuccess));
    getcontactlist(s);
}

void deluserIO(AppState& s, TransportError) {
    showmsg(s, messageOr(s, &TextTable::errordelcontact));
}

void unblockcontact(AppState& s) {
    const QString id = s.searchconfirmdata;
    if (id.isEmpty())
        return;
    s.searchconfirmdata.clear();
    s.searchconfirmlabel.clear();
    sendChange(s, kUpdateScript,
               {{QStringLiteral("dn"), id},
                {QStringLiteral("cuser"), id},
                {QStringLiteral("type"), QStringLiteral("A")}},
               unblknuser, unblknuserIO);
}

void unblknuser(AppState& s, const QString&) {
    showmsg(s, messageOr(s, &TextTable::unblockcontactsuccess));
    showblockedcontacts(s);
    getcontactlist(s);
}

void unblknuserIO(AppState& s, TransportError) {
    showmsg(s, messageOr(s, &TextTable::errorunblockcontact));
}

} // namespace ozlet
