#pragma once
namespace QuorvexVR::Application::Game::Scoring {

// A hero's suit unlock flags. The unlock is pending while DoUnlock is set and UnlockComplete is not.
struct SuitData {
    bool UnlockComplete = false;
    bool DoUnlock = false;
};

}  // namespace QuorvexVR::Application::Game::Scoring
