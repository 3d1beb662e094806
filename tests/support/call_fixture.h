#pragma once

#include <QStringList>
#include <memory>

#include "calls/call_flow.h"
#include "calls/call_screens.h"
#include "fake_server.h"
#include "link/login.h"
#include "media_link_fixture.h"
#include "model/contact_fields.h"
#include "net/request_slot.h"
#include "screens/jj_panel.h"

namespace ozlet::test {

// One side of an app-to-app call: the router's window with the call screens set up and wired,
// the three call slots on a fake operator server, the media server of the settings on a fake
// media server, and the peer as a contact with its account id.
struct CallFixture : MediaLinkFixture {
    CallFixture(FakeOperatorServer& op, const FakeMediaServer& media, const QString& user = alice,
                const QString& peer = bob, const QString& ownId = QStringLiteral("1001"),
                const QString& peerId = QStringLiteral("2002"))
        : MediaLinkFixture(media, user, peer), operatorServer(op) {
        s.activityurl = op.url(QStringLiteral("client/"));
        s.streamout = ownId;
        const Record row = ContactRow(peer)
                               .jovId(peerId)
                               .name(peer)
                               .status(QStringLiteral("1"))
                               .version(QStringLiteral("5341"))
                               .transport(QStringLiteral("P"))
                               .with(contactfield::Platform, QStringLiteral("A"));
        s.dpclistControl.append(row);
        s.dpclist.append(row);
        s.jjcallRequest = slot([this](const QString& a) { jjcallSuccess(s, a); },
                               [this](TransportError e) { handleLoginLoadError(s, e); });
        s.vcallkaRequest = slot([this](const QString& a) { keepalivevcallResult(s, a); },
                                [this](TransportError e) { keepalivevcallResultIO(s, e); });
        s.endcallRequest = slot([this](const QString& a) { endcallSuccessful(s, a); },
                                [this](TransportError e) { handleLoginLoadError(s, e); });
        // The microphone delivers samples unless a test says otherwise.
        s.micAccess = true;
        setupjovjov(s);
        setupvideocall(s);
        setupCallScreens(s);
    }

    std::unique_ptr<RequestSlot> slot(AnswerHandler a, ErrorHandler e) {
        return std::make_unique<RequestSlot>(s.platform.network, std::move(a), std::move(e));
    }

    // The peer's contact record field, as the master list holds it.
    QString peerField(const QString& field) const {
        for (const Record& r : s.dpclistControl.rows()) {
            if (r.str(contactfield::RUserName) == s.wuser)
                return r.str(field);
        }
        return QString();
    }
    // masterOnly: the view list the router picks from keeps its value.
    void setPeerField(const QString& field, const QString& value, bool masterOnly = false) {
        for (RecordList* list : {&s.dpclistControl, &s.dpclist}) {
            if (masterOnly && list == &s.dpclist)
                continue;
            for (int i = 0; i < list->length(); ++i)
                list->setField(i, field, value);
        }
    }

    // Requests of this user to one script, oldest first.
    QList<FakeRequest> requestsTo(const QString& script) const {
        QList<FakeRequest> out;
        for (const FakeRequest& r : operatorServer.requestsTo(script))
            if (r.formValue(QStringLiteral("u")) == s.user)
                out << r;
        return out;
    }

    void tick(int seconds = 1) {
        for (int i = 0; i < seconds; ++i)
            fp.clock.advance(1000);
    }

    FakeOperatorServer& operatorServer;
};

} // namespace ozlet::test
