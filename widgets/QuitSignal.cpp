#include "widgets/QuitSignal.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <array>
#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may only write to a descriptor; the event loop reads the other end.
int Pipe[2] = {-1, -1};
constexpr std::array<int, 3> Signals{SIGTERM, SIGHUP, SIGINT};

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(Pipe[1], &byte, 1);
}

} // namespace

TQuitSignal::TQuitSignal(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, Pipe) != 0) return;
    Notifier = new QSocketNotifier(Pipe[0], QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(Pipe[0], bytes, sizeof bytes) > 0) {
        }
        emit Requested();
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : Signals) {
        ::sigaction(signal, &action, nullptr);
        sigaddset(&set, signal);
    }
    // A signal sent while the program started (and held back by whoever started it) counts now.
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

TQuitSignal::~TQuitSignal() {
    if (!Notifier) return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    for (const int signal : Signals)
        ::sigaction(signal, &action, nullptr);
    ::close(Pipe[0]);
    ::close(Pipe[1]);
    Pipe[0] = Pipe[1] = -1;
}

#else

TQuitSignal::TQuitSignal(QObject* parent) : QObject(parent) {}
TQuitSignal::~TQuitSignal() = default;

#endif
