#pragma once
// The time-sliced set-up of a freshly loaded scene: first the warming of the level's shader packs
// (PreWarm), then, once the scene is handed over, the localisation of its texts and the set-up of its
// object pools (Update). Before each unit of work the task checks the time already spent in the frame
// against its budget and waits for the next frame when it is over, so one unit may run past it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/routines/Generator.h"
#include "framework/scenes/LoadingType.h"

namespace QuorvexVR::Application {
namespace Time {
class TimeManager;
}
namespace Game {
struct ShaderVariantArray;
}
}  // namespace QuorvexVR::Application

namespace QuorvexVR::Application::Scenes {

namespace LocalizationSetup {
class DoLocalize;
}

class SetupSceneTask {
public:
    static constexpr std::array<std::int64_t, 4> LoadTypeFrameLengths{100, 9, 5, 5};

    SetupSceneTask(Time::TimeManager* timeManager, const Game::ShaderVariantArray* shaderVariantArray,
                   LoadingType loadingType);
    ~SetupSceneTask();

    // Hands the loaded scene over; the routine becomes Update.
    void SetScene(Engine::Scene& scene);
    // One step of the current routine; true while it runs.
    bool MoveNext();
    int Current() const;
    [[noreturn]] void Reset();
    // The frame is over budget.
    bool Wait() const;
    std::int64_t StayUnder() const { return stayUnder; }

    std::unique_ptr<LocalizationSetup::DoLocalize> GetDoLocalize() const;

private:
    Engine::Generator<int> PreWarm();
    Engine::Generator<int> Update();

    std::int64_t stayUnder;
    Time::TimeManager* timeManager;
    const Game::ShaderVariantArray* shaderVariantArray;
    Engine::Generator<int> updateEnumerator;
    Engine::Handle<Engine::Scene> scene;
};

}  // namespace QuorvexVR::Application::Scenes
