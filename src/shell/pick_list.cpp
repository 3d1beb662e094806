/*
 * Shows a list of rows in a platform dialog and applies the chosen one by its origin tag.
 * getpicklist copies the rows into s.dppl, which the holder panel's list is bound to, and opens
 * the dialog. The answer is an index, which onPLSelected selects in the holder's list and
 * selectpicklist turns back into a row. s.plid names the dialog whose answer counts and is 0 once
 * it has answered.
 */
#include "shell/pick_list.h"

#include <optional>

#include "calls/conference.h"
#include "messaging/groups.h"
#include "model/member_fields.h"
#include "model/row_fields.h"
#include "platform/alerts.h"
#include "screens/group_manage_panel.h"
#include "screens/options_panel.h"
#include "screens/picklist_panel.h"
#include "screens/profile_panel.h"
#include "shell/app_state.h"
#include "shell/texts.h"
#include "ui/theme.h"

namespace ozlet {

namespace {

// The group name of a groups row: its label up to the blank before the member count.
QString groupName(const QString& label) {
    // For "Friends (12)" the bracket is at 8, so the first 7 characters, "Friends", remain.
    // Searching from the end keeps brackets in the name itself: "Team (A) (3)" gives "Team (A)".
    // The lower bound of 0 covers a label that starts with its only bracket.
    const qsizetype paren = label.lastIndexOf(u'(');
    if (paren < 0)
        return label;
    return label.left(qMax<qsizetype>(0, paren - 1));
}

void pickConferenceMember(AppState& s, const Record& row, const QString& data) {
    // The row's ID is an index into s.dpglist kept as text; one that is no number or lies outside
    // the list is ignored.
    bool ok = false;
    const int id = row.str(memberpickfield::ID).toInt(&ok);
    if (!ok || id < 0 || id >= s.dpglist.length())
        return;
    // The member list may have been rebuilt since the list opened: the row at that index must
    // still be the member the list offered (its data is the JovID, "||" and the user name).
    const Record member = s.dpglist.at(id);
    // "J5||ann" splits into "J5" and "ann". Without the separator the whole text is the JovID and
    // the user name is not compared.
    const qsizetype sep = data.indexOf(QLatin1String("||"));
    const QString jovId = sep < 0 ? data : data.left(sep);
    const QString user = sep < 0 ? QString() : data.mid(sep + 2);
    if (member.str(memberfield::JovID) != jovId ||
        (sep >= 0 && member.str(memberfield::RUserName) != user))
        return;
    // The replacement row is built anew, so it carries just these five fields and the checked
    // mark; another field on the old row would be lost.
    Record picked;
    for (const QString* field : {&memberfield::Sort, &memberfield::User, &memberfield::Msg,
                                 &memberfield::RUserName, &memberfield::JovID})
        picked.set(*field, member.value(*field));
    picked.set(memberfield::checked, true);
    s.dpglist.replace(id, picked);
    updateconference(s);
}

} // namespace

void getpicklist(AppState& s, const QString& title, const QString& from, const RecordList& rows,
                 QWidget* destination, qint32 selected) {
    Q_UNUSED(destination);
    s.plfrom = from;
    s.dppl = rows;
    if (PicklistPanel* holder = s.picklistTab) {
        holder->picklistTitle->setText(title);
        if (holder->picklistList->list() != &s.dppl)
            holder->picklistList->bind(&s.dppl);
        holder->picklistList->setSelectedIndex(selected);
    }
    s.pla.clear();
    // Labels are added in row order, so the index the dialog returns is also the row's index in
    // s.dppl.
    for (const Record& row : s.dppl.rows())
        s.pla.append(row.str(rowfield::label));

    Alerts* alerts = s.platform.alerts;
    // Only the current list may answer: an older dialog would pick from the new rows.
    if (s.plid != 0 && alerts->isOpen(s.plid))
        alerts->dismiss(s.plid);
    Alerts::PickList list;
    list.title = title;
    list.rows = s.pla;
    const QString cancel = s.captions.picklistTab.picklistCancel;
    if (!cancel.isEmpty())
        list.cancelLabel = cancel;
    AppState* st = &s;
    // The callback needs the dialog's id, which is known only once pickList returns, so both share
    // this int. An answer whose id is not the current s.plid is dropped.
    auto id = std::make_shared<int>(0);
    list.onChosen = [st, id](std::optional<int> index) {
        if (*id != st->plid)
            return;
        // Cleared before the choice is applied and also on an answer without an index, so no
        // finished dialog stays on record as open.
        st->plid = 0;
        if (index.has_value())
            onPLSelected(*st, *index);
    };
    *id = alerts->pickList(std::move(list));
    s.plid = *id;
}

// The choice is read back through the holder's list, so s.picklistTab must be set here, although
// getpicklist can open the dialog without it.
void onPLSelected(AppState& s, qint32 index) {
    s.picklistTab->picklistList->setSelectedIndex(index);
    selectpicklist(s);
}

void selectpicklist(AppState& s) {
    const Record row = s.picklistTab->picklistList->selectedItem();
    const QString label = row.str(rowfield::label);
    const QString data = row.str(rowfield::data);
    if (label.isEmpty() || data.isEmpty())
        return;

    if (s.plfrom == QLatin1String("Language")) {
        s.language = data;
        s.optionsTab->LanguageTxt->setText(data);
        setlanguage(s, data);
    } else if (s.plfrom == QLatin1String("profilecountry")) {
        s.profileTab->country->setText(data);
    } else if (s.plfrom == QLatin1String("groupManageTab")) {
        s.groupManageTab->gname->setText(groupName(label));
        // The group id is used in two forms: as a number in s.selgid and as the original text for
        // getgroupdetail.
        s.selgid = toInt32(data.toDouble());
        getgroupdetail(s, data);
    } else if (s.plfrom == QLatin1String("jjconTab")) {
        pickConferenceMember(s, row, data);
    }
    s.picklistTab->hide();
}

void setuppicklist(AppState& s) {
    PicklistPanel* holder = s.picklistTab;
    holder->picklistList->setFormat(s.inp_fmt24);
    holder->picklistList->setSkins(QString(), ui::SkinDown);
    holder->picklistList->setRowHeight(80);
    ui::skinButton(holder->picklistCancel);
}

} // namespace ozlet
