// The game's clock controller: its five slots filled from the global clocks on its object, the pause
// easing of "Game" and "UI" over frames, and the keys it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/time/VelmoraClockController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/app/TimeManager.h"
#include "tests/common/support/GameWorld.h"

namespace {

using Common::Time::ClockId;
using Common::Time::VelmoraClockController;

class GameClocks : public CommonTest::GameWorld {
protected:
    // Once the hub has begun: a level change clears the pause flag, so boot must be over.
    void SetUp() override {
        ASSERT_TRUE(ReachLevel(0));
        controller = &app->TimeManager()->GetClockController<VelmoraClockController>();
    }
    float Local(ClockId id) const { return controller->Clock(id)->LocalTimeScale(); }
    VelmoraClockController* controller = nullptr;
};

TEST_F(GameClocks, TheFirstSceneFillsEverySlotWithItsKeyedClock) {
    for (int i = 0; i < static_cast<int>(ClockId::Total); ++i) {
        const auto id = static_cast<ClockId>(i);
        ASSERT_NE(controller->Clock(id), nullptr) << Common::Time::ClockKey(id);
        EXPECT_EQ(controller->Clock(id)->Key(), Common::Time::ClockKey(id));
    }
    EXPECT_EQ(controller->LevelClock(), controller->Clock(ClockId::Level));
    world.Step();
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty()) << Engine::Log::Lines(Engine::LogLevel::Error)[0];
}

// What happens at a frame: the pause flag set through the base class (as the pause menu does), or
// another agent setting the game clock's scale directly.
struct Action {
    int frame;
    enum { Pause, Resume, SetGameScale } kind;
    float scale = 0.0f;
};
struct Check {
    int frame;
    float game, ui;
};
struct EaseRow {
    const char* name;
    std::vector<Action> actions;
    std::vector<Check> checks;
};

TEST_F(GameClocks, PausingAndResumingEaseGameAndUiOneSecondPerUnitFromWhereTheyStand) {
    const EaseRow rows[] = {
        {"pause", {{0, Action::Pause}}, {{15, 0.75f, 0.75f}, {30, 0.5f, 0.5f}, {60, 0, 0}, {90, 0, 0}}},
        {"resume half a second into the pause",
         {{0, Action::Pause}, {30, Action::Resume}},
         {{30, 0.5f, 0.5f}, {45, 0.75f, 0.75f}, {60, 1, 1}, {75, 1, 1}}},
        {"a second pause changes nothing",
         {{0, Action::Pause}, {30, Action::SetGameScale, 0.8f}, {31, Action::Pause}},
         {{31, 0.8f, 1.0f - 31 / 60.0f}, {90, 0.8f, 0}}},
        {"resume while running", {{0, Action::Resume}}, {{0, 1, 1}, {30, 1, 1}}},
    };
    for (const EaseRow& row : rows) {
        SCOPED_TRACE(row.name);
        for (ClockId id : {ClockId::Game, ClockId::UI}) controller->Clock(id)->SetLocalTimeScale(1.0f);
        controller->SetGamePaused(false);
        QuorvexVR::Application::Time::ClockController& base = *controller;
        const int last = row.checks.back().frame;
        for (int frame = 0; frame <= last; ++frame) {
            for (const Action& a : row.actions) {
                if (a.frame != frame) continue;
                if (a.kind == Action::SetGameScale) controller->Clock(ClockId::Game)->SetLocalTimeScale(a.scale);
                else base.SetGamePaused(a.kind == Action::Pause);
            }
            for (const Check& c : row.checks) {
                if (c.frame != frame) continue;
                EXPECT_NEAR(Local(ClockId::Game), c.game, 1e-4) << "frame " << frame;
                EXPECT_NEAR(Local(ClockId::UI), c.ui, 1e-4) << "frame " << frame;
                for (ClockId untouched : {ClockId::Root, ClockId::SystemUI, ClockId::Level})
                    EXPECT_EQ(Local(untouched), 1.0f) << Common::Time::ClockKey(untouched) << " at frame " << frame;
                // The level clock sits under the game clock, so it follows the pause all the same.
                EXPECT_NEAR(controller->LevelClock()->TimeScale(), c.game, 1e-4) << "frame " << frame;
            }
            world.Step();
        }
    }
}

TEST(ClockKeyToId, OnlyTheFiveExactKeysHaveSlots) {
    Engine::Log::Clear();
    const std::pair<const char*, ClockId> rows[] = {
        {"Root", ClockId::Root}, {"SystemUI", ClockId::SystemUI}, {"UI", ClockId::UI},  {"Game", ClockId::Game},
        {"Level", ClockId::Level}, {"level", ClockId::Total},  {"Game ", ClockId::Total}, {"", ClockId::Total},
    };
    std::vector<std::string> errors;
    for (auto [key, id] : rows) {
        EXPECT_EQ(VelmoraClockController::ClockKeyToId(key), id) << '"' << key << '"';
        if (id == ClockId::Total) errors.push_back(std::string("Failed to find the matching ClockID for the key ") + key);
    }
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error), errors);
}

// A controller whose object holds a wrongly keyed clock, a repeated key and two missing keys.
TEST(VelmoraClockControllerSlots, ALaterClockReplacesAnEarlierOneAndMissingSlotsAreReportedOnceAndSkipped) {
    Engine::Log::Clear();
    Engine::World world;
    Engine::GameObject& object = world.CreateGameObject("Clock Controller");
    std::vector<Engine::GlobalClock*> clocks;
    for (const char* key : {"Root", "level", "Game", "Game", "UI"}) {
        auto& clock = object.AddComponent<Engine::GlobalClock>();
        clock.SetKey(key);
        clocks.push_back(&clock);
    }
    auto& controller = object.AddComponent<VelmoraClockController>();

    EXPECT_EQ(controller.Clock(ClockId::Game), clocks[3]);
    EXPECT_EQ(controller.Clock(ClockId::Root), clocks[0]);
    EXPECT_EQ(controller.LevelClock(), nullptr) << "\"level\" is not the level clock";
    const std::vector<std::string> expected{
        "Failed to find the matching ClockID for the key level",
        "The clock controller has no global clock keyed SystemUI; what uses it is skipped.",
        "The clock controller has no global clock keyed Level; what uses it is skipped.",
    };
    auto clockErrors = [] {
        std::vector<std::string> out;
        for (const auto& line : Engine::Log::Lines(Engine::LogLevel::Error))
            if (line.find("ClockID") != std::string::npos || line.find("clock controller") != std::string::npos)
                out.push_back(line);
        return out;
    };
    EXPECT_EQ(clockErrors(), expected);

    // Pausing still eases what is there and says nothing more about what is not.
    controller.SetGamePaused(true);
    for (int i = 0; i < 61; ++i) world.Step();
    EXPECT_EQ(clocks[3]->LocalTimeScale(), 0.0f);
    EXPECT_EQ(clocks[2]->LocalTimeScale(), 1.0f) << "the replaced clock is not the game clock";
    EXPECT_EQ(clocks[4]->LocalTimeScale(), 0.0f);
    EXPECT_EQ(clockErrors(), expected);
}

}  // namespace
