/*
 * Turns the run's options into an input source for the world's input system, then starts a
 * recording if one is asked for. Clashing options are refused before a file is read or a source is
 * set. A script or replay the caller has already read is moved into the input system, else it is
 * loaded here. With no script, autopilot or replay the input system's source is left as it was.
 */
#include "app/InputSetup.h"

#include <string>

#include <fmt/format.h>

#include "app/Autopilot/Autopilot.h"
#include "app/Content.h"
#include "app/RunSettings.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "framework/game/GameManager.h"
#include "framework/input/ReticleSystem/PointerAimSolver.h"

namespace Velmora::App {

// With both --script and --replay given, --script is the one named.
const char* AutopilotConflict(const PlayOptions& options) {
    if (!options.autopilot) return nullptr;
    if (!options.script.empty()) return "--script";
    if (!options.replay.empty()) return "--replay";
    return nullptr;
}

std::unique_ptr<Engine::InputScript> ReadScript(const PlayOptions& options, std::ostream& err) {
    std::string error;
    auto script = Engine::InputScript::Load(options.script, error);
    if (!script) {
        err << "velmora: input script " << error << "\n";
        return nullptr;
    }
    // The arm model that places the pointer is the game's; the engine's script only asks.
    script->SetPointerAim([](const Engine::Vector3& point) {
        // Looked up at each aim rather than once, because the script may be read before there is
        // an application. Without one, the pointer takes the direction from the origin to the
        // point.
        auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
        return application ? QuorvexVR::Application::Input::ReticleSystem::PointerAimSolver::SolveWorld(*application, point)
                           : Engine::Quat::LookRotation(point);
    });
    return script;
}

bool ConfigureInput(Engine::World& world, const PlayOptions& options, std::ostream& err, RunStart start) {
    std::unique_ptr<Engine::InputReplay>& replay = start.replay;
    Engine::InputSystem& input = world.GetSubsystem<Engine::InputSystem>();
    if (!options.script.empty() && !options.replay.empty()) {
        err << "velmora: --script and --replay cannot be used together.\n";
        return false;
    }
    if (const char* other = AutopilotConflict(options)) {
        err << fmt::format("velmora: --autopilot cannot be used together with {0}.\n", other);
        return false;
    }
    std::string error;
    if (!options.script.empty()) {
        if (!start.script) start.script = ReadScript(options, err);
        if (!start.script) return false;
        input.SetSource(std::move(start.script));
    } else if (options.autopilot) {
        // With no seed in the options the autopilot gets DefaultSeed, 1.
        input.SetSource(std::make_unique<Autopilot::Autopilot>(world, options.Seed()));
    } else if (!options.replay.empty()) {
        if (!replay) replay = Engine::InputReplay::Load(options.replay, error);
        if (!replay) {
            err << "velmora: input recording " << error << "\n";
            return false;
        }
        input.SetSource(std::move(replay));
    }
    // Nothing goes to the log here: a replayed run must print what the recorded one printed.
    if (!options.record.empty() &&
        !input.StartRecording(options.record, &error, RunSettings::Of(options),
                              start.preferences ? start.preferences : world.GetPreferences().Text())) {
        err << "velmora: cannot write the input recording " << options.record << ": " << error << "\n";
        return false;
    }
    return true;
}

}  // namespace Velmora::App
