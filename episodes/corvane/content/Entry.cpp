/*
 * Packs the car episode into one value of names and callbacks; no scene, driver or transcript is
 * made until a caller runs them.
 */
#include "episodes/corvane/content/Entry.h"

#include "common/game/HeroTable.h"
#include "engine/core/GameObject.h"
#include "episodes/corvane/autopilot/DriverPlayer.h"
#include "episodes/corvane/content/CorvaneScene.h"
#include "episodes/corvane/transcript/RaceTranscript.h"

namespace Corvane::Content {

Common::Content::ContentEntry Entry() {
    Common::Content::ContentEntry entry;
    entry.name = "the car level";
    // The entry holds only the address of the hero's row, so the table must outlive it.
    entry.hero = &Common::Game::HeroTable::Get(Common::Game::VelmoraGame::Corvane);
    entry.scenes = {{CorvaneScene::SceneName, &CorvaneScene::Build}};
    entry.players = {{CorvaneScene::SceneName, 0,
                      [](std::uint64_t seed) { return std::make_unique<Autopilot::DriverPlayer>(seed); }}};
    entry.addTranscript = [](Engine::GameObject& director) { director.AddComponent<Transcript::RaceTranscript>(); };
    return entry;
}

}  // namespace Corvane::Content
