/*
 * Looks games up in the hero table; the hub is named from its own constant instead, and a game
 * without a hero gets no save slot.
 */
#include "common/game/VelmoraGame.h"

#include "common/game/HeroTable.h"

namespace Common::Game {

const char* GameName(VelmoraGame game) {
    if (game == VelmoraGame::Varnhold) return HubName;
    const HeroRecord* hero = HeroTable::Find(game);
    return hero ? hero->name : "";
}

std::optional<QuorvexVR::Application::Game::Scoring::SaveLocation> HeroSaveLocation(VelmoraGame game) {
    const HeroRecord* hero = HeroTable::Find(game);
    if (!hero) return std::nullopt;
    return hero->saveLocation;
}

}  // namespace Common::Game
