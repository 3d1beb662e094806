/*
 * Keeps the user's groups: it loads and lists them, and creates, edits and deletes them through
 * server scripts. A tap on a row stores the selection in AppState and leads to the group's chat,
 * its post composer or the manage screen. That screen shows the contacts with ticks for
 * membership; savegroup sends the ticked names together with selgid, where 0 stands for a group
 * not saved yet. The manage screen's name label is state as well as text, since it supplies the
 * saved name and tells gotgroupsSuccess whether a choice is awaited. Lists are replaced rather
 * than updated, so their pointers in AppState change with every redraw.
 */
#include "messaging/groups.h"

#include <QPointer>
#include <QXmlStreamAttributes>
#include <utility>

#include "calls/conference.h"
#include "link/url_table.h"
#include "messaging/chat_send.h"
#include "messaging/group_chat.h"
#include "messaging/group_posts.h"
#include "model/contact_fields.h"
#include "model/group_fields.h"
#include "model/member_fields.h"
#include "net/answers.h"
#include "net/xml_entries.h"
#include "screens/group_manage_panel.h"
#include "screens/group_new_panel.h"
#include "screens/group_panel.h"
#include "screens/im_panel.h"
#include "screens/jjcon_panel.h"
#include "shell/app_state.h"
#include "shell/lookups.h"
#include "shell/message_box.h"
#include "shell/pick_list.h"
#include "shell/texts.h"
#include "ui/animator.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/theme.h"
#include "ui/visibility.h"
#include "widgets/group_rows.h"

namespace ozlet {

namespace {

// Compared as well as shown: gotgroupsSuccess opens the picker when the manage label holds exactly
// this text.
const QString kTapToSelect = QStringLiteral("Tap to Select");
const QString kEnterGroupName = QStringLiteral("Enter GroupName");
const QString kSelectMembers = QStringLiteral("Select Members");
const QString kNoGroups = QStringLiteral("... no groups ...");
// Conference members need this version to take part in a group call.
constexpr qint64 kGroupCallVersion = 5271;

// The four variables every group script starts with.
RequestVars groupVars(const AppState& s) {
    RequestVars vars;
    vars.set(QStringLiteral("v"), s.dbappversion);
    vars.set(QStringLiteral("u"), s.user);
    vars.set(QStringLiteral("p"), s.epwd);
    vars.set(QStringLiteral("deviceos"), QStringLiteral("ANDROID"));
    return vars;
}

// Sends one group script and passes its answer to onAnswer; every transport failure ends in
// gotgroupsIO. Both callbacks check that groupRequests still exists before they use s, because an
// answer can arrive after the state is gone.
void postGroupScript(AppState& s, const QString& script, const RequestVars& vars,
                     void (*onAnswer)(AppState&, const QString&)) {
    const QPointer<QObject> alive(&s.groupRequests);
    sendFresh(
        s.platform.network, s.homeurls + script, Method::Post, vars,
        [&s, alive, onAnswer](const QString& answer) {
            if (alive)
                onAnswer(s, answer);
        },
        [&s, alive](TransportError error) {
            if (alive)
                gotgroupsIO(s, error);
        },
        securePort(s, &LinkState::homeurls), kListAnswerLimit);
}

// The entries of an XML answer; garbage and a missing "<" give none.
QList<QXmlStreamAttributes> answerEntries(const QString& answer, const char* element) {
    // Callers cannot tell a broken answer from an empty one: both give an empty list, which
    // gotgroupsSuccess then shows as having no groups.
    if (!answer.contains(u'<'))
        return {};
    return readRootChildren(answer, QLatin1StringView(element))
        .value_or(QList<QXmlStreamAttributes>{});
}

void setManageLabel(AppState& s, const QString& text) {
    if (s.groupManageTab != nullptr)
        s.groupManageTab->gname->setText(text);
}

// This text is what savegroup sends as the group's name, so the label must hold the real name by
// then.
QString manageLabel(const AppState& s) {
    return s.groupManageTab != nullptr ? s.groupManageTab->gname->text() : QString();
}

// The choosing and editing states share one button set: Save, Delete and New, no input.
void showChoosingButtons(AppState& s) {
    GroupManagePanel* p = s.groupManageTab;
    if (p == nullptr)
        return;
    ui::show(p->Save);
    ui::hide(p->Cancel);
    ui::hide(p->egroupname);
    ui::show(p->Delete);
    ui::show(p->New);
}

// An id of 0 means that no timer is pending, so it is reset along with the stop.
void stopListTimer(AppState& s) {
    if (s.listtimer != 0) {
        s.platform.timers->stop(s.listtimer);
        s.listtimer = 0;
    }
}

void connectRelease(ui::Button* button, AppState& s, void (*handler)(AppState&)) {
    if (button != nullptr)
        QObject::connect(button, &ui::Button::released, button, [&s, handler] { handler(s); });
}

} // namespace

// Connects the tabs for good, so it must run only once per panel.
void setupgroups(AppState& s) {
    GroupPanel* p = s.groupTab;
    ui::hide(p->chat);
    ui::hide(p->post);
    QObject::connect(p->newSel, &ui::Label::released, p, [&s] { mouseUpHandlerGManage(s); });
    QObject::connect(p->callSel, &ui::Label::released, p, [&s] { mouseUpHandlerGCall(s); });
}

void opengroups(AppState& s, const QString& groupid) {
    Q_UNUSED(groupid);
    GroupPanel* p = s.groupTab;
    // Only the text is set here; whether it shows is decided by getgroups, which hides it during
    // loading, and by gotgroupsSuccess.
    p->nogroups->setText(kNoGroups);
    ui::show(p->manage);
    ui::show(p);
    ui::raise(p);
}

void getgroups(AppState& s) {
    ui::hide(s.groupTab != nullptr ? s.groupTab->nogroups : nullptr);
    postGroupScript(s, QStringLiteral("getgroups.php"), groupVars(s), gotgroupsSuccess);
}

void gotgroupsSuccess(AppState& s, const QString& answer) {
    // The rows are rebuilt from nothing, so an unreadable answer also empties the list.
    s.dpgroups.clear();
    for (const QXmlStreamAttributes& group : answerEntries(answer, "group")) {
        const QString num = entryValue(group, QLatin1StringView("num"));
        const QString name = entryValue(group, QLatin1StringView("gname"));
        bool ok = false;
        // For name "Bowling" and num "3" the label reads "Bowling (3)" and Num is 3. If num is not
        // a number the label keeps its text but Num becomes 0, which later fails the check for
        // more than one member.
        const qint32 count = num.toInt(&ok);
        Record row;
        row.set(groupfield::data, entryValue(group, QLatin1StringView("gid")));
        row.set(groupfield::label, name + QStringLiteral(" (") + num + QStringLiteral(")"));
        row.set(groupfield::UserName, name);
        row.set(groupfield::Ago, QString());
        row.set(groupfield::Lastmessage, num + QStringLiteral(" members in group"));
        row.set(groupfield::Pic, QString());
        row.set(groupfield::Num, ok ? count : 0);
        row.set(groupfield::Members, entryValue(group, QLatin1StringView("memunames")));
        s.dpgroups.append(row);
    }
    // Must come before the note is raised, because the redraw places a new list in the same panel
    // and that would cover it.
    cleanandredrawgrouplist(s);
    if (s.groupTab != nullptr) {
        // Only an empty list says so, above the list's empty rectangle.
        ui::setShown(s.groupTab->nogroups, s.dpgroups.isEmpty());
        s.groupTab->nogroups->raise();
    }
    // Reached after a new group was saved: groupupdSuccess puts the label back to this text and
    // reloads, and the user then chooses from the fresh list.
    if (ui::isShown(s.groupManageTab) && manageLabel(s) == kTapToSelect && !s.dpgroups.isEmpty())
        pickgroup(s);
}

void gotgroupsIO(AppState& s, TransportError error) {
    Q_UNUSED(error);
    showmsg(s, messageOr(s, &TextTable::errorloginnetwork));
}

// A new list starts without a selection. The id "0" makes the chat and post paths refuse until a
// row is tapped, even if the old list had one chosen.
void drawgrouplist(AppState& s) {
    GroupPanel* p = s.groupTab;
    auto* list =
        new ScrollListGroups(s, 480, GroupPanel::kListHeight, GroupPanel::kRowHeight, s.dpgroups);
    list->setObjectName(QStringLiteral("groupList"));
    s.groupList = list;
    list->placeIn(p, 0, GroupPanel::kListY);
    p->gname->setText(QString());
    s.selgroupid = QStringLiteral("0");
    s.selgroupname = QString();
}

void cleanandredrawgrouplist(AppState& s) {
    // The pointer is cleared before the teardown, so nothing can reach the old list through s
    // while it is being destroyed.
    if (ScrollListGroups* old = std::exchange(s.groupList, nullptr)) {
        // A row of the old list may still be on the stack: it goes once the event ends.
        old->hide();
        old->destroy();
        old->deleteLater();
    }
    drawgrouplist(s);
}

// Coordinates are within the row. A tap at x 400, y 30 opens the chat, x 400, y 60 the post
// composer, and x 100 at any height the manage screen. An index outside the list is ignored.
void selectgroupfromlist(AppState& s, qint32 index, double x, double y) {
    if (index < 0 || index >= s.dpgroups.length())
        return;
    // A copy, so it stays valid whatever happens to dpgroups afterwards.
    const Record row = s.dpgroups.at(index);
    s.groupTab->gname->setText(row.str(groupfield::UserName));
    s.selgroupid = row.str(groupfield::data);
    s.selgroupname = row.str(groupfield::UserName);
    s.selgroupmem = QString::number(row.value(groupfield::Num).toInt());
    s.selgroupmembers = row.str(groupfield::Members);
    if (x > 360) {
        // A second tap within the 200 ms replaces the first, so only one screen opens.
        stopListTimer(s);
        const bool toChat = y < 45;
        s.listtimer = s.platform.timers->startOneShot(200, [&s, toChat] {
            // The one-shot has fired, so its id is forgotten first; otherwise opengrouppost would
            // try to stop a spent timer.
            s.listtimer = 0;
            if (toChat) {
                // Tested when the timer fires rather than at the tap: a list redrawn in between
                // has reset the selection to "0", and the box appears instead of a chat.
                if (s.selgroupid != QLatin1String("0") && s.selgroupmem.toDouble() > 1)
                    opengroupchat(s);
                else
                    showmsg(s, kGroupNeedsMembers);
            } else {
                opengrouppost(s);
            }
        });
        return;
    }
    // The selection must already be stored here, because openmanagegroups takes the group's name
    // from selgroupname.
    openmanagegroups(s, s.selgroupid);
}

void mouseUpHandlerGManage(AppState& s) {
    moveGroupsActSelection(s, QStringLiteral("New"));
    openmanagegroups(s);
}

void mouseUpHandlerGCall(AppState& s) {
    moveGroupsActSelection(s, QStringLiteral("Call"));
    openconcall(s);
}

// Any type other than "New" counts as the call tab. The marker slides to x 0 for New or to the
// right edge, 480 less the tab's width, and the tab it lands on gets white text.
void moveGroupsActSelection(AppState& s, const QString& type) {
    GroupPanel* p = s.groupTab;
    const bool isNew = type == QLatin1String("New");
    for (ui::Label* tab : {p->newSel, p->callSel}) {
        ui::TextFormat f = ui::arialFormat(24, true, Qt::black, Qt::AlignCenter);
        if (tab == (isNew ? p->newSel : p->callSel))
            f.color = Qt::white;
        tab->setFormat(f);
    }
    s.animator->animate(p->actSelect, ui::Prop::X, isNew ? 0 : 480 - GroupPanel::kTabWidth, 1000);
}

// The main button of a screen is filled with the brand colour and has white text; the others have
// brand-coloured text. A null button is skipped.
void styleGroupButton(ui::Button* button, bool main) {
    if (button == nullptr)
        return;
    ui::skinButton(button);
    if (main)
        button->setTint(ui::BrandBlue);
    button->setFormat(ui::arialFormat(22, true, main ? QColor(Qt::white) : ui::BrandBlue));
}

// Starts in the choosing state with Cancel and the name field hidden. The name label is connected
// too, since tapping it opens the group picker.
void setupmanagegroups(AppState& s) {
    GroupManagePanel* p = s.groupManageTab;
    for (ui::Button* b : {p->Delete, p->New, p->Cancel})
        styleGroupButton(b, false);
    styleGroupButton(p->Save, true);
    ui::show(p->Save);
    ui::hide(p->Cancel);
    ui::hide(p->egroupname);
    connectRelease(p->Delete, s, mouseUpHandlerGDelete);
    connectRelease(p->New, s, mouseUpHandlerGNew);
    connectRelease(p->Save, s, mouseUpHandlerGNSave);
    connectRelease(p->Cancel, s, mouseUpHandlerGNCancel);
    QObject::connect(p->gname, &ui::Label::released, p, [&s] { mouseUpHandlerGroups(s); });
}

void setupnewgroup(AppState& s) {
    GroupNewPanel* p = s.groupNewTab;
    styleGroupButton(p->done, true);
    // Over the manage screen's list, clear of its name and buttons.
    ui::Animator::write(p, ui::Prop::X, 20);
    ui::Animator::write(p, ui::Prop::Y, 200);
    connectRelease(p->done, s, mouseUpHandlerGNDone);
}

// With a gid it loads that group for editing; without one it starts a new group. The gid becomes
// the number selgid, which savegroup and deletegroup use, so text that is not a number ends as 0
// and is treated as unsaved.
void openmanagegroups(AppState& s, const QString& gid) {
    GroupManagePanel* p = s.groupManageTab;
    ui::show(p);
    ui::raise(p);
    setManageLabel(s, kTapToSelect);
    showChoosingButtons(s);
    if (!gid.isEmpty()) {
        // The member rows arrive later, with the answer; the name and id set below are in place
        // before that.
        getgroupdetail(s, gid);
        setManageLabel(s, s.selgroupname);
        s.selgid = gid.toInt();
    } else {
        gotgroupdetailSuccess(s, QString());
        newgroup(s);
    }
}

// The screen is hidden before the reload, which matters because cancelgroupname has set the label
// that would otherwise make gotgroupsSuccess open the picker.
void closemanagegroups(AppState& s) {
    cancelgroupname(s);
    ui::hide(s.groupManageTab);
    getgroups(s);
}

void getgroupdetail(AppState& s, const QString& gid) {
    if (gid.isEmpty())
        return;
    // Emptied and redrawn before the request, so the ticks of the previously opened group are not
    // on screen while the answer is awaited.
    s.dpglist.clear();
    s.dpgrouplist.clear();
    drawgroupmanagelist(s, s.groupManageTab);
    RequestVars vars = groupVars(s);
    vars.set(QStringLiteral("gid"), gid);
    postGroupScript(s, QStringLiteral("getgroupdetail.php"), vars, gotgroupdetailSuccess);
}

// Rows come from the contact list, and the answer only decides which of them are ticked. A null
// answer, as newgroup passes, leaves every contact unticked.
void gotgroupdetailSuccess(AppState& s, const QString& answer) {
    s.dpglist.clear();
    s.dpgrouplist.clear();
    if (!answer.isNull()) {
        // The members must be collected before the contacts are walked, because isingroup looks
        // them up in dpgrouplist.
        for (const QXmlStreamAttributes& member : answerEntries(answer, "member")) {
            Record row;
            row.set(groupmemberfield::ID, entryValue(member, QLatin1StringView("pid")));
            row.set(groupmemberfield::RUserName, entryValue(member, QLatin1StringView("pname")));
            s.dpgrouplist.append(row);
        }
    }
    for (const Record& contact : s.dpclistControl.rows()) {
        const QString user = contact.str(contactfield::RUserName);
        Record row;
        row.set(memberfield::Sort, contact.str(contactfield::Sort));
        row.set(memberfield::checked, isingroup(s, user));
        row.set(memberfield::User, contact.str(contactfield::label));
        row.set(memberfield::Msg, user);
        row.set(memberfield::RUserName, user);
        row.set(memberfield::JovID, contact.value(contactfield::JovID));
        s.dpglist.append(row);
    }
    // Sorted before drawing: a tapped row is reported by index, so the list on screen and dpglist
    // must have the same order.
    s.dpglist.sortOn(memberfield::Sort, SortCaseInsensitive);
    // The conference screen shares this chooser, and the list goes to it whenever it is shown.
    if (ui::isShown(s.jjconTab))
        drawgroupmanagelist(s, s.jjconTab);
    else
        drawgroupmanagelist(s, s.groupManageTab);
}

bool isingroup(const AppState& s, const QString& user) {
    return s.dpgrouplist.indexOf(groupmemberfield::RUserName, user) >= 0;
}

// There is one chooser at a time for both screens, so drawing it in one panel removes it from the
// other. A null panel leaves the current list alone.
void drawgroupmanagelist(AppState& s, QWidget* panel) {
    if (panel == nullptr)
        return;
    if (ScrollListGroupsManage* old = std::exchange(s.groupManageList, nullptr)) {
        old->hide();
        old->destroy();
        old->deleteLater();
    }
    const bool inConference = panel == s.jjconTab;
    auto* list =
        new ScrollListGroupsManage(s, 480, inConference ? 575 : GroupManagePanel::kListHeight,
                                   GroupManagePanel::kRowHeight, s.dpglist);
    list->setObjectName(QStringLiteral("groupManageList"));
    s.groupManageList = list;
    list->placeIn(panel, 0, GroupManagePanel::kListY);
}

// Flips the tick of one contact. The version check applies only to ticking while the conference
// screen is shown; unticking always works.
void selectgroupmanagefromlist(AppState& s, qint32 index, double x, double y) {
    Q_UNUSED(x);
    Q_UNUSED(y);
    if (index < 0 || index >= s.dpglist.length())
        return;
    Record row = s.dpglist.at(index);
    const bool wasChecked = row.value(memberfield::checked).toBool();
    if (!wasChecked && ui::isShown(s.jjconTab)) {
        const QString user = row.str(memberfield::RUserName);
        const std::optional<qint64> version = userVersionNumber(s, user);
        // An unknown version counts as too old. 5270 brings up the update box and leaves the row
        // unticked, while 5271 is accepted.
        if (!version || *version < kGroupCallVersion) {
            // Set before the box, so the contact is already the current one if its
            // sendupdaterequestGroups action is taken.
            s.wuser = user;
            MessageMarkup box;
            box.text = user +
                       QStringLiteral(" is not running an updated version of Ozlet. To "
                                      "participate in a group call, they need to update. Send "
                                      "update request to ") +
                       user + QStringLiteral("?");
            box.title = QStringLiteral("Send Update");
            box.button = s.cancel;
            box.link = QStringLiteral("");
            box.icall = QStringLiteral("sendupdaterequestGroups");
            box.hasMarkup = true;
            showmsg(s, box);
            return;
        }
    }
    // row is a copy, so the change only takes effect once it is written back with replace.
    row.set(memberfield::checked, !wasChecked);
    s.dpglist.replace(index, row);
}

void sendupdaterequestGroups(AppState& s) {
    if (s.IMTab == nullptr)
        return;
    // The chat's input field is borrowed for the fixed text, and whatever the user had typed there
    // is put back after sendim returns.
    const QString kept = s.IMTab->IMmsg->text();
    s.IMTab->IMmsg->setText(QStringLiteral("Update Ozlet so we can group call. "));
    sendim(s, false);
    s.IMTab->IMmsg->setText(kept);
}

void newgroup(AppState& s) {
    GroupManagePanel* p = s.groupManageTab;
    // 0 marks a group without an id: savegroupname then insists on a name, deletegroup does
    // nothing, and updgroup.php gets gid 0.
    s.selgid = 0;
    setManageLabel(s, kEnterGroupName);
    ui::show(p->Save);
    ui::hide(p->Cancel);
    p->egroupname->setText(QString());
    ui::show(p->egroupname);
    ui::hide(p->Delete);
    ui::hide(p->New);
    gotgroupdetailSuccess(s, QString());
    // Comes last, so the name panel ends up above the freshly drawn contact list.
    opennewgroup(s);
}

void savegroupname(AppState& s) {
    GroupManagePanel* p = s.groupManageTab;
    const QString typed = p->egroupname->text();
    // Only a new group needs a typed name. For a saved one an empty field means no renaming, and
    // the label keeps the current name.
    if (s.selgid == 0 && typed.isEmpty()) {
        showmsg(s, QStringLiteral(
                       "Enter group name, choose friends, then tap Save to save your group."));
        return;
    }
    if (!typed.isEmpty())
        setManageLabel(s, typed);
    // Hides the name field but does not clear it, so if no member is ticked or the request fails,
    // another Save still finds the typed name.
    showChoosingButtons(s);
    savegroup(s);
}

// The ticks in dpglist are the whole membership sent: with bob and cy ticked, m is "bob,cy".
// Without a tick nothing is sent and the user is prompted instead.
void savegroup(AppState& s) {
    QStringList members;
    for (const Record& row : s.dpglist.rows()) {
        if (row.value(memberfield::checked).toBool())
            members.append(row.str(memberfield::RUserName));
    }
    if (members.isEmpty()) {
        showmsg(s, QStringLiteral(
                       "Enter group name, choose members, then tap Save to save your group."));
        return;
    }
    RequestVars vars = groupVars(s);
    vars.set(QStringLiteral("gid"), QString::number(s.selgid));
    // Taken from the label, not the input field, so savegroupname has to copy a typed name there
    // first.
    vars.set(QStringLiteral("gname"), manageLabel(s));
    vars.set(QStringLiteral("m"), members.join(u','));
    postGroupScript(s, QStringLiteral("updgroup.php"), vars, groupupdSuccess);
}

void groupupdSuccess(AppState& s, const QString& answer) {
    if (answer.startsWith(u'1')) {
        // The answer carries no id: a new group goes back to choosing and its typed name is
        // spent, so Save again cannot make a second copy of it, reloaded list or not.
        if (s.selgid == 0) {
            setManageLabel(s, kTapToSelect);
            s.groupManageTab->egroupname->clear();
        }
        showmsg(s, QStringLiteral("Group updated"));
        // The reload brings the new name and count into the list; after a new group it also leads
        // to the picker, through the label set above.
        getgroups(s);
    } else {
        showmsg(s, QStringLiteral("Error updating/creating group. Try again."));
    }
}

void deletegroup(AppState& s) {
    // Nothing to delete while no saved group is open.
    if (s.selgid == 0)
        return;
    RequestVars vars = groupVars(s);
    vars.set(QStringLiteral("gid"), QString::number(s.selgid));
    // The same script saves and deletes; this extra variable is what sets a delete request apart.
    vars.set(QStringLiteral("t"), QStringLiteral("D"));
    postGroupScript(s, QStringLiteral("updgroup.php"), vars, groupdelSuccess);
}

void groupdelSuccess(AppState& s, const QString& answer) {
    if (answer.startsWith(u'1')) {
        // Without a gid this goes back to the new-group state and sets selgid to 0, so another tap
        // on Delete does nothing.
        openmanagegroups(s);
        showmsg(s, QStringLiteral("Group deleted"));
    } else {
        showmsg(s, QStringLiteral("Error deleting group. Try again."));
    }
}

void cancelgroupname(AppState& s) {
    GroupManagePanel* p = s.groupManageTab;
    setManageLabel(s, kTapToSelect);
    p->egroupname->setText(QString());
    showChoosingButtons(s);
}

// Returns the screen to choosing before the list opens, which also discards a half-typed name.
void pickgroup(AppState& s) {
    cancelgroupname(s);
    if (s.dpgroups.isEmpty()) {
        showmsg(s, QStringLiteral("You have no groups. To create a new group, tap New."));
        return;
    }
    getpicklist(s, QStringLiteral("Your Groups"), QStringLiteral("groupManageTab"), s.dpgroups);
}

void opennewgroup(AppState& s) {
    s.groupNewTab->groupname->setText(QString());
    ui::show(s.groupNewTab);
    ui::raise(s.groupNewTab);
}

// Hands the name to the manage screen's own field, where savegroupname looks for it. The label
// only shows the next step, choosing members or still entering a name, until Save replaces it with
// the real name.
void closenewgroup(AppState& s) {
    const QString name = s.groupNewTab->groupname->text();
    s.groupManageTab->egroupname->setText(name);
    setManageLabel(s, name.isEmpty() ? kEnterGroupName : kSelectMembers);
    ui::hide(s.groupNewTab);
}

void mouseUpHandlerGDelete(AppState& s) {
    deletegroup(s);
}

void mouseUpHandlerGNew(AppState& s) {
    newgroup(s);
}

void mouseUpHandlerGroups(AppState& s) {
    pickgroup(s);
}

void mouseUpHandlerGNSave(AppState& s) {
    savegroupname(s);
}

// Cancel leaves the whole manage screen and reloads the groups, rather than only dropping the
// typed name.
void mouseUpHandlerGNCancel(AppState& s) {
    closemanagegroups(s);
}

void mouseUpHandlerGNDone(AppState& s) {
    closenewgroup(s);
}

} // namespace ozlet
