// The example script that plays the turret level from the hub's console to its scoring screen by
// hand, run as a user runs it: `velmora play --script app/scripts/turret-from-the-hub.txt`. It logs
// in, launches Halvek, passes the briefing, fires the beam, takes the Sonic cannon and fires it,
// raises the shield and lowers it for the beam again, and goes home from the end-of-level menu.
#include "app/CommandLine.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/support/TranscriptLines.h"

namespace {

using AppTest::Line;

TEST(TurretScript, PlaysTheTurretLevelFromTheHubsConsoleToItsScoringScreenAndHome) {
    const AppTest::ScriptRun run = AppTest::RunExampleScript("turret-from-the-hub.txt", "4360", false);
    ASSERT_EQ(run.code, Velmora::App::CommandLine::Success) << run.err << run.out;
    EXPECT_EQ(run.err, "");
    const std::vector<Line> lines = AppTest::InfoLines(run.out);
    const std::vector<std::string> steps = {
        "Level begun: Varnhold",
        "Varnhold: logged in.",
        "Loading game 1 level 0 behind \"LoadGame\".",
        "Briefing: Play.",
        "Briefing: go.",
        "Level begun: Halvek",
        "Halvek: play begins.",
        "Halvek: the right arm fires the Basic beam.",
        "Halvek: the right arm stops firing.",
        "Halvek: the right arm takes the Sonic cannon.",
        "Halvek: the right arm fires the Sonic cannon.",
        "Halvek: the right arm stops firing.",
        "Halvek: the right arm raises its shield.",
        "Halvek: the right arm lowers its shield.",
        "Halvek: the right arm takes the Basic beam.",
        "Halvek: the right arm fires the Basic beam.",
        "Halvek: the right arm stops firing.",
        "Halvek: the player is hit; ",
        "Halvek: play is over; the player loses: the enemies shot the player down.",
        "Final score -2400 of Halvek did not enter the hero's table.",
        "Level quit: Halvek",
        "End-of-level menu: Halvek failed with a score of -2400; ",
        "End-of-level menu: Home chosen.",
        "Level begun: Varnhold",
    };
    auto from = lines.begin();
    for (const std::string& step : steps) {
        from = std::find_if(from, lines.end(), [&](const Line& l) { return l.text.rfind(step, 0) == 0; });
        ASSERT_NE(from, lines.end()) << "missing or out of order: " << step << "\n" << run.out;
        ++from;
    }
}

}  // namespace
