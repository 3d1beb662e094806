#include "contacts/contacts_screen.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <vector>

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

enum class ShownAs { Hidden, Online, Offline, Phone };

namespace {

// The view of a contact is the record itself with its RECENTS key, shared while the key the
// record carries is still right.
Record contactRow(const Record& contact) {
    const QString key = recencyKey(contact);
    if (contact.has(cf::RSort) && contact.str(cf::RSort) == key)
        return contact;
    Record row = contact;
    row.set(cf::RSort, key);
    return row;
}

// The pick list's item of a contact: its sort key, label and user name. A record from the list
// load carries the user name as the item's data too, and is its own item.
Record pickItem(const Record& contact) {
    if (contact.has(rowfield::data) && contact.text(rowfield::data) == contact.text(cf::RUserName))
        return contact;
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

// One master record as the screen shows it, kept between redraws.
struct ContactViewEntry {
    Record master; // the record it was made from
    ShownAs shown = ShownAs::Hidden;
    Record row;
    Record pick;
};

struct ContactViewCache {
    std::vector<ContactViewEntry> entries; // by master index
    QString mode;                          // the order viewOrder is in
    std::vector<int> viewOrder;            // master indices of the shown rows, in view order
    std::vector<int> pickOrder;            // the same in the pick list's order
    QList<Record> viewRows;
    QList<Record> pickRows;
};

namespace {

ShownAs shownAs(const QString& code) {
    bool number = false;
    const int value = code.toInt(&number);
    if (number && value >= 1 && value <= 9)
        return ShownAs::Online;
    if (code == QLatin1String("0"))
        return ShownAs::Offline;
    // Phone entries are counted but never shown; other codes are neither.
    return code == QLatin1String("10") ? ShownAs::Phone : ShownAs::Hidden;
}

void makeEntry(ContactViewEntry& e, const Record& contact) {
    e.master = contact;
    e.shown = shownAs(contact.str(cf::Status));
    if (e.shown == ShownAs::Online || e.shown == ShownAs::Offline) {
        e.row = contactRow(contact);
        e.pick = pickItem(contact);
    } else {
        e.row = Record();
        e.pick = Record();
    }
}

bool isShown(const ContactViewEntry& e) {
    return e.shown == ShownAs::Online || e.shown == ShownAs::Offline;
}

// The orders a stable sort of the rows in master order gives: equal keys keep master order.
// A whole sort works the keys out once (keys by master index); moving a few rows folds the
// texts it compares as it goes.
struct ByKey {
    const std::vector<ContactViewEntry>& entries;
    bool recent; // RSort, newest first; else Sort
    const std::vector<QString>* keys = nullptr;
    bool operator()(int l, int r) const {
        int c = 0;
        if (keys != nullptr) {
            c = QString::compare((*keys)[size_t(l)], (*keys)[size_t(r)]);
        } else {
            const QString& field = recent ? cf::RSort : cf::Sort;
            c = compareSortTexts(entries[size_t(l)].row.str(field),
                                 entries[size_t(r)].row.str(field), SortCaseInsensitive);
        }
        if (recent)
            c = -c;
        return c != 0 ? c < 0 : l < r;
    }
};

void sortRows(std::vector<int>& order, const std::vector<ContactViewEntry>& entries, bool recent) {
    std::vector<QString> keys(entries.size());
    const QString& field = recent ? cf::RSort : cf::Sort;
    for (int i : order)
        keys[size_t(i)] = foldedKey(entries[size_t(i)].row.str(field));
    std::sort(order.begin(), order.end(), ByKey{entries, recent, &keys});
}

// Beyond this many changed records a full sort is cheaper than moving each one.
constexpr int kMovesBeforeSort = 64;

void placeRows(std::vector<int>& order, const std::vector<int>& changed, const ByKey& less) {
    std::vector<bool> moving;
    if (!changed.empty()) {
        moving.assign(less.entries.size(), false);
        for (int i : changed)
            moving[size_t(i)] = true;
        order.erase(
            std::remove_if(order.begin(), order.end(), [&](int i) { return moving[size_t(i)]; }),
            order.end());
    }
    for (int i : changed) {
        if (!isShown(less.entries[size_t(i)]))
            continue;
        order.insert(std::upper_bound(order.begin(), order.end(), i, less), i);
    }
}

QList<Record> rowsIn(const std::vector<int>& order, const std::vector<ContactViewEntry>& entries,
                     Record ContactViewEntry::*which) {
    QList<Record> out;
    out.reserve(qsizetype(order.size()));
    for (int i : order)
        out.append(entries[size_t(i)].*which);
    return out;
}

} // namespace

void redrawcontactlist(AppState& s) {
    if (!s.contactView)
        s.contactView = std::make_shared<ContactViewCache>();
    ContactViewCache& cache = *s.contactView;
    const QList<Record>& masters = s.dpclistControl.rows();
    const size_t count = size_t(masters.size());
    const bool sameLength = cache.entries.size() == count;
    cache.entries.resize(count);
    std::vector<int> changed;
    for (size_t i = 0; i < count; ++i) {
        ContactViewEntry& e = cache.entries[i];
        const Record& contact = masters.at(qsizetype(i));
        if (sameLength && e.master.sameAs(contact))
            continue;
        makeEntry(e, contact);
        changed.push_back(int(i));
    }

    s.onlinecount = 0;
    s.offlinecount = 0;
    s.phonecount = 0;
    for (const ContactViewEntry& e : cache.entries) {
        s.onlinecount += e.shown == ShownAs::Online;
        s.offlinecount += e.shown == ShownAs::Offline;
        s.phonecount += e.shown == ShownAs::Phone;
    }

    const QString mode =
        s.contactsort == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("R");
    const ByKey viewLess{cache.entries, mode == QLatin1String("R")};
    const ByKey pickLess{cache.entries, false};
    const bool resort = !sameLength || int(changed.size()) > kMovesBeforeSort;
    const bool moved = resort || mode != cache.mode || !changed.empty();
    if (resort || mode != cache.mode) {
        std::vector<int> shown;
        shown.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            if (isShown(cache.entries[i]))
                shown.push_back(int(i));
        }
        cache.viewOrder = shown;
        sortRows(cache.viewOrder, cache.entries, viewLess.recent);
        if (resort) {
            cache.pickOrder = std::move(shown);
            sortRows(cache.pickOrder, cache.entries, false);
        } else {
            placeRows(cache.pickOrder, changed, pickLess);
        }
        cache.mode = mode;
    } else {
        placeRows(cache.viewOrder, changed, viewLess);
        placeRows(cache.pickOrder, changed, pickLess);
    }
    if (moved) {
        cache.viewRows = rowsIn(cache.viewOrder, cache.entries, &ContactViewEntry::row);
        cache.pickRows = rowsIn(cache.pickOrder, cache.entries, &ContactViewEntry::pick);
    }
    // Assigned whole, so the views bound to them hear of one change each.
    s.dpclist = RecordList(cache.viewRows);
    s.dpclistpopup = RecordList(cache.pickRows);
    cleanandredrawcontactlist(s);
}

void cleanandredrawcontactlist(AppState& s) {
    if (s.contactTab == nullptr)
        return;
    ScrollList* list = s.contactList;
    if (list != nullptr && list->isBuilt() && list->parentWidget() == s.contactTab) {
        // The same view takes the new rows: to the user, a new list in the old one's place.
        const double y = list->yPos;
        s.contactListPos = std::isfinite(y) ? qint32(std::trunc(y)) : 0;
        list->redraw(s.dpclist);
        list->raise();
        if (ui::isShown(s.phoneList))
            list->hide();
        if (s.contactListPos < 10)
            list->scrollTo(s.contactListPos);
        return;
    }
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
        return QString::number(rank).rightJustified(13, u'0') + name;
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
