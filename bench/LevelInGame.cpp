#include "bench/LevelInGame.h"

#include <memory>
#include <vector>

#include "app/Content.h"
#include "app/GameEntries.h"
#include "common/content/ContentEntry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "tests/episodes/support/HeldInput.h"

namespace Bench {

LevelInGame::LevelInGame(Engine::World& world, int game, const std::string& sceneName, Engine::SceneBuilder build,
                         int maxFrames) {
    Engine::Log::Clear();
    // The same run whatever ran before in this process.
    Engine::Random::InitState(Engine::Random::DefaultSeed);
    const std::string begunLine = "Level begun: " + sceneName;
    bool begun = false;
    Engine::Log::SetEcho([&](const Engine::LogEntry& entry) {
        if (entry.text == begunLine) begun = true;
    });
    // Every part of the game but the episodes' transcripts: those tell a headless run's story in log
    // lines, which are the executable's report rather than the game's frame.
    std::vector<Common::Content::ContentEntry> entries = Velmora::App::GameEntries();
    for (Common::Content::ContentEntry& entry : entries) entry.addTranscript = nullptr;
    if (Velmora::App::RegisterContent(world, std::move(entries))) {
        world.GetRegistry().Register(sceneName, std::move(build));
        Velmora::App::PlayOptions options;
        options.autopilot = true;
        options.game = game;
        options.level = 0;
        options.quiet = true;
        if (Velmora::App::BeginPlay(world, options)) world.RunUntil([&] { return begun; }, maxFrames);
    }
    Engine::Log::SetEcho(nullptr);
    if (!begun) return;
    held = std::make_shared<Engine::InputFrame>();
    held->controller.connectionState = Engine::ControllerConnectionState::Connected;
    world.GetSubsystem<Engine::InputSystem>().SetSource(std::make_unique<EpisodeTest::HeldInput>(held));
}

Engine::InputFrame& LevelInGame::Held() { return *held; }

}  // namespace Bench
