#pragma once
// The goddess form's area attack: pushes every living enemy in a cone around the gaze (a wide one for
// enemies close by), knocks it over, flings it away and upward, deals it heavy damage and scores it;
// a ring runs over the view, the wall object is hidden for three seconds, and the attack cools down.
#include "common/HapticFeedback.h"
#include "common/Singleton.h"
#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/timecontrol/Timeline.h"

class PostProcessDepthGrayscale;

namespace Orthelle::QX {

class QXManager;
class ScoreManager;

class Boosh : public Common::Singleton<Boosh> {
public:
    // Within this distance of the camera an enemy is struck in the wide cone.
    static constexpr float CloseRange = 3.0f;
    static constexpr double EffectSeconds = 3.0;

    float MaxThrust = 15.0f;
    float ThrustVariance = 1.0f;
    float UpwardsForceAmount = 12.0f;
    float CloseAoeAngle = 90.0f;
    float AoeAngle = 35.0f;
    float BooshCd = 5.0f;
    bool ShuffleEnemies = false;
    Engine::Handle<Engine::GameObject> FxBoosh;
    Engine::Handle<Engine::GameObject> Walls;
    Engine::Handle<Engine::GameObject> BooshIcon;
    Engine::Handle<Common::HapticFeedback> HapticL;
    Engine::Handle<Common::HapticFeedback> HapticR;

    bool BooshIsOnCd() const { return booshIsOnCd; }
    bool IsBooshing() const { return isBooshing; }

    void DoBoosh(Engine::GameObject* oneHand, Engine::GameObject* otherHand);
    void MobileBoosh() { DoBoosh(nullptr, nullptr); }
    void DisplayBooshIcon();
    void HideBooshIcon();
    void PlayerOrTowerDead() {
        gameOver = true;
        HideBooshIcon();
    }
    Engine::Routine ApplyBooshEffect();
    Engine::Routine Cooldown();
    Engine::Routine ResetFX();

    void OnActivate() override;
    void OnDeactivate() override;
    void OnBegin() override;

private:
    void Strike(Engine::GameObject& enemy, const Engine::Transform& camera);
    void SetRing(bool on);

    Engine::Handle<QXManager> qxManagerRef;
    Engine::Handle<ScoreManager> scoreManagerRef;
    Engine::Handle<Engine::Timeline> timeline;
    Engine::Handle<Common::Scripts::Audio::SoundCueEvent> soundCueEvent;
    Engine::Handle<PostProcessDepthGrayscale> booshDepthController;
    int booshDamage = 100;
    int adjustedDamage = 0;
    float adjustedThrust = 0.0f;
    bool booshIsOnCd = false;
    bool isBooshing = false;
    bool gameOver = false;
    Engine::Subscription transformComplete, goddessEnded, gameEnding, playerDied, towerDied;
};

}  // namespace Orthelle::QX
