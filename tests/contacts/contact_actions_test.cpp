/*
 * Tests the pop-up that opens over a selected contact and what its actions do to the shared app
 * state, with a fake clock, picker, position source and alerts. The fixture loads three contacts,
 * builds the visible rows from them and shows the contact screen; a test then opens the pop-up,
 * calls a handler or sends a mouse or key event, and reads panels and state. Two lists matter
 * throughout: dpclistControl, the master list, and dpclist, the rows on screen. The pop-up's id
 * label is the key its actions work from, so some tests change the rows or the key after opening.
 */
#include <QMouseEvent>
#include <QTest>

#include "contacts/contact_actions.h"
#include "contacts/contact_store.h"
#include "media/upload_request.h"
#include "model/contact_fields.h"
#include "platform/synthetic_microphone.h"
#include "screens/contact_panel.h"
#include "screens/contact_select_panel.h"
#include "screens/im_panel.h"
#include "screens/network_contact_panel.h"
#include "screens/sendfile_panel.h"
#include "screens/sharing_select_panel.h"
#include "shell/app_state.h"
#include "shell/navbar.h"
#include "shell/router.h"
#include "shell/startup.h"
#include "shell/text_styles.h"
#include "support/contacts_fixture.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/stage.h"
#include "ui/text_input.h"

using namespace ozlet;
namespace cf = contactfield;

namespace {

using Handler = void (*)(AppState&);

// The contacts screen over the fake server's list: ann (11, online), bob (12, offline) and cy
// (13, online), wired as the app wires the pop-up, with the router and the back key.
// The platform's microphone, counting the times it was taken.
struct CountingMicrophone : SyntheticMicrophone {
    using SyntheticMicrophone::SyntheticMicrophone;
    // Not reset between messages, so recorded() reports each start since the fixture was built.
    int starts = 0;
    Status start(BlockHandler onBlock) override {
        // Counted ahead of the base call, so an attempt shows up whatever status the base returns.
        ++starts;
        return SyntheticMicrophone::start(std::move(onBlock));
    }
    // Tells a microphone that is held now from one that was taken earlier, which the count of
    // starts can't do.
    bool running() const { return isActive(); }
};

struct ActionsFixture : test::ContactsFixture {
    // The clock belongs to the base fixture, which is already built when this member is
    // initialized. Moving the clock into this struct would make the order of members matter.
    CountingMicrophone mic{fp.clock};
    ActionsFixture() {
        setupTextFormats(s);
        setupTints(s);
        setupnavbuttons(s);
        setupNavbarHandlers(s);
        setupIM(s);
        makeLocationShareSlot(s);
        // The view shows dpclist and not the master list, so a selection index in these tests is
        // an index into dpclist.
        s.contactTab->clist->bind(&s.dpclist);
        setupContactSelect(s);
        installKeyHandler(s);
        // The platform gets the address of a member of this fixture, so the app must not record
        // after the fixture is gone.
        s.platform.microphone = &mic;
        // The optional fourth argument is the status: bob gets "0" and is offline, while ann and
        // cy take the default and are online.
        load({test::listEntry(QStringLiteral("11"), QStringLiteral("Ann Lee"),
                              QStringLiteral("ann")),
              test::listEntry(QStringLiteral("12"), QStringLiteral("Bob Ray"),
                              QStringLiteral("bob"), QStringLiteral("0")),
              test::listEntry(QStringLiteral("13"), QStringLiteral("Cy"), QStringLiteral("cy"))});
        // Has to follow the load, since rows() copies its records from the loaded contacts.
        rows({QStringLiteral("ann"), QStringLiteral("bob"), QStringLiteral("cy")});
        s.contactTab->show();
    }

    // The screen's rows in this order, as a redraw makes them from the master list; the
    // selection keeps its index, as the list view keeps it.
    void rows(const QStringList& users) {
        QList<Record> out;
        for (const QString& u : users) {
            Record r = contact(u);
            // A fixed age text lets the pop-up's "Seen:" line be compared word for word.
            r.set(cf::Ago, QStringLiteral("5 minutes ago"));
            out.append(r);
        }
        // Cleared and refilled in place, so the list object that the constructor bound to the view
        // stays the same one.
        s.dpclist.clear();
        for (const Record& r : out)
            s.dpclist.append(r);
    }
    // Finds the row by user name, because its position depends on the last call of rows(): cy is
    // row 2 in the constructor's order, but row 0 after a redraw as cy, bob, ann. The user must be
    // among the visible rows.
    void open(const QString& user) {
        s.contactTab->clist->setSelectedIndex(s.dpclist.indexOf(cf::RUserName, user));
        opencontactselect(s);
    }
    // Changes the master record alone; the visible row keeps the version it was copied with. The
    // sharing tests thus also show that the version is looked up in the master list. The user must
    // be in that list.
    void setVersion(const QString& user, const QString& version) {
        const int at = s.dpclistControl.indexOf(cf::RUserName, user);
        Record r = s.dpclistControl.at(at);
        r.set(cf::SWVer, version);
        // The record above is a copy, so the new version reaches the list only through this
        // replace.
        s.dpclistControl.replace(at, r);
    }
    // Reads the name through the view's selection and not from the pop-up, so a test can see
    // whether an action moved the selection.
    QString selectedUser() const { return s.contactTab->clist->selectedItem().str(cf::RUserName); }
    ContactSelectPanel* p() const { return s.contactSelectTab; }
    // True as soon as the pop-up has opened, even while it is still fully transparent at the start
    // of its fade.
    bool popupShown() const { return !p()->isHidden(); }
    // Texts of the alerts shown since the fixture was built. They add up, so three refused shares
    // in one test give three entries.
    QStringList messages() const {
        QStringList out;
        for (const FakeAlerts::Shown& a : alerts.shown)
            out.append(a.alert.text);
        return out;
    }
    // The messages recorded so far, as {kind, recipient}: a voice message holds the microphone,
    // a video message opens the camera.
    QList<QStringList> recorded() const {
        QList<QStringList> out;
        // Read at the time of the call, so each entry carries the name the panel holds now, not
        // the one it held when a recording began.
        const QString to = s.sendfileTab->sendTo->text();
        // One entry for each start: a message begun twice gives two {"A", name} entries and fails
        // a comparison with one.
        for (int i = 0; i < mic.starts; ++i)
            out.append({QStringLiteral("A"), to});
        // Picker openings of another kind are skipped. Voice entries come first in the result
        // whatever the real order was, so this list can't prove which of the two started earlier.
        for (const QString& opened : fp.picker.opened)
            if (opened == QLatin1String("camera-video"))
                out.append({QStringLiteral("V"), to});
        return out;
    }
    // Keeps just the arguments of the calls recorded under that name, so that a test can compare
    // them with a literal list.
    QList<QStringList> calls(const QString& stub) const {
        QList<QStringList> out;
        for (const PendingCall& c : s.pending.calls(stub))
            out.append(c.args);
        return out;
    }
};

} // namespace

// Each test builds its own fixture, so no list, selection or alert passes from one test or data
// row to the next.
class ContactActionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openingShowsTheSelectedRow_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("status");
        QTest::newRow("online") << QStringLiteral("ann") << QStringLiteral("1");
        // A code other than "1" still has to count as online: for "5" cstatus0 is hidden and
        // cstatus1 shown, just as for "1".
        QTest::newRow("busy") << QStringLiteral("cy") << QStringLiteral("5");
        QTest::newRow("offline") << QStringLiteral("bob") << QStringLiteral("0");
    }
    void openingShowsTheSelectedRow() {
        QFETCH(QString, user);
        QFETCH(QString, status);
        ActionsFixture f;
        const int at = f.s.dpclist.indexOf(cf::RUserName, user);
        Record r = f.s.dpclist.at(at);
        r.set(cf::Status, status);
        // Only the visible row gets the new status; the master list keeps what was loaded.
        f.s.dpclist.replace(at, r);
        bool rowTimerFired = false;
        // Due after 200 ms, well inside the 2000 ms the clock is moved on below, so the flag stays
        // false only if opening the pop-up stops this timer.
        f.s.listtimer = f.fp.clock.startOneShot(200, [&rowTimerFired] { rowTimerFired = true; });

        f.open(user);

        ContactSelectPanel* p = f.p();
        QVERIFY(f.popupShown());
        // The stored name ends in the bracketed user name, so the part before the first " (" is
        // the nickname: "Ann Lee ( ann )" gives "Ann Lee".
        QCOMPARE(p->userName->text(), r.str(cf::Name).section(QStringLiteral(" ("), 0, 0));
        QCOMPARE(p->userRName->text(), user);
        QCOMPARE(p->userSeen->text(), QStringLiteral("Seen: 5 minutes ago"));
        QCOMPARE(p->userID->text(), r.str(cf::JovID));
        // Filled but hidden: the label is there to carry the key for the actions, not to be read
        // by the user.
        QVERIFY(p->userID->isHidden());
        QCOMPARE(p->cstatus0->isHidden(), status != QLatin1String("0"));
        QCOMPARE(p->cstatus1->isHidden(), status == QLatin1String("0"));
        QVERIFY(p->navatar->isHidden());
        // The contact's picture at 160 by 160, stretched, in its own slot.
        QCOMPARE(f.s.memavatar.value(14).data(), p->avatar);
        QCOMPARE(p->avatar->size(), QSize(160, 160));
        QCOMPARE(p->avatar->fit(), ui::ImageView::Fit::Stretch);
        QCOMPARE(p->avatar->url(), QUrl(getuserpic(f.s, user)));

        // The row timer never fires; the pop-up fades in over two seconds.
        QCOMPARE(p->item()->alpha(), 0.0);
        f.fp.clock.advance(1000);
        // Halfway through the fade the alpha must lie strictly between the ends, which rules out a
        // panel that jumps to full at once or waits until the end.
        QVERIFY(p->item()->alpha() > 0.0 && p->item()->alpha() < 1.0);
        f.fp.clock.advance(1000);
        QCOMPARE(p->item()->alpha(), 1.0);
        QVERIFY(!rowTimerFired);
    }

    // Without a selected row there is no contact to fill the pop-up from, so the call must leave
    // it hidden.
    void nothingSelectedOpensNothing() {
        ActionsFixture f;
        f.s.contactTab->clist->clearSelection();
        opencontactselect(f.s);
        QVERIFY(!f.popupShown());
    }

    // Each action finds the pop-up closed and the keyed contact selected, whatever the list
    // looks like by then.
    void theKeyDecides_data() {
        // The handler travels through the table as a void pointer, a type that test columns
        // already know, and the test casts it back to Handler before calling it.
        QTest::addColumn<void*>("handler");
        QTest::addColumn<QString>("entry"); // the feature entry that acts
        QTest::addColumn<QStringList>("args");
        auto row = [](const char* name, Handler h, const char* entry, QStringList args) {
            QTest::newRow(name) << reinterpret_cast<void*>(h) << QString::fromLatin1(entry) << args;
        };
        // Entries starting with "=" are real: the test reads what they did.
        row("chat", mouseUPHandlerIMCS, "=chat", {});
        row("call", mouseUPHandlerCallCS, "=CALL", {});
        row("video", mouseUPHandlerVideoCS, "=VIDEO", {});
        row("send file", mouseUPHandlerShareCS, "=sendfile", {});
        row("delete", mouseUPHandlerDeleteCS, "=delete", {});
        row("edit", mouseUPHandlerEditCS, "=edit", {});
    }
    void theKeyDecides() {
        QFETCH(void*, handler);
        QFETCH(QString, entry);
        QFETCH(QStringList, args);
        const auto act = reinterpret_cast<Handler>(handler);
        ActionsFixture f;
        f.open(QStringLiteral("cy"));
        // A redraw puts another contact where cy stood.
        f.rows({QStringLiteral("cy"), QStringLiteral("bob"), QStringLiteral("ann")});
        // Index 2 was cy's when the pop-up opened and is ann's now, so an action that trusted the
        // selection would name ann in the checks below.
        f.s.contactTab->clist->setSelectedIndex(2);
        QCOMPARE(f.selectedUser(), QStringLiteral("ann"));
        bool closedFirst = false;
        QString selectedThen;
        const bool real = entry.startsWith(QLatin1Char('='));
        if (!real)
            f.s.pending.onCall(entry, [&](const QStringList&) {
                // Sampled inside the callback, because once the handler has returned nobody can
                // tell whether the pop-up closed before or after the call.
                closedFirst = !f.popupShown();
                selectedThen = f.selectedUser();
            });

        act(f.s);

        if (real) {
            QVERIFY(!f.popupShown());
            if (entry == QLatin1String("=chat")) {
                QCOMPARE(f.s.wuser, QStringLiteral("cy"));
                QVERIFY(!f.s.IMTab->isHidden());
                QVERIFY(f.s.imgetint != 0);
            } else if (entry == QLatin1String("=CALL") || entry == QLatin1String("=VIDEO")) {
                QCOMPARE(f.s.wuser, QStringLiteral("cy"));
                // Both flags are compared for both actions, so a handler that set the right one
                // but also the other would fail.
                QCOMPARE(f.s.injjcall, entry == QLatin1String("=CALL"));
                QCOMPARE(f.s.invcall, entry == QLatin1String("=VIDEO"));
            } else if (entry == QLatin1String("=sendfile")) {
                QVERIFY(!f.s.sendfileTab->isHidden());
                QCOMPARE(f.s.sendfileuser, QStringLiteral("cy"));
                QCOMPARE(f.s.sendfiletype, QStringLiteral("FILE"));
            } else if (entry == QLatin1String("=delete")) {
                // At this point the delete has only remembered the row; the request waits for the
                // answer to its question.
                QCOMPARE(f.s.deletecontactrow.str(contactfield::RUserName), QStringLiteral("cy"));
            } else {
                QVERIFY(!f.s.networkContactTab->isHidden());
                QCOMPARE(f.s.networkContactTab->ncrusername->text(), QStringLiteral("cy"));
            }
            return;
        }
        QCOMPARE(f.calls(entry), QList<QStringList>{args});
        QVERIFY(closedFirst);
        QCOMPARE(selectedThen, QStringLiteral("cy"));
    }

    // Shares the rows of theKeyDecides, so an action added there is also tested against a contact
    // that is gone.
    void aDroppedContactOnlyCloses_data() { theKeyDecides_data(); }
    void aDroppedContactOnlyCloses() {
        QFETCH(void*, handler);
        QFETCH(QString, entry);
        const auto act = reinterpret_cast<Handler>(handler);
        ActionsFixture f;
        f.open(QStringLiteral("cy"));
        // A reload without cy: the row that stood there now holds ann.
        f.load({test::listEntry(QStringLiteral("11"), QStringLiteral("Ann Lee"),
                                QStringLiteral("ann")),
                test::listEntry(QStringLiteral("12"), QStringLiteral("Bob Ray"),
                                QStringLiteral("bob"), QStringLiteral("0"))});
        // The rows are rebuilt without cy and ann is selected, so the last check can show that a
        // key without a contact moves no selection.
        f.rows({QStringLiteral("bob"), QStringLiteral("ann")});
        f.s.contactTab->clist->setSelectedIndex(1);

        act(f.s);

        QVERIFY(!f.popupShown());
        if (entry == QLatin1String("=CALL") || entry == QLatin1String("=VIDEO"))
            QVERIFY(!f.s.injjcall && !f.s.invcall);
        else if (!entry.startsWith(QLatin1Char('=')))
            QCOMPARE(f.s.pending.count(entry), 0);
        QVERIFY(f.s.deletecontactrow.str(contactfield::RUserName).isEmpty());
        QVERIFY(f.s.networkContactTab->isHidden());
        // The pointer is tested first, so the check holds whether or not the panel exists yet.
        QVERIFY(f.s.sendfileTab == nullptr || f.s.sendfileTab->isHidden());
        // QString compares a null string equal to an empty one, so either passes here.
        QCOMPARE(f.s.wuser, QString());
        QVERIFY(f.s.IMTab->isHidden());
        QCOMPARE(f.selectedUser(), QStringLiteral("ann"));
    }

    void closeOnlyCloses() {
        ActionsFixture f;
        f.open(QStringLiteral("ann"));
        // Clicks the control instead of calling a handler, so its wiring is tested as well.
        QTest::mouseClick(f.p()->closeContactsTxt, Qt::LeftButton);
        QVERIFY(!f.popupShown());
        QCOMPARE(f.selectedUser(), QStringLiteral("ann"));
    }

    // An id that no contact has leaves the selection alone and doesn't clear it: cy at index 2
    // stays selected for "99", and "12" then moves the selection to bob.
    void selectcontactKeepsTheSelectionForAStranger() {
        ActionsFixture f;
        f.s.contactTab->clist->setSelectedIndex(2);
        selectcontact(f.s, QStringLiteral("99"));
        QCOMPARE(f.selectedUser(), QStringLiteral("cy"));
        selectcontact(f.s, QStringLiteral("12"));
        QCOMPARE(f.selectedUser(), QStringLiteral("bob"));
    }

    void sharingByVersion_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("stype");
        QTest::addColumn<QString>("message");    // "" for none
        QTest::addColumn<QStringList>("record"); // recordavmessage's arguments, {} for none
        QTest::addColumn<bool>("closes");
        const QString locOld =
            QStringLiteral("User must be running a recent version to share location.");
        const QString audioOld =
            QStringLiteral("User must be running a recent version to receive audio message.");
        const QString videoOld =
            QStringLiteral("User must be running a recent version to receive video message.");
        auto row = [](const char* name, const char* version, const char* stype,
                      const QString& message, QStringList record, bool closes) {
            QTest::newRow(name) << QString::fromLatin1(version) << QString::fromLatin1(stype)
                                << message << record << closes;
        };
        // Version 5004 is refused and 5005 accepted for audio, so the limit lies between them. An
        // empty version is a case of its own: location is refused with a different text, while
        // audio and video go ahead.
        row("0 location", "0", "LOCATION", locOld, {}, true);
        // Audio leaves the pop-up open whether it is refused or not, because the control being
        // held is on it. Location and video close it in both cases.
        row("0 audio", "0", "AUDIO", audioOld, {}, false);
        row("0 video", "0", "VIDEO", videoOld, {}, true);
        row("empty location", "", "LOCATION",
            QStringLiteral("User must be online to share location."), {}, true);
        row("empty audio", "", "AUDIO", QString(), {"A", "cy"}, false);
        row("empty video", "", "VIDEO", QString(), {"V", "cy"}, true);
        row("5004 location", "5004", "LOCATION", locOld, {}, true);
        row("5004 audio", "5004", "AUDIO", audioOld, {}, false);
        // There is no location row for 5005, since it would start a position fix, and the test
        // expects none for each row. aRecentContactGetsTheOwnPosition covers that case.
        row("5005 audio", "5005", "AUDIO", QString(), {"A", "cy"}, false);
        row("5005 video", "5005", "VIDEO", QString(), {"V", "cy"}, true);
    }
    void sharingByVersion() {
        QFETCH(QString, version);
        QFETCH(QString, stype);
        QFETCH(QString, message);
        QFETCH(QStringList, record);
        QFETCH(bool, closes);
        ActionsFixture f;
        f.setVersion(QStringLiteral("cy"), version);
        // A planted value, so that the check at the end can tell a receiver left untouched from
        // one that was cleared.
        f.s.sharelocationwuser = QStringLiteral("earlier");
        f.open(QStringLiteral("cy"));
        f.s.sharingSelectTab->show();

        sharewithcontact(f.s, stype);

        // An empty message column means no alert at all, so the expected list is empty and doesn't
        // hold one empty text.
        QCOMPARE(f.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f.recorded(),
                 record.isEmpty() ? QList<QStringList>() : QList<QStringList>{record});
        QCOMPARE(f.popupShown(), !closes);
        QVERIFY(f.s.sharingSelectTab->isHidden());
        // A refused share names no receiver for the next position fix.
        QVERIFY(f.fp.position.starts.isEmpty());
        QCOMPARE(f.s.sharelocationwuser, QStringLiteral("earlier"));
        QCOMPARE(f.selectedUser(), QStringLiteral("cy"));
    }

    // A key that names no contact any more counts as version "0": each share is refused.
    void aKeyOfNoContactIsRefused() {
        ActionsFixture f;
        f.open(QStringLiteral("cy"));
        // The selected row is still cy, whose loaded version is recent enough to share. The
        // refusals below therefore show that the key is looked up and not the row.
        f.p()->userID->setText(QStringLiteral("99"));
        for (const char* stype : {"LOCATION", "AUDIO", "VIDEO"})
            sharewithcontact(f.s, QLatin1String(stype));
        QCOMPARE(f.messages().size(), 3);
        for (const QString& m : f.messages())
            QVERIFY2(m.startsWith(QLatin1String("User must be running a recent version")),
                     qPrintable(m));
        QVERIFY(f.recorded().isEmpty());
        QVERIFY(f.fp.position.starts.isEmpty());
    }

    void aRecentContactGetsTheOwnPosition() {
        ActionsFixture f;
        f.setVersion(QStringLiteral("cy"), QStringLiteral("5005"));
        f.open(QStringLiteral("cy"));
        QTest::mouseClick(f.p()->location, Qt::LeftButton);
        QCOMPARE(f.s.sharelocationwuser, QStringLiteral("cy"));
        QCOMPARE(f.fp.position.starts.size(), 1);
        QVERIFY(!f.popupShown());
        // The click has named the receiver and started the fix; the delivered pair 50.08 and 14.42
        // then goes out as the single value "50.08|14.42".
        QVERIFY(f.fp.position.deliver(50.08, 14.42));
        QTRY_COMPARE(f.requestsTo(QStringLiteral("sendloc.php")).size(), 1);
        const QList<QPair<QString, QString>> form =
            f.requestsTo(QStringLiteral("sendloc.php")).first().form;
        QVERIFY(form.contains({QStringLiteral("wu"), QStringLiteral("cy")}));
        QVERIFY(form.contains({QStringLiteral("msg"), QStringLiteral("50.08|14.42")}));
    }

    // Press and hold: the press starts the voice message, a release on the control sends it,
    // the finger leaving it drops it.
    void holdToTalk_data() {
        QTest::addColumn<bool>("onCaption");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("icon, released") << false << false;
        QTest::newRow("icon, finger out") << false << true;
        QTest::newRow("caption, released") << true << false;
        QTest::newRow("caption, finger out") << true << true;
    }
    void holdToTalk() {
        QFETCH(bool, onCaption);
        QFETCH(bool, leaves);
        ActionsFixture f;
        f.open(QStringLiteral("cy"));
        // The two controls have different classes, so both are cast to QWidget to give the
        // conditional one type.
        QWidget* control = onCaption ? static_cast<QWidget*>(f.p()->callMTxt)
                                     : static_cast<QWidget*>(f.p()->audio);
        const QPoint in = control->rect().center();
        QTest::mousePress(control, Qt::LeftButton, {}, in);
        const QList<QStringList> started = {{QStringLiteral("A"), QStringLiteral("cy")}};
        QCOMPARE(f.recorded(), started);
        QVERIFY(f.mic.running());
        QVERIFY(f.popupShown());
        // Long enough to go when it is sent.
        f.s.blinkercounter = f.s.messagestarttime + 3;
        QPoint at = in;
        if (leaves) {
            // Thirty pixels past the right edge at the same height, which is clearly outside the
            // control.
            at = QPoint(control->width() + 30, in.y());
            // Built by hand so that the move carries the held left button: in a move event the
            // button argument is NoButton, and the buttons argument says what is down.
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(control->mapToGlobal(at)),
                             Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(control, &move);
        }
        // After leaving, the release falls outside too, so the pointer doesn't return to the
        // control between the move and the end.
        QTest::mouseRelease(control, Qt::LeftButton, {}, at);
        // Released on the control it goes up (and the pop-up closes); dropped, nothing goes.
        QVERIFY(!f.mic.running());
        QCOMPARE(f.s.pendingUpload != nullptr, !leaves);
        QCOMPARE(f.popupShown(), leaves);
    }

    // The space key has to act like the finger: press starts, release sends. The counter is again
    // put three past the start, so the message is long enough to go.
    void holdingSpaceOnTheIconRecords() {
        ActionsFixture f;
        f.open(QStringLiteral("cy"));
        QTest::keyPress(f.p()->audio, Qt::Key_Space);
        QCOMPARE(f.recorded().size(), 1);
        QVERIFY(f.mic.running());
        f.s.blinkercounter = f.s.messagestarttime + 3;
        QTest::keyRelease(f.p()->audio, Qt::Key_Space);
        QVERIFY(!f.mic.running());
        QVERIFY(f.s.pendingUpload != nullptr); // sent
    }

    // Going to another screen leaves the pop-up standing, while the back key takes it down and
    // reports itself as handled by returning true.
    void theBackKeyClosesItAndTheRouterDoesNot() {
        ActionsFixture f;
        f.open(QStringLiteral("ann"));
        navigateto(f.s, QStringLiteral("home"));
        QVERIFY(f.popupShown());
        QVERIFY(onKeyPress(f.s, DeviceKey::Back));
        QVERIFY(!f.popupShown());
    }
};

QTEST_MAIN(ContactActionsTest)
#include "contact_actions_test.moc"
