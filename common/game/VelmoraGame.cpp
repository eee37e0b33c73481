#include "common/game/VelmoraGame.h"

namespace Common::Game {

const char* GameName(VelmoraGame game) {
    switch (game) {
        case VelmoraGame::Varnhold: return "Varnhold";
        case VelmoraGame::Halvek: return "Halvek";
        case VelmoraGame::Corvane: return "Corvane";
        case VelmoraGame::Thalvor: return "Thalvor";
        case VelmoraGame::Zephran: return "Zephran";
        case VelmoraGame::Orthelle: return "Orthelle";
        case VelmoraGame::Kestamir: return "Kestamir";
        case VelmoraGame::Total: break;
    }
    return "";
}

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
