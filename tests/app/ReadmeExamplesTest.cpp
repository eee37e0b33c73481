// The README's examples, run one after another as a user who follows it runs them (from the top of
// the tree, on a data folder of their own), each printing the lines the README quotes of it; and the
// games the README lists by number are the catalogue's.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "common/content/ApplicationScene.h"
#include "framework/game/GameDataLoader.h"
#include "tests/app/support/PlayCommand.h"
#include "tests/app/support/ScopedDirectory.h"
#include "tests/app/support/ScopedVariable.h"
#include "tests/app/support/TranscriptLines.h"

namespace {

namespace fs = std::filesystem;
using AppTest::Outcome;
using Velmora::App::CommandLine;

// How the README's examples run the game: everything after it goes to velmora.
constexpr const char* Launcher = "scripts/play.sh";

// What the README says of an example: the lines it quotes, as the run prints them ("N" stands for a
// number). A line is looked for in the transcript and on stderr.
struct Example {
    // What follows the launcher on the README's line, spacing included: it is compared with the
    // README as one string and only then split at white space into the arguments of the run.
    std::string arguments;
    // May be empty: such an example only has to succeed and pass the checks its `--record`,
    // `--replay` or `--prefs` option brings.
    std::vector<std::string> quotes;
};

// The order is the README's and matters twice: the list is compared element by element with the
// README's commands, and the `--record run.txt` example must run before the `--replay run.txt` one
// that reads its file.
const Example Examples[] = {
    {"play --help", {}},
    {"play --frames 3600 --prefs my-preferences.txt", {"Varnhold: gaze log-in shown.", "Run ended after 3600 frames."}},
    {"play --game 5 --level 0", {"Requested game 5 level 0.", "Briefing shows page Orthelle Briefing."}},
    {"play --record run.txt", {}},
    {"play --replay run.txt", {}},
    {"play --autopilot --seed 7", {"velmora: the autopilot played 6 episodes and is back in Varnhold."}},
    {"play --autopilot --game 4", {"velmora: the autopilot played 6 episodes and is back in Varnhold."}},
    {"play --game 1 --script app/scripts/pause-and-resume.txt --frames 3400",
     {"Game paused.", "Pause menu opened.", "Resume countdown started.", "Game resumed.", "Pause menu closed."}},
    {"play --game 1 --script app/scripts/level-loop-retry.txt --frames 4320",
     {"End-of-level menu: Halvek failed with a score of N; Replay and Home offered.", "End-of-level menu: Replay chosen."}},
    {"play --game 2 --script app/scripts/level-loop-next.txt --frames 5550",
     {"End-of-level menu: Corvane won with a score of N; Replay, Home and Next offered.", "End-of-level menu: Next chosen.",
      "Briefing shows page Thalvor Briefing."}},
    {"play --game 1 --script app/scripts/level-loop-home.txt --frames 3620",
     {"End-of-level menu: Halvek failed with a score of N; Replay and Home offered.", "End-of-level menu: Home chosen."}},
    {"play --script app/scripts/turret-from-the-hub.txt --frames 4360",
     {"Halvek: the right arm fires the Basic beam.", "Halvek: the right arm takes the Sonic cannon.",
      "Halvek: the right arm raises its shield.", "Halvek: play is over; the player loses: the enemies shot the player down.",
      "Final score N of Halvek did not enter the hero's table.",
      "End-of-level menu: Halvek failed with a score of N; Replay and Home offered.", "End-of-level menu: Home chosen."}},
};

std::string ReadmeText() { return AppTest::ReadAll(VELMORA_README); }

// The commands of the README's first shell block after `heading`, as written, comments left off.
std::vector<std::string> Commands(const std::string& readme, const std::string& heading) {
    std::vector<std::string> commands;
    // A heading that is not found gives npos, which `substr` would throw on; clamped to the size
    // it leaves an empty text, and so no commands.
    std::istringstream in(readme.substr(std::min(readme.find(heading), readme.size())));
    bool inBlock = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("```")) {
            if (inBlock) break;
            // A block of another kind leaves this false at its opening fence and again at its
            // closing one, so it is passed over and the search goes on to the first block opened
            // by exactly "```sh".
            inBlock = line == "```sh";
            continue;
        }
        if (!inBlock) continue;
        line = line.substr(0, line.find('#'));
        // On a line that is empty or all spaces the search gives npos, and npos + 1 wraps to 0, so
        // the whole line is erased and the next test drops it.
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty()) commands.push_back(line);
    }
    return commands;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The README's text with each run of white space one space, as a quote reads across its line breaks.
std::string Prose(const std::string& readme) {
    std::string prose;
    for (const std::string& word : Words(readme)) prose += (prose.empty() ? "" : " ") + word;
    return prose;
}

// Escaping has to come before the number step, or the brackets and signs of "-?[0-9]+" would be
// escaped too. "Final score N of Halvek did not enter the hero's table." becomes "Final score
// -?[0-9]+ of Halvek did not enter the hero's table\."; the word boundaries keep the N of "Next" a
// letter.
std::regex QuotePattern(const std::string& quote) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    static const std::regex number(R"(\bN\b)");
    return std::regex(std::regex_replace(std::regex_replace(quote, special, R"(\$&)"), number, "-?[0-9]+"));
}

// The pattern has to match a whole line, not a part of it: the text of an info line in the
// transcript, or a line of stderr as it stands, prefix included.
bool Printed(const Outcome& run, const std::string& quote) {
    const std::regex pattern = QuotePattern(quote);
    for (const AppTest::Line& line : AppTest::InfoLines(run.out))
        if (std::regex_match(line.text, pattern)) return true;
    std::istringstream err(run.err);
    for (std::string line; std::getline(err, line);)
        if (std::regex_match(line, pattern)) return true;
    return false;
}

class ReadmeExamples : public AppTest::PlayCommand {};

// Compares the README's commands with the table before running anything, then runs the examples in
// one folder, so that files made by one are there for the next.
TEST_F(ReadmeExamples, EachRunsAsTheReadmeGivesItAndPrintsWhatItQuotes) {
    const std::string readme = ReadmeText();
    ASSERT_FALSE(readme.empty()) << VELMORA_README;
    const std::string prose = Prose(readme);
    const std::vector<std::string> commands = Commands(readme, "## Running the game");
    std::vector<std::string> given;
    for (const std::string& command : commands) {
        const std::vector<std::string> words = Words(command);
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(words.front(), Launcher) << command;
        // Cuts the launcher and the space after it. A command without a space stays whole, since
        // npos + 1 is 0, and then fails the comparison with the table.
        given.push_back(command.substr(std::min(command.find(' ') + 1, command.size())));
    }
    std::vector<std::string> checked;
    for (const Example& example : Examples) checked.push_back(example.arguments);
    // Count, order and spelling must all agree. A difference ends the test here, as the runs below
    // go by the table and would no longer speak for the README.
    ASSERT_EQ(given, checked) << "the README's examples and the ones checked here have parted";

    // From the top of a tree of the user's own, its scripts where the README says they are.
    fs::create_symlink(fs::path(VELMORA_README).parent_path() / "app", directory / "app");
    // The examples name their scripts, recording and preference file by relative paths, so these
    // resolve inside the test's directory.
    const AppTest::ScopedDirectory from(directory);
    // One data folder serves all the runs, in place of the one of whoever runs the tests.
    const AppTest::ScopedVariable data("XDG_DATA_HOME", (directory / "data").string());
    // Outcomes of the recording examples by the file name given to `--record`, kept for the replay
    // of the same name to be compared with.
    std::map<std::string, Outcome> recorded;
    for (const Example& example : Examples) {
        SCOPED_TRACE(example.arguments);
        const Outcome run = AppTest::RunVelmora(Words(example.arguments));
        EXPECT_EQ(run.code, CommandLine::Success) << run.err;
        for (const std::string& quote : example.quotes) {
            // Searched in the README with its double quotes around it and N still a letter;
            // `prose` lets a quote that wraps over two README lines be found.
            EXPECT_NE(prose.find('"' + quote + '"'), std::string::npos) << "the README does not quote: " << quote;
            EXPECT_TRUE(Printed(run, quote)) << "not printed: " << quote << "\n" << run.out << run.err;
        }
        const std::vector<std::string> words = Words(example.arguments);
        // The word after the option's name, or an empty string when the option is absent or comes
        // last: `--record` in "play --record run.txt" gives "run.txt".
        const auto option = [&](const char* name) {
            const auto at = std::find(words.begin(), words.end(), name);
            return at != words.end() && at + 1 != words.end() ? *(at + 1) : std::string();
        };
        if (const std::string file = option("--record"); !file.empty()) recorded[file] = run;
        if (const std::string file = option("--replay"); !file.empty()) {
            // Has to stop the test before the lookup below, where `operator[]` would insert an
            // empty outcome for an unknown file and compare with that.
            ASSERT_TRUE(recorded.count(file)) << "replays a recording no example made";
            EXPECT_TRUE(run.out == recorded[file].out) << "the replay printed another transcript";
        }
        if (const std::string file = option("--prefs"); !file.empty()) {
            EXPECT_TRUE(fs::is_regular_file(file)) << file;
        }
    }
}

TEST(ReadmeGames, TheReadmeListsTheCataloguesGamesByNumber) {
    const std::string readme = ReadmeText();
    const auto catalogue = Common::Content::ApplicationScene::BuildCatalogue();
    // With an empty catalogue the loop below would check no row at all.
    ASSERT_FALSE(catalogue->gameDatas.empty());
    for (std::size_t game = 0; game < catalogue->gameDatas.size(); ++game) {
        // For game 5 this is "| 5 | ", the scene name of its first level and a comma; the comma
        // keeps a name from matching as the mere beginning of a longer one.
        const std::string row = "| " + std::to_string(game) + " | " + catalogue->gameDatas[game].levelDatas.front().sceneName + ",";
        EXPECT_NE(readme.find(row), std::string::npos) << row;
    }
    // Games count from 0, so the catalogue's size is the first number past the last game: with
    // three games, rows 0 to 2 are expected and "| 3 | " must not occur anywhere in the README.
    EXPECT_EQ(readme.find("| " + std::to_string(catalogue->gameDatas.size()) + " | "), std::string::npos)
        << "the README lists a game the catalogue does not have";
}

}  // namespace
