/*
 * Builds a list widget with three fixed rows for a named kind, and tells the caller which screen
 * panel it belongs to and at what height. The branch for the kind fills a RecordList using that
 * kind's field names, hands it to the matching list class and picks the panel from the app state.
 * Nothing here places or shows the list; that is left to the caller.
 */
#pragma once

#include <QBuffer>
#include <QColor>
#include <QString>
#include <memory>

#include "contacts/avatars.h"
#include "model/call_row_fields.h"
#include "model/chat_row_fields.h"
#include "model/group_row_fields.h"
#include "model/log_pick_fields.h"
#include "model/member_fields.h"
#include "platform/platform.h"
#include "screen_contacts.h"
#include "screens/callhistory_panel.h"
#include "screens/group_manage_panel.h"
#include "screens/group_panel.h"
#include "screens/logsdelete_panel.h"
#include "shell/app_state.h"
#include "widgets/group_rows.h"
#include "widgets/picker_rows.h"
#include "widgets/recents_rows.h"

namespace ozlet::test {

// A touch list of sample rows and where it goes: its screen and its top.
struct SampleRowList {
    // Owned by whoever receives the struct. Null when the kind is unknown or an avatar could not
    // be written, so test it before use.
    std::unique_ptr<ScrollListBase> list;
    // Borrowed from the app state, not owned; it stays null whenever list does.
    ui::ScreenPanel* panel = nullptr;
    // The default serves chats and calls; the other kinds set their own value.
    int y = 79;
};

// Three rows of the kind ("chats", "calls", "groups", "members", "logLines") as the screens
// show them: unread badges, each call kind, long names, ticked and clear boxes. The chats'
// avatars are put into the disk cache first.
inline SampleRowList sampleRowList(AppState& st, FileStore& files, const QString& kind) {
    SampleRowList out;
    RecordList rows;
    if (kind == QLatin1String("chats")) {
        namespace cr = chatrowfield;
        const QColor grounds[] = {QColor(0xF2, 0xB0, 0x66), QColor(0x8E, 0xC5, 0xFC),
                                  QColor(0xB5, 0xE3, 0x9E)};
        const char* const names[] = {"Ann Lee", "Bob Rivera",
                                     "Carol Nakamura-Whitfield of the Hills"};
        // The last text is Cyrillic, so this column has to go through fromUtf8; fromLatin1 would
        // garble it.
        const char* const texts[] = {
            "Me: see you at eight",
            "Are we still on for Saturday? I can bring the tent and the stove",
            "\u041f\u0440\u0438\u0432\u0435\u0442!"};
        const char* const ages[] = {"5 minutes ago", "2 hours ago", "Yesterday"};
        // Covers a count of zero, one digit and two digits.
        const char* const unread[] = {"0", "3", "12"};
        for (int i = 0; i < 3; ++i) {
            const QString pic = st.avatarurlR + QStringLiteral("u%1.jpg").arg(i);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            portrait(grounds[i], grounds[i].darker(220)).save(&buffer, "PNG");
            // The cache path is derived from the same pic that the row stores, so the two must
            // change together. A failed write gives up on the whole list rather than returning one
            // with a picture lacking.
            if (!files.write(FileStore::Root::AppStorage, avatarCachePath(pic), bytes))
                return out;
            rows.append(Record{{cr::Pic, pic},
                               {cr::UserName, QString::fromUtf8(names[i])},
                               {cr::Ago, QString::fromLatin1(ages[i])},
                               {cr::Lastmessage, QString::fromUtf8(texts[i])},
                               {cr::Unread, QString::fromLatin1(unread[i])}});
        }
        out.list = std::make_unique<ScrollListChats>(st, 480, 625, 90, rows);
        out.panel = st.callhistoryTab;
    } else if (kind == QLatin1String("calls")) {
        namespace cl = callrowfield;
        const char* const kinds[] = {"JCALL", "VCALL", "O"};
        // Each label holds two lines split by \n: who, then when. The first two end with a
        // duration in brackets and the third has none.
        const char* const labels[] = {"Ann Lee (annlee)\n12/30/2026 10:04 (00:42)",
                                      "Bob Rivera (bob_r)\n12/29/2026 21:15 (12:03)",
                                      "+1 555 0100\n12/28/2026 08:00"};
        // Each row gets a different Status, and the numbers run n0, n1, n2 so that the rows can be
        // told apart.
        for (int i = 0; i < 3; ++i)
            rows.append(Record{{cl::Status, QString::fromLatin1(kinds[i])},
                               {cl::label, QString::fromLatin1(labels[i])},
                               {cl::ToNumber, QStringLiteral("n%1").arg(i)}});
        out.list = std::make_unique<ScrollListCalls>(st, 480, 625, 90, rows);
        out.panel = st.callhistoryTab;
    } else if (kind == QLatin1String("groups")) {
        namespace gf = grouprowfield;
        const char* const names[] = {"Climbing club", "Family",
                                     "The very long name of a reading circle"};
        // The member count takes the place of a last message: i + 3 gives "3 members in group" up
        // to "5 members in group". Picture and age are present but empty.
        for (int i = 0; i < 3; ++i)
            rows.append(
                Record{{gf::Pic, QString()},
                       {gf::UserName, QString::fromLatin1(names[i])},
                       {gf::Ago, QString()},
                       {gf::Lastmessage, QStringLiteral("%1 members in group").arg(i + 3)}});
        out.list = std::make_unique<ScrollListGroups>(st, 480, 626, 90, rows);
        out.panel = st.groupTab;
        out.y = 78;
    } else if (kind == QLatin1String("members")) {
        namespace mf = memberfield;
        const char* const users[] = {"annlee", "bob_r", "carol99"};
        for (int i = 0; i < 3; ++i) {
            const QString u = QString::fromLatin1(users[i]);
            // For i = 1 this gives the text "Friend 2 (bob_r)" with the bare name bob_r in Msg,
            // and a clear box; the first and third rows are ticked.
            rows.append(Record{{mf::User, QStringLiteral("Friend %1 (%2)").arg(i + 1).arg(u)},
                               {mf::Msg, u},
                               {mf::checked, i != 1}});
        }
        out.list = std::make_unique<ScrollListGroupsManage>(st, 480, 650, 90, rows);
        out.panel = st.groupManageTab;
        out.y = 54;
    } else if (kind == QLatin1String("logLines")) {
        namespace lf = logpickfield;
        const char* const msgs[] = {"see you at eight",
                                    "Are we still on for Saturday? I can bring the tent, the "
                                    "stove and enough coffee for two days",
                                    "ok"};
        // Only the middle row is ticked, the reverse of the members. The minute is the index after
        // a fixed 0, so the rows read 10:00, 10:01 and 10:02; an index of 10 or more would spoil
        // the time.
        for (int i = 0; i < 3; ++i)
            rows.append(Record{{lf::checked, i == 1},
                               {lf::User, QStringLiteral("bob_r: (12/30/2026 10:0%1) ").arg(i)},
                               {lf::Msg, QString::fromLatin1(msgs[i])}});
        out.list = std::make_unique<ScrollListMessages>(st, 480, 690, 90, rows);
        out.panel = st.logsdeleteTab;
        out.y = 110;
    }
    // An unknown kind matches no branch and arrives here with list and panel still null.
    return out;
}

} // namespace ozlet::test
