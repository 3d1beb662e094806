#include "contacts/contacts_screen.h"

#include <QDateTime>
#include <cmath>

#include "contacts/avatars.h"
#include "contacts/contact_actions.h"
#include "contacts/contact_store.h"
#include "contacts/invitations.h"
#include "contacts/phone_book.h"
#include "model/contact_fields.h"
#include "model/record_list.h"
#include "platform/platform.h"
#include "screens/contact_panel.h"
#include "screens/no_contacts_panel.h"
#include "shell/app_state.h"
#include "shell/router.h"
#include "shell/text_table.h"
#include "shell/toast.h"
#include "shell/utils.h"
#include "ui/animator.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/visibility.h"
#include "widgets/contact_row.h"

namespace ozlet {

namespace cf = contactfield;

namespace {

// The fields a contact row copies from its master record, in the row's order.
const QString* const kRowFields[] = {
    &cf::Sort,         &cf::JovID,        &cf::RUserName,    &cf::RName,        &cf::Name,
    &cf::Pic,          &cf::PhoneNumber,  &cf::MobileNumber, &cf::SMSNumber,    &cf::HomeNumber,
    &cf::OfficeNumber, &cf::Status,       &cf::StatusText,   &cf::EXIP,         &cf::EXPORT,
    &cf::INIP,         &cf::INPORT,       &cf::Secure,       &cf::SWVer,        &cf::Ago,
    &cf::LastCall,     &cf::LastCallText, &cf::LastText,     &cf::LastTextText,
};

Record contactRow(const Record& contact) {
    Record row;
    for (const QString* field : kRowFields) {
        if (contact.has(*field))
            row.set(*field, contact.value(*field));
    }
    row.set(cf::RSort, recencyKey(contact));
    return row;
}

Record pickItem(const Record& contact) {
    return Record{{cf::Sort, contact.value(cf::Sort)},
                  {rowfield::label, contact.value(cf::label)},
                  {rowfield::data, contact.value(cf::RUserName)}};
}

void startListTimer(AppState& s, int ms, std::function<void()> fire) {
    // The newest timer is the one kept; an older one still ends and acts.
    s.listtimer = s.platform.timers->startOneShot(ms, std::move(fire));
}

ui::TextFormat tabFormat(const ui::Label* label, const QColor& colour) {
    ui::TextFormat f = label->format();
    f.color = colour;
    f.hasColor = true;
    return f;
}

} // namespace

void setupcontactlist(AppState& s) {
    ui::ListView* clist = s.contactTab->clist;
    clist->bind(&s.dpclist, cf::Name);
    clist->setRowHeight(110);
    clist->hide();
}

void setupContactScreens(AppState& s) {
    ContactPanel* tab = s.contactTab;
    AppState* app = &s;
    QObject::connect(tab->Refresh, &ui::ImageView::released, tab,
                     [app] { mouseUpHandlerCRefresh(*app); });
    QObject::connect(tab->phone, &ui::Label::released, tab, [app] { mouseUpHandlerPhone(*app); });
    QObject::connect(tab->recents, &ui::Label::released, tab,
                     [app] { mouseUpHandlerRecents(*app); });
    QObject::connect(tab->contacts, &ui::Label::released, tab,
                     [app] { mouseUpHandlerContacts(*app); });
    ui::hide(tab->ozletSphere);
    ui::hide(tab->clist);
    moveContactsActSelection(s, QStringLiteral("CONTACTS"));

    NoContactsPanel* none = s.noContactsTab;
    ui::hide(none);
    QObject::connect(none->search, &ui::Button::clicked, none,
                     [app] { mouseUpHandlerNCSearch(*app); });
    QObject::connect(none->share, &ui::Button::clicked, none,
                     [app] { mouseUpHandlerNCShare(*app); });
    QObject::connect(none->close, &ui::Button::clicked, none,
                     [app] { mouseUpHandlerNCClose(*app, QStringLiteral("CONTACTS")); });
    QObject::connect(none->ozlet, &ui::Button::clicked, none,
                     [app] { mouseUpHandlerNCClose(*app, QStringLiteral("CONTACTS")); });
    QObject::connect(none->phone, &ui::Button::clicked, none,
                     [app] { mouseUpHandlerNCClose(*app, QStringLiteral("PHONE")); });
}

void redrawcontactlist(AppState& s) {
    s.onlinecount = 0;
    s.offlinecount = 0;
    s.phonecount = 0;
    QList<Record> rows;
    QList<Record> picks;
    for (const Record& contact : s.dpclistControl.rows()) {
        const QString code = contact.str(cf::Status);
        bool number = false;
        const int value = code.toInt(&number);
        if (number && value >= 1 && value <= 9) {
            ++s.onlinecount;
        } else if (code == QLatin1String("0")) {
            ++s.offlinecount;
        } else {
            // Phone entries are counted but never shown; other codes are neither.
            if (code == QLatin1String("10"))
                ++s.phonecount;
            continue;
        }
        rows.append(contactRow(contact));
        picks.append(pickItem(contact));
    }
    RecordList view(rows);
    if (s.contactsort == QLatin1String("C"))
        view.sortOn(cf::Sort, SortCaseInsensitive);
    else
        view.sortOn(cf::RSort, SortCaseInsensitive | SortDescending);
    RecordList popup(picks);
    popup.sortOn(cf::Sort, SortCaseInsensitive);
    // Assigned whole, so the views bound to them hear of one change each.
    s.dpclist = view;
    s.dpclistpopup = popup;
    cleanandredrawcontactlist(s);
}

void cleanandredrawcontactlist(AppState& s) {
    if (s.contactTab == nullptr)
        return;
    bool keptHidden = false;
    if (ScrollList* old = std::exchange(s.contactList, nullptr)) {
        const double y = old->yPos;
        s.contactListPos = std::isfinite(y) ? qint32(std::trunc(y)) : 0;
        // Hidden by the PHONE tab: the new view stays behind the phone list too.
        keptHidden = old->isHidden();
        old->takeOut();
        old->destroy();
        delete old;
    }
    drawcontactlist(s);
    if (keptHidden)
        s.contactList->hide();
}

void drawcontactlist(AppState& s) {
    AppState* app = &s;
    auto* view = new ScrollList(
        s, 480, ContactPanel::ListHeight, 90, s.dpclist,
        [app](int index, int x, int y) { selectcontactfromlist(*app, index, x, y); });
    s.contactList = view;
    view->placeIn(s.contactTab, 0, ContactPanel::ListTop);
    view->raise();
    if (ui::isShown(s.phoneList))
        view->hide();
    if (s.contactListPos < 10)
        view->scrollTo(s.contactListPos);
}

void moveContactsActSelection(AppState& s, const QString& kind) {
    ContactPanel* tab = s.contactTab;
    for (ui::Label* l : {tab->recents, tab->contacts, tab->phone})
        l->setFormat(tabFormat(l, Qt::black));
    ui::Label* chosen = nullptr;
    int x = 0;
    if (kind == QLatin1String("RECENTS")) {
        chosen = tab->recents;
        x = ContactPanel::RecentsX;
    } else if (kind == QLatin1String("CONTACTS")) {
        chosen = tab->contacts;
        x = ContactPanel::ContactsX;
    } else if (kind == QLatin1String("PHONE")) {
        chosen = tab->phone;
        x = ContactPanel::PhoneX;
    }
    if (chosen == nullptr)
        return;
    s.animator->animate(tab->actSelect, ui::Prop::X, x, 1000);
    chosen->setFormat(tabFormat(chosen, Qt::white));
}

void showcontacts(AppState& s, const QString& kind) {
    moveContactsActSelection(s, kind);
    if (kind == QLatin1String("RECENTS") || kind == QLatin1String("CONTACTS")) {
        ui::hide(s.phoneList);
        s.contactsort =
            kind == QLatin1String("RECENTS") ? QStringLiteral("R") : QStringLiteral("C");
        redrawcontactlist(s);
        ui::show(s.contactList);
    } else if (kind == QLatin1String("PHONE")) {
        ui::hide(s.contactList);
        ui::show(s.phoneList);
        if (!s.phonelistloaded) {
            displaytoast(s, fixedtext::loadingPhoneBook, QStringLiteral("S"));
            s.phonelistloaded = true;
            AppState* app = &s;
            startListTimer(s, 1000, [app] { loadcontactlist(*app, QStringLiteral("contacts")); });
        }
    } else if (kind == QLatin1String("Ozlet")) {
        ui::hide(s.phoneList);
        ui::show(s.contactList);
    }
}

void mouseUpHandlerContacts(AppState& s) {
    showcontacts(s, QStringLiteral("CONTACTS"));
}

void mouseUpHandlerRecents(AppState& s) {
    showcontacts(s, QStringLiteral("RECENTS"));
}

void mouseUpHandlerPhone(AppState& s) {
    showcontacts(s, QStringLiteral("PHONE"));
}

void selectcontactfromlist(AppState& s, qint32 index, qint32 x, qint32 y) {
    ui::ListView* clist = s.contactTab->clist;
    clist->setSelectedIndex(index);
    // A row that is no longer in the list selects nobody, so nothing opens.
    if (index < 0 || clist->selectedIndex() != index)
        return;
    AppState* app = &s;
    if (x > 400 && y > 0 && y < 90) {
        startListTimer(s, 0, [app] { opencontactselect(*app); });
        return;
    }
    s.rwuser = clist->selectedItem().str(cf::RUserName);
    startListTimer(s, 200, [app] { navigateto(*app, QStringLiteral("imIN")); });
}

void mouseUpHandlerCRefresh(AppState& s) {
    displaytoast(s, fixedtext::refreshingContacts, QStringLiteral("S"));
    s.contactrefresh = true;
    getcontactlist(s);
    s.phonelistloaded = false;
}

void loaduseravatar(AppState& s) {
    Q_UNUSED(s);
}

void mouseUpHandlerNCSearch(AppState& s) {
    ui::hide(s.noContactsTab);
    searchforfriends(s);
}

void mouseUpHandlerNCShare(AppState& s) {
    ui::hide(s.noContactsTab);
    loadinvite(s);
}

void mouseUpHandlerNCClose(AppState& s, const QString& tab) {
    ui::hide(s.noContactsTab);
    showcontacts(s, tab);
}

QString recencyKey(const Record& contact) {
    const qint64 text = contact.value(cf::LastText).toLongLong();
    const qint64 call = contact.value(cf::LastCall).toLongLong();
    const QString name = contact.str(cf::RName);
    if (text == 0 && call == 0) {
        qint64 rank = 0;
        if (!name.isEmpty()) {
            // "A" ranks 1000, "B" 984, "Z" 722: later letters sort lower.
            const int code = name.left(1).toUpper().at(0).unicode();
            rank = code == 0 ? 0 : qint64(65000 / code);
        }
        return QStringLiteral("%1").arg(rank, 13, 10, QLatin1Char('0')) + name;
    }
    return QString::number(text >= call ? text : call) + name;
}

void updaterecentcontact(AppState& s, const QString& user, const QString& text, const QString& kind,
                         const QString& date) {
    if (user.isEmpty() || text.isEmpty() || kind.isEmpty())
        return;
    const int at = s.dpclistControl.indexOf(cf::RUserName, user);
    if (at < 0)
        return;
    qint64 t = s.platform.clock->nowMs();
    if (!date.isNull()) {
        const QDateTime when = readDateText(date);
        // An unreadable date records nothing.
        if (!when.isValid())
            return;
        t = when.toMSecsSinceEpoch();
    }
    Record r = s.dpclistControl.at(at);
    const qint64 lastCall = r.value(cf::LastCall).toLongLong();
    const qint64 lastText = r.value(cf::LastText).toLongLong();
    QString shown;
    if (kind == QLatin1String("JCALL") || kind == QLatin1String("VCALL")) {
        if (t <= lastCall)
            return;
        shown = (kind == QLatin1String("JCALL") ? QStringLiteral("Voice Call ")
                                                : QStringLiteral("Video Call ")) +
                text;
        r.set(cf::LastCall, t);
        r.set(cf::LastCallText, shown);
        s.dpclistControl.replace(at, r);
        if (t <= lastText)
            return;
    } else if (kind == QLatin1String("TEXT")) {
        if (t <= lastText)
            return;
        shown = text;
        r.set(cf::LastText, t);
        r.set(cf::LastTextText, text);
        s.dpclistControl.replace(at, r);
        if (t <= lastCall)
            return;
    } else {
        return;
    }
    if (s.contactList != nullptr)
        s.contactList->updateItem(user, shown);
}

} // namespace ozlet
