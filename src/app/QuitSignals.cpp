/*
 * Carries a signal out of its handler over a socket pair: onSignal writes to one end, and a
 * notifier on the other runs the quit callback from the event loop. The ends are shared by the
 * whole file, so only one QuitSignals may exist at a time.
 */
#include "app/QuitSignals.h"

#include "fw/QuitRequest.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int pipeEnds[2] = {-1, -1};

void onSignal(int) {
    // A long change that runs without the event loop sees it at once and ends.
    fw::QuitRequest::raise();
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &byte, 1);
}

} // namespace

QuitSignals::QuitSignals(std::function<void()> quit, QObject* parent)
    : QObject(parent), m_quit(std::move(quit)) {
    // Without the pair no handler is installed, and the signals keep the action they had.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pipeEnds) != 0)
        return;
    m_notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // Takes one byte per activation; a byte left by a further signal activates the notifier
        // again.
        [[maybe_unused]] const ssize_t read = ::read(pipeEnds[1], &byte, 1);
        m_quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

QuitSignals::~QuitSignals() {
    // The handlers go first, so that no signal writes to a closed descriptor; the notifier goes
    // before the descriptor it watches.
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, SIG_DFL);
    delete m_notifier;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}
