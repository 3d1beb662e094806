#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

#include "app_fixture.h"
#include "contact_rows.h"
#include "fake_peer.h"
#include "link/peer_channel.h"
#include "messaging/chat_send.h"
#include "model/contact_fields.h"
#include "screens/im_panel.h"
#include "shell/app_state.h"
#include "shell/startup.h"

namespace ozlet::test {

// "me" chatting with "alice": a logged-in app on the fake operator server, every panel on a
// stage, files under the fixture's temporary storage folder and the manual clock. Alice's
// record points at a FakePeer on loopback once the test starts one (startPeer).
struct ChatFixture : OperatorServerFirst, PanelsFixture {
    // Our own key (37 characters), the part of alice's address book entry that is ours (TOS),
    // alice's own key (13 characters, our POS of her) and the key of her server texts.
    static QString ownKey() { return QStringLiteral("me-own-key-of-thirty-seven-characters"); }
    static QString ownTextKey() { return QStringLiteral("me-tos-7"); }
    static QString aliceKey() { return QStringLiteral("alice-pos-13c"); }
    static QString aliceTextKey() { return QStringLiteral("alice-tos-key"); }
    static QString accountId() { return QStringLiteral("40417"); }

    ChatFixture() {
        pointOperatorBasesAt(fp.settings, server);
        setStartValues(s);
        fp.clock.setNow(QDateTime(QDate(2025, 12, 5), QTime(9, 5)));
        s.user = QStringLiteral("me");
        s.epwd = QStringLiteral("0123456789abcdef0123456789abcdef");
        s.mkey = ownKey();
        s.mtkey = ownTextKey();
        s.streamout = accountId();
        s.loggedin = true;
        s.netconnected = true;
        s.externalIP = QStringLiteral("198.51.100.7");
        s.localIP = QStringLiteral("192.168.1.7");
        makeMainRequestSlots(s);
        s.wuser = QStringLiteral("alice");
        setAlice(QStringLiteral("5341"));
    }

    // Alice's record at a version, reached directly at the peer (when started) or not.
    void setAlice(const QString& version, const QString& status = QStringLiteral("1"),
                  const QString& transport = QStringLiteral("P")) {
        const int at = s.dpclistControl.indexOf(contactfield::RUserName, QStringLiteral("alice"));
        if (at >= 0)
            s.dpclistControl.removeAt(at);
        s.dpclistControl.append(ContactRow(QStringLiteral("alice"))
                                    .version(version)
                                    .status(status)
                                    .transport(transport)
                                    .external(QStringLiteral("127.0.0.1"),
                                              peer ? peer->portText() : QStringLiteral("9"))
                                    .with(contactfield::POS, aliceKey())
                                    .with(contactfield::TOS, aliceTextKey()));
    }

    // Alice's UDP end, and our own socket bound so that datagrams can go out.
    void startPeer() {
        peer = std::make_unique<FakePeer>();
        s.localPort = 0;
        startudpsocket(s);
        setAlice(QStringLiteral("5341"));
    }

    // Types the text into the composer and sends it.
    void type(const QString& text, bool addmsg = true) {
        s.IMTab->IMmsg->setText(text);
        sendim(s, addmsg);
    }

    std::unique_ptr<FakePeer> peer;
};

} // namespace ozlet::test
