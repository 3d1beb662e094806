/*
 * Walks through the permission start-up: checkStartupPermissions() looks at what is denied and, if
 * anything is, shows one note; closing a message box then starts the requests, and each answer
 * leads to the next one. The fake permission service records requests and holds them until a test
 * answers, and the fake alerts let a test press Ok. Two values in the state link the steps:
 * showPermissionMessage says that the chain is still to be started, and permissionState keeps the
 * camera's state from the start. Tests must therefore deny permissions before the check and press
 * Ok before they expect a request.
 */
#include <QTest>

#include "platform/permissions.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/permissions.h"
#include "support/app_fixture.h"
#include "support/fake_alerts.h"
#include "support/fake_platform.h"

using namespace ozlet;

namespace {

// Written out in full so that the test compares the complete wording shown to the user.
const QString kNote = QStringLiteral(
    "Notes on permissions and use: Camera so you can video call and send video messages, "
    "Microphone so you can talk in your calls and record voice messages, Contacts so we can "
    "help you find your friends, Storage to get and save files, Phone to help find your "
    "friends, and Location is only used when you either send your location to a friend or if "
    "you turn on Auto Update Location in the Ozlet App Settings.");

using Requests = QList<Permission>;

// The message box looks at its panels, so every panel is on the stage.
struct Fixture : test::PanelsFixture {

    Requests requests() const { return fp.permissions.requests; }
    // Counts by title, since other message boxes land in the same list.
    int notes() const {
        int n = 0;
        for (const FakeAlerts::Shown& d : alerts.shown)
            n += d.alert.title == QLatin1String("Ozlet Permissions") ? 1 : 0;
        return n;
    }
    // Gives the id of the first note shown, or 0 if there was none. Tests use it instead of the
    // last alert because another box may have opened after the note.
    int noteId() const {
        for (const FakeAlerts::Shown& d : alerts.shown) {
            if (d.alert.title == QLatin1String("Ozlet Permissions"))
                return d.id;
        }
        return 0;
    }
};

} // namespace

class PermissionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void allGrantedMeansNoNoteAndNoRequest() {
        Fixture f;
        checkStartupPermissions(f.s);
        QCOMPARE(f.fp.permissions.initialised, 1);
        QVERIFY(!f.s.showPermissionMessage);
        QCOMPARE(f.s.permissionState, QStringLiteral("granted"));
        QVERIFY(f.alerts.shown.isEmpty());
        // A message box closed later does not start anything.
        showmsg(f.s, QStringLiteral("Hello"));
        // Closing a box is what starts the chain, so this press would bring up requests if the
        // flag had been left set.
        QVERIFY(f.alerts.pressOk(f.alerts.last()->id));
        QVERIFY(f.requests().isEmpty());
    }

    void theNote() {
        Fixture f;
        // One denied permission is enough for the note, and the text names all six uses whichever
        // one is missing.
        f.fp.permissions.deny(Permission::Storage);
        checkStartupPermissions(f.s);
        QVERIFY(f.s.showPermissionMessage);
        QCOMPARE(f.alerts.shown.size(), 1);
        const Alerts::Alert& a = f.alerts.last()->alert;
        QCOMPARE(a.title, QStringLiteral("Ozlet Permissions"));
        QCOMPARE(a.text, kNote);
        QCOMPARE(a.okLabel, QStringLiteral("Ok"));
        QVERIFY(a.secondLabel.isEmpty());
        // The start-up goes on: nothing is asked before the note closes.
        QVERIFY(f.requests().isEmpty());
    }

    // Each case: the permissions denied at start, then the requests after Ok, each answered in
    // turn with the given answers.
    void chain_data() {
        QTest::addColumn<Requests>("denied");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<Requests>("expected");
        QTest::newRow("only location") << Requests{Permission::Location} << QList<bool>{true}
                                       << Requests{Permission::Location};
        // A refusal does not stop the chain: the phone is asked for after the camera was refused.
        QTest::newRow("camera and phone, camera refused")
            << Requests{Permission::Camera, Permission::Phone} << QList<bool>{false, true}
            << Requests{Permission::Camera, Permission::Phone};
        QTest::newRow("camera and phone, both granted")
            << Requests{Permission::Camera, Permission::Phone} << QList<bool>{true, true}
            << Requests{Permission::Camera, Permission::Phone};
        // Gives the full order of the chain. The other rows are the same order with the granted
        // permissions left out.
        QTest::newRow("all six, all refused")
            << Requests{Permission::Camera,  Permission::Microphone, Permission::Contacts,
                        Permission::Storage, Permission::Phone,      Permission::Location}
            << QList<bool>{false, false, false, false, false, false}
            << Requests{Permission::Camera,  Permission::Microphone, Permission::Contacts,
                        Permission::Storage, Permission::Phone,      Permission::Location};
        QTest::newRow("microphone and contacts")
            << Requests{Permission::Microphone, Permission::Contacts} << QList<bool>{true, false}
            << Requests{Permission::Microphone, Permission::Contacts};
    }
    void chain() {
        QFETCH(Requests, denied);
        QFETCH(QList<bool>, answers);
        QFETCH(Requests, expected);
        Fixture f;
        for (Permission p : denied)
            f.fp.permissions.deny(p);
        checkStartupPermissions(f.s);
        QCOMPARE(f.notes(), 1);
        QVERIFY(f.alerts.pressOk(f.noteId()));
        // The flag is cleared as soon as the note closes, before any request has been answered.
        QVERIFY(!f.s.showPermissionMessage);
        // One request at a time: the next one only after the answer.
        for (int i = 0; i < answers.size(); ++i) {
            // After i answers exactly i + 1 requests may exist. With camera and phone denied, the
            // list is just the camera at i = 0 and both at i = 1.
            QCOMPARE(f.requests(), expected.mid(0, i + 1));
            QVERIFY(f.fp.permissions.waiting());
            QVERIFY(f.fp.permissions.answer(answers[i]));
        }
        QVERIFY(!f.fp.permissions.waiting());
        QCOMPARE(f.requests(), expected);
        // Refused permissions do not bring the note back.
        QCOMPARE(f.notes(), 1);
    }

    // The camera goes by the state saved at the start, the microphone by its state at the moment
    // its turn comes. Granting both while the note is open therefore removes only the microphone
    // request.
    void cameraIsAskedByItsStateAtStart() {
        Fixture f;
        f.fp.permissions.deny(Permission::Camera);
        f.fp.permissions.deny(Permission::Microphone);
        checkStartupPermissions(f.s);
        QCOMPARE(f.s.permissionState, QStringLiteral("denied"));
        // Granted in the system settings while the note is open: the camera is still asked
        // for, the microphone no longer.
        f.fp.permissions.grant(Permission::Camera);
        f.fp.permissions.grant(Permission::Microphone);
        QVERIFY(f.alerts.pressOk(f.noteId()));
        QCOMPARE(f.requests(), Requests{Permission::Camera});
        QVERIFY(f.fp.permissions.answer(true));
        // The camera's answer leads on through the rest of the chain, which finds nothing denied
        // and ends without a further request.
        QCOMPARE(f.requests(), Requests{Permission::Camera});
        QVERIFY(!f.fp.permissions.waiting());
    }

    void laterDenialStartsTheChainAtTheMicrophone() {
        Fixture f;
        f.fp.permissions.deny(Permission::Contacts);
        checkStartupPermissions(f.s);
        // Contacts are denied, yet the saved state says granted, because it describes the camera
        // alone. The chain therefore passes over the camera and asks for contacts first.
        QCOMPARE(f.s.permissionState, QStringLiteral("granted"));
        QVERIFY(f.alerts.pressOk(f.noteId()));
        QCOMPARE(f.requests(), Requests{Permission::Contacts});
    }

    // Any message box that closes while the flag is set starts the chain, not just the note. Here
    // the login message does so and uses up the flag, so pressing Ok on the note afterwards adds
    // no second location request.
    void anotherBoxClosedFirstStartsTheChainOnce() {
        Fixture f;
        f.fp.permissions.deny(Permission::Location);
        checkStartupPermissions(f.s);
        showmsg(f.s, QStringLiteral("Login failed"));
        QVERIFY(f.alerts.pressOk(f.alerts.last()->id));
        QCOMPARE(f.requests(), Requests{Permission::Location});
        QVERIFY(f.fp.permissions.answer(false));
        QVERIFY(f.alerts.pressOk(f.noteId()));
        QCOMPARE(f.requests(), Requests{Permission::Location});
    }

    void withoutPermissionServiceNothingIsDenied() {
        Fixture f;
        // Takes the service out of the platform bundle before the check, so the code has to cope
        // with a null pointer both at start-up and in the chain.
        f.fp.bundle.permissions = nullptr;
        checkStartupPermissions(f.s);
        QVERIFY(!f.s.showPermissionMessage);
        QVERIFY(f.alerts.shown.isEmpty());
        checkCamPermission(f.s); // runs through to the end without a service
        QVERIFY(f.requests().isEmpty());
    }
};

QTEST_MAIN(PermissionsTest)
#include "permissions_test.moc"
