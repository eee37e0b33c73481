/*
 * Runs the built executable as a child process, with its output sent to files that Out and Err
 * read afresh on each call. The constructor prepares everything, forks and execs; a test can then
 * signal the child, watch its output and collect how it ended. `ending` is the state they share:
 * it is empty until Wait has collected the child, and the other methods check it first, because a
 * collected process id may be given to another process.
 */
#include "tests/app/support/VelmoraProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "tests/app/support/PlayCommand.h"
#include "tests/engine/support/TempPath.h"

extern char** environ;

namespace AppTest {

namespace {

// The environment the child gets, built before the fork: between fork and exec only calls that are
// safe in a child of a threaded process may run.
std::vector<std::string> ChildEnvironment(const std::map<std::string, std::optional<std::string>>& changes) {
    // Variables named in `changes` are left out of the copy, then those with a value are added;
    // one without a value ends up unset.
    std::vector<std::string> out;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        const std::string name(text.substr(0, text.find('=')));
        if (!changes.contains(name)) out.emplace_back(text);
    }
    for (const auto& [name, value] : changes)
        if (value) out.push_back(name + "=" + *value);
    return out;
}

// Makes the null-ended array execve takes. The pointers lead into `strings`, which must outlive
// the result and not change meanwhile.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

VelmoraProcess::VelmoraProcess(Launch launch) {
    const std::filesystem::path base = EngineTest::UniqueTempPath("process");
    // Only an output file named here is removed by the destructor; one the caller named is left in
    // place.
    ownsOut = !launch.stdoutPath && !launch.closeStdout;
    outPath = launch.stdoutPath.value_or(std::filesystem::path(base.string() + ".out"));
    errPath = base.string() + ".err";
    std::vector<std::string> arguments = {VELMORA_EXECUTABLE};
    arguments.insert(arguments.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<std::string> environment = ChildEnvironment(launch.environment);
    std::vector<char*> argv = Pointers(arguments), envp = Pointers(environment);
    const std::string directory = launch.directory.string(), out = outPath.string(), err = errPath.string();
    const bool closeStdout = launch.closeStdout;
    const std::optional<EngineTest::OtherUser> user = launch.user;

    pid = ::fork();
    if (pid == 0) {
        // The child leaves with _exit, so it does not run the test program's exit handlers or
        // flush its copied buffers. 126 means the set-up failed, 125 the change of user, 127 the
        // exec.
        if (!directory.empty() && ::chdir(directory.c_str()) != 0) ::_exit(126);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (errFd < 0 || ::dup2(errFd, STDERR_FILENO) < 0) ::_exit(126);
        // Before stdout is closed, which /dev/null would otherwise take the place of.
        const int nullFd = ::open("/dev/null", O_RDONLY);
        // If stdin was closed, open has already returned descriptor 0, and closing it would undo
        // the work.
        if (nullFd >= 0 && nullFd != STDIN_FILENO) {
            ::dup2(nullFd, STDIN_FILENO);
            ::close(nullFd);
        }
        if (closeStdout) {
            ::close(STDOUT_FILENO);
        } else {
            const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (outFd < 0 || ::dup2(outFd, STDOUT_FILENO) < 0) ::_exit(126);
        }
        // A test binary may have blocked or ignored signals the game should meet as a shell leaves them.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // Exec resets caught signals to their defaults but leaves ignored ones ignored, so these
        // are reset by hand.
        for (const int s : {SIGINT, SIGTERM, SIGPIPE, SIGXFSZ}) ::signal(s, SIG_DFL);
        // Comes after the folder and the files are opened, which therefore happens with the test's
        // own rights.
        if (user && !EngineTest::Become(*user)) ::_exit(125);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    EXPECT_GT(pid, 0) << "fork failed: " << std::strerror(errno);
}

VelmoraProcess::~VelmoraProcess() {
    // A child nobody waited for is killed and collected here, so neither it nor a zombie outlives
    // the object.
    if (pid > 0 && !ending) {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    std::error_code ec;
    std::filesystem::remove(errPath, ec);
    if (ownsOut) std::filesystem::remove(outPath, ec);
}

void VelmoraProcess::Signal(int signal) const {
    if (pid > 0 && !ending) ::kill(pid, signal);
}

bool VelmoraProcess::WaitForOutput(std::string_view text, std::chrono::seconds limit) const {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (Out().find(text) != std::string::npos) return true;
        // Whether it has ended, leaving it to Wait to collect (waitpid takes no WNOWAIT).
        siginfo_t info{};
        // With WNOHANG a running child leaves si_pid at 0. Once it has ended, the output is read
        // once more, since the text may have been written between the read above and the exit.
        if (ending || ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0)
            return Out().find(text) != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

VelmoraProcess::Ending VelmoraProcess::Wait() {
    // A child can be collected only once, so later calls return the stored ending.
    if (ending) return *ending;
    Ending result;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
        // An exit with 3 gives code 3 and signal 0; a death by SIGTERM gives code -1 and that
        // signal's number.
        result.exited = WIFEXITED(status);
        result.code = result.exited ? WEXITSTATUS(status) : -1;
        result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    ending = result;
    return result;
}

std::string VelmoraProcess::Out() const { return ReadAll(outPath); }
std::string VelmoraProcess::Err() const { return ReadAll(errPath); }

VelmoraProcess::Ending VelmoraProcess::Run(Launch launch, std::string* out, std::string* err) {
    VelmoraProcess process(std::move(launch));
    const Ending ending = process.Wait();
    // Read after Wait, when the child has written all it will, and before `process` goes and
    // removes its files.
    if (out) *out = process.Out();
    if (err) *err = process.Err();
    return ending;
}

}  // namespace AppTest
