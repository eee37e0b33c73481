#include "app/StopSignals.h"

#include <csignal>

namespace Velmora::App {

namespace {

// One run plays at a time in a process, and a handler can reach nothing else.
volatile std::sig_atomic_t received = 0;

void Note(int signal) { received = signal; }

bool Ignored(const struct sigaction& action) { return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN; }

}  // namespace

StopSignals::StopSignals() {
    received = 0;
    for (std::size_t i = 0; i < std::size(Caught); ++i) {
        ::sigaction(Caught[i], nullptr, &before[i]);
        if (Ignored(before[i])) continue;
        struct sigaction note {};
        note.sa_handler = Note;
        sigemptyset(&note.sa_mask);
        // A write the signal meets goes on: the transcript's and the recording's lines stay whole.
        note.sa_flags = SA_RESTART | SA_RESETHAND;
        ::sigaction(Caught[i], &note, nullptr);
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < std::size(Caught); ++i) ::sigaction(Caught[i], &before[i], nullptr);
}

int StopSignals::Received() const { return received; }

const char* StopSignals::Name(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
    }
    return "a signal";
}

}  // namespace Velmora::App
