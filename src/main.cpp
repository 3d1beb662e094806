#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "platform/desktop_platform.h"
#include "platform/stage_alerts.h"
#include "platform/unix_signals.h"
#include "screens/login_panel.h"
#include "screens/panels.h"
#include "screens/sh_splash_panel.h"
#include "shell/app_state.h"
#include "shell/text_styles.h"
#include "ui/stage.h"

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("ozlet"));
    QApplication app(argc, argv);
    ozlet::DesktopPlatform desktop;
    ozlet::quitOnTerminationSignals();

    // The state outlives the stage: controls bound to its lists let go of them first.
    ozlet::AppState s(desktop.platform());
    ozlet::ui::Stage stage;
    ozlet::StageAlerts alerts(stage);
    desktop.platform().alerts = &alerts;

    ozlet::createPanels(s, stage);
    ozlet::setupTextFormats(s);
    ozlet::setupTints(s);
    s.SHSplash->show();

    QObject::connect(&stage, &ozlet::ui::Stage::firstShown, &stage, [&s, &stage] {
        // Runs once the event loop is up; the smoke test waits for this line.
        QTimer::singleShot(0, &stage, [&s] {
            s.LoginTab->show();
            s.SHSplash->hide();
            std::fputs("ozlet: window shown\n", stderr);
        });
    });
    stage.show();

    return app.exec();
}
