#pragma once
// The pace-maker of the underwater level: it holds the phase (0 to 4), eases the global speed factor
// that the player, the boss and the rocket fish multiply into their speeds, and fades the scene's fog
// and the camera's background towards the current phase's. Play beginning enters phase 1; each goal
// the boss completes enters the next. It also starts the endless track with its first module.
//
// Phase 4 comes only from the scene or the development key: the boss's end-game trigger announces it
// to the bus directly, and the controller's own phase then stays 3.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/thalvor/eventssystem/GameStatusEvent.h"
#include "episodes/thalvor/eventssystem/PhaseChangeEvent.h"

#include <string>

namespace Engine {
class GameObject;
}

namespace Thalvor::Player {
class PlayerControl;
}

namespace Thalvor::Boss {
class BossAI;
}

namespace Thalvor::EventsSystem {
class BossAIPhaseGoalsEvent;
class GameBeginEvent;
}  // namespace Thalvor::EventsSystem

namespace Thalvor::Environment {

class LevelBuilder;

class LevelController : public Engine::Component {
public:
    // Seconds over which a phase's speed is eased in.
    static constexpr double SpeedEaseSeconds = 2.0;

    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<Player::PlayerControl> PlayerControl_Ref;
    Engine::Ref<Boss::BossAI> bossAI;
    Engine::Ref<Engine::GameObject> boss;
    Engine::Ref<LevelBuilder> levelBuilder;
    float phaseZeroSpeed = 3.0f;
    float phaseOneSpeed = 2.0f;
    float phaseTwoSpeed = 2.0f;
    float phaseThreeSpeed = 1.2f;
    // Not applied: phase 4 keeps the speed it has.
    float phaseFourSpeed = 1.5f;
    // The global speed factor.
    float currentPhaseSpeed = 1.0f;
    // Written by the player every physics step.
    float thalvorSpeed = 0.0f;
    float thalvorSpeedTarget = 0.0f;
    Engine::Vector3 thalvorPos{0.0f};
    bool thalvorKnockedBack = false;
    bool phaseChanged = false;
    EventsSystem::PhaseChangeEvent phaseChangeEvent;
    int phase = 0;
    Engine::Color phaseZeroFogColor, phaseOneFogColor, phaseTwoFogColor, phaseThreeFogColor, phaseFourFogColor;
    float phaseZeroFogDensity = 0.0f, phaseOneFogDensity = 0.0f, phaseTwoFogDensity = 0.0f, phaseThreeFogDensity = 0.0f,
          phaseFourFogDensity = 0.0f;
    // What the fog fades towards.
    Engine::Color currentFogColor;
    float currentFogDensity = 0.0f;
    EventsSystem::GameStatusEvent gameStatusEvent;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnBegin() override;
    void Tick() override;

    void HandleGameBegun(const EventsSystem::GameBeginEvent&);
    void HandleBossPhaseUpdate(const EventsSystem::BossAIPhaseGoalsEvent& ev);
    void PhaseZeroCompleted() { changePhase(1); }
    void PhaseOneCompleted() { changePhase(2); }
    void PhaseTwoCompleted() { changePhase(3); }
    void PhaseThreeCompleted() { changePhase(4); }
    void changePhase(int nr);
    void SendGameStatusEvent(int score, bool gameOver, bool won, const std::string& msg);
    // Eases currentPhaseSpeed to `newSpeed` over SpeedEaseSeconds of the timeline; routines of
    // earlier changes keep running beside it.
    Engine::Routine SetCurrentPhaseSpeed(float newSpeed);

private:
    void EvaluatePhaseChange(int nr);
    void SetFogTarget(const Engine::Color& color, float density);

    Engine::Subscription bossPhaseGoals, gameBegun;
};

}  // namespace Thalvor::Environment
