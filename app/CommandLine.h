#pragma once
// The velmora command line: parses the arguments, runs the headless game and returns the exit code.
// The transcript goes to `out`, messages about the run itself to `err` (a failed run's errors too),
// every byte of them that is not printable text written as an escape ("\x00", "\xFF").
//
// Exit codes, one a kind of refusal: 0 the run went through and everything was saved; 1 the run could
// not start (an input file that cannot be read, a file to write that clashes with another or could not
// be written, a recording that asks for a game or level the catalogue does not have, a data folder
// that cannot be made), refused before its first frame with nothing made or printed on `out`, or the
// help could not be written; 2 bad or contradicting arguments (a number out of its range, options
// that cannot go together, a --seed, --game or --level that contradicts the replayed recording),
// refused before anything runs; 3 the run ended but something failed on the way (an error was logged,
// the preferences were not saved, the recording is not whole, `out` could not take the transcript,
// the autopilot did not finish its round); 128 and the signal when SIGINT or SIGTERM ended the run.
#include <ostream>

namespace Velmora::App {

class CommandLine {
public:
    enum ExitCode { Success = 0, StartFailed = 1, BadArguments = 2, RunFailed = 3 };

    static int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
};

}  // namespace Velmora::App
