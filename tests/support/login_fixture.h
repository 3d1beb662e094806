#pragma once

#include <QList>
#include <QStringList>

#include "app_fixture.h"
#include "link/login.h"
#include "link/logout.h"
#include "link/url_table.h"
#include "platform/alerts.h"
#include "screens/login_panel.h"
#include "shell/panels.h"
#include "shell/app_state.h"
#include "shell/startup.h"
#include "shell/texts.h"
#include "ui/stage.h"
#include "ui/text_input.h"

namespace ozlet::test {

// One run of the app as the login sees it: every panel on a stage, the start values, the
// texts, the login and logout slots, and every base of the URL table pointing at a fake
// operator server on loopback. The device answers are a phone's, so the login's request
// carries them.
struct LoginFixture : OperatorServerFirst, AppFixture {
    LoginFixture() {
        pointBasesAt(fp.settings, server);
        setStartValues(s);
        s.localIP = QStringLiteral("192.168.1.20");
        s.localPort = 31234;
        s.myosversion = QStringLiteral("13");
        s.mymanufacturer = QStringLiteral("Acme");
        s.mydevice = QStringLiteral("Phone 9");
        s.mycarrier = QStringLiteral("Telco");
        setStartupTexts(s);
        createPanels(s, stage);
        setupLoginScreen(s);
        setupForgotScreen(s);
        makeMainRequestSlots(s);
        s.LoginTab->show();
    }

    static void pointBasesAt(FakeSettings& settings, const FakeOperatorServer& server) {
        pointOperatorBasesAt(settings, server);
        settings.setValue(QStringLiteral("support/email"), QStringLiteral("help@quomar.test"));
    }

    void type(const QString& user, const QString& password) {
        s.LoginTab->lusername->setText(user);
        s.LoginTab->lpassword->setText(password);
    }

    // The alerts shown so far, oldest first, and their texts.
    QList<Alerts::Alert> shown() const {
        QList<Alerts::Alert> out;
        for (const FakeAlerts::Shown& one : alerts.shown) {
            if (!one.isPickList)
                out.append(one.alert);
        }
        return out;
    }
    QStringList shownTexts() const {
        QStringList out;
        for (const Alerts::Alert& a : shown())
            out.append(a.text);
        return out;
    }

    QList<FakeRequest> requestsTo(const QString& script) const { return server.requestsTo(script); }
};

// One whole run of the app on a platform that outlives it: the panels, then the start-up
// routine as the window's first show runs it. Two runs in a row on one platform are a restart.
struct AppRun {
    AppState s;
    ui::Stage stage;
    explicit AppRun(FakePlatform& fp) : s(fp.platform()) {
        createPanels(s, stage);
        startup(s);
    }
};

// A login answer with act "1" and every variable of the table.
inline QString fullLoginAnswer() {
    return QStringLiteral(
        "act=1&uid=48213&user=Alice&pwd=0123456789abcdef0123456789abcdef&pos=POSKEY77"
        "&tos=TOSKEY88&andsec=T&statustext=At+work&ref=900&exdir=1&pic=png&phone=&hphone=555-1"
        "&ophone=555-2&mphone=%2B420777&pcty=Czechia&fname=Alice&lname=Liddell&nname=Al"
        "&email=alice%40example.com&callerid=777&acid=AC-1&exip=203.0.113.9&ss=sip.example"
        "&sr=realm1&su=gwuser&sp=gwsecret&fvs=rtmp%3A%2F%2Fm.example%2Fvc&fss=rtmp%3A%2F%2Fm."
        "example%2Fsip&es=0.002&mg=64.8&st=0.75&msg=");
}

} // namespace ozlet::test
