#pragma once

#include "platform/permissions.h"

namespace ozlet {

struct AppState;

// The start-up permission requests, one position of the chain each: the camera by the state
// read at start, every later one by its state now; a denied one is asked for and the chain
// goes on from its answer, any other goes on at once. Location ends the chain.
void checkCamPermission(AppState& s);
void checkMicPermission(AppState& s);
void checkContactPermission(AppState& s);
void checkStoragePermission(AppState& s);
void checkPhonePermission(AppState& s);
void checkLocationPermission(AppState& s);

// Asks the platform for one permission; the answer goes to onRequestResult.
void askForPermission(AppState& s, Permission permission);
// Goes on with the chain after the permission the answer names, granted or not.
void onRequestResult(AppState& s, Permission permission);

// The start-up check: the six permissions in chain order up to the first denied one, the
// camera's state into permissionState, and the permissions note when one was denied.
void checkStartupPermissions(AppState& s);

} // namespace ozlet
