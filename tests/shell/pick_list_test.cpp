/*
 * Drives the shared pick list from opening to choice. getpicklist() copies the caller's rows into
 * the state, notes who asked in plfrom and opens a dialog; choosing a row then changes the
 * language, the home country, the selected group or a conference member, depending on that name.
 * The fake alerts stand in for the dialog, so a test opens a list, chooses by dialog id and row
 * index, and reads the state and the panels. Since there is one set of pick list fields in the
 * state, a new list has to replace an open one. Several tests check that stale, incomplete or
 * cancelled choices leave everything as it was.
 */
#include <QTest>

#include "model/country_fields.h"
#include "model/member_fields.h"
#include "model/row_fields.h"
#include "screens/group_manage_panel.h"
#include "screens/options_panel.h"
#include "screens/picklist_panel.h"
#include "screens/profile_panel.h"
#include "shell/app_state.h"
#include "shell/panels.h"
#include "shell/pick_list.h"
#include "shell/text_styles.h"
#include "shell/texts.h"
#include "support/app_fixture.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/stage.h"
#include "ui/text_input.h"

using namespace ozlet;

namespace {

struct Fixture : test::PanelsFixture {
    // Texts and language are set up before the lists, and dialog titles and labels such as
    // "Cancel" are compared in English. The log of pending calls is emptied after the language is
    // set, so calls made up to that point do not count in tests that expect none.
    Fixture() {
        setupTextFormats(s);
        setStartupTexts(s);
        setlanguage(s, QStringLiteral("EN"));
        s.pending.clear();
        setuppicklist(s);
    }

    // Needs at least one dialog to have been shown. Tests save the value when they go on to open
    // another.
    int lastId() const { return alerts.last()->id; }
};

// The message boxes shown, by their text.
QStringList dialogTexts(const Fixture& f) {
    QStringList out;
    for (const FakeAlerts::Shown& one : f.alerts.shown)
        if (!one.isPickList)
            out.append(one.alert.text);
    return out;
}

Record row(const QString& label, const QString& data) {
    return Record{{rowfield::label, label}, {rowfield::data, data}};
}

// User is the display text with the online state added, and RUserName is the bare name, so a
// mix-up of the two shows in the comparisons. The Avatar field is an extra one, there to be
// carried along.
Record member(int sort, const QString& user, const QString& jovId) {
    return Record{{memberfield::Sort, sort},
                  {memberfield::checked, false},
                  {memberfield::User, user + QStringLiteral(" (online)")},
                  {memberfield::Msg, QStringLiteral("")},
                  {memberfield::RUserName, user},
                  {memberfield::JovID, jovId},
                  {QStringLiteral("Avatar"), QStringLiteral("a.jpg")}};
}

// The conference's add list over dpglist: data "JovID||user", ID the member's index.
RecordList addList(const RecordList& members) {
    RecordList rows;
    for (int i = 0; i < members.length(); ++i) {
        const Record m = members.at(i);
        Record r = row(m.str(memberfield::User), m.str(memberfield::JovID) + QStringLiteral("||") +
                                                     m.str(memberfield::RUserName));
        r.set(memberpickfield::ID, i);
        rows.append(r);
    }
    return rows;
}

} // namespace

class PickListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensTheListAndKeepsACopy() {
        Fixture f;
        RecordList groups;
        groups.append(row(QStringLiteral("Friends (3)"), QStringLiteral("42")));
        groups.append(row(QStringLiteral("Work (12)"), QStringLiteral("7")));
        // The last argument is the row to preselect, checked below as selectedIndex() 1.
        getpicklist(f.s, QStringLiteral("Your Groups"), QStringLiteral("groupManageTab"), groups,
                    nullptr, 1);

        QCOMPARE(f.s.plfrom, QStringLiteral("groupManageTab"));
        QCOMPARE(f.s.pla,
                 (QStringList{QStringLiteral("Friends (3)"), QStringLiteral("Work (12)")}));
        // The rows are kept with their data fields, while pla holds just the labels that the
        // dialog displays.
        QCOMPARE(f.s.dppl.rows(), groups.rows());
        QCOMPARE(f.s.picklistTab->picklistTitle->text(), QStringLiteral("Your Groups"));
        QCOMPARE(f.s.picklistTab->picklistList->list(), &f.s.dppl);
        QCOMPARE(f.s.picklistTab->picklistList->selectedIndex(), 1);
        QCOMPARE(f.s.picklistTab->picklistList->rowHeight(), 80);
        QVERIFY(!f.s.picklistTab->isVisible()); // the holder stays hidden

        const FakeAlerts::Shown& shown = *f.alerts.last();
        QVERIFY(shown.isPickList);
        QCOMPARE(shown.list.title, QStringLiteral("Your Groups"));
        QCOMPARE(shown.list.rows, f.s.pla);
        QCOMPARE(shown.list.cancelLabel, QStringLiteral("Cancel"));
    }

    void languageChoice() {
        Fixture f;
        const QString okText = f.s.ok;
        getpicklist(f.s, f.s.picklistlanguage, QStringLiteral("Language"), f.s.dplang);
        QCOMPARE(f.alerts.last()->list.title, QStringLiteral("Choose Language"));
        // Row 1 of the language list is the Czech one; its code, not its label, goes into the
        // state and onto the options screen.
        QVERIFY(f.alerts.choose(f.lastId(), 1));
        QCOMPARE(f.s.language, QStringLiteral("CZ"));
        QCOMPARE(f.s.optionsTab->LanguageTxt->text(), QStringLiteral("CZ"));
        QCOMPARE(f.s.ok, okText); // no Czech texts: the English ones stay
        QVERIFY(!f.s.picklistTab->isVisible());
    }

    void homeCountryChoice() {
        Fixture f;
        QVERIFY(f.s.dpsmsctylist.length() > 10);
        // Looks the row up by its data instead of relying on a fixed position. A result of -1
        // would mean the country is absent, so it is checked before it is used as a row index.
        const int pick = f.s.dpsmsctylist.indexOf(countryfield::data, QStringLiteral("Canada"));
        QVERIFY(pick >= 0);
        getpicklist(f.s, f.s.picklisthomecountry, QStringLiteral("profilecountry"),
                    f.s.dpsmsctylist);
        QVERIFY(f.alerts.choose(f.lastId(), pick));
        QCOMPARE(f.s.profileTab->country->text(), QStringLiteral("Canada"));
    }

    void groupChoice_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::newRow("name and count") << "Friends (3)"
                                        << "Friends";
        // Only the last pair of parentheses is the member count: "Team (A) (12)" gives "Team (A)".
        // Cutting at the first one would leave "Team".
        QTest::newRow("parentheses in the name") << "Team (A) (12)"
                                                 << "Team (A)";
        // Without a count the label is taken whole.
        QTest::newRow("no count") << "Family"
                                  << "Family";
    }
    void groupChoice() {
        QFETCH(QString, label);
        QFETCH(QString, name);
        Fixture f;
        RecordList groups;
        // A different group stands first, so a choice that always took row 0 would give "Other"
        // and 5.
        groups.append(row(QStringLiteral("Other (1)"), QStringLiteral("5")));
        groups.append(row(label, QStringLiteral("42")));
        // Puts a member of an earlier group into the list, so that the emptying checked below can
        // be seen.
        f.s.dpglist.append(member(1, QStringLiteral("ann"), QStringLiteral("11")));
        getpicklist(f.s, QStringLiteral("Your Groups"), QStringLiteral("groupManageTab"), groups);
        QVERIFY(f.alerts.choose(f.lastId(), 1));
        QCOMPARE(f.s.groupManageTab->gname->text(), name);
        // The group id is the row's data text "42" turned into a number.
        QCOMPARE(f.s.selgid, 42);
        // The group's details are asked for: the check list is emptied and drawn again.
        QVERIFY(f.s.dpglist.isEmpty());
        QCOMPARE(f.s.groupManageList->parentWidget(), static_cast<QWidget*>(f.s.groupManageTab));
    }

    void conferenceMemberChoice() {
        Fixture f;
        f.s.dpglist.append(member(1, QStringLiteral("ann"), QStringLiteral("11")));
        f.s.dpglist.append(member(2, QStringLiteral("bob"), QStringLiteral("12")));
        f.s.dpglist.append(member(3, QStringLiteral("cat"), QStringLiteral("13")));
        // Built while dpglist is in its final order, so each ID still points at its own member.
        f.s.dpglistadd = addList(f.s.dpglist);
        getpicklist(f.s, QStringLiteral("Add to group call"), QStringLiteral("jjconTab"),
                    f.s.dpglistadd);
        // Row 1 carries "12||bob" and ID 1, so the member at index 1 is ticked.
        QVERIFY(f.alerts.choose(f.lastId(), 1));

        const Record bob = f.s.dpglist.at(1);
        QCOMPARE(bob.value(memberfield::checked).toBool(), true);
        // Ticking must change the checked field and nothing else; the remaining fields of the
        // record are compared one by one.
        QCOMPARE(bob.value(memberfield::Sort).toInt(), 2);
        QCOMPARE(bob.str(memberfield::User), QStringLiteral("bob (online)"));
        QCOMPARE(bob.str(memberfield::Msg), QStringLiteral(""));
        QCOMPARE(bob.str(memberfield::RUserName), QStringLiteral("bob"));
        QCOMPARE(bob.str(memberfield::JovID), QStringLiteral("12"));
        QVERIFY(!f.s.dpglist.at(0).value(memberfield::checked).toBool());
        QVERIFY(!f.s.dpglist.at(2).value(memberfield::checked).toBool());
        // The conference update ran: one ticked member is too few to send.
        QCOMPARE(dialogTexts(f), QStringList{QStringLiteral(
                                     "Select 2 to 4 participants for the group call, then press "
                                     "Call.")});
    }

    // The rows of the open dialog keep the IDs they were built with. In each case cat is chosen,
    // with ID 2 and JovID 13, after the member list has changed underneath.
    void conferenceListChangedMeanwhile_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("member removed before it") << 0;
        QTest::newRow("list emptied") << 1;
        QTest::newRow("list reordered") << 2;
    }
    void conferenceListChangedMeanwhile() {
        QFETCH(int, change);
        Fixture f;
        f.s.dpglist.append(member(1, QStringLiteral("ann"), QStringLiteral("11")));
        f.s.dpglist.append(member(2, QStringLiteral("bob"), QStringLiteral("12")));
        f.s.dpglist.append(member(3, QStringLiteral("cat"), QStringLiteral("13")));
        getpicklist(f.s, QStringLiteral("Add to group call"), QStringLiteral("jjconTab"),
                    addList(f.s.dpglist));

        // A new member list arrives while the dialog is open.
        if (change == 0) {
            // Two members are left, at 0 and 1, so ID 2 now lies past the end although cat is
            // still in the list.
            f.s.dpglist.removeAt(0);
        } else if (change == 1) {
            f.s.dpglist.clear();
        } else {
            // Descending order gives cat, bob, ann. ID 2 is a valid position but now belongs to
            // ann, so the range check alone would tick the wrong member.
            f.s.dpglist.sortOn(memberfield::Sort, SortNumeric | SortDescending);
        }
        // Taken after the change, so the comparison below shows the effect of the choice alone.
        const QList<Record> before = f.s.dpglist.rows();
        QVERIFY(f.alerts.choose(f.lastId(), 2));
        QCOMPARE(f.s.dpglist.rows(), before);
        QVERIFY(dialogTexts(f).isEmpty()); // the conference update did not run
    }

    void incompleteRowChangesNothing_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("data");
        // The four callers are each tried with an empty label, an empty data text and neither
        // field present, which makes twelve rows.
        for (const char* from : {"Language", "profilecountry", "groupManageTab", "jjconTab"}) {
            QTest::addRow("%s, empty label", from) << from << ""
                                                   << "CZ";
            QTest::addRow("%s, empty data", from) << from << "Czech"
                                                  << "";
            // Null strings mark fields that are to be left out of the record. The "" in the rows
            // above is empty but not null, so there the field exists without text.
            QTest::addRow("%s, no fields", from) << from << QString() << QString();
        }
    }
    void incompleteRowChangesNothing() {
        QFETCH(QString, from);
        QFETCH(QString, label);
        QFETCH(QString, data);
        Fixture f;
        f.s.language = QStringLiteral("EN");
        f.s.optionsTab->LanguageTxt->setText(QStringLiteral("EN"));
        f.s.dpglist.append(member(1, QStringLiteral("ann"), QStringLiteral("11")));
        RecordList rows;
        Record r;
        if (!label.isNull())
            r.set(rowfield::label, label);
        if (!data.isNull())
            r.set(rowfield::data, data);
        // Points at ann, who is in the list. A conference choice therefore cannot be turned down
        // for a bad index, only for the incomplete row.
        r.set(memberpickfield::ID, 0);
        rows.append(r);
        const QList<Record> members = f.s.dpglist.rows();

        getpicklist(f.s, QStringLiteral("Pick"), from, rows);
        // The holder is normally hidden. It is shown by hand here because a choice that is applied
        // hides it, and that would otherwise leave no trace.
        f.s.picklistTab->show();
        QVERIFY(f.alerts.choose(f.lastId(), 0));
        QCOMPARE(f.s.language, QStringLiteral("EN"));
        QCOMPARE(f.s.optionsTab->LanguageTxt->text(), QStringLiteral("EN"));
        QCOMPARE(f.s.profileTab->country->text(), QString());
        QCOMPARE(f.s.groupManageTab->gname->text(), QString());
        QCOMPARE(f.s.selgid, 0);
        QCOMPARE(f.s.dpglist.rows(), members);
        QCOMPARE(f.s.pending.calls().size(), 0);
        QVERIFY(f.s.picklistTab->isVisible()); // nothing applied, so nothing hidden either
    }

    void closingWithoutChoiceChangesNothing_data() {
        QTest::addColumn<bool>("backKey");
        QTest::newRow("Cancel") << false;
        QTest::newRow("back key") << true;
    }
    void closingWithoutChoiceChangesNothing() {
        QFETCH(bool, backKey);
        Fixture f;
        // A marker that differs from the current language. Even writing "EN" again would replace
        // it and fail the test.
        f.s.optionsTab->LanguageTxt->setText(QStringLiteral("before"));
        getpicklist(f.s, f.s.picklistlanguage, QStringLiteral("Language"), f.s.dplang);
        // Both ways of closing report success through the fake, so the checks below run on a
        // dialog that was really open.
        QVERIFY(backKey ? f.alerts.closeTop() : f.alerts.cancel(f.lastId()));
        QCOMPARE(f.s.language, QStringLiteral("EN"));
        QCOMPARE(f.s.optionsTab->LanguageTxt->text(), QStringLiteral("before"));
        QCOMPARE(f.s.pending.calls().size(), 0);
    }

    void newerListReplacesTheOpenOne() {
        Fixture f;
        getpicklist(f.s, f.s.picklistlanguage, QStringLiteral("Language"), f.s.dplang);
        const int first = f.lastId();
        RecordList groups;
        groups.append(row(QStringLiteral("Friends (3)"), QStringLiteral("42")));
        groups.append(row(QStringLiteral("Work (12)"), QStringLiteral("7")));
        // Overwrites the shared rows and the caller name while the language dialog is still open.
        getpicklist(f.s, QStringLiteral("Your Groups"), QStringLiteral("groupManageTab"), groups);
        // The older dialog is gone: it would have picked from the groups.
        QVERIFY(!f.alerts.isOpen(first));
        QVERIFY(!f.alerts.choose(first, 1));
        // Row 1 is Work with data "7". In the replaced language list row 1 was Czech, so the
        // unchanged EN below shows that the newer caller was served.
        QVERIFY(f.alerts.choose(f.lastId(), 1));
        QCOMPARE(f.s.selgid, 7);
        QCOMPARE(f.s.language, QStringLiteral("EN"));
    }

    void callersListIsNotTouched() {
        Fixture f;
        RecordList groups;
        groups.append(row(QStringLiteral("Friends (3)"), QStringLiteral("42")));
        getpicklist(f.s, QStringLiteral("Your Groups"), QStringLiteral("groupManageTab"), groups);
        // Changes the pick list's own rows. If they shared records with the caller's list, the new
        // label would show up in groups as well.
        f.s.dppl.setField(0, rowfield::label, QStringLiteral("changed"));
        QCOMPARE(groups.at(0).str(rowfield::label), QStringLiteral("Friends (3)"));
    }
};

QTEST_MAIN(PickListTest)
#include "pick_list_test.moc"
