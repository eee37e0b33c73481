#pragma once
// SIGINT and SIGTERM, caught while a run plays, so that it ends between two frames as any run ends
// (the transcript on a whole line, the recording whole, the preferences saved) instead of wherever
// the signal found it. The handler only notes which signal came; the run looks between frames. It
// is caught once: the first one puts the default back, so a second one, while the run ends, ends the
// process as it would have. What a signal does belongs to the process, not to a run: the handlers
// there before (a test program's own) are put back when the object goes, and a signal the process
// was started ignoring (a shell's background job) stays ignored.
#include <signal.h>

#include <iterator>

namespace Velmora::App {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked the run to end; 0 while none has.
    int Received() const;
    // "SIGINT" or "SIGTERM".
    static const char* Name(int signal);

private:
    static constexpr int Caught[] = {SIGINT, SIGTERM};
    struct sigaction before[std::size(Caught)] {};
};

}  // namespace Velmora::App
