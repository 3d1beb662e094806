#pragma once

#include <QList>
#include <QString>

#include "app_fixture.h"
#include "contact_answers.h"
#include "contacts/contact_store.h"
#include "counting_network.h"
#include "model/contact_fields.h"
#include "shell/app_state.h"
#include "shell/startup.h"

namespace ozlet::test {

// The network the app's requests go out on, noting each the moment it is sent; made before the
// app and gone after it.
struct CountedNetworkFirst {
    CountingNetwork net;
};

// A logged-in app as the contact list sees it: every panel on a stage, the start values, the
// URL table on a fake operator server, and the contact, presence and activity slots on a
// network that counts what they send. The phone sits at 192.168.1.7 behind the public address
// 198.51.100.7.
struct ContactsFixture : OperatorServerFirst, CountedNetworkFirst, PanelsFixture {
    ContactsFixture() {
        fp.bundle.network = &net;
        pointOperatorBasesAt(fp.settings, server);
        setStartValues(s);
        s.user = QStringLiteral("alice");
        s.epwd = QStringLiteral("0123456789abcdef0123456789abcdef");
        s.timezone = QStringLiteral("-5");
        s.loggedin = true;
        s.netconnected = true;
        s.localIP = QStringLiteral("192.168.1.7");
        s.externalIP = QStringLiteral("198.51.100.7");
        makeMainRequestSlots(s);
        makeContactSlots(s);
    }

    void load(const QList<ContactEntry>& entries) { gotcontactlist(s, contactAnswer(entries)); }

    // The first record of a user name (an empty record when there is none).
    Record contact(const QString& user) const {
        return s.dpclistControl.at(s.dpclistControl.indexOf(contactfield::RUserName, user));
    }
    QString field(const QString& user, const QString& name) const {
        return contact(user).str(name);
    }

    QList<FakeRequest> requestsTo(const QString& script) const { return server.requestsTo(script); }
    // Requests sent so far to the script, whether or not the server has them yet.
    int sent(const QString& script) const { return net.count(script); }
    // True once neither contact slot waits for an answer: nothing more follows on its own.
    bool settled() const { return !s.gcxmlString->busy() && !s.gcsxmlString->busy(); }
};

} // namespace ozlet::test
