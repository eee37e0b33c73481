#pragma once
// Shows an effect material while the component is enabled: on activation the renderer takes
// FXMaterial, which is then replaced by the renderer's own copy of it (so later activations reuse
// that copy); on deactivation it takes originalMaterial. `R` is the kind of renderer taken from the
// component's own object.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"

namespace Common {

template <class R>
class MaterialSwap : public Engine::Component {
public:
    MaterialSwap() = default;

    Engine::RunState<Engine::Handle<R>> rend;
    Engine::MaterialPtr FXMaterial;
    Engine::MaterialPtr originalMaterial;

    void OnActivate() override {
        rend.Reset(this->template GetComponent<R>());
        R* renderer = rend.Get();
        if (!renderer) return;
        renderer->SetMaterial(FXMaterial);
        FXMaterial = renderer->GetMaterial();
    }
    void OnDeactivate() override {
        if (R* renderer = rend.Get()) renderer->SetMaterial(originalMaterial);
    }
};

}  // namespace Common
