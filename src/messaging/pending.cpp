// Messaging operations that are not built yet: each only records its call.
#include <QWidget>

#include "messaging/chat_bubbles.h"
#include "messaging/chat_delete.h"
#include "messaging/chat_log.h"
#include "messaging/chat_players.h"
#include "messaging/chat_popups.h"
#include "messaging/chat_receive.h"
#include "messaging/chat_screen.h"
#include "messaging/chat_send.h"
#include "messaging/group_chat.h"
#include "messaging/group_posts.h"
#include "messaging/groups.h"
#include "messaging/recents.h"
#include "shell/app_state.h"

namespace ozlet {

OZLET_PENDING_STUB(openslotstream);
void openslotstream(AppState& s, qint32 slot) {
    s.pending.record(QStringLiteral("openslotstream"), {QString::number(slot)});
}

OZLET_PENDING_STUB(playslotstream);
void playslotstream(AppState& s, qint32 slot, const QString& url) {
    s.pending.record(QStringLiteral("playslotstream"), {QString::number(slot), url});
}

OZLET_PENDING_STUB(pauseslotstream);
void pauseslotstream(AppState& s, qint32 slot) {
    s.pending.record(QStringLiteral("pauseslotstream"), {QString::number(slot)});
}

OZLET_PENDING_STUB(closeslotstream);
void closeslotstream(AppState& s, qint32 slot) {
    s.pending.record(QStringLiteral("closeslotstream"), {QString::number(slot)});
}

} // namespace ozlet
