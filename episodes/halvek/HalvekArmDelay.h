#pragma once
// Lets an arm's orientation lag behind the object it follows: every frame, after the poses have
// moved, it turns part of the way towards that object's rotation.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Halvek {

class HalvekArmDelay : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> objectToOrientTowards;
    // Share of the way a second of engine frame time turns (clamped to the whole way).
    float orientationSlerpSpeed = 0.0f;

    void LateTick() override;
};

}  // namespace Halvek
