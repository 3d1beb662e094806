#include <QTest>

#include "screens/login_panel.h"
#include "shell/panels.h"
#include "shell/app_state.h"
#include "shell/texts.h"
#include "support/fake_platform.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/stage.h"

using namespace ozlet;

class CaptionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void englishCaptionsReachTheControls() {
        FakePlatform fp;
        AppState s(fp.platform());
        ui::Stage stage;
        createPanels(s, stage);
        setlanguage(s, QStringLiteral("EN"));
        QCOMPARE(s.LoginTab->ltitle->text(), QStringLiteral("Enter Username and Password"));
        QCOMPARE(s.LoginTab->ButLogin->text(), QStringLiteral("Login"));
    }

    void otherCodesLeaveControlsAlone() {
        FakePlatform fp;
        AppState s(fp.platform());
        ui::Stage stage;
        createPanels(s, stage);
        s.LoginTab->ltitle->setText(QStringLiteral("before"));
        setlanguage(s, QStringLiteral("CZ"));
        QCOMPARE(s.LoginTab->ltitle->text(), QStringLiteral("before"));
    }
};

QTEST_MAIN(CaptionsTest)
#include "captions_test.moc"
