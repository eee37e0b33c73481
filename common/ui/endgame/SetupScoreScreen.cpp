/*
 * Fills the end-of-level score texts and logos, with an animator setting the pace. OnCreate must
 * come before OnBegin, because GetGameInfo reads the application handle found there. From then on
 * Tick polls the score record, while animation events arriving through CallNamed flip the two
 * states that steer it: the scoreSet flag, which stops the four lines, and totalScoreReached,
 * which starts the total. The count-up position comes in separately, through the animated channel.
 */
#include "common/ui/endgame/SetupScoreScreen.h"

#include <algorithm>
#include <cmath>

#include "common/UILeaderboard.h"
#include "common/game/HeroTable.h"
#include "common/game/VelmoraActiveLevel.h"
#include "common/game/VelmoraScore.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/save/ScoringManager.h"

namespace Common::UI::EndGame {

namespace {

Engine::Image* ImageOf(Engine::GameObject* object) { return object ? object->GetComponent<Engine::Image>() : nullptr; }

}  // namespace

void SetupScoreScreen::OnCreate() {
    applicationManager.Reset(GetWorld().FindObjectOfType<QuorvexVR::Application::ApplicationManager>(true));
    if (auto* a = animator.Get()) a->SetBool(ScoreSetHash, false);
}

void SetupScoreScreen::OnBegin() {
    logoImage.Reset(ImageOf(logoObject.Get()));
    smallLogoImage.Reset(ImageOf(smallLogoObject.Get()));
    // Held at 0 until StartPXKFScoringSequence raises the parameter to 1.
    if (auto* a = pxkfScoringAnimator.Get()) a->SetFloat(AnimSpeedHash, 0.0f);
    GetGameInfo();
}

void SetupScoreScreen::GetGameInfo() {
    auto* app = applicationManager.Get();
    // The cast gives null for any other kind of level, which is then looked up as Varnhold, just
    // as when no level is active.
    auto* level = app ? dynamic_cast<Game::VelmoraActiveLevel*>(app->ActiveLevel()) : nullptr;
    const Game::HeroRecord* hero = Game::HeroTable::Find(level ? level->Game() : Game::VelmoraGame::Varnhold);
    // A game without a hero shows the car hero's logo.
    const std::string& sprite = Logo(hero ? *hero : Game::HeroTable::Get(Game::VelmoraGame::Corvane));
    if (auto* image = logoImage.Get()) image->sprite = sprite;
    if (auto* image = smallLogoImage.Get()) image->sprite = sprite;
}

std::string& SetupScoreScreen::Logo(const Game::HeroRecord& hero) {
    // Matched to heroes by position, not by the order in which the header declares the logo
    // fields; swapping two entries would swap two heroes' logos.
    static constexpr Game::HeroMembers<SetupScoreScreen, std::string> Logos = {
        &SetupScoreScreen::halvekLogo,  &SetupScoreScreen::corvaneLogo, &SetupScoreScreen::thalvorLogo,
        &SetupScoreScreen::zephranLogo, &SetupScoreScreen::qxLogo,      &SetupScoreScreen::kestamirLogo};
    return Game::HeroMember(*this, Logos, hero);
}

// Null when the application, its scoring manager or the record is missing; Tick turns that into
// zeros.
const Game::VelmoraScore* SetupScoreScreen::LastScore() const {
    auto* app = applicationManager.Get();
    auto* scoring = app ? app->ScoringManager() : nullptr;
    return scoring ? scoring->GetLastScore<Game::VelmoraScore>() : nullptr;
}

void SetupScoreScreen::Show(Engine::Text* text, int value, std::optional<int>& shown) {
    // An empty `shown` differs from every int, so the first value is written even when it is 0.
    // Without a text nothing is remembered, so the value is still written if a text turns up
    // later.
    if (!text || shown == value) return;
    text->text = std::to_string(value);
    shown = value;
}

void SetupScoreScreen::Tick() {
    // Read once per frame; a level that left no record shows zeros.
    const Game::VelmoraScore* score = LastScore();
    const Engine::Animator* a = animator.Get();
    if (!a || !a->GetBool(ScoreSetHash)) {
        Show(syncLevelText.Get(), score ? score->BaseScore : 0, shownBase);
        Show(syncFaultsText.Get(), score ? score->Negatives : 0, shownFaults);
        Show(performanceFeatsText.Get(), score ? score->Bonus : 0, shownFeats);
        Show(temporalEfficiencyText.Get(), score ? score->TimeBonus : 0, shownTime);
    }
    if (totalScoreReached) {
        // Clamped so that a curve overshooting 1 cannot push the total past the final score. With
        // a final score of 250 and lerpTime 0.35, 87.5 is floored to 87; at 1 the total is exactly
        // 250.
        const float t = std::clamp(lerpTime, 0.0f, 1.0f);
        const float final = static_cast<float>(score ? score->FinalScore : 0);
        Show(totalScoreText.Get(), static_cast<int>(std::floor(final * t)), shownTotal);
    }
}

void SetupScoreScreen::ScoreAnimFinished() {
    if (auto* a = animator.Get()) a->SetBool(ScoreSetHash, true);
    if (auto* text = scoreText.Get()) text->text = std::to_string(finalScore);
}

void SetupScoreScreen::showTotalScore() { totalScoreReached = true; }

void SetupScoreScreen::StartPXKFScoringSequence() {
    if (auto* a = pxkfScoringAnimator.Get()) a->SetFloat(AnimSpeedHash, 1.0f);
    Engine::Log::Info("start pxkf scoring");
}

void SetupScoreScreen::PlayUnlock() {
    UILeaderboard* leaderboard = uiLeaderboard.Get();
    if (!leaderboard) return;
    Engine::Log::Info("Play Unlock");
    leaderboard->CheckUnlockAnimation();
}

void SetupScoreScreen::TurnOffScorePanel() {
    if (auto* a = animator.Get()) a->SetBool(TurnOffScorePanelHash, true);
}

bool SetupScoreScreen::CallNamed(std::string_view name) {
    if (name == "ScoreAnimFinished") ScoreAnimFinished();
    else if (name == "showTotalScore") showTotalScore();
    else if (name == "StartPXKFScoringSequence") StartPXKFScoringSequence();
    else if (name == "PlayUnlock") PlayUnlock();
    else if (name == "TurnOffScorePanel") TurnOffScorePanel();
    else return Component::CallNamed(name);
    return true;
}

// lerpTime is the one animated property, so the setter and getter below can ignore the channel
// number.
int SetupScoreScreen::AnimatedChannel(std::string_view property) const { return property == "lerpTime" ? 0 : NoChannel; }

void SetupScoreScreen::SetAnimatedChannel(int, float value) { lerpTime = value; }

float SetupScoreScreen::GetAnimatedChannel(int) const { return lerpTime; }

}  // namespace Common::UI::EndGame
