#pragma once
// Materialises a drone body over its first second: the dissolve amount rises from 0 to its speed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class MeshRenderer;
}

namespace Halvek {

class DissolveDrone : public Engine::Component {
public:
    // The least time the size parameter divides by, so the first frame gets a large, finite size.
    static constexpr float LeastSizeTime = 1e-3f;

    float dissolveSpeed = 1.0f;

    void OnBegin() override;
    void OnActivate() override;
    void Tick() override;

private:
    Engine::Ref<Engine::MeshRenderer> rend;
    float initializationTime = 0.0f;
};

}  // namespace Halvek
