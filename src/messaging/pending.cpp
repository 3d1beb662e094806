// Messaging operations that are not built yet: each only records its call.
#include <QWidget>

#include "messaging/chat_bubbles.h"
#include "messaging/chat_delete.h"
#include "messaging/chat_log.h"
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

OZLET_PENDING_STUB(showChatPictureProgress);
void showChatPictureProgress(AppState& s, bool shown) {
    s.pending.record(QStringLiteral("showChatPictureProgress"),
                     {shown ? QStringLiteral("true") : QStringLiteral("false")});
}

OZLET_PENDING_STUB(setChatPictureProgress);
void setChatPictureProgress(AppState& s, qint64 sent, qint64 total) {
    s.pending.record(QStringLiteral("setChatPictureProgress"),
                     {QString::number(sent), QString::number(total)});
}

OZLET_PENDING_STUB(loadChatPicture);
void loadChatPicture(AppState& s, const QByteArray& jpeg) {
    s.pending.record(QStringLiteral("loadChatPicture"), {QString::number(jpeg.size())});
}

} // namespace ozlet
