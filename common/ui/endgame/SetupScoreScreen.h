#pragma once
// The score panel of the end-of-level menu. Until the panel's animation marks the score set, its four
// lines follow the last level's score record (base score, faults, feats, time bonus); once the
// animation reaches the total, the total counts up from 0 to the final score as the animation drives
// `lerpTime` from 0 to 1. The panel's animation events (named after the operations below) also start
// the trade-show sequence, run the leaderboard's unlock step and turn the panel off. The hero's logo
// goes to both logo images.
//
// A level that ended without a score record shows zeros.
#include <optional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/IAnimatable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/app/ApplicationManager.h"

class UILeaderboard;

namespace Common::Game {
class VelmoraScore;
struct HeroRecord;
}

namespace Common::UI::EndGame {

class SetupScoreScreen : public Engine::Component, public Engine::IAnimatable {
public:
    static inline const int ScoreSetHash = Engine::Animator::StringToHash("scoreSet");
    static inline const int TurnOffScorePanelHash = Engine::Animator::StringToHash("turnOffScorePanel");
    static inline const int AnimSpeedHash = Engine::Animator::StringToHash("animSpeed");

    // What the score line shows once the score animation has finished.
    int finalScore = 100;
    Engine::Handle<Engine::Text> scoreText;
    Engine::Handle<Engine::Text> syncLevelText;
    Engine::Handle<Engine::Text> syncFaultsText;
    Engine::Handle<Engine::Text> performanceFeatsText;
    Engine::Handle<Engine::Text> temporalEfficiencyText;
    Engine::Handle<Engine::Text> totalScoreText;
    // The panel's animator ("scoreSet", "turnOffScorePanel").
    Engine::Handle<Engine::Animator> animator;
    // The trade-show sequence's animator ("animSpeed").
    Engine::Handle<Engine::Animator> pxkfScoringAnimator;
    Engine::Handle<Engine::GameObject> logoObject;
    Engine::Handle<Engine::GameObject> smallLogoObject;
    std::string zephranLogo, qxLogo, halvekLogo, corvaneLogo, thalvorLogo, kestamirLogo;
    // The count-up position, 0 to 1, driven by the panel's animation ("SetupScoreScreen"."lerpTime").
    float lerpTime = 0.0f;
    Engine::Handle<UILeaderboard> uiLeaderboard;
    Engine::Handle<QuorvexVR::Application::ApplicationManager> applicationManager;
    Engine::Handle<Engine::Image> logoImage;
    Engine::Handle<Engine::Image> smallLogoImage;
    bool totalScoreReached = false;

    void OnCreate() override;
    void OnBegin() override;
    void Tick() override;

    void GetGameInfo();
    // The hero's own logo field.
    std::string& Logo(const Game::HeroRecord& hero);

    // Animation-event targets.
    void ScoreAnimFinished();
    void showTotalScore();
    void StartPXKFScoringSequence();
    void PlayUnlock();
    void TurnOffScorePanel();

    bool CallNamed(std::string_view name) override;
    std::string_view AnimatableType() const override { return "SetupScoreScreen"; }
    int AnimatedChannel(std::string_view property) const override;
    void SetAnimatedChannel(int channel, float value) override;
    float GetAnimatedChannel(int channel) const override;

private:
    const Game::VelmoraScore* LastScore() const;
    // Writes `value` to `text` when it differs from what it last showed there.
    static void Show(Engine::Text* text, int value, std::optional<int>& shown);

    std::optional<int> shownBase, shownFaults, shownFeats, shownTime, shownTotal;
};

}  // namespace Common::UI::EndGame
