// Without --prefs the preference file lives in the user's data folder, made when missing, so runs
// started from different directories share their scores; --help says where; a folder that cannot be
// made stops the run before it begins.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "common/content/ApplicationScene.h"
#include "engine/core/PreferenceStore.h"
#include "framework/save/SaveXml.h"
#include "tests/app/support/PlayCommand.h"
#include "tests/app/support/ScopedDirectory.h"
#include "tests/app/support/ScopedVariable.h"

namespace {

namespace fs = std::filesystem;
using AppTest::Outcome;
using AppTest::RunVelmora;
using Velmora::App::CommandLine;

using AppTest::ScopedDirectory;
using AppTest::ScopedVariable;

// Each test sets XDG_DATA_HOME or HOME through a ScopedVariable before it starts velmora, so the
// default preference path is worked out beneath `directory`, the test's own folder, and can be
// checked exactly.
class DataFolder : public AppTest::PlayCommand {
protected:
    // `velmora play --quiet <args>` with no --prefs.
    static Outcome PlayWithoutPrefs(std::vector<std::string> args) {
        // The subcommand has to come first, so {"--frames", "30"} becomes play --quiet --frames
        // 30. `args` is a copy, so the caller's list stays as it was.
        args.insert(args.begin(), {"play", "--quiet"});
        return RunVelmora(args);
    }
    // The second episode, the car's race, which the idle script wins, played to its end-of-level menu
    // and on: a score is recorded.
    static std::vector<std::string> ScoringRun() {
        // VELMORA_APP_SCRIPTS must expand to a string literal, because it is joined to the file
        // name by literal concatenation. The 5550 frames are given outright since the default is
        // only 3600.
        return {"--game", "2", "--script", VELMORA_APP_SCRIPTS "/level-loop-next.txt", "--frames", "5550"};
    }
    // Reads the table back from the preference file as the game stores it: the text under
    // "<company>.<product>.finalscores" is parsed as save XML. If that fails the test is marked
    // failed and an empty vector comes back, so callers check for empty before they index.
    static std::vector<int> ScoreTable(const fs::path& file) {
        const Engine::PreferenceStore saved(file);
        std::string why;
        const auto tables = QuorvexVR::Application::Game::Scoring::SaveXml::ReadFinalSaveData(
            saved.GetString(fmt::format("{0}.{1}.finalscores", Common::Content::ApplicationScene::CompanyName,
                                        Common::Content::ApplicationScene::ProductName)),
            why);
        // EXPECT rather than ASSERT, because a fatal assertion returns void and cannot be used in
        // a function with a result.
        EXPECT_TRUE(tables) << why;
        return tables ? tables->CorvaneScoreData : std::vector<int>();
    }
};

TEST_F(DataFolder, RunsFromTwoDirectoriesShareTheirScoresInTheUsersDataFolder) {
    // Only the path is composed here. Neither `data` nor `velmora` below it exists yet, so the
    // first run has to make both levels.
    const fs::path data = directory / "data";
    ScopedVariable xdg("XDG_DATA_HOME", data.string());
    const fs::path file = data / "velmora" / "velmora-preferences.txt";
    fs::create_directories(directory / "one");
    fs::create_directories(directory / "two");
    {
        // The inner scope limits this working folder to the first run; the second run gets its
        // own.
        ScopedDirectory from(directory / "one");
        const Outcome first = PlayWithoutPrefs(ScoringRun());
        ASSERT_EQ(first.code, CommandLine::Success) << first.err << first.out;
    }
    ASSERT_TRUE(fs::is_regular_file(file));
    // Made private to the user, as the desktop's convention asks of a data folder.
    EXPECT_EQ(fs::status(data / "velmora").permissions() & fs::perms::all, fs::perms::owner_all);
    // The parent was missing as well, so it is held to the same rule. Masking with perms::all
    // leaves the nine read, write and execute bits, which must equal 0700.
    EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
    const std::vector<int> once = ScoreTable(file);
    // Stops here on an empty table, since front() on an empty vector is undefined.
    ASSERT_FALSE(once.empty());
    ASSERT_GT(once.front(), 0);
    {
        ScopedDirectory from(directory / "two");
        const Outcome second = PlayWithoutPrefs(ScoringRun());
        ASSERT_EQ(second.code, CommandLine::Success) << second.err << second.out;
    }
    // The second run read the first one's table and added its own score.
    const std::vector<int> twice = ScoreTable(file);
    // Guards the two index reads below.
    ASSERT_GE(twice.size(), 2u);
    // Both runs play the same script with the same default seed, so they earn the same score. If
    // the first run left s at the front, the table must now begin s, s: equal scores are kept as
    // separate entries, and a second run that started from a fresh table would not show the pair.
    EXPECT_EQ(twice[0], once.front());
    EXPECT_EQ(twice[1], once.front());
    // Nothing may be written relative to the working folder, neither preferences nor anything
    // else.
    EXPECT_TRUE(fs::is_empty(directory / "one"));
    EXPECT_TRUE(fs::is_empty(directory / "two"));
}

// The values tried for XDG_DATA_HOME do not name an absolute folder, so each run has to fall back
// to .local/share under HOME.
TEST_F(DataFolder, WithoutAnAbsoluteXdgDataHomeTheFileGoesUnderHome) {
    const fs::path home = directory / "home";
    fs::create_directories(home);
    ScopedVariable homeVariable("HOME", home.string());
    for (const std::optional<std::string>& xdg : {std::optional<std::string>(), std::optional<std::string>(""),
                                                   std::optional<std::string>("relative/data")}) {
        // Names the value being tried in a failure message, with a readable word for the unset
        // case.
        SCOPED_TRACE(xdg.value_or("(unset)"));
        ScopedVariable xdgVariable("XDG_DATA_HOME", xdg);
        const Outcome run = PlayWithoutPrefs({"--frames", "30"});
        EXPECT_EQ(run.code, CommandLine::Success) << run.err;
        EXPECT_TRUE(fs::is_regular_file(home / ".local" / "share" / "velmora" / "velmora-preferences.txt"));
        // Without this, a later round would find the file left by an earlier one and pass even if
        // its own run had made nothing.
        fs::remove_all(home / ".local");
    }
}

TEST_F(DataFolder, AFolderThatCannotBeMadeStopsTheRunBeforeItBegins) {
    // A regular file standing where a folder is needed makes creation fail whatever the user's
    // permissions are.
    Write("file", "not a folder\n");
    // Deliberately not created, so that its absence can be checked after the loop.
    const fs::path home = directory / "home";
    const std::string hint = "velmora: give --prefs FILE to keep the preferences elsewhere.\n";
    // std::nullopt stands for a variable that is not set; `message` is the first line expected on
    // stderr, before the hint.
    struct Case {
        std::optional<std::string> xdg, home;
        std::string message;
    };
    // In the first two cases the message names both the folder wanted and the path component in
    // the way: for file/deeper the wanted folder is file/deeper/velmora, but the blocker is still
    // `file`. The first case also has a usable HOME, which shows that an absolute XDG_DATA_HOME is
    // not given up for HOME when it fails. The last two have no absolute folder to try.
    const Case cases[] = {
        {(directory / "file").string(), home.string(),
         "velmora: cannot make the data folder " + (directory / "file" / "velmora").string() + " for the preference file: " +
             (directory / "file").string() + " is not a folder.\n"},
        {(directory / "file" / "deeper").string(), std::nullopt,
         "velmora: cannot make the data folder " + (directory / "file" / "deeper" / "velmora").string() +
             " for the preference file: " + (directory / "file").string() + " is not a folder.\n"},
        {std::nullopt, std::nullopt,
         "velmora: there is no data folder for the preference file: neither XDG_DATA_HOME nor HOME names an absolute "
         "folder.\n"},
        {"relative", "also/relative",
         "velmora: there is no data folder for the preference file: neither XDG_DATA_HOME nor HOME names an absolute "
         "folder.\n"},
    };
    for (const Case& c : cases) {
        ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
        ScopedVariable homeVariable("HOME", c.home);
        const Outcome run = PlayWithoutPrefs({"--frames", "30"});
        EXPECT_EQ(run.code, CommandLine::StartFailed) << c.message;
        // The whole of stderr is compared, so an extra or repeated line fails too.
        EXPECT_EQ(run.err, c.message + hint);
        EXPECT_EQ(run.out, "");
    }
    // The first case would have made this folder had it fallen back to HOME.
    EXPECT_FALSE(fs::exists(home));
    // --prefs needs no data folder.
    ScopedVariable xdg("XDG_DATA_HOME", std::nullopt);
    // Both variables are unset, just as in the third case above, which could not start.
    ScopedVariable homeVariable("HOME", std::nullopt);
    EXPECT_EQ(Play({}).code, CommandLine::Success);
}

TEST_F(DataFolder, HelpShowsTheDefaultOfEveryOptionThisFolderIncluded) {
    const fs::path data = directory / "data";
    // Set before the help is asked for, because the default shown for --prefs depends on the
    // environment.
    ScopedVariable xdg("XDG_DATA_HOME", data.string());
    const Outcome help = RunVelmora({"play", "--help"});
    EXPECT_EQ(help.code, CommandLine::Success);
    // Fragments looked for anywhere in the help text, so their order and layout are free. The
    // upper bound for --seed is the largest unsigned 64-bit value.
    const std::string defaults[] = {
        "--frames INT:decimal 0 to 100000000=3600", "--game INT:decimal 0 to 6=none", "--level INT:decimal 0 to 0=none",
        "--prefs TEXT=" + (data / "velmora" / "velmora-preferences.txt").string(), "--seed UINT:decimal 0 to 18446744073709551615=1",
        "--script TEXT=none", "--record TEXT=none", "--replay TEXT=none", "(off unless given)",
    };
    for (const std::string& text : defaults) EXPECT_NE(help.out.find(text), std::string::npos) << text << "\n" << help.out;
    // The games by number, and what --level can be in them.
    EXPECT_NE(help.out.find("0 Varnhold (the hub), 1 Halvek, 2 Corvane, 3 Thalvor, 4 Zephran, 5 Orthelle, 6 Kestamir"),
              std::string::npos)
        << help.out;
    // Agrees with the range 0 to 0 that --level shows above.
    EXPECT_NE(help.out.find("every game has one, level 0"), std::string::npos) << help.out;
    // Asking for help makes nothing.
    EXPECT_FALSE(fs::exists(data));
}

}  // namespace
