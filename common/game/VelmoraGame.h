#pragma once
// The game index used by the catalogue, the hub and the active-level record.
#include <optional>

#include "framework/save/SaveLocation.h"

namespace Common::Game {

enum class VelmoraGame { Varnhold = 0, Halvek = 1, Corvane = 2, Thalvor = 3, Zephran = 4, Orthelle = 5, Kestamir = 6, Total = 7 };

// The hub's name, which its scene also bears. The heroes' names are in the hero table.
inline constexpr const char* HubName = "Varnhold";

// The game's name, which its level scene also bears ("Varnhold" for the hub); empty for Total. Read
// from the hero table.
const char* GameName(VelmoraGame game);

// The save slot of the game's hero (the save slots list the heroes in another order); none for the
// hub and for Total. Read from the hero table.
std::optional<QuorvexVR::Application::Game::Scoring::SaveLocation> HeroSaveLocation(VelmoraGame game);

}  // namespace Common::Game
