#pragma once
#include "common/game/VelmoraGame.h"
#include "framework/game/ActiveLevel.h"

namespace Common::Content {

// The framework's record of the game being played, named by the game enumeration.
class GameActiveLevel final : public QuorvexVR::Application::Game::ActiveLevel<Common::Game::VelmoraGame> {};

}  // namespace Common::Content
