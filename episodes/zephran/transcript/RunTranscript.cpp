/*
 * Turns level and race events into log lines through two sets of subscriptions: one lasts from
 * OnBegin to teardown, the other is renewed with each level. The manager handle acts as the switch
 * between them, since Tick and RaceOver do nothing while it is empty. LevelLoaded fills it when a
 * runner with a manager is found; unloading and teardown empty it again.
 */
#include "episodes/zephran/transcript/RunTranscript.h"

#include "common/game/HeroTable.h"
#include "common/game/LevelEnd.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "episodes/zephran/ZephranController.h"
#include "episodes/zephran/ZephranManager.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/GameDataLoader.h"

namespace Zephran::Transcript {

namespace {

using LevelHandler = Engine::Delegate<QuorvexVR::Application::Game::GameData&>;

}  // namespace

void RunTranscript::OnBegin() {
    auto* application = GetWorld().FindObjectOfType<QuorvexVR::Application::ApplicationManager>(true);
    auto* loader = application ? application->GameDataLoader() : nullptr;
    // Without an application or a loader nothing is subscribed, so the component stays idle.
    if (!loader) return;
    levels.push_back(loader->NewGameLevelLoaded.Subscribe(LevelHandler::Bind<&RunTranscript::LevelLoaded>(this)));
    levels.push_back(loader->GameLevelWillUnLoaded.Subscribe(LevelHandler::Bind<&RunTranscript::LevelWillUnload>(this)));
}

// Once a level, not once a frame: the runner is found when its level has come in.
void RunTranscript::LevelLoaded(QuorvexVR::Application::Game::GameData&) {
    // The previous race is dropped first, so a load that follows another without an unload cannot
    // leave two sets of listeners.
    race.clear();
    ZephranController* runner = GetWorld().FindObjectOfType<ZephranController>();
    // A level without a runner, or a runner without a manager, gives null here and so counts as
    // having no race to follow.
    ZephranManager* found = runner ? runner->zephranManager.Get() : nullptr;
    manager = Engine::Handle<ZephranManager>(found);
    trains = 0;
    if (!found) return;
    // The delegate keeps only the pointer, so the text passed in must outlive the subscription;
    // the string literals below do.
    const auto say = [this](const char* line) {
        return Engine::Delegate<>::Make(this, line, [line] { Engine::Log::Info(line); });
    };
    race.push_back(found->OnStartGame().Subscribe(Engine::Delegate<>::Bind<&RunTranscript::RaceBegun>(this)));
    race.push_back(found->OnGameQuit().Subscribe(Engine::Delegate<>::Bind<&RunTranscript::RaceOver>(this)));
    race.push_back(runner->boostActivated.Subscribe(say("Zephran: boost.")));
    race.push_back(runner->bulletTimeActivated.Subscribe(say("Zephran: slow motion.")));
    race.push_back(runner->hitObstacle.Subscribe(say("Zephran: the runner hits an obstacle.")));
}

void RunTranscript::LevelWillUnload(QuorvexVR::Application::Game::GameData&) {
    race.clear();
    manager = Engine::Handle<ZephranManager>();
}

void RunTranscript::RaceBegun() { Engine::Log::Info("Zephran: the race begins."); }

// The finish decides the race: whichever of the runner and the rival reaches it first.
void RunTranscript::RaceOver() {
    const ZephranManager* live = manager.Get();
    if (!live) return;
    Common::Game::LevelEnd::TellPlayOver(Common::Game::HeroTable::Get(Common::Game::VelmoraGame::Zephran), live->ZephranWins(),
                                         live->ZephranWins() ? "the runner crossed the finish line ahead of the rival"
                                                             : "the rival crossed the finish line first");
}

// The bonus volumes keep a count of their own without an event; it is read once a frame.
void RunTranscript::Tick() {
    const ZephranManager* live = manager.Get();
    if (!live) return;
    // Catches up one line at a time: if the counter goes from 2 to 4 between frames, two lines are
    // logged and trains ends at 4.
    for (; trains < live->TrainBonusCounter; ++trains) Engine::Log::Info("Zephran: a train is passed, for a bonus.");
}

void RunTranscript::OnTeardown() {
    race.clear();
    levels.clear();
    manager = Engine::Handle<ZephranManager>();
}

}  // namespace Zephran::Transcript
