#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace QuorvexVR::Application::Pools {
class PoolMember;
}

namespace Halvek {

// Lets an animation or a scene event send its object back to its pool ("SelfDeSpawn").
class PoolEvents : public Engine::Component {
public:
    Engine::Ref<QuorvexVR::Application::Pools::PoolMember> poolMember;

    // An active object goes back to its pool; a copy that no pool made is destroyed instead.
    void SelfDeSpawn();
    bool CallNamed(std::string_view name) override;
};

}  // namespace Halvek
