#pragma once

#include <QHostAddress>
#include <QMessageLogContext>
#include <QStringList>
#include <QTcpServer>

namespace ozlet::test {

// A loopback port nothing listens on: the probe takes a free one and lets it go again.
inline quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// Qt's message log, collected while a test points g_logged at a list and installs
// captureMessages as the handler.
inline QStringList* g_logged = nullptr;
inline void captureMessages(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (g_logged)
        g_logged->append(message);
}

} // namespace ozlet::test
