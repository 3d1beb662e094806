/*
 * Turns SIGTERM and SIGINT into a normal end of Qt's event loop: the signal handler writes a byte
 * into a socket pair, and a notifier on the other end calls exit from the loop.
 */
#include "platform/unix_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace ozlet {

namespace {

int gSignalPipe[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe, errno kept.
void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(gSignalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void quitOnTerminationSignals() {
    // A repeated call changes nothing, nor does one made before the application object exists.
    if (gSignalPipe[0] >= 0 || !QCoreApplication::instance())
        return;
    // Non-blocking, so a full buffer cannot stall the signal handler and the draining loop ends
    // when the socket is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gSignalPipe) != 0) {
        gSignalPipe[0] = gSignalPipe[1] = -1;
        return;
    }
    auto* notifier =
        new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char buffer[16];
        while (::read(gSignalPipe[0], buffer, sizeof buffer) > 0) {
        }
        QCoreApplication::exit(0);
    });

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

} // namespace ozlet
