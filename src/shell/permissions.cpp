/*
 * Walks through the permissions one step at a time: a step either asks the platform and stops
 * there, or calls the next step directly. The platform's answer comes back in onRequestResult,
 * which resumes at the step after the answered permission. The steps share permissionState, and
 * checkStartupPermissions has to fill it before checkCamPermission, which reads it without asking
 * the platform.
 */
#include "shell/permissions.h"

#include "shell/app_state.h"
#include "shell/message_box.h"

namespace ozlet {

namespace {

const QString kNoteTitle = QStringLiteral("Ozlet Permissions");
const QString kNoteText = QStringLiteral(
    "Notes on permissions and use: Camera so you can video call and send video messages, "
    "Microphone so you can talk in your calls and record voice messages, Contacts so we can "
    "help you find your friends, Storage to get and save files, Phone to help find your "
    "friends, and Location is only used when you either send your location to a friend or if "
    "you turn on Auto Update Location in the Ozlet App Settings.");

// permissionState holds text, not the enum, so denial is tested by comparing it with this text.
const QString kDenied = permissionStateText(PermissionState::Denied);

// Without a permission service nothing is ever denied.
PermissionState stateOf(AppState& s, Permission p) {
    return s.platform.permissions ? s.platform.permissions->state(p) : PermissionState::Granted;
}

// One position after the camera: read the state into permissionState, ask when denied,
// otherwise go on at once.
void checkPosition(AppState& s, Permission p, void (*next)(AppState&)) {
    s.permissionState = permissionStateText(stateOf(s, p));
    if (s.permissionState == kDenied)
        askForPermission(s, p);
    else if (next != nullptr)
        next(s);
}

} // namespace

void checkStartupPermissions(AppState& s) {
    if (s.platform.permissions)
        s.platform.permissions->initialise();
    s.showPermissionMessage = false;
    for (Permission p : {Permission::Camera, Permission::Microphone, Permission::Contacts,
                         Permission::Storage, Permission::Phone, Permission::Location}) {
        if (stateOf(s, p) == PermissionState::Denied) {
            s.showPermissionMessage = true;
            break;
        }
    }
    // The loop may have stopped at a later permission, so the camera is read separately. With the
    // camera granted and the microphone denied, the note shows, yet checkCamPermission finds no
    // denial and moves on to the microphone.
    s.permissionState = permissionStateText(stateOf(s, Permission::Camera));
    if (s.showPermissionMessage)
        showmsg(s, kNoteText, QStringLiteral("0"), kNoteTitle);
}

void checkCamPermission(AppState& s) {
    // The camera goes by the state read at start, not by its state now.
    if (s.permissionState == kDenied)
        askForPermission(s, Permission::Camera);
    else
        checkMicPermission(s);
}

void checkMicPermission(AppState& s) {
    checkPosition(s, Permission::Microphone, checkContactPermission);
}

void checkContactPermission(AppState& s) {
    checkPosition(s, Permission::Contacts, checkStoragePermission);
}

void checkStoragePermission(AppState& s) {
    checkPosition(s, Permission::Storage, checkPhonePermission);
}

void checkPhonePermission(AppState& s) {
    checkPosition(s, Permission::Phone, checkLocationPermission);
}

// With no next step the chain ends here, whether location is granted or its request is answered
// later; permissionState is left with location's state.
void checkLocationPermission(AppState& s) {
    checkPosition(s, Permission::Location, nullptr);
}

void askForPermission(AppState& s, Permission permission) {
    if (s.platform.permissions == nullptr)
        return;
    // The callback keeps a reference to the state, which must outlive a pending request. The
    // granted flag is dropped, so a refused microphone still leads on to contacts.
    s.platform.permissions->request(
        permission, [&s](Permission answered, bool) { onRequestResult(s, answered); });
}

// This order repeats the one in the next arguments above; changing only one of them would skip or
// repeat a step after an answer.
void onRequestResult(AppState& s, Permission permission) {
    switch (permission) {
    case Permission::Camera:
        checkMicPermission(s);
        break;
    case Permission::Microphone:
        checkContactPermission(s);
        break;
    case Permission::Contacts:
        checkStoragePermission(s);
        break;
    case Permission::Storage:
        checkPhonePermission(s);
        break;
    case Permission::Phone:
        checkLocationPermission(s);
        break;
    case Permission::Location:
        break;
    }
}

} // namespace ozlet
