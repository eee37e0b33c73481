#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "episodes/halvek/ObjectSwitching.h"

namespace Halvek {

// Puts a material on every object's mesh and skinned mesh renderer, then switches itself off.
class ChangeMaterial : public Engine::Component {
public:
    ObjectList objects;
    Engine::MaterialPtr newMaterial;

    void OnActivate() override;
};

}  // namespace Halvek
