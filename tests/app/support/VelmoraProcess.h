#pragma once
// The built `velmora` executable run as a process of its own, as a user runs it from a shell: in a
// folder of the test's, with an environment of the test's, its stdout and stderr kept in files (or
// stdout sent where the test says: /dev/full, nowhere at all), so a test can signal it mid-round,
// run two at once on one file, and read what each printed and how it ended.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/engine/support/OtherUser.h"

namespace AppTest {

class VelmoraProcess {
public:
    struct Launch {
        std::vector<std::string> arguments;  // after "velmora"
        std::filesystem::path directory;     // the working folder; it and the output files' folder must exist
        // Set (a value) or unset (none) on top of the test's own environment.
        std::map<std::string, std::optional<std::string>> environment;
        // Where stdout goes: by default a file beside stderr's; "/dev/full" or any path; or closed.
        std::optional<std::filesystem::path> stdoutPath;
        bool closeStdout = false;
        // Run as this user instead of as the test (which must be root for it), to see what another
        // user's run may do.
        std::optional<EngineTest::OtherUser> user;
    };
    struct Ending {
        bool exited = false;  // else killed by `signal`
        int code = -1;
        int signal = 0;
    };

    // Starts it; a failure to start fails the calling test (check Started).
    explicit VelmoraProcess(Launch launch);
    // Kills it if it still runs, so no test leaves a process behind.
    ~VelmoraProcess();
    VelmoraProcess(const VelmoraProcess&) = delete;
    VelmoraProcess& operator=(const VelmoraProcess&) = delete;

    bool Started() const { return pid > 0; }
    void Signal(int signal) const;
    // Waits until its stdout holds `text`; false when the process ended first or `limit` passed
    // (a bound on a hung run, not a timing of the run).
    bool WaitForOutput(std::string_view text, std::chrono::seconds limit = std::chrono::seconds(300)) const;
    Ending Wait();
    std::string Out() const;
    std::string Err() const;

    // Runs it to its end.
    static Ending Run(Launch launch, std::string* out = nullptr, std::string* err = nullptr);

private:
    std::filesystem::path outPath;
    std::filesystem::path errPath;
    bool ownsOut = false;  // a file of its own, removed with it
    pid_t pid = -1;
    std::optional<Ending> ending;
};

}  // namespace AppTest
