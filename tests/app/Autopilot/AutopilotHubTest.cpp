// The autopilot in the game's own hub: it logs in at the console, looks round the room's information
// markers, teleports across the floor with the touchpad arc, and launches the first episode from the
// console, all through the reticles and the controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Autopilot/Autopilot.h"
#include "app/Content.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace {

namespace Auto = Velmora::App::Autopilot;

// A plain, case-sensitive substring match within a single line; an empty list gives false, so a
// condition polled before anything is logged just keeps waiting.
bool Has(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST(AutopilotHub, LogsInLooksRoundTeleportsAndLaunchesFromTheConsole) {
    Engine::Log::Clear();
    std::vector<std::string> transcript;
    Engine::World world;
    // Set before the content is registered, so lines logged during setup reach the transcript too.
    Engine::Log::SetEcho([&](const Engine::LogEntry& entry) { transcript.push_back(entry.text); });
    Velmora::App::RegisterContent(world);
    Velmora::App::PlayOptions options;
    options.autopilot = true;
    ASSERT_TRUE(Velmora::App::BeginPlay(world, options));
    // The cast gives null if play began with some other input source.
    auto* autopilot = dynamic_cast<Auto::Autopilot*>(world.GetSubsystem<Engine::InputSystem>().Source());
    ASSERT_NE(autopilot, nullptr);

    ASSERT_TRUE(world.RunUntil([&] { return Has(transcript, "Varnhold: logged in."); }, 3000));
    // Taken only after the login, so the distance checked below counts just the movement between
    // login and launch.
    const Engine::Vector3 before = world.MainCamera()->GetGameObject().GetTransform().Position();
    ASSERT_TRUE(world.RunUntil([&] { return Has(transcript, "Loading game 1 level 0"); }, 3000))
        << (autopilot->Journal().empty() ? "" : autopilot->Journal().back());
    // The echo writes into a local vector, so it is detached once the launch line has arrived; the
    // checks below read a transcript that no longer grows.
    Engine::Log::SetEcho(nullptr);

    for (const char* marker : {"Orvicon Console", "Lumerisk Lamp", "Suit Gallery", "Observation Window"})
        EXPECT_TRUE(Has(transcript, std::string("Varnhold: information ") + marker + " opened.")) << marker;
    const Engine::Vector3 after = world.MainCamera()->GetGameObject().GetTransform().Position();
    // Height is dropped so that only travel across the floor counts: from (3, 1.7, 0) to (3, 0.2,
    // 0.9) measures 0.9 and fails.
    EXPECT_GT(Engine::Vector::Distance(Engine::Vector3(before.x, 0.0f, before.z), Engine::Vector3(after.x, 0.0f, after.z)), 1.0f);
    const auto& journal = autopilot->Journal();
    EXPECT_TRUE(Has(journal, "teleport onto \"floor\" in Varnhold"));
    EXPECT_TRUE(Has(journal, "select \"launch halvek\" in Varnhold"));
    // One journal line holding any of these phrases fails the test, so they must match the
    // autopilot's own wording.
    EXPECT_FALSE(Has(journal, "could not") || Has(journal, "lost sight") || Has(journal, "found no") || Has(journal, "was not moved"));
}

}  // namespace
