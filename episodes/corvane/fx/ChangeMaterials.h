#pragma once
// Swaps a renderer's materials for a highlight (on a hit) and back, or for a set time of the
// timeline; overlapping timed swaps run side by side.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"

namespace Engine {
class Renderer;
class Timeline;
}  // namespace Engine

namespace Corvane::FX {

class ChangeMaterials : public Engine::Component {
public:
    ChangeMaterials() = default;

    // Editor-set.
    float duration = 0.0f;
    Engine::Ref<Engine::GameObject> objectWithMeshRenderer;
    std::vector<Engine::MaterialPtr> targetMaterials;

    void OnCreate() override;
    void Change();
    void ResetMaterials();
    void ChangeForDuration();
    bool CallNamed(std::string_view name) override;

private:
    Engine::Routine ChangeRoutine();

    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    Engine::RunState<Engine::Handle<Engine::Renderer>> targetObjectRenderer;
    Engine::RunState<std::vector<Engine::MaterialPtr>> origMaterials;
};

}  // namespace Corvane::FX
