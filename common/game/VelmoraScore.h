#pragma once
// The score record of every hero level: filled by the level's game manager when the level ends and
// read back by the end-of-level screens through the scoring manager's last score.
#include "framework/save/Score.h"

namespace Common::Game {

class VelmoraScore final : public QuorvexVR::Application::Game::Scoring::Score {
public:
    bool Win = false;
    int EfficiencyValue = 0;
    int BaseScore = 0;
    int Negatives = 0;
    int Bonus = 0;
    int TimeBonus = 0;
    int FinalScore = 0;
};

}  // namespace Common::Game
