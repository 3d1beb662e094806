#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "platform/desktop_platform.h"
#include "platform/unix_signals.h"

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("ozlet"));
    QApplication app(argc, argv);
    ozlet::DesktopPlatform desktop;
    ozlet::quitOnTerminationSignals();

    // Placeholder until the stage exists.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Ozlet"));
    window.resize(480, 800);
    window.show();

    // Runs once the event loop is up; the smoke test waits for this line.
    QTimer::singleShot(0, &window, [] { std::fputs("ozlet: window shown\n", stderr); });

    return app.exec();
}
