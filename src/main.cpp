#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "platform/desktop_platform.h"
#include "platform/single_instance.h"
#include "platform/unix_signals.h"
#include "platform/window_geometry.h"
#include "screens/background_panel.h"
#include "screens/login_panel.h"
#include "screens/sh_splash_panel.h"
#include "shell/app_state.h"
#include "shell/panels.h"
#include "shell/startup.h"
#include "ui/screen_panel.h"
#include "ui/stage.h"
#include "ui/stage_alerts.h"

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("ozlet"));
    QApplication app(argc, argv);
    ozlet::DesktopPlatform desktop;

    // A second start hands its arguments (an "ozlet://" URL) to the running app and ends.
    const QStringList arguments = app.arguments().mid(1);
    ozlet::SingleInstance instance(
        desktop.files.absolutePath(ozlet::FileStore::Root::AppStorage, QString()), desktop.timers);
    if (instance.handOver(arguments)) {
        std::fputs("ozlet: already running on this data folder; its window is brought to the "
                   "front\n",
                   stderr);
        return 0;
    }
    instance.listen();
    instance.setLaunchArguments(arguments);
    desktop.platform().invocations = &instance;
    ozlet::quitOnTerminationSignals();

    // The state outlives the stage: controls bound to its lists let go of them first. It is
    // made once the alerts, which draw on the stage, complete the platform.
    std::optional<ozlet::AppState> state;
    ozlet::ui::Stage stage;
    // Opens at the design size; smaller than half of it nothing stays legible.
    stage.setWindowTitle(QStringLiteral("Ozlet"));
    stage.resize(ozlet::ui::Stage::DesignWidth, ozlet::ui::Stage::DesignHeight);
    stage.setMinimumSize(ozlet::ui::Stage::DesignWidth / 2, ozlet::ui::Stage::DesignHeight / 2);
    // Where and as large as it was last time, saved whichever way the app ends.
    ozlet::restoreWindowGeometry(stage, desktop.settings);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &stage,
                     [&] { ozlet::saveWindowGeometry(stage, desktop.settings); });
    ozlet::StageAlerts alerts(stage);
    desktop.platform().alerts = &alerts;
    ozlet::AppState& s = state.emplace(desktop.platform());

    // The window shows the splash first; the other screens are made once it has shown, before
    // the start-up routine and before any tap is taken.
    ozlet::createFirstPanels(s, stage);
    s.SHSplash->show();
    instance.setWindow(&stage);
    QObject::connect(&instance, &ozlet::SingleInstance::windowRaised, &stage,
                     [] { std::fputs("ozlet: window raised for another start\n", stderr); });

    // The start-up runs once the window shows and the key store has its key (it reads the
    // saved login in one go).
    bool keyReady = false;
    bool shown = false;
    bool started = false;
    auto startWhenReady = [&] {
        if (!keyReady || !shown || started)
            return;
        started = true;
        ozlet::startup(s);
        // The smoke test waits for this line: the window's size and the screens it shows.
        QStringList shownPanels;
        for (ozlet::ui::ScreenPanel* p : ozlet::allPanels(s)) {
            if (p != s.backgroundTab && !p->isHidden())
                shownPanels << p->objectName();
        }
        const QString line = QStringLiteral("ozlet: window shown %1x%2 %3\n")
                                 .arg(stage.width())
                                 .arg(stage.height())
                                 .arg(shownPanels.join(QLatin1Char(',')));
        const QString window = QStringLiteral("ozlet: window title %1 minimum %2x%3 icon %4\n")
                                   .arg(stage.windowTitle())
                                   .arg(stage.minimumWidth())
                                   .arg(stage.minimumHeight())
                                   .arg(stage.windowIcon().isNull() ? "none" : "own");
        const QString place =
            QStringLiteral("ozlet: window at %1,%2\n").arg(stage.x()).arg(stage.y());
        std::fputs(window.toLocal8Bit().constData(), stderr);
        std::fputs(place.toLocal8Bit().constData(), stderr);
        std::fputs(line.toLocal8Bit().constData(), stderr);
    };
    QObject::connect(&stage, &ozlet::ui::Stage::firstShown, &stage, [&] {
        // Runs once the event loop is up.
        QTimer::singleShot(0, &stage, [&] {
            std::fputs(QStringLiteral("ozlet: window first shown %1x%2 %3\n")
                           .arg(stage.width())
                           .arg(stage.height())
                           .arg(s.SHSplash->objectName())
                           .toLocal8Bit()
                           .constData(),
                       stderr);
            // Asked only now: the key store's first question to the system (which keyring, over
            // the session bus) would otherwise come before the first show.
            desktop.keystore.prepare(2000, [&] {
                keyReady = true;
                QTimer::singleShot(0, &stage, startWhenReady);
            });
            // Drawn from its artwork at every size: not worth holding the first show for.
            stage.setWindowIcon(ozlet::ui::appIcon());
            QApplication::setWindowIcon(stage.windowIcon());
            ozlet::createOtherPanels(s, stage);
            shown = true;
            startWhenReady();
        });
    });
    stage.show();

    return app.exec();
}
