#pragma once
// Base of every level's score record; created per level by the game manager and kept by the scoring
// manager as the last score.
namespace QuorvexVR::Application::Game::Scoring {

class Score {
public:
    virtual ~Score() = default;
};

}  // namespace QuorvexVR::Application::Game::Scoring
