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

OZLET_PENDING_STUB(moveLogsActSelection);
void moveLogsActSelection(AppState& s, const QString& tab) {
    s.pending.record(QStringLiteral("moveLogsActSelection"), {tab});
}

OZLET_PENDING_STUB(getimfilelist);
void getimfilelist(AppState& s) {
    s.pending.record(QStringLiteral("getimfilelist"));
}

OZLET_PENDING_STUB(deleteim);
void deleteim(AppState& s, const QString& kind) {
    s.pending.record(QStringLiteral("deleteim"), {kind});
}

OZLET_PENDING_STUB(deleteimselected);
void deleteimselected(AppState& s) {
    s.pending.record(QStringLiteral("deleteimselected"));
}

OZLET_PENDING_STUB(drawchatslist);
void drawchatslist(AppState& s) {
    s.pending.record(QStringLiteral("drawchatslist"));
}

OZLET_PENDING_STUB(drawcallslist);
void drawcallslist(AppState& s) {
    s.pending.record(QStringLiteral("drawcallslist"));
}

OZLET_PENDING_STUB(setuplogdelete);
void setuplogdelete(AppState& s) {
    s.pending.record(QStringLiteral("setuplogdelete"));
}

OZLET_PENDING_STUB(setupRecents);
void setupRecents(AppState& s) {
    s.pending.record(QStringLiteral("setupRecents"));
}

OZLET_PENDING_STUB(processdelimmsg);
void processdelimmsg(AppState& s, const QString& list) {
    s.pending.record(QStringLiteral("processdelimmsg"), {list});
}

OZLET_PENDING_STUB(setupcallhistory);
void setupcallhistory(AppState& s) {
    s.pending.record(QStringLiteral("setupcallhistory"));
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

void deleteimselected(AppState& s, const QString& from, const QString& dmsg) {
    s.pending.record(QStringLiteral("deleteimselected"), {from, dmsg});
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

OZLET_PENDING_STUB(selectchatfromlist);
void selectchatfromlist(AppState& s, int index, int x, int y) {
    s.pending.record(QStringLiteral("selectchatfromlist"),
                     {QString::number(index), QString::number(x), QString::number(y)});
}

OZLET_PENDING_STUB(selectmsgfromlist);
void selectmsgfromlist(AppState& s, int index, int x, int y) {
    s.pending.record(QStringLiteral("selectmsgfromlist"),
                     {QString::number(index), QString::number(x), QString::number(y)});
}

} // namespace ozlet
