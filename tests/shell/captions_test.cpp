/*
 * Checks that the caption table, the texts of a language and the controls on the screens fit
 * together. createPanels fills the state with panels on a stage, setlanguage loads texts,
 * applyCaptions writes them, and captionSlots lists which text belongs to which control. The tests
 * walk that list, find each control by panel name and control name, and compare what it shows.
 * Rows marked as waiting have no control yet and are left out of the comparisons.
 */
#include <QHash>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "screens/about_panel.h"
#include "screens/callhistory_panel.h"
#include "screens/contact_panel.h"
#include "screens/contact_select_panel.h"
#include "screens/forgot_panel.h"
#include "screens/group_manage_panel.h"
#include "screens/group_new_panel.h"
#include "screens/group_panel.h"
#include "screens/group_post_panel.h"
#include "screens/invite_panel.h"
#include "screens/jj_panel.h"
#include "screens/jov_out_dial_panel.h"
#include "screens/login_panel.h"
#include "screens/logsdelete_panel.h"
#include "screens/network_contact_panel.h"
#include "screens/no_contacts_panel.h"
#include "screens/options_panel.h"
#include "screens/phonenumber_panel.h"
#include "screens/picklist_panel.h"
#include "screens/profile_panel.h"
#include "screens/receivefile_panel.h"
#include "screens/register_panel.h"
#include "screens/search_panel.h"
#include "screens/sendfile_panel.h"
#include "shell/app_state.h"
#include "shell/panels.h"
#include "shell/texts.h"
#include "support/fake_platform.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/label.h"
#include "ui/stage.h"
#include "ui/text_input.h"

using namespace ozlet;

namespace {

// Keyed by object name, because a caption row names its panel by that text. Two panels with the
// same name would leave just the later one in the map.
QHash<QString, ui::ScreenPanel*> panelsByName(const AppState& s) {
    QHash<QString, ui::ScreenPanel*> panels;
    for (ui::ScreenPanel* p : allPanels(s))
        panels.insert(p->objectName(), p);
    return panels;
}

// What a control shows, whichever kind it is.
QString shownText(const QWidget* control) {
    if (auto* label = qobject_cast<const ui::Label*>(control))
        return label->text();
    if (auto* button = qobject_cast<const ui::Button*>(control))
        return button->caption();
    if (auto* box = qobject_cast<const ui::CheckBox*>(control))
        return box->caption();
    if (auto* input = qobject_cast<const ui::TextInput*>(control))
        return input->text();
    // Also returned for a null control, since qobject_cast of null gives null. A control that was
    // not found then shows up as a failed comparison instead of a crash, and the text is not
    // empty, so checks for an empty caption fail too.
    return QStringLiteral("<not a caption control>");
}

} // namespace

class CaptionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void englishCaptionsReachTheControls() {
        FakePlatform fp;
        AppState s(fp.platform());
        ui::Stage stage;
        // The panels have to exist before setlanguage, which writes to their controls.
        createPanels(s, stage);
        setlanguage(s, QStringLiteral("EN"));
        QCOMPARE(s.LoginTab->ltitle->text(), QStringLiteral("Enter Username and Password"));
        QCOMPARE(s.LoginTab->ButLogin->text(), QStringLiteral("Login"));
    }

    void otherCodesLeaveControlsAlone() {
        FakePlatform fp;
        AppState s(fp.platform());
        ui::Stage stage;
        createPanels(s, stage);
        // A text that no language supplies, so any write by the following call would be noticed.
        s.LoginTab->ltitle->setText(QStringLiteral("before"));
        setlanguage(s, QStringLiteral("CZ"));
        QCOMPARE(s.LoginTab->ltitle->text(), QStringLiteral("before"));
    }

    // A caption row names a control of a panel that exists, of a kind that takes that caption;
    // a row waiting for its screen's owner names a control not laid out yet, so the mark goes
    // when the owner lands.
    void everyCaptionRowNamesItsControlOrWaits() {
        FakePlatform fp;
        AppState s(fp.platform());
        ui::Stage stage;
        createPanels(s, stage);
        const auto panels = panelsByName(s);
        int laidOut = 0;
        for (const CaptionSlot& c : captionSlots(s)) {
            const QString where = c.panel + QLatin1Char('.') + c.control;
            ui::ScreenPanel* panel = panels.value(c.panel);
            QVERIFY2(panel != nullptr, qPrintable(where));
            // The search goes through all descendants, so a control may sit inside other widgets
            // of the panel as long as its object name is right.
            QWidget* control = panel->findChild<QWidget*>(c.control);
            if (c.waiting) {
                QVERIFY2(control == nullptr, qPrintable(where + " is laid out: drop its mark"));
                continue;
            }
            QVERIFY2(control != nullptr, qPrintable(where));
            // CaptionKind::Label does not mean the ui::Label class. It marks controls that carry a
            // caption, buttons and check boxes; the other kind marks those that hold text, labels
            // and text inputs.
            if (c.kind == CaptionKind::Label)
                QVERIFY2(qobject_cast<ui::Button*>(control) || qobject_cast<ui::CheckBox*>(control),
                         qPrintable(where));
            else
                QVERIFY2(qobject_cast<ui::Label*>(control) || qobject_cast<ui::TextInput*>(control),
                         qPrintable(where));
            ++laidOut;
        }
        // Waiting rows skip the checks, so a table where everything waits would pass the loop. The
        // lower bound makes sure that a fair number of rows was really tested.
        QVERIFY(laidOut >= 12);
    }

    // Each laid-out control shows the text table's caption for it, whatever the table holds.
    void applyCaptionsWritesEveryLaidOutControl() {
        FakePlatform fp;
        AppState s(fp.platform());
        ui::Stage stage;
        createPanels(s, stage);
        // Loads the English texts first, so that the prefix below has something to stand in front
        // of. Loading them again afterwards would bring back the plain texts.
        setlanguage(s, QStringLiteral("EN"));
        // Give every caption a text of its own, then write them.
        for (QString* field :
             {&s.captions.LoginTab.ltitle, &s.captions.LoginTab.ButLogin,
              &s.captions.forgotTab.desc, &s.captions.forgotTab.cancel,
              &s.captions.JovOutDial.ccounter, &s.captions.picklistTab.picklistCancel})
            *field = QStringLiteral("x ") + *field;
        applyCaptions(s);
        const auto panels = panelsByName(s);
        // The list is read after the change, so c.text already has the prefix for the six altered
        // fields. Ltitle, for example, has to show "x Enter Username and Password".
        for (const CaptionSlot& c : captionSlots(s)) {
            if (c.waiting)
                continue;
            QWidget* control = panels.value(c.panel)->findChild<QWidget*>(c.control);
            QCOMPARE(shownText(control), c.text);
        }
        // Compared with fixed texts as well. The loop alone would also pass if the table and the
        // control had both kept the old text.
        QCOMPARE(s.LoginTab->ltitle->text(), QStringLiteral("x Enter Username and Password"));
        QCOMPARE(s.picklistTab->picklistCancel->caption(), QStringLiteral("x Cancel"));
    }

    // Before setlanguage the screens show their own texts, the English captions; the panels
    // themselves set none, so applyCaptions is their one writer.
    void panelsShowTheirOwnCaptionsThroughTheTable() {
        FakePlatform fp;
        // Stored before either state is made, so both states and the panels read the same address
        // and their texts can be compared.
        fp.settings.setValue(QStringLiteral("support/email"), QStringLiteral("help@example.test"));
        AppState s(fp.platform());
        ui::Stage stage;
        createPanels(s, stage);
        // A second state without panels serves as the reference: setlanguage fills its table,
        // while the table of s stays unassigned and its panels show the texts they were created
        // with.
        AppState english(fp.platform());
        setlanguage(english, QStringLiteral("EN"));
        const QList<CaptionSlot> table = captionSlots(english);
        const auto panels = panelsByName(s);
        for (const CaptionSlot& c : captionSlots(s)) {
            QVERIFY(c.text.isNull()); // nothing assigned the table yet
            if (c.waiting)
                continue;
            // A control name may occur on several panels, so a row is identified by panel and
            // control together.
            const auto row = std::find_if(table.cbegin(), table.cend(), [&c](const CaptionSlot& e) {
                return e.panel == c.panel && e.control == c.control;
            });
            QCOMPARE(shownText(panels.value(c.panel)->findChild<QWidget*>(c.control)), row->text);
        }

        // Makes a panel on its own, without state, stage or createPanels, so that a text set by
        // the panel class itself becomes visible. The keys have to equal the panel names in the
        // caption rows, and a panel whose first control gets laid out needs an entry here.
        const QHash<QString, std::function<ui::ScreenPanel*()>> alone = {
            {QStringLiteral("LoginTab"), [] { return new LoginPanel; }},
            {QStringLiteral("forgotTab"), [] { return new ForgotPanel; }},
            {QStringLiteral("JovOutDial"), [] { return new JovOutDialPanel; }},
            {QStringLiteral("jjTab"), [] { return new JjPanel; }},
            {QStringLiteral("picklistTab"), [] { return new PicklistPanel; }},
            {QStringLiteral("RegisterTab"), [] { return new RegisterPanel; }},
            {QStringLiteral("aboutTab"), [] { return new AboutPanel; }},
            {QStringLiteral("optionsTab"), [] { return new OptionsPanel; }},
            {QStringLiteral("phonenumberTab"), [] { return new PhonenumberPanel; }},
            {QStringLiteral("profileTab"), [] { return new ProfilePanel; }},
            {QStringLiteral("contactSelectTab"), [] { return new ContactSelectPanel; }},
            {QStringLiteral("contactTab"), [] { return new ContactPanel; }},
            {QStringLiteral("noContactsTab"), [] { return new NoContactsPanel; }},
            {QStringLiteral("searchTab"), [] { return new SearchPanel; }},
            {QStringLiteral("networkContactTab"), [] { return new NetworkContactPanel; }},
            {QStringLiteral("sendfileTab"), [] { return new SendfilePanel; }},
            {QStringLiteral("inviteTab"), [] { return new InvitePanel; }},
            {QStringLiteral("receivefileTab"), [] { return new ReceivefilePanel; }},
            {QStringLiteral("groupTab"), [] { return new GroupPanel; }},
            {QStringLiteral("groupManageTab"), [] { return new GroupManagePanel; }},
            {QStringLiteral("groupNewTab"), [] { return new GroupNewPanel; }},
            {QStringLiteral("groupPostTab"), [] { return new GroupPostPanel; }},
            {QStringLiteral("callhistoryTab"), [] { return new CallhistoryPanel; }},
            {QStringLiteral("logsdeleteTab"), [] { return new LogsdeletePanel; }},
        };
        for (const CaptionSlot& c : captionSlots(s)) {
            if (c.waiting)
                continue;
            // This has to come before the call below: for an unknown name the map returns an empty
            // function, and calling that throws.
            QVERIFY2(alone.contains(c.panel), qPrintable(c.panel + " needs a row above"));
            // A new panel for every row, owned here because it has no parent to delete it.
            std::unique_ptr<ui::ScreenPanel> panel(alone.value(c.panel)());
            QVERIFY2(shownText(panel->findChild<QWidget*>(c.control)).isEmpty(),
                     qPrintable(c.panel + QLatin1Char('.') + c.control));
        }
    }
};

QTEST_MAIN(CaptionsTest)
#include "captions_test.moc"
