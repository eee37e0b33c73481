#pragma once
// Runs an example script as a user runs it (`velmora play --game 1 --script app/scripts/NAME
// --frames N`, on a preference file of its own), and reads the info lines of the transcript
// ("[frame] info    text") with their frames.
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Log.h"

namespace AppTest {

struct Line {
    int frame = 0;
    std::string text;
};

inline std::vector<Line> InfoLines(const std::string& transcript) {
    static const std::regex format(R"(^\[\s*(\d+)\] info\s+(.*)$)");
    std::vector<Line> lines;
    std::istringstream in(transcript);
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
        if (std::regex_match(line, match, format)) lines.push_back({std::stoi(match[1]), match[2]});
    return lines;
}

struct ScriptRun {
    int code = 0;
    std::string out, err;
};

// Runs an example script as `velmora play --game 1 --script ...` does; without `toTheFirstEpisode`,
// the run stays in the hub and the script launches what it plays itself.
inline ScriptRun RunExampleScript(const std::string& name, const std::string& frames, bool toTheFirstEpisode = true,
                                  const char* game = "1") {
    namespace fs = std::filesystem;
    const fs::path directory = fs::temp_directory_path() / ("velmora-script-" + std::to_string(::getpid()));
    fs::remove_all(directory);
    fs::create_directories(directory);
    const std::string script = std::string(VELMORA_APP_SCRIPTS) + "/" + name;
    const std::string prefs = (directory / "prefs.txt").string();
    std::vector<const char*> argv = {"velmora", "play"};
    if (toTheFirstEpisode) argv.insert(argv.end(), {"--game", game});
    argv.insert(argv.end(), {"--script", script.c_str(), "--frames", frames.c_str(), "--prefs", prefs.c_str()});
    std::ostringstream out, err;
    Engine::Log::Clear();
    ScriptRun run;
    run.code = Velmora::App::CommandLine::Run(static_cast<int>(argv.size()), argv.data(), out, err);
    fs::remove_all(directory);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace AppTest
