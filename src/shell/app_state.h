#pragma once

#include <QtGlobal>

#include "calls/calls_state.h"
#include "contacts/contacts_state.h"
#include "link/link_state.h"
#include "media/media_state.h"
#include "messaging/messaging_state.h"
#include "platform/platform.h"
#include "shell/pending_log.h"
#include "shell/shell_state.h"
#include "widgets/widgets_state.h"

namespace ozlet {

// The one application object: every field keeps its flat name while each folder owns its
// group. Start values are set by the start-up routine, not here.
struct AppState : ShellState,
                  LinkState,
                  WidgetsState,
                  ContactsState,
                  MessagingState,
                  CallsState,
                  MediaState {
    // Aborts with a clear message when the platform lacks a service that always exists
    // (clock, timers, files, settings, network, alerts).
    explicit AppState(Platform& p);
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    Platform& platform;
    PendingLog pending;
};

// Stores a number the way an integer field does: the fraction is cut, then the value wraps
// to 32 bits. NaN and infinities give 0.
qint32 toInt32(double value);

} // namespace ozlet
