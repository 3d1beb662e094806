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

OZLET_PENDING_STUB(closechatgroups);
void closechatgroups(AppState& s) {
    s.pending.record(QStringLiteral("closechatgroups"));
}

OZLET_PENDING_STUB(setupchatgroups);
void setupchatgroups(AppState& s) {
    s.pending.record(QStringLiteral("setupchatgroups"));
}

OZLET_PENDING_STUB(conGetSuccessful);
void conGetSuccessful(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("conGetSuccessful"), {answer});
}

OZLET_PENDING_STUB(handleconGetLoadError);
void handleconGetLoadError(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.pending.record(QStringLiteral("handleconGetLoadError"));
}

OZLET_PENDING_STUB(conSendSuccessful);
void conSendSuccessful(AppState& s, const QString& answer) {
    s.pending.record(QStringLiteral("conSendSuccessful"), {answer});
}

OZLET_PENDING_STUB(handleconSendLoadError);
void handleconSendLoadError(AppState& s, TransportError failure) {
    Q_UNUSED(failure);
    s.pending.record(QStringLiteral("handleconSendLoadError"));
}

OZLET_PENDING_STUB(openchatgroups);
void openchatgroups(AppState& s, bool flag) {
    s.pending.record(QStringLiteral("openchatgroups"),
                     {flag ? QStringLiteral("true") : QStringLiteral("false")});
}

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

OZLET_PENDING_STUB(sendconchat);
void sendconchat(AppState& s) {
    s.pending.record(QStringLiteral("sendconchat"));
}

OZLET_PENDING_STUB(opengroupchat);
void opengroupchat(AppState& s) {
    s.pending.record(QStringLiteral("opengroupchat"));
}

OZLET_PENDING_STUB(opengroupsmiley);
void opengroupsmiley(AppState& s) {
    s.pending.record(QStringLiteral("opengroupsmiley"));
}

} // namespace ozlet
