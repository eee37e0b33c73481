/*
 * Calls the command line's Run directly, with string streams in place of the console, and hands
 * back the exit code with both texts. PlayCommand gives each test an empty folder; its Play adds
 * default options and goes through RunVelmora, which clears the shared log before each run.
 */
#pragma once
// `velmora play` run in-process as a user runs it, in a temporary folder of its own, with what it
// printed and its exit code.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "engine/core/Log.h"

namespace AppTest {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Binary, so the bytes come back unchanged; a file that can't be opened reads as an empty string.
inline std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// `velmora <args>` as given.
inline Outcome RunVelmora(const std::vector<std::string>& args) {
    // Holds pointers into the strings of `args`, which must stay unchanged until Run returns.
    std::vector<const char*> argv = {"velmora"};
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    Engine::Log::Clear();
    Outcome outcome;
    outcome.code = Velmora::App::CommandLine::Run(static_cast<int>(argv.size()), argv.data(), out, err);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

class PlayCommand : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running side by side apart, the counter the tests
        // within one: "velmora-play-4100-0", then "velmora-play-4100-1".
        directory = fs::temp_directory_path() / ("velmora-play-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(directory);
        fs::create_directories(directory);
        prefs = directory / "prefs.txt";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(directory, ec);
    }

    // `velmora play <args>`, with --prefs <prefs> and --frames 30 unless `args` give their own.
    Outcome Play(std::vector<std::string> args) {
        std::vector<std::string> all = {"play"};
        // Compares whole arguments. Play({"--game", "2"}) therefore runs play --prefs <prefs>
        // --frames 30 --game 2.
        const auto given = [&](const char* option) { return std::find(args.begin(), args.end(), option) != args.end(); };
        if (!given("--prefs")) all.insert(all.end(), {"--prefs", prefs.string()});
        if (!given("--frames")) all.insert(all.end(), {"--frames", "30"});
        all.insert(all.end(), args.begin(), args.end());
        return RunVelmora(all);
    }
    fs::path Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the path is returned.
        std::ofstream(directory / name, std::ios::binary) << bytes;
        return directory / name;
    }

    fs::path directory;
    fs::path prefs;
};

}  // namespace AppTest
