#pragma once
// Scene content of the player rig "Player": the swimmer on its body, the eye with the re-centring
// node and the camera, the lock-on reticle, the boost streak, the slow motion, the hit vignette and
// the screen fader, the boss-distance indicator and the safe-position recorder, the left hand, the
// hand with the trident, and the outro hand with the finale and its prompt.
//
// Built first, so that the managers and the track can refer to it; Wire then points it at them.
namespace Common {
class HapticFeedback;
}

namespace Engine {
class AudioListener;
class GameObject;
class PhysicsRaycaster;
class Scene;
class Timeline;
}  // namespace Engine

namespace Thalvor {
class ThalvorGameManager;
}
namespace Thalvor::Environment {
class LevelController;
}
namespace QuorvexVR::Application::Pools {
class Pool;
}

namespace Thalvor::Content {

class PlayerContent {
public:
    struct Rig {
        Engine::GameObject* rig = nullptr;
        Engine::GameObject* head = nullptr;  // the main camera
        Engine::AudioListener* listener = nullptr;
        Engine::PhysicsRaycaster* caster = nullptr;
        Engine::GameObject* blackScreen = nullptr;
        Engine::GameObject* leftHand = nullptr;
        Engine::GameObject* gameplayHand = nullptr;
        Engine::GameObject* outroHand = nullptr;
        // The finale's swipe prompt, on the outro hand, shown by the outro.
        Engine::GameObject* shockwavePrompt = nullptr;
    };

    // Seconds after a dash starts before the next may; and of a tail hit's knock-back.
    static constexpr float DashCooldown = 2.0f;
    static constexpr float HurtKnockback = 1.0f;

    static Rig Build(Engine::Scene& scene, float startDepth);
    static void Wire(const Rig& rig, ThalvorGameManager& manager, Environment::LevelController& controller,
                     Engine::GameObject& boss, QuorvexVR::Application::Pools::Pool* hitEffects);
    // A pulse on the right hand, or the left, that fades out over `seconds` of `clock`.
    static Common::HapticFeedback& AddHaptic(Engine::GameObject& object, ThalvorGameManager& manager, Engine::Timeline* clock,
                                             float seconds, bool leftHand = false);
};

}  // namespace Thalvor::Content
