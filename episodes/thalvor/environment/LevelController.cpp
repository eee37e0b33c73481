/*
 * Turns game events into level phases and carries out what each phase means for speed, fog and the
 * game's result. The start of the game and the boss's completed phases both lead to changePhase,
 * which raises a PhaseChangeEvent, the event LevelBuilder listens for, and then applies the
 * phase's settings. Speed is eased by a routine, whereas fog only gets a new target that Tick
 * approaches every frame. Both run on the timeline's clock, so they follow its time scale.
 */
#include "episodes/thalvor/environment/LevelController.h"

#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "episodes/thalvor/environment/LevelBuilder.h"
#include "episodes/thalvor/eventssystem/BossAIPhaseGoalsEvent.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/GameBeginEvent.h"
#include "episodes/thalvor/player/PlayerControl.h"

namespace Thalvor::Environment {

using EventsSystem::EventsJunction;

void LevelController::OnCreate() {
    if (Player::PlayerControl* player = PlayerControl_Ref.Get()) player->TK_LevelControl_Ref.Reset(this);
    phaseChangeEvent = EventsSystem::PhaseChangeEvent(0, 0.0f);
    gameStatusEvent = EventsSystem::GameStatusEvent(0, false, false, "");
    // The fog targets are set directly, so the opening phase 0 raises no PhaseChangeEvent and
    // starts no speed ease.
    currentFogColor = phaseZeroFogColor;
    currentFogDensity = phaseZeroFogDensity;
}

void LevelController::OnActivate() {
    EventsJunction& bus = EventsJunction::instance(GetWorld());
    bossPhaseGoals = bus.Listen<&LevelController::HandleBossPhaseUpdate>(this);
    gameBegun = bus.Listen<&LevelController::HandleGameBegun>(this);
}

void LevelController::OnDeactivate() {
    bossPhaseGoals.Reset();
    gameBegun.Reset();
}

void LevelController::OnBegin() {
    if (LevelBuilder* builder = levelBuilder.Get()) builder->Init();
}

void LevelController::HandleGameBegun(const EventsSystem::GameBeginEvent&) { changePhase(1); }

void LevelController::HandleBossPhaseUpdate(const EventsSystem::BossAIPhaseGoalsEvent& ev) {
    // The boss's completed phase 1 starts level phase 2, and its phase 3 starts level phase 4, the
    // win. Other values are ignored.
    if (ev.bossPhaseCompleted >= 1 && ev.bossPhaseCompleted <= 3) changePhase(ev.bossPhaseCompleted + 1);
}

void LevelController::changePhase(int nr) {
    phase = nr;
    phaseChangeEvent.currentPhase = nr;
    // Filled in before EvaluatePhaseChange starts the new ease, so the event carries the speed at
    // the moment of the change, not the target of the new phase.
    phaseChangeEvent.currentPhaseSpeed = currentPhaseSpeed;
    EventsJunction::instance(GetWorld()).Raise(phaseChangeEvent);
    EvaluatePhaseChange(nr);
}

void LevelController::EvaluatePhaseChange(int nr) {
    switch (nr) {
        case 0:
            StartRoutine(SetCurrentPhaseSpeed(phaseZeroSpeed));
            SetFogTarget(phaseZeroFogColor, phaseZeroFogDensity);
            break;
        case 1:
            StartRoutine(SetCurrentPhaseSpeed(phaseOneSpeed));
            SetFogTarget(phaseOneFogColor, phaseOneFogDensity);
            break;
        case 2:
            StartRoutine(SetCurrentPhaseSpeed(phaseTwoSpeed));
            SetFogTarget(phaseTwoFogColor, phaseTwoFogDensity);
            break;
        case 3:
            StartRoutine(SetCurrentPhaseSpeed(phaseThreeSpeed));
            SetFogTarget(phaseThreeFogColor, phaseThreeFogDensity);
            break;
        case 4:
            // The last phase reports a won game and starts no speed ease of its own.
            SendGameStatusEvent(100, true, true, "");
            SetFogTarget(phaseFourFogColor, phaseFourFogDensity);
            break;
        // Any other number, such as 5 from the development key, has already been announced by
        // changePhase but leaves the speed and fog targets alone.
        default: break;
    }
}

void LevelController::SetFogTarget(const Engine::Color& color, float density) {
    currentFogColor = color;
    currentFogDensity = density;
}

void LevelController::SendGameStatusEvent(int score, bool gameOver, bool won, const std::string& msg) {
    gameStatusEvent.currentScore = score;
    gameStatusEvent.gameOver = gameOver;
    gameStatusEvent.gameWon = won;
    gameStatusEvent.message = msg;
    EventsJunction::instance(GetWorld()).Raise(gameStatusEvent);
}

Engine::Routine LevelController::SetCurrentPhaseSpeed(float newSpeed) {
    double elapsed = 0.0;
    while (elapsed < SpeedEaseSeconds) {
        // The start value is the current speed, not the one the ease began with, so each frame
        // closes a growing share of what is left. One second in, the share is half: 10 on its way
        // to 20 becomes 15, then about 17.5 a frame later.
        currentPhaseSpeed = Engine::Mathf::Lerp(currentPhaseSpeed, newSpeed, static_cast<float>(elapsed * 0.5));
        const Engine::Timeline* clock = timeline.Get();
        elapsed += clock ? clock->DeltaTime() : 0.0;
        co_await Engine::NextFrame{};
    }
    // The loop can end just short of the target, so the exact value is set here.
    currentPhaseSpeed = newSpeed;
}

void LevelController::Tick() {
    // A developers' aid, kept out of the builds players get: a key that skips the chase ahead.
    if (Engine::Application::IsDevelopmentBuild() && Engine::Input::GetKeyUp(Engine::KeyCode::P)) {
        changePhase(phase + 1);
        Engine::Log::InfoFormat("Phase {0}", phase);
    }
    const Engine::Timeline* clock = timeline.Get();
    const float delta = clock ? static_cast<float>(clock->DeltaTime()) : 0.0f;
    Engine::SceneRenderSettings& fog = GetWorld().GetSubsystem<Engine::RenderSettings>().For(GetGameObject().GetScene());
    // The frame time serves as the share of the gap to close: a frame of 0.02 seconds covers 2
    // percent of it, so the fog changes quickly at first and then ever more slowly. Without a
    // timeline the share is 0 and the fog holds still.
    fog.fogColor = Engine::Color::Lerp(fog.fogColor, currentFogColor, delta);
    fog.fogDensity = Engine::Mathf::Lerp(fog.fogDensity, currentFogDensity, delta);
    // The background takes the fog's colour each frame, so fully fogged geometry blends into it
    // without a visible edge.
    if (Engine::Camera* camera = Engine::Camera::Main()) camera->backgroundColor = fog.fogColor;
}

}  // namespace Thalvor::Environment
