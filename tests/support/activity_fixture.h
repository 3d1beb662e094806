#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "app_fixture.h"
#include "contact_rows.h"
#include "link/activity.h"
#include "link/logout.h"
#include "link/url_table.h"
#include "platform/device_layer.h"
#include "screens/call_message_panel.h"
#include "shell/app_state.h"
#include "shell/panels.h"
#include "shell/startup.h"
#include "shell/texts.h"
#include "ui/button.h"
#include "ui/stage.h"

namespace ozlet::test {

// A logged-in app as the activity poll sees it: the start values, every panel on a stage, the
// English texts,
// the URL table on a fake operator server, the activity slot with its two handlers, a few
// contacts, and the fake device layer, notifier and alerts.
struct ActivityFixture : OperatorServerFirst, AppFixture {
    ActivityFixture() {
        pointOperatorBasesAt(fp.settings, server);
        setStartValues(s);
        createPanels(s, stage);
        setlanguage(s, QStringLiteral("EN"));
        s.user = QStringLiteral("alice");
        s.epwd = QStringLiteral("0123456789abcdef");
        s.localIP = QStringLiteral("192.168.1.20");
        s.localPort = 31234;
        s.loggedin = true;
        s.netconnected = true;
        s.lognum = 424242;
        s.ButActivity->hide();
        addContact(QStringLiteral("bob01"));
        addContact(QStringLiteral("carol"));
        s.activitycallRequest = std::make_unique<RequestSlot>(
            s.platform.network, [this](const QString& a) { gotactivity(s, a); },
            [this](TransportError e) { gotactivityIO(s, e); });
        s.logoutRequest = std::make_unique<RequestSlot>(
            s.platform.network, [this](const QString& a) { logoutSuccessful(s, a); },
            [this](TransportError e) { handleLogoutError(s, e); });
    }

    void addContact(const QString& user) {
        s.dpclistControl.append(ContactRow(user)
                                    .jovId(QStringLiteral("77"))
                                    .name(user)
                                    .status(QStringLiteral("1"))
                                    .version(QStringLiteral("5341")));
    }

    // The host of the upload base, as a file offer names it.
    QString uploadHostPath(const QString& path) const {
        return QUrl(s.uploadurl).host() + QLatin1Char(':') +
               QString::number(QUrl(s.uploadurl).port()) + QLatin1Char('/') + path;
    }

    // Calls into neighbours that are not built yet, by name, with their arguments.
    QList<QStringList> calls(const QString& name) const {
        QList<QStringList> out;
        for (const PendingCall& c : s.pending.calls(name))
            out.append(c.args);
        return out;
    }
    int count(const QString& name) const { return s.pending.count(name); }

    int commands(qint32 code) const { return fp.device.count(code); }

    // The incoming-call alert as it shows: "" while hidden, else "voice" or "video" by the two
    // pictures it shows.
    QString callAlert() const {
        const CallMessagePanel* p = s.callMessageTab;
        if (p->isHidden())
            return QString();
        const bool voice = !p->voicecall1->isHidden() && !p->voicecall2->isHidden();
        const bool video = !p->videocall1->isHidden() && !p->videocall2->isHidden();
        if (voice == video)
            return QStringLiteral("mixed");
        return voice ? QStringLiteral("voice") : QStringLiteral("video");
    }

    QStringList postedTitles() const {
        QStringList out;
        for (const Notification& n : fp.notifier.posts)
            out.append(n.title);
        return out;
    }

    QList<FakeAlerts::Shown> dialogs() const {
        QList<FakeAlerts::Shown> out;
        for (const FakeAlerts::Shown& one : alerts.shown)
            if (!one.isPickList)
                out.append(one);
        return out;
    }
};

} // namespace ozlet::test
