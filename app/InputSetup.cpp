#include "app/InputSetup.h"

#include <cstdio>
#include <string>

#include "app/Content.h"
#include "engine/core/World.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "framework/game/GameManager.h"
#include "framework/input/ReticleSystem/PointerAimSolver.h"

namespace Velmora::App {

bool ConfigureInput(Engine::World& world, const PlayOptions& options) {
    Engine::InputSystem& input = world.GetSubsystem<Engine::InputSystem>();
    if (!options.script.empty() && !options.replay.empty()) {
        std::fprintf(stderr, "velmora: --script and --replay cannot be used together.\n");
        return false;
    }
    std::string error;
    if (!options.script.empty()) {
        auto script = Engine::InputScript::Load(options.script, error);
        if (!script) {
            std::fprintf(stderr, "velmora: input script %s\n", error.c_str());
            return false;
        }
        // The arm model that places the pointer is the game's; the engine's script only asks.
        script->SetPointerAim([](const Engine::Vector3& point) {
            auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
            return application ? QuorvexVR::Application::Input::ReticleSystem::PointerAimSolver::SolveWorld(*application, point)
                               : Engine::Quat::LookRotation(point);
        });
        input.SetSource(std::move(script));
    } else if (!options.replay.empty()) {
        auto replay = Engine::InputReplay::Load(options.replay, error);
        if (!replay) {
            std::fprintf(stderr, "velmora: input recording %s\n", error.c_str());
            return false;
        }
        input.SetSource(std::move(replay));
    }
    // Nothing goes to the log here: a replayed run must print what the recorded one printed.
    if (!options.record.empty() && !input.StartRecording(options.record)) {
        std::fprintf(stderr, "velmora: cannot write the input recording %s\n", options.record.c_str());
        return false;
    }
    return true;
}

}  // namespace Velmora::App
