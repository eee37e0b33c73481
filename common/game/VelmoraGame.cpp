#include "common/game/VelmoraGame.h"

namespace Common::Game {

std::optional<QuorvexVR::Application::Game::Scoring::SaveLocation> HeroSaveLocation(VelmoraGame game) {
    using QuorvexVR::Application::Game::Scoring::SaveLocation;
    switch (game) {
        case VelmoraGame::Halvek: return SaveLocation::Halvek;
        case VelmoraGame::Corvane: return SaveLocation::Corvane;
        case VelmoraGame::Thalvor: return SaveLocation::Thalvor;
        case VelmoraGame::Zephran: return SaveLocation::Zephran;
        case VelmoraGame::Orthelle: return SaveLocation::Orthelle;
        case VelmoraGame::Kestamir: return SaveLocation::Kestamir;
        case VelmoraGame::Varnhold:
        case VelmoraGame::Total: break;
    }
    return std::nullopt;
}

}  // namespace Common::Game
