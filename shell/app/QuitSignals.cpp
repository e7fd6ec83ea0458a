#include "app/QuitSignals.h"

#include <QSocketNotifier>
#include <cassert>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The one thing a signal handler can reach: set before the handlers are
// installed and cleared after they are removed.
volatile std::sig_atomic_t handlerSocket = -1;

extern "C" void onQuitSignal(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // Non-blocking: when the socket is full, a close is already on its way.
    [[maybe_unused]] const ssize_t ignored = ::write(handlerSocket, &number, 1);
    errno = savedErrno;
}

} // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
    assert(handlerSocket == -1);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sockets_.data()) !=
        0) {
        // Without the socket the program still runs; the signals keep their
        // default action.
        sockets_ = {-1, -1};
        return;
    }
    handlerSocket = sockets_[1];
    notifier_ = new QSocketNotifier(sockets_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::readPending);

    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], nullptr, &previous_[i]);
        // Ignored when inherited (nohup, a background job of a script): the
        // one who started us asked that it not end the program.
        installed_[i] = previous_[i].sa_handler != SIG_IGN;
        if (installed_[i]) ::sigaction(kSignals[i], &action, nullptr);
    }
}

QuitSignals::~QuitSignals() {
    if (sockets_[0] == -1) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        if (installed_[i]) ::sigaction(kSignals[i], &previous_[i], nullptr);
    handlerSocket = -1;
    delete notifier_;
    ::close(sockets_[0]);
    ::close(sockets_[1]);
}

void QuitSignals::readPending() {
    unsigned char number = 0;
    while (::read(sockets_[0], &number, 1) == 1)
        emit received(number);
}
