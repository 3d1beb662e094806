#pragma once

#include <QCoreApplication>
#include <QStringList>

#include "fake_media_server.h"
#include "link/media_link.h"
#include "router_fixture.h"
#include "rtmp/media_connection.h"
#include "rtmp/media_stream.h"
#include "shell/texts.h"

namespace ozlet::test {

// The app as the media connection sees it: the router's window, a logged-in user in a call
// with a peer, and the settings' media server on a fake media server's port (its secure port
// 8443).
struct MediaLinkFixture : RouterFixture {
    explicit MediaLinkFixture(const FakeMediaServer& media, const QString& user = alice,
                              const QString& peer = bob) {
        fp.settings.setHost(Settings::Role::Media, QStringLiteral("127.0.0.1"), media.port(), 8443);
        s.user = user;
        s.epwd = QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99");
        s.wuser = peer;
        s.contactTab->hide();
    }
    ~MediaLinkFixture() {
        // The state lets its connection and streams go; their sockets go before the app does.
        for (rtmp::MediaStream** stream : {&s.ns, &s.nsout, &s.ns1, &s.ns2, &s.ns3, &s.ns4})
            dropStream(*stream);
        if (s.nc)
            s.nc->close();
    }

    inline static const QString alice = QStringLiteral("alice01");
    inline static const QString bob = QStringLiteral("bob02");

    QStringList messages() const {
        QStringList out;
        for (const FakeAlerts::Shown& one : alerts.shown) {
            if (!one.isPickList)
                out.append(one.alert.text);
        }
        return out;
    }
    static QString networkMessage() { return englishMessage(&TextTable::errornetwork); }
    bool wentHome() const { return shows(QStringLiteral("contactTab")); }
    bool up() const { return s.nc != nullptr && s.nc->isConnected(); }
};

} // namespace ozlet::test
