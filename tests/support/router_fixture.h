#pragma once

#include <QStringList>
#include <QTest>
#include <QWidget>

#include "app_fixture.h"
#include "contact_rows.h"
#include "screens/contact_panel.h"
#include "shell/panels.h"
#include "shell/app_state.h"
#include "shell/navbar.h"
#include "shell/router.h"
#include "shell/startup.h"
#include "shell/text_styles.h"
#include "ui/button.h"
#include "ui/list_view.h"
#include "ui/stage.h"

namespace ozlet::test {

// The app's window as the router sees it: every panel and main-window control on a stage, the
// start values, the bars and menus set up and wired, and the key handler installed.
struct RouterFixture : PanelsFixture {
    RouterFixture() {
        setStartValues(s);
        setupTextFormats(s);
        setupTints(s);
        setupnavbuttons(s);
        setupSearchIcon(s);
        setupNavbarHandlers(s);
        setupMenuPanels(s);
        setuppopupList(s);
        setupIM(s);
        s.contactTab->clist->bind(&s.dpclist);
        installKeyHandler(s);
    }

    // A saved login on disk, as a login by hand leaves it; a full logout removes it.
    void saveLogin() {
        QVERIFY(fp.files.write(FileStore::Root::AppStorage, s.lfile, QByteArrayLiteral("alice||x")));
    }
    bool loginSaved() const { return fp.files.exists(FileStore::Root::AppStorage, s.lfile); }

    QWidget* panel(const QString& name) const { return stage.findByName(name); }
    void show(const QStringList& names) {
        for (const QString& n : names)
            panel(n)->show();
    }

    // A row of the contacts screen's list.
    void addContact(const QString& user, const QString& status, const QString& mobile = QString(),
                    const QString& phone = QString(), const QString& office = QString(),
                    const QString& home = QString()) {
        s.dpclist.append(ContactRow(user)
                             .name(user + QStringLiteral(" ( ") + user + QStringLiteral(" )"))
                             .status(status)
                             .mobile(mobile)
                             .phone(phone)
                             .office(office)
                             .home(home));
    }
    void select(int index) { s.contactTab->clist->setSelectedIndex(index); }

    static QStringList mainScreenNames() {
        return {QStringLiteral("contactTab"),     QStringLiteral("groupTab"),
                QStringLiteral("LoginTab"),       QStringLiteral("JovOutDial"),
                QStringLiteral("jwcTab"),         QStringLiteral("smsTab"),
                QStringLiteral("IMTab"),          QStringLiteral("jjTab"),
                QStringLiteral("callhistoryTab"), QStringLiteral("searchTab"),
                QStringLiteral("profileTab"),     QStringLiteral("optionsTab"),
                QStringLiteral("settingsTab")};
    }
    // The main screens that show, by name.
    QStringList shownScreens() const {
        QStringList out;
        for (const QString& n : mainScreenNames()) {
            if (!panel(n)->isHidden())
                out.append(n);
        }
        return out;
    }
    bool shows(const QString& name) const { return !panel(name)->isHidden(); }

    // Which of Home, Groups and Recents carry the highlighted icon.
    QStringList highlighted() const {
        QStringList out;
        for (ui::Button* b : {s.HomeBut, s.GroupBut, s.RecentsBut}) {
            if (b->iconPath().endsWith(QLatin1String("_on.svg")))
                out.append(b->objectName());
        }
        return out;
    }
};

} // namespace ozlet::test
